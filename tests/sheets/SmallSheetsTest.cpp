/*
 * Shows small sheets for components of an engine and compares the grid with the rows expected. The
 * values set on a component go through RecalculateVehicle, which brings the derived figures up to
 * date, and then through DisplayComponentProperties into the grid that the context shares with the
 * fixture. The custom builder is also called directly, to see that it leaves other kinds alone.
 */
#include "SheetTestSupport.h"
#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

class SmallSheetsTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    // Stands after grid and engine because members are initialised in declaration order and the
    // context is built from both.
    SheetContext ctx{grid, engine, true, 3000};

    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(1000, "2_", "1_", 0, "gadget", false));
        ASSERT_TRUE(engine.AddComponent(1100, "3_", "1_", 0, "Group", false));
    }
    Component& custom() { return engine.components().Item("2_"); }
};

} // namespace

TEST_F(SmallSheetsTest, TheCustomComponentShowsTheUsersFigures) {
    Component& c = custom();
    c.set("TL", Value(int16_t{9}));
    c.set("UserCost", Value(1234.5));
    c.set("UserWeight", Value(12.25));
    c.set("UserVolume", Value(8.0));
    c.set("PowerReqt", Value(0.5));
    c.set("Ruggedized", Value(true));
    c.set("DR", Value(int16_t{3}));
    // Comes after the last set, so that the figures under Statistics are worked out from the new
    // input.
    engine.RecalculateVehicle();

    DisplayComponentProperties(ctx, "2_");

    // Cost, weight and volume appear twice: as editable numbers under Settings and as formatted
    // texts under Statistics. The 24.00 sq ft match a cube of the 8 cf entered: side 2, six faces
    // of 4.
    const std::vector<ShownRow> expected = {
        {" Settings", RowText, "Disabled", Value(""), true, true, {}},
        {" Tech level", RowList, "TL", Value(int16_t{9}), false, false, texts(3, 16)},
        {" User Cost", RowReal, "UserCost", Value(1234.5), false, false, {}},
        {" User Weight", RowReal, "UserWeight", Value(12.25), false, false, {}},
        {" User Volume", RowReal, "UserVolume", Value(8.0), false, false, {}},
        {" Power Consumption", RowReal, "PowerReqt", Value(0.5), false, false, {}},
        {" Ruggedized", RowYesNo, "Ruggedized", Value(true), false, false, {}},
        {" DR", RowWhole, "DR", Value(int16_t{3}), false, false, {}},
        {" Statistics", RowText, "Disabled", Value(""), true, true, {}},
        {" Cost", RowText, "Disabled", Value("$1,234.50"), true, false, {}},
        {" Weight", RowText, "Disabled", Value("12.25 lbs"), true, false, {}},
        {" Volume", RowText, "Disabled", Value("8.00 cf"), true, false, {}},
        {" Surface Area", RowText, "Disabled", Value("24.00 sq ft"), true, false, {}},
        {" Hit Points", RowText, "Disabled", Value(int32_t{12}), true, false, {}},
    };
    const std::vector<ShownRow> rows = shownRows(grid);
    // Stops the test on a mismatch, since the loop indexes both lists up to the expected size.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(rows[i].caption, expected[i].caption);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].value, expected[i].value);
        EXPECT_EQ(rows[i].disabled, expected[i].disabled);
        EXPECT_EQ(rows[i].category, expected[i].category);
        EXPECT_EQ(rows[i].choices, expected[i].choices);
    }
}

TEST_F(SmallSheetsTest, UserFiguresMayBeZeroOrNegative) {
    custom().set("UserCost", Value(-250.0));
    custom().set("UserWeight", Value(0.0));
    engine.RecalculateVehicle();
    DisplayComponentProperties(ctx, "2_");
    const std::vector<ShownRow> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[2].value, Value(-250.0));
    // The minus sign follows the dollar sign.
    EXPECT_EQ(rows[9].value, Value("$-250.00"));
    EXPECT_EQ(rows[10].value, Value("0.00 lbs"));
    // No volume is set in this test, and the area comes out as zero.
    EXPECT_EQ(rows[12].value, Value("0.00 sq ft"));
}

TEST_F(SmallSheetsTest, TheCustomBuilderIgnoresEveryOtherKind) {
    // Takes in both neighbours of 1000. The key 2_ names a real custom component, so the kind code
    // passed in is what stops the builder.
    for (int16_t datatype : {int16_t{1}, int16_t{999}, int16_t{1001}, int16_t{1100}}) {
        grid.ClearRows();
        DisplayCustomComponentProperties(ctx, datatype, "2_");
        EXPECT_EQ(grid.count(), 0) << datatype;
        // Not even the look-up happens.
        EXPECT_EQ(errorOf([&] { DisplayCustomComponentProperties(ctx, datatype, "99_"); }), 0);
    }
}

TEST_F(SmallSheetsTest, TheHeaderOnlySheetIsOneCategoryHeader) {
    DisplayComponentProperties(ctx, "3_");
    const std::vector<ShownRow> rows = shownRows(grid);
    // The assert keeps rows[0] from being read on an empty list.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].caption, " Settings");
    EXPECT_EQ(rows[0].key, "Disabled");
    EXPECT_EQ(rows[0].type, RowText);
    EXPECT_EQ(rows[0].value, Value(""));
    EXPECT_TRUE(rows[0].disabled);
    EXPECT_TRUE(rows[0].category);
}
