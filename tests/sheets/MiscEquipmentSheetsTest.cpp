/*
 * Checks which property rows the grid shows for kinds 601 to 685, and that the codes without a
 * sheet show none. Expected tables are put together from the shared row helpers, a map of rows
 * special to a kind, and two lists of kinds that lack a common row. The fixture adds a component
 * to a new design, builds its sheet and compares the rows in order. Later tests set members first
 * and then read values by row position, so a change in row order breaks them as well.
 */
#include "KindSheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/KindTable.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

#include <map>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Kinds = std::vector<int16_t>;

class MiscEquipmentSheetsTest : public KindSheetTest {};

// Both ends are included: range(639, 641) gives 639, 640 and 641. The loop counts in int and
// narrows when it stores, so the codes must fit int16_t.
Kinds range(int first, int last) {
    Kinds out;
    for (int code = first; code <= last; ++code)
        out.push_back(static_cast<int16_t>(code));
    return out;
}

// The gaps between the ranges matter: 638, 642 to 644, 654 and 658 have no sheet, while 675 and
// 676 have short sheets of their own. 601 stays out because its sheet has neither tech level nor
// quantity.
Kinds standardLayoutKinds() {
    Kinds out;
    for (auto [first, last] :
         {std::pair{602, 637}, {639, 641}, {645, 653}, {655, 657}, {659, 674}, {677, 685}}) {
        // Kept in a variable because insert needs both iterators from the same vector; two calls
        // of range would give iterators into two different ones.
        Kinds part = range(first, last);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

bool in(int16_t kind, const Kinds& kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The kinds' own rows, between Quantity and Ruggedized.
const std::map<int16_t, SheetTable>& ownRows() {
    // The captions carry the grid's leading blank, since the shared expectTable compares them as
    // they stand.
    static const SheetLine craftWeight = {" Total Craft Weight", RowReal, "CraftWeight"};
    static const SheetLine floorArea = {" Floor Area", RowReal, "FloorArea"};
    static const SheetLine crane = {" Crane Height (ft)", RowWhole, "Height"};
    static const SheetLine st = {" ST", RowWhole, "ST"};
    static const SheetLine tunnel = {" Tunneling Ability Per Hour (cf)", RowReal,
                                     "TunnelingAbility"};
    static const SheetLine people = {" # People Supported", RowWhole, "Rating"};
    static const SheetLine capacity = {" Processing Capacity (gallons)", RowReal, "Capacity"};
    // Built on the first call and then handed out by reference. A kind that is not in the map has
    // no rows of its own, which is a normal case for standardLayout.
    static const std::map<int16_t, SheetTable> own = {
        {612, {{" Skill", RowText, "Skill"}}},
        {613, {crane}},
        {614, {crane}},
        {617, {crane}},
        {682, {crane}},
        {615, {st}},
        {616, {st}},
        {618, {st}},
        {625, {st}},
        {626, {st}},
        {678, {st}},
        {619,
         {{" Length (yds)", RowReal, "Length"},
          {" Max Supported Weight", RowReal, "DesiredWeight"}}},
        {622, {tunnel}},
        {623, {tunnel}},
        {627, {{" # of Operating Tables", RowWhole, "OperatingTables"}}},
        {634, {floorArea}},
        {635, {floorArea}},
        {636, {floorArea}},
        {637, {floorArea}},
        {641, {floorArea}},
        {646, {people}},
        {647, {people}},
        {650, {{" # Hexes", RowWhole, "HexCapacity"}}},
        {661, {craftWeight, {" Cubic Feet of Craft", RowReal, "CubicFeetCraft"}}},
        {662, {craftWeight, {" Cubic Feet of Craft", RowReal, "CubicFeetCraft"}}},
        {663, {craftWeight, {" Cubic Feet of Craft", RowReal, "CubicFeetCraft"}}},
        {664, {craftWeight, {" Cubic Feet of Craft", RowReal, "CubicFeetCraft"}}},
        {665, {craftWeight}},
        {667, {{" Rated Weight", RowReal, "RatedWeight"}}},
        {670, {capacity}},
        {672, {capacity}},
        {673, {{" Field Radius (mi)", RowReal, "Radius"}}},
    };
    return own;
}

// The standard layout's steps, for one kind.
SheetTable standardLayout(int16_t kind) {
    // The push order is the row order on the sheet. Kind 661 gets three opening rows, two of its
    // own, Ruggedized, DR and Statistics, no power row, and the five of the tail: 13 rows. Kind
    // 634 gets one row of its own and the power row but no Ruggedized, which makes 12.
    SheetTable t = {settingsHeader(), techLevel(0), quantity()};
    if (auto it = ownRows().find(kind); it != ownRows().end())
        t.insert(t.end(), it->second.begin(), it->second.end());
    // The five kinds that show a floor area have no Ruggedized row.
    if (!in(kind, {634, 635, 636, 637, 641}))
        t.push_back(ruggedized());
    t.push_back(dr());
    t.push_back(statisticsHeader());
    // These kinds show no power figure, so Cost follows the Statistics header directly.
    if (!in(kind, {602, 603, 604, 661, 662, 663, 664, 665, 666, 667}))
        t.push_back(powerConsumption());
    return join({t, standardTail()});
}

} // namespace

// The motor is put on a component of kind 17 instead of the body. Its sheet goes from the header
// straight to ST, without tech level and quantity.
TEST_F(MiscEquipmentSheetsTest, TheArmMotorStartsWithST) {
    const std::string arm = add(17);
    expectTable(sheetOf(601, arm), join({{settingsHeader(),
                                          {" ST", RowWhole, "ST"},
                                          {" Bad Grip?", RowYesNo, "BadGrip"},
                                          {" Cheap?", RowYesNo, "Cheap"},
                                          {" Extendable?", RowYesNo, "Extendable"},
                                          {" Poor Coordination?", RowYesNo, "PoorCoordination"},
                                          {" Striker?", RowYesNo, "Striker"},
                                          ruggedized(),
                                          dr(),
                                          statisticsHeader(),
                                          powerConsumption()},
                                         standardTail()}));
}

TEST_F(MiscEquipmentSheetsTest, TheBridgeLayerShowsItsTwoRowsInTheStandardLayout) {
    // One layout written out in full; the next test holds every kind to it.
    expectTable(sheetOf(619), join({{settingsHeader(),
                                     techLevel(0),
                                     quantity(),
                                     {" Length (yds)", RowReal, "Length"},
                                     {" Max Supported Weight", RowReal, "DesiredWeight"},
                                     ruggedized(),
                                     dr(),
                                     statisticsHeader(),
                                     powerConsumption()},
                                    standardTail()}));
}

TEST_F(MiscEquipmentSheetsTest, EveryKindOfTheStandardLayout) {
    for (int16_t kind : standardLayoutKinds()) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        expectTable(sheetOf(kind), standardLayout(kind));
    }
}

// Neither sheet has Ruggedized, DR, surface area or hit points, so standardTail cannot be used and
// the figures are listed one by one.
TEST_F(MiscEquipmentSheetsTest, TheTwoShortSheets) {
    expectTable(sheetOf(675), {settingsHeader(),
                               {" Rated Volume", RowReal, "RatedVolume"},
                               statisticsHeader(),
                               figure("Cost"),
                               figure("Volume")});
    expectTable(sheetOf(676), {settingsHeader(),
                               {" Waste Weight", RowReal, "WasteWeight"},
                               {" Waste Volume", RowReal, "WasteVolume"},
                               statisticsHeader(),
                               figure("Cost"),
                               figure("Weight"),
                               figure("Volume")});
}

TEST_F(MiscEquipmentSheetsTest, KindsWithoutASheetLeaveTheGridEmpty) {
    // One component serves all the codes: the builder is called directly, and the code passed to
    // it decides the sheet, not the kind of the component behind the key.
    const std::string key = add(605);
    Kinds none = {638, 642, 643, 644, 654, 658};
    for (Kinds part : {range(500, 600), range(686, 699)})
        none.insert(none.end(), part.begin(), part.end());
    for (int16_t code : none) {
        // Cleared before each call, so that the count below belongs to this code alone.
        grid.ClearRows();
        DisplayMiscEquipmentProperties(ctx, code, key);
        EXPECT_EQ(grid.count(), 0) << code;
    }
    // A key that is not in the design fails for a code with a sheet and for one without, so the
    // failure does not depend on the code.
    EXPECT_EQ(errorOf([&] { DisplayMiscEquipmentProperties(ctx, 605, "99_"); }), 5);
    EXPECT_EQ(errorOf([&] { DisplayMiscEquipmentProperties(ctx, 638, "99_"); }), 5);
}

TEST_F(MiscEquipmentSheetsTest, SettingsShowAsTheComponentHoldsThem) {
    const std::string robot = add(612);
    item(robot).set("Skill", Value("Mechanic-14, {any} text"));
    item(robot).set("Ruggedized", Value(true));
    std::vector<ShownRow> rows = sheet(robot);
    // Rows 0 to 2 are the header, tech level and quantity, so the kind's own row is at index 3 and
    // Ruggedized at 4.
    EXPECT_EQ(rows[3].value, Value("Mechanic-14, {any} text"));
    EXPECT_EQ(rows[4].value, Value(true));

    const std::string field = add(673);
    item(field).set("TL", Value(int16_t{0}));
    // 2.5 is exact in float and in double, so the comparison with a double below meets no
    // rounding.
    item(field).set("Radius", Value(2.5f));
    rows = sheet(field);
    EXPECT_EQ(rows[1].value, Value(int16_t{0}));
    EXPECT_EQ(rows[1].choices.front(), "0");
    EXPECT_EQ(rows[3].value, Value(2.5));
}

TEST_F(MiscEquipmentSheetsTest, FiguresShowInTheStandardFormWithTheirUnits) {
    const std::string key = add(653); // fabricator
    Component& c = item(key);
    // A quantity of 400 lifts the power above 1,000, so the figures also exercise the thousands
    // separator.
    c.set("Quantity", Value(int16_t{400}));
    c.call("StatsUpdate");
    const std::vector<ShownRow> rows = sheet(key);
    // Seven rows up to the power figure and five in the tail; the indexes below rest on this
    // count.
    ASSERT_EQ(rows.size(), 12u);
    const float power = c.get("PowerConsumption").asSingle();
    EXPECT_GT(power, 1000.0f);
    EXPECT_EQ(rows[6].value, Value(fmt::standard(power) + " kW"));
    EXPECT_EQ(rows[7].value, Value("$" + fmt::standard(c.get("Cost").asSingle())));
    EXPECT_EQ(rows[8].value, Value(fmt::standard(c.get("Weight").asSingle()) + " lbs"));
    EXPECT_EQ(rows[9].value, Value(fmt::standard(c.get("Volume").asSingle()) + " cf"));
    // A literal beside the computed text, so that a fault in fmt::standard cannot hide on both
    // sides of the comparison.
    EXPECT_EQ(rows[9].value, Value("4,000.00 cf"));
    EXPECT_EQ(rows[10].value, Value(fmt::standard(c.get("SurfaceArea").asSingle()) + " sq ft"));
    // Hit points are shown as the member holds them, with no unit or number format.
    EXPECT_EQ(rows[11].value, c.get("HitPoints"));
}

TEST_F(MiscEquipmentSheetsTest, EveryRowNamesAMemberOfAFittingType) {
    const std::string arm = add(17);
    expectRowsFitMembers(add(601, arm));
    // The kinds come from the engine's own table, so a kind registered later between 602 and 699
    // is checked without a change here. 601 is handled above because it sits on an arm.
    for (int16_t kind : KindTable::standard().datatypes())
        if (kind >= 602 && kind <= 699)
            expectRowsFitMembers(add(kind));
}
