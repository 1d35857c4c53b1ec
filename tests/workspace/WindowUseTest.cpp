// The main window as a keyboard and mouse user meets it: where the focus is
// after a command, whether the panels can be read, how the property grid
// behaves under the pointer.

#include "LayoutRules.h"
#include "MainWindowFixture.h"

#include "common/NumberFormat.h"
#include "options/VehicleOptionsDialog.h"
#include "stats/ProfileManager.h"
#include "workspace/PropertyGridDelegate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace corvanta;

namespace {

// The pointer the screen shows over the window.
Qt::CursorShape shownCursor(const QWidget& w) {
    // A widget gets its QWindow only once its native window exists. Before that there is no cursor
    // to ask for, so the plain arrow is reported, which reads as "not waiting".
    return w.windowHandle() ? w.windowHandle()->cursor().shape() : Qt::ArrowCursor;
}

// Records, at each recalculation, whether the screen showed the wait cursor
// over the main window; runs `meanwhile` once in the next one.
class BusyLogEngine : public DesignEngine {
public:
    // Both hooks are static because the factory makes the engine and the test never holds it.
    // While log is null nothing is recorded.
    static inline std::vector<std::string>* log = nullptr;
    static inline std::function<void()> meanwhile;
    void RecalculateVehicle() override {
        const DesignerWindow* w = DesignerWindow::instance();
        // The cursor is read on entry, before the real recalculation below, so the window must
        // have put the hourglass up by the time it calls the engine.
        if (log && w)
            log->push_back(shownCursor(*w) == Qt::WaitCursor ? "waiting" : "not waiting");
        // The hook is taken out before it runs. If it sets off a further recalculation, that one
        // finds it empty and does not run it again.
        if (std::function<void()> f = std::exchange(meanwhile, nullptr))
            f();
        // The real work comes last, so the hook acts on a window that is already busy but still
        // holds the figures from before.
        DesignEngine::RecalculateVehicle();
    }
};

// Drives the window by real key and mouse events. The helpers send keys to whatever widget has the
// focus at that moment, never to a widget named by the test, so a focus that strays makes the
// following steps fail. Each helper settles the event queue before it returns.
class WindowUseTest : public corvanta::testing::MainWindowTest {
protected:
    // One entry for each recalculation, "waiting" or "not waiting". Preparing a case recalculates
    // too, so tests clear it right before the command they measure.
    std::vector<std::string> recalcs;

    void SetUp() override {
        MainWindowTest::SetUp();
        BusyLogEngine::log = &recalcs;
        // The factory has to be in place before a test opens the window, or the design would be
        // calculated by an engine that logs nothing.
        setDesignEngineFactory([] { return std::make_unique<BusyLogEngine>(); });
    }
    void TearDown() override {
        // The base class tears down first, while log still points at a living vector. Only then
        // are the statics cleared, because recalcs goes with the fixture and they do not.
        MainWindowTest::TearDown();
        setDesignEngineFactory(nullptr);
        BusyLogEngine::log = nullptr;
        // A hook captures locals of its test by reference. One that was never run must not survive
        // into the next test.
        BusyLogEngine::meanwhile = nullptr;
    }

    static void settle() {
        QCoreApplication::processEvents();
        // processEvents alone can leave deleteLater requests pending when no outer event loop
        // runs, so they are sent by hand. A closed cell editor is then really gone, and the last
        // pass handles whatever its deletion posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The window as start-up shows it, active, so that keys reach it.
    DesignerWindow& openActive() {
        DesignerWindow& w = open();
        QApplication::setActiveWindow(&w);
        settle();
        return w;
    }

    // A key pressed where the keyboard focus is, as the keyboard does.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus is looked up anew for each key, so a series of presses follows it from the
        // grid into an editor and back.
        QWidget* focus = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper. The test itself goes on, with the failure
        // recorded.
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        settle();
    }
    static void typeText(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
        // The whole text goes to the widget that had the focus at the first letter, even if typing
        // moves the focus.
        QTest::keyClicks(focus, text);
        settle();
    }
    static void click(QWidget* viewport, const QPoint& at) {
        // Item views take mouse events on their viewport, and visualItemRect and visualRect give
        // viewport coordinates, so callers pass the viewport and a point in it.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }

    // A category and sub-category of the catalogue, chosen by typing the
    // first letters of their names into the boxes.
    void pick(const QString& categoryKeys, const QString& category, const QString& subKeys,
              const QString& subCategory) {
        window->categoryCombo->setFocus();
        // A combo box selects the first entry that starts with the letters typed in quick
        // succession, so the keys need only be long enough to be unambiguous, as "Man" for "Manned
        // Vehicle Components".
        QTest::keyClicks(window->categoryCombo, categoryKeys);
        settle();
        ASSERT_EQ(window->categoryCombo->currentText(), category);
        // With no letters given, the sub-category has to be the one the category shows by itself,
        // as "Guns" is for "Weaponry". The check below holds in both cases.
        if (!subKeys.isEmpty()) {
            window->subCategoryCombo->setFocus();
            QTest::keyClicks(window->subCategoryCombo, subKeys);
            settle();
        }
        ASSERT_EQ(window->subCategoryCombo->currentText(), subCategory);
    }
    void pickGuns() { pick("W", "Weaponry", {}, "Guns"); }
    QTreeWidgetItem* entry(const QString& text) const {
        // The match is on the whole text of the first column and among top-level items only. Of
        // several equal names the first is taken, and none gives null.
        const QList<QTreeWidgetItem*> found =
            window->catalogueList->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickEntry(const QString& text) {
        QTreeWidgetItem* item = entry(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        click(window->catalogueList->viewport(),
              window->catalogueList->visualItemRect(item).center());
    }
    void clickNode(const QString& key) {
        QTreeWidgetItem* node = window->designTree->node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        click(window->designTree->viewport(), window->designTree->visualItemRect(node).center());
    }
    // A click on the name of the grid row with this key, which makes the row
    // current; gives back the row.
    int16_t clickRow(const std::string& key) {
        // Grid rows count from 1 and model rows from 0, hence the row - 1 below: grid row 5 is
        // model row 4. Zero or less means that no row has the key. EXPECT is used because a fatal
        // assertion cannot stand in a function that returns a value.
        const int16_t row = rowKeyed(key);
        EXPECT_GT(row, 0) << key;
        if (row > 0) {
            PropertyGrid* g = window->propertyGrid;
            click(g->viewport(), g->visualRect(g->model()->index(row - 1, 0)).center());
        }
        return row;
    }
    // Keys of the nodes named "gatling", in the tree's order.
    std::vector<QString> gatlings() const {
        std::vector<QString> keys;
        // Nodes are found by the text they show, so a gatling that has been renamed no longer
        // counts. Take its key before renaming it.
        for (QTreeWidgetItem* node : window->designTree->nodes())
            if (node->text(0) == "gatling")
                keys.push_back(ComponentTree::keyOf(node));
        return keys;
    }
    // Body selected, Weaponry > Guns, "gatling" clicked and Enter: the add a
    // user makes, leaving the focus in the catalogue.
    void addGatling() {
        clickNode("1_");
        pickGuns();
        clickEntry("gatling");
        // The focus and the current entry stay in the catalogue, so one more Enter after this adds
        // a second gatling.
        press(Qt::Key_Return);
    }
};

} // namespace

// Each case gets a window of its own: `before` places the focus, `command` recalculates, then the
// cursor and the focus are checked, and `next` types on from there. `next` shows that the focus is
// of use, since a widget can hold it and yet have lost its current row.
TEST_F(WindowUseTest, TheKeyboardFocusStaysWhereTheUserLeftItAfterEveryCommand) {
    struct Case {
        const char* name;
        std::function<void()> before;  // puts the focus where the user leaves it
        std::function<void()> command; // keys and clicks ending in a recalculation
        std::function<QWidget*()> focus;
        std::function<void()> next; // the keyboard goes on from there
    };
    // The lambdas capture this pointer by reference, and the loop sets it to each case's new
    // window before it calls them.
    DesignerWindow* w = nullptr;
    QString savedFile;
    // Home must reach the body and Down the first part under it. At least one gatling must be
    // left, since at(0) throws on an empty list.
    const auto homeThenDownReachesTheGatling = [&] {
        press(Qt::Key_Home);
        EXPECT_EQ(w->designTree->selectedKey(), "1_");
        press(Qt::Key_Down);
        EXPECT_EQ(w->designTree->selectedKey(), gatlings().at(0));
    };
    const std::vector<Case> cases = {
        {"Enter in the catalogue adds the entry",
         [&] {
             clickNode("1_");
             pickGuns();
             clickEntry("gatling");
         },
         [&] {
             press(Qt::Key_Return);
             EXPECT_EQ(gatlings().size(), 1u);
         },
         [&] { return w->catalogueList; },
         [&] {
             // A second gatling can only come from a current entry that outlived the first add, so
             // this checks the selection as well as the focus.
             press(Qt::Key_Return);
             EXPECT_EQ(gatlings().size(), 2u);
             // The gatling is the last gun: Up goes to the one before it.
             press(Qt::Key_Up);
             EXPECT_EQ(w->catalogueList->currentItem(), entry("heavy automatic"));
         }},
        {"Enter in the property grid takes the value",
         [&] {
             addGatling();
             clickNode(gatlings().at(0));
             const int16_t quantity = clickRow("Quantity");
             ASSERT_EQ(grid().CurrentRow(), quantity);
         },
         [&] {
             // The first Enter opens the editor and the second takes the value. The result is "3"
             // alone, so the typing has to replace the old quantity rather than follow it.
             press(Qt::Key_Return);
             ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
             typeText("3");
             press(Qt::Key_Return);
             EXPECT_EQ(component(gatlings().at(0).toUtf8().constData()).get("Quantity").toString(),
                       "3");
         },
         [&] { return w->propertyGrid; },
         [&] {
             // The row is looked up again by its key, because the recalculation may have built the
             // sheet anew with other row numbers.
             const int16_t quantity = rowKeyed("Quantity");
             ASSERT_EQ(grid().CurrentRow(), quantity);
             press(Qt::Key_Down);
             EXPECT_EQ(grid().CurrentRow(), quantity + 1);
         }},
        {"F5 while the grid's editor is open",
         [&] {
             addGatling();
             clickNode(gatlings().at(0));
             ASSERT_GT(clickRow("Quantity"), 0);
             press(Qt::Key_Return);
             ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
             // The value is left in the open editor on purpose: taking it is up to F5.
             typeText("3");
         },
         [&] {
             press(Qt::Key_F5);
             EXPECT_EQ(component(gatlings().at(0).toUtf8().constData()).get("Quantity").toString(),
                       "3");
         },
         [&] { return w->propertyGrid; },
         [&] {
             // The sheet was built anew, as F5 builds it without an editor:
             // the keys go on in the grid from its first row.
             press(Qt::Key_Down);
             // The number of the first row that Down reaches is read, not assumed. The steps after
             // it are compared only with this one.
             const int16_t first = grid().CurrentRow();
             EXPECT_GT(first, 0);
             press(Qt::Key_Down);
             EXPECT_GT(grid().CurrentRow(), first);
             press(Qt::Key_Up);
             EXPECT_EQ(grid().CurrentRow(), first);
             press(Qt::Key_Return);
             QWidget* editor = QApplication::focusWidget();
             // An open editor is a descendant of the grid but not the grid itself. Its class is
             // left open, since the first row need not be edited as text.
             EXPECT_TRUE(editor && editor != w->propertyGrid &&
                         w->propertyGrid->isAncestorOf(editor));
         }},
        {"F5 in the tree recalculates",
         [&] {
             addGatling();
             clickNode("1_");
         },
         [&] { press(Qt::Key_F5); }, [&] { return w->designTree; },
         [&] {
             press(Qt::Key_Down);
             EXPECT_EQ(w->designTree->selectedKey(), gatlings().at(0));
         }},
        {"Delete in the tree deletes the part",
         [&] {
             addGatling();
             // The catalogue still has the focus after addGatling, so Enter adds the second gun.
             press(Qt::Key_Return);
             ASSERT_EQ(gatlings().size(), 2u);
             // The second gun is deleted so that the first is left for the Home and Down steps
             // that follow.
             clickNode(gatlings().at(1));
         },
         [&] {
             press(Qt::Key_Delete);
             EXPECT_EQ(gatlings().size(), 1u);
         },
         [&] { return w->designTree; }, homeThenDownReachesTheGatling},
        {"Ctrl+O in the tree opens a design",
         [&] {
             addGatling();
             savedFile = path("gatling.veh");
             // The script holds the answer for the file dialog, so it has to be given before the
             // key that opens the dialog.
             script.expectSaveFile(savedFile.toStdString());
             press(Qt::Key_F12);
             ASSERT_TRUE(QFile::exists(savedFile));
             // The add left the focus in the catalogue. This click brings it back to the tree,
             // where the command is to start.
             clickNode("1_");
         },
         [&] {
             // No answer to a save question is prepared, since F12 has just written the design to
             // the file.
             script.expectOpenFile(savedFile.toStdString());
             press(Qt::Key_O, Qt::ControlModifier);
             EXPECT_EQ(w->CurrentFilePath, savedFile);
         },
         [&] { return w->designTree; }, homeThenDownReachesTheGatling},
        {"typing in the options dialog recalculates at every key", [&] { clickNode("1_"); },
         [&] {
             // The first callable opens the dialog, the second tells when it is ready, and the
             // third works in it while the key press that opened it has not yet returned.
             EXPECT_TRUE(corvanta::testing::onModalDialog<VehicleOptionsDialog>(
                 [&] { press(Qt::Key_I, Qt::ControlModifier); },
                 [](const VehicleOptionsDialog& d) { return d.activated(); },
                 [&](VehicleOptionsDialog& d) {
                     d.selectTab(3);
                     auto* shifts = d.control<QComboBox>("cboNumShifts");
                     click(shifts->lineEdit(), shifts->lineEdit()->rect().center());
                     // The line edit of an editable combo box passes its focus on to the box, so
                     // the box is expected here although the click went to the line edit.
                     ASSERT_EQ(QApplication::focusWidget(), shifts);
                     // With the old text selected, 2 replaces it and gives "2", Backspace leaves
                     // the box empty, and 3 gives "3". The empty text in between must not take the
                     // focus away either.
                     press(Qt::Key_A, Qt::ControlModifier);
                     for (int key : {Qt::Key_2, Qt::Key_Backspace, Qt::Key_3}) {
                         press(key);
                         EXPECT_EQ(QApplication::focusWidget(), shifts);
                     }
                     EXPECT_EQ(shifts->currentText(), "3");
                     press(Qt::Key_Escape);
                 }));
             // The desktop gives the window back its activation when the
             // dialog closes; here no window manager does.
             QApplication::setActiveWindow(w);
             settle();
         },
         [&] { return w->designTree; },
         [&] {
             // This design has no part but the body, so End has nowhere else to go and the body
             // stays selected.
             press(Qt::Key_End);
             EXPECT_EQ(w->designTree->selectedKey(), "1_");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.reset();
        w = &openActive();
        c.before();
        // The clicks and adds of `before` recalculate as well. Their entries would mix with those
        // of the command.
        recalcs.clear();
        c.command();
        // The window showed the hourglass while it recalculated, and no longer.
        EXPECT_FALSE(recalcs.empty());
        // The log is compared with one of the same length full of "waiting": three recalculations
        // need three of them. An empty log would match too, which is why it is ruled out first.
        EXPECT_EQ(recalcs, std::vector<std::string>(recalcs.size(), "waiting"));
        EXPECT_TRUE(w->isEnabled());
        EXPECT_NE(shownCursor(*w), Qt::WaitCursor);
        EXPECT_EQ(QApplication::focusWidget(), c.focus());
        // With the focus elsewhere the keys of `next` would go to another widget and bury the real
        // failure under others.
        if (QApplication::focusWidget() == c.focus())
            c.next();
        EXPECT_TRUE(script.unexpectedCalls().empty());
        // The window is destroyed here, so the next case opens one with no focus, selection or
        // open editor left over.
        window.reset();
    }
}

// Fires keys and clicks from inside a recalculation and expects no trace of them, then repeats
// some of them afterwards and expects them to work.
TEST_F(WindowUseTest, NoKeyClickOrShortcutReachesTheWindowWhileItRecalculates) {
    DesignerWindow& w = openActive();
    addGatling();
    clickNode(gatlings().at(0));
    // These two are what the input would disturb: Delete aims at the gun selected in the tree, and
    // the double-click would move the current entry off "gatling".
    ASSERT_EQ(QApplication::focusWidget(), w.designTree);
    ASSERT_EQ(w.catalogueList->currentItem(), entry("gatling"));
    QWindow* screen = w.windowHandle();
    // Events sent to the platform window need window coordinates, so points in a viewport or the
    // menu bar are mapped first.
    const auto at = [&](QWidget* widget, const QPoint& p) { return widget->mapTo(&w, p); };
    QTreeWidgetItem* other = entry("heavy automatic");
    ASSERT_NE(other, nullptr);
    const QPoint otherEntry =
        at(w.catalogueList->viewport(), w.catalogueList->visualItemRect(other).center());
    const QPoint fileMenu =
        at(w.menuBar(), w.menuBar()->actionGeometry(w.menuBar()->actions().at(0)).center());
    const QString warnings = w.warningsPanel->toPlainText();
    // The engine runs this once, in the recalculation that F5 starts further down. Until then it
    // is only stored.
    BusyLogEngine::meanwhile = [&] {
        // Through the platform window, as keyboard and mouse deliver them:
        // Delete would delete the gun, Ctrl+N ask to save it, the double
        // click add another, the click open the File menu.
        QTest::keyClick(screen, Qt::Key_Delete);
        QTest::keyClick(screen, Qt::Key_N, Qt::ControlModifier);
        QTest::mouseDClick(screen, Qt::LeftButton, {}, otherEntry);
        QTest::mouseClick(screen, Qt::LeftButton, {}, fileMenu);
        // Straight to the widgets, and queued until pending events run.
        QTest::keyClick(w.designTree, Qt::Key_Delete);
        QTest::keyClick(w.designTree, Qt::Key_F, Qt::AltModifier);
        QCoreApplication::postEvent(
            w.designTree, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
        // Settling inside the hook empties the queue while the window is still busy, the moment at
        // which a posted Delete could otherwise slip through.
        settle();
    };
    recalcs.clear();
    press(Qt::Key_F5);
    // Exactly one entry: none of the input started a recalculation of its own.
    EXPECT_EQ(recalcs, std::vector<std::string>{"waiting"});
    EXPECT_EQ(gatlings().size(), 1u);
    EXPECT_EQ(w.catalogueList->currentItem(), entry("gatling"));
    EXPECT_EQ(w.warningsPanel->toPlainText(), warnings);
    // Neither the click on the File menu nor Alt+F opened a menu, and Ctrl+N asked nothing.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(QApplication::focusWidget(), w.designTree);
    // Once it is done they reach it again.
    press(Qt::Key_Delete);
    EXPECT_TRUE(gatlings().empty());
    // The same point in the catalogue now works, so the click was well aimed before and it was the
    // busy window that stopped it.
    QTest::mouseClick(screen, Qt::LeftButton, {}, otherEntry);
    settle();
    EXPECT_EQ(w.catalogueList->currentItem(), other);
}

// One window goes through all the sizes in turn, so each starts from the last: it is maximised
// with the warnings bar still dragged up.
TEST_F(WindowUseTest, TheWarningsPanelEndsAboveTheStatusBarAtEverySize) {
    DesignerWindow& w = openActive();
    addGatling();
    // Renamed, the gatling's write-up goes to the status bar. The popup's
    // Rename command is run as the menu runs it: offscreen, a popup menu
    // becomes the active window, which would end the label edit at once.
    const QString key = gatlings().at(0);
    QTreeWidgetItem* node = w.designTree->node(key);
    clickNode(key);
    w.renameSelected();
    settle();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    typeText("Twin gatling");
    press(Qt::Key_Return);
    ASSERT_EQ(node->text(0), "Twin gatling");
    const QString writeUp =
        QString::fromStdString(component(key.toUtf8().constData()).get("PrintOutput").toString());
    // An empty write-up would make the comparison with the status text prove nothing.
    ASSERT_FALSE(writeUp.isEmpty());
    EXPECT_EQ(w.statusText(), writeUp);

    struct Size {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Size> sizes = {
        {"the default size", [] {}},
        {"the smallest size", [&] { w.resize(toPixels(9720), toPixels(7890)); }},
        {"a large window", [&] { w.resize(toPixels(15000), toPixels(11000)); }},
        {"the warnings bar dragged down as far as it goes",
         [&] { w.warningsSplitter->DragTo(0, w.innerHeight()); }},
        {"the warnings bar dragged up as far as it goes",
         [&] { w.warningsSplitter->DragTo(0, 0); }},
        {"maximised", [&] { w.showMaximized(); }},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        size.make();
        settle();
        corvanta::testing::expectLayoutRules(w);
        const QRect status = w.mainStatusBar->geometry();
        const QRect panel = w.warningsPanel->geometry();
        // QRect::bottom() is the last pixel row inside the rectangle. A panel with top 10 and
        // height 20 has bottom 29, so the status bar may start at 30 at the earliest.
        EXPECT_LE(panel.bottom(), status.top() - 1)
            << "panel " << ::testing::PrintToString(panel) << ", status bar "
            << ::testing::PrintToString(status);
        // Every line the panel scrolls through shows in its viewport, which
        // holds a line at least and lies clear of the status bar.
        QWidget* view = w.warningsPanel->viewport();
        // The viewport's geometry is relative to the panel, so it is mapped into the form, where
        // the status bar's geometry is given.
        const QRect viewInForm(view->mapTo(w.form, QPoint(0, 0)), view->size());
        EXPECT_GE(viewInForm.height(), w.warningsPanel->fontMetrics().lineSpacing());
        EXPECT_FALSE(viewInForm.intersects(status)) << ::testing::PrintToString(viewInForm);
    }
}

// The cases are steps on one window and depend on their order: the first click selects the row,
// the second opens its editor, and Escape closes it for the next step.
TEST_F(WindowUseTest, ThePropertyGridsColumnsFitAndAClickNeverScrollsTheNamesAway) {
    DesignerWindow& w = openActive();
    PropertyGrid* g = w.propertyGrid;
    const auto cell = [&](int16_t row, int column) {
        return g->visualRect(g->model()->index(row - 1, column));
    };
    const int16_t techLevel = rowKeyed("TL");
    const int16_t compartments = rowKeyed("Compartmentalization");
    ASSERT_GT(techLevel, 0);
    ASSERT_GT(compartments, 0);
    // A view scrolls to a clicked cell once no double-click can follow it.
    const auto clickValue = [&](int16_t row) {
        click(g->viewport(), cell(row, 1).center());
        QTest::qWait(QApplication::doubleClickInterval() + 200);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"the body's sheet as it opens", [] {}},
        {"a click on a value", [&] { clickValue(techLevel); }},
        {"a click on the selected row's value opens its editor", [&] { clickValue(techLevel); }},
        {"Escape", [&] { press(Qt::Key_Escape); }},
        {"a double-click on another value opens its editor",
         [&] {
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                                cell(compartments, 1).center());
             settle();
         }},
        {"Escape, Down and Enter open the next row's editor",
         [&] {
             // The editor takes keys while it is open. Escape has to close it before Down can move
             // the grid's current row.
             press(Qt::Key_Escape);
             press(Qt::Key_Down);
             press(Qt::Key_Return);
         }},
        {"a click on the last row's value, scrolled into view",
         [&] {
             press(Qt::Key_Escape);
             // End brings the last row into view, so that the rectangle clickValue asks for lies
             // within the viewport.
             press(Qt::Key_End);
             clickValue(grid().CurrentRow());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
        // A maximum of 0 is the stronger check: the grid cannot be scrolled sideways at all, where
        // a value of 0 only says that it is not scrolled now.
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        // The two columns fill the viewport exactly, with no gap at the right and nothing beyond
        // it.
        EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width());
        // The names start at the grid's left edge and "Tech level" shows whole.
        EXPECT_EQ(cell(techLevel, 0).left(), 0);
        const QString caption = g->model()->index(techLevel - 1, 0).data().toString();
        // More than 6 pixels must be left beside the text: a caption 60 pixels wide needs a column
        // of at least 67.
        EXPECT_LT(g->fontMetrics().horizontalAdvance(caption), g->columnWidth(0) - 6);
        // This applies only when the step left an editor open. A view's editors are children of
        // its viewport, so their geometry compares directly with the viewport's rectangle.
        if (auto* editor = qobject_cast<QWidget*>(QApplication::focusWidget());
            editor && editor != g && g->isAncestorOf(editor)) {
            EXPECT_TRUE(g->viewport()->rect().contains(editor->geometry()))
                << ::testing::PrintToString(editor->geometry());
        }
    }
}

TEST_F(WindowUseTest, ADialogRowsValueEndsBeforeItsButton) {
    DesignerWindow& w = openActive();
    // Manned Vehicle Components > Crew Stations > "crew station", under the body.
    clickNode("1_");
    pick("Man", "Manned Vehicle Components", "Cr", "Crew Stations");
    clickEntry("crew station");
    press(Qt::Key_Return);
    QString key;
    for (QTreeWidgetItem* node : w.designTree->nodes())
        if (node->text(0) == "crew station")
            key = ComponentTree::keyOf(node);
    ASSERT_FALSE(key.isEmpty());
    // Sixty wide letters overflow the column, so the text has to be cut. The value is set before
    // the node is clicked, because the click builds the sheet that shows it.
    component(key.toUtf8().constData()).set("StationFunction", Value(std::string(60, 'M')));
    clickNode(key);
    const int16_t assignment = rowKeyed("StationFunction");
    ASSERT_GT(assignment, 0);

    PropertyGrid* g = w.propertyGrid;
    const QRect cell = g->visualRect(g->model()->index(assignment - 1, 1));
    // buttonRect works in viewport coordinates, but the grabbed image starts at the cell's corner.
    // With the cell at x = 150 and the button at x = 300, the button starts at column 150 of the
    // image.
    const QRect button = PropertyGridDelegate::buttonRect(cell).translated(-cell.topLeft());
    const QImage shown = g->viewport()->grab(cell).toImage();
    // A pixel just inside the corner, clear of the text, gives the colour that counts as empty.
    const QColor background = shown.pixelColor(1, 1);
    // Some text has to be found first, or a blank cell would pass the check for a clear strip
    // below.
    bool textShows = false;
    // With the button at column 120, text is looked for in columns 0 to 111 and the strip 116 to
    // 119 must be clear. Columns 112 to 115 may be either, which gives the ellipsis room to end.
    for (int x = 0; x < button.left() - 8; ++x)
        textShows =
            textShows || corvanta::testing::inked(shown, x, 2, shown.height() - 2, background);
    EXPECT_TRUE(textShows);
    // The text is cut short, with its ellipsis, before the button: none of
    // it runs up to the button and on under it.
    for (int x = button.left() - 4; x < button.left(); ++x)
        EXPECT_FALSE(corvanta::testing::inked(shown, x, 2, shown.height() - 2, background))
            << "column " << x << " of " << cell.width();
}

TEST_F(WindowUseTest, TheSplitterBarsReachTheirPanelsBottomsAndNeverCoverTheStatusBar) {
    DesignerWindow& w = openActive();
    // A bar dragged with the mouse by `dx` pixels, from `at` pixels above
    // its lower end.
    const auto dragBar = [&](SplitterBar* splitter, int dx, int at) {
        QWidget* bar = splitter->bar();
        // The point is in the bar's own coordinates. An `at` of 2 takes hold two pixels above its
        // lower end, where a status bar lying over it would catch the mouse instead.
        const QPoint from(bar->width() / 2, bar->height() - at);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(bar, from + QPoint(dx / 2, 0));
        QTest::mouseMove(bar, from + QPoint(dx, 0));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
        settle();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // Shared by the two maximised steps; each sets it right before its drag and compares right
    // after.
    long left = 0;
    const std::vector<Step> steps = {
        {"the default size", [] {}},
        {"the catalogue/grid bar dragged right",
         [&] { dragBar(w.catalogueGridSplitter.get(), 40, 10); }},
        {"then the tree/catalogue bar dragged left",
         [&] { dragBar(w.treeCatalogueSplitter.get(), -40, 10); }},
        {"maximised", [&] { w.showMaximized(); }},
        {"maximised, the tree/catalogue bar dragged right from its lowest pixels",
         [&] {
             left = w.treeCatalogueSplitter->SplitterLeft();
             dragBar(w.treeCatalogueSplitter.get(), 60, 2);
             // The bar must really move. If something else caught the press, its position would
             // stay the same and the layout checks alone would not show it.
             EXPECT_GT(w.treeCatalogueSplitter->SplitterLeft(), left);
         }},
        {"maximised, the catalogue/grid bar dragged left from its lowest pixels",
         [&] {
             left = w.catalogueGridSplitter->SplitterLeft();
             dragBar(w.catalogueGridSplitter.get(), -60, 2);
             EXPECT_LT(w.catalogueGridSplitter->SplitterLeft(), left);
         }},
        {"restored", [&] { w.showNormal(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        settle();
        corvanta::testing::expectLayoutRules(w);
        const QRect status = w.mainStatusBar->geometry();
        // The bars' geometries are in the form's coordinates, as the status bar's is, so they can
        // be compared as they stand.
        for (SplitterBar* splitter : {w.treeCatalogueSplitter.get(), w.catalogueGridSplitter.get(),
                                      w.warningsSplitter.get()}) {
            const QRect bar = splitter->bar()->geometry();
            EXPECT_TRUE(w.form->rect().contains(bar)) << ::testing::PrintToString(bar);
            EXPECT_FALSE(bar.intersects(status)) << ::testing::PrintToString(bar);
        }
        // Where the left bar meets the status bar, the status bar is on top.
        const QPoint underLeftBar(w.treeCatalogueSplitter->bar()->geometry().center().x(),
                                  status.top());
        // childAt gives the innermost widget on top at that point, which may be a child of the
        // status bar, so both the bar and its descendants count.
        QWidget* shown = w.form->childAt(underLeftBar);
        EXPECT_TRUE(shown == w.mainStatusBar || w.mainStatusBar->isAncestorOf(shown));
    }
}

// Each case leaves "12" typed but not entered and runs a command that has to take it first. The
// outcomes tell that the value counted: a question to save, or a file that holds it.
TEST_F(WindowUseTest, AValueStillInTheGridsEditorBelongsToTheDesignEveryCommandSees) {
    struct Case {
        const char* name;
        std::function<void()> command; // run with "12" typed into Empty Space
        std::function<void()> check;
    };
    DesignerWindow* w = nullptr;
    // The body is looked up at each call, since a new or a loaded design takes the place of the
    // one before.
    const auto emptySpace = [&] { return component("1_").get("EmptySpace").toString(); };
    const std::vector<Case> cases = {
        {"Ctrl+N asks to save the change, and the new design is new",
         [&] {
             // The answer is queued ahead of the key because the question comes up while the key
             // is being handled.
             script.expectMessage(MsgResult::No);
             press(Qt::Key_N, Qt::ControlModifier);
         },
         [&] {
             ASSERT_EQ(script.messages(),
                       std::vector<std::string>{"Save changes to current vehicle?"});
             // After "No" the typed 12 must be gone with the old design and not be written into
             // the new one by a late close of the editor.
             EXPECT_EQ(emptySpace(), "0");
             EXPECT_FALSE(w->unsavedChanges);
         }},
        {"closing the window asks to save the change",
         [&] {
             script.expectMessage(MsgResult::Cancel);
             w->close();
             settle();
         },
         [&] {
             ASSERT_EQ(script.messages(),
                       std::vector<std::string>{"Save changes to current vehicle?"});
             EXPECT_TRUE(w->isVisible());
             // Cancel stops the closing but not the taking of the value: the design holds 12 from
             // then on.
             EXPECT_EQ(emptySpace(), "12");
         }},
        {"Ctrl+S writes it into the file",
         [&] {
             script.expectSaveFile(path("space.veh").toStdString());
             press(Qt::Key_S, Qt::ControlModifier);
         },
         [&] {
             EXPECT_FALSE(w->unsavedChanges);
             // Loading the file again shows that 12 reached the disk and not just the design in
             // memory.
             ASSERT_TRUE(w->LoadVehicle(path("space.veh")));
             EXPECT_EQ(emptySpace(), "12");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.reset();
        w = &openActive();
        ASSERT_GT(clickRow("EmptySpace"), 0);
        press(Qt::Key_Return);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        typeText("12");
        // Typing alone has not changed the design yet, so a later sign of a change must come from
        // the command taking the value.
        ASSERT_FALSE(w->unsavedChanges);
        c.command();
        c.check();
        EXPECT_TRUE(script.unexpectedCalls().empty());
        window.reset();
    }
}

TEST_F(WindowUseTest, AWindowShrunkPastItsBarsKeepsEveryPaneInsideWithAGridRowToRead) {
    // A bar dragged with the mouse until its edge is at `to`, in the form's
    // pixels.
    const auto dragBarTo = [&](SplitterBar* splitter, const QPoint& to) {
        // Every point is mapped from the form into the bar just before it is sent, since the bar
        // may have moved under the pointer after the last event. Going from 400 to 750, the first
        // move is to 575.
        QWidget* bar = splitter->bar();
        const QPoint from(bar->width() / 2, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(bar,
                         bar->mapFrom(window->form, (bar->mapTo(window->form, from) + to) / 2));
        QTest::mouseMove(bar, bar->mapFrom(window->form, to));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->mapFrom(window->form, to));
        settle();
    };
    struct Shrink {
        const char* name;
        std::function<void(DesignerWindow&)> make;
    };
    const std::vector<Shrink> shrinks = {
        {"at once", [](DesignerWindow& w) { w.resize(648, 526); }},
        {"step by step, as the window manager does while its corner is dragged",
         [](DesignerWindow& w) {
             // The resize stands in the loop's step, so the last size is applied before the test
             // ends the loop. From 1200 by 900 the width is at 648 after 15 steps and the height
             // at 526 after 17; std::max holds the width while the height catches up.
             for (QSize s = w.size(); s != QSize(648, 526); w.resize(s), settle())
                 s = QSize(std::max(648, s.width() - 37), std::max(526, s.height() - 23));
         }},
    };
    // One entry for each way of shrinking, with the tree, grid and warnings bars in that order.
    std::vector<std::vector<long>> shrunkBars;
    for (const Shrink& shrink : shrinks) {
        SCOPED_TRACE(shrink.name);
        DesignerWindow& w = openActive();
        w.resize(1200, 900);
        settle();
        // The catalogue made wide and the warnings panel tall, the grid's bar
        // far right of the edge the smallest window has.
        dragBarTo(w.catalogueGridSplitter.get(), QPoint(750, 300));
        dragBarTo(w.warningsSplitter.get(), QPoint(900, 700));
        // Bar positions are in the form's units, 15 to a pixel: 750 * 15 = 11250 and 700 * 15 =
        // 10500. Had a drag stopped short, the shrinking would start from another layout.
        ASSERT_EQ(w.catalogueGridSplitter->SplitterLeft(), 11250);
        ASSERT_EQ(w.warningsSplitter->SplitterTop(), 10500);
        shrink.make(w);
        settle();
        ASSERT_EQ(w.size(), QSize(648, 526));
        corvanta::testing::expectLayoutRules(w);

        corvanta::testing::expectEveryPaneInside(w);
        corvanta::testing::expectAGridRowToRead(w, w.grab().toImage());
        // The warnings panel, made tall before, still shows three lines.
        const QPlainTextEdit* warnings = w.warningsPanel;
        // The document's margin is taken off at top and bottom. With margins of 4 pixels and lines
        // of 16, the viewport needs at least 2 * 4 + 3 * 16 = 56 pixels.
        EXPECT_GE(warnings->viewport()->height() - 2 * warnings->document()->documentMargin(),
                  3 * warnings->fontMetrics().lineSpacing());
        shrunkBars.push_back({w.treeCatalogueSplitter->SplitterLeft(),
                              w.catalogueGridSplitter->SplitterLeft(),
                              w.warningsSplitter->SplitterTop()});

        // Made wide again, the window gives the room to the grid and the
        // warnings panel: no bar jumps.
        w.resize(1200, 900);
        settle();
        corvanta::testing::expectLayoutRules(w);
        // The bars must stay where the shrinking put them, not return to 11250 and 10500, so the
        // comparison is with the entry just stored.
        EXPECT_EQ((std::vector<long>{w.treeCatalogueSplitter->SplitterLeft(),
                                     w.catalogueGridSplitter->SplitterLeft(),
                                     w.warningsSplitter->SplitterTop()}),
                  shrunkBars.back());
        window.reset();
    }
    // However the window was made small, the bars end in the same places.
    EXPECT_EQ(shrunkBars.front(), shrunkBars.back());
}

TEST_F(WindowUseTest, PanesTheUserMadeSmallStayAsTheyWereThroughMaximiseAndRestore) {
    DesignerWindow& w = openActive();
    // The window opens at its smallest size, which leaves the panes the least room and is also the
    // size it has to come back to.
    ASSERT_EQ(w.size(), QSize(648, 526));
    // The grid and the warnings panel dragged as small as their bars go.
    w.catalogueGridSplitter->DragTo(w.innerWidth(), 0);
    w.warningsSplitter->DragTo(0, w.innerHeight());
    settle();
    const std::vector<long> bars = {w.treeCatalogueSplitter->SplitterLeft(),
                                    w.catalogueGridSplitter->SplitterLeft(),
                                    w.warningsSplitter->SplitterTop()};
    // The drag asked for the far right edge, but the bar stops 800 units before it. This confirms
    // that the grid is at its smallest before the window grows.
    ASSERT_EQ(bars[1], w.innerWidth() - 800);
    w.showMaximized();
    settle();
    // If maximising did not widen the window, the comparison after restoring would say nothing.
    ASSERT_GT(w.width(), 648);
    w.showNormal();
    settle();
    ASSERT_EQ(w.size(), QSize(648, 526));
    EXPECT_EQ((std::vector<long>{w.treeCatalogueSplitter->SplitterLeft(),
                                 w.catalogueGridSplitter->SplitterLeft(),
                                 w.warningsSplitter->SplitterTop()}),
              bars);
    corvanta::testing::expectLayoutRules(w);
}

namespace {

// The main window with profiles made as the profile editor makes them, and a
// keyboard user about to reach the performance panel's profile chooser.
class ProfileChooserTest : public WindowUseTest {
protected:
    void addProfile(const char* name, const char* type) {
        // The name is given as the key too, which is how component(name) finds the profile on the
        // next line. The body is told of the profile last, once its type is set.
        ASSERT_TRUE(designEngine().AddComponent(999, name, "", 0, name, false));
        component(name).set("PerformanceType", Value(std::string(type)));
        component("1_").call("AddPerformanceProfileKey", {Value(name)});
    }
    // Tab, as often as it takes, until "..." has the focus.
    void tabToTheChooser() {
        // The limit of 40 lets a tab order that never reaches the button fail at the check below
        // instead of looping for ever.
        for (int i = 0; i < 40 && QApplication::focusWidget() != window->profileListButton; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->profileListButton);
    }
};

} // namespace

// "..." opens the list; in it, Enter or Space chooses the current name as a
// click does, Esc closes it and keeps the profile shown; either way the
// focus is back on "...".
TEST_F(ProfileChooserTest, TheListAnswersEnterSpaceAndEsc) {
    // Esc expects "Road" although Down has already moved to "Sea" in the list: moving there does
    // not choose yet.
    const struct {
        const char* name;
        Qt::Key key;
        const char* shown;
        const char* firstLine;
    } cases[] = {
        {"Enter", Qt::Key_Return, "Sea", "wThrust: "},
        {"Space", Qt::Key_Space, "Sea", "wThrust: "},
        {"Esc", Qt::Key_Escape, "Road", "gSpeed:  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignerWindow& w = openActive();
        addProfile("Road", "Ground");
        addProfile("Sea", "Water");
        // The profiles were added straight to the engine, so the window has to be told to read the
        // list again.
        w.RefreshPerformanceProfileList();
        ASSERT_EQ(w.performanceLabels[0]->text(), "Road");
        // Kept to show that choosing a profile changes the performance panel and leaves the
        // warnings alone.
        const QString warnings = w.warningsPanel->text();
        tabToTheChooser();
        // Space presses the focused button, which opens the list. The focus stays on the button
        // until Tab takes it into the list.
        press(Qt::Key_Space);
        ASSERT_TRUE(w.profileList->isVisible());
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.profileList);
        press(Qt::Key_Down);
        press(c.key);
        EXPECT_FALSE(w.profileList->isVisible());
        EXPECT_EQ(w.performanceLabels[0]->text(), c.shown);
        EXPECT_TRUE(w.performanceLabels[1]->text().startsWith(c.firstLine))
            << w.performanceLabels[1]->text().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w.profileListButton);
        EXPECT_EQ(w.warningsPanel->text(), warnings);
        window.reset();
        // The profiles were made in the design engine, so it is let go after the window, and the
        // next case adds "Road" and "Sea" afresh.
        releaseDesignEngine();
    }
}

// Without a mouse, from the opening of the Profile Manager to the figures of
// the profile chosen beside the performance panel.
TEST_F(ProfileChooserTest, AKeyboardUserGivesAProfileAMotiveSystemAndReadsItsFigures) {
    const struct {
        const char* name;
        std::function<void()> close;
    } closings[] = {
        {"Esc", [this] { press(Qt::Key_Escape); }},
        {"Enter on Done",
         [this] {
             // Four Tabs lead from the list of available systems to the Done button. A widget
             // added between them changes this count.
             for (int i = 0; i < 4; ++i)
                 press(Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget()->objectName(), "doneButton");
             press(Qt::Key_Return);
         }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        DesignerWindow& w = openActive();
        const QString propeller = addUnderBody(209, "propeller");
        // The turret is there to be left out: the manager must offer only the propeller, hence the
        // count of 1 further down.
        addUnderBody(14, "turret");
        addProfile("Road", "Ground");
        addProfile("Sea", "Water");
        w.RefreshPerformanceProfileList();
        // Setting up the parts and profiles may have marked the design as changed. Clearing the
        // mark ties the later check to the work done in the dialog.
        w.unsavedChanges = false;
        w.designTree->setFocus();
        settle();
        const QString warnings = w.warningsPanel->text();

        const bool shown = corvanta::testing::onModalDialog<ProfileManager>(
            [&] { press(Qt::Key_P, Qt::ControlModifier); },
            [](const ProfileManager& m) { return m.isActiveWindow(); },
            [&](ProfileManager& m) {
                // A failed ASSERT returns from this inner lambda only, so the reject after it
                // still runs and the modal dialog cannot keep the test waiting.
                [&] {
                    settle();
                    ASSERT_EQ(QApplication::focusWidget(), m.profileList);
                    press(Qt::Key_Down);
                    EXPECT_EQ(m.CurrentProfile(), "Sea");
                    press(Qt::Key_Tab);
                    press(Qt::Key_Tab);
                    ASSERT_EQ(QApplication::focusWidget(), m.availableSystemList);
                    ASSERT_EQ(m.availableSystemList->count(), 1);
                    // Space on the only entry gives the system to the current profile, "Sea", and
                    // it turns up in the list of selected systems.
                    press(Qt::Key_Space);
                    EXPECT_EQ(m.selectedSystemList->count(), 1);
                    closing.close();
                    EXPECT_FALSE(m.isVisible());
                }();
                // Where the keys failed, the test still ends.
                if (m.isVisible())
                    m.reject();
            });
        ASSERT_TRUE(shown);
        // As a desktop does once a dialog is gone; the offscreen platform
        // leaves no window active.
        QApplication::setActiveWindow(&w);
        settle();
        // The propeller's key and no other is stored in "Sea", whichever way the dialog was
        // closed: Esc does not undo the choice.
        EXPECT_EQ(component("Sea").call("GetCurrentKeys").toArray(),
                  StringArray{propeller.toStdString()});
        EXPECT_TRUE(w.unsavedChanges);
        // Editing "Sea" in the manager does not switch the panel, which still shows the first
        // profile until the user chooses another.
        EXPECT_EQ(w.performanceLabels[0]->text(), "Road");

        tabToTheChooser();
        press(Qt::Key_Space);
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(w.performanceLabels[0]->text(), "Sea");
        const Component& sea = component("Sea");
        // The expected text is built from the engine's own figures with the same number format, so
        // the test checks that the panel shows them and does not depend on their size.
        EXPECT_EQ(w.performanceLabels[1]->text().toStdString(),
                  "wThrust: " + fmt::standard(sea.get("wTotalAquaticThrust").toSingle()) + " lbs");
        EXPECT_EQ(w.performanceLabels[3]->text().toStdString(),
                  "wSpeed: " + fmt::standard(sea.get("wTopSpeed").toSingle()) + " mph");
        EXPECT_EQ(w.performanceLabels[11]->text().toStdString(), sea.get("Advisory").toString());
        EXPECT_EQ(w.warningsPanel->text(), warnings);
        window.reset();
        releaseDesignEngine();
    }
}
