/*
 * Checks the property sheets of the power and fuel kinds, 400 to 499: their rows, the values in
 * them and how edits reach the component. sheetCases pairs kinds with expected tables, built from
 * small row helpers and a common skeleton, and three tests walk through it. The fixture tests add
 * components to a design with a body, set members, recalculate where figures depend on it, and
 * read the sheet back by caption or position. Two tests call the power sheet builder directly, and
 * the last of them runs on a small kind table whose engine list the test controls.
 */
#include "SheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// A row as the sheet tables state it.
struct Line {
    // Written without the grid's leading blank, which expectTable and valueOf put in front before
    // they compare.
    std::string caption;
    int16_t type = RowText;
    // A row with this key is read-only, so a Line given only a caption describes a header or a
    // figure.
    std::string key = "Disabled";
    Texts choices = {};
};
using Table = std::vector<Line>;

// The braces fill in the caption alone; type, key and choices keep the defaults of a read-only
// row.
Line figure(const std::string& caption) {
    return {caption};
}
// The choices come by value so that a caller's temporary list can be moved into the row.
Line editable(const std::string& caption, int16_t type, const std::string& key,
              Texts choices = {}) {
    return {caption, type, key, std::move(choices)};
}

// The parts are appended in the order given, and that order is the row order expected on the
// sheet. An empty part adds nothing, which lets powerSystem take optional groups.
Table join(std::initializer_list<Table> parts) {
    Table out;
    for (const Table& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The closing rows of the sheets built by powerSystem and of kinds 418 and 419. Fuel stores put
// their fuel figures between Volume and Surface Area, so their tables spell these rows out
// instead.
const Table kTail = {figure("Cost"), figure("Weight"), figure("Volume"), figure("Surface Area"),
                     figure("Hit Points")};
const Line kTechLevel = editable("Tech level", RowList, "TL", texts(0, 16));

// The skeleton every power system sheet follows.
Table powerSystem(const Table& settings, const Table& leading = {}, const Table& trailing = {}) {
    // Without extras this gives 14 rows: three to open, three from Ruggedized to Statistics, three
    // for the power budget and five in the tail. Settings go in after Quantity, leading figures
    // before Power Output and trailing ones after Remaining. The rewind sheet has two settings and
    // one trailing figure, hence 17 rows.
    return join({{figure("Settings"), kTechLevel, editable("Quantity", RowWhole, "Quantity")},
                 settings,
                 {editable("Ruggedized", RowYesNo, "Ruggedized"), editable("DR", RowWhole, "DR"),
                  figure("Statistics")},
                 leading,
                 {figure("Power Output"), figure("Consumed"), figure("Remaining")},
                 trailing,
                 kTail});
}

// Sheets differ in how they spell this key, and expectTable compares keys letter by letter. Sheets
// that use "DesiredOutput" must therefore pass it, although both spellings reach the same member.
Line output(const std::string& key = "DesiredOutPut") {
    return editable("Output", RowReal, key);
}
Line fuelType(Texts fuels) {
    return editable("Fuel Type", RowList, "FuelType", std::move(fuels));
}

// One expected table shared by several kinds. The sheet text is only a label for failure messages.
struct SheetCase {
    const char* sheet;
    std::vector<int16_t> kinds;
    Table rows;
};

// Together with the codes listed in KindsWithoutASheetLeaveTheGridEmpty, these kinds account for
// each code from 400 to 499 exactly once. A kind that gains or loses a sheet has to move from one
// list to the other. The cases are built again on each call, so a test may use them freely.
std::vector<SheetCase> sheetCases() {
    // The caption differs from sheet to sheet, but stored capacity, power drawn and max power all
    // edit the same key as the plain output row.
    const Line storedCapacity = editable("Stored Capacity (kWs)", RowReal, "DesiredOutPut");
    const Line closedCycle = editable("Closed Cycle?", RowYesNo, "ClosedCycle");
    const Table closedCycleFigures = {figure("Fuel Consumption"), figure("LOX Consumption")};
    const Table fuelFigures = {figure("Fuel Cost"), figure("Fuel Weight")};
    // These sheets differ only in their fuel list. Their output row edits UnModifiedOutput, not
    // the desired output, and the empty braces mean that no figure stands before Power Output.
    auto fuelChoice = [](Texts fuels) {
        return powerSystem(
            {editable("Output", RowReal, "UnModifiedOutput"), fuelType(std::move(fuels))}, {},
            {figure("Fuel Consumption")});
    };
    // Kinds 418 and 419 do not use the skeleton: they have no tech level, quantity or power budget
    // and come to ten rows each. The fuel stores have a tech level but neither quantity nor power
    // budget. The order of the cases has no effect on the checks.
    return {
        {"Maximum Output",
         {401},
         powerSystem({editable("Maximum Output", RowReal, "MaxOutPut"),
                      editable("Combined Operator ST", RowWhole, "CombinedST")})},
        {"endurance",
         {427, 428, 429, 430, 431, 432},
         powerSystem({output()}, {figure("Endurance")})},
        {"magic cost",
         {433, 435, 436},
         powerSystem({output(), editable("Cost for Magic", RowReal, "MagicCost")})},
        {"plain output", {437, 438, 439, 440}, powerSystem({output()})},
        {"power drawn", {441}, powerSystem({editable("Power Drawn", RowReal, "DesiredOutPut")})},
        {"max power", {442, 443}, powerSystem({editable("Max Power", RowReal, "DesiredOutPut")})},
        {"rewind",
         {444},
         powerSystem(
             {storedCapacity, editable("Powered Rewind Mechanism?", RowYesNo, "PoweredRewinder")},
             {}, {figure("Rewind Motor ST")})},
        {"cell", {445, 446, 447}, powerSystem({storedCapacity})},
        {"cell with cell type",
         {448, 449},
         powerSystem({storedCapacity, editable("Cell Type", RowList, "CellType",
                                               {"custom", "AA", "A", "B", "C", "D", "E"})})},
        {"two-fuel",
         {402, 403, 404},
         powerSystem({output("DesiredOutput"), fuelType({"coal", "wood"})}, {},
                     {figure("Fuel Consumption")})},
        {"two-fuel, diesel",
         {405},
         powerSystem({output("DesiredOutput"), fuelType({"coal", "diesel fuel"})}, {},
                     {figure("Fuel Consumption")})},
        {"fuel choice, gasoline",
         {406, 408, 409},
         fuelChoice({"gasoline", "propane", "ethanol", "methanol"})},
        {"fuel choice, diesel",
         {412, 413, 414, 416, 417},
         fuelChoice({"diesel fuel", "propane", "ethanol", "methanol"})},
        {"fuel choice, multifuel",
         {474, 475, 476},
         fuelChoice({"gasoline", "diesel fuel", "aviation gas", "ethanol", "methanol"})},
        {"fuel choice, aviation", {407, 410, 411, 477, 478, 479}, fuelChoice({"aviation gas"})},
        {"fuel choice, hydrogen", {480}, fuelChoice({"hydrogen"})},
        {"closed cycle with fuel type",
         {420, 422},
         powerSystem({output(),
                      fuelType({"gasoline", "diesel fuel", "alcohol", "aviation gas", "jet fuel"}),
                      closedCycle},
                     {}, closedCycleFigures)},
        {"closed cycle",
         {421, 423, 424, 425},
         powerSystem({output(), closedCycle}, {}, closedCycleFigures)},
        {"fuel rod",
         {426},
         powerSystem({output("DesiredOutput")}, {figure("Endurance")},
                     {figure("Fuel Rods Installed"), figure("Fuel Rod Added Cost")})},
        {"boost",
         {418},
         join({{figure("Settings"), editable("Ruggedized", RowYesNo, "Ruggedized"),
                editable("DR", RowWhole, "DR"), figure("Statistics"), figure("Max Boost Length")},
               kTail})},
        {"power plant assignment",
         {419},
         join({{figure("Settings"),
                editable("Assigned Power Plants", RowList, "PowerPlants", {"none"}),
                editable("Ruggedized", RowYesNo, "Ruggedized"), editable("DR", RowWhole, "DR"),
                figure("Statistics")},
               kTail})},
        {"cubic-foot fuel store",
         {450, 451},
         join({{figure("Settings"), kTechLevel,
                editable("Capacity (cubic ft.)", RowReal, "Capacity"),
                editable("Ruggedized", RowYesNo, "Ruggedized"), editable("DR", RowWhole, "DR"),
                figure("Statistics"), figure("Cost"), figure("Weight"), figure("Volume")},
               fuelFigures,
               {figure("Surface Area"), figure("Hit Points")}})},
        {"fuel tank",
         {452, 453, 454, 455, 456, 457},
         join({{figure("Settings"), kTechLevel, editable("Capacity (gallons)", RowReal, "Capacity"),
                editable("Fuel Type", RowList, "Fuel",
                         {"ethanol", "methanol", "aviation gas", "cadmium", "diesel", "gasoline",
                          "jet fuel", "rocket fuel", "water", "hydrogen", "metal/LOX",
                          "oxygen (LOX)", "propane/LNG"}),
                editable("Ruggedized", RowYesNo, "Ruggedized"), editable("DR", RowWhole, "DR"),
                figure("Statistics"), figure("Fire"), figure("Tank Cost"), figure("Tank Weight"),
                figure("Tank Volume"), figure("Fuel Fire")},
               fuelFigures,
               {figure("Surface Area"), figure("Hit Points")}})},
        {"gram fuel store",
         {473},
         join({{figure("Settings"), kTechLevel, editable("Capacity (grams)", RowReal, "Capacity"),
                editable("Failsafe Points", RowWhole, "FailSafePoints"),
                editable("Ruggedized", RowYesNo, "Ruggedized"), editable("DR", RowWhole, "DR"),
                figure("Statistics"), figure("Cost"), figure("Weight"), figure("Volume")},
               fuelFigures,
               {figure("Surface Area"), figure("Hit Points")}})},
    };
}

// The design starts with only a body, and each test gets its own engine and grid, so keys and rows
// do not carry over between tests.
class PowerSheetsTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    // Members are initialised in the order they are declared, so engine and grid must stay above
    // the context that is built from them.
    SheetContext ctx{grid, engine, true, 6000};
    // Starts at 2 because SetUp gives "1_" to the body.
    int next = 2;

    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }

    // Puts the component on the body and returns its new key. The name matters only to the link
    // sheet, which offers engines by name.
    std::string add(int16_t datatype, const std::string& name = "part") {
        const std::string key = std::to_string(next++) + "_";
        // EXPECT and not ASSERT, since a fatal gtest assertion needs a function that returns void.
        EXPECT_TRUE(engine.AddComponent(datatype, key, "1_", 0, name, false)) << datatype;
        return key;
    }
    Component& item(const std::string& key) { return engine.components().Item(key); }
    // Goes through the general entry point, which is given only the key, so the sheet follows from
    // the component itself. Tests that need to choose the kind freely call
    // DisplayPowerAndFuelProperties instead.
    std::vector<ShownRow> sheet(const std::string& key) {
        DisplayComponentProperties(ctx, key);
        return shownRows(grid);
    }
    // The value of the row with this caption.
    static Value valueOf(const std::vector<ShownRow>& rows, const std::string& caption) {
        // Compares the whole caption, so "Output" does not find "Power Output". The first match
        // wins.
        for (const ShownRow& r : rows)
            if (r.caption == " " + caption)
                return r.value;
        // Marks the test as failed but lets it go on with an empty value, so a missing row is
        // reported by name.
        ADD_FAILURE() << "no row " << caption;
        return Value();
    }
};

void expectTable(const std::vector<ShownRow>& rows, const Table& expected) {
    // Fatal, because the loop indexes rows by the length of the expected table. It leaves only
    // this function; the calling test goes on with its next kind.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + " " + expected[i].caption);
        EXPECT_EQ(rows[i].caption, " " + expected[i].caption);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].choices, expected[i].choices);
        // The tables do not state this flag: it follows from the key. A row cannot be expected to
        // carry a member key and be disabled at once.
        const bool readOnly = expected[i].key == "Disabled";
        EXPECT_EQ(rows[i].disabled, readOnly);
        // Only the two headers are categories; other read-only rows, such as Cost, must not be
        // marked as one.
        EXPECT_EQ(rows[i].category, readOnly && (expected[i].caption == "Settings" ||
                                                 expected[i].caption == "Statistics"));
    }
}

} // namespace

// A new engine and grid for each kind keep the kinds apart, which matters for the link sheet: its
// choices depend on what else is in the design.
TEST(PowerSheets, EveryKindShowsTheRowsOfItsSheet) {
    for (const SheetCase& c : sheetCases()) {
        for (int16_t kind : c.kinds) {
            SCOPED_TRACE(std::string(c.sheet) + " sheet, kind " + std::to_string(kind));
            // Alone on a body, so the link finds no engine to offer.
            DesignEngine engine;
            PropertyRows grid;
            SheetContext ctx{grid, engine, true, 6000};
            ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
            ASSERT_TRUE(engine.AddComponent(kind, "2_", "1_", 0, "part", false));
            DisplayComponentProperties(ctx, "2_");
            expectTable(shownRows(grid), c.rows);
        }
    }
}

TEST_F(PowerSheetsTest, KindsWithoutASheetLeaveTheGridEmpty) {
    // A component of a kind that does have a sheet, so an empty grid can only come from the kind
    // passed in the call.
    const std::string key = add(437);
    std::vector<int16_t> kinds = {400, 415, 434};
    for (int16_t d = 458; d <= 472; ++d)
        kinds.push_back(d);
    for (int16_t d = 481; d <= 499; ++d)
        kinds.push_back(d);
    for (int16_t d : kinds) {
        // Without this, rows left by an earlier code would be counted again for the next one.
        grid.ClearRows();
        DisplayPowerAndFuelProperties(ctx, d, key);
        EXPECT_EQ(grid.count(), 0) << d;
    }
    // The component is looked up before the kind is looked at.
    EXPECT_EQ(errorOf([&] { DisplayPowerAndFuelProperties(ctx, 415, "99_"); }), err::InvalidCall);
    // Kind 437 has a sheet and 415 has none, yet both calls fail in the same way.
    EXPECT_EQ(errorOf([&] { DisplayPowerAndFuelProperties(ctx, 437, "99_"); }), err::InvalidCall);
}

TEST_F(PowerSheetsTest, TheRewindSheetShowsItsValues) {
    const std::string key = add(444);
    Component& spring = item(key);
    spring.set("TL", Value(int16_t{5}));
    spring.set("Quantity", Value(int16_t{2}));
    spring.set("DesiredOutPut", Value(1800.0));
    spring.set("PoweredRewinder", Value(true));
    spring.set("DR", Value(int16_t{4}));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    // The 14 rows of the skeleton, the two settings and the motor figure. The list below is
    // matched by index, so its order must follow the sheet.
    ASSERT_EQ(rows.size(), 17u);

    // Headers hold an empty text. Settings appear as plain typed values, while the power, cost,
    // weight, volume and area figures are formatted texts with a unit or "$". Nothing draws on the
    // spring, so Consumed is zero and Remaining equals the output.
    const std::vector<Value> values = {
        Value(""),
        Value(int16_t{5}),
        Value(int16_t{2}),
        Value(1800.0),
        Value(true),
        Value(false),
        Value(int16_t{4}),
        Value(""),
        Value(fmt::standard(spring.get("Output").toDouble()) + " kW"),
        Value("0.00 kW"),
        Value(fmt::standard(spring.get("Output").toDouble()) + " kW"),
        spring.get("MotorST"),
        Value("$" + fmt::standard(spring.get("Cost").toDouble())),
        Value(fmt::standard(spring.get("Weight").toDouble()) + " lbs"),
        Value(fmt::standard(spring.get("Volume").toDouble()) + " cf"),
        Value(fmt::standard(spring.get("SurfaceArea").toDouble()) + " sq ft"),
        spring.get("HitPoints"),
    };
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(rows[i].value, values[i]) << rows[i].caption;
    // Each spring stores five times the 360 kWs of the kind's base size, so the
    // two give ten times its 0.1 kW.
    EXPECT_EQ(rows[8].value, Value("1.00 kW"));
    // The values above were compared with the component's own members; these checks also fix the
    // types the rows carry.
    EXPECT_EQ(rows[11].value.type(), ValueType::Integer);
    // Shows that a powered rewinder has a motor figure above zero, so the zero expected below is a
    // real change.
    EXPECT_GT(rows[11].value.toLong(), 0);
    EXPECT_EQ(rows[16].value.type(), ValueType::Long);

    // Wound by hand, there is no motor.
    spring.set("PoweredRewinder", Value(false));
    // There is no recalculation in between: the figure must be zero as soon as the setting is off.
    EXPECT_EQ(valueOf(sheet(key), "Rewind Motor ST"), Value(int16_t{0}));
}

TEST_F(PowerSheetsTest, RemainingIsOutputLessWhatTheConsumersDraw) {
    const std::string plantKey = add(437);
    const std::string laserKey = add(129); // draws 5 kW
    Component& plant = item(plantKey);
    // The plant holds the keys of the components it feeds; this call links the laser, whose 5 kW
    // then shows as Consumed.
    plant.call("AddPowerConsumptionKey", {Value(laserKey)});

    // The output to set, then the texts expected for Power Output and Remaining.
    struct Case {
        double output;
        const char* shown;
        const char* remaining;
    };
    // The three cases lie above, at and below the 5 kW drawn. The last shows that a shortfall
    // appears as a negative number, 2 - 5 = -3, and is not cut off at zero.
    for (const Case& c : {Case{12.5, "12.50 kW", "7.50 kW"}, Case{5, "5.00 kW", "0.00 kW"},
                          Case{2, "2.00 kW", "-3.00 kW"}}) {
        SCOPED_TRACE(c.output);
        plant.set("DesiredOutPut", Value(c.output));
        engine.RecalculateVehicle();
        const std::vector<ShownRow> rows = sheet(plantKey);
        // The setting stays a plain number, while the figure for the same output below is a text
        // with its unit.
        EXPECT_EQ(valueOf(rows, "Output"), Value(c.output));
        EXPECT_EQ(valueOf(rows, "Power Output"), Value(c.shown));
        EXPECT_EQ(valueOf(rows, "Consumed"), Value("5.00 kW"));
        EXPECT_EQ(valueOf(rows, "Remaining"), Value(c.remaining));
    }
}

TEST_F(PowerSheetsTest, TheFuelChoiceOutputRowEditsTheUnmodifiedOutput) {
    const std::string key = add(412);
    Component& engineItem = item(key);
    engineItem.set("UnModifiedOutput", Value(120.0));
    engineItem.set("Quantity", Value(int16_t{2}));
    engineItem.set("FuelType", Value("propane"));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    // Index 3 is the first setting after the header, tech level and quantity.
    EXPECT_EQ(rows[3].key, "UnModifiedOutput");
    EXPECT_EQ(rows[3].value, Value(120.0));
    EXPECT_EQ(valueOf(rows, "Fuel Type"), Value("propane"));
    // The setting is per unit and the figure covers both: 120 x 2 = 240.
    EXPECT_EQ(valueOf(rows, "Power Output"), Value("240.00 kW"));
    // Consumption is shown as the engine gives it, with no unit.
    EXPECT_EQ(valueOf(rows, "Fuel Consumption"), engineItem.get("FuelConsumption"));
    // Keeps the comparison above from passing on a figure that is zero on both sides.
    EXPECT_GT(engineItem.get("FuelConsumption").toDouble(), 0);
}

TEST_F(PowerSheetsTest, FiguresNamedAloneShowAsTheComponentGivesThem) {
    // Endurance and boost length carry their unit after the unformatted figure.
    const std::string fusion = add(427);
    const std::string rods = add(426);
    const std::string boost = add(418);
    const std::string turbine = add(420);
    item(turbine).set("ClosedCycle", Value(true));
    engine.RecalculateVehicle();

    // The first check ties the text to the member, the second fixes the text itself.
    EXPECT_EQ(valueOf(sheet(fusion), "Endurance"),
              Value(item(fusion).get("Endurance").toString() + " yrs"));
    EXPECT_EQ(valueOf(sheet(fusion), "Endurance"), Value("25 yrs"));
    EXPECT_EQ(valueOf(sheet(boost), "Max Boost Length"), Value("30 seconds"));

    const std::vector<ShownRow> rodRows = sheet(rods);
    EXPECT_EQ(rodRows[7].caption, " Endurance"); // before the power budget
    EXPECT_EQ(rodRows[8].caption, " Power Output");
    // The two fuel rod captions have no members of their own: they show FuelConsumption and
    // FuelCost.
    EXPECT_EQ(valueOf(rodRows, "Fuel Rods Installed"), item(rods).get("FuelConsumption"));
    EXPECT_EQ(valueOf(rodRows, "Fuel Rod Added Cost"), item(rods).get("FuelCost"));
    EXPECT_TRUE(valueOf(rodRows, "Fuel Rod Added Cost").isNumber()); // no "$"

    const std::vector<ShownRow> turbineRows = sheet(turbine);
    EXPECT_EQ(valueOf(turbineRows, "LOX Consumption"), item(turbine).get("LOXConsumption"));
    // A closed cycle must use some LOX, otherwise the zero for an open cycle below would prove
    // nothing.
    EXPECT_GT(item(turbine).get("LOXConsumption").toDouble(), 0);
    // As with the rewind motor, the figure is read again without a recalculation.
    item(turbine).set("ClosedCycle", Value(false));
    EXPECT_EQ(valueOf(sheet(turbine), "LOX Consumption"), Value(0.0f));
}

// Each value is set under the key the row carries and read back under the member's name. Several
// pairs differ in case, such as "CellType" and "celltype", so the test relies on member lookup
// ignoring case.
TEST_F(PowerSheetsTest, EditedRowsWriteTheMembersTheirKeysName) {
    struct Case {
        int16_t kind;
        const char* key;
        Value value;
        const char* member;
    };
    // The fractions are exact in binary, so a member that stores a single instead of a double
    // still gives the same text.
    const Case cases[] = {
        {401, "MaxOutPut", Value(0.75), "MaxOutput"},
        {437, "DesiredOutPut", Value(3.5), "DesiredOutput"},
        {441, "DesiredOutPut", Value(4.5), "DesiredOutput"},
        {442, "DesiredOutPut", Value(5.5), "DesiredOutput"},
        {403, "DesiredOutput", Value(6.5), "DesiredOutput"},
        {448, "CellType", Value("AA"), "celltype"},
        {433, "MagicCost", Value(2.25), "MagicCost"}, // fractional
        {450, "Capacity", Value(12.5), "capacity"},
        {453, "Capacity", Value(30.5), "capacity"},
        {473, "Capacity", Value(2.5), "capacity"},
        {419, "PowerPlants", Value("none"), "PowerPlants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string key = add(c.kind);
        item(key).set(c.key, c.value);
        // Compared as texts because the member may hold another numeric type than the value
        // written to it.
        EXPECT_EQ(item(key).get(c.member).toString(), c.value.toString());
        // Without this flag, a sheet that lacks the row would pass, since the loop would then
        // check nothing.
        bool shown = false;
        for (const ShownRow& r : sheet(key))
            if (r.key == c.key) {
                EXPECT_EQ(r.value.toString(), c.value.toString());
                shown = true;
            }
        EXPECT_TRUE(shown);
    }
}

// The kinds all go into one design that grows as the loops run, so later components are checked
// beside the earlier ones.
TEST_F(PowerSheetsTest, EveryEditableRowFitsItsMember) {
    for (const SheetCase& sc : sheetCases()) {
        for (int16_t kind : sc.kinds) {
            const std::string key = add(kind);
            Component& c = item(key);
            for (const ShownRow& r : sheet(key)) {
                if (r.key == "Disabled")
                    continue;
                SCOPED_TRACE(std::to_string(kind) + r.caption);
                ASSERT_TRUE(c.has(r.key));
                const ValueType t = c.get(r.key).type();
                // The row type fixes what the editor hands back, so the member must be able to
                // take it: yes/no needs a Boolean, whole numbers an Integer or Long, real numbers
                // a Single or Double.
                switch (r.type) {
                case RowYesNo:
                    EXPECT_EQ(t, ValueType::Boolean);
                    break;
                case RowWhole:
                    EXPECT_TRUE(t == ValueType::Integer || t == ValueType::Long);
                    break;
                case RowReal:
                    EXPECT_TRUE(t == ValueType::Single || t == ValueType::Double);
                    break;
                case RowList:
                    // Tech level is the one list row backed by a number. Its choices are texts all
                    // the same, which is why the shown value is turned into a text before the
                    // search.
                    EXPECT_EQ(t, r.key == "TL" ? ValueType::Integer : ValueType::String);
                    // A new component shows one of its own choices.
                    EXPECT_NE(std::find(r.choices.begin(), r.choices.end(), r.value.toString()),
                              r.choices.end());
                    break;
                // None of these sheets has an editable row of another type, so a free text row
                // fails here until a case is added for it.
                default:
                    ADD_FAILURE() << "unexpected row type " << r.type;
                }
                // Writing back the value just shown must raise no error, as when a user confirms a
                // row unchanged.
                EXPECT_EQ(errorOf([&] { c.set(r.key, r.value); }), 0);
            }
        }
    }
}

TEST_F(PowerSheetsTest, BuildingASheetChangesNothing) {
    std::vector<std::string> keys;
    for (const SheetCase& sc : sheetCases())
        for (int16_t kind : sc.kinds)
            keys.push_back(add(kind));
    // Done once before the snapshots, so that they hold calculated figures and not those of newly
    // added parts.
    engine.RecalculateVehicle();
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const PropertyList before = item(key).listProperties();
        // Built twice, so a change that shows only when a sheet is built again is caught as well.
        sheet(key);
        sheet(key);
        EXPECT_EQ(item(key).listProperties(), before);
    }
}

TEST_F(PowerSheetsTest, TheSettingSizesThePlant) {
    // Twice the output: twice the power, weight and cost; a store's capacity
    // sizes the store and the fuel it carries.
    const std::string plantKey = add(406);
    const std::string tankKey = add(452);
    engine.RecalculateVehicle();
    Component& plant = item(plantKey);
    Component& tank = item(tankKey);
    // The old figures are copied into floats here because plant and tank refer to the live
    // components, whose members change with the next recalculation.
    const float weight = plant.get("Weight").toSingle();
    const float output = plant.get("Output").toSingle();
    const float tankWeight = tank.get("Weight").toSingle();
    const float fuelWeight = tank.get("FuelWeight").toSingle();
    // With the default quantity the output equals the setting, so doubling the one can be checked
    // against the other.
    EXPECT_FLOAT_EQ(output, plant.get("UnModifiedOutput").toSingle());

    plant.set("UnModifiedOutput", Value(2 * output));
    tank.set("Capacity", Value(2 * tank.get("capacity").toDouble()));
    // Weight and fuel weight are derived from the settings, and the checks below read them after
    // this pass.
    engine.RecalculateVehicle();
    EXPECT_FLOAT_EQ(plant.get("Output").toSingle(), 2 * output);
    EXPECT_FLOAT_EQ(plant.get("Weight").toSingle(), 2 * weight);
    EXPECT_FLOAT_EQ(tank.get("Weight").toSingle(), 2 * tankWeight);
    EXPECT_FLOAT_EQ(tank.get("FuelWeight").toSingle(), 2 * fuelWeight);
    // The fuel's weight is counted in the vehicle's payload.
    EXPECT_FLOAT_EQ(item("1_").get("UsualInternalPayload").toSingle(), 2 * fuelWeight);
}

TEST_F(PowerSheetsTest, FuelStoreFiguresStandBesideTheStoresOwn) {
    const std::string tankKey = add(455);
    Component& tank = item(tankKey);
    tank.set("Capacity", Value(1000.0));
    tank.set("Fuel", Value("diesel"));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(tankKey);
    EXPECT_EQ(valueOf(rows, "Capacity (gallons)"), Value(1000.0));
    EXPECT_EQ(valueOf(rows, "Fuel Type"), Value("diesel"));
    // The "Tank" captions show the ordinary Cost and Weight members of the store, in the usual
    // format.
    EXPECT_EQ(valueOf(rows, "Tank Cost"), Value("$" + fmt::standard(tank.get("Cost").toDouble())));
    EXPECT_EQ(valueOf(rows, "Tank Weight"),
              Value(fmt::standard(tank.get("Weight").toDouble()) + " lbs"));
    // The stored fuel's figures: no "$", no unit, no number format.
    EXPECT_EQ(valueOf(rows, "Fuel Cost"), tank.get("FuelCost"));
    EXPECT_EQ(valueOf(rows, "Fuel Weight"), tank.get("FuelWeight"));
    // Above 1,000 for 1,000 gallons, so the figure compared above is a real weight and not an
    // empty one.
    EXPECT_GT(tank.get("FuelWeight").toDouble(), 1000.0);
    EXPECT_EQ(valueOf(rows, "Fire"), tank.get("Fire"));
    EXPECT_EQ(valueOf(rows, "Fuel Fire"), tank.get("FuelFire"));
}

TEST_F(PowerSheetsTest, TheLinkOffersTheDesignsCombustionEngines) {
    // The names are what the link offers, and the order of adding is the order in which the
    // choices appear after "none".
    add(406, "Main engine");
    add(437, "Windmill"); // no combustion engine
    add(478, "Turboshaft");
    const std::string link = add(419);
    // Picks the second engine, so the row must show the stored choice and not simply the first
    // entry.
    item(link).set("PowerPlants", Value("Turboshaft"));
    const std::vector<ShownRow> rows = sheet(link);
    EXPECT_EQ(rows[1].value, Value("Turboshaft"));
    // The windmill is left out although it is a power plant with a sheet of its own.
    EXPECT_EQ(rows[1].choices, (Texts{"none", "Main engine", "Turboshaft"}));
}

namespace {

// A link whose engine list is whatever the test sets in `answer`.
Value gAnswer;
// Ignores the component and the arguments and reads gAnswer at the time of the call, so a test can
// change the list without building a new kind table.
Value answer(Component&, const std::vector<Value>&) {
    return gAnswer;
}

const KindTable& linkKinds() {
    // Built on the first call and kept until the program ends, so engines made from it can hold on
    // to it. The table is filled completely, and finish called, before anyone sees it.
    static const KindTable* t = [] {
        auto* table = new KindTable;
        table->kind(1, "Body").as(KindRole::Body);
        // Declares just the members the link's editable rows need. The default "fuel cell 2"
        // appears in none of the lists the test supplies, which shows whether a value outside the
        // choices is kept.
        table->kind(419, "link")
            .with({Str("PowerPlants", "fuel cell 2"), Bool("Ruggedized"), Int("DR")})
            .method(MethodDef{"FillCombustionEngineList", 0, 0, answer});
        table->finish();
        return table;
    }();
    return *t;
}

} // namespace

TEST(PowerPlantLinkSheet, EmptyTextsOfTheEngineListAreLeftOut) {
    DesignEngine engine(linkKinds());
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};
    ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false));
    ASSERT_TRUE(engine.AddComponent(419, "2_", "1_", 0, "link", false));

    // No entries, one empty text and two empty texts must all come out the same: a row without
    // choices.
    for (const StringArray& list : {StringArray{}, StringArray{""}, StringArray{"", ""}}) {
        gAnswer = Value(list);
        DisplayPowerAndFuelProperties(ctx, 419, "2_");
        // The five rows up to Statistics and the five of the tail, so the sheet goes on after an
        // empty list.
        ASSERT_EQ(grid.count(), 10);
        // The grid counts its rows from 1, so row 2 here is the row found at index 1 in the
        // vectors of shown rows.
        EXPECT_TRUE(grid.row(2).choices.empty());
        EXPECT_EQ(grid.row(2).value, Value("fuel cell 2"));
        // The builder is called directly, so the test empties the grid itself before the next
        // list.
        grid.ClearRows();
    }
    gAnswer = Value(StringArray{"", "a", "", "b"});
    DisplayPowerAndFuelProperties(ctx, 419, "2_");
    // The empty texts are dropped wherever they stand, and the others keep their order.
    EXPECT_EQ(grid.row(2).choices, (Texts{"a", "b"}));
    grid.ClearRows();

    // An answer that is no list fails before the first row.
    gAnswer = Value("a");
    EXPECT_EQ(errorOf([&] { DisplayPowerAndFuelProperties(ctx, 419, "2_"); }), err::TypeMismatch);
    // The grid was cleared just before, so a count of zero shows that the list is asked for ahead
    // of the Settings header.
    EXPECT_EQ(grid.count(), 0);
}
