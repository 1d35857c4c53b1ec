/*
 * Drives the designer window through its menu actions and checks what saving, opening and
 * exporting leave behind: file bytes, window title, recent list, warnings panel and unsaved flag.
 * Dialogs are answered from a script, so each test queues its replies before it triggers the
 * command that asks. The permission tests prepare files with the process's full rights, give those
 * rights up in a small scope around the one save under test, and inspect the result afterwards.
 * Other tests bring on a failure through a size limit, a failing write, a full disk or a broken
 * link, and expect the earlier file whole.
 */
#include "MainWindowFixture.h"

#include "common/Version.h"
#include "files/ComponentFile.h"
#include "files/SaveComponentDialog.h"
#include "files/ZlibBuffer.h"
#include "support/FailingCalls.h"
#include "support/FileSizeLimit.h"
#include "support/SmallFileSystem.h"
#include "support/UnprivilegedUser.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

using namespace corvanta;
using corvanta::testing::fileBytes;
using corvanta::testing::MainWindowTest;
using corvanta::testing::onModalDialog;

namespace {

// The window is opened in SetUp, so a test body starts with a live design and the root component
// "1_" in place. The helpers put the fixture's calls into the shape these tests compare.
class DocumentCommandsTest : public MainWindowTest {
protected:
    // The base set-up has to run before open(), and w() may be used once open() has made the
    // window.
    void SetUp() override {
        MainWindowTest::SetUp();
        open();
    }
    DesignerWindow& w() { return *window; }
    // The recent entries of the File menu as the menu shows them: a menu
    // shows "&&" as "&" and takes a lone "&" for the mark of a shortcut.
    std::vector<QString> recent() {
        // The result has five places whatever the menu shows: a hidden entry gives an empty
        // string, so a blanked entry can be told from one that moved up. Entries count from 1;
        // index 0 is not a file entry.
        std::vector<QString> out;
        for (size_t i = 1; i <= 5; ++i) {
            QString shown;
            if (w().recentFileActions[i]->isVisible()) {
                const QString caption = w().recentFileActions[i]->text();
                for (qsizetype c = 0; c < caption.size(); ++c) {
                    // At an "&" the index steps on and the character after it is copied instead,
                    // so "R&&D" reads "R&D" and "&File" reads "File". An "&" at the very end has
                    // nothing after it and ends the loop before the caption is read out of range.
                    if (caption[c] == u'&' && ++c == caption.size())
                        break;
                    shown += caption[c];
                }
            }
            out.push_back(shown);
        }
        return out;
    }
    // Saves the design under a new name through Save As.
    void saveAs(const QString& file) { ASSERT_TRUE(MainWindowTest::saveAs(file)); }
    // Defined further down, after the mode and owner helpers it needs.
    QByteArray makeInClosedFolder(const QString& file, const char* command);
};

} // namespace

TEST_F(DocumentCommandsTest, SaveOnANewDesignAsksForAFileAndStampsTheDesignAfterwards) {
    w().newBattlesuitPilotInTurret();
    w().unsavedChanges = true;
    // Read before the save, because the save itself raises the number.
    const float version = component("1_").get("Version").toSingle();
    script.expectSaveFile(path("suit.veh").toStdString());
    w().action("mnuSave")->trigger();
    ASSERT_EQ(script.callsOf(DialogKind::SaveFile).size(), 1u);
    EXPECT_EQ(script.callsOf(DialogKind::SaveFile)[0].request.fileName, "");
    EXPECT_EQ(script.callsOf(DialogKind::SaveFile)[0].request.filter,
              "Vehicle files (*.veh)|*.veh|All files (*.*)|*.*");
    EXPECT_TRUE(QFile::exists(path("suit.veh")));
    EXPECT_EQ(w().windowTitle(), "suit.veh - Corvanta");
    EXPECT_TRUE(w().HasFileName);
    EXPECT_FALSE(w().unsavedChanges);
    EXPECT_EQ(recent()[0], path("suit.veh"));
    // The raise happens in memory after the file is written. A design at 1.00 goes to disk as 1.00
    // and then stands at 1.01.
    EXPECT_FLOAT_EQ(component("1_").get("Version").toSingle(), version + 0.01f);
    // The month is spelled in English whatever the locale of the machine, so the expected text is
    // built with an English locale too.
    EXPECT_EQ(component("1_").get("CopyrightDate").toString(),
              QLocale(QLocale::English).toString(QDate::currentDate(), "MMMM, yyyy").toStdString());

    // A second save writes without a dialog; the file holds the first raise.
    script.reset();
    w().action("mnuSave")->trigger();
    EXPECT_TRUE(script.calls().empty());
    // Reopening replaces the design in memory with the one on disk. The second save wrote the
    // value left by the first stamp, so the file reads version + 0.01; stamping before writing
    // would give version + 0.02.
    ASSERT_TRUE(openFile("suit.veh"));
    EXPECT_FLOAT_EQ(component("1_").get("Version").toSingle(), version + 0.01f);
    EXPECT_FALSE(w().unsavedChanges); // the stamp alone changes nothing
}

TEST_F(DocumentCommandsTest, OpeningGivesBackTheSavedDesign) {
    w().newBattlesuitFormFitting();
    // Set against the application setting, which stays true, so the checks at the end can tell
    // which of the two the menu and toolbar follow.
    component("1_").set("UseSurfaceAreaTable", Value(false));
    component("4_").set("Comment", Value("left arm"));
    saveAs("ff.veh");
    // Puts a one-node design in the window, so that the eleven nodes seen later can come from
    // nowhere but the file.
    w().newVehicle();
    ASSERT_EQ(w().designTree->nodeCount(), 1);

    ASSERT_TRUE(openFile("ff.veh"));
    EXPECT_EQ(w().designTree->nodeCount(), 11);
    // A node count alone would also pass for a flattened tree; this shows that nesting survives
    // the round trip.
    EXPECT_EQ(w().designTree->parentKeyOf(w().designTree->node("7_")), "6_");
    EXPECT_EQ(component("4_").get("Comment"), Value("left arm"));
    EXPECT_EQ(w().windowTitle(), "ff.veh - Corvanta");
    // Opening selects the body, and the property grid has to follow that selection.
    EXPECT_EQ(w().designTree->selectedKey(), "1_");
    EXPECT_EQ(grid().Tag, "1_");
    const ProgramVersion v = kProgramVersion;
    EXPECT_EQ(w().statusText(), QString("ff.veh created with WOX version %1.%2.%3")
                                    .arg(v.major)
                                    .arg(v.minor)
                                    .arg(v.revision));
    EXPECT_TRUE(w().warningsPanel->text().startsWith("As your first task"));
    // The switch follows the design, not the setting.
    EXPECT_TRUE(Settings().UseSurfaceAreaTable);
    EXPECT_FALSE(w().action("mnuUseSurfaceAreaTable")->isChecked());
    EXPECT_FALSE(w().toolbarButton(9)->isChecked());
    EXPECT_EQ(Settings().VehiclesOpenPath, (dir.path() + "/").toStdString());
}

TEST_F(DocumentCommandsTest, TheRecentListKeepsFiveNewestFirst) {
    // Six saves for five places: v1.veh, the oldest, drops off the end.
    for (int i = 1; i <= 6; ++i) {
        w().newVehicle();
        saveAs(QString("v%1.veh").arg(i));
    }
    EXPECT_EQ(recent(), (std::vector<QString>{path("v6.veh"), path("v5.veh"), path("v4.veh"),
                                              path("v3.veh"), path("v2.veh")}));
    // Opening a listed file leaves the order as it was.
    ASSERT_TRUE(openFile("v3.veh"));
    EXPECT_EQ(recent()[0], path("v6.veh"));
    // A listed file that is gone: the reader's message, a new design, and
    // its entry blanked while the others keep their places.
    QFile::remove(path("v4.veh"));
    script.expectMessage(MsgResult::Ok);
    // Entries are numbered from 1 with the newest first, so v6 is 1, v5 is 2 and the deleted v4 is
    // 3.
    w().openRecentFile(3);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0],
              "Unable to load file.  Vehicle file is either invalid or corrupt.");
    EXPECT_EQ(recent(), (std::vector<QString>{path("v6.veh"), path("v5.veh"), QString(),
                                              path("v3.veh"), path("v2.veh")}));
    // The failed open must not leave the name of the missing file on the new design, or a later
    // Save would go to that path without asking.
    EXPECT_EQ(w().CurrentFilePath, "untitled");
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_FALSE(w().HasFileName);
}

TEST_F(DocumentCommandsTest, ARecentEntryShowsAndOpensItsFileAsNamed) {
    // Holds what a menu caption or rich text could change: a single "&", a double "&&", a tag and
    // a quote. Each must come through as typed.
    const QString name = "R&D <b>Tom's && co.veh";
    w().newVehicle();
    saveAs(name);
    // Moves the window off the saved file, so that the path checked after the trigger shows the
    // entry really opened it.
    w().newVehicle();
    EXPECT_EQ(recent()[0], path(name));
    // An "&" left single in the caption would be taken for a shortcut mark and show up here as a
    // key sequence.
    EXPECT_TRUE(QKeySequence::mnemonic(w().recentFileActions[1]->text()).isEmpty());
    w().recentFileActions[1]->trigger();
    EXPECT_EQ(w().CurrentFilePath, path(name));
    // The settings keep the plain path, not the caption with its doubled "&". Storing the caption
    // would double the marks again each time the menu was built from it.
    EXPECT_EQ(w().settingsSnapshot().recentCaptions[0], path(name).toStdString());
}

TEST_F(DocumentCommandsTest, ACorruptFileLeavesANewPlainVehicle) {
    QFile f(path("bad.veh"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the data holds zero bytes; without it QByteArray would stop at
    // the first one, after two bytes.
    f.write(QByteArray(
        "\x0A\x64\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\x7F garbage", 25));
    f.close();
    script.expectMessage(MsgResult::Ok);
    EXPECT_FALSE(openFile("bad.veh"));
    EXPECT_EQ(script.messages().back(),
              "Unable to load file.  Vehicle file is either invalid or corrupt.");
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    // The engine is checked beside the tree, since components from a half-read file could stay in
    // one while the other looks new.
    EXPECT_EQ(designEngine().components().Count(), 1u);
    EXPECT_EQ(w().windowTitle(), "untitled - Corvanta");
}

// However an open fails, the reading's picture and progress text are gone
// from the status bar by the time the user reads the message, and stay gone.
TEST_F(DocumentCommandsTest, AFailedOpenLeavesNoProgressInTheStatusBar) {
    w().newVehicle();
    saveAs("good.veh");
    const QByteArray good = fileBytes(path("good.veh"));
    // An empty array means "no file" in the table below. With more than 20 bytes the truncated
    // half has at least 10, so it cannot be mistaken for the missing case.
    ASSERT_GT(good.size(), 20);
    const struct {
        const char* what;
        QByteArray bytes; // empty: no file at all
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"corrupt", QByteArray("\x0A\x64\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00"
                               "\xFF\xFF\xFF\x7F garbage",
                               25)},
        {"not a vehicle file", "hello world\r\nnot hex at all\r\n"},
        {"missing", QByteArray()},
    };
    // Returns what is still on show instead of a yes or no, so a failed comparison names the
    // leftover picture or text.
    const auto progressShown = [this] {
        std::vector<std::string> shown;
        for (const QLabel* label : w().mainStatusBar->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                shown.push_back("a picture");
            if (label->text().startsWith("Reading file data") ||
                label->text().startsWith("Building tree"))
                shown.push_back(label->text().toStdString());
        }
        return shown;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the case before; otherwise "missing" would open the bytes of "not a
        // vehicle file".
        QFile::remove(path("bad.veh"));
        if (!c.bytes.isEmpty()) {
            // The file object ends with this block, which flushes and closes it before the window
            // reads the path.
            QFile f(path("bad.veh"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // What the status bar shows while the message is up.
        struct Watching : ScriptedDialogs {
            std::function<std::vector<std::string>()> look;
            // Starts with a value no look can return, so a message box that never came up fails
            // the comparison with the empty list.
            std::vector<std::string> seen{"not asked"};
            MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) override {
                // The look is taken inside the call, at the moment a user would be reading the
                // message; after openVehicle() returns it would be too late to see that state.
                seen = look();
                return ScriptedDialogs::messageBox(text, buttons, icon, title);
            }
        } watching;
        watching.look = progressShown;
        // Declared after the dialogs it installs, so it is undone before they are destroyed at the
        // end of each round.
        ScriptedDialogs::ScopedInstall install(watching);
        watching.expectMessage(MsgResult::Ok);
        watching.expectOpenFile(path("bad.veh").toStdString());
        w().openVehicle();
        ASSERT_EQ(watching.messages(),
                  std::vector<std::string>{
                      "Unable to load file.  Vehicle file is either invalid or corrupt."});
        EXPECT_EQ(watching.seen, std::vector<std::string>{});
        EXPECT_FALSE(w().HasFileName);
        // Runs what the open left in the event queue, in case a delayed update puts the progress
        // text back.
        QApplication::processEvents();
        EXPECT_EQ(progressShown(), std::vector<std::string>{});
    }
}

// A branch of the tree holds at most 1000 levels, the body's the first: a file
// with a deeper one is refused as a broken file is.
TEST_F(DocumentCommandsTest, AFileWithABranchDeeperThanTheTreeHoldsIsRefused) {
    // The last accepted depth and the first refused one, so a limit that is off by one either way
    // fails.
    for (const int levels : {1000, 1001}) {
        SCOPED_TRACE(levels);
        std::string body = "[Body|1_|0_| 1| 44| 44]";
        // Each turret hangs under the one before: key 2_ has parent 1_, key 3_ has parent 2_. With
        // levels at 1000 the last key is 1000_, and the body makes up the first level.
        for (int k = 2; k <= levels; ++k)
            body += "\xFE[turret|" + std::to_string(k) + "_|" + std::to_string(k - 1) +
                    "_| 14| 24| 24]";
        std::vector<uint8_t> data(body.begin(), body.end());
        // Compresses in place: the same vector holds the plain text before the call and the packed
        // bytes after it, and 0 means success.
        ASSERT_EQ(ZlibBuffer().CompressB(data), 0);
        QFile f(path("deep.veh"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The count of 13 is needed because the string holds zero bytes, which would otherwise end
        // it early.
        f.write(QByteArray("\x0A\x64\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 13));
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
        f.close();
        const bool opens = levels == 1000;
        if (!opens)
            script.expectMessage(MsgResult::Ok);
        EXPECT_EQ(openFile("deep.veh"), opens);
        // The accepted file gives one node for each level; the refused one leaves the single node
        // of a new design, not the 1000 that could have been built first.
        EXPECT_EQ(w().designTree->nodeCount(), opens ? levels : 1);
    }
    // Covers both rounds together: one message in all means that the accepted depth raised none.
    EXPECT_EQ(script.messages(),
              std::vector<std::string>{
                  "Unable to load file.  Vehicle file is either invalid or corrupt."});
}

TEST_F(DocumentCommandsTest, ASaveAsThatWritesNothingKeepsTheNameItHad) {
    w().newBattlesuitPilotInBody();
    w().unsavedChanges = true;
    // The folder does not exist, so the dialog gives a name but no file can be made there.
    const std::string failing = (dir.path() + "/no such folder/x.veh").toStdString();
    script.expectSaveFile(failing);
    EXPECT_FALSE(w().saveAs());
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_TRUE(w().warningsPanel->text().startsWith("Error in mnuSaveAs_Click:  76 "))
        << w().warningsPanel->text().toStdString();
    EXPECT_EQ(w().windowTitle(), "untitled - Corvanta");
    EXPECT_EQ(w().CurrentFilePath, "untitled");
    EXPECT_FALSE(w().HasFileName);
    // Five empty strings: a failed save adds nothing to the list. The visibility check after it
    // covers index 0, which recent() leaves out.
    EXPECT_EQ(recent(), std::vector<QString>(5));
    EXPECT_FALSE(w().recentFileActions[0]->isVisible());
    // The question before a new design asks for a file again, and stops
    // when Yes writes nothing.
    script.expectMessage(MsgResult::Yes);
    // An empty answer stands for a cancelled file dialog. Yes was chosen but nothing was saved, so
    // the new design must be given up and the two nodes stay.
    script.expectSaveFile(std::nullopt);
    w().newVehicle();
    EXPECT_EQ(w().designTree->nodeCount(), 2);

    // A design with a file keeps it, and the folder it was saved in.
    saveAs("body.veh");
    w().unsavedChanges = true;
    script.expectSaveFile(failing);
    EXPECT_FALSE(w().saveAs());
    EXPECT_EQ(w().windowTitle(), "body.veh - Corvanta");
    EXPECT_EQ(w().CurrentFilePath, path("body.veh"));
    EXPECT_EQ(recent()[0], path("body.veh"));
    EXPECT_EQ(recent()[1], QString());
    EXPECT_EQ(Settings().VehiclesSavePath, (dir.path() + "/").toStdString());
    // Closing saves to the file the design has, not to the failed path.
    const QByteArray saved = fileBytes(path("body.veh"));
    // The script keeps earlier calls, so the number before closing is noted and compared instead
    // of expecting none.
    const size_t fileDialogs = script.callsOf(DialogKind::SaveFile).size();
    script.expectMessage(MsgResult::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(script.callsOf(DialogKind::SaveFile).size(), fileDialogs);
    // The design has not been edited since the last save, but its Version was raised after that
    // write, so a real second write gives different bytes.
    EXPECT_NE(fileBytes(path("body.veh")), saved);
}

// A save question whose save fails with something other than the engine's
// own errors: the window and the design stay.
TEST_F(DocumentCommandsTest, AFailureInTheSaveQuestionKeepsTheWindowAndTheDesign) {
    // Throws in place of answering, from inside the save that the question started. The exception
    // has to be caught on the way out of the close event and turned into a warning.
    class FailingSaveDialog : public ScriptedDialogs {
    public:
        std::optional<std::string> saveFile(const FileDialogRequest&) override {
            throw std::runtime_error("the file dialog could not be shown");
        }
    } failing;
    w().newBattlesuitPilotInBody();
    w().unsavedChanges = true;
    {
        // Covers the failing close alone. After the block the fixture's script answers again,
        // which the final close relies on.
        ScriptedDialogs::ScopedInstall use(failing);
        failing.expectMessage(MsgResult::Yes);
        EXPECT_FALSE(window->close());
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(hasDesignEngine());
    EXPECT_EQ(w().designTree->nodeCount(), 2);
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_TRUE(w().warningsPanel->text().contains("the file dialog could not be shown"));
    // The window can still be closed once the question is answered with No, so the failure has not
    // left it stuck.
    script.expectMessage(MsgResult::No);
    EXPECT_TRUE(window->close());
}

namespace {

// The two attributes that a save by writing a new file and renaming it over the old one could
// lose.
struct FileState {
    uid_t owner;
    mode_t mode;
};
// Uses EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a value. If
// stat fails, the zeroed structure is returned after the failure is noted.
FileState stateOf(const QString& file) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
    // The mask keeps the permission, set-id and sticky bits and drops the file type, so the mode
    // compares directly with a value such as 0644.
    return {st.st_uid, static_cast<mode_t>(st.st_mode & 07777)};
}
// A failed ASSERT leaves this helper and marks the test as failed, but the calling test goes on
// with its next line. The same holds for setOwner.
void setMode(const QString& file, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0) << file.toStdString();
}
// Giving a file to another user takes root's rights, so callers first ask canMakeOthersFiles().
void setOwner(const QString& file, uid_t owner, gid_t group) {
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), owner, group), 0) << file.toStdString();
}

} // namespace

// Makes `file` by `command` (Save As or an export) in a folder of its own,
// the file the user's, then closes the folder to the user, so that the next
// write of the file is in place. The file's bytes then.
QByteArray DocumentCommandsTest::makeInClosedFolder(const QString& file, const char* command) {
    using corvanta::testing::UnprivilegedUser;
    const QString folder = QFileInfo(file).path();
    EXPECT_TRUE(QDir().mkpath(folder));
    // Open to all while the file is made; whatever the process's umask did to the new folder no
    // longer matters.
    setMode(folder, 0777);
    script.expectSaveFile(file.toStdString());
    w().action(command)->trigger();
    if (UnprivilegedUser::canMakeOthersFiles())
        setOwner(file, UnprivilegedUser::uid(), UnprivilegedUser::gid());
    // Without write permission on the folder the user can neither create a file beside this one
    // nor rename one over it, which leaves writing into the existing file. The caller opens the
    // folder again when done.
    setMode(folder, 0555);
    return fileBytes(file);
}

namespace {

// Where the user may write a file: an existing file the user may not write
// is never replaced, a writable one is written also when its folder is
// closed to the user, and a replaced file keeps its owner and mode.
struct PermissionCase {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool othersFile; // belongs to another user than the one saving
    bool saved;
};
// The first two rows have an open folder, where a rename could replace the file in spite of its
// mode; the refusal must therefore come from looking at the file itself. The third closes the
// folder, so the save has to write in place. The last two check that root's ownership and the mode
// 0640 outlast a successful save.
const PermissionCase kPermissionCases[] = {
    {"read-only file", 0777, 0444, false, false},
    {"another user's file", 0777, 0644, true, false},
    {"own file in a folder closed to the user", 0555, 0644, false, true},
    {"another user's file that all may write", 0777, 0666, true, true},
    {"own file readable by its group only", 0777, 0640, false, true},
};

} // namespace

TEST_F(DocumentCommandsTest, SaveReplacesOnlyAFileTheUserMayWrite) {
    using corvanta::testing::UnprivilegedUser;
    if (!UnprivilegedUser::available())
        GTEST_SKIP() << "root cannot give up its rights here, so no permission would hold";
    // The user who saves must reach the folders.
    setMode(dir.path(), 0755);
    for (const PermissionCase& c : kPermissionCases) {
        SCOPED_TRACE(c.name);
        if (c.othersFile && !UnprivilegedUser::canMakeOthersFiles())
            continue; // only root can give a file to another user
        const QString folder = path(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        setMode(folder, 0777);
        w().newBattlesuitPilotInBody();
        saveAs(QString(c.name) + "/suit.veh");
        const QString file = folder + "/suit.veh";
        // Root, user 0, plays the other user. Rows that need this are skipped above when the
        // process cannot give files away.
        const uid_t owner = c.othersFile ? 0 : UnprivilegedUser::uid();
        if (UnprivilegedUser::canMakeOthersFiles())
            setOwner(file, owner, c.othersFile ? 0 : UnprivilegedUser::gid());
        setMode(file, c.fileMode);
        // Closed last, after the file has been made and given its owner and mode.
        setMode(folder, c.folderMode);
        const QByteArray before = fileBytes(file);
        w().unsavedChanges = true;
        // Emptied so that a warning from an earlier row is not read as the result of this one.
        w().warningsPanel->setText(QString());
        {
            // Rights are dropped for this block alone: the set-up before it and the next row's
            // change of owner need them back. Root would pass every permission check, and each row
            // would then save.
            UnprivilegedUser user;
            ASSERT_TRUE(user.ok()) << "could not give up root's rights";
            w().action("mnuSave")->trigger();
        }
        // Opened again so that the entries can be removed later even when the process is not root.
        setMode(folder, 0777);
        // Hidden files are listed too, so a temporary file left beside the design is found even if
        // its name starts with a dot.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"suit.veh"});
        EXPECT_EQ(stateOf(file).owner, owner);
        EXPECT_EQ(stateOf(file).mode, c.fileMode);
        if (c.saved) {
            // The bytes differ although nothing was edited, because the Save As above raised the
            // Version after writing; equal bytes would mean no write took place.
            EXPECT_NE(fileBytes(file), before);
            EXPECT_FALSE(w().unsavedChanges);
            EXPECT_EQ(w().warningsPanel->text(), QString());
            ASSERT_TRUE(openFile(QString(c.name) + "/suit.veh"));
            EXPECT_EQ(w().designTree->nodeCount(), 2);
        } else {
            EXPECT_EQ(fileBytes(file), before);
            EXPECT_TRUE(w().unsavedChanges);
            EXPECT_TRUE(w().warningsPanel->text().startsWith("Error in SaveVehicle:  75 "))
                << w().warningsPanel->text().toStdString();
            // The refused save leaves the flag set. Clearing it keeps a later new design or close
            // from asking a question the script has no answer for.
            w().unsavedChanges = false;
        }
    }
}

TEST_F(DocumentCommandsTest, ASavedComponentReplacesOnlyAFileTheUserMayWrite) {
    using corvanta::testing::UnprivilegedUser;
    if (!UnprivilegedUser::available())
        GTEST_SKIP() << "root cannot give up its rights here, so no permission would hold";
    setMode(dir.path(), 0755);
    w().newBattlesuitPilotInTurret();
    w().designTree->selectNode(w().designTree->node("3_"));
    const QString folder = path("components/Basic Armor");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The user must be able to pass through this folder too; the mode mkpath gave it depends on
    // the umask.
    setMode(path("components"), 0755);
    const QString file = folder + "/turret.cmp";
    // The dialog as the popup's "Save Component" opens it, on the first
    // sub-category of "Armor".
    auto saveThroughTheDialog = [&](std::vector<MsgResult> answers) {
        SaveComponentDialog dialog(
            "3_", "turret", component("3_"), [] {}, window.get());
        dialog.show();
        for (MsgResult a : answers)
            script.expectMessage(a);
        UnprivilegedUser user;
        ASSERT_TRUE(user.ok()) << "could not give up root's rights";
        dialog.findChild<QPushButton*>("okButton")->click();
    };
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        bool saved;
    } cases[] = {
        {"read-only file", 0777, 0444, false},
        {"own file in a folder closed to the user", 0555, 0644, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the case before, since the checks below count them from zero.
        script.reset();
        setMode(folder, 0777);
        // The folder has to be open again before this, as the previous case may have left it
        // closed.
        QFile::remove(file);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("an earlier component\r\n");
        }
        if (UnprivilegedUser::canMakeOthersFiles())
            setOwner(file, UnprivilegedUser::uid(), UnprivilegedUser::gid());
        setMode(file, c.fileMode);
        setMode(folder, c.folderMode);
        // A successful overwrite asks one question. A refused one also shows the error, which
        // needs an answer of its own.
        if (c.saved)
            saveThroughTheDialog({MsgResult::Yes});
        else
            saveThroughTheDialog({MsgResult::Yes, MsgResult::Ok});
        setMode(folder, 0777);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"turret.cmp"});
        EXPECT_EQ(stateOf(file).owner, UnprivilegedUser::uid());
        EXPECT_EQ(stateOf(file).mode, c.fileMode);
        const std::vector<std::string> messages = script.messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0], "File already exists.  Overwrite?");
        if (c.saved) {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_TRUE(fileBytes(file).startsWith(" 14  24  24 turret\r\n"));
        } else {
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_TRUE(QString::fromStdString(messages[1]).startsWith("Error 75:  "))
                << messages[1];
            // The old text is compared in full, so a file that was emptied before the write was
            // refused would fail here.
            EXPECT_EQ(fileBytes(file), "an earlier component\r\n");
        }
    }
}

namespace {

// A text that compresses little, so that a design carrying it grows its file.
std::string varied(size_t length) {
    std::string text;
    uint32_t x = 12345;
    for (size_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        text += static_cast<char>('a' + (x >> 16) % 26);
    }
    return text;
}

} // namespace

// A file written in place (its folder is closed to the user) gets its new
// bytes only once they fit: a file size limit refuses the save before any
// old byte changes.
TEST_F(DocumentCommandsTest, ASaveThatDoesNotFitLeavesTheOldFileWhole) {
    using corvanta::testing::FileSizeLimit;
    using corvanta::testing::UnprivilegedUser;
    if (!UnprivilegedUser::available())
        GTEST_SKIP() << "root cannot give up its rights here, so no permission would hold";
    setMode(dir.path(), 0755);
    const QString folder = path("closed");
    const QString file = folder + "/suit.veh";
    const QByteArray before = makeInClosedFolder(file, "mnuSaveAs");
    ASSERT_FALSE(before.isEmpty());

    // Thousands of varied letters keep the compressed design well above its old size, so it cannot
    // fit under the limit set to that size.
    component("1_").set("Comment", Value(varied(8000)));
    w().unsavedChanges = true;
    w().warningsPanel->setText(QString());
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.ok()) << "could not give up root's rights";
        // The limit equals the old file's length: the old bytes would still fit, the longer new
        // ones do not. It is set inside the rights block, so it is lifted first when the block
        // ends.
        FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        ASSERT_TRUE(limit.ok());
        w().action("mnuSave")->trigger();
    }
    setMode(folder, 0777);
    EXPECT_EQ(w().warningsPanel->text().toStdString(),
              "Error in SaveVehicle:  57 Device I/O error: " + file.toStdString() +
                  " could not be written (File too large)\r\n");
    EXPECT_TRUE(w().unsavedChanges);
    // Compared as a plain truth value, so a failure prints the short message and not both files'
    // bytes.
    EXPECT_TRUE(fileBytes(file) == before) << "the old file was changed";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"suit.veh"});
    w().unsavedChanges = false;
    // Reading the file back shows more than equal bytes: it is still a complete design, with one
    // node and without the long comment.
    ASSERT_TRUE(openFile("closed/suit.veh"));
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_EQ(component("1_").get("Comment"), Value(""));
}

// A save or an export in place that a failing disk stops part-way keeps the
// file as it was and says why, as any failed write says it.
TEST_F(DocumentCommandsTest, ASaveOrExportThatFailsInPlaceKeepsTheOldFile) {
    using corvanta::testing::FailingCalls;
    using corvanta::testing::SystemCall;
    using corvanta::testing::UnprivilegedUser;
    if (!UnprivilegedUser::available())
        GTEST_SKIP() << "root cannot give up its rights here, so no folder is closed to it";
    setMode(dir.path(), 0755);
    // The check is needed because a fatal failure inside a helper does not stop the test by
    // itself.
    ASSERT_NO_FATAL_FAILURE(pickViewers());
    w().newBattlesuitPilotInTurret();
    // Save cannot make its file without a dialog, so Save As writes the first version for it; the
    // export writes both versions itself.
    struct Case {
        const char* command;
        const char* madeBy; // the command that writes the file first
        const char* file;
        const char* failure; // the warning's start
    } cases[] = {
        {"mnuSave", "mnuSaveAs", "suit.veh", "Error in SaveVehicle:  57 "},
        {"mnuText", "mnuText", "suit.txt", "Error in ExportFile:   57 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString folder = path(c.command);
        const QString file = folder + "/" + c.file;
        script.reset();
        // Run before the description grows, so these are the short bytes the file must still have
        // at the end.
        const QByteArray before = makeInClosedFolder(file, c.madeBy);
        ASSERT_FALSE(before.isEmpty());

        // Longer, so that the file grows.
        component("1_").set("VehicleDescription", Value(varied(8000)));
        w().unsavedChanges = true;
        w().warningsPanel->setText(QString());
        // Clears the first write's dialog, so the count of unused answers below speaks for the
        // second command alone.
        script.reset();
        if (std::string(c.command) != "mnuSave") // Save writes to the design's file
            script.expectSaveFile(file.toStdString());
        {
            UnprivilegedUser user;
            ASSERT_TRUE(user.ok()) << "could not give up root's rights";
            FailingCalls failing;
            // EIO is the system error that the warning ends with as "Input/output error".
            failing.fail(SystemCall::Write, 1, EIO);
            w().action(c.command)->trigger();
            // Shows that the command got as far as writing. Without this, a refusal for another
            // reason could look like the failure meant here.
            EXPECT_EQ(failing.failed(), 1) << "no write failed";
        }
        setMode(folder, 0777);
        // The parentheses make the second part a std::string first; two plain C strings could not
        // be added.
        EXPECT_EQ(w().warningsPanel->text().toStdString(),
                  c.failure + ("Device I/O error: " + file.toStdString()) +
                      " could not be written (Input/output error)\r\n");
        EXPECT_TRUE(fileBytes(file) == before) << "the old file was changed";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{c.file});
        // A left-over answer would mean that the export never asked for its file.
        EXPECT_EQ(script.unusedAnswers(), 0u);
        EXPECT_TRUE(w().unsavedChanges);
        // Back to a short design, so the next case's first file is small again and its second one
        // grows.
        component("1_").set("VehicleDescription", Value(""));
    }
    w().unsavedChanges = false;
}

// Save writes the file a link points to, through any chain of links, and
// keeps every link a link, also one whose file is gone.
TEST_F(DocumentCommandsTest, SaveWritesThroughLinksAndKeepsThem) {
    namespace fs = std::filesystem;
    // Links are listed from the one the design is opened by to the last one, each with the exact
    // text it holds. The target is given from the test folder.
    struct LinkCase {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links; // link, what it holds
        const char* target;                                     // where the chain ends
        bool targetExists;
        const char* failure; // the warning, with {dir} for the folder; nullptr: saved
    } cases[] = {
        {"a live link", {{"live.veh", "real/live.veh"}}, "real/live.veh", true, nullptr},
        {"a chain of relative links",
         {{"chain.veh", "links/hop.veh"}, {"links/hop.veh", "../real/chain.veh"}},
         "real/chain.veh",
         true,
         nullptr},
        {"a link whose file was moved",
         {{"moved.veh", "real/moved.veh"}},
         "real/moved.veh",
         false,
         nullptr},
        {"a link into a folder that is not mounted",
         {{"synced.veh", "sync/synced.veh"}},
         "sync/synced.veh",
         false,
         "Error in SaveVehicle:  76 Path not found: {dir}/synced.veh (it links to "
         "{dir}/sync/synced.veh)\r\n"},
        {"a link to itself",
         {{"loop.veh", "loop.veh"}},
         "loop.veh",
         false,
         "Error in SaveVehicle:  75 Path/File access error: {dir}/loop.veh could not be "
         "followed (Too many levels of symbolic links)\r\n"},
    };
    const fs::path root = dir.path().toStdString();
    // Just these two folders are made; sync is left out on purpose for the row that expects "Path
    // not found".
    fs::create_directories(root / "real");
    fs::create_directories(root / "links");
    const QByteArray earlier = "an earlier design";
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = root / c.target;
        if (c.targetExists) {
            QFile f(QString::fromStdString(target.string()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        for (const auto& [link, pointsTo] : c.links)
            fs::create_symlink(pointsTo, root / link);
        // The design was opened from the first link.
        const QString first = path(QString::fromUtf8(c.links.front().first));
        w().newBattlesuitPilotInBody();
        // The name is set by hand, since the broken links have no file to open. With HasFileName
        // true, Save goes straight to this path without a dialog.
        w().CurrentFilePath = first;
        w().HasFileName = true;
        w().unsavedChanges = true;
        w().warningsPanel->setText(QString());
        w().action("mnuSave")->trigger();

        for (const auto& [link, pointsTo] : c.links) {
            std::error_code ec;
            // symlink_status looks at the link itself, where status would follow it and report the
            // target. A save that renamed a new file over the link would leave a regular file
            // here.
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root / link))) << link;
            EXPECT_EQ(fs::read_symlink(root / link, ec), pointsTo) << link;
        }
        if (c.failure) {
            EXPECT_EQ(w().warningsPanel->text(), QString(c.failure).replace("{dir}", dir.path()));
            EXPECT_TRUE(w().unsavedChanges);
            // Links are left out of the listing, so any name that remains is a real file: either a
            // link replaced by a file or a temporary one left behind.
            EXPECT_EQ(
                QDir(dir.path())
                    .entryList({"*.veh", ".*"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks),
                QStringList());
            w().unsavedChanges = false;
            continue;
        }
        EXPECT_EQ(w().warningsPanel->text().toStdString(), "");
        EXPECT_FALSE(w().unsavedChanges);
        // The folder holds the target and nothing else, because each saved case removes its target
        // at the end. QDir::System also brings broken links into the list.
        EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QString::fromStdString(target.filename().string())});
        // Opened through the first link, as a user would, so the new design is shown to be at the
        // end of the chain.
        ASSERT_TRUE(openFile(QString::fromUtf8(c.links.front().first)));
        EXPECT_EQ(w().designTree->nodeCount(), 2);
        fs::remove(target);
    }
}

// Any name the file system allows is saved and replaced, with no file left
// beside it.
TEST_F(DocumentCommandsTest, AFileNameAsLongAsTheFileSystemAllowsIsSaved) {
    // 251 letters and the four characters of ".veh" make 255. A temporary name formed by adding to
    // this one would be too long for a file system that stops at 255 bytes, so the save has to
    // manage without that.
    const QString name = QString(251, 'n') + ".veh"; // 255 bytes
    w().newBattlesuitPilotInBody();
    w().warningsPanel->setText(QString());
    saveAs(name);
    w().unsavedChanges = true;
    // The first save creates the file and this one replaces it, two paths that could each trip
    // over the long name.
    w().action("mnuSave")->trigger();
    EXPECT_EQ(w().warningsPanel->text().toStdString(), "");
    EXPECT_FALSE(w().unsavedChanges);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.veh", ".*"}, QDir::Files | QDir::Hidden),
              QStringList{name});
    ASSERT_TRUE(openFile(name));
    EXPECT_EQ(w().designTree->nodeCount(), 2);
}

TEST_F(DocumentCommandsTest, ExportWritesTheDocumentAndRemembersItsFolder) {
    w().newBattlesuitPilotInTurret();
    // With no viewer set, the export still writes its file and then says so in a message, which
    // the script answers with Ok.
    Settings().TextViewerPath = "";
    Settings().TextExportPath = "/no/such/folder/";
    script.expectSaveFile(path("suit.txt").toStdString());
    script.expectMessage(MsgResult::Ok);
    // The configuration dialog follows; it is closed.
    EXPECT_TRUE(onModalDialog<QDialog>([&] { w().action("mnuTextSlim")->trigger(); },
                                       [](const QDialog&) { return true; },
                                       [](QDialog& d) { d.reject(); }));
    const DialogCall save = script.callsOf(DialogKind::SaveFile).at(0);
    // The remembered export folder does not exist, so the dialog starts in the application's
    // folder instead.
    EXPECT_EQ(save.request.initialDir, AppPath());
    EXPECT_EQ(save.request.defaultExt, "txt");
    EXPECT_EQ(save.request.filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    const QByteArray doc = fileBytes(path("suit.txt"));
    EXPECT_TRUE(doc.startsWith("Subassemblies and Body Features: "));
    EXPECT_TRUE(doc.endsWith("\r\n"));
    EXPECT_EQ(Settings().TextExportPath, (dir.path() + "/").toStdString());
    EXPECT_EQ(script.messages(), std::vector<std::string>{"No viewer specified."});
    // An export is no save: it neither gives the design a file name nor marks it as changed.
    EXPECT_FALSE(w().unsavedChanges);
    EXPECT_EQ(w().CurrentFilePath, "untitled");
    // HTML goes through its own kind.
    script.reset();
    Settings().UseDefaultWebBrowser = false; // a browser the user picked, now gone
    Settings().HTMLBrowserPath = (dir.path() + "/missing-browser").toStdString();
    script.expectSaveFile(path("suit.html").toStdString());
    script.expectMessage(MsgResult::Ok);
    w().action("mnuHTML_Tables")->trigger();
    EXPECT_EQ(script.callsOf(DialogKind::SaveFile).at(0).request.defaultExt, "html");
    EXPECT_TRUE(fileBytes(path("suit.html")).startsWith("<html><head><title>"));
    ASSERT_EQ(script.messages().size(), 1u);
    // The message box is the last call of the run, after the file dialog, so back() reaches its
    // text, title and icon.
    EXPECT_EQ(script.calls().back().text, "Web Page not Opened");
    EXPECT_EQ(script.calls().back().title, "URL Failed");
    EXPECT_EQ(script.calls().back().icon, MsgIcon::Exclamation);
}

// Every export onto a disk that fills up keeps the document exported before
// whole, says why the new one was not written, and leaves no empty file.
TEST_F(DocumentCommandsTest, ExportOntoAFullDiskKeepsTheDocumentBefore) {
    corvanta::testing::SmallFileSystem disk;
    if (!disk.ok())
        GTEST_SKIP() << disk.whyNot();
    ASSERT_NO_FATAL_FAILURE(pickViewers());
    w().newBattlesuitPilotInTurret();
    const QString folder = QString::fromStdString(disk.path());
    for (const char* command : {"mnuTextSlim", "mnuText", "mnuHTML_Tables", "mnuHTML_classic"}) {
        SCOPED_TRACE(command);
        const std::string document = disk.path() + "/" + command + ".doc";
        // The first export has room and gives the document that the later ones must not harm.
        script.expectSaveFile(document);
        w().action(command)->trigger();
        const QByteArray before = fileBytes(QString::fromStdString(document));
        ASSERT_TRUE(before.endsWith("\r\n"));

        ASSERT_TRUE(disk.fill());
        w().warningsPanel->setText(QString());
        script.expectSaveFile(document);
        w().action(command)->trigger();
        // The second target has no earlier file. Its failed export must leave the name unused, not
        // an empty file under it.
        const std::string fresh = disk.path() + "/fresh.doc";
        script.expectSaveFile(fresh);
        w().action(command)->trigger();

        // The newest warning shows first.
        EXPECT_EQ(w().warningsPanel->text().toStdString(),
                  "Error in ExportFile:   57 Device I/O error: " + fresh +
                      " could not be written (No space left on device)\r\n"
                      "Error in ExportFile:   57 Device I/O error: " +
                      document + " could not be written (No space left on device)\r\n");
        EXPECT_TRUE(fileBytes(QString::fromStdString(document)) == before)
            << "the document exported before was changed";
        // The names come sorted, so "filler", the file that takes up the disk, stands before the
        // document. There is no fresh.doc and no temporary file.
        EXPECT_EQ(QDir(folder)
                      .entryList(QDir::Files | QDir::Hidden | QDir::System)
                      .join(" ")
                      .toStdString(),
                  "filler " + std::string(command) + ".doc");
        EXPECT_TRUE(script.messages().empty());
        // Room is made and the document removed, so the next command starts on a disk with space
        // and its listing holds its own file alone.
        disk.unfill();
        QFile::remove(QString::fromStdString(document));
    }
}

TEST_F(DocumentCommandsTest, TheViewerGetsTheDocumentAsItsArgument) {
    const QString viewer = path("viewer.sh");
    {
        QFile f(viewer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written aside and renamed, so the test never reads it half written.
        f.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + path("seen.part") + "' && mv '" +
                 path("seen.part") + "' '" + path("seen.txt") + "'\n")
                    .toUtf8());
    }
    QFile::setPermissions(viewer,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Settings().UseDefaultTextViewer = false; // the user picked this viewer
    Settings().TextViewerPath = viewer.toStdString();
    // The space in the name shows that the path reaches the viewer as one argument; split at the
    // space, "$1" would end at "my".
    script.expectSaveFile(path("my design.txt").toStdString());
    w().toolbarButton(5)->click(); // the Export button: classic text
    QElapsedTimer t;
    t.start();
    // The viewer is a separate process, so the test waits for its result file, handling events
    // meanwhile, and gives up after ten seconds.
    while (!QFile::exists(path("seen.txt")) && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(fileBytes(path("seen.txt")), path("my design.txt").toUtf8());
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(DocumentCommandsTest, ASavedComponentIsListedAndAddsBackWithItsSettings) {
    w().newBattlesuitPilotInTurret();
    Component& turret = component("3_");
    // Two values that differ from a fresh turret's, so the copy can be seen to take them from the
    // file and not from the defaults.
    turret.set("FrameStrength", Value("extra-heavy"));
    turret.set("Comment", Value("spare turret"));
    const QString folder = path("components/Turrets and Masts");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Written straight to the folder, with no dialog; the file name without its ending becomes the
    // name in the catalogue.
    SaveComponentFile(turret, (folder + "/Heavy Turret.cmp").toStdString());

    w().FillComponentList("Turrets and Masts");
    QTreeWidgetItem* entry = nullptr;
    for (int i = 0; i < w().catalogueList->topLevelItemCount(); ++i)
        if (w().catalogueList->topLevelItem(i)->text(0) == "Heavy Turret")
            entry = w().catalogueList->topLevelItem(i);
    ASSERT_NE(entry, nullptr);
    // Saved components come after the built-in ones, so the new entry must be the last in the
    // list.
    EXPECT_EQ(entry, w().catalogueList->topLevelItem(w().catalogueList->topLevelItemCount() - 1));

    w().designTree->selectNode(w().designTree->node("1_"));
    // A double-click takes no argument: it adds the entry noted by the press under the component
    // selected in the tree. That is why the press comes first and the body is selected again
    // before the double-click.
    w().cataloguePressed(entry);
    w().designTree->selectNode(w().designTree->node("1_"));
    w().catalogueDoubleClicked();
    // The design had keys up to "3_", so the added component gets the next one.
    ASSERT_TRUE(w().designTree->contains("4_"));
    EXPECT_EQ(w().designTree->node("4_")->text(0), "Heavy Turret");
    Component& copy = component("4_");
    EXPECT_EQ(copy.datatype(), 14);
    EXPECT_EQ(copy.get("FrameStrength"), Value("extra-heavy"));
    EXPECT_EQ(copy.get("Comment"), Value("spare turret"));
    // Key and Parent belong to the place in the design and are given anew; taken over from the
    // file, they would be those of the turret that was saved, "3_" among them.
    EXPECT_EQ(copy.get("Key"), Value("4_"));
    EXPECT_EQ(copy.get("Parent"), Value("1_"));
}
