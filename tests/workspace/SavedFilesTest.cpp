// What a save of the main window writes and says: a file it writes opens
// again, and its warnings count the user's texts.

#include "MainWindowFixture.h"

#include "files/ComponentFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <string>

using namespace corvanta;
using corvanta::testing::fileBytes;
using corvanta::testing::MainWindowTest;

namespace {

class SavedFilesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        open();
    }
    DesignerWindow& w() { return *window; }
    Component& part(const QString& key) {
        return designEngine().components().Item(key.toStdString());
    }
    std::string folder() {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
    }
    std::string latestWarning() {
        const std::string text = w().warningsPanel->text().toStdString();
        return text.substr(0, text.find("\r\n"));
    }
};

} // namespace

// Notes that take a whole body's room make the design too large for a file
// that opens: the save says so, the design stays marked as changed, and the
// file saved before stays as it was and opens.
TEST_F(SavedFilesTest, ADesignTooLargeToOpenAgainIsNotSavedAndTheOldFileStays) {
    const QString turret = addUnderBody(14, "turret");
    ASSERT_TRUE(saveAs("big.veh"));
    const QByteArray before = fileBytes(path("big.veh"));
    ASSERT_FALSE(before.isEmpty());

    part(turret).set("Comment", Value(std::string(std::size_t{64} * 1024 * 1024, 'x')));
    w().unsavedChanges = true;
    w().action("mnuSave")->trigger();
    EXPECT_EQ(latestWarning(), "Error in SaveVehicle:  5 The vehicle was not saved: its data would "
                               "take more than the 67,108,864 bytes a vehicle file can hold. " +
                                   path("big.veh").toStdString() + " was left unchanged.");
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_TRUE(fileBytes(path("big.veh")) == before) << "the old file was changed";
    EXPECT_EQ(folder(), "big.veh") << "no temporary file is left behind";

    script.expectMessage(MsgResult::No); // the changes are not to be saved
    ASSERT_TRUE(openFile("big.veh"));
    EXPECT_EQ(w().designTree->nodeCount(), 2);
    EXPECT_EQ(part(turret).get("Comment"), Value(""));
}

// The save's warning counts each text of a part that lost characters once,
// however many of the record's lines hold it: the name is the header's first
// field, the CustomDescription line and part of the PrintOutput line.
TEST_F(SavedFilesTest, TheSavesCountEachTextThatLostCharactersOnce) {
    const QString turret = addUnderBody(14, "turret");
    renameTyping(turret, "x \u03a9 y");
    const struct {
        const char* notes;
        const char* counted;
    } cases[] = {
        {"", "1 text"},
        {"\u03a9mega notes", "2 texts"},
    };
    bool saved = false;
    for (const auto& c : cases) {
        part(turret).set("Comment", Value(c.notes));
        w().unsavedChanges = true;
        if (saved) {
            w().action("mnuSave")->trigger();
        } else {
            ASSERT_TRUE(saveAs("named.veh"));
            saved = true;
        }
        EXPECT_EQ(latestWarning(), std::string(c.counted) +
                                       " held characters a vehicle file cannot store; they were "
                                       "saved with \"?\" in their place.")
            << c.notes;
        SaveComponentFile(part(turret), path("named.cmp").toStdString());
        EXPECT_EQ(latestWarning(), std::string(c.counted) +
                                       " held characters a component file cannot store; they were "
                                       "saved with \"?\" in their place.")
            << c.notes;
    }
}
