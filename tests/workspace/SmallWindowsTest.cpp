/*
 * Drives the splash, the about box and the notes editor as real widgets and checks what they show.
 * The notes tests share a fixture that opens the main window, builds a design and selects node 3_;
 * an editor made on that window then works on the Comment of component 3_. Text reaches its box
 * through key, clipboard, drop and input method events, and the OK button writes it back. A
 * Comment set by a test must be in place before the editor is made, and pastes go through the one
 * clipboard of the application.
 */
#include "MainWindowFixture.h"
#include "support/SplashPictures.h"

#include "common/Version.h"
#include "workspace/AboutBox.h"
#include "workspace/NotesEditor.h"
#include "workspace/SplashWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <functional>

using namespace corvanta;
using corvanta::testing::fixturePicture;
using corvanta::testing::MainWindowTest;
using corvanta::testing::samePicture;
using corvanta::testing::screenPicture;
using corvanta::testing::splashShowing;
using namespace Qt::StringLiterals;

namespace {

// Each arg() call fills the lowest numbered marker left, so the order of the calls is the order of
// the parts: 2, 0 and 5 give "2.0.5".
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
    // The six vehicles, frames 3 to 8, share the range from 0 up to 1 evenly, as 3 + floor(6 * r):
    // 0.1666 gives 3 + floor(0.9996) = 3 and 0.1667 gives 3 + floor(1.0002) = 4. With 0.99999 the
    // result must still be 8, not 9.
    struct Case {
        double r;
        int frame;
    } cases[] = {{0.0, 3}, {0.1666, 3}, {0.1667, 4}, {0.5, 6}, {0.8334, 8}, {0.99999, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(SplashWindow::finalFrameFor(c.r), c.frame) << c.r;
    // The vehicle at the end is not fixed here, so each run checks only the range. The frame is
    // read straight after the call, so PlayIntro must have reached its last picture when it
    // returns.
    for (int run = 0; run < 3; ++run) {
        splash.PlayIntro();
        EXPECT_GE(splash.shownFrame(), 3);
        EXPECT_LE(splash.shownFrame(), 8);
    }
}

// The splash as it first appears, then each picture the intro can show in
// its picture area (the two of static, the six vehicles), each with the rest
// of the splash unchanged around it, as the screen shows them.
TEST(Splash, ShowsEveryPictureOfTheIntroAsItAlwaysHas) {
    SplashWindow splash;
    splash.show();
    // A window not yet on the screen has no picture to compare, so the test stops if it never
    // appears. repaint() then paints at once instead of waiting for the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    splash.repaint();
    EXPECT_TRUE(samePicture(screenPicture(&splash), fixturePicture("splash"), "splash"));
    const QRect area = splash.introPicture->geometry();
    // Frame 2 is left out because it is the one shown at the start, already compared as "splash"
    // above.
    for (int frame : {0, 1, 3, 4, 5, 6, 7, 8}) {
        const QString name = (frame < 2 ? "static-" : "vehicle-") + QString::number(frame);
        splash.ShowIntroFrame(frame);
        const QImage screen = screenPicture(&splash);
        EXPECT_TRUE(samePicture(screen.copy(area), fixturePicture(name), name));
        EXPECT_TRUE(samePicture(screen, splashShowing(name, area), "splash-" + name));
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
    // The order matters: the node can be selected only once the design exists, and the flag is
    // cleared last, so that a true seen later comes from the test's own steps.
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
    // The reserved characters [ ] | @ vanish as they are typed, but the two blanks at the end stay
    // in the box: they are dropped only when OK stores the note.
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
    notes.textEdit->clear();
    QGuiApplication::clipboard()->setText("pa[st]e@d|");
    QTest::keyClick(notes.textEdit, Qt::Key_V, Qt::ControlModifier);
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
            // Done when the row runs, not when the table is built: the rows share one clipboard,
            // and the last text set would otherwise serve them all.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    // With 597 stored, three places are free and "abcde" gives "abc". A line break takes one
    // place, so Enter on 599 fills the box. On 700 the free space counts as none, not as -100: the
    // letter and Enter are refused without cutting anything, while Delete still works and leaves
    // 699.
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
        // With the cursor at the start, inserted text lands in front of the x's, where `expected`
        // has it, and Delete has a character to remove.
        QTest::keyClick(notes.textEdit, Qt::Key_Home, Qt::ControlModifier);
        c.insert(notes.textEdit);
        EXPECT_EQ(notes.textEdit->toPlainText().size(), c.expected.size());
        EXPECT_EQ(notes.textEdit->toPlainText(), c.expected);
        notes.okButton->click();
        EXPECT_EQ(component("3_").get("Comment"), Value(c.expected.toStdString()));
    }
}

// Every text the box shows is the text before or after one of the user's
// edits, with inserted text cut to what fits into 600 characters: Undo and
// Redo step between those texts and never take away what the user had, also
// on a note longer than that from an older file. OK stores what is shown.
TEST_F(NotesTest, UndoAndRedoShowOnlyTheTextsBeforeAndAfterEachEdit) {
    using Act = std::function<void(QPlainTextEdit*)>;
    auto at = [](int position) -> Act {
        return [position](QPlainTextEdit* box) {
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(position);
            box->setTextCursor(cursor);
        };
    };
    auto type = [](const QString& text) -> Act {
        return [text](QPlainTextEdit* box) { QTest::keyClicks(box, text); };
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) -> Act {
        return [k, m](QPlainTextEdit* box) { QTest::keyClick(box, k, m); };
    };
    auto paste = [](const QString& text) -> Act {
        return [text](QPlainTextEdit* box) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    auto drop = [](const QString& text, int position) -> Act {
        return [text, position](QPlainTextEdit* box) {
            QTextCursor cursor(box->document());
            cursor.setPosition(position);
            // cursorRect() counts in the viewport's pixels, so both events go to the viewport and
            // not to the box itself. The drag enters first, as a real one does before it drops.
            // The events only point to `data`, which has to live until both are delivered.
            const QPoint where = box->cursorRect(cursor).center();
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box->viewport(), &enter);
            QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box->viewport(), &dropped);
        };
    };
    // An input method, and a key that types more than one character.
    auto commit = [](const QString& text, int replaceFrom = 0, int replaced = 0) -> Act {
        return [=](QPlainTextEdit* box) {
            // A negative replaceFrom counts back from the cursor: with the cursor at 12, -5 and 5
            // replace the characters 7 to 11. The free space has to be worked out with those
            // already gone, or a full box would refuse the text.
            QInputMethodEvent event;
            event.setCommitString(text, replaceFrom, replaced);
            QCoreApplication::sendEvent(box, &event);
        };
    };
    auto keyText = [](const QString& text) -> Act {
        return [text](QPlainTextEdit* box) {
            // One key press that carries a whole text. From "K[KKKKKK" the bracket is dropped
            // first and five of the seven K fit; cutting to five before filtering would leave only
            // four.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QCoreApplication::sendEvent(box, &press);
        };
    };
    const Act undo = key(Qt::Key_Z, Qt::ControlModifier);
    const Act redo = key(Qt::Key_Y, Qt::ControlModifier);
    // Redo is tried under both of its usual shortcuts, because Qt's standard key for it differs
    // between platforms.
    const Act redoShift = key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    // 595 and 700 characters.
    const QString note = "Notes: keep these words" + QString(564, '.') + "THE_END!";
    // 23 + 669 + 8 characters. Head and tail differ from the dots, so a cut at either end shows.
    // The shorter note leaves five places free, which the expected texts below count on.
    const QString longNote = "Notes: keep these words" + QString(669, '.') + "THE_END!";
    auto with = [](QString text, int position, const QString& inserted) {
        return text.insert(position, inserted);
    };
    struct Step {
        Act act;
        QString shown;
    };
    struct Case {
        const char* name;
        QString stored;
        // Must not be empty: the text of the last step is what OK has to store.
        std::vector<Step> steps;
    };
    // At 7 in the 595-character note, `insert` puts in `kept`; Undo and
    // Redo step between the two texts.
    auto insertedAt7 = [&](const char* name, const Act& insert, const QString& kept) {
        const QString after = with(note, 7, kept);
        // One Undo has to go straight back to the untouched note, so even the eight keys of the
        // typing row count as a single edit.
        return Case{name, note, {{at(7), note}, {insert, after}, {undo, note}, {redoShift, after}}};
    };
    const QString p5 = with(note, 7, "PPPPP");
    const QString ab = with(note, 0, "ab");
    // A second Undo finds nothing more and must not empty the box. CR LF becomes one line break,
    // so the three lines need six places and lose the last break. In the edits in turn, 595 + 2
    // leaves three places and "XYZW" gives "XYZ". A paste over the whole text frees the selected
    // places first, so 600 characters fit. On the longer note the refused "y" adds no undo step,
    // so one Undo brings back all 700 characters.
    const Case cases[] = {
        {"a paste cut to fit, undone twice",
         note,
         {{at(7), note}, {paste("PPPPPPPPPP"), p5}, {undo, note}, {undo, note}}},
        {"a paste cut to fit, undone and redone",
         note,
         {{at(7), note},
          {paste("PPPPPPPPPP"), p5},
          {undo, note},
          {redo, p5},
          {undo, note},
          {redoShift, p5},
          {redo, p5}}},
        insertedAt7("typing past the limit", type("abcdefgh"), "abcde"),
        insertedAt7("a paste with reserved characters", paste("a[b]c|d@e"), "abcde"),
        insertedAt7("a paste of lines ending in CR LF", paste("1\r\n2\r\n3\r\n"), "1\n2\n3"),
        insertedAt7("a drop cut to fit", drop("QQQQQQQQ", 7), "QQQQQ"),
        insertedAt7("an input method's text cut to fit", commit("IIIIIIII"), "IIIII"),
        insertedAt7("a key's text cut to fit", keyText("K[KKKKKK"), "KKKKK"),
        // An emoji takes two places: two fit into five, the third is not split.
        insertedAt7("a key's emoji cut to fit", keyText(u"\U0001F600\U0001F600\U0001F600"_s),
                    u"\U0001F600\U0001F600"_s),
        {"a Meta key on a full box", p5, {{at(7), p5}, {key(Qt::Key_Q, Qt::MetaModifier), p5}}},
        {"an input method's replacement on a full box",
         p5,
         {{at(12), p5}, {commit("RRRRR", -5, 5), with(note, 7, "RRRRR")}, {undo, p5}}},
        {"edits in turn, undone and redone",
         note,
         {{at(0), note},
          {type("ab"), ab},
          {at(10), ab},
          {paste("XYZW"), with(ab, 10, "XYZ")},
          {undo, ab},
          {undo, note},
          {redo, ab},
          {redo, with(ab, 10, "XYZ")},
          {undo, ab}}},
        {"a paste over the whole text",
         note,
         {{key(Qt::Key_A, Qt::ControlModifier), note},
          {paste(QString(700, 'w')), QString(600, 'w')},
          {undo, note},
          {redo, QString(600, 'w')}}},
        {"a longer note: a delete undone",
         longNote,
         {{at(0), longNote},
          {key(Qt::Key_Delete), longNote.mid(1)},
          {type("y"), longNote.mid(1)},
          {undo, longNote},
          {redo, longNote.mid(1)},
          {undo, longNote}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        component("3_").set("Comment", Value(c.stored.toStdString()));
        NotesEditor notes(*window);
        notes.show();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            c.steps[i].act(notes.textEdit);
            const QString shown = notes.textEdit->toPlainText();
            EXPECT_EQ(shown.toStdString(), c.steps[i].shown.toStdString());
            // A note already above the limit may stay so but not grow: the bound is 600 for the
            // 595-character note and 700 for the longer one.
            EXPECT_LE(shown.size(), std::max<qsizetype>(600, c.stored.size()));
        }
        notes.okButton->click();
        EXPECT_EQ(component("3_").get("Comment"), Value(c.steps.back().shown.toStdString()));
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
    // The key decides, not the change it makes: the reserved @ never gets into the text and still
    // counts as typing, while Ctrl+A and Ctrl+C do not, though they are letter keys.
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
        // The cursor ends up before the last character, so Backspace and Delete each have
        // something to remove. The two keys sent here must not count as typing themselves, or the
        // rows with false would fail.
        QTest::keyClick(notes.textEdit, Qt::Key_End);
        QTest::keyClick(notes.textEdit, Qt::Key_Left); // inside the text
        QTest::keyClick(notes.textEdit, c.key, c.modifiers);
        EXPECT_EQ(notes.typed(), c.typing);
        notes.okButton->click();
        EXPECT_EQ(window->unsavedChanges, c.typing);
    }
}
