/*
 * Drives a visible PropertyGrid with synthetic key and mouse events and checks what reaches the
 * PropertyRows behind it. The fixture fills nine rows of different types and hooks ValidateRow and
 * RowChanged, which append a line of text to a log; tests compare that log with the exact sequence
 * they expect. The input helpers run the event loop after each key or click, so that view updates
 * and closed editors are dealt with before the next check. PropertyRows counts rows from 1 and the
 * Qt model from 0, so row 2 is model row 1.
 */
#include "workspace/PropertyGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace corvanta {
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Value. A
// failed comparison then shows the type beside the text, which tells a String 16 from an Integer
// 16.
static void PrintTo(const Value& value, std::ostream* os) {
    *os << valueTypeName(value.type()) << " " << (value.isArray() ? "(array)" : value.toString());
}
} // namespace corvanta

using namespace corvanta;

namespace {

using Log = std::vector<std::string>;

void settle() {
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletes, so they are sent by hand; otherwise an
    // editor released with deleteLater() could linger into the next step. The second pass handles
    // events that the deletions gave rise to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A key press and release sent to the focused widget, as the keyboard does.
void key(int code, const QString& text = QString(), Qt::KeyboardModifiers modifiers = {}) {
    // The press may close and destroy the editor it is sent to, as Return does on a commit. The
    // guarded pointer then turns null and the release is skipped instead of reaching a dead
    // widget.
    QPointer<QWidget> target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "no widget has the focus";
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(target, &release);
    }
    settle();
}

void mouse(QWidget* target, QEvent::Type type, const QPoint& at) {
    // Qt reports the buttons still held after the event, so a release of the only button carries
    // none.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, const QPoint& at) {
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
    settle();
}

// Follows the order in which Qt reports a real double-click: the second press arrives as a
// MouseButtonDblClick, not as another MouseButtonPress. The event loop runs only at the end, so
// nothing queued is handled between the two clicks.
void doubleClick(QWidget* target, const QPoint& at) {
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
    mouse(target, QEvent::MouseButtonDblClick, at);
    mouse(target, QEvent::MouseButtonRelease, at);
    settle();
}

// Puts the default locale back however the test ends.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }

private:
    // Filled before the constructor body runs. A default-constructed QLocale is a copy of the
    // current default, so this holds the locale in force before the change.
    QLocale m_before;
};

// Qt's key codes for letters are those of the capitals, while the event's text keeps the case
// typed: "a" is sent as Key_A with the text "a". Digits and signs are unchanged by toUpper().
void type(const QString& text) {
    for (QChar c : text)
        key(c.toUpper().unicode(), QString(c));
}

// The sheet of a custom component, shortened, with a dialog row.
class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        add("Settings", "", RowText, "Disabled", true, true); // 1
        add("Name", "Scout", RowText, "Name");                // 2
        add("Tech level", int16_t(7), RowList, "TL");         // 3
        for (const char* choice : {"3", "7", "16"})
            rows.AddRowChoice(3, choice);
        add("User Cost", 3.0, RowReal, "UserCost");                 // 4
        add("Ruggedized", false, RowYesNo, "Ruggedized");           // 5
        add("DR", int16_t(5), RowWhole, "DR");                      // 6
        add("Assignment", "", RowDialog, "StationFunction");        // 7
        add("Statistics", "", RowText, "Disabled", true, true);     // 8
        add("Cost", "$1,200.00", RowText, "Disabled", true, false); // 9

        // The row already holds the proposed value while ValidateRow runs, so describe() logs the
        // new entry, not the old one. Setting refuse makes every later entry be turned down.
        rows.ValidateRow = [this](int16_t row, bool& cancel) {
            log.push_back("validate " + describe(row));
            cancel = refuse;
        };
        rows.RowChanged = [this](int16_t row) { log.push_back("changed " + describe(row)); };

        grid.resize(420, 400);
        grid.show();
        // key() sends to the focus widget, and there is none unless the application has an active
        // window.
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        settle();
    }

    // Appends one row and sets its attributes through LastRow(), so the order of the calls in
    // SetUp() gives the row numbers used throughout. The caption gets a leading blank, which is
    // why the name cell is expected to read " Name".
    void add(const std::string& caption, const Value& value, int16_t type, const std::string& key,
             bool disabled = false, bool category = false) {
        rows.AddRow(value, type);
        const int16_t row = rows.LastRow();
        rows.setRowType(row, type);
        rows.setRowCaption(row, " " + caption);
        rows.setRowKey(row, key);
        rows.setRowDisabled(row, disabled);
        rows.setRowIsCategory(row, category);
    }

    std::string describe(int16_t row) const {
        const Value value = rows.RowValue(row);
        return std::to_string(row) + " " + valueTypeName(value.type()) + " " + value.toString();
    }

    // Sets the row on the PropertyRows side and checks that the view follows. A failed ASSERT here
    // ends only this helper, not the calling test.
    void select(int16_t row) {
        rows.setCurrentRow(row);
        settle();
        ASSERT_EQ(grid.currentIndex().row(), row - 1);
    }

    // The text the value cell of a row shows.
    QString shown(int16_t row) const { return grid.model()->index(row - 1, 1).data().toString(); }

    bool editing() const { return grid.isEditing(); }

    // Presses Enter on the current row and returns whatever then has the focus, or null if that is
    // not an Editor. Callers must check for null, since this is also the result when no editor
    // opened and the grid kept the focus.
    template <typename Editor> Editor* openEditor() {
        key(Qt::Key_Return);
        return qobject_cast<Editor*>(QApplication::focusWidget());
    }

    PropertyGrid grid;
    // Refers to the grid's own rows, so it must be declared after grid: members are initialised in
    // order of declaration.
    PropertyRows& rows = grid.rows();
    Log log;
    bool refuse = false;
};

} // namespace

TEST_F(PropertyGridTest, ShowsNamesAndValuesWithHeadersAcrossBothColumns) {
    EXPECT_EQ(grid.objectName(), "propertyGrid");
    EXPECT_EQ(grid.model()->rowCount(), 9);
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), " Name");
    EXPECT_EQ(shown(2), "Scout");
    EXPECT_EQ(shown(3), "7");
    EXPECT_EQ(shown(4), "3");
    EXPECT_EQ(shown(5), "False");
    EXPECT_EQ(shown(9), "$1,200.00");
    // Only the category rows, 1 and 8, span both columns. Row 9 is disabled as well but is no
    // category, so it keeps its name and value cells.
    for (int16_t row = 1; row <= 9; ++row)
        EXPECT_EQ(grid.isFirstColumnSpanned(row - 1, QModelIndex()), row == 1 || row == 8) << row;
    // Read-only rows, headers and the dialog row take no editor.
    for (int16_t row : {1, 7, 8, 9})
        EXPECT_FALSE(grid.model()->index(row - 1, 1).flags() & Qt::ItemIsEditable) << row;
}

TEST_F(PropertyGridTest, EditingATextRowValidatesThenChangesOnce) {
    select(2);
    auto* editor = openEditor<QLineEdit>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "Scout");
    type("Tank"); // the old text is selected, so typing replaces it
    key(Qt::Key_Return);
    // Comparing the whole log proves the order and the count together: one validation, then one
    // change, both with the new value.
    EXPECT_EQ(log, (Log{"validate 2 String Tank", "changed 2 String Tank"}));
    EXPECT_FALSE(editing());
    EXPECT_EQ(shown(2), "Tank");

    // F2 opens the editor too, and Tab commits.
    log.clear();
    key(Qt::Key_F2);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    type("Rover");
    key(Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"validate 2 String Rover", "changed 2 String Rover"}));
    // Tab commits but does not move on: model row 1 is still row 2.
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST_F(PropertyGridTest, EscapeCancelsWithoutEvents) {
    select(2);
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("Tank");
    key(Qt::Key_Escape);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rows.RowValue(2), Value("Scout"));
    EXPECT_EQ(shown(2), "Scout");
}

TEST_F(PropertyGridTest, ARefusedValueLeavesTheOldValueShowing) {
    refuse = true;
    select(2);
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("Tank@");
    key(Qt::Key_Return);
    // Validation saw "Tank@", no change followed, and the row is back to "Scout" afterwards.
    EXPECT_EQ(log, (Log{"validate 2 String Tank@"}));
    EXPECT_FALSE(editing());
    EXPECT_EQ(rows.RowValue(2), Value("Scout"));
    EXPECT_EQ(shown(2), "Scout");
}

TEST_F(PropertyGridTest, LeavingAnEditorUnchangedIsNoEdit) {
    select(2);
    ASSERT_TRUE(openEditor<QLineEdit>());
    key(Qt::Key_Return);
    EXPECT_FALSE(editing());
    // Not even validation runs when the text is the same as before.
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyGridTest, AListRowOffersExactlyItsChoicesInOrder) {
    select(3);
    auto* box = openEditor<QComboBox>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isEditable());
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    EXPECT_EQ(items, (QStringList{"3", "7", "16"}));
    EXPECT_EQ(box->currentText(), "7");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The row started as the Integer 7, but a choice comes back as the text of its item. Down
    // moves from "7" at index 1 to "16" at index 2.
    EXPECT_EQ(log, (Log{"validate 3 String 16", "changed 3 String 16"}));
}

TEST_F(PropertyGridTest, AYesNoRowGivesABoolean) {
    select(5);
    auto* box = openEditor<QComboBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "True");
    EXPECT_EQ(box->itemText(1), "False");
    EXPECT_EQ(box->currentText(), "False");
    // "False" is at index 1, so Up selects "True" at index 0. The row then receives a Boolean, not
    // the item's text.
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(log, (Log{"validate 5 Boolean True", "changed 5 Boolean True"}));
    EXPECT_EQ(shown(5), "True");
}

TEST_F(PropertyGridTest, ARealNumberTakesAPointInEveryLocale) {
    // German writes the decimal point as a comma, so an editor that followed the default locale
    // would fail here. The object needs a name: an unnamed temporary would put the old locale back
    // at the end of this statement.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    select(4);
    auto* editor = openEditor<QLineEdit>();
    ASSERT_TRUE(editor);
    type("12.5");
    key(Qt::Key_Return);
    EXPECT_EQ(log, (Log{"validate 4 Double 12.5", "changed 4 Double 12.5"}));
    EXPECT_EQ(rows.RowValue(4), Value(12.5));

    // A comma is never read as the decimal point: the entry stays open,
    // unfinished, and Escape leaves the value alone.
    log.clear();
    editor = openEditor<QLineEdit>();
    ASSERT_TRUE(editor);
    type("7,5");
    EXPECT_EQ(editor->text(), "7,5");
    key(Qt::Key_Return);
    EXPECT_TRUE(editing());
    key(Qt::Key_Escape);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rows.RowValue(4), Value(12.5));
}

TEST_F(PropertyGridTest, AWholeNumberReachesValidationEvenWhenNegative) {
    select(6);
    auto* editor = openEditor<QLineEdit>();
    ASSERT_TRUE(editor);
    // Each character is sent as its own key press. The editor takes "-" and "5" and drops "x" and
    // ".", and the minus sign is left for validation to judge.
    type("-5x.");
    EXPECT_EQ(editor->text(), "-5"); // no letters, no fractions
    key(Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"validate 6 Integer -5", "changed 6 Integer -5"}));

    // Beyond 16 bits the value is a Long.
    log.clear();
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("70000");
    key(Qt::Key_Return);
    EXPECT_EQ(log, (Log{"validate 6 Long 70000", "changed 6 Long 70000"}));

    // A lone "-" is unfinished: Tab takes nothing.
    log.clear();
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("-");
    key(Qt::Key_Tab);
    key(Qt::Key_Escape);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyGridTest, ADialogRowIsActivatedNeverEdited) {
    select(7);
    key(Qt::Key_Return);
    EXPECT_FALSE(editing());
    // Enter reports a change at once, with no validation before it, since no value was entered.
    // The entry ends in a blank because describe() puts one before the value, which is empty here.
    EXPECT_EQ(log, (Log{"changed 7 String "}));

    // A click on its button activates it, once even when it is a double-click;
    // a double-click elsewhere on the row activates it too.
    const QRect cell = grid.visualRect(grid.model()->index(6, 1));
    // Three pixels inside the right edge of the value cell, where the button sits.
    const QPoint onButton(cell.right() - 3, cell.center().y());
    // Each action starts with an empty log and must leave exactly one entry, so a double-click
    // that activated the row twice would fail.
    for (const auto& [name, act] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"click", [&] { click(grid.viewport(), onButton); }},
             {"double-click", [&] { doubleClick(grid.viewport(), onButton); }},
             {"double-click on the name", [&] {
                  doubleClick(grid.viewport(), grid.visualRect(grid.model()->index(6, 0)).center());
              }}}) {
        log.clear();
        act();
        EXPECT_FALSE(editing()) << name;
        EXPECT_EQ(log, (Log{"changed 7 String "})) << name;
    }
}

TEST_F(PropertyGridTest, ADoubleClickAnywhereOnARowEditsItsValue) {
    // Hits the name column of a row that was not selected before, yet the editor that opens is
    // that of the value, and the row becomes current.
    doubleClick(grid.viewport(), grid.visualRect(grid.model()->index(1, 0)).center());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "Scout");
    EXPECT_EQ(rows.CurrentRow(), 2);
}

// A first click selects a row; a second one, not a double-click, opens the
// editor of its value once the double-click time has passed.
TEST_F(PropertyGridTest, ASecondClickOnARowEditsItsValue) {
    const QPoint caption = grid.visualRect(grid.model()->index(3, 0)).center();
    click(grid.viewport(), caption);
    // Waiting past the double-click time shows that the first click alone opens no editor, not
    // even late.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(rows.CurrentRow(), 4);
    EXPECT_FALSE(editing());
    click(grid.viewport(), caption);
    // The editor opens on a delay, so its state is polled, for 10 seconds at most, rather than
    // checked after a fixed pause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editing(); }, 10000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "3");
}

TEST_F(PropertyGridTest, EnterOnAReadOnlyRowOpensNothing) {
    select(9);
    key(Qt::Key_Return);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyGridTest, ArrowKeysMoveThroughTheRowsPassingOverHeaders) {
    select(2);
    key(Qt::Key_Up); // only the header is above: stay
    EXPECT_EQ(rows.CurrentRow(), 2);
    key(Qt::Key_Down);
    EXPECT_EQ(rows.CurrentRow(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    select(7);
    // Row 8 is a header, so Down goes from 7 straight to 9, and Up later goes from 9 back to 7.
    // Row 9 is the last, so a second Down stays there.
    key(Qt::Key_Down);
    EXPECT_EQ(rows.CurrentRow(), 9);
    key(Qt::Key_Down);
    EXPECT_EQ(rows.CurrentRow(), 9);
    key(Qt::Key_Up);
    EXPECT_EQ(rows.CurrentRow(), 7);
    // Home stops at row 2, the first row that is not a header.
    key(Qt::Key_Home);
    EXPECT_EQ(rows.CurrentRow(), 2);
    // Down then Enter edits the row moved to.
    key(Qt::Key_Down);
    EXPECT_TRUE(qobject_cast<QComboBox*>(openEditor<QComboBox>()));
}

TEST_F(PropertyGridTest, AHandlerThatRebuildsTheSheetGetsOneRefreshAndTheEditedRowSelected) {
    // As the write-back does: take the value, rebuild the whole sheet (here
    // 40 rows, the edited one corrected by the component), let pending
    // window events run, select the row.
    rows.RowChanged = [this](int16_t row) {
        // The text has to be copied out before ClearRows() discards the row it comes from.
        const std::string taken = rows.RowValue(row).toString();
        rows.ClearRows();
        for (int i = 1; i <= 40; ++i)
            add("Row " + std::to_string(i), i == row ? Value(taken + "!") : Value(i), RowText,
                "K" + std::to_string(i));
        // Runs the event loop while the new rows are in place but the current row is not yet set.
        // A grid that refreshed here as well as after the handler would be counted twice below.
        QCoreApplication::processEvents();
        rows.setCurrentRow(row);
    };
    int resets = 0;
    int updates = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&] { ++updates; });
    select(2);
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("Tank");
    key(Qt::Key_Return);
    // Either signal counts as a refresh, and there may be only one for the whole edit. The sheet
    // grows from 9 to 40 rows here, while the second edit replaces 40 rows with 40 and must give a
    // dataChanged without a reset.
    EXPECT_EQ(resets + updates, 1);
    EXPECT_EQ(grid.model()->rowCount(), 40);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(shown(2), "Tank!");

    // A rebuild of the same size keeps the view and updates the values.
    resets = 0;
    updates = 0;
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("Van");
    key(Qt::Key_Return);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(shown(2), "Van!");
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST_F(PropertyGridTest, CurrentRowAndNameColumnWidthFollowTheRows) {
    // The width travels both ways. A change on the rows is checked in the grid after the event
    // loop has run, while a change on the grid is expected in the rows at once.
    rows.setNameColumnWidth(180);
    settle();
    EXPECT_EQ(grid.nameColumnWidth(), 180);
    grid.setNameColumnWidth(120);
    EXPECT_EQ(rows.NameColumnWidth(), 120);
    EXPECT_EQ(grid.nameColumnWidth(), 120);

    // A row number beyond the rows selects nothing until that row exists.
    rows.setCurrentRow(11);
    settle();
    EXPECT_FALSE(grid.currentIndex().isValid());
    add("Extra", "a", RowText, "A");
    add("Extra", "b", RowText, "B");
    settle();
    EXPECT_EQ(grid.currentIndex().row(), 10);

    // Clearing the rows selects nothing.
    rows.ClearRows();
    settle();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_FALSE(grid.currentIndex().isValid());
}

TEST_F(PropertyGridTest, MovingToAnotherRowCommitsTheEntry) {
    select(2);
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("Tank");
    // Clicks the name of row 6 while the editor of row 2 is still open; the entry must be
    // committed to row 2 before the current row moves.
    click(grid.viewport(), grid.visualRect(grid.model()->index(5, 0)).center());
    EXPECT_EQ(log, (Log{"validate 2 String Tank", "changed 2 String Tank"}));
    EXPECT_FALSE(editing());
    EXPECT_EQ(rows.CurrentRow(), 6);
    EXPECT_EQ(grid.currentIndex().row(), 5);

    // Down in an editor commits it too and moves on.
    log.clear();
    ASSERT_TRUE(openEditor<QLineEdit>());
    type("12");
    key(Qt::Key_Down);
    EXPECT_EQ(log, (Log{"validate 6 Integer 12", "changed 6 Integer 12"}));
    EXPECT_FALSE(editing());
    EXPECT_EQ(rows.CurrentRow(), 7);
}
