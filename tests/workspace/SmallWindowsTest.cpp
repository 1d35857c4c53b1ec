#include "MainWindowFixture.h"

#include "common/Version.h"
#include "workspace/AboutBox.h"
#include "workspace/NotesEditor.h"
#include "workspace/SplashWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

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
    SplashWindow splash;
    EXPECT_EQ(splash.versionLabel->text(), "Version " + versionText());
    EXPECT_EQ(splash.shownFrame(), 2); // the notice first
    struct Case {
        double r;
        int frame;
    } cases[] = {{0.0, 3}, {0.1666, 3}, {0.1667, 4}, {0.5, 6}, {0.8334, 8}, {0.99999, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(SplashWindow::finalFrameFor(c.r), c.frame) << c.r;
    for (int run = 0; run < 3; ++run) {
        splash.PlayIntro();
        EXPECT_GE(splash.shownFrame(), 3);
        EXPECT_LE(splash.shownFrame(), 8);
    }
}

TEST(About, ShowsTheNameWithTheVersionAndClosesOnEsc) {
    AboutBox about;
    about.Tag = "about";
    about.show();
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.titleLabel->text(), "Corvanta " + versionText());
    EXPECT_TRUE(about.creditsFrame->isVisible());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

class NotesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        open();
        window->newBattlesuitPilotInTurret();
        window->designTree->selectNode(window->designTree->node("3_"));
        window->unsavedChanges = false;
    }
};

TEST_F(NotesTest, TypingDropsReservedCharactersAndOkStoresTheNote) {
    NotesEditor notes(*window);
    notes.show();
    EXPECT_EQ(notes.windowTitle(), "Notes - turret");
    notes.textEdit->clear();
    QTest::keyClicks(notes.textEdit, "a[b]c|d@e  ");
    EXPECT_EQ(notes.textEdit->toPlainText(), "abcde  ");
    EXPECT_TRUE(notes.typed());
    notes.okButton->click();
    EXPECT_EQ(component("3_").get("Comment"), Value("abcde")); // trailing blanks dropped
    EXPECT_TRUE(window->unsavedChanges);
    EXPECT_EQ(grid().Tag, "3_");
}

TEST_F(NotesTest, OkWithoutTypingAndCancelAfterTypingChangeNothing) {
    component("3_").set("Comment", Value("old"));
    {
        NotesEditor notes(*window);
        notes.show();
        notes.okButton->click();
        EXPECT_FALSE(window->unsavedChanges);
        EXPECT_EQ(component("3_").get("Comment"), Value("old"));
    }
    {
        NotesEditor notes(*window);
        notes.show();
        QTest::keyClicks(notes.textEdit, "new");
        notes.cancelButton->click(); // Cancel writes nothing
        EXPECT_EQ(component("3_").get("Comment"), Value("old"));
        EXPECT_FALSE(window->unsavedChanges);
    }
}

TEST_F(NotesTest, TheTextHoldsSixHundredCharactersAndPastesAreFiltered) {
    NotesEditor notes(*window);
    notes.show();
    notes.textEdit->setPlainText(QString(600, 'x'));
    QTest::keyClicks(notes.textEdit, "y");
    EXPECT_EQ(notes.textEdit->toPlainText().size(), 600);
    notes.textEdit->setPlainText("pa[st]e@d|");
    EXPECT_EQ(notes.textEdit->toPlainText(), "pasted");
}

// The box never holds more than 600 characters, whatever would add them,
// and never cuts what is already there (a note from an older file may be
// longer).
TEST_F(NotesTest, NoKeyOrPastePassesSixHundredCharactersAndNothingThereIsCut) {
    struct Case {
        const char* name;
        int stored;
        std::function<void(QPlainTextEdit*)> insert;
        QString expected;
    };
    const QString x599(599, 'x'), x600(600, 'x'), x700(700, 'x');
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](QPlainTextEdit* box) { QTest::keyClick(box, k, m); };
    };
    auto paste = [](const QString& text) {
        return [text](QPlainTextEdit* box) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    const Case cases[] = {
        {"Enter on a full box", 600, key(Qt::Key_Return), x600},
        {"Tab on a full box", 600, key(Qt::Key_Tab), x600},
        {"a letter on a full box", 600, key(Qt::Key_Y), x600},
        {"Enter as the 600th character", 599, key(Qt::Key_Return), "\n" + x599},
        {"a paste that fits only in part", 597, paste("abcde"), "abc" + QString(597, 'x')},
        {"a paste on a full box", 600, paste("abc"), x600},
        {"a letter on a longer note", 700, key(Qt::Key_Y), x700},
        {"Enter on a longer note", 700, key(Qt::Key_Return), x700},
        {"Delete on a longer note", 700, key(Qt::Key_Delete), QString(699, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        component("3_").set("Comment", Value(std::string(static_cast<size_t>(c.stored), 'x')));
        NotesEditor notes(*window);
        notes.show();
        QTest::keyClick(notes.textEdit, Qt::Key_Home, Qt::ControlModifier);
        c.insert(notes.textEdit);
        EXPECT_EQ(notes.textEdit->toPlainText().size(), c.expected.size());
        EXPECT_EQ(notes.textEdit->toPlainText(), c.expected);
        notes.okButton->click();
        EXPECT_EQ(component("3_").get("Comment"), Value(c.expected.toStdString()));
    }
}

// Only keys that type or edit count as typing: after the others OK leaves
// the design as it was.
TEST_F(NotesTest, KeysThatTypeNothingDoNotMarkTheDesignChanged) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool typing;
    };
    const Case cases[] = {
        {"Left", Qt::Key_Left, Qt::NoModifier, false},
        {"Right", Qt::Key_Right, Qt::NoModifier, false},
        {"Up", Qt::Key_Up, Qt::NoModifier, false},
        {"Home", Qt::Key_Home, Qt::NoModifier, false},
        {"End", Qt::Key_End, Qt::NoModifier, false},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, false},
        {"Shift", Qt::Key_Shift, Qt::NoModifier, false},
        {"Ctrl", Qt::Key_Control, Qt::NoModifier, false},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false},
        {"a letter", Qt::Key_Q, Qt::NoModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, true},
        {"a reserved character", Qt::Key_At, Qt::NoModifier, true},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, true},
    };
    QGuiApplication::clipboard()->setText("pasted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        component("3_").set("Comment", Value("old note"));
        window->unsavedChanges = false;
        NotesEditor notes(*window);
        notes.show();
        QTest::keyClick(notes.textEdit, Qt::Key_End);
        QTest::keyClick(notes.textEdit, Qt::Key_Left); // inside the text
        QTest::keyClick(notes.textEdit, c.key, c.modifiers);
        EXPECT_EQ(notes.typed(), c.typing);
        notes.okButton->click();
        EXPECT_EQ(window->unsavedChanges, c.typing);
    }
}
