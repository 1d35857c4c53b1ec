/*
 * Checks the wording GetPerformanceOutput gives to the performance profiles of a design. Most
 * tests add a profile, write known results straight into its members and compare the returned
 * text, so the figures don't depend on the engine's calculations; one test lets the engine
 * calculate them instead. The table kTypeCases holds one case per performance type, and later
 * tests pick cases from it by position: 4 is Water, 5 is Submerged and 6 is Space. Inserting or
 * reordering cases means changing those indexes too.
 */
#include "ExportFixture.h"

#include "common/Error.h"
#include "export/PerformanceSections.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

using Results = std::vector<std::pair<std::string, Value>>;

// One performance type with the member values to write and the text they must give. The values are
// chosen to show the number formats: 1234.567 becomes 1,234.57 and 30.625 becomes 30.63, while
// some figures keep just the digits they need, such as an aDrag of 12.5.
struct TypeCase {
    const char* type;
    Results results;
    // Apart from Air and Submerged, the paragraphs start with a blank of their own, so with the
    // one after the colon two blanks follow the profile's name.
    const char* paragraph; // after "Trip: ", before the two line ends
};

// Results are the profile's own; they are written here directly so that
// every figure of a paragraph is known.
const std::vector<TypeCase> kTypeCases = {
    {"Air",
     {{"aStallSpeed", 55.5f},
      {"aMotiveThrust", 1500.0f},
      {"aDrag", 12.5f},
      {"aTopSpeed", 1234.567f},
      {"aAcceleration", 2.5f},
      {"aManeuverability", 0.25f},
      {"aStability", int16_t(4)},
      {"aDeceleration", 10.0f}},
     "Stall Speed 55.50 mph. Aerial motive thrust 1,500.00 lbs. Aerodynamic drag 12.5."
     " Top speed 1,234.57 mph. aAccel 2.50 mph/s. aMR 0.25. aSR 4. aDecel 10.00 mph/s."},
    {"Ground",
     {{"gTopSpeed", 61.25f},
      {"gAcceleration", 3.0f},
      {"gDeceleration", 20.0f},
      {"gStability", int16_t(3)},
      {"gManeuverability", 0.75f},
      {"gPressureDescription", "low"},
      {"gOffRoad", 30.625f}},
     " Speed 61.25 mph. gAccel 3.00 mph/s. gDecel 20.00 mph/s. gSR 3. gMR 0.75."
     " low ground pressure. Off road speed 30.63 mph."},
    {"Hovercraft",
     {{"hHoverAltitude", 1.5f},
      {"hMotiveThrust", 200.0f},
      {"hTopSpeed", 45.0f},
      {"hDrag", 8.25f},
      {"hAcceleration", 1.75f},
      {"hstability", int16_t(2)},
      {"hmaneuverability", 0.35f},
      {"hDeceleration", 5.0f}},
     " Hover Altitude 1.5 feet. Thrust 200.00 lbs. Speed 45.00 mph. Drag 8.25."
     " hAccel 1.75 mph/s. hSR 2. hMR 0.35 g. hDecel 5.00 mph/s."},
    {"Mag-Lev",
     {{"mlMotiveThrust", 800.0f},
      {"mlTopSpeed", 120.0f},
      {"mlStallSpeed", 0.0f},
      {"mlDrag", 4.5f},
      {"mlAcceleration", 6.0f},
      {"mlStability", int16_t(5)},
      {"mlManeuverability", 1.2f},
      {"mlDeceleration", 10.0f}},
     " Thrust 800.00 lbs. Speed 120.00 mph. Stall Speed 0.00 mph. mDrag 4.5."
     " mAccel 6.00 mph/s. mSR 5. mMR 1.2. mDecel 10.00 mph/s."},
    {"Water",
     {{"wHydroDrag", 3.5f},
      {"wTotalAquaticThrust", 600.0f},
      {"wTopSpeed", 25.0f},
      {"wHydrofoilSpeed", 0.0f},
      {"wPlaningSpeed", 31.25f},
      {"wAcceleration", 2.0f},
      {"wManeuverability", 0.5f},
      {"wStability", int16_t(3)},
      {"wDeceleration", 5.0f},
      {"wIDeceleration", 0.0f},
      {"wDraft", 2.75f}},
     " Hydrodynamic drag 3.50. Aquatic motive thrust 600.00 lbs. Speed 25.00 mph."
     " Hydrofoil Speed 0.00 mph. Planing Speed 31.25 mph. wAccel 2.00 mph/s. wMR 0.5."
     " wSR  3. wDecel 5.00 mph/s. wDraft 2.75 feet."},
    {"Submerged",
     {{"suTotalAquaticThrust", 500.0f},
      {"suHydroDrag", 7.5f},
      {"suTopSpeed", 15.0f},
      {"suAcceleration", 1.0f},
      {"suDeceleration", 5.0f},
      {"suIDeceleration", 0.0f},
      {"suStability", int16_t(2)},
      {"suManeuverability", 0.1f},
      {"suDraft", 4.0f},
      {"suCrushDepth", 2500.0f}},
     "suThrust 500.00 lbs. suDrag 7.5. suSpeed 15.00 mph. suAccel 1.00 mph/s."
     " suDecel 5.00 mph/s. suSR 2. suMR 0.1. Draft 4.00 feet. Crush Depth 2,500.00 feet."},
    {"Space",
     {{"sMotiveThrust", 400.0f},
      {"sAccelerationG", 0.5f},
      {"sAccelerationMPH", 10.97f},
      {"sTurnAroundTime", 7.07f},
      {"sManeuverability", 0.5f},
      {"sHyperSpeed", 0.0f},
      {"sWarpSpeed", 0.0f}},
     " Thrust 400.00 lbs. sAccel 0.50 g. sAccel 10.97 mph/s. Turn Around 7.07 secs."
     " sMR 0.50. Hyper 0.00 parsecs per day. Warp 0.00 parsecs per day."},
};

// Values are found by member name, so their order in the list doesn't matter. A name the kind
// lacks ends only that one store() call with a recorded failure; the loop goes on with the next
// value.
void storeAll(Component& p, const Results& results) {
    for (const auto& [name, value] : results)
        store(p, name, value);
}

} // namespace

TEST(PerformanceSections, EachTypeWordsItsResultsInItsOwnOrder) {
    for (const TypeCase& tc : kTypeCases) {
        SCOPED_TRACE(tc.type);
        // A fresh design for each case, as the output joins the paragraphs of all profiles in the
        // design and the comparison is for the whole text.
        ExportDesign d;
        storeAll(d.addProfile("Trip", tc.type), tc.results);
        EXPECT_EQ(GetPerformanceOutput(d.context()),
                  std::string("Trip: ") + tc.paragraph + "\r\n\r\n");
    }
}

TEST(PerformanceSections, IncreasedDecelerationIsWrittenOnlyWhenAboveZero) {
    ExportDesign d;
    Component& boat = d.addProfile("Boat", "Water");
    storeAll(boat, kTypeCases[4].results);
    // The table case leaves this member at 0, which is why its paragraph goes straight from wDecel
    // to wDraft. Raised to 7.5, it must add one sentence between those two and change nothing
    // around it.
    store(boat, "wIDeceleration", Value(7.5f));
    Component& sub = d.addProfile("Sub", "Submerged");
    storeAll(sub, kTypeCases[5].results);
    store(sub, "suIDeceleration", Value(1234.0f));
    std::string text = GetPerformanceOutput(d.context());
    EXPECT_NE(text.find(" wDecel 5.00 mph/s. Incr wDecel 7.50 mph/s. wDraft 2.75 feet.\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" suDecel 5.00 mph/s. Incr suDecel 1,234.00 mph/s. suSR 2."),
              std::string::npos)
        << text;
}

TEST(PerformanceSections, DrivesAreWrittenJumpBeforeTeleportation) {
    ExportDesign d;
    Component& ship = d.addProfile("Ship", "Space");
    storeAll(ship, kTypeCases[6].results);
    store(ship, "sTeleportationDriveable", Value(true));
    std::string base = std::string("Ship: ") + kTypeCases[6].paragraph;
    EXPECT_EQ(GetPerformanceOutput(d.context()),
              base + " Has teleportation drive capabilities.\r\n\r\n");
    // The jump flag is set after the teleportation flag but its sentence must come first, so the
    // order is that of the writer and not of the assignments.
    store(ship, "sJumpDriveable", Value(true));
    EXPECT_EQ(GetPerformanceOutput(d.context()),
              base + " Has jump capabilities. Has teleportation drive capabilities.\r\n\r\n");
}

TEST(PerformanceSections, ProfilesComeInAddingOrderAndUnknownTypesGiveLineEndsAlone) {
    ExportDesign d;
    // Without any profile the section is empty, not even line ends.
    EXPECT_EQ(GetPerformanceOutput(d.context()), "");
    d.addProfile("Zulu", "air");        // wrong case: not a type
    d.add(14, "Turret");                // not a profile
    d.addProfile("Alpha", "Submerged"); // results as the engine left them
    d.addProfile("Mike", "Rocket");
    // Zulu gives the first pair of line ends, without its name. Alpha follows with its own pair,
    // then Mike with the last one; the turret adds nothing. Sorted by name, Alpha would stand
    // first and the text would not begin with line ends.
    EXPECT_EQ(GetPerformanceOutput(d.context()),
              "\r\n\r\nAlpha: suThrust 0.00 lbs. suDrag 0. suSpeed 0.00 mph. suAccel 0.00 mph/s."
              " suDecel 0.00 mph/s. suSR 0. suMR 0. Draft 0.00 feet. Crush Depth 0.00 feet."
              "\r\n\r\n\r\n\r\n");
}

TEST(PerformanceSections, TheEngineCalculatedFiguresAreWordedToo) {
    ExportDesign d;
    d.body().set("EmptySpace", Value(100.0f));
    d.add(4, "Tracks");
    Component& p = d.addProfile("Road", "Ground");
    d.engine().RecalculateVehicle();
    p.call("CalcPerformance");
    std::string text = GetPerformanceOutput(d.context());
    // A search backwards from position 0 can match only at the very start, so this tests a prefix.
    // The pressure wording below is read back from the profile, which keeps the test free of any
    // particular calculated result.
    EXPECT_EQ(text.rfind("Road:  Speed ", 0), 0u) << text;
    EXPECT_NE(text.find(" " + p.get("gPressureDescription").toString() + " ground pressure."),
              std::string::npos)
        << text;
}

TEST(PerformanceSections, AResultTheProfileLacksFailsTheSection) {
    // All performance types share kind 999, so the member is gone for every profile, but it
    // matters only to a type that words it. The Air profile alone still exports; once a Ground
    // profile joins it, the whole call throws and the Air paragraph is not returned either.
    ExportDesign d(kindsWith([](KindTable& t) { dropMember(t, 999, "gOffRoad"); }));
    d.addProfile("Air trip", "Air");
    EXPECT_NE(GetPerformanceOutput(d.context()), "");
    d.addProfile("Road", "Ground");
    EXPECT_EQ(errorOf([&] { GetPerformanceOutput(d.context()); }), err::NotSupported);
}
