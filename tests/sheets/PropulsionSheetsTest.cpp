#include "SheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// A row as the sheet's table gives it. Read-only rows are keyed "Disabled";
// the two headers are moreover categories.
struct Row {
    std::string caption;
    int16_t type = RowText;
    std::string key = "Disabled";
    Texts choices = {};
    std::optional<Value> value = {};
};

Row fig(std::string caption, std::optional<Value> value = {}) {
    return {std::move(caption), RowText, "Disabled", {}, std::move(value)};
}
Row yesNoRow(std::string caption, std::string key) {
    return {std::move(caption), RowYesNo, std::move(key)};
}
Row wholeRow(std::string caption, std::string key) {
    return {std::move(caption), RowWhole, std::move(key)};
}
Row realRow(std::string caption, std::string key) {
    return {std::move(caption), RowReal, std::move(key)};
}
Row listRow(std::string caption, std::string key, Texts choices) {
    return {std::move(caption), RowList, std::move(key), std::move(choices)};
}
Row textRow(std::string caption, std::string key) {
    return {std::move(caption), RowText, std::move(key)};
}
const Row kSettings = fig("Settings", Value(""));
const Row kStatistics = fig("Statistics", Value(""));
const Row kTechLevel = listRow("Tech level", "TL", texts(0, 16));

void expectRows(const std::vector<ShownRow>& rows, const std::vector<Row>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Row& e = expected[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + " " + e.caption);
        const bool readOnly = e.key == "Disabled";
        EXPECT_EQ(rows[i].caption, " " + e.caption);
        EXPECT_EQ(rows[i].type, e.type);
        EXPECT_EQ(rows[i].key, e.key);
        EXPECT_EQ(rows[i].choices, e.choices);
        EXPECT_EQ(rows[i].disabled, readOnly);
        EXPECT_EQ(rows[i].category,
                  readOnly && (e.caption == "Settings" || e.caption == "Statistics"));
        if (e.value) {
            EXPECT_EQ(rows[i].value, *e.value);
        }
    }
}

// One sheet and every kind that shows it.
struct SheetCase {
    std::vector<int16_t> datatypes;
    std::vector<Row> rows;
};

class PropulsionSheetsTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};
    int next = 4;

    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(5, "2_", "1_", 12, "leg", false));
        ASSERT_TRUE(engine.AddComponent(6, "3_", "1_", 18, "wing", false));
    }
    // Adds a component where the program would put it: leg motors on the leg,
    // ornithopter drivetrains on the wing, everything else on the body.
    std::string add(int16_t datatype) {
        const std::string key = std::to_string(next++) + "_";
        const char* parent = datatype == 203 ? "2_" : datatype == 208 ? "3_" : "1_";
        EXPECT_TRUE(engine.AddComponent(datatype, key, parent, 110, "part", false)) << datatype;
        return key;
    }
    Component& at(const std::string& key) { return engine.components().Item(key); }
    std::vector<ShownRow> sheetOf(const std::string& key) {
        DisplayComponentProperties(ctx, key);
        return shownRows(grid);
    }
    void expectSheets(const std::vector<SheetCase>& cases) {
        for (const SheetCase& c : cases) {
            for (int16_t datatype : c.datatypes) {
                SCOPED_TRACE("Datatype " + std::to_string(datatype));
                expectRows(sheetOf(add(datatype)), c.rows);
            }
        }
    }
};

const Texts kAnimalTypes = {"Land Animal", "Swimming Animal", "Flying Animal"};
const Texts kSailMaterials = {"cloth", "synthetic", "bioplas"};
const Texts kWinds = {"calm",          "light air",       "light breeze",
                      "gentle breeze", "moderate breeze", "fresh breeze",
                      "strong breeze", "gale force winds"};

std::vector<Row> motivePowerRows() {
    return {
        kSettings,
        kTechLevel,
        yesNoRow("Ruggedized", "Ruggedized"),
        realRow("Motive Power", "MotivePower"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Power Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
}

std::vector<Row> afterburnerRows() {
    return {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        realRow("Thrust (lbs)", "DesiredThrust"),
        yesNoRow("Afterburner", "Afterburner"),
        yesNoRow("Lift Engine", "LiftEngine"),
        yesNoRow("Vectored Thrust", "VectoredThrust"),
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Power Output"),
        fig("Consumed"),
        fig("Remaining"),
        fig("Fuel Consumption"),
        fig("AB Thrust"),
        fig("AB Lit Fuel Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
}

// The rows 3 to 8 of the power, fuel and antimatter sheets.
std::vector<Row> withThrustRows(std::vector<Row> after) {
    std::vector<Row> rows = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        realRow("Thrust (lbs)", "DesiredThrust"),
        yesNoRow("Lift Engine", "LiftEngine"),
        yesNoRow("Vectored Thrust", "VectoredThrust"),
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
    };
    rows.insert(rows.end(), after.begin(), after.end());
    return rows;
}

// The lift, capacity and transport layout with the kind's own rows.
std::vector<Row> amountRows(Row amount, std::vector<Row> figures) {
    std::vector<Row> rows = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        amount,
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
    };
    rows.insert(rows.end(), figures.begin(), figures.end());
    for (const char* f : {"Cost", "Weight", "Volume", "Surface Area", "Hit Points"})
        rows.push_back(fig(f));
    return rows;
}

} // namespace

TEST_F(PropulsionSheetsTest, MotivePowerSheets) {
    std::vector<Row> legMotor = motivePowerRows();
    legMotor[9] = fig("Volume per leg:");
    const std::vector<Row> liftAndThrust = {
        kSettings,
        kTechLevel,
        realRow("Motive Power", "MotivePower"),
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Lift"),
        fig("Motive Thrust"),
        fig("Power Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    const std::vector<Row> tiltRotor = {
        kSettings,
        kTechLevel,
        yesNoRow("Tilt Rotor?", "TiltRotor"),
        yesNoRow("Ruggedized", "Ruggedized"),
        realRow("Motive Power", "MotivePower"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Lift"),
        fig("Motive Thrust"),
        fig("Power Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    const std::vector<Row> propeller = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        yesNoRow("Ruggedized", "Ruggedized"),
        realRow("Motive Power", "MotivePower"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Power Consumption"),
        fig("Cost"),
        fig("Weight"),
    };
    const std::vector<Row> ductedFan = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        realRow("Motive Power", "MotivePower"),
        yesNoRow("Hover Fan", "HoverFan"),
        yesNoRow("Lift Engine", "LiftEngine"),
        yesNoRow("Vectored Thrust", "VectoredThrust"),
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Power Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    expectSheets({
        {{201, 202, 204, 254}, motivePowerRows()},
        {{203}, legMotor},
        {{205, 207, 208}, liftAndThrust},
        {{206}, tiltRotor},
        {{209}, propeller},
        {{210}, ductedFan},
    });
}

TEST_F(PropulsionSheetsTest, WaterAnimalRowingAndSailSheets) {
    const std::vector<Row> aquatic = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        yesNoRow("Ruggedized", "Ruggedized"),
        realRow("Motive Power", "MotivePower"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Aquatic Motive Thrust"),
        fig("Power Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    const std::vector<Row> animals = {
        kSettings,
        kTechLevel,
        listRow("Animal Type", "SubType", kAnimalTypes),
        textRow("Animal Description", "AnimalDescription"),
        wholeRow("Strength per Animal", "BeastST"),
        wholeRow("Hexes Per Animal", "Hexes"),
        wholeRow("Number of Animals", "Quantity"),
        kStatistics,
        fig("Motive Power"), // a new team is of land animals
        fig("Total Hexes of Animals"),
        fig("Move per Animal"),
        fig("Speed per Animal"),
        fig("Cost"),
        fig("Weight"),
    };
    const std::vector<Row> rowing = {
        kSettings,
        kTechLevel,
        wholeRow("# of Positions", "Quantity"),
        wholeRow("Avg. ST per Position", "RowerST"),
        wholeRow("DR per Position", "DR"),
        yesNoRow("Ruggedized", "Ruggedized"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    const std::vector<Row> sails = {
        kSettings,
        kTechLevel,
        listRow("Sail Material", "Material", kSailMaterials),
        listRow("Wind", "Wind", kWinds),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Cost"),
        fig("Weight"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    const std::vector<Row> solarSail = {
        kSettings,
        kTechLevel,
        yesNoRow("Ruggedized", "Ruggedized"),
        realRow("Sail Size (sq mi)", "SurfaceArea"),
        realRow("AU Distance", "AUDistance"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Hit Points"),
    };
    expectSheets({
        {{211, 212, 213, 214, 215, 216}, aquatic},
        {{217, 218, 219, 220}, animals},
        {{221}, rowing},
        {{222, 223, 255, 256, 260}, sails},
        {{224}, solarSail},
    });
}

TEST_F(PropulsionSheetsTest, ThrustEngineSheets) {
    std::vector<Row> ramjet = afterburnerRows();
    ramjet.erase(ramjet.begin() + 5); // "Lift Engine"
    const std::vector<Row> endurance = withThrustRows({
        fig("Power Output"),
        fig("Consumed"),
        fig("Remaining"),
        fig("Motive Thrust"),
        fig("Endurance"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    });
    const std::vector<Row> power = withThrustRows({
        fig("Motive Thrust"),
        fig("Power"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    });
    const std::vector<Row> fuel = withThrustRows({
        fig("Motive Thrust"),
        fig("Power Consumption"),
        fig("Fuel Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    });
    const std::vector<Row> antimatter = withThrustRows({
        fig("Motive Thrust"),
        fig("Power Consumption"),
        fig("Antimatter Fuel Consumption"),
        fig("Hydrogen Fuel Consumption"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    });
    const std::vector<Row> pulse = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        realRow("Pulse Rate (bps)", "PulseRate"),
        realRow("Bomb Size (kt)", "BombSize"),
        wholeRow("# of Bombs", "NumBombs"),
        yesNoRow("Lift Engine", "LiftEngine"),
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Thrust Time (secs)"),
        fig("Bomb Weight"),
        fig("Bomb Cost"),
        fig("Bomb Volume"),
        fig("Total Cost"),
        fig("Total Weight"),
        fig("Total Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    const std::vector<Row> burnTime = {
        kSettings,
        kTechLevel,
        wholeRow("Quantity", "Quantity"),
        realRow("Thrust (lbs)", "DesiredThrust"),
        realRow("Burn Time (mins)", "BurnTime"),
        yesNoRow("Lift Engine", "LiftEngine"),
        yesNoRow("Vectored Thrust", "VectoredThrust"),
        yesNoRow("Ruggedized", "Ruggedized"),
        wholeRow("DR", "DR"),
        kStatistics,
        fig("Motive Thrust"),
        fig("Cost"),
        fig("Weight"),
        fig("Volume"),
        fig("Surface Area"),
        fig("Hit Points"),
    };
    ASSERT_EQ(ramjet.size(), 21u);
    expectSheets({
        {{226, 227, 229, 230}, afterburnerRows()},
        {{228}, ramjet},
        {{231}, endurance},
        {{232, 233, 234}, power},
        {{235, 236, 237, 238, 239, 240, 241}, fuel},
        {{242}, antimatter},
        {{243}, pulse},
        {{244}, burnTime},
    });
}

TEST_F(PropulsionSheetsTest, LiftCapacityAndTransportSheets) {
    const Row capacity = realRow("Capacity (tons)", "DesiredCapacity");
    const std::vector<Row> staticLift = {
        kSettings,     realRow("Useful Static Lift (lbs)", "Lift"), kStatistics, fig("Cost"),
        fig("Volume"),
    };
    expectSheets({
        {{225},
         amountRows(realRow("Lift (lbs)", "DesiredLift"), {fig("Total lift"), fig("Power")})},
        {{245},
         amountRows(capacity,
                    {fig("Total Capacity"), fig("Initial Power"), fig("Sustained Power")})},
        {{246, 248}, amountRows(capacity, {fig("Total Capacity"), fig("Power")})},
        {{247},
         amountRows(realRow("Warp Thrust Factor", "DesiredCapacity"),
                    {fig("Total WTF"), fig("Power")})},
        {{249, 258, 259},
         amountRows(realRow("Max Transport Weight (lbs)", "desiredCapacity"),
                    {fig("Total Transport Weight"), fig("Power")})},
        {{250}, amountRows(realRow("Lift", "DesiredLift"), {fig("Total Lift"), fig("Power")})},
        {{251, 252, 253}, staticLift},
    });
}

TEST_F(PropulsionSheetsTest, ANewDrivetrainShowsItsSettingsAndFigures) {
    // Wheeled drivetrain: 40 lbs, 1 cf, $800 and 5 kW at the body's tech level.
    std::vector<Row> expected = motivePowerRows();
    expected[1].value = Value(int16_t{7});
    expected[2].value = Value(false);
    expected[3].value = Value(5.0); // starts at the power it draws
    expected[4].value = Value(int16_t{0});
    expected[6].value = Value("5.00 kW");
    expected[7].value = Value("$800.00");
    expected[8].value = Value("40.00 lbs");
    expected[9].value = Value("1.00 cf");
    expected[10].value = Value("6.00 sq ft");
    expected[11].value = Value(int32_t{3}); // as read: no format, no unit
    expectRows(sheetOf(add(201)), expected);
}

TEST_F(PropulsionSheetsTest, TheLegMotorShowsItsVolumeAsABareNumber) {
    const std::string motor = add(203);
    const std::vector<ShownRow> rows = sheetOf(motor);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[9].caption, " Volume per leg:");
    EXPECT_EQ(rows[9].value, Value("0.50"));
    // Its settings are those of the other drivetrains, and take edits.
    at(motor).set("MotivePower", Value(2.5));
    at(motor).set("Ruggedized", Value(true));
    const std::vector<ShownRow> edited = sheetOf(motor);
    EXPECT_EQ(edited[2].value, Value(true));
    EXPECT_EQ(edited[3].value, Value(2.5));

    // The ornithopter drivetrain on its wing has the full sheet with figures.
    const std::vector<ShownRow> ornithopter = sheetOf(add(208));
    ASSERT_EQ(ornithopter.size(), 14u);
    EXPECT_EQ(ornithopter[2].value, Value(1.0));
    EXPECT_EQ(ornithopter[8].value, Value("1.00 kW"));
    EXPECT_EQ(ornithopter[11].value, Value("1.00 cf"));
}

TEST_F(PropulsionSheetsTest, TheAnimalTypeChoosesTheMotiveFigure) {
    const std::string team = add(217);
    struct Case {
        const char* type;
        const char* caption;
    };
    for (const Case& c :
         {Case{"Land Animal", " Motive Power"}, Case{"Swimming Animal", " Motive Thrust"},
          Case{"Flying Animal", " Motive Thrust"}, Case{"land animal", " Motive Thrust"},
          Case{"Giant Beetle", " Motive Thrust"}}) {
        SCOPED_TRACE(c.type);
        at(team).set("SubType", Value(c.type));
        const std::vector<ShownRow> rows = sheetOf(team);
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows[2].value, Value(c.type));
        EXPECT_EQ(rows[8].caption, c.caption);
        EXPECT_EQ(rows[8].key, "Disabled");
        EXPECT_EQ(rows[8].type, RowText);
        // The land animal's power shows as read; the thrust in lbs.
        const Value shown =
            std::string(c.caption) == " Motive Power"
                ? at(team).get("MotivePower")
                : Value(fmt::standard(at(team).get("MotiveThrust").asSingle()) + " lbs");
        EXPECT_EQ(rows[8].value, shown);
        EXPECT_EQ(rows[9].caption, " Total Hexes of Animals");
    }
}

TEST_F(PropulsionSheetsTest, TheSolarSailKeepsTheSizeTheUserSets) {
    const std::string sail = add(224);
    at(sail).set("SurfaceArea", Value(250.0));
    at(sail).set("AUDistance", Value(2.0));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheetOf(sail);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[3].value, Value(250.0));
    EXPECT_EQ(rows[4].value, Value(2.0));
    // Sunlight pushes the sail less the farther out it is.
    EXPECT_EQ(rows[7].caption, " Motive Thrust");
    EXPECT_EQ(rows[7].value, Value("325.00 lbs"));
    at(sail).set("AUDistance", Value(1.0));
    EXPECT_EQ(sheetOf(sail)[7].value, Value("1,300.00 lbs"));
}

TEST_F(PropulsionSheetsTest, ThrustSettingsDriveTheEnginesFigures) {
    const std::string jet = add(226);
    at(jet).set("Quantity", Value(int16_t{2}));
    at(jet).set("DesiredThrust", Value(1500.0));
    at(jet).set("Afterburner", Value(true));
    at(jet).set("VectoredThrust", Value(true));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheetOf(jet);
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[2].value, Value(int16_t{2}));
    EXPECT_EQ(rows[3].value, Value(1500.0));
    EXPECT_EQ(rows[4].value, Value(true));
    EXPECT_EQ(rows[5].value, Value(false));
    EXPECT_EQ(rows[6].value, Value(true));
    EXPECT_EQ(rows[10].value, Value("3,000.00 lbs"));
    EXPECT_EQ(rows[15].value, Value("4,500.00 lbs"));
    // Two engines, each sized for one and a half times the base thrust.
    EXPECT_EQ(rows[17].value, Value("$60,000.00"));

    at(jet).set("Afterburner", Value(false));
    EXPECT_EQ(sheetOf(jet)[15].value, Value("0.00 lbs"));
}

TEST_F(PropulsionSheetsTest, RemainingPowerMayBeNegative) {
    // A turbojet that draws power of its own and generates none.
    static const KindTable* kinds = [] {
        auto* t = new KindTable;
        registerAllKinds(*t);
        t->extend(226).base({.weight = 200, .volume = 5, .cost = 20000, .power = 3});
        t->finish();
        return t;
    }();
    DesignEngine own(*kinds);
    SheetContext ownCtx{grid, own, true, 6000};
    ASSERT_TRUE(own.AddComponent(1, "1_", "", 44, "Body", false));
    ASSERT_TRUE(own.AddComponent(226, "2_", "1_", 110, "turbojet", false));
    DisplayComponentProperties(ownCtx, "2_");
    const std::vector<ShownRow> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[11].value, Value("0.00 kW"));
    EXPECT_EQ(rows[12].value, Value("3.00 kW"));
    EXPECT_EQ(rows[13].caption, " Remaining");
    EXPECT_EQ(rows[13].value, Value("-3.00 kW"));
}

TEST_F(PropulsionSheetsTest, ThePulseDriveShowsBombFiguresAsReadAndTotalsFormatted) {
    const std::string drive = add(243);
    const std::vector<ShownRow> rows = sheetOf(drive);
    ASSERT_EQ(rows.size(), 20u);
    // 100 bombs of 0.1 kt at one a second.
    EXPECT_EQ(rows[11].value, Value(100.0f));
    EXPECT_EQ(rows[12].value, Value(7000.0f));
    EXPECT_EQ(rows[13].value, Value(1500000.0f));
    EXPECT_EQ(rows[14].value, Value(140.0f));
    EXPECT_EQ(rows[15].value, Value("$5,000,000.00"));
    EXPECT_EQ(rows[16].value, Value("5,000.00 lbs"));
    EXPECT_EQ(rows[17].value, Value("100.00 cf"));

    // No bombs dropped: no thrust time, rather than a division by zero.
    at(drive).set("PulseRate", Value(0.0));
    EXPECT_EQ(sheetOf(drive)[11].value, Value(0.0f));
}

TEST_F(PropulsionSheetsTest, CapacityAndLiftRowsReadTheirAmounts) {
    const std::string teleport = add(249);
    at(teleport).set("desiredCapacity", Value(2500.0));
    at(teleport).set("Quantity", Value(int16_t{2}));
    std::vector<ShownRow> rows = sheetOf(teleport);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[3].key, "desiredCapacity");
    EXPECT_EQ(rows[3].value, Value(2500.0));
    EXPECT_EQ(rows[7].value, Value("5,000.00 lbs"));

    const std::string gas = add(252);
    at(gas).set("Lift", Value(1234.5));
    rows = sheetOf(gas);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].value, Value(1234.5));
}

TEST_F(PropulsionSheetsTest, KindsWithoutASheetLeaveTheGridEmpty) {
    const std::string key = add(201);
    for (int16_t datatype : {int16_t{200}, int16_t{257}, int16_t{261}, int16_t{299}}) {
        grid.ClearRows();
        DisplayPropulsionProperties(ctx, datatype, key);
        EXPECT_EQ(grid.count(), 0) << datatype;
    }
}
