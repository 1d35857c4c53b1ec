/*
 * Checks how a performance profile's type and motive assembly decide the system kinds on offer,
 * how percent boxes turn into stored fractions, and how a profile is renamed. The candidate tests
 * look kinds up by a type and a class string, then confirm that real components report those same
 * strings. The rename tests share a design in which each profile exists twice, as a component
 * under its name and as a key in the body's list, and both have to agree afterwards.
 */
#include "stats/PerformanceProfiles.h"

#include "support/ErrorOf.h"

#include "common/Error.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvanta {
namespace {

using testing::errorOf;

// Ranges include both ends, hence the + 1: 201 to 201 counts as one code. A code covered by two
// ranges counts twice, so an overlap shows as a total that is too high.
int codeCount(const std::vector<KindRange>& ranges) {
    int n = 0;
    for (const KindRange& r : ranges)
        n += r.last - r.first + 1;
    return n;
}

struct CandidateCase {
    const char* type;
    const char* assemblyClass;
    // The total over all ranges, which catches a code gained or lost that neither list below
    // names.
    int count;
    std::vector<int16_t> offered;
    std::vector<int16_t> notOffered;
};

TEST(ProfileCandidates, KindsOfferedByTypeAndMotiveAssemblyClass) {
    // Only the Ground rows vary the class. Input that matches nothing yields no kinds rather than
    // an error: a wing, an empty class, the type Rail, and "ground", because the letter case of
    // the type counts.
    const CandidateCase cases[] = {
        {"Ground",
         "clsWheel",
         31,
         {201, 209, 210, 217, 222, 226, 244, 254, 256, 260},
         {202, 211, 243, 250}},
        {"Ground", "clsSkid", 29, {209, 244, 255, 256, 260}, {201, 254, 202}},
        {"Ground", "clsTrack", 1, {202}, {201, 203, 209}},
        {"Ground", "clsLeg", 1, {203}, {202, 204}},
        {"Ground", "clsBody", 1, {204}, {203, 201}},
        {"Ground", "clsWing", 0, {}, {201, 202, 203, 204}},
        {"Ground", "", 0, {}, {201}},
        {"Water", "", 41, {201, 204, 209, 221, 223, 226, 242, 244, 254, 260}, {224, 225, 243, 250}},
        {"Submerged", "", 25, {202, 204, 211, 220, 232, 244}, {201, 221, 231, 243}},
        {"Air", "", 32, {205, 210, 217, 223, 226, 228, 244, 250, 260}, {201, 211, 225, 245}},
        {"Mag-Lev", "", 33, {225, 228, 250}, {224, 201}},
        {"Hovercraft", "", 31, {205, 227, 229, 250, 260}, {228, 225}},
        {"Space", "", 18, {224, 232, 248}, {231, 249, 250}},
        {"ground", "clsWheel", 0, {}, {201}},
        {"Rail", "", 0, {}, {201, 205}},
    };
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.assemblyClass);
        EXPECT_EQ(codeCount(candidateKinds(c.type, c.assemblyClass)), c.count);
        for (int16_t code : c.offered)
            EXPECT_TRUE(offersKind(c.type, c.assemblyClass, code)) << code;
        for (int16_t code : c.notOffered)
            EXPECT_FALSE(offersKind(c.type, c.assemblyClass, code)) << code;
    }
}

// The manager finds a Ground profile's systems through the class its motive
// assembly reports.
TEST(ProfileCandidates, MotiveAssembliesReportTheirEngineClass) {
    DesignEngine engine;
    ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false));
    const struct {
        int16_t kind;
        const char* cls;
    } cases[] = {{1, "clsBody"},  {2, "clsSkid"}, {3, "clsWheel"},
                 {4, "clsTrack"}, {5, "clsLeg"},  {204, "clsBody"}};
    int n = 2;
    // Kind 204 reports the body's own class, which is why the table above offers code 204 for a
    // Ground profile on "clsBody".
    for (const auto& c : cases) {
        const Component* assembly = engine.components().find("1_");
        // The body is in the design already; every other kind is added beneath it under a fresh
        // key, from 2_ for kind 2 to 6_ for kind 204.
        if (c.kind != 1) {
            const std::string key = std::to_string(n++) + "_";
            ASSERT_TRUE(engine.AddComponent(c.kind, key, "1_", 0, "part", false));
            assembly = &engine.components().Item(key);
        }
        EXPECT_EQ(motiveAssemblyClass(*assembly), c.cls) << c.kind;
    }
}

TEST(PercentBoxes, TextAndStoredFraction) {
    // A leading number is enough: " 30x" reads as 30, while text without one gives 0. Values over
    // 100 are not capped, so 150 becomes 1.5.
    const struct {
        const char* text;
        double fraction;
    } typed[] = {{"", 0.0},    {"100", 1.0},    {"7", 0.07},  {"50", 0.5},
                 {"150", 1.5}, {"12.5", 0.125}, {"abc", 0.0}, {" 30x", 0.3}};
    for (const auto& c : typed)
        EXPECT_DOUBLE_EQ(percentFraction(c.text), c.fraction) << c.text;

    // In binary, 0.07 times 100 is not exactly 7, yet the box has to show a plain "7".
    const struct {
        double fraction;
        const char* text;
    } shown[] = {{1.0, "100"}, {0.5, "50"}, {0.125, "12.5"}, {0.07, "7"}, {0.0, "0"}};
    for (const auto& c : shown)
        EXPECT_EQ(percentText(c.fraction), c.text) << c.fraction;
}

class RenameProfile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false));
        ASSERT_TRUE(engine.AddComponent(3, "2_", "1_", 0, "Wheels", false));
        for (const char* name : {"Road", "Sea"}) {
            // A profile needs both steps: the component with its name as key, then the entry in
            // the body's list.
            ASSERT_TRUE(engine.AddComponent(999, name, "", 0, "0", false));
            body().call("AddPerformanceProfileKey", {Value(name)});
        }
        Component& road = engine.components().Item("Road");
        road.set("PercentFuelWeight", Value(0.25));
        road.set("MotiveAssembly", Value("wheels"));
        road.call("AddKey", {Value("2_")});
        // Runs before the test takes its snapshot, so whatever it leaves in the properties has to
        // survive the rename as well.
        road.call("CalcPerformance");
    }
    Component& body() { return engine.components().Item("1_"); }
    StringArray listed() { return body().call("GetCurrentPerformanceProfileKeys").toArray(); }

    DesignEngine engine;
};

TEST_F(RenameProfile, TheProfileKeepsEverythingUnderItsNewName) {
    // A copy, because the component under the old name is gone once the rename is done.
    const PropertyList before = engine.components().Item("Road").listProperties();
    renameProfile(engine, "Road", "Highway");

    EXPECT_FALSE(engine.components().contains("Road"));
    // The new name goes to the end of the list instead of taking the old one's place.
    EXPECT_EQ(listed(), (StringArray{"Sea", "Highway"}));
    Component& renamed = engine.components().Item("Highway");
    EXPECT_EQ(renamed.get("key").toString(), "Highway");
    EXPECT_EQ(renamed.call("GetCurrentKeys").toArray(), StringArray{"2_"});
    PropertyList after = renamed.listProperties();
    // Stops the test on a difference in size, as the loop indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i].first != "Key") {
            EXPECT_EQ(after[i], before[i]) << after[i].first;
        }
    }
}

TEST_F(RenameProfile, OnlyTheLetterCaseMayChange) {
    // Names match without regard to case, so the profile's own entry must not count as a name
    // already taken.
    renameProfile(engine, "Road", "ROAD");
    EXPECT_EQ(listed(), (StringArray{"Sea", "ROAD"}));
    EXPECT_EQ(engine.components().Item("ROAD").get("key").toString(), "ROAD");
}

TEST_F(RenameProfile, ATakenOrEmptyNameChangesNothing) {
    // "sea" collides with Sea in spite of its case, and "1_" with the body: the key of a component
    // that is no profile is taken too.
    EXPECT_EQ(errorOf([&] { renameProfile(engine, "Road", "sea"); }), err::KeyInUse);
    EXPECT_EQ(errorOf([&] { renameProfile(engine, "Road", "1_"); }), err::KeyInUse);
    EXPECT_EQ(errorOf([&] { renameProfile(engine, "Road", ""); }), err::InvalidCall);
    // The order matters here: a rename that went halfway and was undone would have left Road
    // behind Sea.
    EXPECT_EQ(listed(), (StringArray{"Road", "Sea"}));
    EXPECT_EQ(engine.components().Item("Road").call("GetCurrentKeys").toArray(), StringArray{"2_"});
}

} // namespace
} // namespace corvanta
