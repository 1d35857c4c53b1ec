/*
 * Compares the sheet of each subassembly kind in its table with the rows written out here, then
 * checks the values, units and derived figures that particular kinds show. A test adds a component
 * with add, which returns its key, sets members through item, and calls sheet to get the rows; row
 * then picks one by caption. Rows are copies taken at that moment, so a changed component must be
 * shown again. Tests of derived figures call RecalculateVehicle between setting and showing, while
 * tests of plain settings do without it.
 */
#include "KindSheetTestSupport.h"
#include "common/NumberFormat.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// The choice lists stand above the lines built from them because constants at namespace scope in
// one file are initialised from top to bottom.
const Texts kOrientations = {"top", "underside", "front", "back", "left", "right"};
const Texts kCompartments = {"none", "heavy", "total"};
const Texts kSlopes = {"none", "30 degrees", "60 degrees"};

// Lines that several kinds share. The caption starts with a blank because the grid's captions do,
// and rows without a list leave the choices empty.
const SheetLine kOrientation = {" Orientation", RowList, "Orientation", kOrientations};
const SheetLine kCompartmentalization = {" Compartmentalization", RowList, "Compartmentalization",
                                         kCompartments};
const SheetLine kEmptySpace = {" Empty Space", RowReal, "EmptySpace"};
const SheetLine kImprovedSuspension = {" Improved Suspension", RowYesNo, "ImprovedSuspension"};
const SheetLine kRetractLocation = {
    " Retract Location", RowList, "RetractLocation", {"none", "body", "body & wings"}};

// Stands as one block directly before the Statistics header in each kind that has it. The mast is
// not among them and has a Materials list of its own, wood or metal.
const SheetTable kStructure = {
    {" Frame Strength",
     RowList,
     "FrameStrength",
     {"super-light", "extra-light", "light", "medium", "heavy", "extra-heavy"}},
    {" Materials",
     RowList,
     "Materials",
     {"very cheap", "cheap", "standard", "expensive", "very expensive", "advanced"}},
    {" Responsive", RowYesNo, "Responsive"},
    {" Robotic", RowYesNo, "Robotic"},
    {" Biomechanical", RowYesNo, "Biomechanical"},
    {" Living Metal", RowYesNo, "LivingMetal"},
};
const SheetTable kSlopeRows = {
    {" Slope Right", RowList, "sloper", kSlopes},
    {" Slope Left", RowList, "slopel", kSlopes},
    {" Slope Front", RowList, "slopeF", kSlopes},
    {" Slope Back", RowList, "slopeb", kSlopes},
};

struct SheetCase {
    int16_t datatype;
    SheetTable rows;
};

std::vector<SheetCase> sheetCases() {
    // The order of the names is the order of the rows down the sheet. Kinds 3 and 6 show such
    // figures in yet other orders and spell them out.
    const SheetTable plain = figures({"Cost", "Weight", "Volume", "Surface Area", "Hit Points"});
    const SheetTable accessFirst =
        figures({"Cost", "Weight", "Access Space", "Volume", "Surface Area", "Hit Points"});
    const SheetTable areaFirst =
        figures({"Cost", "Weight", "Surface Area", "Access Space", "Volume", "Hit Points"});
    // Each sheet is joined from blocks in display order. Look-alike rows are not interchangeable:
    // Rotation Type of kind 11 offers none, full, limited, while Rotation of kind 14 offers none,
    // limited, full. Kind 23 has no tech level row, and kind 10 puts six deck figures ahead of the
    // usual ones. Kinds 15, 29, 38, 39 and 40 have no entry because a later test compares them
    // with 14, 8 and 7.
    return {
        {2, join({{settingsHeader(),
                   techLevel(0),
                   {" # of Skids", RowWhole, "Quantity"},
                   kImprovedSuspension,
                   kRetractLocation},
                  kStructure,
                  {statisticsHeader()},
                  plain})},
        {3, join({{settingsHeader(),
                   techLevel(0),
                   {" Wheel Type",
                    RowList,
                    "Subtype",
                    {"standard", "small", "heavy", "railway", "off-road", "retractable"}},
                   {" # of Wheels", RowWhole, "Quantity"},
                   kImprovedSuspension,
                   kRetractLocation,
                   {" Wheel Blades", RowList, "Wheelblades", {"none", "fixed", "rectractable"}},
                   {" Snow Tires", RowYesNo, "Snowtires"},
                   {" Racing Tires", RowYesNo, "RacingTires"},
                   {" Puncture Resistant", RowYesNo, "PunctureResistant"},
                   {" Improved Brakes", RowYesNo, "ImprovedBrakes"},
                   {" All Wheel Steering", RowYesNo, "AllWheelSteering"},
                   {" Smart Wheels", RowYesNo, "SmartWheels"}},
                  kStructure,
                  {statisticsHeader()},
                  figures({"Cost", "Weight", "Surface Area", "Volume", "Hit Points"})})},
        {4, join({{settingsHeader(),
                   techLevel(0),
                   {" Track Type", RowList, "SubType", {"tracks", "halftracks", "skitracks"}},
                   {" # of Tracks", RowList, "Quantity", {"2", "4"}},
                   kImprovedSuspension},
                  kStructure,
                  {statisticsHeader()},
                  plain})},
        {5, join({{settingsHeader(), techLevel(0), kImprovedSuspension, kEmptySpace},
                  kStructure,
                  {statisticsHeader()},
                  accessFirst})},
        {6,
         join(
             {{settingsHeader(),
               techLevel(0),
               {" Orientation", RowList, "Orientation", {"left", "right"}},
               {" Wing Type",
                RowList,
                "SubType",
                {"standard", "STOL", "biplane", "triplane", "high agility", "flarecraft", "stub"}},
               {" Controlled Instability", RowYesNo, "ControlledInstability"},
               {" Folding Wings", RowYesNo, "Folding"},
               {" Variable Sweep Wings", RowList, "VariableSweep", {"none", "manual", "automatic"}},
               kEmptySpace},
              kStructure,
              {statisticsHeader()},
              figures(
                  {"Cost", "Weight", "Volume", "Access Space", "Surface Area", "Hit Points"})})},
        {7, join({{settingsHeader(),
                   techLevel(0),
                   {" Controlled Instability", RowYesNo, "ControlledInstability"},
                   {" Folding Rotors", RowYesNo, "Folding"}},
                  kStructure,
                  {statisticsHeader()},
                  plain})},
        {8,
         join({{settingsHeader(), techLevel(0)}, kStructure, {statisticsHeader()}, accessFirst})},
        {9, join({{settingsHeader(),
                   techLevel(0),
                   {" Hovercraft Type", RowList, "SubType", {"GEV skirt", "SEV sidewalls"}}},
                  kStructure,
                  {statisticsHeader()},
                  plain})},
        {10, join({{settingsHeader(),
                    techLevel(0),
                    kOrientation,
                    kCompartmentalization,
                    {" Top Deck", RowYesNo, "TopDeck"},
                    {" % Covered Deck", RowWhole, "PercentCovered"},
                    {" % Flight Deck", RowWhole, "PercentFlightDeck"},
                    {" Flight Deck Option",
                     RowList,
                     "FlightDeckOption",
                     {"none", "landing pad", "angled flight deck"}}},
                   kSlopeRows,
                   {kEmptySpace},
                   kStructure,
                   {statisticsHeader()},
                   figures({"Top Deck Area", "Flight Deck Length", "Flight Deck Area",
                            "Covered Deck Area", "Deck Cost", "Deck Weight"}),
                   areaFirst})},
        {11, join({{settingsHeader(),
                    techLevel(0),
                    quantity(),
                    kOrientation,
                    {" Rotation Type", RowList, "Rotation", {"none", "full", "limited"}},
                    kEmptySpace,
                    statisticsHeader()},
                   plain})},
        {12, join({{settingsHeader(),
                    techLevel(0),
                    {" # of Masts", RowWhole, "Quantity"},
                    {" Height", RowWhole, "Height"},
                    {" Materials", RowList, "Materials", {"wood", "metal"}},
                    statisticsHeader()},
                   plain})},
        {13, join({{settingsHeader(), techLevel(0), quantity(), kOrientation, kEmptySpace},
                   kStructure,
                   {statisticsHeader()},
                   areaFirst})},
        {14, join({{settingsHeader(),
                    techLevel(0),
                    quantity(),
                    kOrientation,
                    {" Rotation", RowList, "Rotation", {"none", "limited", "full"}},
                    kCompartmentalization},
                   kSlopeRows,
                   {kEmptySpace},
                   kStructure,
                   {statisticsHeader(), figure("Rotation Space")},
                   areaFirst})},
        {16, join({{settingsHeader(), techLevel(0), statisticsHeader()}, plain})},
        {17, join({{settingsHeader(), techLevel(0), kOrientation, kEmptySpace},
                   kStructure,
                   {statisticsHeader()},
                   accessFirst})},
        {23, join({{settingsHeader(),
                    {" Cargo Type", RowList, "Subtype", {"standard", "hidden", "open"}},
                    {" Cargo Room", RowReal, "CargoSpace"},
                    {" Empty Weight", RowReal, "Weight"},
                    {" Weight Per cf", RowReal, "WeightPerCubicFoot"},
                    statisticsHeader()},
                   figures({"Compartment Weight", "Cargo Weight", "Cost", "Volume"})})},
        {27, join({{settingsHeader(), techLevel(0), quantity(), kEmptySpace},
                   kStructure,
                   {statisticsHeader()},
                   areaFirst})},
        {28, join({{settingsHeader(),
                    techLevel(0),
                    {" Surface Area", RowReal, "SurfaceArea"},
                    {" Retractable?", RowYesNo, "Retractable"},
                    quantity()},
                   kStructure,
                   {statisticsHeader()},
                   plain})},
        {37, join({{settingsHeader(),
                    techLevel(0),
                    {" Percent Area Covered", RowWhole, "PercentCovered"},
                    statisticsHeader()},
                   figures({"Cost", "Weight", "Power Output", "Consumed", "Remaining"})})},
    };
}

class SubassemblySheetsTest : public KindSheetTest {};

// Caption, type, key and choices of each row, one text per row.
Texts layout(const std::vector<ShownRow>& rows) {
    // Values and the disabled and category flags are left out, so two kinds match when their rows
    // are alike even if their figures differ. A row without choices ends in the bar, as in "
    // Robotic | t | Robotic |" with t for the type number.
    Texts out;
    for (const ShownRow& r : rows) {
        std::string line = r.caption + " | " + std::to_string(r.type) + " | " + r.key + " |";
        for (const std::string& c : r.choices)
            line += " " + c;
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST_F(SubassemblySheetsTest, EachKindShowsTheRowsOfItsSheet) {
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE("Datatype " + std::to_string(c.datatype));
        expectTable(sheet(add(c.datatype)), c.rows);
    }
}

TEST_F(SubassemblySheetsTest, KindsThatShareASheetShowIdenticalRows) {
    // The first kind of each pair is in the table of expected sheets, so a match carries that
    // check over to the others: 14 to 15, 7 to 38, 39 and 40, 8 to 29.
    const std::vector<std::pair<int16_t, std::vector<int16_t>>> shared = {
        {14, {15}}, {7, {38, 39, 40}}, {8, {29}}};
    for (const auto& [first, others] : shared) {
        const Texts expected = layout(sheet(add(first)));
        // Two empty sheets would also be equal, so an empty one ends the test here.
        ASSERT_FALSE(expected.empty());
        for (int16_t other : others) {
            SCOPED_TRACE("Datatype " + std::to_string(other) + " against " + std::to_string(first));
            EXPECT_EQ(layout(sheet(add(other))), expected);
        }
    }
}

TEST_F(SubassemblySheetsTest, AKindWithoutASheetLeavesTheGridEmpty) {
    // The turret has a sheet under its own kind 14; passing 18 or 26 with its key shows that the
    // builder goes by the code it is given.
    const std::string turret = add(14);
    for (int16_t datatype : {18, 26}) {
        SCOPED_TRACE(datatype);
        grid.ClearRows();
        DisplaySubassemblyProperties(ctx, datatype, turret);
        EXPECT_EQ(grid.count(), 0);
    }
    // A missing component still fails, before any row.
    EXPECT_EQ(errorOf([&] { DisplaySubassemblyProperties(ctx, 18, "99_"); }), err::InvalidCall);
}

TEST_F(SubassemblySheetsTest, EditableRowsShowTheComponentsSettings) {
    const std::string wheels = add(3);
    // The member is written SubType here while the wheel row's key is Subtype; names are matched
    // without regard to case.
    item(wheels).set("SubType", Value("off-road"));
    item(wheels).set("Quantity", Value(int16_t{6}));
    item(wheels).set("Wheelblades", Value("fixed"));
    item(wheels).set("SmartWheels", Value(true));
    std::vector<ShownRow> rows = sheet(wheels);
    EXPECT_EQ(row(rows, "Wheel Type").value, Value("off-road"));
    EXPECT_EQ(row(rows, "# of Wheels").value, Value(int16_t{6}));
    EXPECT_EQ(row(rows, "Wheel Blades").value, Value("fixed"));
    EXPECT_EQ(row(rows, "Smart Wheels").value, Value(true));

    const std::string tracks = add(4);
    // Set as text, the form in which the list offers it, and read back below as the 16-bit number
    // 4.
    item(tracks).set("Quantity", Value("4"));
    rows = sheet(tracks);
    EXPECT_EQ(row(rows, "# of Tracks").value, Value(int16_t{4}));

    // The wing's folding and the turret's slope write the members the
    // shared rows name.
    const std::string wing = add(6);
    item(wing).set("Folding", Value(true));
    item(wing).set("Orientation", Value("right"));
    rows = sheet(wing);
    EXPECT_EQ(row(rows, "Folding Wings").value, Value(true));
    EXPECT_EQ(row(rows, "Orientation").value, Value("right"));

    const std::string turret = add(14);
    item(turret).set("slopeF", Value("30 degrees"));
    item(turret).set("EmptySpace", Value(2.5f));
    rows = sheet(turret);
    EXPECT_EQ(row(rows, "Slope Front").value, Value("30 degrees"));
    // 2.5 is exact in both float and double, so the comparison needs no tolerance.
    EXPECT_EQ(row(rows, "Empty Space").value, Value(2.5));
}

TEST_F(SubassemblySheetsTest, TheTechLevelRowOffersZeroToSixteenWhateverTheComponentsLevel) {
    const std::string arm = add(17);
    // A level inside the range but above its start, so a list that began at the component's own
    // level would show up as 3 to 16.
    item(arm).set("TL", Value(int16_t{3}));
    const std::vector<ShownRow> rows = sheet(arm);
    EXPECT_EQ(rows[1].caption, " Tech level");
    EXPECT_EQ(rows[1].value, Value(int16_t{3}));
    EXPECT_EQ(rows[1].choices, texts(0, 16));
}

TEST_F(SubassemblySheetsTest, AMastKeepsToWoodOrMetal) {
    // The body's structural material is not taken over by a mast.
    item("1_").set("Materials", Value("expensive"));
    // Added after the body's material is set, so that a mast copying it would show expensive
    // instead of wood.
    const std::string mast = add(12);
    EXPECT_EQ(row(sheet(mast), "Materials").value, Value("wood"));
    item(mast).set("Materials", Value("metal"));
    EXPECT_EQ(row(sheet(mast), "Materials").value, Value("metal"));
    // The word standard is a material in the structural list but not one for a mast. The refused
    // set must leave the earlier metal in place.
    EXPECT_EQ(errorOf([&] { item(mast).set("Materials", Value("standard")); }), err::InvalidCall);
    EXPECT_EQ(item(mast).get("Materials"), Value("metal"));
}

TEST_F(SubassemblySheetsTest, FiguresShowInTheirForms) {
    const std::string turret = add(14);
    item(turret).set("EmptySpace", Value(1500.0f));
    item(turret).set("Rotation", Value("full"));
    // Rotation Space and the other figures are derived from the settings, so they are read after
    // this call.
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(turret);
    const Component& c = item(turret);
    // The expected texts are built from the component's own figures: the test checks the form of
    // the row, not the sum behind it.
    EXPECT_EQ(row(rows, "Cost").value, Value("$" + fmt::standard(c.get("Cost").asSingle())));
    EXPECT_EQ(row(rows, "Weight").value, Value(fmt::standard(c.get("Weight").asSingle()) + " lbs"));
    EXPECT_EQ(row(rows, "Volume").value, Value("1,500.00 cf"));
    EXPECT_EQ(row(rows, "Surface Area").value,
              Value(fmt::standard(c.get("SurfaceArea").asSingle()) + " sq ft"));
    EXPECT_EQ(row(rows, "Access Space").value, Value("0.00 cf"));
    // As read: the members' own values and types.
    EXPECT_EQ(row(rows, "Hit Points").value, c.get("HitPoints"));
    EXPECT_EQ(row(rows, "Hit Points").value.type(), ValueType::Long);
    // A tenth of the 1500 of empty space, shown as a bare number without a unit.
    EXPECT_EQ(row(rows, "Rotation Space").value, Value(150.0f));
}

TEST_F(SubassemblySheetsTest, TheHydrofoilShowsItsSurfaceAreaTwice) {
    const std::string foil = add(28);
    item(foil).set("SurfaceArea", Value(42.5));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(foil);
    // The last argument counts rows with the same caption from 1: the first is the setting to
    // edit, the second the figure for display.
    EXPECT_EQ(row(rows, "Surface Area", 1).value, Value(42.5));
    EXPECT_EQ(row(rows, "Surface Area", 1).type, RowReal);
    EXPECT_EQ(row(rows, "Surface Area", 2).value, Value("42.50 sq ft"));
    EXPECT_EQ(row(rows, "Surface Area", 2).key, "Disabled");
}

TEST_F(SubassemblySheetsTest, TheCargoCompartmentShowsItsWeightAsGivenInTwoRows) {
    const std::string cargo = add(23);
    item(cargo).set("Weight", Value(1250.0));
    item(cargo).set("CargoSpace", Value(40.0));
    item(cargo).set("WeightPerCubicFoot", Value(12.5));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(cargo);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(row(rows, "Empty Weight").value, Value(1250.0));
    EXPECT_EQ(row(rows, "Compartment Weight").value, Value("1,250.00 lbs"));
    // 40 cf of room at 12.5 lbs per cf make 500 lbs.
    EXPECT_EQ(row(rows, "Cargo Weight").value, Value("500.00 lbs"));
    EXPECT_EQ(row(rows, "Cargo Room").value, Value(40.0));
    EXPECT_EQ(row(rows, "Volume").value, Value("40.00 cf")); // the room it gives
}

TEST_F(SubassemblySheetsTest, ThePowerSourceShowsWhatRemainsOfItsOutput) {
    // The panels cover half the body; a consumer draws more than they give.
    item("1_").set("EmptySpace", Value(10.0f));
    const std::string panels = add(37);
    item(panels).set("PercentCovered", Value(int16_t{50}));
    const std::string radar = add(5018);
    // Names the radar as a consumer of the panels by its key. This comes before the recalculation,
    // so that its draw is counted in PowerConsumed.
    item(panels).call("AddPowerConsumptionKey", {Value(radar)});
    engine.RecalculateVehicle();

    const Component& c = item(panels);
    const float output = c.get("Output").asSingle();
    const float consumed = c.get("PowerConsumed").asSingle();
    // Half the body's area at 0.01 per square foot: 30 sq ft would give 15 x 0.01 = 0.15. The
    // comparison allows for float rounding, since the steps may be taken in another order.
    EXPECT_FLOAT_EQ(output, item("1_").get("SurfaceArea").asSingle() / 2 * 0.01f);
    // Without this excess the minus sign checked at the end would not appear.
    EXPECT_GT(consumed, output);

    const std::vector<ShownRow> rows = sheet(panels);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(row(rows, "Percent Area Covered").value, Value(int16_t{50}));
    EXPECT_EQ(row(rows, "Power Output").value, Value(fmt::standard(output) + " kw"));
    EXPECT_EQ(row(rows, "Consumed").value, Value(fmt::standard(consumed) + " kW"));
    // The difference is taken first and rounded once; subtracting the two rounded texts could be
    // off in the last place.
    EXPECT_EQ(row(rows, "Remaining").value, Value(fmt::standard(output - consumed) + " kW"));
    EXPECT_EQ(row(rows, "Remaining").value.toString().front(), '-');
}
