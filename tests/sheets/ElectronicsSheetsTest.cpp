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

// A row as the sheet tables give it.
struct Row {
    std::string caption;
    int16_t type = RowText;
    std::string key;
    Texts choices = {};
};
using Rows = std::vector<Row>;

Rows join(std::initializer_list<Rows> parts) {
    Rows out;
    for (const Rows& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Row kSettings{"Settings", RowText, "Disabled"};
const Row kTechLevel{"Tech level", RowList, "TL", texts(0, 16)};
const Row kQuantity{"Quantity", RowWhole, "Quantity"};
const Row kRuggedized{"Ruggedized", RowYesNo, "Ruggedized"};
const Row kDR{"DR", RowWhole, "DR"};
const Row kStatistics{"Statistics", RowText, "Disabled"};
const Row kPower{"Power Consumption", RowText, "Disabled"};
const Row kCost{"Cost", RowText, "Disabled"};
const Row kWeight{"Weight", RowText, "Disabled"};
const Rows kTail = {kCost,
                    kWeight,
                    {"Volume", RowText, "Disabled"},
                    {"Surface Area", RowText, "Disabled"},
                    {"Hit Points", RowText, "Disabled"}};

const Row kDirection{
    "Direction", RowList, "Direction", {"front", "back", "right", "left", "top", "underside"}};
const Row kRange{"Range", RowReal, "Range"};
const Row kScanRating{"Scan Rating", RowText, "Disabled"};
const Row kComplexity{"Complexity", RowText, "Disabled"};

// Settings, tech level and quantity; own rows; ruggedized, DR; statistics,
// figures, power, tail: the shape of most electronics sheets.
Rows equipment(const Rows& own, const Rows& figures = {}) {
    return join({{kSettings, kTechLevel, kQuantity},
                 own,
                 {kRuggedized, kDR, kStatistics},
                 figures,
                 {kPower},
                 kTail});
}

Row yesNoRow(const char* caption, const char* key) {
    return {caption, RowYesNo, key};
}

class ElectronicsSheetsTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 3000};
    int next = 2;

    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }

    // Adds a component of the kind to the body and returns its key.
    std::string add(int16_t kind) {
        std::string key = std::to_string(next++) + "_";
        EXPECT_TRUE(engine.AddComponent(kind, key, "1_", 0, "part", false)) << kind;
        return key;
    }
    Component& item(const std::string& key) { return engine.components().Item(key); }
    std::vector<ShownRow> sheet(const std::string& key) {
        DisplayComponentProperties(ctx, key);
        return shownRows(grid);
    }
    std::vector<ShownRow> sheetOf(int16_t kind) { return sheet(add(kind)); }

    static void expectRows(const std::vector<ShownRow>& shown, const Rows& expected) {
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1) + " " + expected[i].caption);
            EXPECT_EQ(shown[i].caption, " " + expected[i].caption);
            EXPECT_EQ(shown[i].type, expected[i].type);
            EXPECT_EQ(shown[i].key, expected[i].key);
            EXPECT_EQ(shown[i].choices, expected[i].choices);
            EXPECT_EQ(shown[i].disabled, expected[i].key == "Disabled");
        }
    }
    void expectSheet(std::initializer_list<int16_t> kinds, const Rows& expected) {
        for (int16_t kind : kinds) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            expectRows(sheetOf(kind), expected);
        }
    }
    static Value valueOf(const std::vector<ShownRow>& rows, const std::string& caption) {
        for (const ShownRow& r : rows)
            if (r.caption == " " + caption)
                return r.value;
        ADD_FAILURE() << "no row " << caption;
        return Value();
    }
    static std::vector<std::string> captions(const std::vector<ShownRow>& rows) {
        std::vector<std::string> out;
        for (const ShownRow& r : rows)
            out.push_back(r.caption.substr(1));
        return out;
    }
};

} // namespace

TEST_F(ElectronicsSheetsTest, CommunicationSheet) {
    const Rows expected = join({
        {kSettings, kTechLevel, kQuantity},
        {
            {"Desired Range",
             RowList,
             "DesiredRange",
             {"short", "medium", "long", "very long", "extreme"}},
            {"Sensitivity", RowList, "Sensitivity", {"normal", "sensitive", "very sensitive"}},
            yesNoRow("FTL", "FTL"),
            yesNoRow("Receive Only", "ReceiveOnly"),
            yesNoRow("Scrambler", "Scrambler"),
        },
        {kRuggedized, kDR, kStatistics, {"Actual Range", RowText, "Disabled"}, kPower},
        kTail,
    });
    expectSheet({5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, 5071}, expected);
}

TEST_F(ElectronicsSheetsTest, ActualRangeTakesItsUnitFromFtl) {
    const std::string key = add(5001);
    Component& radio = item(key);
    radio.set("DesiredRange", Value("very long"));
    radio.set("Sensitivity", Value("sensitive"));
    std::vector<ShownRow> rows = sheet(key);
    const std::string number = fmt::standard(radio.get("Range").toDouble());
    EXPECT_EQ(valueOf(rows, "Actual Range"), Value(number + " miles"));
    EXPECT_EQ(number, "30,000.00");

    radio.set("FTL", Value(true));
    rows = sheet(key);
    EXPECT_EQ(valueOf(rows, "FTL"), Value(true));
    EXPECT_EQ(valueOf(rows, "Actual Range"), Value(number + " parsecs"));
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
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(rows[1].value, Value(int16_t{0}));
    EXPECT_EQ(rows[1].choices.front(), "0");
    EXPECT_EQ(valueOf(rows, "Quantity"), Value(int16_t{3}));
    EXPECT_EQ(valueOf(rows, "Desired Range"), Value("short"));
    EXPECT_EQ(valueOf(rows, "Sensitivity"), Value("normal"));
    EXPECT_EQ(valueOf(rows, "Scrambler"), Value(true));
    EXPECT_EQ(valueOf(rows, "Receive Only"), Value(false));
    EXPECT_EQ(valueOf(rows, "DR"), Value(int16_t{5}));
    // Figures in their forms.
    EXPECT_EQ(valueOf(rows, "Power Consumption"),
              Value(fmt::standard(radio.get("PowerConsumption").toDouble()) + " kW"));
    EXPECT_EQ(valueOf(rows, "Power Consumption"), Value("0.03 kW"));
    EXPECT_EQ(valueOf(rows, "Cost"), Value("$" + fmt::standard(radio.get("Cost").toDouble())));
    EXPECT_EQ(valueOf(rows, "Weight"),
              Value(fmt::standard(radio.get("Weight").toDouble()) + " lbs"));
    EXPECT_EQ(valueOf(rows, "Volume"), Value("0.15 cf"));
    EXPECT_EQ(valueOf(rows, "Surface Area"),
              Value(fmt::standard(radio.get("SurfaceArea").toDouble()) + " sq ft"));
    EXPECT_EQ(valueOf(rows, "Hit Points"), radio.get("HitPoints"));
}

TEST_F(ElectronicsSheetsTest, SensorSheetsByKind) {
    const Row searchOption{
        "Search Optimization", RowList, "SearchOption", {"none", "surface search", "air search"}};
    struct Case {
        std::initializer_list<int16_t> kinds;
        Rows own;
        bool scan;
    };
    const Case cases[] = {
        {{5011, 5012, 5013}, {kDirection, {"Range (miles)", RowReal, "Range"}}, false},
        {{5014, 5016, 5036}, {kDirection, {"Magnification", RowReal, "Magnification"}}, false},
        {{5015}, {kDirection}, false},
        {{5017}, {kDirection, {"Periscope Length", RowReal, "Length"}}, false},
        {{5018, 5019, 5109, 5110, 5111},
         {kDirection, kRange, yesNoRow("No Targeting", "NoTargeting"), searchOption,
          yesNoRow("FTL Option", "FTL")},
         true},
        {{5050, 5051}, {kDirection, kRange}, true},
        {{5020},
         {kDirection, kRange, yesNoRow("Active / Passive?", "ActivePassive"),
          yesNoRow("Depth Finding?", "DepthFinding"), yesNoRow("Dipping Sonar?", "DippingSonar"),
          yesNoRow("No Targeting?", "NoTargeting")},
         true},
        {{5021},
         {kRange, yesNoRow("Dipping Sonar?", "DippingSonar"),
          yesNoRow("Towed Array?", "TowedArray")},
         true},
        {{5022, 5023, 5024, 5025}, {kDirection, kRange}, true},
        {{5026, 5027, 5028, 5029, 5030, 5031, 5032}, {kRange}, true},
        {{5033, 5106}, {{"Sensitivity Level", RowWhole, "Level"}}, false},
        {{5034, 5037, 5038, 5039}, {kDirection}, false},
    };
    for (const Case& c : cases)
        expectSheet(c.kinds, equipment(c.own, c.scan ? Rows{kScanRating} : Rows{}));
}

TEST_F(ElectronicsSheetsTest, SensorFiguresAndSettings) {
    const std::string key = add(5018);
    Component& radar = item(key);
    radar.set("Direction", Value("underside"));
    radar.set("Range", Value(25.5));
    radar.set("SearchOption", Value("air search"));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(valueOf(rows, "Direction"), Value("underside"));
    EXPECT_EQ(valueOf(rows, "Range"), Value(25.5));
    EXPECT_EQ(valueOf(rows, "Search Optimization"), Value("air search"));
    EXPECT_EQ(valueOf(rows, "FTL Option"), Value(false));
    // The scan rating as the component gives it, and it follows the range.
    const Value scan = valueOf(rows, "Scan Rating");
    EXPECT_EQ(scan, radar.get("ScanRating"));
    EXPECT_EQ(scan.type(), ValueType::Integer);
    radar.set("Range", Value(2500.0));
    EXPECT_GT(valueOf(sheet(key), "Scan Rating").toDouble(), scan.toDouble());
    EXPECT_EQ(valueOf(rows, "Power Consumption"), Value("0.50 kW"));

    // The same member behind two captions on two sheets.
    const std::string sonar = add(5020);
    item(sonar).set("NoTargeting", Value(true));
    EXPECT_EQ(valueOf(sheet(sonar), "No Targeting?"), Value(true));
}

TEST_F(ElectronicsSheetsTest, AudioVisualAndNavigationSheets) {
    expectSheet({5040, 5041}, equipment({}));
    expectSheet({5042, 5043, 5044, 5045},
                equipment({yesNoRow("Low light?", "Lowlight"), yesNoRow("Infrared?", "Infrared")}));
    expectSheet({5048}, equipment({yesNoRow("Precision?", "Precision")}));
    expectSheet({5052, 5053, 5054, 5055, 5056, 5057, 5058}, equipment({}));
}

TEST_F(ElectronicsSheetsTest, TargetingSheet) {
    expectSheet({5063, 5064}, equipment({kRange}));
    expectSheet({5059, 5060, 5061, 5062, 5065, 5102, 5103}, equipment({}));
}

TEST_F(ElectronicsSheetsTest, EcmSheet) {
    expectSheet({5066, 5068, 5069}, equipment({yesNoRow("Advanced Version?", "advanced")}));
    const Row jammer{"Jammer Rating", RowList, "JammerRating", texts(2, 20)};
    expectSheet({5072, 5073, 5074}, equipment({jammer}));
    expectSheet({5075, 5076, 5077, 5078, 5119, 5120, 5121, 5122, 5123, 5124}, equipment({}));

    // A rating the list does not offer is still shown as the component has it.
    const std::string key = add(5073);
    item(key).set("JammerRating", Value(int16_t{1}));
    const std::vector<ShownRow> rows = sheet(key);
    EXPECT_EQ(valueOf(rows, "Jammer Rating"), Value(int16_t{1}));
    EXPECT_EQ(rows[3].choices.front(), "2");
    EXPECT_EQ(rows[3].choices.back(), "20");
}

TEST_F(ElectronicsSheetsTest, ComputerSheet) {
    const Rows expected = join({
        {kSettings, kTechLevel, kQuantity},
        {
            {"Intelligence", RowList, "Intelligence", {"normal", "dumb", "genius"}},
            {"Configuration", RowList, "Configuration", {"normal", "neural-net", "sentient"}},
            yesNoRow("Compact?", "Compact"),
            yesNoRow("Hardened?", "Hardened"),
            yesNoRow("High Capacity?", "HighCapacity"),
            yesNoRow("Dedicated?", "Dedicated"),
            yesNoRow("Robot Brain?", "RobotBrain"),
        },
        {kRuggedized, kDR, kStatistics, kPower, kComplexity},
        kTail,
    });
    // A new computer has neither IQ nor DX.
    expectSheet({5079, 5080, 5081, 5082, 5083}, expected);
    const std::string key = add(5081);
    EXPECT_EQ(valueOf(sheet(key), "Complexity"), item(key).get("complexity"));
    EXPECT_EQ(valueOf(sheet(key), "Intelligence"), Value("normal"));
}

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
        const std::string key = add(5080);
        item(key).set("Configuration", Value(c.configuration));
        item(key).set("RobotBrain", Value(c.robotBrain));
        const std::vector<std::string> shown = captions(sheet(key));
        auto from = std::find(shown.begin(), shown.end(), "Complexity");
        auto to = std::find(shown.begin(), shown.end(), "Cost");
        ASSERT_NE(from, shown.end());
        EXPECT_EQ(std::vector<std::string>(from + 1, to), c.after);
        if (!c.after.empty()) {
            EXPECT_EQ(valueOf(shownRows(grid), c.after.front()), item(key).get(c.after.front()));
        }
    }
}

TEST_F(ElectronicsSheetsTest, FlightRecorderHasThePlainSheet) {
    expectSheet({5084}, equipment({}));
}

TEST_F(ElectronicsSheetsTest, SoftwareSheetsHaveNoPhysicalFigures) {
    expectSheet({5086}, {kSettings,
                         kTechLevel,
                         {"Size (gigs)", RowReal, "Gigabytes"},
                         kStatistics,
                         kComplexity,
                         kCost});
    expectSheet({5085, 5090, 5092, 5093, 5095, 5107},
                {kSettings,
                 kTechLevel,
                 {"Bonus Skill", RowWhole, "BonusSkillPoints"},
                 kStatistics,
                 {"Total Skill Points", RowText, "Disabled"},
                 kComplexity,
                 kCost});
    expectSheet({5087, 5088, 5089, 5091, 5094, 5096, 5104, 5105, 5108},
                {kSettings, kTechLevel, kStatistics, kComplexity, kCost});

    const std::string skill = add(5092);
    item(skill).set("BonusSkillPoints", Value(int16_t{6}));
    const std::vector<ShownRow> rows = sheet(skill);
    EXPECT_EQ(valueOf(rows, "Bonus Skill"), Value(int16_t{6}));
    EXPECT_EQ(valueOf(rows, "Total Skill Points"), item(skill).get("SkillPoints"));
    EXPECT_EQ(valueOf(rows, "Cost"),
              Value("$" + fmt::standard(item(skill).get("Cost").toDouble())));
}

TEST_F(ElectronicsSheetsTest, UserCountSheet) {
    const Rows head = {kSettings, kTechLevel,  {"# of Users", RowWhole, "Quantity"},
                       kDR,       kStatistics, kPower};
    expectSheet({5097, 5098, 5099, 5101}, join({head, kTail}));
    expectSheet({5100}, join({head, {kCost, kWeight}}));
}

TEST_F(ElectronicsSheetsTest, SheetOfKinds5112To5118) {
    const Rows expected =
        join({{kSettings, {"Tech level", RowList, "TL", texts(6, 16)}, kQuantity, kDR, kStatistics},
              kTail});
    expectSheet({5112, 5113, 5114, 5115, 5116, 5117, 5118}, expected);
    // A tech level below the list is still shown as the component has it.
    const std::string key = add(5115);
    item(key).set("TL", Value(int16_t{3}));
    EXPECT_EQ(sheet(key)[1].value, Value(int16_t{3}));
}

TEST_F(ElectronicsSheetsTest, SurfaceFeatureSheets) {
    expectSheet({5125}, {kSettings,
                         kTechLevel,
                         kDR,
                         kStatistics,
                         {"PD Bonus", RowText, "Disabled"},
                         kPower,
                         kCost,
                         kWeight});
    expectSheet({5126, 5127}, {kSettings,
                               kTechLevel,
                               {"Screen DR", RowWhole, "ForceDR"},
                               kDR,
                               kStatistics,
                               kPower,
                               kCost,
                               kWeight});
}

TEST_F(ElectronicsSheetsTest, PdBonusAlwaysCarriesItsSign) {
    const std::string key = add(5125);
    for (int16_t tl : {int16_t{2}, int16_t{8}, int16_t{16}}) {
        item(key).set("TL", Value(tl));
        const Value bonus = item(key).get("PDBonus");
        EXPECT_EQ(valueOf(sheet(key), "PD Bonus"), Value("+" + bonus.toString())) << tl;
    }
    item(key).set("TL", Value(int16_t{2}));
    EXPECT_EQ(valueOf(sheet(key), "PD Bonus"), Value("+0"));
    item(key).set("TL", Value(int16_t{8}));
    EXPECT_EQ(valueOf(sheet(key), "PD Bonus"), Value("+2"));
}

TEST_F(ElectronicsSheetsTest, KindsWithoutASheetShowNothing) {
    const std::string key = add(5001);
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
    EXPECT_EQ(errorOf([&] { DisplayElectronicsProperties(ctx, 5018, radio); }), err::NotSupported);
    EXPECT_EQ(captions(shownRows(grid)),
              (std::vector<std::string>{"Settings", "Tech level", "Quantity"}));
}
