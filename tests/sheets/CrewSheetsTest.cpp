/*
 * Checks the property sheets shown for component kinds 300 to 399: controls, crew stations,
 * battlesuit systems, seats and cabins, environmental and safety systems. Most tests state a whole
 * sheet as a table of expected lines and compare it with the rows the grid shows for a component
 * of that kind. The others set members on a component, fetch its sheet and look at single rows by
 * position, so an index such as rows[3] relies on the row order that the table tests fix. A
 * fetched list of rows is a copy and does not follow later changes, so the sheet has to be fetched
 * again after a member is set.
 */
#include "KindSheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/KindTable.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Kinds = std::vector<int16_t>;

// Lets kinds that share one layout be checked in one call. The grid, the context and helpers such
// as add, item and sheet come from the base fixture.
class CrewSheetsTest : public KindSheetTest {
protected:
    // Every kind of the list shows exactly the table.
    void expectSheet(const Kinds& kinds, const SheetTable& table) {
        for (int16_t kind : kinds) {
            // One table serves several kinds, so without this trace a mismatch would not tell
            // which kind differs.
            SCOPED_TRACE("kind " + std::to_string(kind));
            expectTable(sheetOf(kind), table);
        }
    }
};

// Each line gives the caption with its leading space, the row type and the name of the member
// behind the row. The space is part of the caption and has to match.
const SheetLine assignment = {" Assignment", RowDialog, "StationFunction"};
const SheetLine exposed = {" Exposed?", RowYesNo, "Exposed"};
const SheetLine addedVolume = {" Added Volume", RowReal, "AddedVolume"};

} // namespace

// The argument of techLevel is the lowest level the row offers, so kind 301 starts at 0 and the
// others at 1. These sheets stop at Volume, which is why they list their figures instead of using
// standardTail, whose rows go on to Surface Area and Hit Points.
TEST_F(CrewSheetsTest, VehicleControlsEndWithTheirVolume) {
    expectSheet({301}, {settingsHeader(), techLevel(0), statisticsHeader(), figure("Cost"),
                        figure("Weight"), figure("Volume")});
    expectSheet({302, 303, 304, 308, 346, 347}, {settingsHeader(),
                                                 techLevel(1),
                                                 {" Duplicate?", RowYesNo, "Duplicate"},
                                                 statisticsHeader(),
                                                 figure("Cost"),
                                                 figure("Weight"),
                                                 figure("Volume")});
}

TEST_F(CrewSheetsTest, CrewStationsCarryTheAssignmentDialogRow) {
    // Counted from 0, the assignment row is number 3, after the header, tech level and quantity.
    // The next test reads it by that position.
    expectSheet({310, 311, 312}, join({{settingsHeader(),
                                        techLevel(1),
                                        quantity(),
                                        assignment,
                                        {" Bridge Access Space?", RowYesNo, "BridgeAccessSpace"},
                                        exposed,
                                        {" G-Seat?", RowYesNo, "GSeat"},
                                        dr(),
                                        statisticsHeader()},
                                       standardTail()}));
    // These two kinds keep the assignment row but have no bridge access, exposed or G-seat rows.
    expectSheet({314, 315}, join({{settingsHeader(), techLevel(1), quantity(), assignment, dr(),
                                   statisticsHeader()},
                                  standardTail()}));
}

TEST_F(CrewSheetsTest, TheAssignmentRowShowsTheStationsTextAndReachesTheMainWindow) {
    const std::string key = add(310);
    std::vector<ShownRow> rows = sheet(key);
    // Has to stop the test on failure, as rows[3] would otherwise read past the end of a short
    // list.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[3].value, Value(""));
    EXPECT_FALSE(rows[3].disabled);
    EXPECT_TRUE(rows[3].choices.empty());

    // The notes editor writes the text; the rebuilt sheet shows it.
    item(key).set("StationFunction", Value("Gunner, forward turret"));
    rows = sheet(key);
    EXPECT_EQ(rows[3].value, Value("Gunner, forward turret"));

    // Activating the row hands it to the main window, which opens the editor.
    std::vector<std::string> changed;
    // Records the member name of each row the grid reports, so the check below sees both which row
    // was reported and how often.
    grid.RowChanged = [&](int16_t row) { changed.push_back(grid.RowKey(row)); };
    // The grid counts rows from 1 and the fetched list from 0, so grid row 4 is rows[3], the
    // assignment row.
    grid.activate(4);
    EXPECT_EQ(changed, std::vector<std::string>{"StationFunction"});
    // Activating the row only reports it; the text stays as it was set.
    EXPECT_EQ(item(key).get("StationFunction"), Value("Gunner, forward turret"));
}

// Kind 316 shows a single volume. Kind 323 shows four, for body, turret, arm and leg, and labels
// its weight as being without the pilot.
TEST_F(CrewSheetsTest, BattlesuitSystemsShowTheirVolumes) {
    expectSheet({316}, {settingsHeader(),
                        techLevel(8),
                        {" Pilot Weight", RowReal, "PilotWeight"},
                        dr(),
                        statisticsHeader(),
                        figure("Cost"),
                        figure("Weight"),
                        figure("Volume1"),
                        figure("Surface Area"),
                        figure("Hit Points")});
    expectSheet({323}, {settingsHeader(),
                        techLevel(8),
                        {" Pilot Weight", RowReal, "PilotWeight"},
                        dr(),
                        statisticsHeader(),
                        figure("Cost"),
                        figure("Weight (w/out Pilot)"),
                        figure("Body Volume"),
                        figure("Turret Volume"),
                        figure("Arm Volume (each)"),
                        figure("Leg Volume (each)"),
                        figure("Surface Area"),
                        figure("Hit Points")});
}

// Both sheets agree in their first seven rows, and row 7 is a volume read from Volume1 in each, so
// one loop can use fixed indexes. After that they differ in length, 10 rows against 13, so Hit
// Points is taken from the back.
TEST_F(CrewSheetsTest, BattlesuitFiguresShowInTheStandardFormWithTheirUnits) {
    for (int16_t kind : {int16_t{316}, int16_t{323}}) {
        SCOPED_TRACE(kind);
        const std::string key = add(kind);
        Component& suit = item(key);
        suit.set("TL", Value(int16_t{5})); // below the offered range: shown as it is
        suit.set("PilotWeight", Value(2500.0));
        // Runs after both settings and before the sheet is fetched, so that the figures compared
        // below belong to tech level 5 and the heavy pilot.
        suit.call("StatsUpdate");
        const std::vector<ShownRow> rows = sheet(key);
        EXPECT_EQ(rows[1].value, Value(int16_t{5}));
        // The value below the range does not widen the list: the choices still run from 8 to 16.
        EXPECT_EQ(rows[1].choices, texts(8, 16));
        EXPECT_EQ(rows[2].value, Value(2500.0));
        EXPECT_EQ(rows[5].value, Value("$" + fmt::standard(suit.get("Cost").asSingle())));
        EXPECT_EQ(rows[6].value, Value(fmt::standard(suit.get("Weight").asSingle()) + " lbs"));
        // A heavy pilot makes the suit's space larger than the suit's own volume.
        const float volume1 = suit.get("Volume1").asSingle();
        EXPECT_GT(volume1, 1.0f);
        EXPECT_EQ(rows[7].value, Value(fmt::standard(volume1) + " cf"));
        EXPECT_EQ(rows.back().value, suit.get("HitPoints"));
    }
    const std::string fitted = add(323);
    const std::vector<ShownRow> rows = sheet(fitted);
    // Rows 8, 9 and 10 are the turret, arm and leg volumes, held in Volume2, Volume3 and Volume4.
    // Subtracting 6 from the row gives the member's number: row 8 reads Volume2.
    for (size_t row : {8u, 9u, 10u}) {
        const std::string member = "Volume" + std::to_string(row - 6);
        EXPECT_EQ(rows[row].value,
                  Value(fmt::standard(item(fitted).get(member).asSingle()) + " cf"))
            << member;
    }
}

// All these sheets share head and tail, and only the rows between them differ. Kind 325 has none
// there.
TEST_F(CrewSheetsTest, AccommodationSheets) {
    const SheetTable tail = join({{dr(), statisticsHeader()}, standardTail()});
    const SheetTable head = {settingsHeader(), techLevel(1), quantity()};
    expectSheet({317, 318, 319}, join({head, {exposed, {" G-Seat?", RowYesNo, "GSeat"}}, tail}));
    expectSheet({320, 321, 322}, join({head, {exposed}, tail}));
    expectSheet({325}, join({head, tail}));
    expectSheet({326, 327, 345}, join({head, {addedVolume}, tail}));
    // The member is spelled Gseat here but GSeat in the seat sheets above. The next test shows
    // that both spellings reach the same member.
    expectSheet({328, 329, 349, 350}, join({head,
                                            {{" Occupancy", RowWhole, "Occupancy"},
                                             {" G-Seats?", RowYesNo, "Gseat"},
                                             addedVolume},
                                            tail}));
}

TEST_F(CrewSheetsTest, BothSeatRowSpellingsWriteTheSameMember) {
    const std::string cabin = add(328);
    item(cabin).set("Gseat", Value(true));
    EXPECT_EQ(item(cabin).get("GSeat"), Value(true));
    // Index 4 is the G-seats row: header, tech level, quantity and occupancy come before it.
    EXPECT_EQ(sheet(cabin)[4].value, Value(true));
}

TEST_F(CrewSheetsTest, EnvironmentalSystemSheets) {
    const SheetLine people = {" # People", RowWhole, "People"};
    // Power consumption comes first among the figures, ahead of the standard tail.
    const SheetTable powered =
        join({{dr(), statisticsHeader(), powerConsumption()}, standardTail()});
    expectSheet({330, 331, 333, 348}, join({{settingsHeader(), techLevel(1), people}, powered}));
    expectSheet({332},
                join({{settingsHeader(), techLevel(1), people, {" # Man Days", RowReal, "ManDays"}},
                      powered}));
    expectSheet({335}, join({{settingsHeader(), techLevel(1)}, powered}));
    // The only sheet of this group without a tech level row, and also without power consumption.
    expectSheet({334}, join({{settingsHeader(),
                              {" # days worth", RowWhole, "occupancydays"},
                              {" Settings", RowList, "Setting", {"auto", "light", "heavy"}},
                              dr(),
                              statisticsHeader()},
                             standardTail()}));
}

// The header and the list row both read " Settings", so the caption alone cannot tell them apart.
// The category flag does: it is set for row 0 and clear for row 2.
TEST_F(CrewSheetsTest, ProvisionsShowTwoSettingsRowsOnlyOneAHeader) {
    const std::string key = add(334);
    item(key).set("Setting", Value("heavy"));
    const std::vector<ShownRow> rows = sheet(key);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(rows[0].category);
    EXPECT_EQ(rows[2].caption, " Settings");
    EXPECT_FALSE(rows[2].category);
    EXPECT_FALSE(rows[2].disabled);
    EXPECT_EQ(rows[2].value, Value("heavy"));
    // A second, untouched component still has the first choice, so "heavy" stayed with the
    // component it was set on.
    EXPECT_EQ(item(add(334)).get("Setting"), Value("auto"));
}

TEST_F(CrewSheetsTest, SafetySystemSheets) {
    const SheetTable head = {settingsHeader(), techLevel(1)};
    const SheetTable end = join({{dr(), statisticsHeader()}, standardTail()});
    expectSheet({336, 338, 339, 341}, join({head, end}));
    // The caption differs from the accommodation sheets, but the member is the same Occupancy.
    expectSheet({337}, join({head, {{" Max Occupancy", RowWhole, "Occupancy"}}, end}));
    expectSheet({342},
                join({head, {dr(), statisticsHeader(), powerConsumption()}, standardTail()}));
    // With quantity present, power consumption lands at index 5 and the G reduction at 6, the
    // positions read in the next test.
    expectSheet({343}, join({head,
                             {quantity(), dr(), statisticsHeader(), powerConsumption(),
                              figure("G reduction")},
                             standardTail()}));
}

TEST_F(CrewSheetsTest, PowerAndGReductionFigures) {
    const std::string compensator = add(343);
    Component& c = item(compensator);
    c.set("TL", Value(int16_t{12}));
    c.set("Quantity", Value(int16_t{3000}));
    c.call("StatsUpdate");
    const std::vector<ShownRow> rows = sheet(compensator);
    const float power = c.get("PowerConsumption").asSingle();
    // Above 1000 the formatted number also needs its thousands separator, so the row check below
    // covers that too.
    EXPECT_GT(power, 1000.0f);
    EXPECT_EQ(rows[5].value, Value(fmt::standard(power) + " kW"));
    // Shown as the component gives it: a whole number, not formatted.
    EXPECT_EQ(rows[6].value, c.get("GReduction"));
    EXPECT_EQ(rows[6].value, Value(int16_t{3}));
}

// Calls the builder directly with each code and the key of an existing crew station. The code
// passed in decides the sheet, not the kind of the component, so codes without a component of
// their own can be tried as well.
TEST_F(CrewSheetsTest, KindsWithoutASheetLeaveTheGridEmpty) {
    const std::string key = add(310);
    Kinds none = {300, 305, 306, 307, 309, 313, 324, 340, 344};
    for (int code = 351; code <= 399; ++code)
        none.push_back(static_cast<int16_t>(code));
    for (int16_t code : none) {
        // Starts every code from an empty grid, so one that adds rows does not make the codes
        // after it fail too.
        grid.ClearRows();
        DisplayCrewAndOccupancyProperties(ctx, code, key);
        EXPECT_EQ(grid.count(), 0) << code;
    }
    // The component is looked up first: a missing key fails, whatever the kind.
    EXPECT_EQ(errorOf([&] { DisplayCrewAndOccupancyProperties(ctx, 310, "99_"); }), 5);
    EXPECT_EQ(errorOf([&] { DisplayCrewAndOccupancyProperties(ctx, 300, "99_"); }), 5);
}

// Takes the kinds from the table instead of a list, so a kind newly registered between 300 and 399
// is covered without a change here.
TEST_F(CrewSheetsTest, EveryRowNamesAMemberOfAFittingType) {
    for (int16_t kind : KindTable::standard().datatypes())
        if (kind >= 300 && kind <= 399)
            expectRowsFitMembers(add(kind));
}

// Goes by the Seat interface over all registered kinds, not just the 300s. It checks the member on
// the component, not a row of a sheet.
TEST_F(CrewSheetsTest, EverySeatTellsWhetherItIsExposed) {
    for (int16_t kind : KindTable::standard().datatypes()) {
        const KindDef& k = *KindTable::standard().find(kind);
        if (!hasInterface(k.interfaces, EngineInterface::Seat))
            continue;
        const std::string key = add(kind);
        EXPECT_EQ(item(key).get("Exposed").type(), ValueType::Boolean) << kind;
    }
}
