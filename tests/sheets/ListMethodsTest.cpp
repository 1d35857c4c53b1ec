// Lists that a component's own methods supply to list rows: what the row
// offers, and what happens when a method gives something that is no list.

#include "SheetTestSupport.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// What the replaced method answers in the case at hand.
Value g_answer;

Value answer(Component&, const std::vector<Value>&) {
    return g_answer;
}

// The standard kinds, with one list method of one kind answering g_answer.
class OneMethodReplaced {
public:
    OneMethodReplaced(int16_t kind, const std::string& method) {
        registerAllKinds(m_table);
        bool found = false;
        for (MethodDef& m : m_table.extend(kind).methods)
            if (m.name == method) {
                m.fn = answer;
                found = true;
            }
        EXPECT_TRUE(found) << kind << " has no " << method;
        m_table.finish();
    }
    const KindTable& table() const { return m_table; }

private:
    KindTable m_table;
};

struct Case {
    int16_t kind;
    int16_t parent; // the kind of the component it sits on; 1 is the body
    const char* method;
    size_t rowsBefore;      // rows of the sheet in front of the row the list is for
    const char* lastBefore; // the caption of the last of them
};

// Each list row's position, from the sheet tables.
const Case kCases[] = {
    {168, 1, "FillAmmunitionList", 4, " Diameter"},
    {169, 1, "FillAmmunitionList", 4, " Diameter"},
    {170, 1, "FillGuidanceList", 3, " Quantity"},
    {171, 1, "FillTerminalGuidanceList", 4, " Guidance System"},
    {157, 1, "FillAmmunitionList", 4, " Diameter"},
    {158, 1, "FillAmmunitionList", 4, " Diameter"},
    {159, 1, "FillGuidanceList", 3, " Quantity"},
    {162, 1, "FillAmmunitionList", 7, " Diameter"},
    {161, 1, "FillAmmunitionList", 4, " Diameter"},
    {164, 1, "FillAmmunitionList", 5, " Detonation Weight"},
    {165, 1, "FillAmmunitionList", 5, " Parachute Mine?"},
    {120, 1, "FillAmmunitionList", 8, " Technology"},
    {128, 1, "FillRoFList", 9, " Ammunition"},
    {126, 1, "FillRoFList", 9, " Ammunition"},
    // Armour: the material list, then the quality list of a material.
    {30, 1, "FillMaterial", 2, " Tech level"},
    {30, 1, "FillQuality", 3, " Material"},
    {36, 1, "FillQuality", 3, " Material"},
    {33, 1, "FillMaterial", 7, " Electrified"},
    {33, 1, "FillQuality", 13, " Material (Bottom)"},
    {33, 14, "FillQuality", 12, " Material (Top)"},
};

void build(const KindTable& kinds, const Case& c, PropertyRows& grid, int& failure) {
    DesignEngine engine(kinds);
    SheetContext ctx{grid, engine, true, 6000};
    ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
    std::string parent = "1_";
    if (c.parent != 1) {
        ASSERT_TRUE(engine.AddComponent(c.parent, "2_", "1_", 0, "holder", false));
        parent = "2_";
    }
    ASSERT_TRUE(engine.AddComponent(c.kind, "3_", parent, 0, "part", false));
    failure = errorOf([&] { DisplayComponentProperties(ctx, "3_"); });
}

} // namespace

TEST(ListMethodsTest, AnAnswerThatIsNoListOfTextsFailsAndKeepsTheRowsBeforeIt) {
    const Value notLists[] = {Value("HE"), Value(int16_t{3}), Value(2.5), Value(true), Value()};
    for (const Case& c : kCases) {
        const OneMethodReplaced kinds(c.kind, c.method);
        for (const Value& v : notLists) {
            SCOPED_TRACE(std::to_string(c.kind) + " " + c.method + " answering " +
                         valueTypeName(v.type()));
            g_answer = v;
            PropertyRows grid;
            int failure = 0;
            build(kinds.table(), c, grid, failure);
            EXPECT_EQ(failure, err::TypeMismatch);
            ASSERT_EQ(static_cast<size_t>(grid.count()), c.rowsBefore);
            EXPECT_EQ(grid.row(grid.count()).caption, c.lastBefore);
            EXPECT_EQ(grid.Tag, "3_");
        }
    }
}

TEST(ListMethodsTest, AListOfTextsIsOfferedWithoutItsEmptyTexts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.method);
        const OneMethodReplaced kinds(c.kind, c.method);
        g_answer = Value(StringArray{"", "first", "", "second", ""});
        PropertyRows grid;
        int failure = -1;
        build(kinds.table(), c, grid, failure);
        EXPECT_EQ(failure, 0);
        ASSERT_GT(static_cast<size_t>(grid.count()), c.rowsBefore);
        EXPECT_EQ(grid.row(static_cast<int16_t>(c.rowsBefore + 1)).choices,
                  (std::vector<std::string>{"first", "second"}));
        // An empty list gives the row no choices; the sheet still goes on.
        g_answer = Value(StringArray{""});
        PropertyRows empty;
        build(kinds.table(), c, empty, failure);
        EXPECT_EQ(failure, 0);
        EXPECT_EQ(empty.count(), grid.count());
        EXPECT_TRUE(empty.row(static_cast<int16_t>(c.rowsBefore + 1)).choices.empty());
    }
}
