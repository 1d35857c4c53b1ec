/*
 * Tests the functions that write a design's totals and performance figures into a view, and the
 * engine's own performance profile kind. A fake view stores the captions, a sink collects
 * warnings, and a recording engine counts recalculations and can overwrite body totals. One kind
 * table holds profiles with constant results, for checking text and control flow; another holds
 * the engine's real profile kind and a power plant, for checking calculated figures. A test makes
 * the engine first, then adds profiles, then calls a panel function and compares the view. The log
 * of calculation calls is shared by all tests, so the fixture clears it each time.
 */
#include "stats/StatisticsPanel.h"

#include "common/Error.h"
#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvanta {
namespace {

// Records what the panels write, as the main window's labels would hold it.
class FakeView : public StatsPanelView {
public:
    std::array<std::string, 15> stats;
    // Entry 0 is the caption that names the profile shown, and the panel reads it back to learn
    // which profile that is. Entries 1 to 11 are the result lines.
    std::array<std::string, 12> perf;
    std::vector<std::string> list;
    // Keeps the calls in order, so a test can tell a matched true, false pair from a window left
    // busy.
    std::vector<bool> busyCalls;
    int clears = 0;

    // at() throws for an index outside the array, so a wrong caption number fails the test instead
    // of writing past the end.
    void setStatCaption(int i, const std::string& c) override { stats.at(i) = c; }
    void setPerformanceCaption(int i, const std::string& c) override { perf.at(i) = c; }
    std::string performanceCaption(int i) const override { return perf.at(i); }
    void clearProfileList() override {
        ++clears;
        list.clear();
    }
    void addProfileToList(const std::string& name) override { list.push_back(name); }
    void setBusy(bool busy) override { busyCalls.push_back(busy); }

    // The latest call decides; a view that was never told anything counts as not busy.
    bool busy() const { return !busyCalls.empty() && busyCalls.back(); }
    // Preloads a text that no panel function writes, so a caption the code leaves alone can be
    // told from one it blanks. This also overwrites entry 0, so the profile name has to be set
    // afterwards.
    void fillWithJunk() {
        stats.fill("junk");
        perf.fill("junk");
        list = {"junk"};
    }
    // Leaves out entry 0, so the result has 11 elements and compares directly with kNoLines and
    // the type tables.
    std::vector<std::string> lines() const { return {perf.begin() + 1, perf.end()}; }
};

class RecordingSink : public WarningSink {
public:
    std::vector<std::string> texts;
    // Drops the first argument, so tests can check a warning's text and how many there were, but
    // not that number.
    void addWarning(int, const std::string& text) override { texts.push_back(text); }
};

// recordCalc receives only the component and its arguments, so its log has to be reachable without
// a fixture. The vector lives until the program ends, which is why PanelTest::SetUp empties it.
std::vector<std::string>& calcCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs the component's key and stores nothing, so the profile keeps the constants it was created
// with and the log shows which profiles were calculated, in what order.
Value recordCalc(Component& c, const std::vector<Value>&) {
    calcCalls().push_back(c.key());
    return {};
}

// The trailing space is part of the value. The expected lines keep it, so a panel that trimmed the
// text would fail.
const std::string kAdvisory = "ADVISORY. ";

// Result values of the scripted profile kind: chosen so that each line
// shows its grouping, decimals and plain forms.
const std::map<std::string, Value>& scriptedResults() {
    // The C++ type of each value matters, because addScriptedProfileKind takes the member's type
    // from it: int16_t(3) makes a 16-bit integer member and 2.5f a single. The map's names also
    // serve ANewProfileHasTheEditorsMembersAndStartingValues as the list of results the real
    // profile must have, so a member added here must exist there too.
    static const std::map<std::string, Value> v = {
        {"Advisory", Value(kAdvisory)},
        {"staticlift", Value(2500.0f)},
        {"aMotiveThrust", Value(1234.5f)},
        {"aDrag", Value(2.5f)},
        {"aTopSpeed", Value(150.0f)},
        {"aStallSpeed", Value(60.25f)},
        {"aAcceleration", Value(5.5f)},
        {"aDeceleration", Value(10.0f)},
        {"aManeuverability", Value(1.25f)},
        {"aStability", Value(int16_t(3))},
        {"aTakeOffRun", Value(int32_t(420))},
        {"aLandingRun", Value(int32_t(300))},
        {"gTopSpeed", Value(80.0f)},
        {"gOffRoad", Value(26.4f)},
        {"gAcceleration", Value(4.375f)},
        {"gDeceleration", Value(20.0f)},
        {"gStability", Value(int16_t(2))},
        {"gManeuverability", Value(0.5f)},
        {"gPressure", Value("n/a")}, // a text that is no number passes F unchanged
        {"gPressureDescription", Value("medium")},
        {"hHoverAltitude", Value(1.5f)},
        {"hMotiveThrust", Value(400.0f)},
        {"hTopSpeed", Value(55.0f)},
        {"hDrag", Value(12.75f)},
        {"hAcceleration", Value(2.25f)},
        {"hDeceleration", Value(5.0f)},
        {"hstability", Value(int16_t(4))},
        {"hmaneuverability", Value(0.15f)},
        {"mlMotiveThrust", Value(800.0f)},
        {"mlTopSpeed", Value(300.0f)},
        {"mlStallSpeed", Value(0.0f)},
        {"mlDrag", Value(7.5f)},
        {"mlAcceleration", Value(8.75f)},
        {"mlDeceleration", Value(10.0f)},
        {"mlStability", Value(int16_t(5))},
        {"mlManeuverability", Value(0.4f)},
        {"wTotalAquaticThrust", Value(600.0f)},
        {"wHydroDrag", Value("15.875")}, // a numeric text is formatted
        {"wTopSpeed", Value(37.0f)},
        {"wHydrofoilSpeed", Value(0.0f)},
        {"wPlaningSpeed", Value(46.25f)},
        {"wAcceleration", Value(6.58f)},
        {"wDeceleration", Value(5.0f)},
        {"wIDeceleration", Value(0.0f)},
        {"wStability", Value(int16_t(3))},
        {"wManeuverability", Value(0.3f)},
        {"wDraft", Value(1.2f)},
        {"suTotalAquaticThrust", Value(500.0f)},
        {"suHydroDrag", Value(31.75f)},
        {"suTopSpeed", Value(24.0f)},
        {"suAcceleration", Value(5.49f)},
        {"suDeceleration", Value(5.0f)},
        {"suIDeceleration", Value(0.0f)},
        {"suStability", Value(int16_t(3))},
        {"suManeuverability", Value(0.25f)},
        {"suDraft", Value(9.5f)},
        {"suCrushDepth", Value(12000.0)},
        {"sMotiveThrust", Value(200.0f)},
        {"sAccelerationG", Value(0.1f)},
        {"sAccelerationMPH", Value(2.19f)},
        {"sTurnAroundTime", Value(15.81f)},
        {"sManeuverability", Value(0.1f)},
        {"sHyperSpeed", Value(0.0f)},
        {"sWarpSpeed", Value(3.5f)},
        {"sJumpDriveable", Value(true)},
        {"sTeleportationDriveable", Value(false)},
    };
    return v;
}

// Builds a profile kind from scriptedResults() without the member named by leaveOut, so that
// reading that member fails as unsupported.
void addScriptedProfileKind(KindTable& t, int16_t code, const char* name, const char* leaveOut) {
    // PerformanceType is an input and not one of the scripted results, so it is added by hand.
    // addProfile overwrites the "Air" given here.
    MemberBlock members = {Str("PerformanceType", "Air")};
    // The scripted value gives both the member's type and its starting value, so a new profile
    // shows its results before any calculation has run.
    for (const auto& [member, value] : scriptedResults())
        if (member != leaveOut)
            members.push_back(MemberDef{member, value.type(), value});
    t.kind(code, name)
        .as(KindRole::Profile)
        .implements(EngineInterface::PerformanceProfile)
        .with(members)
        .method({"CalcPerformance", 0, 0, recordCalc});
}

// ProfileTest uses the same number for the engine's own profile kind. The two do not clash,
// because each engine is built on a single kind table and scriptedKinds() does not register the
// design kinds.
constexpr int16_t kScripted = 999;
// Differs from kScripted only in lacking aStallSpeed, which the fifth line of an "Air" profile
// needs.
constexpr int16_t kWithoutStallSpeed = 997;

// The real body and structures, with profiles whose results are fixed and
// whose CalcPerformance only records the call.
const KindTable& scriptedKinds() {
    // Built on the first call and never deleted, so the returned reference stays valid for every
    // engine made from it, whatever the order of destruction at exit.
    static const KindTable* table = [] {
        auto* t = new KindTable;
        registerStructureKinds(*t);
        addScriptedProfileKind(*t, kScripted, "scripted profile", "");
        addScriptedProfileKind(*t, kWithoutStallSpeed, "profile without stall speed",
                               "aStallSpeed");
        t->finish();
        return t;
    }();
    return *table;
}

// The engine's own kinds plus a power plant, so profiles have power to use.
constexpr int16_t kPowerPlant = 50;
const KindTable& poweredKinds() {
    // Held for the life of the program in the same way as the table in scriptedKinds().
    static const KindTable* table = [] {
        auto* t = new KindTable;
        registerStructureKinds(*t);
        registerDesignKinds(*t);
        // The output of 100 is what later shows as "PwO: 100.00 kW" and gives an "Air" profile 5 *
        // 100 = 500 lbs of thrust.
        t->kind(kPowerPlant, "power plant")
            .base({.weight = 100, .volume = 2, .cost = 1000, .output = 100});
        t->finish();
        return t;
    }();
    return *table;
}

// Counts recalculations, can fail one, and can put scripted totals on the
// body afterwards.
class RecordingEngine : public DesignEngine {
public:
    explicit RecordingEngine(const KindTable& kinds) : DesignEngine(kinds) {}
    int recalculations = 0;
    bool failRecalculation = false;
    // Maps body member names to the values stored after each successful recalculation. While it is
    // empty the calculated totals stand.
    std::map<std::string, Value> bodyTotals;

    // The order matters. The count goes up first, so a failing run is counted too; the failure
    // comes before the base call, so no total changes; the scripted totals go in last, so the base
    // calculation cannot replace them.
    void RecalculateVehicle() override {
        ++recalculations;
        if (failRecalculation)
            throw Error(err::Overflow);
        DesignEngine::RecalculateVehicle();
        Component& b = components().Item("1_");
        for (const auto& [name, value] : bodyTotals)
            b.store(b.kind().findMember(name), value);
    }
};

class PanelTest : public ::testing::Test {
protected:
    // Does not make an engine, because the tests need different kind tables; each test or derived
    // fixture calls makeEngine itself.
    void SetUp() override {
        calcCalls().clear();
        setWarningSink(&sink);
    }
    // The sink is a member of this fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { setWarningSink(nullptr); }

    // Replaces any earlier engine, so a loop can call it again to start from a lone body with key
    // "1_". It also resets the view, so junk or a caption that a test wants in place has to be
    // written after this call.
    void makeEngine(const KindTable& kinds) {
        engine = std::make_unique<RecordingEngine>(kinds);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine->AddComponent(1, "1_", "", 0, "Body", false));
        ResetStatisticsPanel(view);
    }
    Component& body() { return engine->components().Item("1_"); }
    Component& component(const std::string& key) { return engine->components().Item(key); }

    // A profile as the profile editor makes one: created, typed, registered.
    void addProfile(const std::string& name, const std::string& type,
                    int16_t datatype = kScripted) {
        // The profile's name is also its component key, and its parent key is empty.
        ASSERT_TRUE(engine->AddComponent(datatype, name, "", 0, "0", false));
        component(name).set("PerformanceType", Value(type));
        // Making the component and listing its key on the body are separate steps. Some tests do
        // just one of them, to get a profile that is not listed or a listed name with no profile
        // behind it.
        body().call("AddPerformanceProfileKey", {Value(name)});
    }
    // Undoes both steps of addProfile but leaves the view alone, so caption 0 may still name the
    // profile that is gone.
    void deleteProfile(const std::string& name) {
        body().call("RemovePerformanceProfileKey", {Value(name)});
        engine->components().Remove(name);
    }
    void show(const std::string& name) {
        view.perf[0] = name;
        UpdatePerformanceWindow(view, *engine);
    }

    FakeView view;
    RecordingSink sink;
    std::unique_ptr<RecordingEngine> engine;
};

// Eleven empty strings, the state of FakeView::lines() when no profile figures are shown.
const std::vector<std::string> kNoLines(11, "");

// ---- statistics panel ------------------------------------------------------

TEST_F(PanelTest, ResetPutsTheEmptyDesignTextsInPlace) {
    // Without the junk, a caption that the reset forgot would still be an empty string, and the
    // checks for empty lines below would pass anyway.
    view.fillWithJunk();
    ResetStatisticsPanel(view);
    // The tons captions here have three leading spaces and a space before the unit. An update
    // writes them differently, as the next test shows, so one expected text cannot serve for both.
    const std::array<std::string, 15> expected = {
        "$0.00",         "0 HT",          "-4 Size",       "0 cu ft",      "0.00 sq ft",
        "EWt: 0.00 lbs", "   0.00 tons",  "LWt: 0.00 lbs", "   0.00 tons", "HWt: 0.00 lbs",
        "   0.00 tons",  "SWt: 0.00 lbs", "   0.00 tons",  "PwO: 0.00 kW", "PwC: 0.00 kW"};
    EXPECT_EQ(view.stats, expected);
    EXPECT_EQ(view.perf[0], "(no profiles exist)");
    EXPECT_EQ(view.lines(), kNoLines);
    EXPECT_TRUE(view.list.empty());
    // Tooltips use the same index as the captions: 0 is the price, 9 the "HWt" weight and 14 the
    // "PwC" power.
    EXPECT_EQ(statTooltip(0), "total vehicle price");
    EXPECT_EQ(statTooltip(9), "vehicle weight with hardpoints loaded");
    EXPECT_EQ(statTooltip(14), "total power consumption of all onboard components");
}

TEST_F(PanelTest, StatisticsCaptionsShowTheBodysTotals) {
    makeEngine(KindTable::standard());
    // The values are picked for their formatting. 1234.5 needs a grouping comma, and 2.125, which
    // a float holds exactly, must become 2.13, so a half rounds up and not to the even digit. No
    // empty mass is given, so the tons beside "EWt" must come from the weight: 500 / 2000 = 0.25.
    engine->bodyTotals = {
        {"TotalPrice", Value(12.5f)},           {"StructuralHealth", Value(int32_t(12))},
        {"SizeModifier", Value(int16_t(-2))},   {"TotalVolume", Value(1234.5f)},
        {"totalsurfacearea", Value(88.0f)},     {"EmptyWeight", Value(500.0f)},
        {"LoadedWeight", Value(3000.0f)},       {"LoadedMass", Value(1.5f)},
        {"HLoadedWeight", Value(3500.25f)},     {"HLoadedMass", Value(1.750125f)},
        {"SubmergedWeight", Value(-1000.0f)},   {"SubmergedMass", Value(-0.5f)},
        {"TotalGeneratedPower", Value(100.0f)}, {"TotalContinuousPowerConsumption", Value(2.125f)},
    };
    RecalcAllStats(view, *engine);
    // The tons captions are four fixed spaces, the number and the unit with no gap. The spaces are
    // not padding to a width, since -0.50 gets as many as 0.25.
    const std::array<std::string, 15> expected = {"$12.50",        "12 HT",
                                                  "-2 Size",       "1,234.50 cu ft",
                                                  "88.00 sq ft",   "EWt: 500.00 lbs",
                                                  "    0.25tons",  "LWt: 3,000.00 lbs",
                                                  "    1.50tons",  "HWt: 3,500.25 lbs",
                                                  "    1.75tons",  "SWt: -1,000.00 lbs",
                                                  "    -0.50tons", "PwO: 100.00 kW",
                                                  "PwC: 2.13 kW"};
    EXPECT_EQ(view.stats, expected);
    // With no profile listed, the recalculation leaves the performance side as the reset put it.
    EXPECT_EQ(view.perf[0], "(no profiles exist)");
    EXPECT_EQ(view.lines(), kNoLines);
}

TEST_F(PanelTest, AStatisticsMemberThatCannotBeReadEndsTheUpdate) {
    // A body kind with just the members behind the first three captions. The fourth caption needs
    // a volume this kind does not have, so the update stops there.
    KindTable thin;
    thin.kind(1, "Body")
        .as(KindRole::Body)
        .with({Sng("TotalPrice"), Lng("StructuralHealth"), Int("SizeModifier")});
    thin.finish();
    makeEngine(thin);
    body().set("TotalPrice", Value(7.0f));
    body().store(body().kind().findMember("SizeModifier"), Value(int16_t(1)));
    // Has to follow makeEngine, whose reset would wipe the junk.
    view.fillWithJunk();
    try {
        UpdateStatisticsPanel(view, *engine);
        FAIL() << "no failure";
    } catch (const Error& e) {
        // A missing statistics member reaches the caller as an error, unlike a missing performance
        // member, which ends as a warning.
        EXPECT_EQ(e.number(), err::NotSupported);
    }
    // Captions are written one by one as their members are read, so those before the failure are
    // already new while caption 3 keeps its old text.
    EXPECT_EQ(view.stats[0], "$7.00");
    EXPECT_EQ(view.stats[2], "1 Size");
    EXPECT_EQ(view.stats[3], "junk");

    // This engine has no components at all, so there is no body to read and the error is a
    // different one.
    DesignEngine noDesign(KindTable::standard());
    try {
        UpdateStatisticsPanel(view, noDesign);
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidCall);
    }
    engine.reset(); // before the local kind table goes
}

// ---- recalculation -----------------------------------------------------------

TEST_F(PanelTest, RecalculationRecomputesOnlyListedProfilesInListOrder) {
    makeEngine(scriptedKinds());
    // A profile that exists but is not listed on the body must be neither calculated nor shown.
    ASSERT_TRUE(engine->AddComponent(kScripted, "Loose", "", 0, "0", false)); // not listed
    RecalcAllStats(view, *engine);
    EXPECT_EQ(engine->recalculations, 1);
    EXPECT_TRUE(calcCalls().empty());
    EXPECT_EQ(view.perf[0], "(no profiles exist)");
    EXPECT_EQ(view.lines(), kNoLines);
    // One recalculation marks the window busy once and releases it once.
    EXPECT_EQ(view.busyCalls, (std::vector<bool>{true, false}));

    // "Zulu" is added before "Alpha" so that list order and alphabetical order differ; a walk in
    // key order would log them the other way round.
    addProfile("Zulu", "Air");
    addProfile("Alpha", "Ground");
    RecalcAllStats(view, *engine);
    EXPECT_EQ(calcCalls(), (std::vector<std::string>{"Zulu", "Alpha"}));
    // The caption still reads "(no profiles exist)": only a list refresh picks one.
    EXPECT_EQ(view.lines(), kNoLines);
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(PanelTest, AFailingStepReleasesTheWindowAndPassesTheFailureOn) {
    makeEngine(scriptedKinds());
    engine->failRecalculation = true;
    view.fillWithJunk();
    try {
        RecalcAllStats(view, *engine);
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
    // The window is released although the recalculation threw; otherwise it would stay busy after
    // the first error.
    EXPECT_EQ(view.busyCalls, (std::vector<bool>{true, false}));
    // The failure came before the statistics were updated, so the old caption is still there.
    EXPECT_EQ(view.stats[0], "junk");

    // A listed name that Components does not hold fails at that profile.
    engine->failRecalculation = false;
    // "First" has a component and "Ghost" is only a listed name. Their order shows how far the run
    // got: "First" is calculated, then the lookup of "Ghost" throws.
    addProfile("First", "Air");
    body().call("AddPerformanceProfileKey", {Value("Ghost")});
    view.busyCalls.clear();
    try {
        RecalcAllStats(view, *engine);
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidCall);
    }
    EXPECT_EQ(calcCalls(), std::vector<std::string>{"First"});
    EXPECT_FALSE(view.busy());
    EXPECT_EQ(view.busyCalls.size(), 2u);
}

// ---- performance lines ---------------------------------------------------------

struct TypeLines {
    // Lines a type does not use are given as empty strings, so the comparison also proves that
    // older text was cleared.
    const char* type;
    std::array<const char*, 11> lines;
};

// The format belongs to the line, not to the value's type. Ground shows 4.375 and 20 as they are,
// while Air turns 10.0 into 10.00 and Space turns 0.1 into 0.10. The text "15.875" is formatted as
// a number to 15.88, and "n/a" passes through. The Ground labels have two spaces after the colon,
// the others one.
const TypeLines kTypeLines[] = {
    {"Air",
     {"Thrust: 1,234.50 lbs", "Static Lift: 2,500.00 lbs", "aDrag: 2.5", "aSpeed: 150.00 mph",
      "Stall Speed: 60.25 mph", "aAccel: 5.50 mph/s", "aDecel: 10.00 mph/s", "aMR: 1.25  aSR: 3",
      "TakeOff Run (yrds) 420", "Landing Run (yrds) 300", "ADVISORY. "}},
    {"Ground",
     {"gSpeed:  80.00 mph", "gOffRd:  26.40 mph", "gAccel:  4.375 mph/s", "gDecel:  20 mph/s",
      "gSR:  2", "gMR:  0.5", "gP:  n/a", "gPDescr:  medium", "ADVISORY. ", "", ""}},
    {"Hovercraft",
     {"Hover Alt: 1.5 feet", "Thrust: 400.00 lbs", "Static Lift: 2,500.00 lbs", "Speed: 55.00 mph",
      "Drag: 12.75", "hAccel: 2.25 mph/s", "hDecel: 5.00 mph/s", "hSR: 4", "hMR: 0.15 g",
      "ADVISORY. ", ""}},
    {"Mag-Lev",
     {"mThrust: 800.00 lbs", "Static Lift: 2,500.00 lbs", "mSpeed: 300.00 mph",
      "Stall Speed: 0.00 mph", "mDrag: 7.5", "mAccel: 8.75 mph/s", "mDecel: 10.00 mph/s", "mSR: 5",
      "mMR: 0.4", "ADVISORY. ", ""}},
    {"Water",
     {"wThrust: 600.00 lbs", "wDrag: 15.88", "wSpeed: 37.00 mph", "Hydro Speed: 0.00 mph",
      "Planing Speed: 46.25 mph", "wAccel: 6.58 mph/s", "wDecel: 5.00 mph/s",
      "Incr Decel: 0.00 mph/s", "wSR: 3  wMR: 0.3", "wDraft: 1.20 feet", "ADVISORY. "}},
    {"Submerged",
     {"suThrust: 500.00 lbs", "suDrag: 31.75", "suSpeed: 24.00 mph", "suAccel: 5.49 mph/s",
      "suDecel: 5.00 mph/s", "Incr Decel: 0.00 mph/s", "suSR: 3", "suMR: 0.25", "Draft: 9.50 feet",
      "Crush Depth: 12,000.00 feet", "ADVISORY. "}},
    {"Space",
     {"Thrust: 200.00 lbs", "sAccel: 0.10 g", "sAccel: 2.19 mph/s", "Turn Around: 15.81 secs",
      "sMR: 0.10", "Hyper: 0.00 parsecs", "Warp: 3.50 parsecs", "Jump? True", "Teleport? False",
      "ADVISORY. ", ""}},
};

TEST_F(PanelTest, EachPerformanceTypeFillsItsOwnLines) {
    for (const TypeLines& t : kTypeLines) {
        SCOPED_TRACE(t.type);
        // A fresh engine for each type, so the key "P" is free again and no earlier profile is
        // listed.
        makeEngine(scriptedKinds());
        addProfile("P", t.type);
        view.fillWithJunk();
        show("P");
        EXPECT_EQ(view.perf[0], "P");
        EXPECT_EQ(view.lines(), std::vector<std::string>(t.lines.begin(), t.lines.end()));
    }
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(PanelTest, AnUnknownTypeOrOneInOtherCaseShowsNothingAndWarnsNot) {
    // Types are compared exactly. "air" and "GROUND" fail on case, "Maglev" lacks the hyphen of
    // "Mag-Lev", and "Hover" is only the start of "Hovercraft". A type without a match blanks the
    // lines and is not an error.
    for (const char* type : {"air", "GROUND", "Maglev", "Hover", ""}) {
        SCOPED_TRACE(type);
        makeEngine(scriptedKinds());
        addProfile("P", type);
        view.fillWithJunk();
        show("P");
        EXPECT_EQ(view.perf[0], "P");
        EXPECT_EQ(view.lines(), kNoLines);
    }
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(PanelTest, AMemberTheEngineCannotSupplyGivesOneWarningAndKeepsEarlierLines) {
    makeEngine(scriptedKinds());
    addProfile("Broken", "Air", kWithoutStallSpeed);
    // The caption is set directly instead of through show(), so that the update inside
    // RecalcAllStats is the one that meets the missing member.
    view.perf[0] = "Broken";
    view.perf[5] = "old";
    RecalcAllStats(view, *engine); // completes normally
    EXPECT_EQ(view.perf[1], "Thrust: 1,234.50 lbs");
    EXPECT_EQ(view.perf[4], "aSpeed: 150.00 mph");
    // The first four lines were written before the failing read; from the fifth on nothing follows
    // the clearing.
    for (int i = 5; i <= 11; ++i)
        EXPECT_EQ(view.perf[i], "") << i;
    // The error is trapped where the lines are filled and turned into a warning made of a fixed
    // prefix and the error's description, so the recalculation itself still succeeds.
    EXPECT_EQ(sink.texts, std::vector<std::string>{"Error Trapped in Sub UpdatePerformanceWindow: "
                                                   "Object doesn't support this property or "
                                                   "method"});
    EXPECT_FALSE(view.busy());
}

// ---- the profile shown ---------------------------------------------------------

TEST_F(PanelTest, TheProfileShownSurvivesWhileListedAndFallsBackToTheFirst) {
    makeEngine(scriptedKinds());
    addProfile("A", "Air");
    addProfile("B", "Ground");
    addProfile("C", "Space");
    // Caption 0 holds "(no profiles exist)" at this point, which matches no listed name, so the
    // refresh takes the first one, "A".
    RefreshPerformanceProfileList(view, *engine);
    EXPECT_EQ(view.list, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(view.perf[0], "A");
    EXPECT_EQ(view.perf[1], "Thrust: 1,234.50 lbs");

    show("C"); // picked in profileList
    // A recalculation updates the profile already shown and must not jump back to the first.
    RecalcAllStats(view, *engine);
    EXPECT_EQ(view.perf[0], "C");
    EXPECT_EQ(view.perf[2], "sAccel: 0.10 g");
    RefreshPerformanceProfileList(view, *engine);
    EXPECT_EQ(view.perf[0], "C");
    EXPECT_EQ(view.perf[2], "sAccel: 0.10 g");

    // Deleted without a refresh: the update finds it missing and rebuilds
    // the list itself.
    deleteProfile("C");
    RecalcAllStats(view, *engine);
    EXPECT_EQ(view.perf[0], "A");
    EXPECT_EQ(view.perf[2], "Static Lift: 2,500.00 lbs");
    // Only a refresh fills the list, so its new content shows that the update ran one.
    EXPECT_EQ(view.list, (std::vector<std::string>{"A", "B"}));

    // The last profile deleted, then the manager's Done.
    deleteProfile("A");
    deleteProfile("B");
    RefreshPerformanceProfileList(view, *engine);
    EXPECT_EQ(view.perf[0], "(no profiles exist)");
    EXPECT_EQ(view.lines(), kNoLines);
    EXPECT_TRUE(view.list.empty());
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(PanelTest, ANameThatDiffersOnlyInCaseIsADifferentName) {
    makeEngine(scriptedKinds());
    addProfile("Alpha", "Air");
    addProfile("beta", "Space");
    // If case were ignored, "Beta" would match "beta" and the Space lines would appear. The exact
    // comparison finds nothing and falls back to the first profile.
    view.perf[0] = "Beta";
    RefreshPerformanceProfileList(view, *engine);
    EXPECT_EQ(view.perf[0], "Alpha");
    EXPECT_EQ(view.perf[1], "Thrust: 1,234.50 lbs");
}

TEST_F(PanelTest, AListedNameWithoutItsProfileDoesNotRefreshWithoutEnd) {
    makeEngine(scriptedKinds());
    body().call("AddPerformanceProfileKey", {Value("Ghost")});
    // The update does not find the profile and refreshes the list. "Ghost" is still listed, so the
    // refresh keeps it and updates again. That inner update must give a warning and not refresh
    // once more, or the two functions would call each other without end.
    show("Ghost");
    EXPECT_EQ(view.clears, 2); // the reset, then one refresh
    EXPECT_EQ(view.list, std::vector<std::string>{"Ghost"});
    EXPECT_EQ(view.perf[0], "Ghost");
    EXPECT_EQ(view.lines(), kNoLines);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"Error Trapped in Sub UpdatePerformanceWindow: "
                                                   "Invalid procedure call or argument"});

    sink.texts.clear();
    view.clears = 0;
    RefreshPerformanceProfileList(view, *engine);
    EXPECT_EQ(view.clears, 2); // the refresh and the one its update runs
    EXPECT_EQ(sink.texts.size(), 1u);
}

// ---- the engine's performance profile ------------------------------------------

class ProfileTest : public PanelTest {
protected:
    // The base SetUp has to run first, since it installs the sink and clears the log. The power
    // plant is then added under the body as "2_", so each test here starts with 100 kW.
    void SetUp() override {
        PanelTest::SetUp();
        makeEngine(poweredKinds());
        ASSERT_TRUE(engine->AddComponent(kPowerPlant, "2_", "1_", 0, "power plant", false));
    }
    Component& profile(const std::string& name, const std::string& type) {
        addProfile(name, type, 999);
        return component(name);
    }
    static float single(const Component& c, const char* member) { return c.get(member).toSingle(); }
};

TEST_F(ProfileTest, ANewProfileHasTheEditorsMembersAndStartingValues) {
    // Adds the component directly, because addProfile would set PerformanceType and hide its
    // starting value, "Ground".
    ASSERT_TRUE(engine->AddComponent(999, "P", "", 0, "0", false));
    const Component& p = component("P");
    struct Expect {
        const char* name;
        Value value;
    } inputs[] = {
        {"PerformanceType", Value("Ground")},
        {"MotiveAssembly", Value("")},
        {"MotiveAssemblyKey", Value("")},
        {"AfterburnersOn", Value(int16_t(1))},
        {"WheelsSkidsExtended", Value(int16_t(0))},
        {"PopTurretsExtended", Value(int16_t(0))},
        {"TreatTiltRotorsAsPropellers", Value(int16_t(0))},
        {"PercentCrewWeight", Value(1.0)},
        {"PercentFuelWeight", Value(1.0)},
        {"PercentCargoWeight", Value(1.0)},
        {"PercentHardpointWeight", Value(1.0)},
        {"PercentThrust", Value(1.0)},
        {"PercentProvisionWeight", Value(1.0)},
        {"PercentAmmunitionWeight", Value(1.0)},
        {"percentAuxVehicleWeight", Value(1.0)},
        {"Advisory", Value("")},
    };
    // Looks for the exact name with its small first letter, which the other percentage members do
    // not share.
    bool listedWithItsSpelling = false;
    for (const auto& [name, value] : p.listProperties())
        listedWithItsSpelling = listedWithItsSpelling || name == "percentAuxVehicleWeight";
    EXPECT_TRUE(listedWithItsSpelling);
    for (const Expect& e : inputs)
        EXPECT_EQ(p.get(e.name), e.value) << e.name;
    EXPECT_TRUE(p.implements(EngineInterface::PerformanceProfile));
    // Every result the panel reads is there, and only the profile writes it.
    for (const auto& [name, value] : scriptedResults()) {
        // The names come from the scripted table, which ties the scripted kind to the real one: a
        // result used in the text tests must exist here as well.
        EXPECT_TRUE(p.has(name)) << name;
        // Advisory is checked only for being there; its starting value is in the table above.
        if (name == "Advisory")
            continue;
        try {
            component("P").set(name, value);
            // ADD_FAILURE records the name and lets the loop go on, where FAIL would end the test
            // at the first writable result.
            ADD_FAILURE() << name << " can be written";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::ReadOnlyProperty) << name;
        }
    }
}

TEST_F(ProfileTest, CalcPerformanceWritesOnlyTheResultsOfItsType) {
    Component& air = profile("Flying", "Air");
    RecalcAllStats(view, *engine);
    EXPECT_FLOAT_EQ(single(air, "aMotiveThrust"), 500.0f); // 5 lbs per kW of 100 kW
    EXPECT_GT(single(air, "aTopSpeed"), 0.0f);
    EXPECT_GT(single(air, "aStallSpeed"), 0.0f);
    EXPECT_GT(single(air, "aAcceleration"), 0.0f);
    // The results of other types stay at zero, so an "Air" profile never carries Ground or Space
    // figures.
    EXPECT_EQ(air.get("gTopSpeed"), Value(0.0f));
    EXPECT_EQ(air.get("sMotiveThrust"), Value(0.0f));
    // rfind with position 0 can match only at the very start, so this is a test for a prefix;
    // further advisories may follow.
    EXPECT_EQ(air.text("Advisory").rfind("NO LANDING GEAR CHOSEN. ", 0), 0u);

    air.set("PercentThrust", Value(0.5));
    // The power has not changed since the full recalculation, so calculating the profile alone is
    // enough: 0.5 * 500 = 250 lbs.
    air.call("CalcPerformance");
    EXPECT_FLOAT_EQ(single(air, "aMotiveThrust"), 250.0f);

    // The calculation compares the type exactly, as the panel does: "air" writes no thrust and no
    // advisory.
    Component& odd = profile("Odd", "air");
    odd.call("CalcPerformance");
    EXPECT_EQ(odd.get("aMotiveThrust"), Value(0.0f));
    EXPECT_EQ(odd.get("Advisory"), Value(""));
}

TEST_F(ProfileTest, ThePanelShowsTheEnginesFigures) {
    profile("Road", "Ground").set("MotiveAssembly", Value("wheels"));
    profile("Orbit", "Space");
    RefreshPerformanceProfileList(view, *engine);
    // The refresh chose "Road" before anything was calculated. This run calculates both profiles
    // and rewrites the lines of the one shown.
    RecalcAllStats(view, *engine);
    EXPECT_EQ(view.perf[0], "Road");
    EXPECT_EQ(view.perf[1].rfind("gSpeed:  ", 0), 0u);
    // The exact speed is left to the engine; the test asks only for the label and a figure other
    // than zero.
    EXPECT_NE(view.perf[1], "gSpeed:  0.00 mph");
    EXPECT_EQ(view.perf[10], "");
    EXPECT_EQ(view.stats[13], "PwO: 100.00 kW");

    show("Orbit");
    EXPECT_EQ(view.perf[1], "Thrust: 200.00 lbs");
    EXPECT_EQ(view.perf[8], "Jump? False");
    EXPECT_EQ(view.perf[11], "");
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(ProfileTest, ProfilesAndWeaponLinksKeepTheirKeys) {
    Component& p = profile("P", "Air");
    // With no keys the method returns an array holding one empty string, not an empty array.
    // Callers that loop over the result have to expect that element.
    EXPECT_EQ(p.call("GetCurrentKeys").toArray(), StringArray{""});
    p.call("AddKey", {Value("2_")});
    p.call("AddKey", {Value("5_")});
    // Adding "2_" a second time changes nothing, and the lift percentage for "5_" does not list
    // that key again, so two keys remain.
    p.call("AddKey", {Value("2_")});
    p.call("AddVTLiftPercentage", {Value("5_"), Value(0.0f)});
    EXPECT_EQ(p.call("GetCurrentKeys").toArray(), (StringArray{"2_", "5_"}));
    p.call("RemoveKey", {Value("2_")});
    EXPECT_EQ(p.call("GetCurrentKeys").toArray(), StringArray{"5_"});

    // Kind 105 is the weapon link. It answers to the same key methods as a profile, down to the
    // single empty string once its last key is removed.
    ASSERT_TRUE(engine->AddComponent(105, "Guns", "", 0, "Guns", false));
    Component& link = component("Guns");
    link.call("AddKey", {Value("7_")});
    EXPECT_EQ(link.call("GetCurrentKeys").toArray(), StringArray{"7_"});
    link.call("RemoveKey", {Value("7_")});
    EXPECT_EQ(link.call("GetCurrentKeys").toArray(), StringArray{""});
}

} // namespace
} // namespace corvanta
