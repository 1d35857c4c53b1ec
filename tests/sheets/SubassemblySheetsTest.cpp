#include "SheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// A row as the sheet tables give it: caption, row type, key, choices; a
// caption alone is a read-only row.
struct RowSpec {
    RowSpec(std::string c, int16_t t = RowText, std::string k = "Disabled", Texts ch = {})
        : caption(std::move(c)), type(t), key(std::move(k)), choices(std::move(ch)) {}
    std::string caption;
    int16_t type;
    std::string key;
    Texts choices;
};
using Rows = std::vector<RowSpec>;

Rows join(std::initializer_list<Rows> parts) {
    Rows out;
    for (const Rows& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

RowSpec figure(std::string caption) {
    return {std::move(caption)};
}
Rows figures(std::initializer_list<const char*> captions) {
    Rows out;
    for (const char* c : captions)
        out.push_back(figure(c));
    return out;
}

const Texts kOrientations = {"top", "underside", "front", "back", "left", "right"};
const Texts kCompartments = {"none", "heavy", "total"};
const Texts kSlopes = {"none", "30 degrees", "60 degrees"};

const RowSpec kSettings = figure("Settings");
const RowSpec kStatistics = figure("Statistics");
const RowSpec kTechLevel = {"Tech level", RowList, "TL", texts(0, 16)};
const RowSpec kOrientation = {"Orientation", RowList, "Orientation", kOrientations};
const RowSpec kCompartmentalization = {"Compartmentalization", RowList, "Compartmentalization",
                                       kCompartments};
const RowSpec kEmptySpace = {"Empty Space", RowReal, "EmptySpace", {}};
const RowSpec kImprovedSuspension = {"Improved Suspension", RowYesNo, "ImprovedSuspension", {}};
const RowSpec kRetractLocation = {
    "Retract Location", RowList, "RetractLocation", {"none", "body", "body & wings"}};
const RowSpec kQuantity = {"Quantity", RowWhole, "Quantity", {}};

const Rows kStructure = {
    {"Frame Strength",
     RowList,
     "FrameStrength",
     {"super-light", "extra-light", "light", "medium", "heavy", "extra-heavy"}},
    {"Materials",
     RowList,
     "Materials",
     {"very cheap", "cheap", "standard", "expensive", "very expensive", "advanced"}},
    {"Responsive", RowYesNo, "Responsive", {}},
    {"Robotic", RowYesNo, "Robotic", {}},
    {"Biomechanical", RowYesNo, "Biomechanical", {}},
    {"Living Metal", RowYesNo, "LivingMetal", {}},
};
const Rows kSlopeRows = {
    {"Slope Right", RowList, "sloper", kSlopes},
    {"Slope Left", RowList, "slopel", kSlopes},
    {"Slope Front", RowList, "slopeF", kSlopes},
    {"Slope Back", RowList, "slopeb", kSlopes},
};

struct SheetCase {
    int16_t datatype;
    Rows rows;
};

std::vector<SheetCase> sheetCases() {
    const Rows plain = figures({"Cost", "Weight", "Volume", "Surface Area", "Hit Points"});
    const Rows accessFirst =
        figures({"Cost", "Weight", "Access Space", "Volume", "Surface Area", "Hit Points"});
    const Rows areaFirst =
        figures({"Cost", "Weight", "Surface Area", "Access Space", "Volume", "Hit Points"});
    return {
        {2, join({{kSettings,
                   kTechLevel,
                   {"# of Skids", RowWhole, "Quantity", {}},
                   kImprovedSuspension,
                   kRetractLocation},
                  kStructure,
                  {kStatistics},
                  plain})},
        {3, join({{kSettings,
                   kTechLevel,
                   {"Wheel Type",
                    RowList,
                    "Subtype",
                    {"standard", "small", "heavy", "railway", "off-road", "retractable"}},
                   {"# of Wheels", RowWhole, "Quantity", {}},
                   kImprovedSuspension,
                   kRetractLocation,
                   {"Wheel Blades", RowList, "Wheelblades", {"none", "fixed", "rectractable"}},
                   {"Snow Tires", RowYesNo, "Snowtires", {}},
                   {"Racing Tires", RowYesNo, "RacingTires", {}},
                   {"Puncture Resistant", RowYesNo, "PunctureResistant", {}},
                   {"Improved Brakes", RowYesNo, "ImprovedBrakes", {}},
                   {"All Wheel Steering", RowYesNo, "AllWheelSteering", {}},
                   {"Smart Wheels", RowYesNo, "SmartWheels", {}}},
                  kStructure,
                  {kStatistics},
                  figures({"Cost", "Weight", "Surface Area", "Volume", "Hit Points"})})},
        {4, join({{kSettings,
                   kTechLevel,
                   {"Track Type", RowList, "SubType", {"tracks", "halftracks", "skitracks"}},
                   {"# of Tracks", RowList, "Quantity", {"2", "4"}},
                   kImprovedSuspension},
                  kStructure,
                  {kStatistics},
                  plain})},
        {5, join({{kSettings, kTechLevel, kImprovedSuspension, kEmptySpace},
                  kStructure,
                  {kStatistics},
                  accessFirst})},
        {6,
         join({{kSettings,
                kTechLevel,
                {"Orientation", RowList, "Orientation", {"left", "right"}},
                {"Wing Type",
                 RowList,
                 "SubType",
                 {"standard", "STOL", "biplane", "triplane", "high agility", "flarecraft", "stub"}},
                {"Controlled Instability", RowYesNo, "ControlledInstability", {}},
                {"Folding Wings", RowYesNo, "Folding", {}},
                {"Variable Sweep Wings", RowList, "VariableSweep", {"none", "manual", "automatic"}},
                kEmptySpace},
               kStructure,
               {kStatistics},
               figures(
                   {"Cost", "Weight", "Volume", "Access Space", "Surface Area", "Hit Points"})})},
        {7, join({{kSettings,
                   kTechLevel,
                   {"Controlled Instability", RowYesNo, "ControlledInstability", {}},
                   {"Folding Rotors", RowYesNo, "Folding", {}}},
                  kStructure,
                  {kStatistics},
                  plain})},
        {8, join({{kSettings, kTechLevel}, kStructure, {kStatistics}, accessFirst})},
        {9, join({{kSettings,
                   kTechLevel,
                   {"Hovercraft Type", RowList, "SubType", {"GEV skirt", "SEV sidewalls"}}},
                  kStructure,
                  {kStatistics},
                  plain})},
        {10, join({{kSettings,
                    kTechLevel,
                    kOrientation,
                    kCompartmentalization,
                    {"Top Deck", RowYesNo, "TopDeck", {}},
                    {"% Covered Deck", RowWhole, "PercentCovered", {}},
                    {"% Flight Deck", RowWhole, "PercentFlightDeck", {}},
                    {"Flight Deck Option",
                     RowList,
                     "FlightDeckOption",
                     {"none", "landing pad", "angled flight deck"}}},
                   kSlopeRows,
                   {kEmptySpace},
                   kStructure,
                   {kStatistics},
                   figures({"Top Deck Area", "Flight Deck Length", "Flight Deck Area",
                            "Covered Deck Area", "Deck Cost", "Deck Weight"}),
                   areaFirst})},
        {11, join({{kSettings,
                    kTechLevel,
                    kQuantity,
                    kOrientation,
                    {"Rotation Type", RowList, "Rotation", {"none", "full", "limited"}},
                    kEmptySpace,
                    kStatistics},
                   plain})},
        {12, join({{kSettings,
                    kTechLevel,
                    {"# of Masts", RowWhole, "Quantity", {}},
                    {"Height", RowWhole, "Height", {}},
                    {"Materials", RowList, "Materials", {"wood", "metal"}},
                    kStatistics},
                   plain})},
        {13, join({{kSettings, kTechLevel, kQuantity, kOrientation, kEmptySpace},
                   kStructure,
                   {kStatistics},
                   areaFirst})},
        {14, join({{kSettings,
                    kTechLevel,
                    kQuantity,
                    kOrientation,
                    {"Rotation", RowList, "Rotation", {"none", "limited", "full"}},
                    kCompartmentalization},
                   kSlopeRows,
                   {kEmptySpace},
                   kStructure,
                   {kStatistics, figure("Rotation Space")},
                   areaFirst})},
        {16, join({{kSettings, kTechLevel, kStatistics}, plain})},
        {17, join({{kSettings, kTechLevel, kOrientation, kEmptySpace},
                   kStructure,
                   {kStatistics},
                   accessFirst})},
        {23, join({{kSettings,
                    {"Cargo Type", RowList, "Subtype", {"standard", "hidden", "open"}},
                    {"Cargo Room", RowReal, "CargoSpace", {}},
                    {"Empty Weight", RowReal, "Weight", {}},
                    {"Weight Per cf", RowReal, "WeightPerCubicFoot", {}},
                    kStatistics},
                   figures({"Compartment Weight", "Cargo Weight", "Cost", "Volume"})})},
        {27, join({{kSettings, kTechLevel, kQuantity, kEmptySpace},
                   kStructure,
                   {kStatistics},
                   areaFirst})},
        {28, join({{kSettings,
                    kTechLevel,
                    {"Surface Area", RowReal, "SurfaceArea", {}},
                    {"Retractable?", RowYesNo, "Retractable", {}},
                    kQuantity},
                   kStructure,
                   {kStatistics},
                   plain})},
        {37, join({{kSettings,
                    kTechLevel,
                    {"Percent Area Covered", RowWhole, "PercentCovered", {}},
                    kStatistics},
                   figures({"Cost", "Weight", "Power Output", "Consumed", "Remaining"})})},
    };
}

class SubassemblySheetsTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};
    int next = 2;

    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }

    std::string add(int16_t datatype, const std::string& parent = "1_") {
        const std::string key = std::to_string(next++) + "_";
        EXPECT_TRUE(engine.AddComponent(datatype, key, parent, 0, "part", false)) << datatype;
        return key;
    }
    Component& component(const std::string& key) { return engine.components().Item(key); }
    std::vector<ShownRow> sheet(const std::string& key) {
        DisplayComponentProperties(ctx, key);
        return shownRows(grid);
    }
    // The row with this caption; fails the test when the sheet lacks it.
    ShownRow row(const std::vector<ShownRow>& rows, const std::string& caption, int which = 1) {
        for (const ShownRow& r : rows)
            if (r.caption == " " + caption && --which == 0)
                return r;
        ADD_FAILURE() << "no row " << caption;
        return {};
    }
};

void expectRows(const std::vector<ShownRow>& rows, const Rows& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + " " + expected[i].caption);
        EXPECT_EQ(rows[i].caption, " " + expected[i].caption);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].choices, expected[i].choices);
        EXPECT_EQ(rows[i].disabled, expected[i].key == "Disabled");
        EXPECT_EQ(rows[i].category,
                  expected[i].caption == "Settings" || expected[i].caption == "Statistics");
    }
}

// Caption, type, key and choices of each row, one text per row.
Texts layout(const std::vector<ShownRow>& rows) {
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
        expectRows(sheet(add(c.datatype)), c.rows);
    }
}

TEST_F(SubassemblySheetsTest, KindsThatShareASheetShowIdenticalRows) {
    const std::vector<std::pair<int16_t, std::vector<int16_t>>> shared = {
        {14, {15}}, {7, {38, 39, 40}}, {8, {29}}};
    for (const auto& [first, others] : shared) {
        const Texts expected = layout(sheet(add(first)));
        ASSERT_FALSE(expected.empty());
        for (int16_t other : others) {
            SCOPED_TRACE("Datatype " + std::to_string(other) + " against " + std::to_string(first));
            EXPECT_EQ(layout(sheet(add(other))), expected);
        }
    }
}

TEST_F(SubassemblySheetsTest, AKindWithoutASheetLeavesTheGridEmpty) {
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
    component(wheels).set("SubType", Value("off-road"));
    component(wheels).set("Quantity", Value(int16_t{6}));
    component(wheels).set("Wheelblades", Value("fixed"));
    component(wheels).set("SmartWheels", Value(true));
    std::vector<ShownRow> rows = sheet(wheels);
    EXPECT_EQ(row(rows, "Wheel Type").value, Value("off-road"));
    EXPECT_EQ(row(rows, "# of Wheels").value, Value(int16_t{6}));
    EXPECT_EQ(row(rows, "Wheel Blades").value, Value("fixed"));
    EXPECT_EQ(row(rows, "Smart Wheels").value, Value(true));

    const std::string tracks = add(4);
    component(tracks).set("Quantity", Value("4"));
    rows = sheet(tracks);
    EXPECT_EQ(row(rows, "# of Tracks").value, Value(int16_t{4}));

    // The wing's folding and the turret's slope write the members the
    // shared rows name.
    const std::string wing = add(6);
    component(wing).set("Folding", Value(true));
    component(wing).set("Orientation", Value("right"));
    rows = sheet(wing);
    EXPECT_EQ(row(rows, "Folding Wings").value, Value(true));
    EXPECT_EQ(row(rows, "Orientation").value, Value("right"));

    const std::string turret = add(14);
    component(turret).set("slopeF", Value("30 degrees"));
    component(turret).set("EmptySpace", Value(2.5f));
    rows = sheet(turret);
    EXPECT_EQ(row(rows, "Slope Front").value, Value("30 degrees"));
    EXPECT_EQ(row(rows, "Empty Space").value, Value(2.5));
}

TEST_F(SubassemblySheetsTest, TheTechLevelRowOffersZeroToSixteenWhateverTheComponentsLevel) {
    const std::string arm = add(17);
    component(arm).set("TL", Value(int16_t{3}));
    const std::vector<ShownRow> rows = sheet(arm);
    EXPECT_EQ(rows[1].caption, " Tech level");
    EXPECT_EQ(rows[1].value, Value(int16_t{3}));
    EXPECT_EQ(rows[1].choices, texts(0, 16));
}

TEST_F(SubassemblySheetsTest, AMastKeepsToWoodOrMetal) {
    // The body's structural material is not taken over by a mast.
    component("1_").set("Materials", Value("expensive"));
    const std::string mast = add(12);
    EXPECT_EQ(row(sheet(mast), "Materials").value, Value("wood"));
    component(mast).set("Materials", Value("metal"));
    EXPECT_EQ(row(sheet(mast), "Materials").value, Value("metal"));
    EXPECT_EQ(errorOf([&] { component(mast).set("Materials", Value("standard")); }),
              err::InvalidCall);
    EXPECT_EQ(component(mast).get("Materials"), Value("metal"));
}

TEST_F(SubassemblySheetsTest, FiguresShowInTheirForms) {
    const std::string turret = add(14);
    component(turret).set("EmptySpace", Value(1500.0f));
    component(turret).set("Rotation", Value("full"));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(turret);
    const Component& c = component(turret);
    EXPECT_EQ(row(rows, "Cost").value, Value("$" + fmt::standard(c.get("Cost").asSingle())));
    EXPECT_EQ(row(rows, "Weight").value, Value(fmt::standard(c.get("Weight").asSingle()) + " lbs"));
    EXPECT_EQ(row(rows, "Volume").value, Value("1,500.00 cf"));
    EXPECT_EQ(row(rows, "Surface Area").value,
              Value(fmt::standard(c.get("SurfaceArea").asSingle()) + " sq ft"));
    EXPECT_EQ(row(rows, "Access Space").value, Value("0.00 cf"));
    // As read: the members' own values and types.
    EXPECT_EQ(row(rows, "Hit Points").value, c.get("HitPoints"));
    EXPECT_EQ(row(rows, "Hit Points").value.type(), ValueType::Long);
    EXPECT_EQ(row(rows, "Rotation Space").value, Value(150.0f));
}

TEST_F(SubassemblySheetsTest, TheHydrofoilShowsItsSurfaceAreaTwice) {
    const std::string foil = add(28);
    component(foil).set("SurfaceArea", Value(42.5));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(foil);
    EXPECT_EQ(row(rows, "Surface Area", 1).value, Value(42.5));
    EXPECT_EQ(row(rows, "Surface Area", 1).type, RowReal);
    EXPECT_EQ(row(rows, "Surface Area", 2).value, Value("42.50 sq ft"));
    EXPECT_EQ(row(rows, "Surface Area", 2).key, "Disabled");
}

TEST_F(SubassemblySheetsTest, TheCargoCompartmentShowsItsWeightAsGivenInTwoRows) {
    const std::string cargo = add(23);
    component(cargo).set("Weight", Value(1250.0));
    component(cargo).set("CargoSpace", Value(40.0));
    component(cargo).set("WeightPerCubicFoot", Value(12.5));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(cargo);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(row(rows, "Empty Weight").value, Value(1250.0));
    EXPECT_EQ(row(rows, "Compartment Weight").value, Value("1,250.00 lbs"));
    EXPECT_EQ(row(rows, "Cargo Weight").value, Value("500.00 lbs"));
    EXPECT_EQ(row(rows, "Cargo Room").value, Value(40.0));
    EXPECT_EQ(row(rows, "Volume").value, Value("40.00 cf")); // the room it gives
}

TEST_F(SubassemblySheetsTest, ThePowerSourceShowsWhatRemainsOfItsOutput) {
    // The panels cover half the body; a consumer draws more than they give.
    component("1_").set("EmptySpace", Value(10.0f));
    const std::string panels = add(37);
    component(panels).set("PercentCovered", Value(int16_t{50}));
    const std::string radar = add(5018);
    component(panels).call("AddPowerConsumptionKey", {Value(radar)});
    engine.RecalculateVehicle();

    const Component& c = component(panels);
    const float output = c.get("Output").asSingle();
    const float consumed = c.get("PowerConsumed").asSingle();
    EXPECT_FLOAT_EQ(output, component("1_").get("SurfaceArea").asSingle() / 2 * 0.01f);
    EXPECT_GT(consumed, output);

    const std::vector<ShownRow> rows = sheet(panels);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(row(rows, "Percent Area Covered").value, Value(int16_t{50}));
    EXPECT_EQ(row(rows, "Power Output").value, Value(fmt::standard(output) + " kw"));
    EXPECT_EQ(row(rows, "Consumed").value, Value(fmt::standard(consumed) + " kW"));
    EXPECT_EQ(row(rows, "Remaining").value, Value(fmt::standard(output - consumed) + " kW"));
    EXPECT_EQ(row(rows, "Remaining").value.toString().front(), '-');
}
