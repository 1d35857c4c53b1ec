/*
 * Checks the property sheets of component kinds 129 to 175, and that kinds without a sheet leave
 * the grid empty. Builder functions put together the expected table for each family of kinds from
 * shared groups of rows, with flags or branches for rows that differ by kind. Layout tests show a
 * new component's sheet and compare it with such a table. Other tests change settings or figures
 * on a component, show its sheet and look up single rows by caption or position. Tests that
 * compare several sheets share one grid, so they clear it in between.
 */
#include "KindSheetTestSupport.h"
#include "common/Error.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// The 21 kinds that show the beam sheet. Kinds 148 to 171 lie between 147 and 172 and show other
// sheets or none, so the list is not one unbroken run.
const std::vector<int16_t> kBeamKinds = {129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139,
                                         140, 141, 142, 143, 144, 145, 146, 147, 172, 173};
const std::vector<int16_t> kLauncherKinds = {148, 149, 150, 151, 152, 153, 154, 155, 156};

// Takes the kinds as a braced list at the call, which keeps the kinds that get a special row right
// beside the code that adds the row.
bool among(int16_t kind, std::initializer_list<int16_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Beam, launcher and projector tables all take these three rows right after tech level and
// quantity, so a change here alters what is expected of all three families.
SheetTable placement() {
    return {
        {" Quality",
         RowList,
         "Quality",
         {"normal", "cheap", "fine (accurate)", "very fine (accurate)", "fine (reliable)"}},
        {" Mounting", RowList, "Mount", {"normal", "concealed"}},
        {" Direction",
         RowList,
         "Direction",
         {"front", "back", "right", "left", "top", "underside"}},
    };
}

Texts cyclicRates() {
    // Fifteen fractions climb from 1/14400 to 1/2, and the whole numbers follow. The entries are
    // texts, so a rate of 1/4 is matched as written and not as 0.25.
    Texts out = {"1/14400", "1/7200", "1/4800", "1/3600", "1/2400", "1/1200", "1/600", "1/300",
                 "1/150",   "1/60",   "1/30",   "1/15",   "1/8",    "1/4",    "1/2"};
    for (const std::string& n : texts(1, 20))
        out.push_back(n);
    return out;
}

// The beam weapon table with the rows its kind code decides.
SheetTable beamTable(int16_t kind) {
    // Stays empty for sixteen of the 21 beam kinds, and an empty table adds no row to the join
    // below.
    SheetTable drill;
    if (among(kind, {129, 135, 144, 172, 173}))
        drill = {{" Energy Drill", RowYesNo, "EnergyDrill"}};
    // For these three kinds the figure after Type Damage has another caption but keeps its place,
    // so the row count is unaffected.
    const bool htPenalty = among(kind, {137, 138, 147});
    SheetTable ranges = {figure("Max Range (yards)"), figure("Vacuum Max Range (yards)")};
    // Kind 137 gets four range rows instead of two, one for each HT band in both normal and vacuum
    // range. Its table is therefore two rows longer than that of kind 138, which shares the HT
    // penalty caption.
    if (kind == 137)
        ranges = {figure("Max Range at HT6- (yards)"), figure("Max Range at HT7+ (yards)"),
                  figure("Vacuum Max Range at HT6- (yards)"),
                  figure("Vacuum Max Range at HT7+ (yards)")};
    // The groups are joined in sheet order: settings first, then the statistics header with the
    // figures under it. The argument of techLevel is the lowest level on offer, so 3 here stands
    // for a list that starts at 3 even for a component below that level.
    return join({
        {settingsHeader(), techLevel(3), quantity()},
        placement(),
        drill,
        {
            {" Beam Output", RowReal, "BeamOutput"},
            {" Cyclic Rate", RowList, "rof", cyclicRates()},
            {" Range", RowList, "Range", {"close", "normal", "long", "very long", "extreme"}},
            {" Power Cells",
             RowList,
             "PowerCellType",
             {"none", "C cells", "rC cell", "D cells", "rD cells", "E cells", "rE cells"}},
            {" # Power Cells", RowWhole, "PowerCellQuantity"},
            {" FTL Beam?", RowYesNo, "FTL"},
            {" Compact", RowYesNo, "Compact"},
            {" Reputation for Quality", RowYesNo, "Reliable"},
            ruggedized(),
            dr(),
            statisticsHeader(),
            powerConsumption(),
            figure("Malfunction"),
            figure("Type Damage"),
            figure(htPenalty ? "HT penalty" : "Damage"),
            figure("1/2 Damage (yards)"),
            figure("Vacuum 1/2 Damage (yards)"),
        },
        ranges,
        {figure("Accuracy"), figure("Snap Shot"), figure("Rate of Fire"), figure("# of Shots")},
        standardTail(),
    });
}

// Shared by launchers and projectors. It differs from the tail of the beam table in that Loaders
// must stand between Weight and Volume.
SheetTable launcherTail() {
    return {figure("Cost"),   figure("Weight"),       figure("Loaders"),
            figure("Volume"), figure("Surface Area"), figure("Hit Points")};
}

// The tubes flag adds one row between the maximum load and the ruggedized setting. Both branches
// spell out SheetTable because a bare braced list cannot be an operand of the conditional
// operator.
SheetTable launcherTable(bool tubes) {
    return join({
        {settingsHeader(), techLevel(3), quantity()},
        placement(),
        {{" Diameter", RowReal, "Diameter"}, {" Maximum Load (lbs)", RowReal, "MaxLoad"}},
        tubes ? SheetTable{{" # of Tubes", RowWhole, "Cylinders"}} : SheetTable{},
        {ruggedized(), dr(), statisticsHeader(), figure("Snap Shot"), figure("Rate of Fire"),
         figure("# of Shots")},
        launcherTail(),
    });
}

// The caption "# of Shots" is in this table twice, first as the setting and later as a figure. A
// lookup by caption finds the first of them, so a test of the second has to go by position.
SheetTable projectorTable(bool ammunition) {
    return join({
        {settingsHeader(), techLevel(3), quantity()},
        placement(),
        {{" Style", RowList, "Style", {"light", "medium", "heavy"}}},
        ammunition
            ? SheetTable{{" Type of Ammo", RowList, "AmmunitionType", {"water", "acid", "foam"}}}
            : SheetTable{},
        {{" # of Shots", RowWhole, "Shots"},
         ruggedized(),
         dr(),
         statisticsHeader(),
         figure("Malfunction"),
         figure("Type Damage"),
         figure("Damage"),
         figure("1/2 Damage (yards)"),
         figure("Max Range (yards)"),
         figure("Accuracy"),
         figure("Snap Shot"),
         figure("Rate of Fire"),
         figure("# of Shots"),
         figure("Cost Per Shot"),
         figure("Weight Per Shot")},
        launcherTail(),
    });
}

// The warhead rows with the warheads a new component offers at tech level 7.
SheetTable warheadRows() {
    return {
        {" Warhead",
         RowList,
         "Warhead",
         {"HE", "incendiary", "fragmentation", "smoke", "HEAT", "nuclear"}},
        {" Warhead Size", RowList, "WarheadSize", {"small", "modest", "normal", "big", "huge"}},
        {" # of Warheads", RowList, "BusMissiles", texts(1, 10)},
    };
}

// The damage rows of a warhead with a single damage type.
SheetTable damageRows() {
    // The captions end in 1 because a second pair, ending in 2, follows directly when the
    // component has a second damage type. The tables leave that pair out, so they fit components
    // whose second type is "none".
    return {figure("Malfunction"), figure("Type Damage 1"), figure("Damage 1")};
}

// Leaves out cost and weight, unlike launcherTail, because each table that ends with these rows
// lists its own cost and weight figures before them.
SheetTable partsTail() {
    return {figure("Volume"), figure("Surface Area"), figure("Hit Points")};
}

// The guidance systems a new component offers at tech level 7.
const Texts kGuidance = {"radio command", "wire", "laser homing", "infrared homing",
                         "radar homing"};

// Used where the three guidance settings stand together, as on the glide bomb sheet. The guided
// missile table writes them out itself, since there Terminal Guidance comes after the first one.
SheetTable guidanceRows() {
    return {
        {" Guidance System", RowList, "GuidanceSystem", kGuidance},
        {" Cheap Guidance System", RowYesNo, "CheapGuidance"},
        {" Compact Guidance System", RowYesNo, "Compact"},
    };
}

// The flag decides a single row: kind 168 shows a half damage range between Endurance and Max
// Range, and kind 169 does not.
SheetTable rocketTable(bool halfDamage) {
    return join({
        {settingsHeader(), techLevel(3), quantity(), {" Diameter", RowReal, "Diameter"}},
        warheadRows(),
        {{" Speed (yds per sec)", RowReal, "Speed"},
         {" Motor Weight", RowReal, "MotorWeight"},
         {" Stealth", RowYesNo, "Stealth"},
         {" Space Fairing?", RowYesNo, "SpaceMissile"},
         ruggedized(),
         dr(),
         statisticsHeader()},
        damageRows(),
        {figure("Accuracy"), figure("Endurance (seconds)")},
        halfDamage ? SheetTable{figure("1/2 Damage (yards)")} : SheetTable{},
        {figure("Max Range (yards)"), figure("Min Range (yards)"), figure("Motor Cost"),
         figure("Warhead Cost"), figure("Warhead Weight"), figure("Payload Cost"),
         figure("Payload Weight"), figure("Total Cost"), figure("Total Weight")},
        partsTail(),
    });
}

// Compared with the rocket table, this one adds the guidance settings ahead of the diameter, shows
// Skill in place of Accuracy, and lists guidance cost and weight between those of warhead and
// payload.
SheetTable guidedMissileTable() {
    return join({
        {settingsHeader(),
         techLevel(3),
         quantity(),
         {" Guidance System", RowList, "GuidanceSystem", kGuidance},
         {" Terminal Guidance", RowList, "BrilliantGuidanceSystem", {"none", "infrared", "radar"}},
         {" Cheap Guidance System", RowYesNo, "CheapGuidance"},
         {" Compact Guidance System", RowYesNo, "Compact"},
         {" Mid-Course Update", RowYesNo, "MidCourseUpdate"},
         {" Pop-Up", RowYesNo, "Popup"},
         {" Diameter", RowReal, "Diameter"}},
        warheadRows(),
        {{" Skill Bonus", RowWhole, "SkillBonus"},
         {" Speed (yds per sec)", RowReal, "Speed"},
         {" Motor Weight", RowReal, "MotorWeight"},
         {" Stealth", RowYesNo, "Stealth"},
         {" Space Fairing?", RowYesNo, "SpaceMissile"},
         ruggedized(),
         dr(),
         statisticsHeader()},
        damageRows(),
        {figure("Skill"), figure("Endurance (seconds)"), figure("Max Range (yards)"),
         figure("Min Range (yards)"), figure("Motor Cost"), figure("Warhead Cost"),
         figure("Warhead Weight"), figure("Guidance System Cost"), figure("Guidance System Weight"),
         figure("Payload Cost"), figure("Payload Weight"), figure("Total Cost"),
         figure("Total Weight")},
        partsTail(),
    });
}

// The last two figures before the tail are captioned just Cost and Weight, although they hold the
// payload's share and not a total.
SheetTable bombTable() {
    return join({
        {settingsHeader(), techLevel(3), quantity(), {" Diameter", RowReal, "Diameter"}},
        warheadRows(),
        {{" Stealth", RowYesNo, "Stealth"}, ruggedized(), dr(), statisticsHeader()},
        damageRows(),
        {figure("Accuracy"), figure("1/2 Damage (yards)"), figure("Min Range (yards)"),
         figure("Warhead Cost"), figure("Warhead Weight"), figure("Cost"), figure("Weight")},
        partsTail(),
    });
}

// Goes beyond the bomb table with a speed setting, and names the payload rows as such. The order
// matters too: both costs come before both weights, where the bomb pairs each cost with its
// weight.
SheetTable depthChargeTable() {
    return join({
        {settingsHeader(), techLevel(3), quantity(), {" Diameter", RowReal, "Diameter"}},
        warheadRows(),
        {{" Speed (yds per sec)", RowReal, "Speed"},
         {" Stealth", RowYesNo, "Stealth"},
         ruggedized(),
         dr(),
         statisticsHeader()},
        damageRows(),
        {figure("Accuracy"), figure("1/2 Damage (yards)"), figure("Min Range (yards)"),
         figure("Warhead Cost"), figure("Payload Cost"), figure("Warhead Weight"),
         figure("Payload Weight")},
        partsTail(),
    });
}

// Unlike the bomb and the depth charge, this sheet offers tech levels from 0 and puts the guidance
// settings above the diameter.
SheetTable glideBombTable() {
    return join({
        {settingsHeader(), techLevel(0), quantity()},
        guidanceRows(),
        {{" Diameter", RowReal, "Diameter"}},
        warheadRows(),
        {{" Skill Bonus", RowWhole, "SkillBonus"},
         {" Speed (yds per sec)", RowReal, "Speed"},
         {" Stealth", RowYesNo, "Stealth"},
         ruggedized(),
         dr(),
         statisticsHeader()},
        damageRows(),
        {figure("Skill"), figure("Min Range (yards)"), figure("Warhead Cost"),
         figure("Guidance System Cost"), figure("Payload Cost"), figure("Warhead Weight"),
         figure("Guidance System Weight"), figure("Payload Weight")},
        partsTail(),
    });
}

// The options are the rows a kind adds between diameter and warhead, and may be empty. There are
// no payload rows here, just the cost and weight of the warhead.
SheetTable plainWarheadTable(const SheetTable& options, bool accuracy) {
    return join({
        {settingsHeader(), techLevel(0), quantity(), {" Diameter", RowReal, "Diameter"}},
        options,
        warheadRows(),
        {ruggedized(), dr(), statisticsHeader()},
        damageRows(),
        accuracy ? SheetTable{figure("Accuracy")} : SheetTable{},
        {figure("Warhead Cost"), figure("Warhead Weight")},
        partsTail(),
    });
}

// Works on its own copy, so the table passed in is unchanged. Captions must be given with their
// leading space, unlike in rowOf, and a caption that matches nothing removes nothing, so a
// misspelt one shows up later as a mismatch in the comparison.
SheetTable without(SheetTable table, const Texts& captions) {
    for (const std::string& caption : captions)
        table.erase(std::remove_if(table.begin(), table.end(),
                                   [&](const SheetLine& l) { return l.caption == caption; }),
                    table.end());
    return table;
}

// Adds the leading space that captions carry on the sheet and returns the first match. A missing
// row throws, which fails the test with the caption in the message. The result refers into the
// vector passed in, so that vector must outlive it.
const ShownRow& rowOf(const std::vector<ShownRow>& rows, const std::string& caption) {
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&](const ShownRow& r) { return r.caption == " " + caption; });
    if (it == rows.end())
        throw std::runtime_error("no row " + caption);
    return *it;
}

// For rows that may rightly be absent, where rowOf would throw.
bool hasRow(const std::vector<ShownRow>& rows, const std::string& caption) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const ShownRow& r) { return r.caption == " " + caption; });
}

// The engine, the grid and the helpers that add components and show sheets come from the base
// fixture and its support header. What is added here is a way to put a chosen value into a figure.
class BeamMissileSheetsTest : public KindSheetTest {
protected:
    // Writes a figure as the engine itself would.
    void storeFigure(const std::string& key, const std::string& member, const Value& v) {
        Component& c = item(key);
        // Goes through store because set refuses a figure with ReadOnlyProperty, as the test of
        // Damage below shows.
        c.store(c.kind().findMember(member), v);
    }
};

} // namespace

TEST_F(BeamMissileSheetsTest, EveryBeamKindShowsTheBeamSheetWithItsOwnRows) {
    for (int16_t kind : kBeamKinds) {
        SCOPED_TRACE(kind);
        // Each kind starts from an empty grid, so rows of the kind before cannot be counted with
        // its own.
        grid.ClearRows();
        expectTable(sheetOf(kind), beamTable(kind));
    }
}

TEST_F(BeamMissileSheetsTest, TheLaserSheetShowsItsFiguresAsTheComponentGivesThem) {
    const std::string key = add(129);
    Component& laser = item(key);
    laser.set("rof", Value("1/4"));
    laser.set("PowerCellType", Value("D cells"));
    laser.set("PowerCellQuantity", Value(int16_t{2}));
    // The settings have to be in place before the recalculation, since the figures read below come
    // from it.
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);

    // The cyclic rate twice: editable, then as the read-only rate of fire.
    EXPECT_EQ(rowOf(rows, "Cyclic Rate").value, Value("1/4"));
    EXPECT_EQ(rowOf(rows, "Rate of Fire").value, Value("1/4"));
    EXPECT_TRUE(rowOf(rows, "Rate of Fire").disabled);
    // Only the power row and the tail add formats and units.
    EXPECT_EQ(rowOf(rows, "Power Consumption").value, Value("5.00 kW"));
    EXPECT_EQ(rowOf(rows, "Cost").value, Value("$5,000.00"));
    EXPECT_EQ(rowOf(rows, "Weight").value, Value("50.00 lbs"));
    EXPECT_EQ(rowOf(rows, "Volume").value, Value("1.00 cf"));
    EXPECT_EQ(rowOf(rows, "Surface Area").value, Value("6.00 sq ft"));
    // These rows are compared with the members themselves, so formatted text such as that of the
    // cost above would not do here.
    EXPECT_EQ(rowOf(rows, "Damage").value, laser.get("Damage"));
    EXPECT_EQ(rowOf(rows, "Max Range (yards)").value, laser.get("MaxRange"));
    EXPECT_EQ(rowOf(rows, "# of Shots").value, laser.get("Shots"));
    EXPECT_EQ(rowOf(rows, "Beam Output").value, Value(1.0));
    EXPECT_EQ(rowOf(rows, "Energy Drill").value, Value(false));
}

TEST_F(BeamMissileSheetsTest, BeamFiguresFollowTheSettings) {
    const std::string key = add(129);
    Component& laser = item(key);
    // Read while the range is still at its default. After the change to "long", the row has to
    // show twice this number.
    const int32_t normalHalf = laser.get("halfDamage").toLong();
    laser.set("Range", Value("long"));
    laser.set("Quality", Value("cheap"));
    laser.set("PowerCellType", Value("C cells"));
    laser.set("PowerCellQuantity", Value(int16_t{4}));
    // No recalculation of the vehicle comes before this, so the figures must follow the new
    // settings by the time the sheet is shown. Four C cells are expected to give 20 shots, which
    // is five a cell.
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(rowOf(rows, "1/2 Damage (yards)").value, Value(int32_t(2 * normalHalf)));
    EXPECT_EQ(rowOf(rows, "Malfunction").value, Value("ver."));
    EXPECT_EQ(rowOf(rows, "# of Shots").value, Value(int32_t{20}));
    // The user cannot write a figure.
    EXPECT_EQ(errorOf([&] { laser.set("Damage", Value("9d")); }), err::ReadOnlyProperty);
}

TEST_F(BeamMissileSheetsTest, TheBeamTechLevelOffersThreeToSixteenWhateverTheComponentHolds) {
    const std::string key = add(141);
    // Level 1 lies below the lowest level offered, so the row shows a value that is not among its
    // own choices.
    item(key).set("TL", Value(int16_t{1}));
    // Taken as a copy because the vector returned by sheet is gone after this statement. Index 1
    // is the tech level, right after the settings header.
    const ShownRow tl = sheet(key)[1];
    EXPECT_EQ(tl.value, Value(int16_t{1}));
    EXPECT_EQ(tl.choices, texts(3, 16));
}

TEST_F(BeamMissileSheetsTest, LaunchersShowTubesOnlyForTubeKinds) {
    for (int16_t kind : kLauncherKinds) {
        SCOPED_TRACE(kind);
        grid.ClearRows();
        expectTable(sheetOf(kind), launcherTable(among(kind, {148, 149, 150, 154})));
    }
}

TEST_F(BeamMissileSheetsTest, LiquidProjectorsShowAmmunitionOnlyForKind175) {
    expectTable(sheetOf(174), projectorTable(false));
    grid.ClearRows();
    const std::string key = add(175);
    item(key).set("AmmunitionType", Value("acid"));
    item(key).set("Shots", Value(int16_t{12}));
    const std::vector<ShownRow> rows = sheet(key);
    expectTable(rows, projectorTable(true));
    EXPECT_EQ(rowOf(rows, "Type of Ammo").value, Value("acid"));
    // "# of Shots" twice: editable, then read-only, both the member.
    EXPECT_EQ(rows[8].value, Value(int16_t{12}));
    EXPECT_EQ(rows[8].key, "Shots");
    // Three opening rows, three of placement, the style and the ammunition fill indexes 0 to 7, so
    // the setting is at 8. The statistics header is at 11 and this figure is the ninth row after
    // it, at 20.
    EXPECT_EQ(rows[20].caption, " # of Shots");
    EXPECT_EQ(rows[20].value, Value(int16_t{12}));
    EXPECT_TRUE(rows[20].disabled);
    EXPECT_EQ(rowOf(rows, "Loaders").value, item(key).get("Loaders"));
}

TEST_F(BeamMissileSheetsTest, RocketsAndTorpedoesBreakTheirCostDown) {
    expectTable(sheetOf(168), rocketTable(true));
    grid.ClearRows();
    expectTable(sheetOf(169), rocketTable(false));
    for (int16_t kind : {int16_t{170}, int16_t{171}}) {
        SCOPED_TRACE(kind);
        grid.ClearRows();
        expectTable(sheetOf(kind), guidedMissileTable());
    }
}

TEST_F(BeamMissileSheetsTest, TheTotalsAreTheComponentsCostAndWeight) {
    const std::string key = add(170);
    item(key).set("MotorWeight", Value(10.0));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(rowOf(rows, "Total Cost").value, Value("$5,000.00"));
    EXPECT_EQ(rowOf(rows, "Total Weight").value, Value("40.00 lbs"));
    // The parts add up to the totals.
    double cost = 0;
    // The three parts besides the motor must come to $3,500, since the motor cost checked below is
    // $1,500 of the $5,000 total.
    for (const char* part : {"MotorCost", "WarheadCost", "GuidanceCost", "PayloadCost"})
        cost += item(key).get(part).toDouble();
    EXPECT_NEAR(cost, 5000.0, 0.01);
    // Starts at the motor weight set above, which is a setting and so not among the figures added
    // here. The other parts must then make up 30 lbs, 7.5 of them guidance.
    double weight = 10;
    for (const char* part : {"WarheadWeight", "GuidanceWeight", "PayloadWeight"})
        weight += item(key).get(part).toDouble();
    EXPECT_NEAR(weight, 40.0, 0.01);
    EXPECT_EQ(rowOf(rows, "Motor Cost").value, Value("$1,500.00"));
    EXPECT_EQ(rowOf(rows, "Guidance System Weight").value, Value("7.50 lbs"));
}

TEST_F(BeamMissileSheetsTest, ASpaceFairingMissileGivesItsSpeedInGs) {
    for (int16_t kind : {int16_t{168}, int16_t{171}}) {
        SCOPED_TRACE(kind);
        const std::string key = add(kind);
        item(key).set("Speed", Value(3.5));
        item(key).set("SpaceMissile", Value(true));
        const std::vector<ShownRow> rows = sheet(key);
        EXPECT_FALSE(hasRow(rows, "Speed (yds per sec)"));
        const ShownRow& speed = rowOf(rows, "G's");
        EXPECT_EQ(speed.key, "Speed");
        EXPECT_EQ(speed.type, RowReal);
        EXPECT_EQ(speed.value, Value(3.5));
        item(key).set("SpaceMissile", Value(false));
        EXPECT_EQ(rowOf(sheet(key), "Speed (yds per sec)").value, Value(3.5));
    }
}

TEST_F(BeamMissileSheetsTest, WarheadsWithAPayloadHaveTheirOwnSheets) {
    expectTable(sheetOf(157), bombTable());
    grid.ClearRows();
    expectTable(sheetOf(160), bombTable());
    grid.ClearRows();
    expectTable(sheetOf(158), depthChargeTable());
    grid.ClearRows();
    expectTable(sheetOf(159), glideBombTable());
    grid.ClearRows();
    // Kind 162 has the glide bomb sheet less two rows, one a setting and one a figure.
    expectTable(sheetOf(162),
                without(glideBombTable(), {" Speed (yds per sec)", " Min Range (yards)"}));
}

TEST_F(BeamMissileSheetsTest, TheBombShowsItsPayloadUnderCostAndWeight) {
    const std::string key = add(157);
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(rowOf(rows, "Warhead Cost").value, Value("$100.00"));
    EXPECT_EQ(rowOf(rows, "Warhead Weight").value, Value("100.00 lbs"));
    // A cost of $15 next to a warhead cost of $100 shows that this row cannot be a total.
    EXPECT_EQ(rowOf(rows, "Cost").value, Value("$15.00"));
    EXPECT_EQ(rowOf(rows, "Weight").value, Value("15.00 lbs"));
}

TEST_F(BeamMissileSheetsTest, PlainWarheadsHaveTheirOwnSheets) {
    expectTable(sheetOf(161), plainWarheadTable({}, true));
    grid.ClearRows();
    expectTable(sheetOf(164),
                plainWarheadTable({{" Detonation Weight", RowReal, "DetonationWeight"}}, false));
    for (int16_t kind : {int16_t{165}, int16_t{166}}) {
        grid.ClearRows();
        expectTable(sheetOf(kind),
                    plainWarheadTable({{" Parachute Mine?", RowYesNo, "Parachute"}}, false));
    }
}

TEST_F(BeamMissileSheetsTest, TheSecondDamagePairShowsUnlessItsTypeIsExactlyNone) {
    const std::string key = add(161);
    struct Case {
        const char* type2;
        bool shown;
    };
    // The comparison is exact, so "None" with a capital and an empty text both count as a type and
    // show the pair. The same component is used throughout, which also checks that the pair
    // appears and disappears as the figure changes.
    for (const Case& c :
         {Case{"none", false}, Case{"None", true}, Case{"", true}, Case{"cut", true}}) {
        SCOPED_TRACE(c.type2);
        storeFigure(key, "TypeDamage2", Value(c.type2));
        storeFigure(key, "Damage2", Value("2d"));
        const std::vector<ShownRow> rows = sheet(key);
        EXPECT_EQ(hasRow(rows, "Type Damage 2"), c.shown);
        EXPECT_EQ(hasRow(rows, "Damage 2"), c.shown);
        if (c.shown) {
            // With no option rows, indexes 0 to 12 run from the settings header to Damage 1. The
            // second pair takes 13 and 14 and pushes Accuracy from 13 to 15.
            EXPECT_EQ(rows[13].caption, " Type Damage 2");
            EXPECT_EQ(rows[13].value, Value(c.type2));
            EXPECT_EQ(rows[14].caption, " Damage 2");
            EXPECT_EQ(rows[15].caption, " Accuracy");
        }
    }
}

TEST_F(BeamMissileSheetsTest, WarheadListsComeFromTheComponent) {
    const std::string key = add(170);
    item(key).set("TL", Value(int16_t{3}));
    // At level 3 this warhead is no longer offered, yet setting it must succeed and keep the
    // value.
    item(key).set("Warhead", Value("fragmentation"));
    const std::vector<ShownRow> rows = sheet(key);
    // A lower tech level offers fewer warheads; the value shows as it is.
    const ShownRow& warhead = rowOf(rows, "Warhead");
    EXPECT_EQ(warhead.value, Value("fragmentation"));
    EXPECT_EQ(warhead.choices, (Texts{"HE", "incendiary"}));
    EXPECT_EQ(rowOf(rows, "Guidance System").choices, Texts{"radio command"});
    EXPECT_EQ(rowOf(rows, "Terminal Guidance").choices, Texts{"none"});
    // The fragmentation warhead's second damage type.
    EXPECT_EQ(rowOf(rows, "Type Damage 2").value, Value("cut"));
}

TEST_F(BeamMissileSheetsTest, EveryEditableRowNamesAMemberOfItsType) {
    std::vector<int16_t> kinds = kBeamKinds;
    kinds.insert(kinds.end(), kLauncherKinds.begin(), kLauncherKinds.end());
    for (int16_t k : {157, 158, 159, 160, 161, 162, 164, 165, 166, 168, 169, 170, 171, 174, 175})
        kinds.push_back(k);
    // The beam and launcher kinds and the fifteen added above make 45, which is every kind from
    // 129 to 175 except 163 and 167.
    for (int16_t kind : kinds)
        expectRowsFitMembers(add(kind));
}

TEST_F(BeamMissileSheetsTest, UnlistedKindsGiveAnEmptyGrid) {
    const std::string key = add(129);
    std::vector<int16_t> unlisted = {163, 167};
    for (int k = 176; k <= 199; ++k)
        unlisted.push_back(static_cast<int16_t>(k));
    // The component behind the key is a beam of kind 129 throughout, so it is the kind passed in
    // that decides which sheet is shown.
    for (int16_t kind : unlisted) {
        DisplayBeamAndMissileProperties(ctx, kind, key);
        EXPECT_EQ(grid.count(), 0) << kind;
    }
    // The component is looked up first: a missing key fails for any kind.
    EXPECT_EQ(errorOf([&] { DisplayBeamAndMissileProperties(ctx, 129, "99_"); }), err::InvalidCall);
    // Kind 163 alone would give an empty grid without an error, so an error here proves that the
    // lookup comes before the choice of sheet.
    EXPECT_EQ(errorOf([&] { DisplayBeamAndMissileProperties(ctx, 163, "99_"); }), err::InvalidCall);
}
