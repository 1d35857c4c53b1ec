// The user's own texts (names of parts and profiles, typed values, file
// names) as the window shows them: as typed, never read as markup, whatever
// tags, brackets or ampersands they hold.

#include "MainWindowFixture.h"

#include "files/ConfigureDialog.h"
#include "options/VehicleOptionsDialog.h"
#include "stats/ProfileEditor.h"
#include "stats/ProfileManager.h"
#include "workspace/PropertyGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

#include <functional>
#include <vector>

using namespace corvanta;

namespace {

// What Qt draws of a text in this format: a text it takes for rich text
// shows without its tags.
QString rendered(const QString& text, Qt::TextFormat format) {
    // AutoText leaves the choice to Qt's own guess, so the same guess is made here. "<u>Storm</u>
    // run" counts as rich text under AutoText and comes back as "Storm run", which a comparison
    // with the typed name then catches; under PlainText it comes back unchanged.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// What a button draws of its caption: "&&" is one "&", a lone "&" marks the
// shortcut key and is not drawn.
QString withoutMnemonics(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the marker and takes the character after it as it is, so "R&un" gives "Run" and
        // "aft && co" gives "aft & co". An "&" at the very end has nothing after it and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// A label shows the whole text, as wide as the text is in its font.
void expectShownWhole(const QLabel* label, const QString& text) {
    // A fatal check in a helper leaves just the helper; the caller goes on with its next line.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(rendered(label->text(), label->textFormat()), text);
    // A label that took tags for markup, or was given a shortened text, would ask for less width
    // than the full text needs.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text));
}

// Adds short ways to the current window and its status label. Both look the window up at the time
// of the call, because the test replaces it between rounds.
class NamesAsTypedTest : public corvanta::testing::MainWindowTest {
protected:
    DesignerWindow& w() { return *window; }

    // Finds the label by its text, as the status bar may hold several. Empty labels are passed
    // over, so an empty status gives null, which expectShownWhole reports as a failure.
    QLabel* statusLabel() {
        for (QLabel* label : w().mainStatusBar->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->text() == w().statusText())
                return label;
        return nullptr;
    }
};

} // namespace

// Runs each place's check once for each of its texts, on a new window every time. The checks reach
// the window through w(), so they can be set up before there is one. A fatal failure inside a
// check ends that check alone, and the loop goes on with the next text.
TEST_F(NamesAsTypedTest, EveryTextOfTheUsersShowsAsTyped) {
    // An unclosed tag, an apostrophe beside a capitalised tag, and a closed pair: Qt takes all
    // three for rich text if left to guess.
    const QStringList names = {"<b>Helm</b> station <i>aft", "Sol's <Big> Lamp",
                               "<u>Storm</u> run"};
    struct Place {
        const char* name;
        QStringList texts; // a file's name holds no "/", a picture's no "[" or "]"
        std::function<void(const QString&)> check;
    };
    const Place places[] = {
        {"a part renamed, in the status bar", names,
         [&](const QString& typed) {
             const QString turret = addUnderBody(14, "turret");
             renameByCommand(turret, typed);
             EXPECT_TRUE(w().statusText().startsWith(typed + " (turret): "))
                 << w().statusText().toStdString();
             // The prefix test above looks at the window's status text; this one looks at the
             // label that draws it.
             expectShownWhole(statusLabel(), w().statusText());
         }},
        {"a new profile, in the Performance caption", names,
         [&](const QString& typed) {
             using corvanta::testing::onModalDialog;
             ASSERT_TRUE(onModalDialog<ProfileManager>(
                 [&] { w().action("mnuPerformanceProfiles")->trigger(); },
                 [](const ProfileManager&) { return true; },
                 [&](ProfileManager& manager) {
                     // The editor opens on top of the manager, so this call runs inside the
                     // manager's own. The outer timer goes on firing meanwhile, but does nothing,
                     // as it marked itself done before it started this step.
                     EXPECT_TRUE(onModalDialog<ProfileEditor>(
                         [&] { QTest::mouseClick(manager.newButton, Qt::LeftButton); },
                         [](const ProfileEditor& e) { return e.isVisible(); },
                         [&](ProfileEditor& editor) {
                             editor.nameEdit->setFocus();
                             QTest::keyClicks(editor.nameEdit, typed);
                             editor.typeCombo->setCurrentText("Air");
                             QTest::mouseClick(editor.okButton, Qt::LeftButton);
                             // The click on New returns once the editor has closed, so OK must
                             // have closed it by now.
                             ASSERT_FALSE(editor.isVisible());
                         }));
                     // Closes the manager, which lets the menu command return; the caption is
                     // checked after that.
                     QTest::mouseClick(manager.doneButton, Qt::LeftButton);
                 }));
             expectShownWhole(w().performanceLabels[0], typed);
         }},
        {"a value typed into the grid, in its tip", names,
         [&](const QString& typed) {
             QApplication::setActiveWindow(&w()); // so that the keys reach the grid
             QApplication::processEvents();
             const QString part = addUnderBody(612, "gear");
             clickNode(part);
             const int16_t skill = rowKeyed("Skill");
             // rowKeyed gives 0 for a missing row, and the model index below would then be -1.
             ASSERT_GT(skill, 0);
             PropertyGrid* g = w().propertyGrid;
             // Grid rows count from 1 and model rows from 0, hence skill - 1; column 0 holds the
             // name and column 1 the value.
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                               g->visualRect(g->model()->index(skill - 1, 0)).center());
             QApplication::processEvents();
             // Return on the selected row opens the editor, which takes the focus; the next lines
             // pick it up from there.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
             ASSERT_NE(editor, nullptr);
             QTest::keyClicks(editor, typed);
             QTest::keyClick(editor, Qt::Key_Return);
             QApplication::processEvents();
             // Makes sure the value arrived as typed first, so that a wrong tip below is the tip's
             // own doing.
             ASSERT_EQ(grid().RowValue(skill).toString(), typed.toStdString());
             const QPoint at = g->visualRect(g->model()->index(skill - 1, 1)).center();
             // Sends the tip event directly instead of waiting for the mouse to rest, at the
             // middle of the value's cell.
             QHelpEvent hover(QEvent::ToolTip, at, g->viewport()->mapToGlobal(at));
             QApplication::sendEvent(g->viewport(), &hover);
             // A tool tip has no format of its own to ask for and guesses from the text, so
             // AutoText is what the user sees.
             EXPECT_EQ(rendered(QToolTip::text(), Qt::AutoText), typed);
             QToolTip::hideText();
         }},
        {"a picture chosen in the options, by its file name",
         {"<i>aft & co", "Sol's <Big> Lamp"},
         [&](const QString& typed) {
             // mkpath also succeeds when the folder is already there, as it is in the second
             // round. The picture must be in place before the dialog lists the folder.
             ASSERT_TRUE(QDir().mkpath(path("images")));
             QImage picture(390, 240, QImage::Format_RGB32);
             picture.fill(Qt::darkGreen);
             ASSERT_TRUE(picture.save(path("images/" + typed + ".jpg"), "JPG"));
             ASSERT_TRUE(corvanta::testing::onModalDialog<VehicleOptionsDialog>(
                 [&] { w().action("mnuOptions")->trigger(); },
                 [](const VehicleOptionsDialog& d) { return d.activated(); },
                 [&](VehicleOptionsDialog& d) {
                     d.selectTab(6);
                     QTest::mouseClick(d.selectImageButton, Qt::LeftButton);
                     QListWidget* files = d.imageFileList;
                     const QList<QListWidgetItem*> file =
                         files->findItems(typed + ".jpg", Qt::MatchExactly);
                     // Exactly one match is needed, since the click below goes to the first item
                     // found.
                     ASSERT_EQ(file.size(), 1);
                     QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                                       files->visualItemRect(file.first()).center());
                     // Checked while the dialog is still open, because the label belongs to it.
                     expectShownWhole(d.control<QLabel>("lblVehicleImageFileName"), typed + ".jpg");
                     QTest::mouseClick(d.cancelButton, Qt::LeftButton);
                 }));
         }},
        {"a design saved, in the window's title",
         {"<i>aft [*] & co"},
         [&](const QString& typed) {
             script.expectSaveFile(path(typed + ".veh").toStdString());
             w().action("mnuSaveAs")->trigger();
             ASSERT_EQ(w().CurrentFilePath, path(typed + ".veh"));
             ASSERT_NE(w().windowHandle(), nullptr);
             // Qt reads "[*]" in a window title as the place of the modified mark, and a doubled
             // "[*][*]" as the plain characters. The platform window holds the title after that
             // step, so it shows what the user gets, while windowTitle() would still give the text
             // as it was set.
             EXPECT_EQ(w().windowHandle()->title(), typed + ".veh - Corvanta");
         }},
        {"a viewer's path, on its button and in its tip",
         {"<i>aft [*] & co", "Sol's <Big> Lamp"},
         [&](const QString& typed) {
             // The path is just shown and not started, so no such file has to exist.
             const QString viewer = "/opt/" + typed;
             Settings().UseDefaultTextViewer = false;
             Settings().TextViewerPath = viewer.toStdString();
             ASSERT_TRUE(corvanta::testing::onModalDialog<ConfigureDialog>(
                 [&] { w().action("mnuConfigureWOX")->trigger(); },
                 [](const ConfigureDialog& d) { return d.isVisible(); },
                 [&](ConfigureDialog& d) {
                     auto* button = d.findChild<QPushButton*>("textViewerPathButton");
                     ASSERT_NE(button, nullptr);
                     // The caption and the tip follow different rules: a button drops a lone "&",
                     // so the one in "aft [*] & co" has to be doubled in its caption, while the
                     // tip may take tags for markup.
                     EXPECT_EQ(withoutMnemonics(button->text()), viewer);
                     EXPECT_EQ(rendered(button->toolTip(), Qt::AutoText), viewer);
                     d.findChild<QPushButton*>("doneButton")->click();
                 }));
         }},
    };
    for (const Place& place : places) {
        for (const QString& typed : place.texts) {
            SCOPED_TRACE(std::string(place.name) + ": " + typed.toStdString());
            // Clears the calls and answers of the round before, such as a scripted file name, so
            // they cannot count in this one.
            script.reset();
            // Takes the old window down first; open() by itself would build the new one beside it.
            window.reset();
            open();
            place.check(typed);
        }
    }
}
