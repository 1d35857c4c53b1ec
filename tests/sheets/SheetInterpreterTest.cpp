/*
 * Feeds hand-written sheets to the interpreter for a made-up kind with known values and checks the
 * grid rows that come out: display texts, keys, choices, conditions and the failure on a missing
 * member. Each fixture test gets its own engine with a body and a gauge under it, while the kind
 * table behind the engines is built once and shared. Rows go from the sheet through the fixture's
 * show into the grid and are read back as ShownRow copies. The last two tests need no engine and
 * look at the sheet and shared row definitions themselves.
 */
#include "sheets/SheetInterpreter.h"
#include "SheetTestSupport.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "sheets/SheetRows.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;
using namespace corvanta::rows;

namespace {

constexpr int16_t kTestKind = 7777;

// The empty text between the two others lets the choice test see that blanks are left out of a
// list.
Value fillList(Component&, const std::vector<Value>&) {
    return Value(StringArray{"p", "", "q"});
}

// A kind with writable figures, so each display form can be fed known values.
class SheetInterpreterTest : public ::testing::Test {
protected:
    static KindTable& kinds() {
        // Built on the first call and never deleted, so the table outlives each engine made from
        // it.
        static KindTable* t = [] {
            auto* table = new KindTable;
            registerAllKinds(*table);
            // Output lies below PowerConsumed so that the remainder is negative. Big is a Double
            // because a Single near 1.2 million moves in steps of 0.125 and could not hold the
            // cents.
            table->kind(kTestKind, "test gauge")
                .with({Sng("Output", 2.5f), Sng("PowerConsumed", 4.0f), Sng("Price", 1234.5f),
                       Dbl("Big", 1234567.891), Lng("Count", 7), Str("Name", "abc"),
                       Str("Figure", "n/a")})
                .method({"FillList", 0, 0, fillList});
            table->finish();
            return table;
        }();
        return *t;
    }

    DesignEngine engine{kinds()};
    PropertyRows grid;
    Component* gauge = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false));
        ASSERT_TRUE(engine.AddComponent(kTestKind, "2_", "1_", 0, "gauge", false));
        gauge = &engine.components().Item("2_");
    }
    // A test may pass codes that differ from the gauge's own kind, to try conditions without
    // adding other components.
    void show(const Sheet& sheet, int16_t datatype = kTestKind, int16_t parent = 0) {
        SheetInterpreter::show(grid, sheet, SheetCall{*gauge, datatype, parent});
    }
};

} // namespace

TEST_F(SheetInterpreterTest, DisplayFormsOfTheFigures) {
    show({
        Statistics(),
        money("Price", "Price"),
        measure("Weight", "price", " lbs"),
        bare("Volume per leg:", "Price"),
        money("Total", "Big"),
        asRead("Count", "Count"),
        asRead("Name", "Name"),
        measure("Figure", "Figure", " ft"),
        remaining("Remaining", "Output", "PowerConsumed", " kW"),
    });
    const std::vector<ShownRow> r = shownRows(grid);
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].value, Value(""));
    EXPECT_EQ(r[1].value, Value("$1,234.50"));
    // The sheet spells the member price, so the look-up ignores case.
    EXPECT_EQ(r[2].value, Value("1,234.50 lbs"));
    EXPECT_EQ(r[3].value, Value("1,234.50"));
    EXPECT_EQ(r[4].value, Value("$1,234,567.89"));
    EXPECT_EQ(r[5].value, Value(int32_t{7})); // as read: the Long itself
    EXPECT_EQ(r[6].value, Value("abc"));
    EXPECT_EQ(r[7].value, Value("n/a ft"));
    // 2.5 - 4.0 = -1.5, shown with two decimals and the unit.
    EXPECT_EQ(r[8].value, Value("-1.50 kW"));
    for (const ShownRow& row : r) {
        EXPECT_EQ(row.key, "Disabled");
        EXPECT_TRUE(row.disabled);
    }
}

TEST_F(SheetInterpreterTest, EditableRowsReadTheirMemberAndKeepTheKeySpelling) {
    show({
        whole("Quantity", "COUNT").reads("count"),
        listFrom("Pick", "Name", "FillList", {"fixed", ""}),
        list("Level", "name", numbers(2, 4)),
    });
    const std::vector<ShownRow> r = shownRows(grid);
    ASSERT_EQ(r.size(), 3u);
    // The key keeps the capitals of the sheet, while the value comes through the separate read
    // name count.
    EXPECT_EQ(r[0].key, "COUNT");
    EXPECT_EQ(r[0].value, Value(int32_t{7}));
    // Fixed choices come before those of the method, and the empty text of either source is
    // dropped.
    EXPECT_EQ(r[1].choices, (std::vector<std::string>{"fixed", "p", "q"}));
    EXPECT_EQ(r[2].key, "name");
    EXPECT_EQ(r[2].value, Value("abc"));
    EXPECT_EQ(r[2].choices, (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_FALSE(r[0].disabled);
}

TEST_F(SheetInterpreterTest, ConditionsLookAtTheKindCodesOfTheCall) {
    const Sheet sheet = {
        asRead("always", "Count"),
        asRead("leg motor", "Count").onlyIf(forKinds({203})),
        asRead("not 228", "Count").onlyIf(exceptKinds({228})),
        asRead("on the body", "Count").onlyIf([](const SheetCall& c) {
            return c.parentDatatype == 1;
        }),
        asRead("big count", "Count").onlyIf([](const SheetCall& c) {
            return c.component.get("Count").toLong() > 5;
        }),
    };
    auto captions = [&](int16_t datatype, int16_t parent) {
        grid.ClearRows();
        show(sheet, datatype, parent);
        std::vector<std::string> out;
        for (const ShownRow& r : shownRows(grid))
            out.push_back(r.caption);
        return out;
    };
    EXPECT_EQ(captions(203, 1), (std::vector<std::string>{" always", " leg motor", " not 228",
                                                          " on the body", " big count"}));
    // Kind 228 fails both kind conditions and parent 14 fails the body test; big count stays
    // because the gauge's Count is 7, above 5.
    EXPECT_EQ(captions(228, 14), (std::vector<std::string>{" always", " big count"}));
}

TEST_F(SheetInterpreterTest, AMissingMemberFailsAndKeepsTheRowsBeforeIt) {
    const Sheet sheet = {Settings(), asRead("Count", "Count"), asRead("Gone", "NoSuchMember"),
                         asRead("After", "Count")};
    EXPECT_EQ(errorOf([&] { show(sheet); }), err::NotSupported);
    // Settings and Count were added before the failure at Gone; After is never reached.
    EXPECT_EQ(grid.count(), 2);
}

TEST(SheetTest, BlocksAreSplicedInPlace) {
    const Sheet sheet = {Settings(), SlopeRows(), Statistics()};
    // One header, four slope rows and one header make 6, so the slopes stand at 1 to 4.
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet.rows()[1].key, "sloper");
    EXPECT_EQ(sheet.rows()[3].key, "slopeF");
    EXPECT_EQ(sheet.rows()[3].readName(), "slopef");
    EXPECT_EQ(sheet.rows()[5].caption, "Statistics");
}

TEST(SheetRowsTest, SharedRowsOfferTheirChoices) {
    auto offered = [](const SheetRow& r) {
        std::vector<std::string> out;
        for (const Choice& c : r.choices)
            out.push_back(c.toString());
        return out;
    };
    EXPECT_EQ(offered(TechLevel()), texts(0, 16));
    EXPECT_EQ(offered(Orientation()),
              (std::vector<std::string>{"top", "underside", "front", "back", "left", "right"}));
    EXPECT_EQ(offered(WingOrientation()), (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(offered(RetractLocation()),
              (std::vector<std::string>{"none", "body", "body & wings"}));
    EXPECT_EQ(offered(Tracks()), (std::vector<std::string>{"2", "4"}));
    // Tracks and wheels both write Quantity, but tracks pick from a list and wheels take a typed
    // whole number.
    EXPECT_EQ(Tracks().key, "Quantity");
    EXPECT_EQ(Tracks().type, RowList);
    EXPECT_EQ(Count("# of Wheels").key, "Quantity");
    EXPECT_EQ(Count("# of Wheels").type, RowWhole);
    EXPECT_EQ(EmptySpace().key, "EmptySpace");
    EXPECT_EQ(EmptySpace().type, RowReal);
    EXPECT_EQ(DeckRows(DeckKeys::Subassembly).rows()[0].key, "TopDeck");
    EXPECT_EQ(DeckRows(DeckKeys::Subassembly).rows()[3].key, "FlightDeckOption");
}
