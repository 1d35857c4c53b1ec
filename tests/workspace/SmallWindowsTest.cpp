#include "MainWindowFixture.h"

#include "common/Version.h"
#include "workspace/frmCredits.h"
#include "workspace/frmNotes.h"
#include "workspace/frmSplash.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

QString versionText() {
    return QString("%1.%2.%3")
        .arg(kProgramVersion.major)
        .arg(kProgramVersion.minor)
        .arg(kProgramVersion.revision);
}

} // namespace

TEST(Splash, ShowsTheVersionAndEndsTheIntroOnAVehicle) {
    frmSplash splash;
    EXPECT_EQ(splash.Label1->text(), "Version " + versionText());
    EXPECT_EQ(splash.shownFrame(), 2); // the notice first
    struct Case {
        double r;
        int frame;
    } cases[] = {{0.0, 3}, {0.1666, 3}, {0.1667, 4}, {0.5, 6}, {0.8334, 8}, {0.99999, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(frmSplash::finalFrameFor(c.r), c.frame) << c.r;
    for (int run = 0; run < 3; ++run) {
        splash.PlayIntro();
        EXPECT_GE(splash.shownFrame(), 3);
        EXPECT_LE(splash.shownFrame(), 8);
    }
}

TEST(About, ShowsTheNameWithTheVersionAndClosesOnEsc) {
    frmCredits about;
    about.Tag = "about";
    about.show();
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.Label2->text(), "Corvanta " + versionText());
    EXPECT_TRUE(about.Frame3->isVisible());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

class NotesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        open();
        window->mnuBattleSuitTurret_Click();
        window->TreeView1->selectNode(window->TreeView1->node("3_"));
        window->bChangedFlag = false;
    }
};

TEST_F(NotesTest, TypingDropsReservedCharactersAndOkStoresTheNote) {
    frmNotes notes(*window);
    notes.show();
    EXPECT_EQ(notes.windowTitle(), "Notes - turret");
    notes.Text1->clear();
    QTest::keyClicks(notes.Text1, "a[b]c|d@e  ");
    EXPECT_EQ(notes.Text1->toPlainText(), "abcde  ");
    EXPECT_TRUE(notes.typed());
    notes.Command1->click();
    EXPECT_EQ(component("3_").get("Comment"), Value("abcde")); // trailing blanks dropped
    EXPECT_TRUE(window->bChangedFlag);
    EXPECT_EQ(grid().Tag, "3_");
}

TEST_F(NotesTest, OkWithoutTypingAndCancelAfterTypingChangeNothing) {
    component("3_").set("Comment", Value("old"));
    {
        frmNotes notes(*window);
        notes.show();
        notes.Command1->click();
        EXPECT_FALSE(window->bChangedFlag);
        EXPECT_EQ(component("3_").get("Comment"), Value("old"));
    }
    {
        frmNotes notes(*window);
        notes.show();
        QTest::keyClicks(notes.Text1, "new");
        notes.Command2->click(); // Cancel writes nothing
        EXPECT_EQ(component("3_").get("Comment"), Value("old"));
        EXPECT_FALSE(window->bChangedFlag);
    }
}

TEST_F(NotesTest, TheTextHoldsSixHundredCharactersAndPastesAreFiltered) {
    frmNotes notes(*window);
    notes.show();
    notes.Text1->setPlainText(QString(600, 'x'));
    QTest::keyClicks(notes.Text1, "y");
    EXPECT_EQ(notes.Text1->toPlainText().size(), 600);
    notes.Text1->setPlainText("pa[st]e@d|");
    EXPECT_EQ(notes.Text1->toPlainText(), "pasted");
}
