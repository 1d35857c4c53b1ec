/*
 * Exercises the row model behind a property sheet without any window. An edit puts the proposed
 * value in the row, asks ValidateRow, and then either restores the old value or raises Changed
 * followed by RowChanged. The fixture builds a six-row sheet and logs both row handlers, so a test
 * can compare the exact sequence of events. Some tests let a handler throw or rebuild the rows
 * while edit is still running, because edit has to cope with both.
 */
#include "sheets/PropertyRows.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace corvanta {
// Readable values in failure messages; file-local so other tests may have their own.
static void PrintTo(const Value& value, std::ostream* os) {
    *os << valueTypeName(value.type()) << " " << (value.isArray() ? "(array)" : value.toString());
}
} // namespace corvanta

using namespace corvanta;

namespace {

// A grid with a short sheet: header, text, whole number, list, read-only
// figure, dialog. Every event is logged with the value the handler saw.
class PropertyRowsTest : public ::testing::Test {
protected:
    // The handlers are installed after the rows are added, so building the sheet cannot write to
    // the log. Tests address these rows by number, so a row inserted here shifts the ones after
    // it.
    void SetUp() override {
        add("Settings", "", RowText, "Disabled", true, true); // 1
        add("Name", "Scout", RowText, "Name");                // 2
        add("DR", int16_t(5), RowWhole, "DR");                // 3
        add("Tech level", int16_t(7), RowList, "TL");         // 4
        rows.AddRowChoice(4, "7");
        rows.AddRowChoice(4, "8");
        add("Cost", "$1,200.00", RowText, "Disabled", true);      // 5
        add("Assignment", "notes", RowDialog, "StationFunction"); // 6

        // ValidateRow receives just the row number, so the handler reads the proposed value from
        // the row itself. This works because edit stores the new value before it asks.
        rows.ValidateRow = [this](int16_t row, bool& cancel) {
            log.push_back("validate " + std::to_string(row) + " " + rows.RowValue(row).toString());
            // Assigned on each call, so a test can flip refuse between two edits without
            // installing another handler.
            cancel = refuse;
        };
        rows.RowChanged = [this](int16_t row) {
            log.push_back("changed " + std::to_string(row) + " " + rows.RowValue(row).toString());
        };
    }

    // New rows go to the end, so LastRow right after AddRow is the number of the new row. Captions
    // get a leading blank, as in " Name". The flags are written only when true, which relies on a
    // new row starting with both false.
    void add(const std::string& caption, const Value& value, int16_t type, const std::string& key,
             bool disabled = false, bool category = false) {
        rows.AddRow(value, type);
        const int16_t row = rows.LastRow();
        rows.setRowType(row, type);
        rows.setRowCaption(row, " " + caption);
        rows.setRowKey(row, key);
        if (disabled)
            rows.setRowDisabled(row, true);
        if (category)
            rows.setRowIsCategory(row, true);
    }

    PropertyRows rows;
    std::vector<std::string> log;
    bool refuse = false;
};

using Log = std::vector<std::string>;

} // namespace

TEST(PropertyRows, RowsAreNumberedFromOneInTheOrderAdded) {
    PropertyRows rows;
    // LastRow is also the row count, so 0 means an empty grid and is not a usable row number.
    EXPECT_EQ(rows.LastRow(), 0);
    rows.AddRow(Value("a"), RowText);
    EXPECT_EQ(rows.LastRow(), 1);
    rows.AddRow(Value(2.5), RowReal);
    EXPECT_EQ(rows.LastRow(), 2);
    EXPECT_EQ(rows.RowValue(1), Value("a"));
    EXPECT_EQ(rows.RowValue(2), Value(2.5));
    EXPECT_EQ(rows.RowType(2), RowReal);
    // A new row starts editable, not a header, without caption, key or choices.
    EXPECT_EQ(rows.RowCaption(2), "");
    EXPECT_EQ(rows.RowKey(2), "");
    EXPECT_FALSE(rows.RowDisabled(2));
    EXPECT_FALSE(rows.RowIsCategory(2));
    EXPECT_TRUE(rows.RowChoices(2).empty());
}

TEST_F(PropertyRowsTest, EveryIndexedOperationRefusesARowNumberItDidNotHandOut) {
    // Wrapping the calls in one signature lets a single loop hand them all the same bad numbers. A
    // new indexed operation needs an entry here to be covered.
    const std::vector<std::pair<const char*, std::function<void(int16_t)>>> operations = {
        {"RowType", [&](int16_t r) { rows.RowType(r); }},
        {"setRowType", [&](int16_t r) { rows.setRowType(r, RowText); }},
        {"RowCaption", [&](int16_t r) { rows.RowCaption(r); }},
        {"setRowCaption", [&](int16_t r) { rows.setRowCaption(r, "x"); }},
        {"RowKey", [&](int16_t r) { rows.RowKey(r); }},
        {"setRowKey", [&](int16_t r) { rows.setRowKey(r, "x"); }},
        {"RowDisabled", [&](int16_t r) { rows.RowDisabled(r); }},
        {"setRowDisabled", [&](int16_t r) { rows.setRowDisabled(r, true); }},
        {"RowIsCategory", [&](int16_t r) { rows.RowIsCategory(r); }},
        {"setRowIsCategory", [&](int16_t r) { rows.setRowIsCategory(r, true); }},
        {"AddRowChoice", [&](int16_t r) { rows.AddRowChoice(r, "x"); }},
        {"RowChoices", [&](int16_t r) { rows.RowChoices(r); }},
        {"RowValue", [&](int16_t r) { rows.RowValue(r); }},
        {"edit", [&](int16_t r) { rows.edit(r, Value("x")); }},
        {"activate", [&](int16_t r) { rows.activate(r); }},
    };
    // Copied before the calls, so that its count can show afterwards that no refused operation
    // added or removed a row.
    const PropertyRows before = rows;
    for (const auto& [name, operation] : operations) {
        // With six rows the bad numbers are 0, -1 and 7: just below the range, negative, and just
        // past the end.
        for (int16_t bad : {int16_t(0), int16_t(-1), int16_t(rows.LastRow() + 1)}) {
            try {
                operation(bad);
                // Reached when the operation returns normally. ADD_FAILURE records that and
                // carries on, so the remaining combinations still run.
                ADD_FAILURE() << name << "(" << bad << ") did not fail";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::SubscriptOutOfRange) << name << "(" << bad << ")";
            }
        }
    }
    EXPECT_EQ(rows.count(), before.count());
    // The table includes edit and activate, so an empty log shows that the row number is checked
    // before any handler is called.
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyRowsTest, RowsKeepWhatWasWrittenAndChoicesInTheOrderAdded) {
    EXPECT_EQ(rows.RowCaption(4), " Tech level");
    EXPECT_EQ(rows.RowKey(4), "TL");
    EXPECT_EQ(rows.RowType(4), RowList);
    rows.AddRowChoice(4, "16");
    // "16" stays last although a text sort would put it before "7", so the choices are in
    // insertion order.
    EXPECT_EQ(rows.RowChoices(4), (std::vector<std::string>{"7", "8", "16"}));
    EXPECT_TRUE(rows.RowDisabled(1));
    EXPECT_TRUE(rows.RowIsCategory(1));
    EXPECT_TRUE(rows.RowDisabled(5));
    // Row 5 is disabled but no header, while row 1 is both: neither flag implies the other.
    EXPECT_FALSE(rows.RowIsCategory(5));

    rows.setRowDisabled(5, false);
    rows.setRowType(5, RowReal);
    EXPECT_FALSE(rows.RowDisabled(5));
    EXPECT_EQ(rows.RowType(5), RowReal);
    // Other rows are untouched.
    EXPECT_EQ(rows.RowChoices(3), std::vector<std::string>{});
    EXPECT_EQ(rows.RowValue(2), Value("Scout"));
}

TEST_F(PropertyRowsTest, ClearRowsRemovesRowsChoicesAndSelectionButKeepsTagAndWidth) {
    rows.Tag = "3_";
    rows.setCurrentRow(4);
    rows.setNameColumnWidth(140);
    rows.ClearRows();
    EXPECT_EQ(rows.LastRow(), 0);
    EXPECT_EQ(rows.Tag, "3_");
    EXPECT_EQ(rows.NameColumnWidth(), 140);
    // The selection falls back to 0, a number no row has.
    EXPECT_EQ(rows.CurrentRow(), 0);
    EXPECT_THROW(rows.RowValue(1), Error);

    // A rebuilt row with the same number starts afresh.
    rows.AddRow(Value("x"), RowList);
    // Numbering starts again at 1. Row 1 used to be a header, so a category flag left behind by
    // ClearRows would show below.
    EXPECT_EQ(rows.LastRow(), 1);
    EXPECT_TRUE(rows.RowChoices(1).empty());
    EXPECT_FALSE(rows.RowIsCategory(1));
}

// Unlike the indexed operations, setCurrentRow does no range check, so a selection can be made
// before its row exists.
TEST_F(PropertyRowsTest, CurrentRowKeepsAnyNumberUntilRowsCatchUp) {
    rows.setCurrentRow(3);
    EXPECT_EQ(rows.CurrentRow(), 3);
    rows.setCurrentRow(40); // beyond the rows: kept, not clamped
    EXPECT_EQ(rows.CurrentRow(), 40);
}

TEST_F(PropertyRowsTest, AcceptedEditValidatesTheProposedValueThenReportsTheTakenOne) {
    EXPECT_TRUE(rows.edit(2, Value("Tank")));
    // Both entries show "Tank" because the value is already in the row when the validator runs and
    // stays there once accepted.
    EXPECT_EQ(log, (Log{"validate 2 Tank", "changed 2 Tank"}));
    EXPECT_EQ(rows.RowValue(2), Value("Tank"));
}

TEST_F(PropertyRowsTest, RefusedEditPutsTheOldValueBackAndRaisesNoRowChanged) {
    refuse = true;
    EXPECT_FALSE(rows.edit(3, Value(int16_t(-5))));
    // The validator saw -5 in the row; the 5 found there afterwards was put back by edit.
    EXPECT_EQ(log, (Log{"validate 3 -5"}));
    EXPECT_EQ(rows.RowValue(3), Value(int16_t(5)));
}

// Without a validator an edit counts as accepted. Calling an empty std::function would throw, so
// edit has to test both handlers first.
TEST_F(PropertyRowsTest, EditWorksWithoutHandlers) {
    rows.ValidateRow = nullptr;
    rows.RowChanged = nullptr;
    EXPECT_TRUE(rows.edit(3, Value(int16_t(9))));
    EXPECT_EQ(rows.RowValue(3), Value(int16_t(9)));
}

TEST_F(PropertyRowsTest, ReadOnlyRowsHeadersAndDialogRowsAreNotEdited) {
    // Three different reasons to refuse: row 1 is a disabled header, row 5 is disabled, and row 6
    // is barred by its RowDialog type alone.
    for (int16_t row : {int16_t(1), int16_t(5), int16_t(6)}) {
        const Value before = rows.RowValue(row);
        EXPECT_FALSE(rows.edit(row, Value("x"))) << row;
        EXPECT_EQ(rows.RowValue(row), before) << row;
    }
    // A header that is not also disabled is still no edit target.
    rows.setRowDisabled(1, false);
    EXPECT_FALSE(rows.edit(1, Value("x")));
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyRowsTest, ActivatingRaisesRowChangedForADialogRowOnly) {
    for (int16_t row = 1; row <= rows.LastRow(); ++row)
        rows.activate(row);
    // Of the six rows activated, the dialog row alone reports. No validate entry appears, since
    // activating proposes no value.
    EXPECT_EQ(log, (Log{"changed 6 notes"}));
    EXPECT_EQ(rows.RowValue(6), Value("notes"));
}

TEST_F(PropertyRowsTest, RowChangedHandlerMayRebuildTheSheetAndSelectTheEditedRow) {
    // As the write-back does: store the value, rebuild the whole sheet from
    // the component (which corrects the value), select the edited row.
    std::string stored;
    // The handler replaces all rows while edit is still on the stack. Six rows become forty, so a
    // reference to the old row held across this call could dangle.
    rows.RowChanged = [&](int16_t row) {
        stored = rows.RowValue(row).toString();
        rows.ClearRows();
        for (int i = 1; i <= 40; ++i)
            add("Row " + std::to_string(i), i == row ? Value(stored + "!") : Value(i), RowText,
                "K" + std::to_string(i));
        rows.setCurrentRow(row);
    };
    EXPECT_TRUE(rows.edit(2, Value("Tank")));
    EXPECT_EQ(stored, "Tank");
    EXPECT_EQ(rows.LastRow(), 40);
    EXPECT_EQ(rows.CurrentRow(), 2);
    // The "!" added by the rebuild survives, so edit writes nothing to the row after RowChanged
    // returns.
    EXPECT_EQ(rows.RowValue(2), Value("Tank!"));
    EXPECT_EQ(rows.RowCaption(2), " Row 2");
}

TEST_F(PropertyRowsTest, RefusalAfterTheValidatorRebuiltTheRowsLeavesTheNewRowsAlone) {
    rows.ValidateRow = [&](int16_t row, bool& cancel) {
        rows.ClearRows();
        add("Name", "Rebuilt", RowText, "Name");
        add("Other", "x", RowText, "Other");
        cancel = true;
    };
    EXPECT_FALSE(rows.edit(2, Value("Tank")));
    // Restoring by row number would have put "Scout" into the new row 2, which belongs to another
    // property.
    EXPECT_EQ(rows.RowValue(2), Value("x"));
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyRowsTest, AFailingValidatorRefusesTheValueAndPassesTheFailureOn) {
    // An exception leaves edit by another path than a refusal, yet the old value must still be
    // restored before it reaches the caller.
    rows.ValidateRow = [](int16_t, bool&) { throw Error(err::TypeMismatch); };
    try {
        rows.edit(3, Value("abc"));
        ADD_FAILURE() << "edit did not fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    EXPECT_EQ(rows.RowValue(3), Value(int16_t(5)));
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyRowsTest, ChangedFollowsEveryMutationSoAViewCanRedraw) {
    int changes = 0;
    rows.Changed = [&] { ++changes; };
    // The entries run in this order on one sheet. ClearRows comes last because the others need
    // their rows, and the header flag goes to row 3 so that row 4 stays editable.
    const std::vector<std::pair<const char*, std::function<void()>>> mutations = {
        {"AddRow", [&] { rows.AddRow(Value(1), RowWhole); }},
        {"setRowType", [&] { rows.setRowType(2, RowList); }},
        {"setRowCaption", [&] { rows.setRowCaption(2, " New"); }},
        {"setRowKey", [&] { rows.setRowKey(2, "New"); }},
        {"setRowDisabled", [&] { rows.setRowDisabled(2, true); }},
        {"setRowIsCategory", [&] { rows.setRowIsCategory(3, true); }},
        {"AddRowChoice", [&] { rows.AddRowChoice(4, "9"); }},
        {"setCurrentRow", [&] { rows.setCurrentRow(3); }},
        {"setNameColumnWidth", [&] { rows.setNameColumnWidth(99); }},
        {"accepted edit", [&] { rows.edit(4, Value("8")); }},
        {"ClearRows", [&] { rows.ClearRows(); }},
    };
    for (const auto& [name, mutation] : mutations) {
        changes = 0;
        mutation();
        // At least one call is required, not exactly one, so an operation may notify more than
        // once.
        EXPECT_GE(changes, 1) << name;
    }
}

TEST_F(PropertyRowsTest, AViewSeesTheTakenValueBeforeRowChangedAndNothingForARefusal) {
    std::vector<std::string> seen;
    rows.Changed = [&] { seen.push_back("redraw " + rows.RowValue(2).toString()); };
    rows.RowChanged = [&](int16_t) { seen.push_back("changed"); };
    rows.edit(2, Value("Tank"));
    // Changed comes first, and already reads the new value, so a view is up to date before
    // RowChanged acts on the edit.
    EXPECT_EQ(seen, (Log{"redraw Tank", "changed"}));

    seen.clear();
    refuse = true;
    rows.edit(2, Value("Other"));
    // The proposed value was in the row for a moment, but a refusal raises neither callback, so a
    // view never draws "Other".
    EXPECT_TRUE(seen.empty());
}
