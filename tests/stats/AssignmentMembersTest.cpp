// The engine members the power and fuel assignments rely on.

#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/KindTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvanta {
namespace {

// Every kind the body lists in an assignment list answers what the dialogs
// ask of it.
TEST(AssignmentMembersTest, EveryListedKindAnswersTheAssignmentMembers) {
    // Properties and methods share one list of names, since the test accepts a name found as
    // either.
    struct Role {
        KeyList list;
        std::vector<const char*> members;
    };
    // A link is kept at both ends, so the kinds on either side need their own pair of add and
    // remove methods, not just the systems that show the figures.
    const Role roles[] = {
        {KeyList::PowerSystem,
         {"key", "customDescription", "Output", "PowerConsumed", "GetCurrentConsumptionSystemKeys",
          "AddPowerConsumptionKey", "RemovePowerConsumptionKey"}},
        {KeyList::PowerConsumption,
         {"key", "customDescription", "PowerReqt", "AddPowerSystemKey", "RemovePowerSystemKey"}},
        {KeyList::FuelUsingSystem,
         {"key", "Description", "FuelConsumption", "Endurance", "GetCurrentFuelStorageKeys",
          "AddFuelStorageKey", "RemoveFuelStorageKey"}},
        {KeyList::FuelStorage,
         {"key", "Description", "capacity", "Fuel", "AddFuelUsingSystemKey",
          "RemoveFuelUsingSystemKey"}},
    };
    const KindTable& kinds = KindTable::standard();
    for (const Role& role : roles) {
        int listed = 0;
        for (int16_t code : kinds.datatypes()) {
            const KindDef& k = *kinds.find(code);
            if (!inKeyList(k.keyLists, role.list))
                continue;
            ++listed;
            // findMember returns an index, so 0 is a hit and a negative number means the name is
            // unknown; findMethod is used as a plain truth value.
            for (const char* m : role.members)
                EXPECT_TRUE(k.findMember(m) >= 0 || k.findMethod(m))
                    << code << " " << k.name << " lacks " << m;
        }
        // If no kind belonged to the list, the inner checks would never run and the test would
        // pass without testing anything, hence the count.
        EXPECT_GT(listed, 0);
    }
}

// A body with two engines and two tanks holding 40 and 10. Nothing is linked yet, so each test
// makes the links it needs.
class FuelEnduranceTest : public ::testing::Test {
protected:
    FuelEnduranceTest() {
        add(1, "1_", "Body");
        add(406, "2_", "Engine A");
        add(412, "3_", "Engine B");
        add(452, "4_", "Shared tank").set("capacity", Value(40.0f));
        add(453, "5_", "Own tank").set("capacity", Value(10.0f));
    }
    Component& add(int16_t kind, const std::string& key, const std::string& name) {
        // The body has no parent and the other parts name it as theirs, so it is added first.
        EXPECT_TRUE(engine.AddComponent(kind, key, key == "1_" ? "" : "1_", 0, name, false));
        return item(key);
    }
    Component& item(const std::string& key) { return engine.components().Item(key); }
    // Writes both ends. The system's keys say which stores it draws on, the store's keys say who
    // shares it, and the endurance depends on both.
    void link(const std::string& system, const std::string& store) {
        item(system).call("AddFuelStorageKey", {Value(store)});
        item(store).call("AddFuelUsingSystemKey", {Value(system)});
    }
    double gph(const std::string& key) { return item(key).get("FuelConsumption").toDouble(); }
    float endurance(const std::string& key) { return item(key).get("Endurance").toSingle(); }

    DesignEngine engine;
};

TEST_F(FuelEnduranceTest, AStoreSharedBySystemsLastsForTheirCombinedConsumption) {
    // The expected values below divide by these figures, so a zero here has to stop the test.
    ASSERT_GT(gph("2_"), 0);
    ASSERT_GT(gph("3_"), 0);
    EXPECT_EQ(endurance("2_"), 0.0f);

    link("2_", "5_");
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(10.0 / gph("2_")));
    link("2_", "4_");
    link("3_", "4_");
    // Each store is divided by the consumption of the systems on it, and a system adds up its
    // stores. If the engines burned 2 and 3 gph, the shared tank would last 40 / 5 = 8 hours, and
    // the first engine would have 10 / 2 = 5 more, 13 in all.
    EXPECT_FLOAT_EQ(endurance("2_"),
                    static_cast<float>(10.0 / gph("2_") + 40.0 / (gph("2_") + gph("3_"))));
    EXPECT_FLOAT_EQ(endurance("3_"), static_cast<float>(40.0 / (gph("2_") + gph("3_"))));
}

TEST_F(FuelEnduranceTest, ADeletedStoreLeavesTheSystemsThatItSupplied) {
    link("2_", "4_");
    link("2_", "5_");
    // The notice is given while the store is still in the collection, and the store is removed
    // after it. The system's keychain must then hold the other tank alone.
    engine.ComponentDeleted("4_", 452);
    engine.components().Remove("4_");
    EXPECT_EQ(item("2_").call("GetCurrentFuelStorageKeys").toArray(), StringArray{"5_"});
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(10.0 / gph("2_")));
}

// What a shared store's systems burn together is read by each of them; it
// follows every change of the design between two reads.
TEST_F(FuelEnduranceTest, ASharedStoreFollowsEveryChangeOfItsSystems) {
    link("2_", "4_");
    link("3_", "4_");
    const double a = gph("2_");
    const double b = gph("3_");
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(40.0 / (a + b)));
    item("3_").set("Quantity", Value(int16_t(2)));
    item("3_").call("StatsUpdate");
    // Makes sure the consumption really moved, as the next comparison would otherwise prove
    // nothing about following the change.
    ASSERT_NE(gph("3_"), b);
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(40.0 / (a + gph("3_"))));
    // Removed without the notice, so the store still names 3_. A named system that is absent adds
    // nothing to the consumption, and a new engine under the same key counts again at once,
    // without a new link.
    engine.components().Remove("3_");
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(40.0 / a));
    add(412, "3_", "Engine B");
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(40.0 / (a + b)));
    // Taking the key out of the store is enough to end the sharing, though engine 3_ is still in
    // the design.
    item("4_").call("RemoveFuelUsingSystemKey", {Value("3_")});
    EXPECT_FLOAT_EQ(endurance("2_"), static_cast<float>(40.0 / a));
}

TEST(PowerConsumerMembersTest, AConsumerNamesThePlantThatFeedsIt) {
    DesignEngine engine;
    ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false));
    ASSERT_TRUE(engine.AddComponent(601, "2_", "1_", 0, "Arm", false));
    Component& arm = engine.components().Item("2_");
    arm.call("AddPowerSystemKey", {Value("3_")});
    // The repeated key must be stored once. It is taken although the design has no part 3_.
    arm.call("AddPowerSystemKey", {Value("3_")});
    EXPECT_EQ(arm.get("PowerSystemKeychain").toArray(), StringArray{"3_"});
    arm.call("RemovePowerSystemKey", {Value("3_")});
    // An emptied keychain reads as one empty string, not as an array without elements, so its size
    // does not tell whether it holds a key.
    EXPECT_EQ(arm.get("PowerSystemKeychain").toArray(), StringArray{""});
    EXPECT_EQ(arm.get("PowerReqt").toSingle(), arm.get("PowerConsumption").toSingle());
}

} // namespace
} // namespace corvanta
