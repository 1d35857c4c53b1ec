/*
 * Checks the property sheets of the propulsion components, datatypes 201 to 260 except 257,
 * against tables of expected rows. The layout tests add a component of each datatype, draw its
 * sheet and compare it with a SheetTable; helpers build the tables for layouts that several kinds
 * share. The later tests set properties through item(), draw the sheet again and check single
 * cells by position. Positions in these vectors count from 0, while the grid numbers its rows from
 * 1, so a row added to a layout shifts the indexes used after it.
 */
#include "KindSheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/KindData.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// One sheet and every kind that shows it.
struct SheetCase {
    // These kinds must show the same layout; a kind that differs in a single caption needs a case
    // of its own.
    std::vector<int16_t> datatypes;
    SheetTable rows;
};

class PropulsionSheetsTest : public KindSheetTest {
protected:
    // The leg and the wing have to exist before add is called for 203 or 208, which uses their
    // keys as parents. The calls name the base class because the add below hides the inherited
    // one.
    void SetUp() override {
        KindSheetTest::SetUp();
        leg = KindSheetTest::add(5);
        wing = KindSheetTest::add(6);
    }
    // Adds a component where the program would put it: leg motors on the leg,
    // ornithopter drivetrains on the wing, everything else on the body.
    std::string add(int16_t datatype) {
        // Returns the key of the new component, which sheet() and item() take to find it again.
        // For example, 203 goes under the leg, 208 under the wing, and 201 under "1_", the body.
        return KindSheetTest::add(datatype, datatype == 203 ? leg : datatype == 208 ? wing : "1_");
    }
    // Adds a fresh component for each datatype to the same vehicle, so components pile up during a
    // test. The trace names the datatype, because the comparison is the same line for all of them
    // and a failure would not tell which kind was wrong.
    void expectSheets(const std::vector<SheetCase>& cases) {
        for (const SheetCase& c : cases) {
            for (int16_t datatype : c.datatypes) {
                SCOPED_TRACE("Datatype " + std::to_string(datatype));
                expectTable(sheet(add(datatype)), c.rows);
            }
        }
    }
    std::string leg, wing;
};

// The choices expected in the list rows. They belong in the optional fourth place of a table line,
// after caption, type and key.
const Texts kAnimalTypes = {"Land Animal", "Swimming Animal", "Flying Animal"};
const Texts kSailMaterials = {"cloth", "synthetic", "bioplas"};
const Texts kWinds = {"calm",          "light air",       "light breeze",
                      "gentle breeze", "moderate breeze", "fresh breeze",
                      "strong breeze", "gale force winds"};

// Twelve lines, with the settings at 1 to 4 and the figures from 6 on. It returns a new table on
// each call, so a test may overwrite lines by index, such as 9 for "Volume", without affecting
// others.
SheetTable motivePowerRows() {
    return {
        settingsHeader(),
        techLevel(0),
        ruggedized(),
        {" Motive Power", RowReal, "MotivePower"},
        dr(),
        statisticsHeader(),
        figure("Power Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
}

// The 22 lines of the engines with an afterburner. Tests rely on the positions: "Lift Engine" is
// 5, "Motive Thrust" 10, "Remaining" 13, "AB Thrust" 15 and "Cost" 17.
SheetTable afterburnerRows() {
    return {
        settingsHeader(),
        techLevel(0),
        quantity(),
        {" Thrust (lbs)", RowReal, "DesiredThrust"},
        {" Afterburner", RowYesNo, "Afterburner"},
        {" Lift Engine", RowYesNo, "LiftEngine"},
        {" Vectored Thrust", RowYesNo, "VectoredThrust"},
        ruggedized(),
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Power Output"),
        figure("Consumed"),
        figure("Remaining"),
        figure("Fuel Consumption"),
        figure("AB Thrust"),
        figure("AB Lit Fuel Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
}

// The rows 3 to 8 of the power, fuel and antimatter sheets.
SheetTable withThrustRows(SheetTable after) {
    // Ten fixed lines, ending with the statistics header; the figures passed in start at index 10.
    // There is no afterburner setting here, which is why the jets have their own table.
    SheetTable rows = {
        settingsHeader(),
        techLevel(0),
        quantity(),
        {" Thrust (lbs)", RowReal, "DesiredThrust"},
        {" Lift Engine", RowYesNo, "LiftEngine"},
        {" Vectored Thrust", RowYesNo, "VectoredThrust"},
        ruggedized(),
        dr(),
        statisticsHeader(),
    };
    rows.insert(rows.end(), after.begin(), after.end());
    return rows;
}

// The lift, capacity and transport layout with the kind's own rows.
SheetTable amountRows(SheetLine amount, SheetTable figures) {
    // Seven fixed lines with the kind's own setting at index 3, then its figures from index 7,
    // then the five closing figures. Two figures therefore give 7 + 2 + 5 = 14 lines.
    SheetTable rows = {
        settingsHeader(), techLevel(0), quantity(), amount, ruggedized(), dr(), statisticsHeader(),
    };
    rows.insert(rows.end(), figures.begin(), figures.end());
    for (const char* f : {"Cost", "Weight", "Volume", "Surface Area", "Hit Points"})
        rows.push_back(figure(f));
    return rows;
}

} // namespace

// These sheets hold much the same rows in different orders. The comparison is by position, so the
// tables are written out in full instead of being merged into one.
TEST_F(PropulsionSheetsTest, MotivePowerSheets) {
    SheetTable legMotor = motivePowerRows();
    legMotor[9] = figure("Volume per leg:");
    // Here "Motive Power" comes before the ruggedized row, the reverse of motivePowerRows, and two
    // thrust figures lead the statistics.
    const SheetTable liftAndThrust = {
        settingsHeader(),
        techLevel(0),
        {" Motive Power", RowReal, "MotivePower"},
        ruggedized(),
        dr(),
        statisticsHeader(),
        figure("Lift"),
        figure("Motive Thrust"),
        figure("Power Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    const SheetTable tiltRotor = {
        settingsHeader(),
        techLevel(0),
        {" Tilt Rotor?", RowYesNo, "TiltRotor"},
        ruggedized(),
        {" Motive Power", RowReal, "MotivePower"},
        dr(),
        statisticsHeader(),
        figure("Lift"),
        figure("Motive Thrust"),
        figure("Power Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    // Ends at "Weight": a propeller shows no volume, surface area or hit points.
    const SheetTable propeller = {
        settingsHeader(),
        techLevel(0),
        quantity(),
        ruggedized(),
        {" Motive Power", RowReal, "MotivePower"},
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Power Consumption"),
        figure("Cost"),
        figure("Weight"),
    };
    const SheetTable ductedFan = {
        settingsHeader(),
        techLevel(0),
        quantity(),
        {" Motive Power", RowReal, "MotivePower"},
        {" Hover Fan", RowYesNo, "HoverFan"},
        {" Lift Engine", RowYesNo, "LiftEngine"},
        {" Vectored Thrust", RowYesNo, "VectoredThrust"},
        ruggedized(),
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Power Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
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
    // Differs from the propeller sheet in its first figure, "Aquatic Motive Thrust", and in going
    // on to volume, surface area and hit points.
    const SheetTable aquatic = {
        settingsHeader(),
        techLevel(0),
        quantity(),
        ruggedized(),
        {" Motive Power", RowReal, "MotivePower"},
        dr(),
        statisticsHeader(),
        figure("Aquatic Motive Thrust"),
        figure("Power Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    // Animals have neither a DR nor a ruggedized row, and "Number of Animals" edits the same
    // "Quantity" property that other sheets show through quantity().
    const SheetTable animals = {
        settingsHeader(),
        techLevel(0),
        {" Animal Type", RowList, "SubType", kAnimalTypes},
        {" Animal Description", RowText, "AnimalDescription"},
        {" Strength per Animal", RowWhole, "BeastST"},
        {" Hexes Per Animal", RowWhole, "Hexes"},
        {" Number of Animals", RowWhole, "Quantity"},
        statisticsHeader(),
        figure("Motive Power"), // a new team is of land animals
        figure("Total Hexes of Animals"),
        figure("Move per Animal"),
        figure("Speed per Animal"),
        figure("Cost"),
        figure("Weight"),
    };
    // Two shared properties appear under captions of their own: "Quantity" as the number of
    // positions and "DR" as the value per position. That is why the common quantity() and dr()
    // lines are not used.
    const SheetTable rowing = {
        settingsHeader(),
        techLevel(0),
        {" # of Positions", RowWhole, "Quantity"},
        {" Avg. ST per Position", RowWhole, "RowerST"},
        {" DR per Position", RowWhole, "DR"},
        ruggedized(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    // Sails list no volume, and they have no ruggedized setting.
    const SheetTable sails = {
        settingsHeader(),
        techLevel(0),
        {" Sail Material", RowList, "Material", kSailMaterials},
        {" Wind", RowList, "Wind", kWinds},
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Cost"),
        figure("Weight"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    // The area is a setting here, entered in square miles, so the "Surface Area" figure found on
    // other sheets is absent.
    const SheetTable solarSail = {
        settingsHeader(),
        techLevel(0),
        ruggedized(),
        {" Sail Size (sq mi)", RowReal, "SurfaceArea"},
        {" AU Distance", RowReal, "AUDistance"},
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Hit Points"),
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
    SheetTable ramjet = afterburnerRows();
    // Erasing by position depends on the order in afterburnerRows: index 5 is right as long as
    // five lines precede "Lift Engine".
    ramjet.erase(ramjet.begin() + 5); // "Lift Engine"
    // The power balance comes before the thrust here, whereas the three tables that follow start
    // with "Motive Thrust".
    const SheetTable endurance = withThrustRows({
        figure("Power Output"),
        figure("Consumed"),
        figure("Remaining"),
        figure("Motive Thrust"),
        figure("Endurance"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    });
    const SheetTable power = withThrustRows({
        figure("Motive Thrust"),
        figure("Power"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    });
    const SheetTable fuel = withThrustRows({
        figure("Motive Thrust"),
        figure("Power Consumption"),
        figure("Fuel Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    });
    const SheetTable antimatter = withThrustRows({
        figure("Motive Thrust"),
        figure("Power Consumption"),
        figure("Antimatter Fuel Consumption"),
        figure("Hydrogen Fuel Consumption"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    });
    // Thrust comes from the bombs, so the sheet has no thrust setting and no vectored thrust.
    // Single-bomb figures stand before the totals, whose captions carry the word "Total".
    const SheetTable pulse = {
        settingsHeader(),
        techLevel(0),
        quantity(),
        {" Pulse Rate (bps)", RowReal, "PulseRate"},
        {" Bomb Size (kt)", RowReal, "BombSize"},
        {" # of Bombs", RowWhole, "NumBombs"},
        {" Lift Engine", RowYesNo, "LiftEngine"},
        ruggedized(),
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Thrust Time (secs)"),
        figure("Bomb Weight"),
        figure("Bomb Cost"),
        figure("Bomb Volume"),
        figure("Total Cost"),
        figure("Total Weight"),
        figure("Total Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    // Cannot be made with withThrustRows, because "Burn Time" sits between the thrust and the lift
    // engine rows.
    const SheetTable burnTime = {
        settingsHeader(),
        techLevel(0),
        quantity(),
        {" Thrust (lbs)", RowReal, "DesiredThrust"},
        {" Burn Time (mins)", RowReal, "BurnTime"},
        {" Lift Engine", RowYesNo, "LiftEngine"},
        {" Vectored Thrust", RowYesNo, "VectoredThrust"},
        ruggedized(),
        dr(),
        statisticsHeader(),
        figure("Motive Thrust"),
        figure("Cost"),
        figure("Weight"),
        figure("Volume"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
    // The shared table has 22 lines and one was erased. A change in its length stops the test here
    // instead of producing a run of row mismatches; the count does not tell which line went.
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
    const SheetLine capacity = {" Capacity (tons)", RowReal, "DesiredCapacity"};
    // The shortest sheet: one setting and two figures between the headers, without even a tech
    // level.
    const SheetTable staticLift = {
        settingsHeader(),   {" Useful Static Lift (lbs)", RowReal, "Lift"},
        statisticsHeader(), figure("Cost"),
        figure("Volume"),
    };
    // Spelling counts in these lines. The transport kinds use the key "desiredCapacity" with a
    // small d where the others have "DesiredCapacity", and 225 says "Total lift" where 250 says
    // "Total Lift".
    expectSheets({
        {{225},
         amountRows({" Lift (lbs)", RowReal, "DesiredLift"},
                    {figure("Total lift"), figure("Power")})},
        {{245},
         amountRows(capacity, {figure("Total Capacity"), figure("Initial Power"),
                               figure("Sustained Power")})},
        {{246, 248}, amountRows(capacity, {figure("Total Capacity"), figure("Power")})},
        {{247},
         amountRows({" Warp Thrust Factor", RowReal, "DesiredCapacity"},
                    {figure("Total WTF"), figure("Power")})},
        {{249, 258, 259},
         amountRows({" Max Transport Weight (lbs)", RowReal, "desiredCapacity"},
                    {figure("Total Transport Weight"), figure("Power")})},
        {{250},
         amountRows({" Lift", RowReal, "DesiredLift"}, {figure("Total Lift"), figure("Power")})},
        {{251, 252, 253}, staticLift},
    });
}

TEST_F(PropulsionSheetsTest, ANewDrivetrainShowsItsSettingsAndFigures) {
    // Wheeled drivetrain: 40 lbs, 1 cf, $800 and 5 kW at the body's tech level.
    SheetTable expected = motivePowerRows();
    // Settings are expected as typed values, such as a 16-bit tech level or a Boolean, because
    // they are edited. Most figures are finished text with a unit. Index 5 is skipped because it
    // is the statistics header.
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
    expectTable(sheet(add(201)), expected);
}

TEST_F(PropulsionSheetsTest, TheLegMotorShowsItsVolumeAsABareNumber) {
    const std::string motor = add(203);
    const std::vector<ShownRow> rows = sheet(motor);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[9].caption, " Volume per leg:");
    // Two decimals as usual but no " cf" after them, unlike the "1.00 cf" of the wheeled
    // drivetrain.
    EXPECT_EQ(rows[9].value, Value("0.50"));
    // Its settings are those of the other drivetrains, and take edits.
    item(motor).set("MotivePower", Value(2.5));
    // The sheet is a snapshot, so it is drawn again after the edits; the rows read earlier keep
    // the old values.
    item(motor).set("Ruggedized", Value(true));
    const std::vector<ShownRow> edited = sheet(motor);
    EXPECT_EQ(edited[2].value, Value(true));
    EXPECT_EQ(edited[3].value, Value(2.5));

    // The ornithopter drivetrain on its wing has the full sheet with figures.
    const std::vector<ShownRow> ornithopter = sheet(add(208));
    ASSERT_EQ(ornithopter.size(), 14u);
    // This layout puts "Motive Power" at index 2, where the leg motor has the ruggedized row.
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
    // Only the exact text "Land Animal" selects the power figure. The lower-case spelling and a
    // type outside the list both fall through to thrust, so the comparison is case-sensitive and
    // thrust is the default.
    for (const Case& c :
         {Case{"Land Animal", " Motive Power"}, Case{"Swimming Animal", " Motive Thrust"},
          Case{"Flying Animal", " Motive Thrust"}, Case{"land animal", " Motive Thrust"},
          Case{"Giant Beetle", " Motive Thrust"}}) {
        SCOPED_TRACE(c.type);
        item(team).set("SubType", Value(c.type));
        const std::vector<ShownRow> rows = sheet(team);
        ASSERT_EQ(rows.size(), 14u);
        // The stored type is shown as it is, even "Giant Beetle", which is not among the choices.
        EXPECT_EQ(rows[2].value, Value(c.type));
        EXPECT_EQ(rows[8].caption, c.caption);
        // Whichever caption is chosen, the row stays a text figure and does not become a setting.
        EXPECT_EQ(rows[8].key, "Disabled");
        EXPECT_EQ(rows[8].type, RowText);
        // The land animal's power shows as read; the thrust in lbs.
        const Value shown =
            std::string(c.caption) == " Motive Power"
                ? item(team).get("MotivePower")
                : Value(fmt::standard(item(team).get("MotiveThrust").asSingle()) + " lbs");
        EXPECT_EQ(rows[8].value, shown);
        // The swap replaces one row and adds none, so the rows after it keep their places.
        EXPECT_EQ(rows[9].caption, " Total Hexes of Animals");
    }
}

TEST_F(PropulsionSheetsTest, TheSolarSailKeepsTheSizeTheUserSets) {
    const std::string sail = add(224);
    item(sail).set("SurfaceArea", Value(250.0));
    item(sail).set("AUDistance", Value(2.0));
    // Recalculating must not overwrite the entered area with a computed one; the 250 is expected
    // to survive it.
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(sail);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[3].value, Value(250.0));
    EXPECT_EQ(rows[4].value, Value(2.0));
    // Sunlight pushes the sail less the farther out it is.
    EXPECT_EQ(rows[7].caption, " Motive Thrust");
    // The thrust follows the inverse square of the distance: 1,300 lbs at 1 AU becomes 1,300 / 4 =
    // 325 lbs at 2 AU.
    EXPECT_EQ(rows[7].value, Value("325.00 lbs"));
    item(sail).set("AUDistance", Value(1.0));
    // No explicit RecalculateVehicle comes between the edit and this sheet, yet the new thrust is
    // expected.
    EXPECT_EQ(sheet(sail)[7].value, Value("1,300.00 lbs"));
}

TEST_F(PropulsionSheetsTest, ThrustSettingsDriveTheEnginesFigures) {
    const std::string jet = add(226);
    item(jet).set("Quantity", Value(int16_t{2}));
    item(jet).set("DesiredThrust", Value(1500.0));
    item(jet).set("Afterburner", Value(true));
    item(jet).set("VectoredThrust", Value(true));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(jet);
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[2].value, Value(int16_t{2}));
    EXPECT_EQ(rows[3].value, Value(1500.0));
    EXPECT_EQ(rows[4].value, Value(true));
    // "Lift Engine" was not set, so it still has its default; this would catch the neighbouring
    // yes/no rows being mixed up.
    EXPECT_EQ(rows[5].value, Value(false));
    EXPECT_EQ(rows[6].value, Value(true));
    // Two engines of 1,500 lbs give 3,000 lbs, and the afterburner raises that by half to 4,500
    // lbs.
    EXPECT_EQ(rows[10].value, Value("3,000.00 lbs"));
    EXPECT_EQ(rows[15].value, Value("4,500.00 lbs"));
    // Two engines, each sized for one and a half times the base thrust.
    EXPECT_EQ(rows[17].value, Value("$60,000.00"));

    item(jet).set("Afterburner", Value(false));
    // The row stays in the sheet and reads zero, so the layout does not depend on whether an
    // afterburner is fitted.
    EXPECT_EQ(sheet(jet)[15].value, Value("0.00 lbs"));
}

TEST_F(PropulsionSheetsTest, RemainingPowerMayBeNegative) {
    // A turbojet that draws power of its own and generates none.
    static const KindTable* kinds = [] {
        auto* t = new KindTable;
        // The regular kinds are registered first, then 226 is given new base figures, and finish
        // comes last. The static pointer makes this happen once, and the table is kept until the
        // program ends.
        registerAllKinds(*t);
        t->extend(226).base({.weight = 200, .volume = 5, .cost = 20000, .power = 3});
        t->finish();
        return t;
    }();
    // A separate engine is needed for the altered kinds, while its context still draws into the
    // fixture's grid. The body is added first because the turbojet names "1_" as its parent.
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
    // Output less consumption: 0 - 3 = -3. The sheet shows the shortfall with its sign and does
    // not stop at zero.
    EXPECT_EQ(rows[13].value, Value("-3.00 kW"));
}

TEST_F(PropulsionSheetsTest, ThePulseDriveShowsBombFiguresAsReadAndTotalsFormatted) {
    const std::string drive = add(243);
    const std::vector<ShownRow> rows = sheet(drive);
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
    item(drive).set("PulseRate", Value(0.0));
    EXPECT_EQ(sheet(drive)[11].value, Value(0.0f));
}

TEST_F(PropulsionSheetsTest, CapacityAndLiftRowsReadTheirAmounts) {
    const std::string teleport = add(249);
    item(teleport).set("desiredCapacity", Value(2500.0));
    item(teleport).set("Quantity", Value(int16_t{2}));
    std::vector<ShownRow> rows = sheet(teleport);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[3].key, "desiredCapacity");
    EXPECT_EQ(rows[3].value, Value(2500.0));
    // Two units of 2,500 lbs make 5,000. The figure stands at index 7, right after the statistics
    // header.
    EXPECT_EQ(rows[7].value, Value("5,000.00 lbs"));

    const std::string gas = add(252);
    item(gas).set("Lift", Value(1234.5));
    rows = sheet(gas);
    ASSERT_EQ(rows.size(), 5u);
    // The entered lift comes back as a number with its fraction, not as formatted text.
    EXPECT_EQ(rows[1].value, Value(1234.5));
}

TEST_F(PropulsionSheetsTest, KindsWithoutASheetLeaveTheGridEmpty) {
    // The key belongs to a real component with a sheet of its own, so an empty grid can only be
    // due to the datatype passed in.
    const std::string key = add(201);
    // Values just outside the range on both sides, one further off, and 257, a gap between kinds
    // that do have sheets.
    for (int16_t datatype : {int16_t{200}, int16_t{257}, int16_t{261}, int16_t{299}}) {
        // Clearing before each call keeps rows from a failing datatype from being counted against
        // the next one.
        grid.ClearRows();
        DisplayPropulsionProperties(ctx, datatype, key);
        EXPECT_EQ(grid.count(), 0) << datatype;
    }
}
