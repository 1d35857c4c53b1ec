/*
 * Checks the property sheets of the electronics kinds, 5001 to 5127: radios, sensors, targeting,
 * countermeasures, computers, software and surface features. The table tests compare whole sheets,
 * most of them put together by equipment() from a common frame and the rows a kind adds to it. The
 * other tests set members, fetch the sheet and find a row by its caption, which checks values,
 * units and rows that appear only under a condition. The last two tests call the builder directly,
 * to cover codes without a sheet and failures part way through one.
 */
#include "KindSheetTestSupport.h"
#include "common/NumberFormat.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// For a list row the fourth part holds the choices offered.
const SheetLine kDirection{
    " Direction", RowList, "Direction", {"front", "back", "right", "left", "top", "underside"}};
const SheetLine kRange{" Range", RowReal, "Range"};

// Settings, tech level and quantity; own rows; ruggedized, DR; statistics,
// figures, power, tail: the shape of most electronics sheets.
SheetTable equipment(const SheetTable& own, const SheetTable& figures = {}) {
    // A kind's own settings go between Quantity and Ruggedized, its figures between the statistics
    // header and power consumption. With neither, the sheet has 12 rows: 3 + 3 + 1 and the 5 of
    // the standard tail. A sheet with a figure after power consumption cannot be built with this.
    return join({{settingsHeader(), techLevel(0), quantity()},
                 own,
                 {ruggedized(), dr(), statisticsHeader()},
                 figures,
                 {powerConsumption()},
                 standardTail()});
}

class ElectronicsSheetsTest : public KindSheetTest {
protected:
    // Drops the leading space that each caption carries, so tests can name rows by their plain
    // text. A caption must not be empty, as substr(1) would throw.
    static std::vector<std::string> captions(const std::vector<ShownRow>& rows) {
        std::vector<std::string> out;
        for (const ShownRow& r : rows)
            out.push_back(r.caption.substr(1));
        return out;
    }
};

} // namespace

TEST_F(ElectronicsSheetsTest, CommunicationSheet) {
    // Five settings of its own and one figure, Actual Range, which stands ahead of power
    // consumption.
    const SheetTable expected = join({
        {settingsHeader(), techLevel(0), quantity()},
        {
            {" Desired Range",
             RowList,
             "DesiredRange",
             {"short", "medium", "long", "very long", "extreme"}},
            {" Sensitivity", RowList, "Sensitivity", {"normal", "sensitive", "very sensitive"}},
            {" FTL", RowYesNo, "FTL"},
            {" Receive Only", RowYesNo, "ReceiveOnly"},
            {" Scrambler", RowYesNo, "Scrambler"},
        },
        {ruggedized(), dr(), statisticsHeader(), figure("Actual Range"), powerConsumption()},
        standardTail(),
    });
    expectSheet({5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, 5071}, expected);
}

// The unit changes from miles to parsecs with the FTL setting while the number stays the same: the
// text taken before the switch is used again after it.
TEST_F(ElectronicsSheetsTest, ActualRangeTakesItsUnitFromFtl) {
    const std::string key = add(5001);
    Component& radio = item(key);
    radio.set("DesiredRange", Value("very long"));
    radio.set("Sensitivity", Value("sensitive"));
    // Fetched after both settings, since the actual range depends on them. The row is not a
    // setting itself; it shows the component's Range member.
    std::vector<ShownRow> rows = sheet(key);
    const std::string number = fmt::standard(radio.get("Range").toDouble());
    EXPECT_EQ(row(rows, "Actual Range").value, Value(number + " miles"));
    EXPECT_EQ(number, "30,000.00");

    radio.set("FTL", Value(true));
    rows = sheet(key);
    EXPECT_EQ(row(rows, "FTL").value, Value(true));
    EXPECT_EQ(row(rows, "Actual Range").value, Value(number + " parsecs"));
    // The count is 3 common rows, 5 settings, 5 rows from Ruggedized to Power Consumption and the
    // 5 of the standard tail. Switching FTL on adds or removes none.
    EXPECT_EQ(rows.size(), 18u);
}

TEST_F(ElectronicsSheetsTest, SettingsShowTheComponentsValues) {
    const std::string key = add(5001);
    Component& radio = item(key);
    // Tech level 0 is among the choices, so it shows and can be chosen again.
    radio.set("TL", Value(int16_t{0}));
    radio.set("Quantity", Value(int16_t{3}));
    radio.set("Scrambler", Value(true));
    radio.set("DR", Value(int16_t{5}));
    // Brings the figures up to date with the settings above before the sheet is read.
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(rows[1].value, Value(int16_t{0}));
    EXPECT_EQ(rows[1].choices.front(), "0");
    EXPECT_EQ(row(rows, "Quantity").value, Value(int16_t{3}));
    EXPECT_EQ(row(rows, "Desired Range").value, Value("short"));
    EXPECT_EQ(row(rows, "Sensitivity").value, Value("normal"));
    EXPECT_EQ(row(rows, "Scrambler").value, Value(true));
    EXPECT_EQ(row(rows, "Receive Only").value, Value(false));
    EXPECT_EQ(row(rows, "DR").value, Value(int16_t{5}));
    // Figures in their forms.
    EXPECT_EQ(row(rows, "Power Consumption").value,
              Value(fmt::standard(radio.get("PowerConsumption").toDouble()) + " kW"));
    // The check before this one compares the row with the component's own value and so proves only
    // the form. The fixed text pins the number as well.
    EXPECT_EQ(row(rows, "Power Consumption").value, Value("0.03 kW"));
    EXPECT_EQ(row(rows, "Cost").value, Value("$" + fmt::standard(radio.get("Cost").toDouble())));
    EXPECT_EQ(row(rows, "Weight").value,
              Value(fmt::standard(radio.get("Weight").toDouble()) + " lbs"));
    EXPECT_EQ(row(rows, "Volume").value, Value("0.15 cf"));
    EXPECT_EQ(row(rows, "Surface Area").value,
              Value(fmt::standard(radio.get("SurfaceArea").toDouble()) + " sq ft"));
    // Compared without formatting: hit points have no unit and are shown as the component gives
    // them.
    EXPECT_EQ(row(rows, "Hit Points").value, radio.get("HitPoints"));
}

TEST_F(ElectronicsSheetsTest, SensorSheetsByKind) {
    const SheetLine searchOption{
        " Search Optimization", RowList, "SearchOption", {"none", "surface search", "air search"}};
    // Describes one sheet layout: the kinds that share it, the settings between Quantity and
    // Ruggedized, and whether a scan rating heads the figures.
    struct Case {
        std::initializer_list<int16_t> kinds;
        SheetTable own;
        bool scan;
    };
    // Captions vary more than members do. Range appears as " Range (miles)" or " Range", and
    // NoTargeting with or without a question mark, so each spelling has to match its own sheet.
    const Case cases[] = {
        {{5011, 5012, 5013}, {kDirection, {" Range (miles)", RowReal, "Range"}}, false},
        {{5014, 5016, 5036}, {kDirection, {" Magnification", RowReal, "Magnification"}}, false},
        {{5015}, {kDirection}, false},
        {{5017}, {kDirection, {" Periscope Length", RowReal, "Length"}}, false},
        {{5018, 5019, 5109, 5110, 5111},
         {kDirection,
          kRange,
          {" No Targeting", RowYesNo, "NoTargeting"},
          searchOption,
          {" FTL Option", RowYesNo, "FTL"}},
         true},
        {{5050, 5051}, {kDirection, kRange}, true},
        {{5020},
         {kDirection,
          kRange,
          {" Active / Passive?", RowYesNo, "ActivePassive"},
          {" Depth Finding?", RowYesNo, "DepthFinding"},
          {" Dipping Sonar?", RowYesNo, "DippingSonar"},
          {" No Targeting?", RowYesNo, "NoTargeting"}},
         true},
        {{5021},
         {kRange,
          {" Dipping Sonar?", RowYesNo, "DippingSonar"},
          {" Towed Array?", RowYesNo, "TowedArray"}},
         true},
        {{5022, 5023, 5024, 5025}, {kDirection, kRange}, true},
        {{5026, 5027, 5028, 5029, 5030, 5031, 5032}, {kRange}, true},
        {{5033, 5106}, {{" Sensitivity Level", RowWhole, "Level"}}, false},
        {{5034, 5037, 5038, 5039}, {kDirection}, false},
    };
    // Kinds without a scan rating pass an empty table, so power consumption directly follows the
    // statistics header.
    for (const Case& c : cases)
        expectSheet(c.kinds,
                    equipment(c.own, c.scan ? SheetTable{figure("Scan Rating")} : SheetTable{}));
}

TEST_F(ElectronicsSheetsTest, SensorFiguresAndSettings) {
    const std::string key = add(5018);
    Component& radar = item(key);
    radar.set("Direction", Value("underside"));
    radar.set("Range", Value(25.5));
    radar.set("SearchOption", Value("air search"));
    // Needed before the sheet is read, as the scan rating and power compared below depend on the
    // range just set.
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(row(rows, "Direction").value, Value("underside"));
    EXPECT_EQ(row(rows, "Range").value, Value(25.5));
    EXPECT_EQ(row(rows, "Search Optimization").value, Value("air search"));
    EXPECT_EQ(row(rows, "FTL Option").value, Value(false));
    // The scan rating as the component gives it, and it follows the range.
    const Value scan = row(rows, "Scan Rating").value;
    EXPECT_EQ(scan, radar.get("ScanRating"));
    // The type is checked too, as the rating has to stay a number and not become formatted text.
    EXPECT_EQ(scan.type(), ValueType::Integer);
    radar.set("Range", Value(2500.0));
    // Fetches a new sheet, because rows still holds the one for a range of 25.5. The power check
    // that follows uses those old rows, so its 0.50 kW belongs to the short range.
    EXPECT_GT(row(sheet(key), "Scan Rating").value.toDouble(), scan.toDouble());
    EXPECT_EQ(row(rows, "Power Consumption").value, Value("0.50 kW"));

    // The same member behind two captions on two sheets.
    const std::string sonar = add(5020);
    item(sonar).set("NoTargeting", Value(true));
    EXPECT_EQ(row(sheet(sonar), "No Targeting?").value, Value(true));
}

TEST_F(ElectronicsSheetsTest, AudioVisualAndNavigationSheets) {
    expectSheet({5040, 5041}, equipment({}));
    // Only these camera-like rows and the precision row below add to the common frame; the other
    // kinds here use it unchanged.
    expectSheet({5042, 5043, 5044, 5045}, equipment({{" Low light?", RowYesNo, "Lowlight"},
                                                     {" Infrared?", RowYesNo, "Infrared"}}));
    expectSheet({5048}, equipment({{" Precision?", RowYesNo, "Precision"}}));
    expectSheet({5052, 5053, 5054, 5055, 5056, 5057, 5058}, equipment({}));
}

TEST_F(ElectronicsSheetsTest, TargetingSheet) {
    expectSheet({5063, 5064}, equipment({kRange}));
    expectSheet({5059, 5060, 5061, 5062, 5065, 5102, 5103}, equipment({}));
}

TEST_F(ElectronicsSheetsTest, EcmSheet) {
    expectSheet({5066, 5068, 5069}, equipment({{" Advanced Version?", RowYesNo, "advanced"}}));
    // The choices are the texts "2" to "20".
    const SheetLine jammer{" Jammer Rating", RowList, "JammerRating", texts(2, 20)};
    expectSheet({5072, 5073, 5074}, equipment({jammer}));
    expectSheet({5075, 5076, 5077, 5078, 5119, 5120, 5121, 5122, 5123, 5124}, equipment({}));

    // A rating the list does not offer is still shown as the component has it.
    const std::string key = add(5073);
    // One below the lowest choice, so the value shown cannot be one the list offers.
    item(key).set("JammerRating", Value(int16_t{1}));
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(row(rows, "Jammer Rating").value, Value(int16_t{1}));
    // Index 3 is the first row of a kind's own settings, after the header, tech level and
    // quantity.
    EXPECT_EQ(rows[3].choices.front(), "2");
    EXPECT_EQ(rows[3].choices.back(), "20");
}

TEST_F(ElectronicsSheetsTest, ComputerSheet) {
    // Written out instead of using equipment(), because Complexity follows power consumption here
    // and equipment() puts a kind's figures before it.
    const SheetTable expected = join({
        {settingsHeader(), techLevel(0), quantity()},
        {
            {" Intelligence", RowList, "Intelligence", {"normal", "dumb", "genius"}},
            {" Configuration", RowList, "Configuration", {"normal", "neural-net", "sentient"}},
            {" Compact?", RowYesNo, "Compact"},
            {" Hardened?", RowYesNo, "Hardened"},
            {" High Capacity?", RowYesNo, "HighCapacity"},
            {" Dedicated?", RowYesNo, "Dedicated"},
            {" Robot Brain?", RowYesNo, "RobotBrain"},
        },
        {ruggedized(), dr(), statisticsHeader(), powerConsumption(), figure("Complexity")},
        standardTail(),
    });
    // A new computer has neither IQ nor DX.
    expectSheet({5079, 5080, 5081, 5082, 5083}, expected);
    const std::string key = add(5081);
    EXPECT_EQ(row(sheet(key), "Complexity").value, item(key).get("complexity"));
    EXPECT_EQ(row(sheet(key), "Intelligence").value, Value("normal"));
}

// IQ and DX are rows that come and go with the settings. A sentient configuration brings IQ and a
// robot brain brings DX; with both, IQ comes first.
TEST_F(ElectronicsSheetsTest, ComputerShowsIqAndDxOnlyAboveZero) {
    struct Case {
        const char* configuration;
        bool robotBrain;
        std::vector<std::string> after; // the rows between Complexity and Cost
    };
    const Case cases[] = {
        {"normal", false, {}},
        {"sentient", false, {"IQ"}},
        {"normal", true, {"DX"}},
        {"sentient", true, {"IQ", "DX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + (c.robotBrain ? " robot" : ""));
        // A new computer for each case, so no setting carries over from the one before.
        const std::string key = add(5080);
        item(key).set("Configuration", Value(c.configuration));
        item(key).set("RobotBrain", Value(c.robotBrain));
        const std::vector<std::string> shown = captions(sheet(key));
        auto from = std::find(shown.begin(), shown.end(), "Complexity");
        auto to = std::find(shown.begin(), shown.end(), "Cost");
        ASSERT_NE(from, shown.end());
        // Takes only the captions strictly between Complexity and Cost. An added row of any name
        // there would fail the comparison, also in the case that expects none.
        EXPECT_EQ(std::vector<std::string>(from + 1, to), c.after);
        if (!c.after.empty()) {
            // Reads the rows of the sheet already in the grid instead of building it again. Only
            // the first extra row has its value checked, so with both present that is IQ.
            EXPECT_EQ(row(shownRows(grid), c.after.front()).value, item(key).get(c.after.front()));
        }
    }
}

TEST_F(ElectronicsSheetsTest, FlightRecorderHasThePlainSheet) {
    expectSheet({5084}, equipment({}));
}

// These sheets have no quantity, DR, power, weight or volume rows, so neither equipment() nor the
// standard tail fits and each table is written out.
TEST_F(ElectronicsSheetsTest, SoftwareSheetsHaveNoPhysicalFigures) {
    expectSheet({5086}, {settingsHeader(),
                         techLevel(0),
                         {" Size (gigs)", RowReal, "Gigabytes"},
                         statisticsHeader(),
                         figure("Complexity"),
                         figure("Cost")});
    // Two different members are involved: the setting writes BonusSkillPoints, while the total
    // among the figures is read from SkillPoints.
    expectSheet({5085, 5090, 5092, 5093, 5095, 5107},
                {settingsHeader(),
                 techLevel(0),
                 {" Bonus Skill", RowWhole, "BonusSkillPoints"},
                 statisticsHeader(),
                 figure("Total Skill Points"),
                 figure("Complexity"),
                 figure("Cost")});
    expectSheet(
        {5087, 5088, 5089, 5091, 5094, 5096, 5104, 5105, 5108},
        {settingsHeader(), techLevel(0), statisticsHeader(), figure("Complexity"), figure("Cost")});

    const std::string skill = add(5092);
    item(skill).set("BonusSkillPoints", Value(int16_t{6}));
    const std::vector<ShownRow> rows = sheet(skill);
    EXPECT_EQ(row(rows, "Bonus Skill").value, Value(int16_t{6}));
    EXPECT_EQ(row(rows, "Total Skill Points").value, item(skill).get("SkillPoints"));
    EXPECT_EQ(row(rows, "Cost").value,
              Value("$" + fmt::standard(item(skill).get("Cost").toDouble())));
}

TEST_F(ElectronicsSheetsTest, UserCountSheet) {
    // The row for the number of users is the ordinary Quantity member under another caption, so
    // these sheets have no separate quantity row.
    const SheetTable head = {
        settingsHeader(),   techLevel(0),      {" # of Users", RowWhole, "Quantity"}, dr(),
        statisticsHeader(), powerConsumption()};
    expectSheet({5097, 5098, 5099, 5101}, join({head, standardTail()}));
    // This kind ends at Weight, without the volume, surface area and hit points of the standard
    // tail.
    expectSheet({5100}, join({head, {figure("Cost"), figure("Weight")}}));
}

TEST_F(ElectronicsSheetsTest, SheetOfKinds5112To5118) {
    // The tech level list starts at 6 here, not at 0 as on the other sheets of this file, and
    // there are no ruggedized or power rows.
    const SheetTable expected = join(
        {{settingsHeader(), techLevel(6), quantity(), dr(), statisticsHeader()}, standardTail()});
    expectSheet({5112, 5113, 5114, 5115, 5116, 5117, 5118}, expected);
    // A tech level below the list is still shown as the component has it.
    const std::string key = add(5115);
    item(key).set("TL", Value(int16_t{3}));
    EXPECT_EQ(sheet(key)[1].value, Value(int16_t{3}));
}

TEST_F(ElectronicsSheetsTest, SurfaceFeatureSheets) {
    // These sheets also end at Weight. The PD bonus stands before power consumption and only kind
    // 5125 has it.
    expectSheet({5125}, {settingsHeader(), techLevel(0), dr(), statisticsHeader(),
                         figure("PD Bonus"), powerConsumption(), figure("Cost"), figure("Weight")});
    // Screen DR and the ordinary DR row are separate settings: the first writes ForceDR.
    expectSheet({5126, 5127}, {settingsHeader(),
                               techLevel(0),
                               {" Screen DR", RowWhole, "ForceDR"},
                               dr(),
                               statisticsHeader(),
                               powerConsumption(),
                               figure("Cost"),
                               figure("Weight")});
}

// The row is text made of a plus sign and the number, and zero gets the sign as well.
TEST_F(ElectronicsSheetsTest, PdBonusAlwaysCarriesItsSign) {
    const std::string key = add(5125);
    for (int16_t tl : {int16_t{2}, int16_t{8}, int16_t{16}}) {
        item(key).set("TL", Value(tl));
        const Value bonus = item(key).get("PDBonus");
        EXPECT_EQ(row(sheet(key), "PD Bonus").value, Value("+" + bonus.toString())) << tl;
    }
    // The loop compares the row with whatever the component reports. These fixed results, +0 at
    // tech level 2 and +2 at 8, pin the bonus itself.
    item(key).set("TL", Value(int16_t{2}));
    EXPECT_EQ(row(sheet(key), "PD Bonus").value, Value("+0"));
    item(key).set("TL", Value(int16_t{8}));
    EXPECT_EQ(row(sheet(key), "PD Bonus").value, Value("+2"));
}

TEST_F(ElectronicsSheetsTest, KindsWithoutASheetShowNothing) {
    // The radio only provides a key that can be found. It has a sheet of its own, so an empty grid
    // shows that the kind passed in decides and not the component's own.
    const std::string key = add(5001);
    // Covers gaps between the kinds that have sheets as well as codes near the ends of the ranges,
    // such as 5000 and 5128.
    for (int16_t kind : {5035, 5046, 5047, 5049, 5067, 5070, 700, 999, 1001, 5000, 5128, 5999}) {
        grid.ClearRows();
        DisplayElectronicsProperties(ctx, kind, key);
        EXPECT_EQ(grid.count(), 0) << kind;
    }
}

TEST_F(ElectronicsSheetsTest, FailuresPassToTheCaller) {
    // A missing key fails before any row.
    EXPECT_EQ(errorOf([&] { DisplayElectronicsProperties(ctx, 5001, "99_"); }), err::InvalidCall);
    EXPECT_EQ(grid.count(), 0);

    // A member the component lacks ends the sheet at that row: a radio has
    // no Direction, so the radar's sheet stops after Quantity.
    const std::string radio = add(5001);
    // The kind passed in is a radar's, the component a radio. Unlike a missing key, this failure
    // comes while rows are being added, and the three already in the grid stay there for the
    // caller to deal with.
    EXPECT_EQ(errorOf([&] { DisplayElectronicsProperties(ctx, 5018, radio); }), err::NotSupported);
    EXPECT_EQ(captions(shownRows(grid)),
              (std::vector<std::string>{"Settings", "Tech level", "Quantity"}));
}
