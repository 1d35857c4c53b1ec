/*
 * Checks how a row is added to a property grid and what the grid then shows. The row type decides
 * how AddProperty() converts the value and whether it uses the choices, while the key and caption
 * together decide whether the row is read-only or a header. A table of cases runs through a fresh
 * grid each time. The order of appended rows and the number parser leadingNumber() are then tested
 * on their own.
 */
#include "sheets/AddProperty.h"
#include "SheetTestSupport.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// The first fields are the arguments of one call, with name as the label on a failure. The rest
// describe the resulting row, apart from its caption, type and key, which are checked against the
// arguments.
struct AddCase {
    const char* name;
    std::string caption;
    Value value;
    int16_t type;
    std::string key;
    Choices choices;
    // What the grid shows.
    Value shown;
    bool disabled;
    bool category;
    std::vector<std::string> offered;
};

// The gap in the middle shows that empty texts are dropped inside a nested list too, leaving steel
// and wood.
const StringArray kMaterials = {"steel", "", "wood"};

} // namespace

TEST(AddPropertyTest, RowsShowWhatTheRulesSay) {
    // A real row takes the number at the start of the value's text, so "12.5 lbs" gives 12.5 and
    // "lbs 12" gives 0. A Single goes through its text as well: 0.1f widened directly would be
    // about 0.1000000015, not 0.1. A nested list is expanded in place and ends the walk, so
    // "first", {"x", "y"}, "last" offers first, x and y. The exact key Disabled makes a row
    // read-only, and together with the exact caption Settings or Statistics it also makes a
    // header.
    const std::vector<AddCase> cases = {
        {"real from text with unit",
         "Weight",
         Value("12.5 lbs"),
         RowReal,
         "UserWeight",
         {},
         Value(12.5),
         false,
         false,
         {}},
        {"real from text without number",
         "Weight",
         Value("lbs 12"),
         RowReal,
         "UserWeight",
         {},
         Value(0.0),
         false,
         false,
         {}},
        {"real from empty value",
         "Weight",
         Value(),
         RowReal,
         "UserWeight",
         {},
         Value(0.0),
         false,
         false,
         {}},
        {"real Single through its text",
         "Space",
         Value(0.1f),
         RowReal,
         "EmptySpace",
         {},
         Value(0.1),
         false,
         false,
         {}},
        {"real negative with exponent",
         "Cost",
         Value("-1.5E+03 each"),
         RowReal,
         "UserCost",
         {},
         Value(-1500.0),
         false,
         false,
         {}},
        {"real whole number",
         "Cost",
         Value(int16_t{3}),
         RowReal,
         "UserCost",
         {},
         Value(3.0),
         false,
         false,
         {}},
        {"other types keep the value",
         "Count",
         Value(int32_t{5}),
         RowWhole,
         "Quantity",
         {},
         Value(int32_t{5}),
         false,
         false,
         {}},
        {"text keeps a numeric text",
         "Name",
         Value("12.5 lbs"),
         RowText,
         "Name",
         {},
         Value("12.5 lbs"),
         false,
         false,
         {}},
        {"empty texts are skipped",
         "Pick",
         Value("a"),
         RowList,
         "Pick",
         {"a", "", "b"},
         Value("a"),
         false,
         false,
         {"a", "b"}},
        {"numbers offered as decimal text",
         "TL",
         Value(int16_t{7}),
         RowList,
         "TL",
         {Value(int16_t{1}), Value(int32_t{16}), Value(2.5)},
         Value(int16_t{7}),
         false,
         false,
         {"1", "16", "2.5"}},
        {"nested list expanded, ends the walk",
         "Materials",
         Value("steel"),
         RowList,
         "Materials",
         {Value(kMaterials), "fourth"},
         Value("steel"),
         false,
         false,
         {"steel", "wood"}},
        {"texts before a nested list stay",
         "Materials",
         Value("x"),
         RowList,
         "Materials",
         {"first", Value(StringArray{"x", "y"}), "last"},
         Value("x"),
         false,
         false,
         {"first", "x", "y"}},
        {"choices only for list rows",
         "Count",
         Value(int16_t{1}),
         RowWhole,
         "Quantity",
         {"a", "b"},
         Value(int16_t{1}),
         false,
         false,
         {}},
        {"Disabled Cost read-only, no header",
         "Cost",
         Value("$0.00"),
         RowText,
         "Disabled",
         {},
         Value("$0.00"),
         true,
         false,
         {}},
        {"Disabled Settings is a header",
         "Settings",
         Value(""),
         RowText,
         "Disabled",
         {},
         Value(""),
         true,
         true,
         {}},
        {"Disabled Statistics is a header",
         "Statistics",
         Value(""),
         RowText,
         "Disabled",
         {},
         Value(""),
         true,
         true,
         {}},
        {"Statistics keyed DR is ordinary",
         "Statistics",
         Value(int16_t{2}),
         RowWhole,
         "DR",
         {},
         Value(int16_t{2}),
         false,
         false,
         {}},
        {"key compared with case",
         "Settings",
         Value(""),
         RowText,
         "disabled",
         {},
         Value(""),
         false,
         false,
         {}},
        {"caption compared with case",
         "settings",
         Value(""),
         RowText,
         "Disabled",
         {},
         Value(""),
         true,
         false,
         {}},
        {"a read-only list offers nothing",
         "Pick",
         Value("a"),
         RowList,
         "Disabled",
         {"a", "b"},
         Value("a"),
         true,
         false,
         {}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyRows grid;
        AddProperty(grid, c.caption, c.value, c.type, c.key, c.choices);
        ASSERT_EQ(grid.count(), 1);
        const ShownRow r = shownRows(grid).front();
        // The grid's caption carries a leading blank that the caller did not pass.
        EXPECT_EQ(r.caption, " " + c.caption);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.value, c.shown);
        EXPECT_EQ(r.disabled, c.disabled);
        EXPECT_EQ(r.category, c.category);
        EXPECT_EQ(r.choices, c.offered);
    }
}

TEST(AddPropertyTest, RowsAreAppendedInOrder) {
    PropertyRows grid;
    AddProperty(grid, "Settings", Value(""), RowText, "Disabled", {});
    AddProperty(grid, "DR", Value(int16_t{4}), RowWhole, "DR", {});
    ASSERT_EQ(grid.count(), 2);
    EXPECT_EQ(grid.RowCaption(grid.LastRow()), " DR");
    EXPECT_EQ(shownRows(grid)[0].caption, " Settings");
}

TEST(AddPropertyTest, LeadingNumberOfATextForm) {
    EXPECT_DOUBLE_EQ(leadingNumber("12.5 lbs"), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber("  -3"), -3.0);
    EXPECT_DOUBLE_EQ(leadingNumber(".5cf"), 0.5);
    // An exponent letter without digits after it is left out of the number, so the 2 still counts.
    EXPECT_DOUBLE_EQ(leadingNumber("2E"), 2.0);
    EXPECT_DOUBLE_EQ(leadingNumber("1.234568E+07"), 12345680.0);
    // Reading stops at the grouping comma, so a text with thousands separators yields just its
    // first group.
    EXPECT_DOUBLE_EQ(leadingNumber("1,234.00"), 1.0);
    EXPECT_DOUBLE_EQ(leadingNumber("True"), 0.0);
    EXPECT_DOUBLE_EQ(leadingNumber("-"), 0.0);
    // A number beyond the range of a double raises the overflow error instead of giving infinity.
    EXPECT_EQ(errorOf([] { leadingNumber("1E999"); }), err::Overflow);
}
