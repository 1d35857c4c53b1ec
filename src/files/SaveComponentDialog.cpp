/*
 * Lets the user pick a category and sub-category and writes the component to a file in the
 * matching folder. Choosing a category refills the sub-category box, and either choice updates the
 * label that previews the target. OK checks the names, prepares the folder, asks before
 * overwriting, saves, and then refreshes the catalogue. A failure up to and including the save
 * leaves the dialog open for another try; after the save it closes in any case.
 */
#include "SaveComponentDialog.h"

#include "common/AppPath.h"
#include "common/Error.h"
#include "common/Warnings.h"
#include "files/Catalogue.h"
#include "files/ComponentFile.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace corvanta {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string unusableNameMessage(const std::string& what, const std::string& name) {
    return what + " \"" + name +
           "\" cannot be used as a file name in the components folder: it must not be "
           "empty, \".\" or \"..\", nor hold \"/\" or \"\\\".  Nothing was saved.";
}

} // namespace

// The component is held by reference and must outlive the dialog. The signals are connected only
// after the category box is filled, so filling it does not set off any reading of lists.
SaveComponentDialog::SaveComponentDialog(std::string nodeKey, std::string nodeText,
                                         Component& component,
                                         std::function<void()> refreshCatalogue, QWidget* parent,
                                         ComponentSaver save)
    : QDialog(parent), m_nodeKey(std::move(nodeKey)), m_nodeText(std::move(nodeText)),
      m_component(component), m_refreshCatalogue(std::move(refreshCatalogue)),
      m_save(std::move(save)) {
    // An empty std::function throws when called, so the default is put in place here and okClicked
    // can call m_save without a test.
    if (!m_save)
        m_save = [](const Component& c, const std::string& path) { SaveComponentFile(c, path); };

    setObjectName(QStringLiteral("SaveComponentDialog"));
    setWindowTitle(QStringLiteral("Select Component Category"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categoryCombo"));
    m_subCategory = new QComboBox(this);
    m_subCategory->setObjectName(QStringLiteral("subCategoryCombo"));
    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("targetLabel"));
    // The label would otherwise guess the format, and a node text such as "<b>x</b>" would be
    // shown as bold instead of as typed.
    m_target->setTextFormat(Qt::PlainText);
    layout->addWidget(m_category);
    layout->addWidget(m_subCategory);
    layout->addWidget(m_target);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // In a dialog an auto-default button becomes the default one when it has the focus; switching
    // this off keeps Enter on OK.
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    for (const std::string& category : catalogueCategories()) {
        if (category != "Subassemblies")
            m_category->addItem(qs(category));
    }
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] { categoryChosen(); });
    connect(m_subCategory, &QComboBox::currentIndexChanged, this, [this] { showTarget(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_category->setCurrentIndex(0);
    // The first item added to an empty box is already current, so setCurrentIndex(0) raises no
    // signal. Without this direct call the sub-category box would start empty.
    categoryChosen();
}

// For display only. The path really written is put together in okClicked, and the two should keep
// the same shape.
std::string SaveComponentDialog::shortTarget(const std::string& subCategory,
                                             const std::string& nodeText) {
    return ".../components/" + subCategory + "/" + nodeText + ".cmp";
}

bool SaveComponentDialog::isPlainFileName(const std::string& name) {
    // The length 3 is needed to get the NUL into the set; without it the string would end before
    // that character.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The box is cleared first and the whole list is read before an item is added, so a failed read
// leaves it empty and OK then asks for a choice. Errors become warnings here because an exception
// must not leave a slot and pass through Qt's event handling.
void SaveComponentDialog::categoryChosen() {
    m_subCategory->clear();
    const std::string category = m_category->currentText().toStdString();
    try {
        for (const std::string& item : readSubCategoryList(categoryListPath(AppPath(), category)))
            m_subCategory->addItem(qs(item));
    } catch (const Error& e) {
        if (e.number() == err::FileNotFound)
            AddWarning(1, "Can't find " + category + " listing");
        else
            AddWarning(1, "Err in combo2_click: " + e.description());
    } catch (const std::exception& e) {
        AddWarning(1, std::string("Err in combo2_click: ") + e.what());
    }
    if (m_subCategory->count() > 0)
        m_subCategory->setCurrentIndex(0);
    // Called directly because an empty box that stays empty raises no signal. The label then shows
    // ".../components//" followed by the file name.
    showTarget();
}

void SaveComponentDialog::showTarget() {
    m_target->setText(qs(shortTarget(chosenSubCategory(), m_nodeText)));
}

// Index -1 means nothing is selected; callers see that as "".
std::string SaveComponentDialog::chosenSubCategory() const {
    return m_subCategory->currentIndex() < 0 ? std::string()
                                             : m_subCategory->currentText().toStdString();
}

// The checks come before anything touches the disk, so a refused name leaves no folder behind.
// Every return before the end keeps the dialog open with its choices.
void SaveComponentDialog::okClicked() {
    const std::string subCategory = chosenSubCategory();
    if (subCategory.empty()) {
        dialogs().messageBox("You must select a category in both drop down boxes");
        return;
    }
    // The node's text becomes the file name: it must not lead out of the
    // sub-category's folder, nor the sub-category out of "components".
    if (!isPlainFileName(m_nodeText)) {
        dialogs().messageBox(unusableNameMessage("The component's name", m_nodeText),
                             MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!isPlainFileName(subCategory)) {
        dialogs().messageBox(unusableNameMessage("The sub-category", subCategory), MsgButtons::Ok,
                             MsgIcon::Exclamation);
        return;
    }

    const std::string folder = savedComponentFolder(AppPath(), subCategory);
    const std::string path = folder + "/" + m_nodeText + ".cmp";
    try {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // An existing folder is no error to create_directories, so the error code is tested and
        // not its return value. The second test makes sure that what stands there is a folder. The
        // Error thrown is caught below and reported like a failed save.
        if (ec || !std::filesystem::is_directory(folder, ec))
            throw Error(err::PathNotFound);
        // The question comes up only when the file exists. Any answer but Yes goes back to the
        // dialog with the file untouched.
        if (std::filesystem::exists(path, ec) &&
            dialogs().messageBox("File already exists.  Overwrite?", MsgButtons::YesNo) !=
                MsgResult::Yes)
            return;
        m_save(m_component, path);
    } catch (const Error& e) {
        reportError(e.number(), e.description());
        return;
    } catch (const std::exception& e) {
        // Other exceptions carry no error number, so they are shown under InvalidCall with their
        // own text.
        reportError(err::InvalidCall, e.what());
        return;
    }

    // The file is written: a failed refresh is reported, and the dialog
    // closes all the same.
    try {
        // The callback may be empty. It has its own try block so that a failure here is not taken
        // for a failed save, which would keep the dialog open.
        if (m_refreshCatalogue)
            m_refreshCatalogue();
    } catch (const Error& e) {
        reportError(e.number(), e.description());
    } catch (const std::exception& e) {
        reportError(err::InvalidCall, e.what());
    }
    accept();
}

// Shows number and text in one form for save and refresh failures, as in "Error 13:  " followed by
// the description.
void SaveComponentDialog::reportError(int number, const std::string& description) {
    dialogs().messageBox("Error " + std::to_string(number) + ":  " + description, MsgButtons::Ok,
                         MsgIcon::Exclamation);
}

} // namespace corvanta
