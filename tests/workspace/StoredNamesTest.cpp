#include "MainWindowFixture.h"

#include <QAction>
#include <QDir>

#include <string>
#include <vector>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        ASSERT_TRUE(designEngine().AddComponent(999, name, "", 0, "0", false));
        body().call("AddPerformanceProfileKey", {Value(name)});
        w().unsavedChanges = true;
    }
    void addWeaponLink(const std::string& name) {
        ASSERT_TRUE(designEngine().AddComponent(105, name, "", 0, "", false));
        body().call("AddWeaponLinkKey", {Value(name)});
        w().unsavedChanges = true;
    }
    bool saveAs(const QString& file) {
        script.expectSaveFile(path(file).toStdString());
        return w().saveAs();
    }
    bool openFile(const QString& file) {
        script.expectOpenFile(path(file).toStdString());
        w().openVehicle();
        return w().HasFileName && w().CurrentFilePath == path(file);
    }
    std::string folder() {
        return QDir(dir.path()).entryList(QDir::Files).join(", ").toStdString();
    }
    std::string warnings() { return w().warningsPanel->text().toStdString(); }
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
    script.expectSaveFile(path("alike.veh").toStdString());
    w().newVehicle();
    EXPECT_TRUE(designEngine().components().contains("\u0411\u043e\u0439"));
    EXPECT_TRUE(w().unsavedChanges);

    // A design with a file keeps the file as it was.
    body().call("RemoveWeaponLinkKey", {Value("\u0411\u043e\u0439")});
    ASSERT_TRUE(saveAs("design.veh"));
    const QByteArray saved = readAll(path("design.veh"));
    body().call("AddWeaponLinkKey", {Value("\u0411\u043e\u0439")});
    w().unsavedChanges = true;
    w().action("mnuSave")->trigger();
    EXPECT_EQ(latestWarning(), refusal("SaveVehicle", "design.veh"));
    EXPECT_EQ(readAll(path("design.veh")), saved);
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_EQ(folder(), "design.veh");

    script.expectMessage(MsgResult::Yes);
    EXPECT_FALSE(window->close()) << "closing stops when the save fails";
    EXPECT_EQ(readAll(path("design.veh")), saved);
    script.expectMessage(MsgResult::No);
    EXPECT_TRUE(window->close());
}
