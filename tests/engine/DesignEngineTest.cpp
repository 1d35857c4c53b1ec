/*
 * Tests the design engine as the keeper of a tree of components and of the key lists that mirror
 * it. Adding a part may refuse it, hand it the body's settings and enter its key in the body's
 * lists; reporting a deletion takes the key out again. The key lists get the closest look: their
 * order, letter case, duplicates, empty form, direct writes to their member, restoring from a file
 * and deletion in batches. Most tests start from a fixture that already holds the body "1_".
 */
#include "engine/DesignEngine.h"
#include "common/Error.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvanta;

namespace {

using corvanta::testing::errorOf;

// Walks the collection itself, so the result shows the order of iteration and not a sorted one.
std::vector<std::string> keysInOrder(const DesignEngine& e) {
    std::vector<std::string> out;
    for (const Component& c : e.components())
        out.push_back(c.key());
    return out;
}

// Calls one of the body's list methods without arguments and unpacks the array, which holds a
// single "" when the list is empty.
StringArray list(Component& body, const char* method) {
    return body.call(method).toArray();
}

class DesignEngineTest : public ::testing::Test {
protected:
    DesignEngine engine;
    Component& body() { return engine.components().Item("1_"); }
    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }
};

} // namespace

TEST_F(DesignEngineTest, AddsRefusesAndRejectsKeysInUse) {
    EXPECT_TRUE(engine.AddComponent(5, "2_", "1_", 12, "leg", false));
    // A part that can't be placed is refused with a false result, whereas a key already in use
    // raises an error. Callers have to handle both.
    EXPECT_FALSE(engine.AddComponent(4242, "3_", "1_", 0, "nothing", false)); // unknown kind
    EXPECT_FALSE(engine.AddComponent(5, "3_", "99_", 12, "leg", false));      // no such parent
    EXPECT_FALSE(engine.AddComponent(1, "3_", "", 44, "Body", false));        // a second body
    EXPECT_EQ(errorOf([&] { engine.AddComponent(5, "2_", "1_", 12, "leg", false); }),
              err::KeyInUse);
    // The body and the first leg; none of the four failed calls left a component behind.
    EXPECT_EQ(engine.components().Count(), 2u);
    EXPECT_FALSE(engine.components().contains("3_"));
}

TEST_F(DesignEngineTest, ComponentsFindsByKeyAndWalksInAddingOrder) {
    ASSERT_TRUE(engine.AddComponent(14, "5_", "1_", 24, "turret", false));
    ASSERT_TRUE(engine.AddComponent(17, "2_", "1_", 14, "arm", false));
    // A performance profile has no parent, and its key is a name instead of a number with an
    // underscore.
    ASSERT_TRUE(engine.AddComponent(999, "Cruise", "", 0, "Cruise", false));
    ASSERT_TRUE(engine.AddComponent(601, "3_", "2_", 66, "arm motor", false));
    EXPECT_EQ(keysInOrder(engine), (std::vector<std::string>{"1_", "5_", "2_", "Cruise", "3_"}));
    // The lookup ignores letter case, unlike the key lists tested further down.
    EXPECT_EQ(engine.components().Item("cruise").datatype(), 999);
    EXPECT_EQ(errorOf([&] { engine.components().Item("7_"); }), err::InvalidCall);
    engine.components().Remove("2_");
    // Removing "2_" does not take its child "3_" along. Whoever deletes a branch has to remove
    // each part of it.
    EXPECT_EQ(keysInOrder(engine), (std::vector<std::string>{"1_", "5_", "Cruise", "3_"}));
    EXPECT_EQ(errorOf([&] { engine.components().Remove("2_"); }), err::InvalidCall);
}

TEST_F(DesignEngineTest, NewComponentsTakeTheBodysSettingsUnlessRestoredFromAFile) {
    // These must be set before the parts are added, since a new part takes the body's settings at
    // that moment.
    body().set("TL", Value(int16_t(10)));
    body().set("FrameStrength", Value("heavy"));
    ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "turret", false));
    // The last argument marks a part as restored from a file. It keeps the default TL of 7 instead
    // of the body's 10, so that the file's own values can follow.
    ASSERT_TRUE(engine.AddComponent(14, "3_", "1_", 24, "turret", true));
    Component& fresh = engine.components().Item("2_");
    Component& restored = engine.components().Item("3_");
    EXPECT_EQ(fresh.get("TL"), Value(int16_t(10)));
    EXPECT_EQ(fresh.get("FrameStrength"), Value("heavy"));
    EXPECT_EQ(restored.get("TL"), Value(int16_t(7)));
    EXPECT_EQ(fresh.get("Location"), Value("Body"));
    EXPECT_EQ(fresh.get("Description"), Value("turret"));
    EXPECT_EQ(fresh.get("SelectedImage"), Value(int16_t(24)));
}

TEST_F(DesignEngineTest, TheBodyKeepsItsKeyLists) {
    EXPECT_EQ(list(body(), "GetCurrentLegKeys"), StringArray{""});
    EXPECT_EQ(list(body(), "GetCurrentPerformanceProfileKeys"), StringArray{""});
    // The leg list is current as soon as the leg exists.
    ASSERT_TRUE(engine.AddComponent(5, "2_", "1_", 12, "leg", false));
    EXPECT_EQ(list(body(), "GetCurrentLegKeys"), StringArray{"2_"});
    ASSERT_TRUE(engine.AddComponent(203, "3_", "2_", 110, "leg motor", false));
    ASSERT_TRUE(engine.AddComponent(5, "4_", "1_", 12, "leg", false));
    // A leg is entered in both the leg list and the subassembly list, while the leg motor "3_"
    // appears under power consumption and not among the subassemblies.
    EXPECT_EQ(list(body(), "GetCurrentLegKeys"), (StringArray{"2_", "4_"}));
    EXPECT_EQ(list(body(), "GetCurrentSubAssembliesKeys"), (StringArray{"2_", "4_"}));
    EXPECT_EQ(list(body(), "GetCurrentPowerConsumptionKeys"), StringArray{"3_"});

    // The component "2_" stays in the engine here; these calls change the body's lists and nothing
    // else is asked of them.
    body().call("RemoveLegKey", {Value("2_")});
    body().call("RemoveSubAssemblyKey", {Value("2_")});
    EXPECT_EQ(list(body(), "GetCurrentLegKeys"), StringArray{"4_"});
    EXPECT_EQ(list(body(), "GetCurrentSubAssembliesKeys"), StringArray{"4_"});

    // One notice with the key and its kind clears the key from both lists, and the emptied lists
    // go back to the single "".
    engine.ComponentDeleted("4_", 5);
    EXPECT_EQ(list(body(), "GetCurrentLegKeys"), StringArray{""});
    EXPECT_EQ(list(body(), "GetCurrentSubAssembliesKeys"), StringArray{""});

    ASSERT_TRUE(engine.AddComponent(999, "Cruise", "", 0, "Cruise", false));
    ASSERT_TRUE(engine.AddComponent(999, "Combat", "", 0, "Combat", false));
    body().call("AddPerformanceProfileKey", {Value("Cruise")});
    body().call("AddPerformanceProfileKey", {Value("Combat")});
    EXPECT_EQ(list(body(), "GetCurrentPerformanceProfileKeys"), (StringArray{"Cruise", "Combat"}));
    EXPECT_EQ(body().get("PerformanceProfileKeychain"), Value(StringArray{"Cruise", "Combat"}));
    body().call("RemovePerformanceProfileKey", {Value("Cruise")});
    EXPECT_EQ(list(body(), "GetCurrentPerformanceProfileKeys"), StringArray{"Combat"});
    // No component has the key "Main guns"; the list takes the name without looking for one.
    body().call("AddWeaponLinkKey", {Value("Main guns")});
    EXPECT_EQ(list(body(), "GetCurrentWeaponLinkKeys"), StringArray{"Main guns"});
    EXPECT_EQ(errorOf([&] { body().call("AddWeaponLinkKey"); }), err::WrongArguments);
}

TEST_F(DesignEngineTest, KeyListsComeBackFromAFile) {
    // A load sets the body's lists from the file, then re-creates the parts:
    // nothing is listed twice.
    body().set("LegKeychain", Value(StringArray{"2_"}));
    // The list already names "2_" from the line before, and neither adding the leg nor finishing
    // its restore may enter it again.
    ASSERT_TRUE(engine.AddComponent(5, "2_", "1_", 12, "leg", true));
    engine.FinishComponentRestore("2_");
    EXPECT_EQ(list(body(), "GetCurrentLegKeys"), StringArray{"2_"});
}

// A key list keeps its entries in their order, compares them exactly (letter
// case counts), takes a key it holds no second time and drops every copy a
// file brought; with nothing left it holds the one element "".
TEST_F(DesignEngineTest, KeyListsKeepOrderCaseAndCopies) {
    const char* const add = "AddPerformanceProfileKey";
    const char* const remove = "RemovePerformanceProfileKey";
    body().set("PerformanceProfileKeychain", Value(StringArray{"Cruise", "Combat", "Cruise"}));
    // The steps build on each other: each one starts from the list the step before it left, so a
    // new step can't be put in without working out the later results again.
    const struct {
        const char* method;
        const char* key;
        StringArray after;
    } steps[] = {
        {add, "Combat", {"Cruise", "Combat", "Cruise"}},
        {add, "combat", {"Cruise", "Combat", "Cruise", "combat"}},
        {remove, "CRUISE", {"Cruise", "Combat", "Cruise", "combat"}},
        {remove, "Cruise", {"Combat", "combat"}},
        {add, "Cruise", {"Combat", "combat", "Cruise"}},
        {remove, "Combat", {"combat", "Cruise"}},
        {remove, "combat", {"Cruise"}},
        {remove, "Cruise", {""}},
        {remove, "Cruise", {""}},
        {add, "Dash", {"Dash"}},
    };
    // Near the end, removing "Cruise" from a list that holds just "" changes nothing, and adding
    // "Dash" replaces that "" instead of standing behind it.
    for (const auto& s : steps) {
        body().call(s.method, {Value(s.key)});
        EXPECT_EQ(list(body(), "GetCurrentPerformanceProfileKeys"), s.after)
            << s.method << " " << s.key;
    }
}

// What a list holds decides, however its member was written since the list
// was last searched: set by name as a file line sets it, replaced whole,
// changed in place.
TEST_F(DesignEngineTest, KeyListsFollowEveryWriteOfTheirMember) {
    const char* const member = "PerformanceProfileKeychain";
    auto add = [&](const char* key) { body().call("AddPerformanceProfileKey", {Value(key)}); };
    auto keys = [&] { return list(body(), "GetCurrentPerformanceProfileKeys"); };
    add("Cruise");
    add("Combat");
    // This replaces the whole list, so "Cruise" has to be added anew although the old list held
    // it, while "Dash" is already there and is not repeated.
    body().set("performanceprofilekeychain", Value(StringArray{"Dash"}));
    add("Cruise");
    add("Dash");
    EXPECT_EQ(keys(), (StringArray{"Dash", "Cruise"}));

    // Changes the stored array directly, without going through set(). Dropping the first entry
    // leaves "Cruise", and "Climb" is put behind it. Adding "Climb" then does nothing and "Dash"
    // goes to the end. A search result remembered from before the change would wrongly keep "Dash"
    // out.
    StringArray& stored = body().stored(body().kind().findMember(member)).mutableArray();
    stored.erase(stored.begin());
    stored.push_back("Climb");
    add("Climb");
    add("Dash");
    EXPECT_EQ(keys(), (StringArray{"Cruise", "Climb", "Dash"}));

    // An array with no elements at all must behave like the one holding "": it reads back as "",
    // and the next key added stands alone.
    body().set(member, Value(StringArray{}));
    EXPECT_EQ(keys(), StringArray{""});
    add("Cruise");
    EXPECT_EQ(keys(), StringArray{"Cruise"});
    body().call("RemovePerformanceProfileKey", {Value("Cruise")});
    EXPECT_EQ(body().get(member), Value(StringArray{""}));
}

// Parts deleted together leave the lists as they would one by one: every
// copy of their keys goes, the other entries stay in order.
TEST_F(DesignEngineTest, PartsDeletedInABatchLeaveTheListsAsOneByOne) {
    // Both passes run the same deletions on a new engine and must meet the same expected lists.
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "one by one");
        DesignEngine e;
        auto add = [&](int16_t kind, const char* key, const char* parent) {
            // ASSERT_TRUE leaves just this lambda when it fails, not the test; the key in the
            // message tells which part was refused.
            ASSERT_TRUE(e.AddComponent(kind, key, parent, 0, key, false)) << key;
        };
        add(1, "1_", "");
        // Turret "2_" carries "3_" and the turret "4_", which carries "5_". This branch is
        // deleted, while "6_" with "7_" stays to show that other entries survive.
        add(14, "2_", "1_");
        add(135, "3_", "2_");
        add(14, "4_", "2_");
        add(135, "5_", "4_");
        add(14, "6_", "1_");
        add(135, "7_", "6_");
        add(105, "Guns", "");
        Component& link = e.components().Item("Guns");
        // "5_" is listed twice so that both copies must go, with the surviving "7_" between the
        // doomed keys.
        link.set("WeaponKeys", Value(StringArray{"5_", "7_", "3_", "5_"}));
        {
            // The optional holds a batch in the second pass alone. The block around it ends the
            // batch before any list is read, so the lists are checked once the batch is complete.
            std::optional<DesignEngine::DeletionBatch> batch;
            if (batched)
                batch.emplace(e);
            // "4_" goes before its child "5_", so the result must not depend on children being
            // deleted first.
            for (const char* key : {"3_", "4_", "5_", "2_"}) {
                // The notice comes before Remove because the datatype is read from the component,
                // which can no longer be found afterwards.
                e.ComponentDeleted(key, e.components().Item(key).datatype());
                e.components().Remove(key);
            }
        }
        Component& b = e.components().Item("1_");
        EXPECT_EQ(list(b, "GetCurrentSubAssembliesKeys"), StringArray{"6_"});
        EXPECT_EQ(list(b, "GetCurrentPowerConsumptionKeys"), StringArray{"7_"});
        // The reference taken before the deletions is used again here, so removing components must
        // leave the others where they are in memory.
        EXPECT_EQ(link.get("WeaponKeys"), Value(StringArray{"7_"}));
    }
}

TEST_F(DesignEngineTest, TheBodyCannotBeDeleted) {
    ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "turret", false));
    EXPECT_FALSE(engine.CanDeleteComponent("1_"));
    EXPECT_TRUE(engine.CanDeleteComponent("2_"));
    // An unknown key gives false as well, not an error, so false alone doesn't mean the body.
    EXPECT_FALSE(engine.CanDeleteComponent("9_"));
}

TEST_F(DesignEngineTest, InterfacesAndTheKindsTheProgramMakes) {
    // The names are compared letter for letter, including "stabilziation", so correcting a
    // spelling in the table would fail here.
    struct Made {
        int16_t datatype;
        const char* name;
    } made[] = {{1, "Body"},
                {5, "leg"},
                {6, "wing"},
                {14, "turret"},
                {17, "arm"},
                {111, "full stabilziation gear"},
                {203, "leg motor"},
                {208, "ornithopter drivetrain"},
                {316, "non form fitting battlesuit system"},
                {323, "form fitting battlesuit system"},
                {601, "arm motor"},
                {105, "weapon link"},
                {999, "performance profile"}};
    for (const auto& m : made) {
        const KindDef* k = engine.kinds().find(m.datatype);
        // ASSERT stops the test at a missing kind, before the pointer is used below.
        ASSERT_NE(k, nullptr) << m.datatype;
        EXPECT_EQ(k->name, m.name);
    }
    ASSERT_TRUE(engine.AddComponent(6, "2_", "1_", 18, "wing", false));
    ASSERT_TRUE(engine.AddComponent(105, "Guns", "", 0, "Guns", false));
    EXPECT_TRUE(engine.components().Item("2_").implements(EngineInterface::Wing));
    EXPECT_FALSE(engine.components().Item("2_").implements(EngineInterface::Seat));
    EXPECT_TRUE(engine.components().Item("Guns").implements(EngineInterface::WeaponLink));
    EXPECT_STREQ(interfaceName(EngineInterface::NeuralInterface), "NeuralInterfaceInterface");
}

TEST_F(DesignEngineTest, FileLineKeyIsStable) {
    DesignEngine other;
    EXPECT_FALSE(engine.FileLineKey().empty());
    // Two engines built separately must agree on the key, so it can't depend on the instance.
    EXPECT_EQ(engine.FileLineKey(), other.FileLineKey());
}

TEST_F(DesignEngineTest, WritesRefusalsToItsWarningPanel) {
    struct Sink : WarningSink {
        std::vector<std::string> lines;
        void addWarning(int, const std::string& t) override { lines.push_back(t); }
    } sink;
    engine.SetWarningPanel(&sink);
    EXPECT_FALSE(engine.AddComponent(4242, "2_", "1_", 0, "?", false));
    ASSERT_EQ(sink.lines.size(), 1u);
    // The warning has to name the kind that was refused; the rest of its wording is left open.
    EXPECT_NE(sink.lines[0].find("4242"), std::string::npos);
}

TEST_F(DesignEngineTest, ADeletedPartLeavesEveryListThatNamedIt) {
    ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "turret", false));
    ASSERT_TRUE(engine.AddComponent(105, "Guns", "", 0, "Guns", false));
    Component& link = engine.components().Item("Guns");
    // No component has the key "3_", yet it stays in the list: the deletion takes out the deleted
    // key and doesn't tidy up other entries.
    link.set("WeaponKeys", Value(StringArray{"2_", "3_"}));
    body().call("AddWeaponLinkKey", {Value("Guns")});
    engine.ComponentDeleted("2_", 14);
    EXPECT_EQ(link.get("WeaponKeys"), Value(StringArray{"3_"}));
    // The body's lists of names are not touched by a component key.
    EXPECT_EQ(body().call("GetCurrentWeaponLinkKeys"), Value(StringArray{"Guns"}));
}
