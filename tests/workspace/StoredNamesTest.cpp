/*
 * Tests saving when names that differ in the design become equal in the file's CP1252 text, and
 * opening when the body's lists of names are wrong. The helpers add a record to the design engine
 * and its name to a list on the body, component 1_; the tests then save through the window and
 * compare the newest warning, the files in the folder and the unsaved mark. For opening, a file is
 * put together byte by byte, a fixed header followed by the compressed records.
 */
#include "MainWindowFixture.h"

#include "common/Cp1252.h"
#include "files/ZlibBuffer.h"

#include <QAction>
#include <QDir>

#include <string>
#include <vector>

using namespace corvanta;
using corvanta::testing::fileBytes;
using corvanta::testing::MainWindowTest;

namespace {

// A vehicle file of version 2.0.5 holding these record lines.
QByteArray vehicleFile(const std::vector<std::string>& lines) {
    std::string body;
    // The byte FE goes between records, not before the first. It is added after the conversion
    // because it cannot occur in UTF-8 text.
    for (const std::string& line : lines)
        body += (body.empty() ? "" : "\xFE") + cp1252::fromUtf8(line);
    std::vector<uint8_t> data(body.begin(), body.end());
    EXPECT_EQ(ZlibBuffer().CompressB(data), 0);
    // The length is given because the header holds zero bytes, at which a plain string would end.
    QByteArray file("\x0A\x64\0\0\0\x02\0\0\0\x05\0\0\0", 13);
    file.append(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    return file;
}

class StoredNamesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        open();
    }
    DesignerWindow& w() { return *window; }
    Component& body() { return component("1_"); }
    void addProfile(const std::string& name) {
        // The record and the entry in the body's list belong together: on opening, a listed name
        // without a record counts as wrong. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(designEngine().AddComponent(999, name, "", 0, "0", false));
        body().call("AddPerformanceProfileKey", {Value(name)});
        w().unsavedChanges = true;
    }
    void addWeaponLink(const std::string& name) {
        ASSERT_TRUE(designEngine().AddComponent(105, name, "", 0, "", false));
        body().call("AddWeaponLinkKey", {Value(name)});
        w().unsavedChanges = true;
    }
    std::string folder() {
        return QDir(dir.path()).entryList(QDir::Files).join(", ").toStdString();
    }
    std::string warnings() { return w().warningsPanel->text().toStdString(); }
    // The newest warning stands first and ends at the first line break; without a break the whole
    // text is returned.
    std::string latestWarning() { return warnings().substr(0, warnings().find("\r\n")); }
    // The warning a save refused for the names "Бег" and "Бой" shows.
    std::string refusal(const char* procedure, const QString& file) {
        return std::string("Error in ") + procedure +
               ":  5 The vehicle was not saved: the names \"\u0411\u0435\u0433\" and "
               "\"\u0411\u043e\u0439\" would both be stored as \"???\". " +
               path(file).toStdString() + " was left unchanged.";
    }
};

} // namespace

// A profile and a weapon link whose names the file stores alike: every way
// of saving refuses, keeps the design marked as changed and writes nothing.
TEST_F(StoredNamesTest, ASaveOfNamesStoredAlikeFailsAndWritesNothing) {
    addProfile("\u0411\u0435\u0433");
    addWeaponLink("\u0411\u043e\u0439");
    const std::string before = folder();

    EXPECT_FALSE(saveAs("alike.veh"));
    EXPECT_EQ(latestWarning(), refusal("mnuSaveAs_Click", "alike.veh"));
    EXPECT_EQ(folder(), before) << "no file, no temporary file";
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_FALSE(w().HasFileName);
    EXPECT_EQ(w().windowTitle(), "untitled - Corvanta");

    // The save question before a new design stops, and the design stays.
    script.expectMessage(MsgResult::Yes);
    // Answers have to be queued before the call that opens the dialogs: Yes to saving, then the
    // file name.
    script.expectSaveFile(path("alike.veh").toStdString());
    w().newVehicle();
    EXPECT_TRUE(designEngine().components().contains("\u0411\u043e\u0439"));
    EXPECT_TRUE(w().unsavedChanges);

    // A design with a file keeps the file as it was.
    body().call("RemoveWeaponLinkKey", {Value("\u0411\u043e\u0439")});
    // With one of the two names off the list the save succeeds. Putting it back below brings the
    // clash back, now with a file on disk that must survive it.
    ASSERT_TRUE(saveAs("design.veh"));
    const QByteArray saved = fileBytes(path("design.veh"));
    body().call("AddWeaponLinkKey", {Value("\u0411\u043e\u0439")});
    w().unsavedChanges = true;
    w().action("mnuSave")->trigger();
    EXPECT_EQ(latestWarning(), refusal("SaveVehicle", "design.veh"));
    EXPECT_EQ(fileBytes(path("design.veh")), saved);
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_EQ(folder(), "design.veh");

    script.expectMessage(MsgResult::Yes);
    EXPECT_FALSE(window->close()) << "closing stops when the save fails";
    EXPECT_EQ(fileBytes(path("design.veh")), saved);
    script.expectMessage(MsgResult::No);
    EXPECT_TRUE(window->close());
}

// A file whose lists name entries twice, a part, the body or nothing opens
// without them, says so, and what it saves opens again.
TEST_F(StoredNamesTest, OpeningRepairsTheNameListsSoThatTheDesignSavesAndOpensAgain) {
    QFile file(path("lists.veh"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vehicleFile(
        {"[Body|1_|0_| 1| 44| 44]", "PerformanceProfileKeychain|[|Cruise|CRUISE|2_|Ghost",
         "WeaponLinkKeychain|[|Main|1_|main", "[Turret|2_|1_| 14| 24| 24]", "Comment|kept",
         "[Cruise|Cruise|| 999| 0| 0]", "[Main|Main|| 105| 0| 0]"}));
    file.close();

    ASSERT_TRUE(openFile("lists.veh"));
    // Profiles are reported before links, each in list order. Names that differ only in case count
    // as the same and the first spelling stays, so "Cruise" is kept and "CRUISE" left out.
    const std::string repairs =
        "The file's lists of performance profiles and weapon links held wrong entries, which "
        "were left out: \"CRUISE\" (named twice), \"2_\" (a part's key), \"Ghost\" (no record), "
        "\"1_\" (the body's key), \"main\" (named twice).";
    EXPECT_EQ(latestWarning(), repairs);
    EXPECT_NE(warnings().find("As your first task"), std::string::npos);
    // The repair alone does not mark the design as changed, yet the save below still has to write
    // the repaired lists.
    EXPECT_FALSE(w().unsavedChanges);
    EXPECT_EQ(component("2_").get("Comment"), Value("kept"));

    w().action("mnuSave")->trigger();
    EXPECT_EQ(warnings().find("Error in"), std::string::npos) << warnings();
    ASSERT_TRUE(openFile("lists.veh"));
    EXPECT_EQ(warnings().find("left out"), std::string::npos) << warnings();
    EXPECT_EQ(body().get("PerformanceProfileKeychain"), Value(StringArray{"Cruise"}));
    EXPECT_EQ(body().get("WeaponLinkKeychain"), Value(StringArray{"Main"}));
    // The two nodes are the body and the turret; the profile and the link have records but no
    // node.
    EXPECT_EQ(w().designTree->nodeCount(), 2);
}
