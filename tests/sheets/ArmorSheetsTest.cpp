/*
 * Checks the property sheets of the armour kinds: which rows appear, in what order, and where
 * their values and choices come from. The expected tables are put together from shared row groups
 * and compared with the sheet built for an armour on a given parent, since the body and other
 * parents can call for different rows. Later tests swap in kind tables with fixed figures or
 * logging list methods, so that a shown value or a logged call reveals which member or method a
 * row used.
 */
#include "KindSheetTestSupport.h"
#include "common/NumberFormat.h"
#include "engine/KindData.h"
#include "sheets/SheetBuilders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

const Texts kMaterials = {"metal", "wood", "nonrigid", "composite", "laminate", "ablative"};
// The full list belongs to metal, the material a new armour starts with. Other materials offer a
// part of it, such as wood with cheap and standard.
const Texts kMetalQualities = {"cheap", "standard", "expensive", "advanced"};
// The position is the facing's number less one, so member DR3 belongs to the front. Bottom must
// stay last, because groups off the body stop after five.
const char* const kSuffixes[] = {" (Right)", " (Left)", " (Front)",
                                 " (Back)",  " (Top)",  " (Bottom)"};

const SheetTable kMaterialAndQuality = {{" Material", RowList, "Material", kMaterials},
                                        {" Quality", RowList, "Quality", kMetalQualities}};
const SheetTable kSurfaceOptions = {
    {" Surface Coating", RowList, "Coating", {"none", "reflective", "retro-reflective"}},
    {" Radiation Shielding", RowYesNo, "Radiation"},
    {" Thermal Superconductor", RowYesNo, "Thermal"},
    {" Reactive Armor Plating", RowYesNo, "RAP"},
    {" Electrified", RowYesNo, "Electrified"},
};
const SheetTable kCostAndWeight = figures({"Cost", "Weight"});

// A facing group: five facings, six on the body.
SheetTable facings(const std::string& stem, int16_t type, const std::string& keyStem, bool onBody,
                   const Texts& choices = {}) {
    // Rows are numbered from 1 to match the keys: with DR for both stems, " DR (Right)" is keyed
    // DR1 and " DR (Top)" DR5, and the body adds " DR (Bottom)" with DR6. An empty key stem is for
    // calculated rows, which get the key Disabled and so cannot be edited.
    SheetTable out;
    for (int n = 1; n <= (onBody ? 6 : 5); ++n)
        out.push_back({" " + stem + kSuffixes[n - 1], type,
                       keyStem.empty() ? "Disabled" : keyStem + std::to_string(n), choices});
    return out;
}

SheetTable plainArmor() {
    return join({{settingsHeader(), techLevel(1)},
                 kMaterialAndQuality,
                 kSurfaceOptions,
                 {dr(), statisticsHeader(), figure("PD")},
                 kCostAndWeight});
}

SheetTable facingArmor(bool onBody) {
    return join({{settingsHeader(), techLevel(1)},
                 kMaterialAndQuality,
                 kSurfaceOptions,
                 facings("DR", RowWhole, "DR", onBody),
                 {statisticsHeader(), figure("Average DR")},
                 facings("Effective DR", RowText, "", onBody),
                 facings("PD", RowText, "", onBody),
                 kCostAndWeight});
}

// Material and quality move from single rows into facing groups here, and the tech level is a list
// of 1 to 16 under the caption TL.
SheetTable complexFacingArmor(bool onBody) {
    return join({{settingsHeader(), {" TL", RowList, "TL", texts(1, 16)}},
                 kSurfaceOptions,
                 facings("Material", RowList, "Material", onBody, kMaterials),
                 facings("Quality", RowList, "Quality", onBody, kMetalQualities),
                 facings("DR", RowWhole, "DR", onBody),
                 {statisticsHeader(), figure("Average DR")},
                 facings("Effective DR", RowText, "", onBody),
                 facings("PD", RowText, "", onBody),
                 kCostAndWeight});
}

class ArmorSheetsTest : public KindSheetTest {};

} // namespace

TEST_F(ArmorSheetsTest, PlainAndComponentArmourShowTheSameRowsOnAnyParent) {
    const std::string turret = add(14);
    const std::string wheels = add(3);
    const SheetTable component = join({{settingsHeader(), techLevel(1)},
                                       kMaterialAndQuality,
                                       {dr(), statisticsHeader(), figure("PD")},
                                       kCostAndWeight});
    for (const std::string& parent : {std::string("1_"), turret, wheels}) {
        for (int16_t kind : {30, 34, 35}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " on " + parent);
            expectTable(sheet(add(kind, parent)), plainArmor());
        }
        for (int16_t kind : {36, 41}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " on " + parent);
            expectTable(sheet(add(kind, parent)), component);
        }
    }
}

TEST_F(ArmorSheetsTest, OverallArmourChoosesItsProtectionRowsByTheParent) {
    const SheetTable head = join({{settingsHeader(), techLevel(1)},
                                  kMaterialAndQuality,
                                  kSurfaceOptions,
                                  {dr(), statisticsHeader()}});
    // On the body: one PD row per facing, without the bottom.
    expectTable(
        sheet(add(31)),
        join({head, figures({"PD (Right)", "PD (Left)", "PD (Front)", "PD (Back)", "PD (Top)"}),
              kCostAndWeight}));
    for (int16_t parentKind : {14, 15, 3, 10}) {
        SCOPED_TRACE("under kind " + std::to_string(parentKind));
        expectTable(sheet(add(31, add(parentKind))), join({head, {figure("PD")}, kCostAndWeight}));
    }
}

TEST_F(ArmorSheetsTest, FacingArmourHasABottomFacingOnlyOnTheBody) {
    expectTable(sheet(add(32)), facingArmor(true));
    expectTable(sheet(add(32, add(14))), facingArmor(false));
    expectTable(sheet(add(33)), complexFacingArmor(true));
    expectTable(sheet(add(33, add(15))), complexFacingArmor(false));
    // Fixed counts check the expected tables themselves, apart from any sheet. On the body the
    // facing layout has 2 + 2 + 5 + 6 + 2 + 6 + 6 + 2 = 31 rows; off the body the complex one has
    // 2 + 5 + 3 * 5 + 2 + 5 + 5 + 2 = 36.
    EXPECT_EQ(facingArmor(true).size(), 31u);
    EXPECT_EQ(complexFacingArmor(false).size(), 36u);
}

TEST_F(ArmorSheetsTest, QualityListsFollowTheCurrentMaterial) {
    const std::string uniform = add(30);
    // The material has to change before the sheet is built, as the quality choices are fetched
    // during the build.
    item(uniform).set("Material", Value("wood"));
    std::vector<ShownRow> rows = sheet(uniform);
    EXPECT_EQ(row(rows, "Material").value, Value("wood"));
    EXPECT_EQ(row(rows, "Quality").choices, (Texts{"cheap", "standard"}));

    const std::string complex = add(33);
    // Facing 3 is the front. The other facings keep metal, so the back must still offer the four
    // metal qualities.
    item(complex).set("Material3", Value("laminate"));
    rows = sheet(complex);
    EXPECT_EQ(row(rows, "Material (Front)").value, Value("laminate"));
    EXPECT_EQ(row(rows, "Quality (Front)").choices, (Texts{"expensive", "advanced"}));
    EXPECT_EQ(row(rows, "Quality (Back)").choices, kMetalQualities);
    EXPECT_EQ(row(rows, "Material (Back)").choices, kMaterials);
}

TEST_F(ArmorSheetsTest, EditableRowsShowTheArmoursSettings) {
    const std::string armour = add(35);
    item(armour).set("TL", Value(int16_t{12}));
    item(armour).set("Coating", Value("reflective"));
    item(armour).set("RAP", Value(true));
    item(armour).set("DR", Value(int16_t{25}));
    const std::vector<ShownRow> rows = sheet(armour);
    EXPECT_EQ(row(rows, "Tech level").value, Value(int16_t{12}));
    EXPECT_EQ(row(rows, "Surface Coating").value, Value("reflective"));
    EXPECT_EQ(row(rows, "Reactive Armor Plating").value, Value(true));
    EXPECT_EQ(row(rows, "Radiation Shielding").value, Value(false));
    EXPECT_EQ(row(rows, "DR").value, Value(int16_t{25}));
    EXPECT_EQ(row(rows, "PD").value, Value(int16_t{4})); // metal
}

TEST_F(ArmorSheetsTest, FacingFiguresReadTheirOwnFacing) {
    // A 60-degree front slope doubles the front's DR and adds two to its PD.
    item("1_").set("SlopeF", Value("60 degrees"));
    const std::string armour = add(32);
    const int16_t dr[] = {4, 0, 10, 0, 0, 1};
    for (int n = 1; n <= 6; ++n)
        item(armour).set("DR" + std::to_string(n), Value(dr[n - 1]));
    const std::vector<ShownRow> rows = sheet(armour);
    EXPECT_EQ(row(rows, "DR (Front)").value, Value(int16_t{10}));
    EXPECT_EQ(row(rows, "Effective DR (Right)").value, Value(int16_t{4}));
    EXPECT_EQ(row(rows, "Effective DR (Front)").value, Value(int16_t{20}));
    EXPECT_EQ(row(rows, "PD (Right)").value, Value(int16_t{4}));
    EXPECT_EQ(row(rows, "PD (Left)").value, Value(int16_t{0})); // no armour there
    EXPECT_EQ(row(rows, "PD (Front)").value, Value(int16_t{6}));
    // The average uses the entered DR of the six facings, (4 + 0 + 10 + 0 + 0 + 1) / 6 = 2.5. With
    // the front's effective 20 it would be 25 / 6.
    EXPECT_EQ(row(rows, "Average DR").value, Value(15.0f / 6));
}

TEST_F(ArmorSheetsTest, CostAndWeightFollowTheParentsSurface) {
    const std::string armour = add(30);
    item("1_").set("EmptySpace", Value(500.0f));
    engine.RecalculateVehicle();
    const float area = item("1_").get("SurfaceArea").asSingle();
    // With an area of zero the weight check below would hold for any factor.
    ASSERT_GT(area, 0.0f);
    const Component& c = item(armour);
    EXPECT_FLOAT_EQ(c.get("Weight").asSingle(), area * 0.6f);
    const std::vector<ShownRow> rows = sheet(armour);
    // The expected text is formatted by the same function from the component's own figure, so this
    // checks which member the row reads and its unit, not the arithmetic.
    EXPECT_EQ(row(rows, "Weight").value, Value(fmt::standard(c.get("Weight").asSingle()) + " lbs"));
    EXPECT_EQ(row(rows, "Cost").value, Value("$" + fmt::standard(c.get("Cost").asSingle())));
}

// A kind table whose armour reports fixed figures and lists with gaps, to
// see which member each row reads and what a list row offers.
namespace {

Value gappedMaterials(Component&, const std::vector<Value>&) {
    return Value(StringArray{"", "iron", "", "bronze"});
}
Value gappedQualities(Component&, const std::vector<Value>&) {
    return Value(StringArray{"", "fine", ""});
}

const KindTable& fixedArmourKinds() {
    static const KindTable* t = [] {
        auto* table = new KindTable;
        table->kind(1, "Body").as(KindRole::Body);
        for (int16_t parent : {14, 15, 3})
            table->kind(parent, "holder").as(KindRole::Structure);
        KindDef& armour = table->kind(31, "overall armor").as(KindRole::Surface);
        armour.with({Int("TL", 5), Str("Material", "iron"), Str("Quality", "fine"),
                     Str("coating", "none"), Bool("radiation"), Bool("thermal"), Bool("rap"),
                     Bool("electrified"), Int("DR", 3), Int("PD", 1)});
        // PD1 to PD6 become 11 to 16 next to a plain PD of 1, so the figure shown tells which
        // member was read.
        for (int n = 1; n <= 6; ++n)
            armour.with({Int("PD" + std::to_string(n), static_cast<int16_t>(10 + n))});
        armour.method({"FillMaterial", 0, 0, gappedMaterials});
        armour.method({"FillQuality", 1, 1, gappedQualities});
        table->finish();
        return table;
    }();
    return *t;
}

} // namespace

TEST(ArmorSheetReadsTest, ProtectionRowsReadTheMembersTheParentCalls) {
    struct Case {
        int16_t parent; // 0: the body
        Texts captions;
        std::vector<Value> values;
    };
    // On the body the rows read PD1 to PD5. Under kinds 14 and 15 the single row reads PD6, hence
    // 16, and under kind 3 the plain PD, hence 1.
    const std::vector<Case> cases = {
        {0,
         {" PD (Right)", " PD (Left)", " PD (Front)", " PD (Back)", " PD (Top)"},
         {Value(int16_t{11}), Value(int16_t{12}), Value(int16_t{13}), Value(int16_t{14}),
          Value(int16_t{15})}},
        {14, {" PD"}, {Value(int16_t{16})}},
        {15, {" PD"}, {Value(int16_t{16})}},
        {3, {" PD"}, {Value(int16_t{1})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("parent kind " + std::to_string(c.parent));
        DesignEngine engine(fixedArmourKinds());
        PropertyRows grid;
        SheetContext ctx{grid, engine, true, 6000};
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        std::string parent = "1_";
        if (c.parent != 0) {
            ASSERT_TRUE(engine.AddComponent(c.parent, "2_", "1_", 0, "holder", false));
            parent = "2_";
        }
        ASSERT_TRUE(engine.AddComponent(31, "3_", parent, 0, "armour", false));
        DisplayComponentProperties(ctx, "3_");
        const std::vector<ShownRow> rows = shownRows(grid);
        // Eleven rows come before the PD rows: the settings header, tech level, material, quality,
        // five surface options, DR and the statistics header. Cost and weight make the last two.
        // The size must hold before the fixed indexes below are used.
        ASSERT_EQ(rows.size(), 11 + c.captions.size() + 2);
        // Lists offer only the texts that are not empty.
        EXPECT_EQ(rows[2].choices, (Texts{"iron", "bronze"}));
        EXPECT_EQ(rows[3].choices, (Texts{"fine"}));
        for (size_t i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(rows[11 + i].caption, c.captions[i]);
            EXPECT_EQ(rows[11 + i].value, c.values[i]);
        }
    }
}

// Armour whose list methods answer with texts that tell where they came
// from, and log each call, so the sheet's own lists can be told apart.
namespace {

// Written by the two list methods below and shared by the tests, so it has to be cleared before a
// build whose calls are compared.
std::vector<std::string> g_listCalls;

Value loggedMaterials(Component&, const std::vector<Value>&) {
    g_listCalls.push_back("FillMaterial");
    return Value(StringArray{"", "iron", "", "bronze"});
}
Value loggedQualities(Component&, const std::vector<Value>& args) {
    // The answer is built from the argument: bronze gives "bronze rough" and "bronze fine", with a
    // gap between them that the row must skip.
    const std::string material = args.at(0).toString();
    g_listCalls.push_back("FillQuality " + material);
    return Value(StringArray{material + " rough", "", material + " fine"});
}

const KindTable& loggedListKinds() {
    static const KindTable* t = [] {
        auto* table = new KindTable;
        // The real kinds are registered first, because the loop below swaps the functions of
        // methods that already exist and adds none.
        registerAllKinds(*table);
        for (int16_t kind : {30, 31, 32, 33, 34, 35, 36, 41})
            for (MethodDef& m : table->extend(kind).methods) {
                if (m.name == "FillMaterial")
                    m.fn = loggedMaterials;
                if (m.name == "FillQuality")
                    m.fn = loggedQualities;
            }
        table->finish();
        return table;
    }();
    return *t;
}

class ArmorListsTest : public ::testing::Test {
protected:
    // The context refers to the grid and the engine, so it is declared after them: members are
    // built in order of declaration.
    DesignEngine engine{loggedListKinds()};
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};

    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 0, "turret", false));
        g_listCalls.clear();
    }
    Component& add(int16_t kind, const std::string& key, const std::string& parent = "1_") {
        EXPECT_TRUE(engine.AddComponent(kind, key, parent, 0, "armour", false)) << kind;
        return engine.components().Item(key);
    }
    // Builds the sheet; the choices of each row, by caption.
    std::map<std::string, Texts> choices(const std::string& key) {
        // Emptied here so that the log holds the calls of this build alone, not those of adding or
        // changing the armour.
        g_listCalls.clear();
        DisplayComponentProperties(ctx, key);
        std::map<std::string, Texts> out;
        // Captions lose their leading blank as map keys. The grid is reused between builds, so the
        // rows of an earlier sheet must be gone by now.
        for (const ShownRow& r : shownRows(grid))
            out[r.caption.substr(1)] = r.choices;
        return out;
    }
};

} // namespace

TEST_F(ArmorListsTest, TheQualityRowAsksForTheListOfTheCurrentMaterial) {
    // Kind 33 is left out because it has a material and a quality for each facing.
    for (int16_t kind : {30, 31, 32, 34, 35, 36, 41}) {
        SCOPED_TRACE(kind);
        const std::string key = std::to_string(kind) + "_";
        add(kind, key).set("Material", Value("bronze"));
        std::map<std::string, Texts> rows = choices(key);
        EXPECT_EQ(rows["Material"], (Texts{"iron", "bronze"}));
        EXPECT_EQ(rows["Quality"], (Texts{"bronze rough", "bronze fine"}));
        // One material call and then one quality call, with the current material as its argument;
        // a second fetch would show up here.
        EXPECT_EQ(g_listCalls, (Texts{"FillMaterial", "FillQuality bronze"}));
        // A changed material: the next build offers the new material's list.
        engine.components().Item(key).set("Material", Value("iron"));
        rows = choices(key);
        EXPECT_EQ(rows["Quality"], (Texts{"iron rough", "iron fine"}));
    }
}

TEST_F(ArmorListsTest, EachFacingAsksWithItsOwnMaterialAndTheMaterialsAreFetchedOnce) {
    Component& onBody = add(33, "40_");
    // Six different materials make each logged call traceable to its facing. Four of them are not
    // among the offered iron and bronze, and are still passed on as they stand.
    const char* const materials[] = {"iron", "bronze", "laminate", "wood", "steel", "glass"};
    for (int n = 1; n <= 6; ++n)
        onBody.set("Material" + std::to_string(n), Value(materials[n - 1]));
    std::map<std::string, Texts> rows = choices("40_");
    // Seven calls: the material list once for the six rows that share it, then the qualities in
    // facing order.
    EXPECT_EQ(g_listCalls, (Texts{"FillMaterial", "FillQuality iron", "FillQuality bronze",
                                  "FillQuality laminate", "FillQuality wood", "FillQuality steel",
                                  "FillQuality glass"}));
    EXPECT_EQ(rows["Material (Bottom)"], (Texts{"iron", "bronze"}));
    EXPECT_EQ(rows["Quality (Right)"], (Texts{"iron rough", "iron fine"}));
    EXPECT_EQ(rows["Quality (Front)"], (Texts{"laminate rough", "laminate fine"}));
    EXPECT_EQ(rows["Quality (Bottom)"], (Texts{"glass rough", "glass fine"}));

    // Five facings on a turret, and the sheet has no single quality row.
    Component& onTurret = add(33, "41_", "2_");
    onTurret.set("Material3", Value("bronze"));
    rows = choices("41_");
    // Facings left alone hold metal, so bronze appears third among the five quality calls.
    EXPECT_EQ(g_listCalls, (Texts{"FillMaterial", "FillQuality metal", "FillQuality metal",
                                  "FillQuality bronze", "FillQuality metal", "FillQuality metal"}));
    EXPECT_EQ(rows["Quality (Front)"], (Texts{"bronze rough", "bronze fine"}));
    // Uses count() because indexing the map would insert the missing caption.
    EXPECT_EQ(rows.count("Quality"), 0u);
    EXPECT_EQ(rows.count("Quality (Bottom)"), 0u);
}
