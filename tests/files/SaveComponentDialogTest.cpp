/*
 * Drives the save dialog through its real widgets, with scripted message boxes and the application
 * folder moved to a temporary directory. The fixture supplies one engine component, one category
 * list and a refresh callback that counts its calls; open() joins them into a visible dialog. A
 * test queues the answers it expects, clicks a button, then checks messages, files, refresh count
 * and whether the dialog is still open. Application path and warning sink are global, so TearDown
 * resets them.
 */
#include "files/SaveComponentDialog.h"
#include "common/AppPath.h"
#include "common/Error.h"
#include "common/Warnings.h"
#include "engine/DesignEngine.h"
#include "platform/ScriptedDialogs.h"
#include "support/FileSizeLimit.h"
#include "support/UnprivilegedUser.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace corvanta {
namespace {

class RecordingSink : public WarningSink {
public:
    void addWarning(int, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class SaveComponentDialogTest : public ::testing::Test {
protected:
    // The list holds one quoted name on each CRLF line. The component key "1_" is the one open()
    // later asks the engine for.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_savedAppPath = AppPath();
        setAppPath(m_dir.path().toStdString());
        writeFile("lists/Armor.txt", "\"Basic Armor\"\r\n\"Facing Armor\"\r\n");
        setWarningSink(&m_warnings);
        ASSERT_TRUE(m_engine.AddComponent(1, "1_", "", 0, "Body", false));
    }
    // The sink points into this fixture, which is destroyed right afterwards, so a later warning
    // would go through a dangling pointer if it stayed set.
    void TearDown() override {
        setWarningSink(nullptr);
        setAppPath(m_savedAppPath);
    }

    // Creates the parent folders too, because QFile does not. A failed open ends only this helper,
    // though the test still counts as failed.
    void writeFile(const QString& relative, const std::string& content) {
        const QString file = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content.data(), static_cast<qint64>(content.size()));
    }
    std::string readFile(const QString& relative) const {
        QFile in(m_dir.filePath(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string("<none>");
    }
    bool exists(const QString& relative) const {
        return QFileInfo::exists(m_dir.filePath(relative));
    }

    // The dialog for a node of the given text, shown as the main window shows it.
    std::unique_ptr<SaveComponentDialog> open(const std::string& nodeText,
                                              SaveComponentDialog::ComponentSaver save = {}) {
        // The refresh callback captures the fixture, so the dialog must not outlive it. The count
        // goes up before the throw, so a failing refresh is counted too. With an empty save
        // function the dialog writes the file itself.
        auto dialog = std::make_unique<SaveComponentDialog>(
            "1_", nodeText, m_engine.components().Item("1_"),
            [this] {
                ++m_refreshes;
                if (m_refreshFails)
                    throw Error(err::FileNotFound);
            },
            nullptr, std::move(save));
        dialog->show();
        return dialog;
    }

    // ASSERT would need a function returning void, so a wrong name or type is reported here and
    // null is handed back.
    template <typename T> static T* child(QWidget& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // click() runs the connected handler before it returns, so the answers it will need must be
    // queued beforehand.
    static void clickOk(QWidget& dialog) { child<QPushButton>(dialog, "okButton")->click(); }

    QTemporaryDir m_dir;
    DesignEngine m_engine;
    RecordingSink m_warnings;
    ScriptedDialogs m_dialogs;
    // Declared after m_dialogs, from which it is built, and so destroyed before it.
    ScriptedDialogs::ScopedInstall m_install{m_dialogs};
    int m_refreshes = 0;
    bool m_refreshFails = false;

private:
    std::string m_savedAppPath;
};

// The two subcategories come from the list written in SetUp, without their quotes. Picking another
// one must rewrite the path label at once.
TEST_F(SaveComponentDialogTest, OpensOnArmorAndShowsTheTarget) {
    auto dialog = open("Light Plate");
    EXPECT_EQ(dialog->windowTitle(), "Select Component Category");
    auto* categories = child<QComboBox>(*dialog, "categoryCombo");
    auto* subCategories = child<QComboBox>(*dialog, "subCategoryCombo");
    auto* target = child<QLabel>(*dialog, "targetLabel");

    QStringList shown;
    for (int i = 0; i < categories->count(); ++i)
        shown << categories->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Armor", "Propulsion & Lift", "Weaponry",
                                  "Instruments and Electronics", "Miscellaneous Equipment",
                                  "Manned Vehicle Components", "Power and Fuel"}));
    EXPECT_EQ(categories->currentText(), "Armor");
    EXPECT_EQ(subCategories->count(), 2);
    EXPECT_EQ(subCategories->currentText(), "Basic Armor");
    EXPECT_EQ(target->text(), ".../components/Basic Armor/Light Plate.cmp");

    subCategories->setCurrentIndex(1);
    EXPECT_EQ(target->text(), ".../components/Facing Armor/Light Plate.cmp");
    EXPECT_TRUE(m_warnings.texts.empty());
}

// SetUp writes only the Armor list, so changing the category empties the second box and sends one
// warning to the sink. OK then has no folder to save into and must create nothing.
TEST_F(SaveComponentDialogTest, WithoutASubCategoryNothingIsSaved) {
    auto dialog = open("Light Plate");
    child<QComboBox>(*dialog, "categoryCombo")->setCurrentText("Weaponry"); // no list file
    EXPECT_EQ(m_warnings.texts, std::vector<std::string>{"Can't find Weaponry listing"});
    EXPECT_EQ(child<QComboBox>(*dialog, "subCategoryCombo")->count(), 0);

    m_dialogs.expectMessage(MsgResult::Ok);
    clickOk(*dialog);
    EXPECT_EQ(m_dialogs.messages(),
              std::vector<std::string>{"You must select a category in both drop down boxes"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(exists("components"));
    EXPECT_EQ(m_refreshes, 0);
}

TEST_F(SaveComponentDialogTest, SavesIntoANewFolderRefreshesAndCloses) {
    auto dialog = open("Light Plate");
    clickOk(*dialog);
    EXPECT_TRUE(m_dialogs.calls().empty()); // no question on the first save
    EXPECT_TRUE(exists("components/Basic Armor/Light Plate.cmp"));
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Both answers go to the same dialog: No must leave the bytes, the refresh count and the window as
// they were, and the second click must ask again before it writes.
TEST_F(SaveComponentDialogTest, AnExistingFileIsOverwrittenOnlyOnYes) {
    const QString file = "components/Basic Armor/Light Plate.cmp";
    writeFile(file, "old\r\n");

    auto dialog = open("Light Plate");
    m_dialogs.expectMessage(MsgResult::No);
    clickOk(*dialog);
    ASSERT_EQ(m_dialogs.calls().size(), 1u);
    EXPECT_EQ(m_dialogs.calls()[0].text, "File already exists.  Overwrite?");
    EXPECT_EQ(m_dialogs.calls()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(readFile(file), "old\r\n");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_refreshes, 0);

    m_dialogs.expectMessage(MsgResult::Yes);
    clickOk(*dialog);
    EXPECT_NE(readFile(file), "old\r\n");
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(m_dialogs.unexpectedCalls().empty());
}

// A node text becomes part of a path, so separators and dot names are refused before the saver is
// reached. The injected saver only counts, and its count must stay 0.
TEST_F(SaveComponentDialogTest, NamesThatLeaveTheFolderAreRefused) {
    int saves = 0;
    for (const std::string name : {"../x", "a/b", "a\\b", "..", ".", ""}) {
        SCOPED_TRACE(name);
        // Drops the messages of the previous name, as exactly one is expected on each pass.
        m_dialogs.reset();
        auto dialog = open(name, [&](const Component&, const std::string&) { ++saves; });
        m_dialogs.expectMessage(MsgResult::Ok);
        clickOk(*dialog);
        ASSERT_EQ(m_dialogs.messages().size(), 1u);
        EXPECT_NE(m_dialogs.messages()[0].find("cannot be used as a file name"), std::string::npos);
        EXPECT_NE(m_dialogs.messages()[0].find("\"" + name + "\""), std::string::npos);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(m_refreshes, 0);
    // From components/Basic Armor, "../x" would end up as components/x.cmp, which the missing
    // components folder rules out.
    EXPECT_FALSE(exists("components"));
    EXPECT_FALSE(exists("x.cmp"));
}

// The injected saver throws in place of a disk fault. The dialog must show the error with its
// number and skip the refresh.
TEST_F(SaveComponentDialogTest, AFailedSaveIsReportedAndTheDialogStaysOpen) {
    auto dialog = open("Light Plate", [](const Component&, const std::string&) {
        throw Error(75, "Path/File access error");
    });
    m_dialogs.expectMessage(MsgResult::Ok);
    clickOk(*dialog);
    EXPECT_EQ(m_dialogs.messages(), std::vector<std::string>{"Error 75:  Path/File access error"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_refreshes, 0);
}

// A saved component in a folder closed to the user is written in place; one
// that does not fit under the user's file size limit is refused before any
// byte of the old file changes.
TEST_F(SaveComponentDialogTest, ASaveThatDoesNotFitLeavesTheOldFileWhole) {
    using testing::FileSizeLimit;
    using testing::UnprivilegedUser;
    // Root passes over permission bits, so the read-only folder below would not stop it.
    if (!UnprivilegedUser::available())
        GTEST_SKIP() << "root cannot give up its rights here, so no permission would hold";
    clickOk(*open("Light Plate"));
    const QString file = "components/Basic Armor/Light Plate.cmp";
    const std::string before = readFile(file);
    ASSERT_TRUE(before.starts_with(" 1  0  0 Body\r\n")) << before;
    const std::string folder = m_dir.filePath("components/Basic Armor").toStdString();
    const std::string path = m_dir.filePath(file).toStdString();
    ::chmod(m_dir.path().toStdString().c_str(), 0755);
    ::chmod(m_dir.filePath("components").toStdString().c_str(), 0755);
    // Ownership lets the other user write the old file in place, while the folder, at 0555, lets
    // no new file be made beside it. The chmod calls above let that user reach it, since a
    // temporary directory starts out open to its owner only.
    if (UnprivilegedUser::canMakeOthersFiles()) {
        ASSERT_EQ(::chown(path.c_str(), UnprivilegedUser::uid(), UnprivilegedUser::gid()), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // The 4000 characters make the new text longer than the limit below, which equals the size of
    // the old file.
    m_engine.components().Item("1_").set("Comment", Value(std::string(4000, 'x')));
    auto dialog = open("Light Plate");
    m_dialogs.expectMessage(MsgResult::Yes);
    m_dialogs.expectMessage(MsgResult::Ok);
    {
        // The block ends before the folder is opened again, so the limit is destroyed first and
        // the user second.
        UnprivilegedUser user;
        ASSERT_TRUE(user.ok()) << "could not give up root's rights";
        FileSizeLimit limit(before.size());
        ASSERT_TRUE(limit.ok());
        clickOk(*dialog);
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(m_dialogs.messages(),
              (std::vector<std::string>{"File already exists.  Overwrite?",
                                        "Error 57:  Device I/O error: " + path +
                                            " could not be written (File too large)"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_refreshes, 1); // the first save only
    EXPECT_TRUE(readFile(file) == before) << "the old file was changed";
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    EXPECT_EQ(QDir(m_dir.filePath("components/Basic Armor")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Light Plate.cmp"});
}

// A node text as long as a file name may be is saved under that name.
TEST_F(SaveComponentDialogTest, ANameAsLongAsTheFileSystemAllowsIsSaved) {
    const std::string name(251, 'n'); // with ".cmp", 255 bytes
    clickOk(*open(name));
    EXPECT_TRUE(m_dialogs.calls().empty());
    // A single full-length entry shows that the name was not cut. At 255 bytes it leaves no room
    // for an added temporary suffix.
    EXPECT_EQ(QDir(m_dir.filePath("components/Basic Armor")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromStdString(name + ".cmp")});
}

// When the refresh throws, the file is already written, so the error is shown but the dialog
// closes as after a good save.
TEST_F(SaveComponentDialogTest, AFailedRefreshIsReportedAfterTheSave) {
    m_refreshFails = true;
    auto dialog = open("Light Plate");
    m_dialogs.expectMessage(MsgResult::Ok);
    clickOk(*dialog);
    EXPECT_EQ(m_dialogs.messages(), std::vector<std::string>{"Error 53:  File not found"});
    EXPECT_TRUE(exists("components/Basic Armor/Light Plate.cmp"));
    EXPECT_FALSE(dialog->isVisible());
}

// Even the components folder must be missing afterwards: nothing is prepared on disk before OK is
// clicked.
TEST_F(SaveComponentDialogTest, CancelClosesWithoutSaving) {
    auto dialog = open("Light Plate");
    child<QPushButton>(*dialog, "cancelButton")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(exists("components"));
    EXPECT_EQ(m_refreshes, 0);
}

} // namespace
} // namespace corvanta
