/*
 * Checks validatePropertyRow() against a table of row types, keys and entered values, comparing
 * both the cancel flag and the exact list of warnings with what each case expects. Every case
 * builds a fresh one-row PropertyRows and enters its value through edit(), whose ValidateRow
 * handler runs the check while a Panel stands in as the warning sink. A second test covers a real
 * row that is given text, where the check throws an Error instead of warning.
 */
#include "common/Error.h"
#include "common/Warnings.h"
#include "sheets/PropertyRows.h"
#include "workspace/PropertyGridEvents.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvanta;

namespace {

// Keeps warnings as level and text pairs in order of arrival, so that comparing the whole list
// also catches an extra, missing or reordered one.
struct Panel : WarningSink {
    std::vector<std::pair<int, std::string>> lines;
    void addWarning(int level, const std::string& text) override {
        lines.emplace_back(level, text);
    }
};

const char* const kNegative =
    "This field does not accept negative numbers.  Please use positive numbers only.";
const char* const kQuantity = "The Quantity field must be an integer value from 1 to 1,000.";
const char* const kEmptySpace = "Allowed numeric range is 0 to 1.0E20";
const char* const kReal = "Allowed numeric range is 0.001 to 1.0E20";

// One entry and its full outcome: refused is the expected cancel flag, warnings the exact list.
// Quantity -5, for example, breaks two rules and must give the negative warning first, then the
// range warning.
struct Case {
    int16_t type;
    const char* key;
    Value value;
    bool refused;
    std::vector<std::pair<int, std::string>> warnings;
};

} // namespace

TEST(PropertyGridEvents, ValidationFollowsTheRowsTypeAndKey) {
    const Case cases[] = {
        // Text rows: the first reserved character is named, level 2.
        {RowText, "Comment", Value("a|b@c"), true, {{2, "'|' is a reserved character."}}},
        {RowText, "Comment", Value("[x]"), true, {{2, "'[' is a reserved character."}}},
        {RowText, "Comment", Value(std::string(5000, 'x')), false, {}},
        // Whole numbers: negatives, and the quantity's range (exact key).
        {RowWhole, "Quantity", Value(int32_t(0)), true, {{1, kQuantity}}},
        {RowWhole, "Quantity", Value(int32_t(-5)), true, {{1, kNegative}, {1, kQuantity}}},
        {RowWhole, "Quantity", Value(int32_t(1)), false, {}},
        {RowWhole, "Quantity", Value(int32_t(1000)), false, {}},
        {RowWhole, "Quantity", Value(int32_t(1001)), true, {{1, kQuantity}}},
        {RowWhole, "quantity", Value(int32_t(5000)), false, {}},
        {RowWhole, "DR", Value(int32_t(-1)), true, {{1, kNegative}}},
        {RowWhole, "DR", Value(int32_t(0)), false, {}},
        {RowWhole, "DR", Value(int32_t(5000)), false, {}},
        // Real numbers, bounds in single precision.
        {RowReal, "EmptySpace", Value(0.0), false, {}},
        {RowReal, "EmptySpace", Value(-0.5), true, {{1, kEmptySpace}}},
        {RowReal, "emptyspace", Value(0.0), true, {{1, kReal}}},
        {RowReal, "UserCost", Value(-250.0), false, {}},
        {RowReal, "UserWeight", Value(-1.0), false, {}},
        {RowReal, "UserVolume", Value(0.0), false, {}},
        {RowReal, "Thrust", Value(0.0), true, {{1, kReal}}},
        {RowReal, "Thrust", Value(0.001), false, {}},
        {RowReal, "Thrust", Value(0.00099999999), false, {}}, // rounds to the same Single
        {RowReal, "Thrust", Value(0.00099), true, {{1, kReal}}},
        {RowReal, "Thrust", Value(1.0E20), false, {}},
        {RowReal, "Thrust", Value(2.0E20), true, {{1, kReal}}},
        // Yes/no, list and dialog rows are never refused.
        {RowYesNo, "Robotic", Value(true), false, {}},
        {RowList, "TL", Value("16"), false, {}},
        {RowDialog, "StationFunction", Value("frmNotes"), false, {}},
    };
    for (const Case& c : cases) {
        // The value is cut to 20 characters so that the 5000-character comment does not flood a
        // failure message.
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.toString().substr(0, 20));
        PropertyRows grid;
        grid.AddRow(Value(), c.type);
        const int16_t row = grid.LastRow();
        grid.setRowType(row, c.type);
        grid.setRowKey(row, c.key);
        // Without this flag, a case whose handler was never called would pass with nothing
        // checked.
        bool seen = false;
        grid.ValidateRow = [&](int16_t r, bool& cancel) {
            Panel panel;
            setWarningSink(&panel);
            validatePropertyRow(grid, r, cancel);
            // The panel lives only as long as this handler call, so the sink must be cleared
            // before it goes out of scope.
            setWarningSink(nullptr);
            EXPECT_EQ(cancel, c.refused);
            EXPECT_EQ(panel.lines, c.warnings);
            seen = true;
        };
        grid.edit(row, c.value);
        EXPECT_TRUE(seen || c.type == RowDialog);
    }
}

TEST(PropertyGridEvents, ARealValueThatIsNoNumberFailsTheCheck) {
    PropertyRows grid;
    grid.AddRow(Value(), RowReal);
    grid.setRowType(grid.LastRow(), RowReal);
    grid.setRowKey(grid.LastRow(), "Thrust");
    grid.ValidateRow = [&](int16_t r, bool& cancel) {
        try {
            validatePropertyRow(grid, r, cancel);
            // Reached only when the check returns normally, which would mean the text was taken
            // for a number.
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::TypeMismatch);
            // The exception is swallowed here, so the handler itself has to cancel for edit() to
            // return false below.
            cancel = true;
        }
    };
    EXPECT_FALSE(grid.edit(grid.LastRow(), Value("lots")));
}
