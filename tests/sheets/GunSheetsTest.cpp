#include "SheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

// A row as a sheet table states it.
struct Expected {
    std::string caption;
    int16_t type;
    std::string key;
    Texts choices;
};

const char* const kDisabled = "Disabled";

Expected settingsHeader() {
    return {"Settings", RowText, kDisabled, {}};
}
Expected statisticsHeader() {
    return {"Statistics", RowText, kDisabled, {}};
}
Expected figure(const char* caption) {
    return {caption, RowText, kDisabled, {}};
}

const Texts kDirections = {"front", "back", "right", "left", "top", "underside"};
const Texts kQualities = {"normal", "cheap", "fine (accurate)", "very fine (accurate)",
                          "fine (reliable)"};
const Texts kMountings = {"normal", "concealed"};

void expectRows(const std::vector<ShownRow>& rows, const std::vector<Expected>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + " " + e.caption);
        EXPECT_EQ(rows[i].caption, " " + e.caption);
        EXPECT_EQ(rows[i].type, e.type);
        EXPECT_EQ(rows[i].key, e.key);
        EXPECT_EQ(rows[i].choices, e.choices);
        const bool disabled = e.key == kDisabled;
        EXPECT_EQ(rows[i].disabled, disabled);
        EXPECT_EQ(rows[i].category,
                  disabled && (e.caption == "Settings" || e.caption == "Statistics"));
    }
}

Texts captionsOf(const std::vector<ShownRow>& rows) {
    Texts out;
    for (const ShownRow& r : rows)
        out.push_back(r.caption.substr(1));
    return out;
}

class GunSheetsTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};

    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }

    Component& add(int16_t kind, const std::string& key, const std::string& parent = "1_") {
        EXPECT_TRUE(engine.AddComponent(kind, key, parent, 0, "part", false)) << kind;
        return engine.components().Item(key);
    }
    std::vector<ShownRow> sheet(const std::string& key) {
        DisplayComponentProperties(ctx, key);
        return shownRows(grid);
    }
    std::vector<ShownRow> sheetOf(int16_t kind, const std::string& parent = "1_") {
        const std::string key = std::to_string(engine.components().Count() + 1) + "_";
        add(kind, key, parent);
        return sheet(key);
    }
};

// ---- accessories, bays, hardpoints, ammunition ------------------------------

TEST_F(GunSheetsTest, AccessoriesShowOnlyTheirStatistics) {
    add(120, "2_");
    const std::vector<Expected> accessory = {
        statisticsHeader(), figure("Cost"),         figure("Weight"),
        figure("Volume"),   figure("Surface Area"), figure("Hit Points"),
    };
    for (int16_t kind : {106, 107, 111, 112, 113, 114}) {
        SCOPED_TRACE(kind);
        expectRows(sheetOf(kind, "2_"), accessory);
    }
    expectRows(sheetOf(109, "2_"), {statisticsHeader(), figure("Cost"), figure("Weight")});
}

TEST_F(GunSheetsTest, BaysAndHardpointsShowWeightBeforeCost) {
    const std::vector<Expected> hardpoint = {
        settingsHeader(),
        {"Quantity", RowWhole, "Quantity", {}},
        {"Direction", RowList, "Direction", kDirections},
        {"Maximum Load (lbs)", RowReal, "LoadCapacity", {}},
        statisticsHeader(),
        figure("Weight"),
        figure("Cost"),
    };
    std::vector<Expected> bay = hardpoint;
    for (const char* c : {"Volume", "Surface Area", "Hit Points"})
        bay.push_back(figure(c));
    expectRows(sheetOf(110), hardpoint);
    expectRows(sheetOf(108), bay);

    // The load as the component gives it, shown in a real-number row.
    Component& bayPart = engine.components().Item("3_");
    bayPart.set("LoadCapacity", Value(1250.5f));
    bayPart.set("Direction", Value("underside"));
    const std::vector<ShownRow> rows = sheet("3_");
    EXPECT_EQ(rows[2].value, Value("underside"));
    EXPECT_EQ(rows[3].value, Value(1250.5));
    EXPECT_EQ(rows[6].value, Value("$" + fmt::standard(bayPart.get("Cost").asSingle())));
}

TEST_F(GunSheetsTest, AmmunitionShowsItsPerShotFiguresBeforeTheTotals) {
    add(120, "2_");
    Component& ammo = add(115, "3_", "2_");
    ammo.set("NumShots", Value(int16_t{40}));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet("3_");
    expectRows(rows, {
                         settingsHeader(),
                         {"# of Shots", RowWhole, "NumShots", {}},
                         {"Lock Ammo Settings", RowYesNo, "Locked", {}},
                         statisticsHeader(),
                         figure("Ammo Type"),
                         figure("CPS"),
                         figure("WPS"),
                         figure("VPS"),
                         figure("Cost"),
                         figure("Weight"),
                         figure("Volume"),
                         figure("Surface Area"),
                         figure("Hit Points"),
                     });
    EXPECT_EQ(rows[1].value, Value(int16_t{40}));
    // The ammunition of the gun it is loaded for.
    EXPECT_EQ(rows[4].value, Value("solid"));
    const float cost = ammo.get("Cost").asSingle();
    const float weight = ammo.get("Weight").asSingle();
    ASSERT_GT(cost, 0.0f);
    EXPECT_EQ(rows[5].value, Value("$" + fmt::standard(cost / 40)));
    EXPECT_EQ(rows[6].value, Value(fmt::standard(weight / 40) + " lbs"));
    EXPECT_EQ(rows[7].value, Value(fmt::standard(ammo.get("Volume").asSingle() / 40) + " cf"));
    EXPECT_EQ(rows[8].value, Value("$" + fmt::standard(cost)));
}

TEST_F(GunSheetsTest, KindsWithoutASheetLeaveTheGridEmpty) {
    // 100 to 105 reach this builder but have no sheet: not even a header.
    add(120, "2_");
    for (int16_t kind : {100, 101, 102, 103, 104, 105, 129}) {
        SCOPED_TRACE(kind);
        DisplayGunAndAccessoryProperties(ctx, kind, "2_");
        EXPECT_EQ(grid.count(), 0);
    }
    EXPECT_EQ(errorOf([&] { DisplayGunAndAccessoryProperties(ctx, 120, "99_"); }), 5);
    EXPECT_EQ(errorOf([&] { DisplayGunAndAccessoryProperties(ctx, 100, "99_"); }), 5);
}

// ---- muscle-powered weapons ---------------------------------------------------

TEST_F(GunSheetsTest, MusclePoweredWeaponSheets) {
    const Texts twoMechanisms = {"spring-powered", "torsion-powered"};
    auto rowsFor = [&](int16_t kind) {
        std::vector<Expected> rows = {
            settingsHeader(),
            {"Tech level", RowList, "TL", texts(0, 16)},
            {"Quantity", RowWhole, "Quantity", {}},
            {"Quality", RowList, "Quality", kQualities},
            {"Mounting", RowList, "Mount", kMountings},
            {"Direction", RowList, "Direction", kDirections},
            {"Mechanism", RowList, "Mechanism",
             kind == 117 ? Texts{"spring-powered", "torsion-powered", "counterweight"}
                         : twoMechanisms},
            {"Strength", RowWhole, "Strength", {}},
        };
        if (kind == 118)
            rows.push_back({"Magazine Capacity", RowWhole, "MagazineCapacity", {}});
        for (Expected e : std::initializer_list<Expected>{
                 {"Ruggedized", RowYesNo, "Ruggedized", {}}, {"DR", RowWhole, "DR", {}}})
            rows.push_back(e);
        rows.push_back(statisticsHeader());
        for (const char* c :
             {"Malfunction", "Type Damage", "Damage", "1/2 Damage (yards)", "Max Range (yards)",
              "Min Range (yards)", "Accuracy", "Snap Shot", "Rate of Fire", "# of Shots",
              "Reqt. Loaders", "Cost", "Cost Per Shot", "Weight", "Weight Per Shot", "Volume",
              "Volume Per Shot", "Surface Area", "Hit Points"})
            rows.push_back(figure(c));
        return rows;
    };
    for (int16_t kind : {116, 117, 118}) {
        SCOPED_TRACE(kind);
        expectRows(sheetOf(kind), rowsFor(kind));
    }
}

TEST_F(GunSheetsTest, MuscleFiguresFollowTheWeapon) {
    Component& bow = add(118, "2_");
    bow.set("Strength", Value(int16_t{30}));
    bow.set("MagazineCapacity", Value(int16_t{12}));
    bow.set("Quality", Value("very fine (accurate)"));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet("2_");
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[7].value, Value(int16_t{30}));
    EXPECT_EQ(rows[8].value, Value(int16_t{12}));
    // Statistics as the component gives them; the per-shot rows formatted.
    EXPECT_EQ(rows[14].value, bow.get("Damage"));
    EXPECT_EQ(rows[17].value, bow.get("MinRange"));
    EXPECT_EQ(rows[20].value, bow.get("rof"));
    EXPECT_EQ(rows[21].value, Value(int16_t{12})); // a magazine's shots
    EXPECT_EQ(rows[24].value, Value("$" + fmt::standard(bow.get("CPS").asSingle())));
    EXPECT_EQ(rows[26].value, Value(fmt::standard(bow.get("WPS").asSingle()) + " lbs"));
    EXPECT_EQ(rows[28].value, Value(fmt::standard(bow.get("VPS").asSingle()) + " cf"));

    // Stronger weapons hit harder and further.
    const Value damage = bow.get("Damage");
    const int32_t range = bow.get("MaxRange").asLong();
    bow.set("Strength", Value(int16_t{90}));
    EXPECT_NE(bow.get("Damage"), damage);
    EXPECT_GT(bow.get("MaxRange").asLong(), range);
}

// ---- guns ---------------------------------------------------------------------

// Every row a gun sheet may show, by its number in the sheet table.
std::vector<Expected> gunTable(int16_t kind, const Component& gun) {
    const Texts barrels = {"extremely short", "very short",    "short", "medium", "long",
                           "very long",       "extremely long"};
    Texts rofs;
    if (kind >= 126)
        rofs = const_cast<Component&>(gun).call("FillRoFList").toArray();
    return {
        {},
        settingsHeader(),
        {"Tech level", RowList, "TL", kind == 121 ? texts(3, 16) : texts(0, 16)},
        {"Quantity", RowWhole, "Quantity", {}},
        {"Quality", RowList, "Quality", kQualities},
        {"Mounting", RowList, "Mount", kMountings},
        {"Direction", RowList, "Direction", kDirections},
        {"Bore Size", RowReal, "BoreSize", {}},
        {"Technology",
         RowList,
         "Technology",
         {"conventional smoothbore", "conventional rifled", "electromag", "gravitic"}},
        {"Ammunition", RowList, "AmmunitionType",
         const_cast<Component&>(gun).call("FillAmmunitionList").toArray()},
        {"Operator DX + Skill", RowReal, "DXPlusSkill", {}},
        {"Rate of Fire", RowList, "dRoF", rofs},
        {"Power Option", RowList, "PowerOption", {"normal", "low-powered", "extra-low-powered"}},
        {"Recoiless", RowYesNo, "Recoiless", {}},
        {"Barrel Length", RowList, "Barrel", barrels},
        {"# of Fixed Barrels", RowList, "Cylinders", texts(1, 7)},
        {kind == 122 ? "# of Cylinders" : "# of Barrels", RowList, "Cylinders", texts(3, 7)},
        {"Electric Loading", RowYesNo, "Electric", {}},
        {"Advanced Option",
         RowList,
         "AdvancedOption",
         {"none", "plastic-cased ammunition", "caseless", "liquid propellant", "electrothermal"}},
        {"Box Magazine", RowYesNo, "BoxMagazine", {}},
        {"Reputation for Quality", RowYesNo, "Reliable", {}},
        {"Ruggedized", RowYesNo, "Ruggedized", {}},
        {"DR", RowWhole, "DR", {}},
        statisticsHeader(),
        figure("Power Consumption"),
        figure("Carriage Required"),
        figure("Malfunction"),
        figure("Type Damage 1"),
        figure("Damage 1"),
        figure("Type Damage 2"),
        figure("Damage 2"),
        figure("1/2 Damage (yards)"),
        figure("Max Range (yards)"),
        figure("Accuracy"),
        figure("Snap Shot"),
        figure("Rate of Fire"),
        figure("# of Shots"),
        figure("Reqt. Loaders"),
        figure("Cost"),
        figure("Cost Per Shot"),
        figure("Weight"),
        figure("Weight Per Shot"),
        figure("Volume"),
        figure("Volume Per Shot"),
        figure("Surface Area"),
        figure("Hit Points"),
    };
}

std::vector<int> span(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    return out;
}

// The rows of each kind's group, without the rows that depend on members.
std::set<int> groupRows(int16_t kind) {
    std::set<int> rows;
    auto take = [&](std::initializer_list<std::vector<int>> parts) {
        for (const auto& p : parts)
            rows.insert(p.begin(), p.end());
    };
    take({span(1, 9), span(12, 14), {20, 21, 22, 23}, span(26, 28), span(31, 45)});
    if (kind == 119 || kind == 120)
        take({{15}});
    if (kind == 119)
        take({{25}});
    if (kind == 121)
        take({{19}});
    if (kind == 122 || kind == 123 || kind == 128)
        take({{16}});
    if (kind == 123)
        take({{10}});
    if (kind >= 124 && kind <= 127)
        take({{17}});
    if (kind >= 126) {
        take({{11}});
        rows.erase(35);
    }
    return rows;
}

std::vector<Expected> expectedGunRows(int16_t kind, const Component& gun,
                                      std::initializer_list<int> conditional) {
    std::set<int> rows = groupRows(kind);
    rows.insert(conditional.begin(), conditional.end());
    const std::vector<Expected> table = gunTable(kind, gun);
    std::vector<Expected> out;
    for (int n : rows)
        out.push_back(table[static_cast<size_t>(n)]);
    return out;
}

TEST_F(GunSheetsTest, EachGunKindShowsItsGroupsRows) {
    // Conventional guns without electric loading and with a single damage:
    // the Advanced Option row is shown; Power Consumption only on kind 128.
    for (int16_t kind = 119; kind <= 128; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<ShownRow> rows = sheetOf(kind);
        const Component& gun = engine.components().Item(std::to_string(kind - 117) + "_");
        if (kind == 128)
            expectRows(rows, expectedGunRows(kind, gun, {18, 24}));
        else
            expectRows(rows, expectedGunRows(kind, gun, {18}));
    }
}

TEST_F(GunSheetsTest, AGunsSettingsShowAsTheComponentGivesThem) {
    Component& gun = add(123, "2_");
    gun.set("TL", Value(int16_t{9}));
    gun.set("Quantity", Value(int16_t{2}));
    gun.set("BoreSize", Value(12.7f));
    gun.set("Technology", Value("conventional rifled"));
    gun.set("DXPlusSkill", Value(14.5f));
    gun.set("Barrel", Value("long"));
    gun.set("Cylinders", Value("4"));
    gun.set("AdvancedOption", Value("caseless"));
    gun.set("Reliable", Value(true));
    gun.set("DR", Value(int16_t{5}));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet("2_");
    ASSERT_EQ(captionsOf(rows)[9], "Operator DX + Skill");
    EXPECT_EQ(rows[1].value, Value(int16_t{9}));
    EXPECT_EQ(rows[2].value, Value(int16_t{2}));
    EXPECT_EQ(rows[6].value, Value(12.7)); // a real row shows the leading number
    EXPECT_EQ(rows[7].value, Value("conventional rifled"));
    EXPECT_EQ(rows[8].value, Value("solid"));
    EXPECT_EQ(rows[9].value, Value(14.5));
    EXPECT_EQ(rows[12].value, Value("long"));
    EXPECT_EQ(rows[13].value, Value("4"));
    EXPECT_EQ(rows[14].value, Value("caseless"));
    EXPECT_EQ(rows[15].value, Value(true));
    EXPECT_EQ(rows[17].value, Value(int16_t{5}));
    // Figures: as read, money and measures in the format "standard".
    const Texts captions = captionsOf(rows);
    auto valueOf = [&](const std::string& caption) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (captions[i] == caption)
                return rows[i].value;
        ADD_FAILURE() << caption;
        return Value();
    };
    EXPECT_EQ(valueOf("Malfunction"), gun.get("Malfunction"));
    EXPECT_EQ(valueOf("Max Range (yards)"), gun.get("MaxRange"));
    EXPECT_EQ(valueOf("Rate of Fire"), gun.get("sRoF"));
    EXPECT_EQ(valueOf("Cost"), Value("$" + fmt::standard(gun.get("Cost").asSingle())));
    EXPECT_EQ(valueOf("Cost Per Shot"), Value("$" + fmt::standard(gun.get("CPS").asSingle())));
    EXPECT_EQ(valueOf("Weight Per Shot"), Value(fmt::standard(gun.get("WPS").asSingle()) + " lbs"));
    EXPECT_EQ(valueOf("Volume Per Shot"), Value(fmt::standard(gun.get("VPS").asSingle()) + " cf"));
    EXPECT_EQ(valueOf("Hit Points"), gun.get("HitPoints"));
}

struct TechnologyCase {
    int16_t kind;
    const char* technology;
    bool electric;
    bool advancedRow;
    bool powerRow;
    const char* afterBarrelRows; // the row before "Reputation for Quality"
};

TEST_F(GunSheetsTest, TechnologyDecidesTheAdvancedOptionAndPowerRows) {
    const TechnologyCase cases[] = {
        {120, "conventional smoothbore", false, true, false, "Advanced Option"},
        {120, "conventional rifled", true, true, true, "Advanced Option"},
        {120, "electromag", false, false, true, "# of Fixed Barrels"},
        {120, "gravitic", false, false, false, "# of Fixed Barrels"},
        {120, "gravitic", true, false, true, "# of Fixed Barrels"},
        // Another letter case is not conventional.
        {120, "Conventional Rifled", false, false, false, "# of Fixed Barrels"},
        {121, "gravitic", false, false, false, "Box Magazine"},
        {124, "electromag", false, false, true, "Electric Loading"},
        {126, "conventional rifled", true, true, true, "Advanced Option"},
        {128, "gravitic", false, false, true, "# of Barrels"},
        {128, "conventional smoothbore", false, true, true, "Advanced Option"},
    };
    for (const TechnologyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.technology + (c.electric ? " electric" : ""));
        Component& gun = add(c.kind, "2_");
        gun.set("Technology", Value(c.technology));
        gun.set("Electric", Value(c.electric));
        gun.set("AdvancedOption", Value("liquid propellant"));
        const Texts captions = captionsOf(sheet("2_"));
        auto has = [&](const char* caption) {
            return std::find(captions.begin(), captions.end(), caption) != captions.end();
        };
        EXPECT_EQ(has("Advanced Option"), c.advancedRow);
        EXPECT_EQ(has("Power Consumption"), c.powerRow);
        // Only a gun that is not conventional loses its advanced option.
        EXPECT_EQ(gun.get("AdvancedOption"), Value(c.advancedRow ? "liquid propellant" : "none"));
        auto quality = std::find(captions.begin(), captions.end(), "Reputation for Quality");
        ASSERT_NE(quality, captions.begin());
        EXPECT_EQ(*(quality - 1), c.afterBarrelRows);
        if (c.powerRow) {
            auto power = std::find(captions.begin(), captions.end(), "Power Consumption");
            EXPECT_EQ(*(power - 1), "Statistics");
        }
        engine.components().Remove("2_");
    }
}

TEST_F(GunSheetsTest, ThePowerRowShowsThePowerDrawn) {
    Component& gun = add(128, "2_");
    gun.set("Quantity", Value(int16_t{3}));
    engine.RecalculateVehicle();
    const std::vector<ShownRow> rows = sheet("2_");
    const Texts captions = captionsOf(rows);
    auto power = std::find(captions.begin(), captions.end(), "Power Consumption");
    ASSERT_NE(power, captions.end());
    const float drawn = gun.get("PowerConsumption").asSingle();
    EXPECT_GT(drawn, 0.0f);
    EXPECT_EQ(rows[static_cast<size_t>(power - captions.begin())].value,
              Value(fmt::standard(drawn) + " kW"));
}

TEST_F(GunSheetsTest, CarriageRequiredOnlyOnKind119) {
    for (int16_t kind : {119, 120}) {
        Component& gun = add(kind, "2_");
        gun.set("Technology", Value("electromag"));
        const Texts captions = captionsOf(sheet("2_"));
        auto malfunction = std::find(captions.begin(), captions.end(), "Malfunction");
        ASSERT_NE(malfunction, captions.end());
        if (kind == 119) {
            EXPECT_EQ(*(malfunction - 1), "Carriage Required");
            EXPECT_EQ(*(malfunction - 2), "Power Consumption");
        } else {
            EXPECT_EQ(*(malfunction - 1), "Power Consumption");
        }
        engine.components().Remove("2_");
    }
}

TEST_F(GunSheetsTest, ASecondDamageShowsBothOfItsRows) {
    Component& gun = add(120, "2_");
    gun.set("BoreSize", Value(40.0f));
    const StringArray offered = gun.call("FillAmmunitionList").toArray();
    ASSERT_NE(std::find(offered.begin(), offered.end(), "HEAT"), offered.end());
    gun.set("AmmunitionType", Value("HEAT"));
    ASSERT_NE(gun.get("TypeDamage2"), Value("none"));
    std::vector<ShownRow> rows = sheet("2_");
    expectRows(rows, expectedGunRows(120, gun, {18, 29, 30}));
    const Texts captions = captionsOf(rows);
    auto second = std::find(captions.begin(), captions.end(), "Type Damage 2");
    ASSERT_NE(second, captions.end());
    const size_t at = static_cast<size_t>(second - captions.begin());
    EXPECT_EQ(captions[at - 1], "Damage 1");
    EXPECT_EQ(rows[at].value, gun.get("TypeDamage2"));
    EXPECT_EQ(rows[at + 1].value, gun.get("Damage2"));

    gun.set("AmmunitionType", Value("solid"));
    EXPECT_EQ(gun.get("TypeDamage2"), Value("none"));
    expectRows(sheet("2_"), expectedGunRows(120, gun, {18}));
}

TEST_F(GunSheetsTest, Kind121OffersTechLevelsFrom3AndShowsALowerOne) {
    Component& gun = add(121, "2_");
    gun.set("TL", Value(int16_t{1}));
    const std::vector<ShownRow> rows = sheet("2_");
    EXPECT_EQ(rows[1].choices, texts(3, 16));
    EXPECT_EQ(rows[1].value, Value(int16_t{1}));
}

TEST_F(GunSheetsTest, ListsTheComponentFillsAreFetchedAnew) {
    Component& gun = add(126, "2_");
    std::vector<ShownRow> rows = sheet("2_");
    ASSERT_EQ(captionsOf(rows)[9], "Rate of Fire");
    const Texts before = rows[9].choices;
    EXPECT_EQ(rows[9].value, gun.get("dRoF"));
    // Electric loading offers faster rates; the next build shows them.
    gun.set("Electric", Value(true));
    rows = sheet("2_");
    EXPECT_GT(rows[9].choices.size(), before.size());
    EXPECT_EQ(rows[9].choices, gun.call("FillRoFList").toArray());
}

// A list the component fills with empty texts only: the row offers nothing and
// the sheet goes on to the end.
Value emptyTexts(Component&, const std::vector<Value>&) {
    return Value(StringArray{"", ""});
}

TEST(GunSheetsEmptyListTest, AnAmmunitionListOfEmptyTextsOffersNoChoices) {
    static const KindTable* kinds = [] {
        auto* t = new KindTable;
        registerAllKinds(*t);
        for (MethodDef& m : t->extend(120).methods)
            if (m.name == "FillAmmunitionList")
                m.fn = emptyTexts;
        t->finish();
        return t;
    }();
    DesignEngine engine(*kinds);
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};
    ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
    ASSERT_TRUE(engine.AddComponent(120, "2_", "1_", 0, "gun", false));
    DisplayComponentProperties(ctx, "2_");
    const std::vector<ShownRow> rows = shownRows(grid);
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[8].caption, " Ammunition");
    EXPECT_TRUE(rows[8].choices.empty());
    EXPECT_EQ(rows.back().caption, " Hit Points");
}

} // namespace
