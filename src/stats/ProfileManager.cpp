/*
 * Runs the dialog in which performance profiles are created, edited and deleted and in which
 * systems are put into or taken out of a profile. Mouse clicks and keys end in the same methods,
 * which write to the design engine straight away, so there is no cancel that takes changes back.
 * m_currentProfile names the profile whose systems are shown and is the target of adding and
 * removing, while Edit and Delete go by the selected row. Changes are gathered in m_changed and
 * reported once, in done(). Both Done and reject() pass through finish(), which recomputes the
 * profiles before the dialog closes.
 */
#include "ProfileManager.h"

#include "ListKeyboard.h"
#include "PerformanceProfiles.h"
#include "ProfileEditor.h"
#include "common/CommandGuard.h"

#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace corvanta {

namespace {

// Key of the component that keeps the register of profile keys; deleteProfile() takes the name out
// there before it removes the profile itself.
constexpr const char* kBodyKey = "1_";
const char* const kNoCurrentProfile = "No profile is currently selected";
const char* const kNoProfileSelected = "No profiles selected.";

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

Components& components() {
    return designEngine().components();
}

// The profiles: a key that moves the current row to another profile hands
// it on, so that the systems shown beside it are always its own.
class ProfileListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(QListWidgetItem*)> currentMovedByKey;

protected:
    // The pointer from before the key is only compared, so a key that leaves the row where it was
    // reloads nothing. Clicks and setCurrentItem() calls do not pass through here, which keeps
    // fill() and selectProfile() from setting off a second load.
    void keyPressEvent(QKeyEvent* event) override {
        const QListWidgetItem* before = currentItem();
        QListWidget::keyPressEvent(event);
        if (QListWidgetItem* now = currentItem(); now && now != before && currentMovedByKey)
            currentMovedByKey(now);
    }
};

// Hands back the list it was given, so a list can be created and set up in one expression. With
// sorting off, rows stay in the order they were added; single selection is what lets
// selectedProfile() take the first selected item as the answer.
QListWidget* plainList(QListWidget* list, const char* name) {
    list->setObjectName(QString::fromLatin1(name));
    list->setViewMode(QListView::ListMode);
    list->setWrapping(false);
    list->setWordWrap(false);
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

ProfileManager::ProfileManager(std::function<void()> markDesignChanged,
                               std::function<void()> refreshProfileList, QWidget* parent,
                               EditorRunner runEditor)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_markDesignChanged(std::move(markDesignChanged)),
      m_refreshProfileList(std::move(refreshProfileList)), m_runEditor(std::move(runEditor)) {
    // The default editor runs modally and is gone when exec() returns, so the fill() that follows
    // in runEditor() already sees what it wrote. A runner passed in has to block in the same way.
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
    profilesCaption = new QLabel(QStringLiteral("Profiles"), this);
    selectedSystemsCaption = new QLabel(QStringLiteral("Selected Systems"), this);
    availableSystemsCaption = new QLabel(QStringLiteral("Available Systems"), this);
    auto* profiles = new ProfileListWidget(this);
    // Set through the derived pointer, because plainList() returns a QListWidget*, which has no
    // such callback.
    profiles->currentMovedByKey = [this](QListWidgetItem* item) { selectProfile(item); };
    profileList = plainList(profiles, "profileList");
    selectedSystemList = plainList(new QListWidget(this), "selectedSystemList");
    availableSystemList = plainList(new QListWidget(this), "availableSystemList");
    layout->addWidget(profilesCaption, 0, 0);
    layout->addWidget(selectedSystemsCaption, 0, 1);
    layout->addWidget(availableSystemsCaption, 0, 2);
    layout->addWidget(profileList, 1, 0);
    layout->addWidget(selectedSystemList, 1, 1);
    layout->addWidget(availableSystemList, 1, 2);

    auto* buttons = new QVBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a
        // list would then click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(newButton, "newButton", "New");
    button(editButton, "editButton", "Edit");
    button(deleteButton, "deleteButton", "Delete");
    buttons->addStretch();
    button(doneButton, "doneButton", "Done");
    layout->addLayout(buttons, 1, 3);

    connect(profileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectProfile(item); });
    connect(availableSystemList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { addSystem(item); });
    connect(selectedSystemList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { removeSystem(item); });
    connect(newButton, &QPushButton::clicked, this, [this] { newProfile(); });
    connect(editButton, &QPushButton::clicked, this, [this] { editProfile(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteProfile(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { finish(); });

    // QListWidget::item() gives null for a row outside the list, and the three methods called here
    // return at once on null.
    m_keyboard = std::make_unique<ListKeyboard>(this, [this] { finish(); });
    m_keyboard->addList(profileList, [this](int row) { selectProfile(profileList->item(row)); });
    m_keyboard->addList(availableSystemList,
                        [this](int row) { addSystem(availableSystemList->item(row)); });
    m_keyboard->addList(selectedSystemList,
                        [this](int row) { removeSystem(selectedSystemList->item(row)); });

    // Must come last, since it fills lists that have to exist by then.
    fill();
}

// Defined here because destroying m_keyboard needs the complete ListKeyboard type.
ProfileManager::~ProfileManager() = default;

// A dialog can get several show events; m_shown limits the focus setup to the first, so a later
// one does not pull the user back to the profiles.
void ProfileManager::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // A keyboard user starts where the mouse would: at the profiles.
    m_keyboard->start(profileList);
}

std::string ProfileManager::keyOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

// Constructing the item with the list as parent appends it and gives the list ownership. Deleting
// such an item also takes its row out, which removeSystem() and deleteProfile() rely on.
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

// Reads the selection, not the current row, so after deleteProfile() has cleared it there is no
// profile for Edit or Delete to act on.
QListWidgetItem* ProfileManager::selectedProfile() const {
    const QList<QListWidgetItem*> selected = profileList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Lists the profiles again and shows the current one, or the first when the
// current one is gone. Runs when the dialog opens and after the editor.
void ProfileManager::fill() {
    try {
        profileList->clear();
        const StringArray names = profileNames(designEngine());
        if (!noProfiles(names))
            for (const std::string& name : names)
                addEntry(profileList, name, name);
        // Example: with "B" current and only "A" and "C" listed, the name is cleared here and the
        // next step makes "A" current. If "B" is still listed, it stays.
        if (!findEntry(profileList, m_currentProfile))
            m_currentProfile.clear();
        if (m_currentProfile.empty() && profileList->count() > 0)
            m_currentProfile = keyOf(profileList->item(0));
        QListWidgetItem* current = findEntry(profileList, m_currentProfile);
        if (!current)
            return;
        // Setting the row from code triggers neither the click nor the key callback, so the
        // systems have to be loaded explicitly below.
        profileList->setCurrentItem(current);
        current->setSelected(true);
        showProfile(current->text().toStdString());
    } catch (const std::exception&) {
    }
}

// Lets engine exceptions through: fill() swallows them, and selectProfile() makes the call under
// runCommand().
void ProfileManager::showProfile(const std::string& name) {
    m_currentProfile = name;
    availableSystemList->clear();
    selectedSystemList->clear();
    Components& all = components();
    Component& profile = all.Item(m_currentProfile);
    const StringArray keys = profile.call("GetCurrentKeys").toArray();
    // An array whose first key is empty counts as no keys, so {""} adds no blank row.
    if (!keys.empty() && !keys.front().empty())
        for (const std::string& key : keys)
            addEntry(selectedSystemList, key, all.Item(key).get("customDescription").toString());
    const std::string type = profile.get("PerformanceType").toString();
    std::string assemblyClass;
    // Only a Ground profile has its motive assembly looked up; for other types offersKind() gets
    // an empty class.
    if (type == "Ground")
        assemblyClass = motiveAssemblyClass(all.Item(profile.get("MotiveAssemblyKey").toString()));
    // Systems the profile already has are listed here too; addSystem() is what turns a duplicate
    // away.
    for (const Component& c : all)
        if (offersKind(type, assemblyClass, c.get("Datatype").toInteger()))
            addEntry(availableSystemList, c.get("key").toString(),
                     c.get("customDescription").toString());
}

void ProfileManager::selectProfile(QListWidgetItem* item) {
    if (!item)
        return;
    profileList->setCurrentItem(item);
    runCommand("lstvProfiles_ItemClick",
               [this, name = item->text().toStdString()] { showProfile(name); });
}

void ProfileManager::addSystem(QListWidgetItem* item) {
    if (!item)
        return;
    if (m_currentProfile.empty()) {
        dialogs().messageBox(kNoCurrentProfile, MsgButtons::Ok);
        return;
    }
    try {
        const std::string key = keyOf(item);
        // Compared by key, because two systems may carry the same description.
        if (findEntry(selectedSystemList, key))
            return; // selected already
        addEntry(selectedSystemList, key, item->text().toStdString());
        Components& all = components();
        Component& profile = all.Item(m_currentProfile);
        profile.call("AddKey", {Value(key)});
        // Set as soon as the key is in the profile, so a failure in the vectored-thrust step below
        // still counts as a change.
        m_changed = true;
        const Component& system = all.Item(key);
        // has() is asked first because not every component carries this property. A
        // vectored-thrust system also gets a lift percentage, starting at 0.
        if (system.has("VectoredThrust") && system.get("VectoredThrust").toBool())
            profile.call("AddVTLiftPercentage", {Value(key), Value(int16_t(0))});
    } catch (const std::exception&) {
    }
}

void ProfileManager::removeSystem(QListWidgetItem* item) {
    if (!item)
        return;
    if (m_currentProfile.empty()) {
        dialogs().messageBox(kNoCurrentProfile, MsgButtons::Ok);
        return;
    }
    // Copied before the item is deleted, as the key lives in the item. The lambda below holds it
    // by reference, so runCommand() has to call it before returning.
    const std::string key = keyOf(item);
    delete item;
    runCommand("lstvLocal_ItemClick", [this, &key] {
        components().Item(m_currentProfile).call("RemoveKey", {Value(key)});
        m_changed = true;
    });
}

// A failing editor is ignored so that the list is still refreshed. fill() keeps the current
// profile by name: with "A" current, creating "B" leaves "A" shown.
void ProfileManager::runEditor(const std::string& tag) {
    try {
        m_runEditor(tag, this);
    } catch (const std::exception&) {
    }
    // The editor may have changed the design even when it was cancelled.
    m_changed = true;
    fill();
}

void ProfileManager::newProfile() {
    runEditor({});
}

void ProfileManager::editProfile() {
    QListWidgetItem* selected = selectedProfile();
    if (!selected) {
        dialogs().messageBox(kNoProfileSelected, MsgButtons::Ok);
        return;
    }
    runEditor(selected->text().toStdString());
}

void ProfileManager::deleteProfile() {
    QListWidgetItem* selected = selectedProfile();
    if (!selected) {
        dialogs().messageBox(kNoProfileSelected, MsgButtons::Ok);
        return;
    }
    // A copy, because the name is still needed after the row it came from has been deleted.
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
        // Reached only when both engine calls succeeded; if either throws, the row stays in the
        // list.
        delete selected;
        // Qt moves the current row to a neighbour when the current one is deleted. Clearing both
        // selection and current row leaves nothing picked, so a second Delete asks for a selection
        // instead of hitting the neighbour.
        profileList->clearSelection();
        profileList->setCurrentItem(nullptr);
        // With the name empty, addSystem() and removeSystem() answer with a message until another
        // profile is picked.
        if (m_currentProfile == name)
            m_currentProfile.clear();
    } catch (const std::exception&) {
    }
}

void ProfileManager::finish() {
    // A profile that fails to recompute is reported; the main window is still
    // brought up to date and the dialog still closes, so it can always be left.
    runCommand("cmdDone_Click", [] { recomputeProfiles(designEngine()); });
    runCommand("cmdDone_Click", [this] {
        if (m_refreshProfileList)
            m_refreshProfileList();
    });
    done(QDialog::Accepted);
}

// QDialog calls this for Esc; sending it to finish() gives that way out the same recompute and
// refresh as Done, and the result is Accepted too.
void ProfileManager::reject() {
    finish();
}

// The owner is told before QDialog::done() ends the modal loop, so the design is already marked
// when exec() returns.
void ProfileManager::done(int result) {
    if (m_changed && m_markDesignChanged)
        m_markDesignChanged();
    QDialog::done(result);
}

} // namespace corvanta
