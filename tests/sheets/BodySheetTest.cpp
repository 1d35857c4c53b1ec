/*
 * Checks the sheet that DisplayComponentProperties gives for a vehicle body. The fixture adds one
 * body under the key "1_", and each test shows its sheet and reads the rows back from the grid.
 * The first test fixes the complete layout for a new body, the second checks that changed settings
 * reach their rows, and the third gives the body contents, recalculates and checks how the figures
 * are written. Rows are addressed by position from 0, so a row added or moved in the layout shifts
 * the indexes in the other two tests.
 */
#include "SheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

class BodySheetTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    // Built from the grid and the engine, so it has to be declared after them: members are
    // initialised in the order of their declaration.
    SheetContext ctx{grid, engine, true, 6000};

    // A failed assertion here makes the test framework skip the test body, so no test runs without
    // its body component.
    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }
    Component& body() { return engine.components().Item("1_"); }
    std::vector<ShownRow> sheet() {
        DisplayComponentProperties(ctx, "1_");
        return shownRows(grid);
    }
};

} // namespace

TEST_F(BodySheetTest, TheBodySheetHasItsThirtySixRows) {
    const Texts frame = {"super-light", "extra-light", "light", "medium", "heavy", "extra-heavy"};
    const Texts materials = {"very cheap", "cheap",          "standard",
                             "expensive",  "very expensive", "advanced"};
    const Texts slope = {"none", "30 degrees", "60 degrees"};
    // In the rows below, the two flags after the value are disabled and category. The two headings
    // have both set, the figures have just the first, and the settings have neither. Headings and
    // figures share the key "Disabled", while a setting has the name of its member as key,
    // compared letter for letter, including the case.
    const Value no(false);
    // A new body: every setting at its default, every figure 0.
    const std::vector<ShownRow> expected = {
        {" Settings", RowText, "Disabled", Value(""), true, true, {}},
        {" Tech level", RowList, "TL", Value(int16_t{7}), false, false, texts(0, 16)},
        {" Compartmentalization",
         RowList,
         "Compartmentalization",
         Value("none"),
         false,
         false,
         {"none", "heavy", "total"}},
        {" Flexibody Option", RowYesNo, "FlexibodyOption", no, false, false, {}},
        {" Improved Flexibody Suspension", RowYesNo, "ImprovedSuspension", no, false, false, {}},
        {" Lifting Body", RowYesNo, "LiftingBody", no, false, false, {}},
        {" Top Deck", RowYesNo, "Topdeck", no, false, false, {}},
        {" % Covered Deck", RowWhole, "PercentCovered", Value(int16_t{0}), false, false, {}},
        {" % Flight Deck", RowWhole, "PercentFlightDeck", Value(int16_t{0}), false, false, {}},
        {" Flight Deck Option",
         RowList,
         "flightdeckoption",
         Value("none"),
         false,
         false,
         {"none", "landing pad", "angled flight deck"}},
        {" Slope Right", RowList, "sloper", Value("none"), false, false, slope},
        {" Slope Left", RowList, "slopel", Value("none"), false, false, slope},
        {" Slope Front", RowList, "slopeF", Value("none"), false, false, slope},
        {" Slope Back", RowList, "slopeb", Value("none"), false, false, slope},
        {" Empty Space", RowReal, "EmptySpace", Value(0.0), false, false, {}},
        {" Frame Strength", RowList, "FrameStrength", Value("medium"), false, false, frame},
        {" Materials", RowList, "Materials", Value("standard"), false, false, materials},
        {" Responsive", RowYesNo, "Responsive", no, false, false, {}},
        {" Robotic", RowYesNo, "Robotic", no, false, false, {}},
        {" Biomechanical", RowYesNo, "Biomechanical", no, false, false, {}},
        {" Living Metal", RowYesNo, "LivingMetal", no, false, false, {}},
        {" Statistics", RowText, "Disabled", Value(""), true, true, {}},
        {" Flotation Rating", RowText, "Disabled", Value(int32_t{0}), true, false, {}},
        {" Top Deck Area", RowText, "Disabled", Value("0.00 sq ft"), true, false, {}},
        {" Flight Deck Length", RowText, "Disabled", Value("0.00 ft"), true, false, {}},
        {" Flight Deck Area", RowText, "Disabled", Value("0.00 sq ft"), true, false, {}},
        {" Covered Deck Area", RowText, "Disabled", Value("0.00 sq ft"), true, false, {}},
        {" Deck Cost", RowText, "Disabled", Value("$0.00"), true, false, {}},
        {" Deck Weight", RowText, "Disabled", Value("0.00 lbs"), true, false, {}},
        {" Body Cost", RowText, "Disabled", Value("$0.00"), true, false, {}},
        {" Body Weight", RowText, "Disabled", Value("0.00 lbs"), true, false, {}},
        {" Body Surface Area", RowText, "Disabled", Value("0.00 sq ft"), true, false, {}},
        {" Body Volume", RowText, "Disabled", Value("0.00 cf"), true, false, {}},
        {" Access Space", RowText, "Disabled", Value("0.00 cf"), true, false, {}},
        {" Minimum Volume", RowText, "Disabled", Value(0.0f), true, false, {}},
        {" Hit Points", RowText, "Disabled", Value(int32_t{0}), true, false, {}},
    };
    const std::vector<ShownRow> rows = sheet();
    // Stops the test on a difference in length, since the loop would otherwise read past the end
    // of a shorter sheet.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Counts from 1, while the indexes in the other tests count from 0. The caption brings its
        // own leading space, so the trace reads "row 2 Tech level".
        SCOPED_TRACE("row " + std::to_string(i + 1) + expected[i].caption);
        EXPECT_EQ(rows[i].caption, expected[i].caption);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].value, expected[i].value);
        EXPECT_EQ(rows[i].disabled, expected[i].disabled);
        EXPECT_EQ(rows[i].category, expected[i].category);
        EXPECT_EQ(rows[i].choices, expected[i].choices);
    }
}

TEST_F(BodySheetTest, EditableRowsShowTheBodysCurrentSettings) {
    body().set("TL", Value(int16_t{12}));
    // The names used here differ in case from some row keys, such as "TopDeck" against "Topdeck"
    // and "SlopeF" against "slopeF", but must reach the same settings.
    body().set("TopDeck", Value(true));
    body().set("FlightDeckOption", Value("landing pad"));
    body().set("SlopeF", Value("60 degrees"));
    body().set("EmptySpace", Value(2.5f));
    body().set("Materials", Value("advanced"));
    body().set("LivingMetal", Value(true));
    const std::vector<ShownRow> rows = sheet();
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[1].value, Value(int16_t{12}));
    EXPECT_EQ(rows[1].choices, texts(0, 16)); // whatever the body's own tech level
    EXPECT_EQ(rows[6].value, Value(true));
    EXPECT_EQ(rows[9].value, Value("landing pad"));
    EXPECT_EQ(rows[12].value, Value("60 degrees"));
    // Set as a single and shown as a double. The number 2.5 is exact in both, so the comparison
    // needs no tolerance.
    EXPECT_EQ(rows[14].value, Value(2.5));
    EXPECT_EQ(rows[16].value, Value("advanced"));
    EXPECT_EQ(rows[20].value, Value(true));
}

TEST_F(BodySheetTest, FiguresShowInTheirForms) {
    // Enough contents for figures in the thousands.
    ASSERT_TRUE(engine.AddComponent(1000, "2_", "1_", 0, "hold", false));
    // The hold lies in the body, so its 20000 cf count towards the body's own volume. From this
    // come 2000 cf of access space and 22000 cf in all, enough to put a thousands separator into
    // the text.
    engine.components().Item("2_").set("UserVolume", Value(20000.0));
    body().set("FrameStrength", Value("extra-heavy"));
    body().set("Materials", Value("very expensive"));
    // Until this call the figures stay at 0, as the first test shows for a new body.
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet();
    ASSERT_EQ(rows.size(), 36u);

    // Figures shown as read keep the member's own value and type.
    EXPECT_EQ(rows[22].value, body().get("FloatationRating"));
    EXPECT_EQ(rows[22].value.type(), ValueType::Long);
    // The minimum volume is shown as a bare single, with neither separator nor unit, although the
    // volume two rows above it has both.
    EXPECT_EQ(rows[34].value, Value(22000.0f)); // 20000 housed + 10% access space
    EXPECT_EQ(rows[35].value, body().get("HitPoints"));
    EXPECT_EQ(rows[35].value.type(), ValueType::Long);
    // Without this, the comparison with the member would also pass if both were still 0.
    EXPECT_NE(rows[35].value, Value(int32_t{0}));

    // Money and measures: the figure in the format "standard" with "$" or a unit.
    struct Form {
        size_t row;
        const char* member;
        const char* prefix;
        const char* unit;
    };
    // Each entry pairs a row index with the member behind it and the text around the number. Cost
    // has a prefix and no unit, and the measures have a unit with its leading space and no prefix.
    for (const Form& f : {Form{29, "Cost", "$", ""}, Form{30, "Weight", "", " lbs"},
                          Form{31, "SurfaceArea", "", " sq ft"}, Form{32, "Volume", "", " cf"},
                          Form{33, "AccessSpace", "", " cf"}}) {
        SCOPED_TRACE(f.member);
        const float figure = body().get(f.member).asSingle();
        // Keeps the check meaningful: a figure below 1000 would have no thousands separator to
        // test.
        EXPECT_GT(figure, 1000.0f);
        EXPECT_EQ(rows[f.row].value, Value(std::string(f.prefix) + fmt::standard(figure) + f.unit));
    }
    // Written out in full because the loop builds its expected texts with fmt::standard and would
    // not notice a change in that format itself.
    EXPECT_EQ(rows[32].value, Value("22,000.00 cf"));
}
