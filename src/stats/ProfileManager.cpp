#include "ProfileManager.h"

#include "PerformanceProfiles.h"
#include "ProfileEditor.h"
#include "common/CommandGuard.h"

#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace corvanta {

namespace {

constexpr const char* kBodyKey = "1_";
const char* const kNoCurrentProfile = "No profile is currently selected";
const char* const kNoProfileSelected = "No profiles selected.";

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

Components& components() {
    return oDesignEngine().components();
}

QListWidget* plainList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setViewMode(QListView::ListMode);
    list->setWrapping(false);
    list->setWordWrap(false);
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

ProfileManager::ProfileManager(std::function<void()> setChangedFlag,
                               std::function<void()> refreshProfileList, QWidget* parent,
                               EditorRunner runEditor)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_setChangedFlag(std::move(setChangedFlag)),
      m_refreshProfileList(std::move(refreshProfileList)), m_runEditor(std::move(runEditor)) {
    if (!m_runEditor)
        m_runEditor = [](const std::string& tag, QWidget* owner) {
            ProfileEditor editor(tag, owner);
            editor.exec();
        };
    setObjectName(QStringLiteral("ProfileManager"));
    setWindowTitle(QStringLiteral("Profile Manager"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblProfiles = new QLabel(QStringLiteral("Profiles"), this);
    lblLocal = new QLabel(QStringLiteral("Selected Systems"), this);
    lblGlobal = new QLabel(QStringLiteral("Available Systems"), this);
    lstvProfiles = plainList("lstvProfiles", this);
    lstvLocal = plainList("lstvLocal", this);
    lstvGlobal = plainList("lstvGlobal", this);
    layout->addWidget(lblProfiles, 0, 0);
    layout->addWidget(lblLocal, 0, 1);
    layout->addWidget(lblGlobal, 0, 2);
    layout->addWidget(lstvProfiles, 1, 0);
    layout->addWidget(lstvLocal, 1, 1);
    layout->addWidget(lstvGlobal, 1, 2);

    auto* buttons = new QVBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(cmdNew, "cmdNew", "New");
    button(cmdEdit, "cmdEdit", "Edit");
    button(cmdDelete, "cmdDelete", "Delete");
    buttons->addStretch();
    button(cmdDone, "cmdDone", "Done");
    layout->addLayout(buttons, 1, 3);

    connect(lstvProfiles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstvProfiles_ItemClick(item); });
    connect(lstvGlobal, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstvGlobal_ItemClick(item); });
    connect(lstvLocal, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstvLocal_ItemClick(item); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });

    fill();
}

std::string ProfileManager::keyOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

QListWidgetItem* ProfileManager::addEntry(QListWidget* list, const std::string& key,
                                          const std::string& text) {
    auto* item = new QListWidgetItem(qs(text), list);
    item->setData(Qt::UserRole, qs(key));
    return item;
}

QListWidgetItem* ProfileManager::findEntry(const QListWidget* list, const std::string& key) {
    for (int i = 0; i < list->count(); ++i)
        if (keyOf(list->item(i)) == key)
            return list->item(i);
    return nullptr;
}

QListWidgetItem* ProfileManager::selectedProfile() const {
    const QList<QListWidgetItem*> selected = lstvProfiles->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Lists the profiles again and shows the current one, or the first when the
// current one is gone. Runs when the dialog opens and after the editor.
void ProfileManager::fill() {
    try {
        lstvProfiles->clear();
        const StringArray names = profileNames(oDesignEngine());
        if (!noProfiles(names))
            for (const std::string& name : names)
                addEntry(lstvProfiles, name, name);
        if (!findEntry(lstvProfiles, m_currentProfile))
            m_currentProfile.clear();
        if (m_currentProfile.empty() && lstvProfiles->count() > 0)
            m_currentProfile = keyOf(lstvProfiles->item(0));
        QListWidgetItem* current = findEntry(lstvProfiles, m_currentProfile);
        if (!current)
            return;
        lstvProfiles->setCurrentItem(current);
        current->setSelected(true);
        showProfile(current->text().toStdString());
    } catch (const std::exception&) {
    }
}

void ProfileManager::showProfile(const std::string& name) {
    m_currentProfile = name;
    lstvGlobal->clear();
    lstvLocal->clear();
    Components& all = components();
    Component& profile = all.Item(m_currentProfile);
    const StringArray keys = profile.call("GetCurrentKeys").toArray();
    if (!keys.empty() && !keys.front().empty())
        for (const std::string& key : keys)
            addEntry(lstvLocal, key, all.Item(key).get("customDescription").toString());
    const std::string type = profile.get("PerformanceType").toString();
    std::string assemblyClass;
    if (type == "Ground")
        assemblyClass = motiveAssemblyClass(all.Item(profile.get("MotiveAssemblyKey").toString()));
    for (const Component& c : all)
        if (offersKind(type, assemblyClass, c.get("Datatype").toInteger()))
            addEntry(lstvGlobal, c.get("key").toString(), c.get("customDescription").toString());
}

void ProfileManager::lstvProfiles_ItemClick(QListWidgetItem* item) {
    if (!item)
        return;
    lstvProfiles->setCurrentItem(item);
    runCommand("lstvProfiles_ItemClick",
                     [this, name = item->text().toStdString()] { showProfile(name); });
}

void ProfileManager::lstvGlobal_ItemClick(QListWidgetItem* item) {
    if (!item)
        return;
    if (m_currentProfile.empty()) {
        dialogs().messageBox(kNoCurrentProfile, MsgButtons::Ok);
        return;
    }
    try {
        const std::string key = keyOf(item);
        if (findEntry(lstvLocal, key))
            return; // selected already
        addEntry(lstvLocal, key, item->text().toStdString());
        Components& all = components();
        Component& profile = all.Item(m_currentProfile);
        profile.call("AddKey", {Value(key)});
        m_changed = true;
        const Component& system = all.Item(key);
        if (system.has("VectoredThrust") && system.get("VectoredThrust").toBool())
            profile.call("AddVTLiftPercentage", {Value(key), Value(int16_t(0))});
    } catch (const std::exception&) {
    }
}

void ProfileManager::lstvLocal_ItemClick(QListWidgetItem* item) {
    if (!item)
        return;
    if (m_currentProfile.empty()) {
        dialogs().messageBox(kNoCurrentProfile, MsgButtons::Ok);
        return;
    }
    const std::string key = keyOf(item);
    delete item;
    runCommand("lstvLocal_ItemClick", [this, &key] {
        components().Item(m_currentProfile).call("RemoveKey", {Value(key)});
        m_changed = true;
    });
}

void ProfileManager::runEditor(const std::string& tag) {
    try {
        m_runEditor(tag, this);
    } catch (const std::exception&) {
    }
    // The editor may have changed the design even when it was cancelled.
    m_changed = true;
    fill();
}

void ProfileManager::cmdNew_Click() {
    runEditor({});
}

void ProfileManager::cmdEdit_Click() {
    QListWidgetItem* selected = selectedProfile();
    if (!selected) {
        dialogs().messageBox(kNoProfileSelected, MsgButtons::Ok);
        return;
    }
    runEditor(selected->text().toStdString());
}

void ProfileManager::cmdDelete_Click() {
    QListWidgetItem* selected = selectedProfile();
    if (!selected) {
        dialogs().messageBox(kNoProfileSelected, MsgButtons::Ok);
        return;
    }
    const std::string name = selected->text().toStdString();
    if (dialogs().messageBox("Are you sure you want to delete the profile '" + name + "' ?",
                             MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Flagged before the removal starts, so a removal that fails half-way
    // still counts as a change.
    m_changed = true;
    try {
        Components& all = components();
        all.Item(kBodyKey).call("RemovePerformanceProfileKey", {Value(name)});
        all.Remove(name);
        delete selected;
        lstvProfiles->clearSelection();
        lstvProfiles->setCurrentItem(nullptr);
        if (m_currentProfile == name)
            m_currentProfile.clear();
    } catch (const std::exception&) {
    }
}

void ProfileManager::cmdDone_Click() {
    // A profile that fails to recompute is reported; the main window is still
    // brought up to date and the dialog still closes, so it can always be left.
    runCommand("cmdDone_Click", [] { recomputeProfiles(oDesignEngine()); });
    runCommand("cmdDone_Click", [this] {
        if (m_refreshProfileList)
            m_refreshProfileList();
    });
    done(QDialog::Accepted);
}

void ProfileManager::reject() {
    cmdDone_Click();
}

void ProfileManager::done(int result) {
    if (m_changed && m_setChangedFlag)
        m_setChangedFlag();
    QDialog::done(result);
}

} // namespace corvanta
