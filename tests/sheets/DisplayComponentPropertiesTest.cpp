/*
 * Checks how a component's key leads to the right property sheet. sheetTargetFor picks a builder
 * from the component's datatype, and DisplayComponentProperties then replaces the grid's rows,
 * sets its Tag to the key and sizes the name column. The tests also fix what must not change: with
 * an empty tree, or when the component or its parent cannot be found, the old sheet and Tag stay.
 * The last test calls the builders directly, without the dispatcher.
 */
#include "sheets/DisplayComponentProperties.h"
#include "SheetTestSupport.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "sheets/SheetBuilders.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// The standard kinds, plus stand-ins for kind codes that the engine does not
// define (yet), so that every line of the dispatch table can be reached.
const KindTable& dispatchKinds() {
    // Built once on first use and never deleted, so the table outlives the engine that each test
    // creates from it.
    static const KindTable* t = [] {
        auto* table = new KindTable;
        registerAllKinds(*table);
        // Mostly codes on both sides of a range's border, such as 99 and 100, 128 and 129 or 5999
        // and 6000, where a wrong comparison would show.
        for (int16_t d : {-5,  0,   18,  26,  30,  36,  37,  41,  99,   100,  128,  129,  199, 200,
                          299, 300, 399, 400, 499, 500, 699, 700, 1001, 5000, 5999, 6000, 7000}) {
            // A kind that the engine does define keeps its real definition.
            if (table->find(d))
                continue;
            KindDef& k = table->kind(d, "stand-in");
            // These are the codes that the case table below sends to the armor builder. Code 37,
            // just past the range, stays out and goes to the subassembly builder.
            if ((d >= 30 && d <= 36) || d == 41)
                k.as(KindRole::Surface);
        }
        table->finish();
        return table;
    }();
    return *t;
}

class DisplayComponentPropertiesTest : public ::testing::Test {
protected:
    DesignEngine engine{dispatchKinds()};
    PropertyRows grid;
    // Made from the grid and the engine, so it is declared after both. The width of 4500 twips
    // gives the 150 pixels that the dispatch test expects.
    SheetContext ctx{grid, engine, true, 4500};

    // The body and a turret give the cases two parents with different datatypes, 1 and 14. Their
    // keys are taken, so tests add components from "3_" on.
    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "turret", false));
    }
    // An old sheet the next call must replace (or keep).
    void showOldSheet() {
        grid.ClearRows();
        grid.AddRow(Value("old"), RowText);
        grid.setRowCaption(grid.LastRow(), " Old");
        grid.Tag = "old";
    }
};

// One component to add, where to attach it, and what the dispatcher should make of it.
struct DispatchCase {
    int16_t datatype;
    const char* parentKey; // "" for the body itself
    SheetBuilder builder;
    int16_t parentDatatype;
    int rows; // rows of the sheet shown; kAnyRows where the family's own tests say
};

// The kind will get a sheet of its family; here only its dispatch counts.
constexpr int kAnyRows = -1;

} // namespace

// Order matters because the special codes lie inside a wider range: 1000 goes to the custom
// builder and 1100 to the header-only one, while 999, 1001 and 5000 go to electronics. If the
// range were tested first, it would take them all.
TEST_F(DisplayComponentPropertiesTest, EachKindGoesToTheBuilderOfTheFirstMatchingLine) {
    using B = SheetBuilder;
    // The body has no parent, so its parent datatype is 0. A row count of 0 means that the call
    // succeeds and leaves an empty grid.
    const std::vector<DispatchCase> cases = {
        {1, "", B::Subassembly, 0, 36},
        {30, "1_", B::Armor, 1, kAnyRows},
        {36, "1_", B::Armor, 1, kAnyRows},
        {41, "2_", B::Armor, 14, kAnyRows},
        {37, "1_", B::Subassembly, 1, kAnyRows},
        {18, "1_", B::Subassembly, 1, 0},
        {26, "2_", B::Subassembly, 14, 0},
        {99, "1_", B::Subassembly, 1, 0},
        {0, "1_", B::Subassembly, 1, 0},
        {-5, "1_", B::Subassembly, 1, 0},
        {100, "1_", B::GunAndAccessory, 1, 0},
        {128, "1_", B::GunAndAccessory, 1, kAnyRows},
        {129, "1_", B::BeamAndMissile, 1, kAnyRows},
        {199, "1_", B::BeamAndMissile, 1, 0},
        {200, "1_", B::Propulsion, 1, 0},
        {299, "1_", B::Propulsion, 1, 0},
        {300, "1_", B::CrewAndOccupancy, 1, 0},
        {399, "1_", B::CrewAndOccupancy, 1, 0},
        {400, "1_", B::PowerAndFuel, 1, 0},
        {499, "1_", B::PowerAndFuel, 1, 0},
        {500, "1_", B::MiscEquipment, 1, 0},
        {699, "1_", B::MiscEquipment, 1, 0},
        {700, "1_", B::Electronics, 1, 0},
        {999, "1_", B::Electronics, 1, 0},
        {1000, "2_", B::CustomComponent, 14, 14},
        {1001, "1_", B::Electronics, 1, 0},
        {1100, "1_", B::HeaderOnly, 1, 1},
        {5000, "1_", B::Electronics, 1, 0},
        {5999, "1_", B::Electronics, 1, 0},
        {6000, "1_", B::None, 1, 0},
        {7000, "1_", B::None, 1, 0},
    };
    // Counts up only for added components: the body case uses the existing "1_", kind 30 becomes
    // "3_" and the first kind 36 "4_".
    int n = 3;
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE("Datatype " + std::to_string(c.datatype));
        std::string key = c.datatype == 1 ? "1_" : std::to_string(n++) + "_";
        if (c.datatype != 1) {
            ASSERT_TRUE(engine.AddComponent(c.datatype, key, c.parentKey, 0, "part", false));
        }

        // Asked before anything is shown, so a wrong choice of builder can be told from a wrong
        // sheet.
        const SheetTarget target = sheetTargetFor(engine, key);
        EXPECT_EQ(target.builder, c.builder);
        EXPECT_EQ(target.datatype, c.datatype);
        EXPECT_EQ(target.parentDatatype, c.parentDatatype);

        // Puts one row in the grid first. A case that expects 0 rows would find 1 if the old sheet
        // were not cleared.
        showOldSheet();
        DisplayComponentProperties(ctx, key);
        EXPECT_EQ(grid.Tag, key);
        if (c.rows != kAnyRows) {
            EXPECT_EQ(grid.count(), c.rows);
        }
        EXPECT_EQ(grid.NameColumnWidth(), 150);
    }
}

TEST_F(DisplayComponentPropertiesTest, TheBodysOwnParentIsNeverRead) {
    // Points the parent at a key the design does not hold. Looking it up would fail, as it does
    // for "3_" in the failed look-up test.
    engine.components().Item("1_").set("Parent", Value("nowhere_"));
    DisplayComponentProperties(ctx, "1_");
    EXPECT_EQ(grid.Tag, "1_");
    EXPECT_EQ(grid.count(), 36);
}

// The key is valid, so only the tree flag can hold the call back. The odd width of 33 shows that
// the name column is left alone too.
TEST_F(DisplayComponentPropertiesTest, AnEmptyTreeLeavesGridAndTagAlone) {
    ctx.treeHasNodes = false;
    showOldSheet();
    grid.setNameColumnWidth(33);
    DisplayComponentProperties(ctx, "1_");
    EXPECT_EQ(grid.Tag, "old");
    ASSERT_EQ(grid.count(), 1);
    EXPECT_EQ(grid.RowCaption(grid.LastRow()), " Old");
    EXPECT_EQ(grid.NameColumnWidth(), 33);
}

TEST_F(DisplayComponentPropertiesTest, AFailedLookUpLeavesGridAndTagAlone) {
    // A component whose parent has gone, and a key the design does not hold.
    ASSERT_TRUE(engine.AddComponent(1000, "3_", "2_", 0, "custom", false));
    // The component itself can still be found, so here the failure comes from the look-up of its
    // parent; "99_" fails on the component. Both look-ups therefore have to come before the grid
    // is cleared.
    engine.components().Item("3_").set("Parent", Value("77_"));
    for (const char* key : {"3_", "99_"}) {
        SCOPED_TRACE(key);
        showOldSheet();
        EXPECT_EQ(errorOf([&] { DisplayComponentProperties(ctx, key); }), err::InvalidCall);
        EXPECT_EQ(grid.Tag, "old");
        ASSERT_EQ(grid.count(), 1);
        EXPECT_EQ(grid.RowCaption(grid.LastRow()), " Old");
    }
}

TEST_F(DisplayComponentPropertiesTest, TheNameColumnTakesHalfTheGridsWidthInPixels) {
    // The expected widths match twips divided by 30, rounded to the nearest whole number: 4515
    // gives 150.5 and becomes 151, 4514 gives 150.47 and becomes 150, and 29 gives 0.97 and
    // becomes 1, where cutting off would give 0.
    const std::vector<std::pair<long, long>> widths = {
        {4500, 150}, {4515, 151}, {4514, 150}, {0, 0}, {29, 1}};
    for (auto [twips, pixels] : widths) {
        ctx.gridWidthTwips = twips;
        DisplayComponentProperties(ctx, "2_");
        EXPECT_EQ(grid.NameColumnWidth(), pixels) << twips << " twips";
    }
}

// Called without the dispatcher, each builder has to look the component up itself. That holds for
// kinds with rows, such as 301, as well as for those without, such as 18.
TEST_F(DisplayComponentPropertiesTest, BuildersWithoutSheetsStillNeedTheComponent) {
    using Builder = std::function<void(const std::string&)>;
    const std::vector<std::pair<const char*, Builder>> builders = {
        {"subassembly", [&](auto& k) { DisplaySubassemblyProperties(ctx, 18, k); }},
        {"armour", [&](auto& k) { DisplayArmorProperties(ctx, 36, 1, k); }},
        {"propulsion", [&](auto& k) { DisplayPropulsionProperties(ctx, 201, k); }},
        {"gun", [&](auto& k) { DisplayGunAndAccessoryProperties(ctx, 106, k); }},
        {"beam", [&](auto& k) { DisplayBeamAndMissileProperties(ctx, 129, k); }},
        {"crew", [&](auto& k) { DisplayCrewAndOccupancyProperties(ctx, 301, k); }},
        {"power", [&](auto& k) { DisplayPowerAndFuelProperties(ctx, 401, k); }},
        {"misc", [&](auto& k) { DisplayMiscEquipmentProperties(ctx, 601, k); }},
        {"electronics", [&](auto& k) { DisplayElectronicsProperties(ctx, 5001, k); }},
        {"header", [&](auto& k) { DisplayHeaderOnlyProperties(ctx, 1100, k); }},
        {"custom", [&](auto& k) { DisplayCustomComponentProperties(ctx, 1000, k); }},
    };
    for (const auto& [name, build] : builders) {
        SCOPED_TRACE(name);
        grid.ClearRows();
        // Init-capture, as older clang cannot capture a structured binding.
        EXPECT_EQ(errorOf([&build = build] { build("99_"); }), err::InvalidCall);
        // The look-up has to fail before the first row is added, or a partial sheet would be left
        // behind.
        EXPECT_EQ(grid.count(), 0);
    }
}
