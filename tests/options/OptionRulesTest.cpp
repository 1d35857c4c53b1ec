/*
 * Checks the rules behind the vehicle options: which keys and pasted text a box takes, which hull,
 * pin and streamlining choices are written or refused, and how typed text becomes member values.
 * Most tests are tables of inputs and expected results run through free functions, with no state
 * between rows. The stealth and body tests need a real design, so their fixtures first add a body
 * to an engine under the key "1_". Stealth parts are then attached to that key, and the rule reads
 * them back from the engine's component collection.
 */
#include "options/OptionRules.h"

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

// `text` is what the box holds before the key arrives, because the length limits and the single
// decimal point depend on it. The key is a whole code point, so an accented letter counts as one
// key.
struct KeyCase {
    TextFilter filter;
    const char* text;
    char32_t key;
    bool accepted;
};

TEST(OptionKeys, EachBoxLetsThroughWhatItsFilterAllows) {
    const KeyCase cases[] = {
        // Names, descriptions and author texts: the reserved characters are dropped.
        {TextFilter::Text, "", U'@', false},
        {TextFilter::Text, "ab", U'[', false},
        {TextFilter::Text, "ab", U']', false},
        {TextFilter::Text, "ab", U'|', false},
        {TextFilter::Text, "ab", U'a', true},
        {TextFilter::Text, "ab", U'é', true},
        {TextFilter::Text, "ab", kBackspace, true},
        // The e-mail box keeps the at sign.
        {TextFilter::Email, "me", U'@', true},
        {TextFilter::Email, "me", U'[', false},
        {TextFilter::Email, "me", U'|', false},
        // Crew counts: digits, seven at most.
        {TextFilter::Crew, "123456", U'7', true},
        {TextFilter::Crew, "1234567", U'8', false},
        {TextFilter::Crew, "1234567", kBackspace, true},
        {TextFilter::Crew, "12", U'a', false},
        {TextFilter::Crew, "12", U'-', false},
        {TextFilter::Crew, "12", U'.', false},
        // Weights and levitation costs: digits, six at most.
        {TextFilter::Digits6, "12345", U'6', true},
        {TextFilter::Digits6, "123456", U'7', false},
        {TextFilter::Digits6, "123456", kBackspace, true},
        {TextFilter::Digits6, "1", U'.', false},
        // Version: digits and one point, six characters at most.
        {TextFilter::Version, "12", U'.', true},
        {TextFilter::Version, "1.2", U'.', false},
        {TextFilter::Version, "12345", U'.', true},
        {TextFilter::Version, "1.2345", U'6', false},
        {TextFilter::Version, "123456", U'.', false},
        {TextFilter::Version, "123456", kBackspace, true},
        {TextFilter::Version, "1.", U'x', false},
    };
    for (const KeyCase& c : cases) {
        // The key is traced as a number because it may be a backspace or lie outside ASCII.
        SCOPED_TRACE(std::string(c.text) + " + " + std::to_string(static_cast<int>(c.key)));
        EXPECT_EQ(keyAccepted(c.filter, c.text, c.key), c.accepted);
    }
}

TEST(OptionKeys, PastedTextPassesTheFilterCharacterByCharacter) {
    struct Case {
        TextFilter filter;
        const char* before;
        const char* after;
        const char* kept;
    };
    // The rule gets the whole text before and after the edit, not just the inserted part. In the
    // first crew row "12x34" is pasted after "12345": 1 and 2 bring the text to seven digits, x is
    // dropped, and 3 and 4 no longer fit. In the version row the second point is dropped but the
    // digit after it is kept, giving "1.23".
    const Case cases[] = {
        {TextFilter::Text, "", "a@b|c[d]", "abcd"},
        {TextFilter::Email, "x", "x@y|z", "x@yz"},
        {TextFilter::Text, "ab", "a@|b", "ab"},               // pasted between the two
        {TextFilter::Crew, "12345", "1234512x34", "1234512"}, // stops at seven
        {TextFilter::Version, "1.", "1.2.3", "1.23"},
        {TextFilter::Digits6, "123", "1", "1"}, // a cut keeps what is left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(filteredEdit(c.filter, c.before, c.after), c.kept);
    }
}

TEST(OptionNumbers, LeadingNumberReadsAsValDoes) {
    // Reading skips leading spaces and stops at the first character that cannot continue the
    // number, so "7abc9" is 7 and the 9 is never reached. An exponent without digits is ignored,
    // which makes "1e" equal to 1, and text with no number at the front gives 0.
    const std::pair<const char*, double> cases[] = {
        {"12 shifts", 12}, {"two", 0}, {"", 0},       {"  3", 3}, {"-2.5x", -2.5},
        {".5", 0.5},       {"3.", 3},  {"1e3", 1000}, {"1e", 1},  {"7abc9", 7},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(text), value) << text;
}

TEST(OptionHull, BodyReceivesTheHullWithoutItsFreeInclusions) {
    struct Case {
        const char* what;
        bool submersible, sealed, sealedEnabled, waterproof;
        HullMembers written;
    };
    // The inputs are the states of the boxes, and `written` holds submersible, sealed and
    // waterproof in that order. A submersible hull is written alone even though all three boxes
    // are checked. A sealed hull suppresses the waterproof one while its box is enabled; with the
    // same checks and the sealed box disabled, both are written.
    const Case cases[] = {
        {"submersible (its rule checks and disables the other two)",
         true,
         true,
         false,
         true,
         {true, false, false}},
        {"sealed at TL 5 or more", false, true, true, true, {false, true, false}},
        {"sealed below TL 5, box disabled", false, true, false, true, {false, true, true}},
        {"waterproof only", false, false, true, true, {false, false, true}},
        {"nothing", false, false, true, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hullToWrite(c.submersible, c.sealed, c.sealedEnabled, c.waterproof), c.written);
    }
}

TEST(OptionHull, DoneRefusesAFlotationHullThatIsNeitherSealedNorWaterproof) {
    struct Case {
        bool floatation, waterproof, sealed, refused;
    };
    const Case cases[] = {
        {true, false, false, true}, {true, true, false, false},   {true, false, true, false},
        {true, true, true, false},  {false, false, false, false},
    };
    // The three flags are printed as digits, so a failure in the first row reads 100.
    for (const Case& c : cases)
        EXPECT_EQ(flotationRefused(c.floatation, c.waterproof, c.sealed), c.refused)
            << c.floatation << c.waterproof << c.sealed;
}

TEST(OptionHull, SubmarineLinesNeedASubmersibleHullAndNoHydroLines) {
    using O = SubmarineLinesOutcome;
    // Empty hydro lines count the same as "none". When both conditions fail, as in the last line,
    // the missing hull is the one reported.
    EXPECT_EQ(submarineLinesChecked(true, "none"), O::Accepted);
    EXPECT_EQ(submarineLinesChecked(true, ""), O::Accepted);
    EXPECT_EQ(submarineLinesChecked(true, "fine"), O::HydroLinesNotNone);
    EXPECT_EQ(submarineLinesChecked(false, "none"), O::NoSubmersibleHull);
    EXPECT_EQ(submarineLinesChecked(false, "fine"), O::NoSubmersibleHull);
}

TEST(OptionModifications, PinAndConvertibleTop) {
    // The second argument, explosive, matters only when the pin is checked: unchecked with
    // explosive set still writes "none". Reading goes the other way and splits the member text
    // back into the two flags.
    EXPECT_EQ(pinToWrite(false, true), "none");
    EXPECT_EQ(pinToWrite(true, true), "Explosive");
    EXPECT_EQ(pinToWrite(true, false), "standard");
    EXPECT_FALSE(pinFromMember("none").checked);
    EXPECT_TRUE(pinFromMember("standard").checked);
    EXPECT_FALSE(pinFromMember("standard").explosive);
    EXPECT_TRUE(pinFromMember("Explosive").explosive);
    EXPECT_TRUE(pinFromMember("Standard").explosive); // compared exactly

    EXPECT_EQ(convertibleReminder("hardtop"), std::string(kHardtopReminder));
    EXPECT_EQ(convertibleReminder("ragtop"), std::string(kRagtopReminder));
    // The absence of a reminder is an empty optional, not an empty text.
    EXPECT_EQ(convertibleReminder("none"), std::nullopt);
}

TEST(OptionStreamlining, LiftingBodyNeedsVeryGoodOrBetter) {
    // The grade matters only together with a lifting body; without one even "none" passes.
    for (const char* poor : {"none", "fair", "good"}) {
        EXPECT_TRUE(streamliningRefused(true, poor)) << poor;
        EXPECT_FALSE(streamliningRefused(false, poor)) << poor;
    }
    for (const char* enough : {"very good", "superior", "excellent", "radical"})
        EXPECT_FALSE(streamliningRefused(true, enough)) << enough;
}

// Holds a design with one body and lets each test attach parts to it. The messages are computed
// afresh from the engine at each call, so a test can add parts, check, and add more.
class StealthTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false)); }
    Component& add(int16_t kind) {
        // The counter is raised before use, so the first part gets "2_" and never collides with
        // the body's "1_".
        const std::string key = std::to_string(++next) + "_";
        EXPECT_TRUE(engine.AddComponent(kind, key, "1_", 0, "part", false)) << kind;
        // The reference is to the component inside the engine, so a setting made on it is seen by
        // the next call of messages().
        return engine.components().Item(key);
    }
    std::vector<std::string> messages() const {
        return radicalStealthMessages(engine.components());
    }
    DesignEngine engine;
    int next = 1;
};

// The messages follow the order in which the parts were added, and the same text is repeated for
// each offending seat. The mast adds its own message and then stops the walk, which is why the
// cycle seat behind it leaves no trace.
TEST_F(StealthTest, EveryOffendingSeatBeforeTheFirstMastSpeaks) {
    add(317);                      // cramped seat: always exposed
    add(318).set("Exposed", true); // seat, exposed
    add(12);                       // mast: ends the walk
    add(325);                      // cycle seat after the mast: not reached
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Radical Stealth cannot be applied to Vehicles with Exposed Seats",
                              "Radical Stealth cannot be applied to Vehicles with Exposed Seats",
                              "Radical Stealth cannot be applied to Vehicles with Masts"}));
}

TEST_F(StealthTest, SeatsAndWingsByTheirKindAndSettings) {
    add(318); // a seat that is not exposed
    add(320); // a couch
    add(6).set("SubType", "standard");
    EXPECT_TRUE(messages().empty());

    // These parts join the three harmless ones above. Five are added but four messages are
    // expected: kind 319 counts as exposed without any setting, and "Biplane" with a capital does
    // not match the exact text "biplane".
    add(325);
    add(319);
    add(6).set("SubType", "biplane");
    add(6).set("SubType", "triplane");
    add(6).set("SubType", "Biplane");
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Radical Stealth cannot be applied to Vehicles with Cycle Seats",
                  "Radical Stealth cannot be applied to Vehicles with Exposed Seats",
                  "Radical Stealth cannot be applied to Vehicles with Biplane Wings",
                  "Radical Stealth cannot be applied to Vehicles with Triplane Wings"}));
}

TEST(OptionCrew, AccessVolumeAndCrewTotal) {
    EXPECT_EQ(recommendedAccessVolume("short"), "1");
    EXPECT_EQ(recommendedAccessVolume("long"), "2");
    EXPECT_EQ(recommendedAccessVolume(""), "2");

    EXPECT_EQ(crewTotal({}), 0);
    EXPECT_EQ(crewTotal({"", "3", "", "12"}), 15);
    // Eighteen entries of seven digits give 179,999,982, so large counts are summed in full.
    EXPECT_EQ(crewTotal(std::vector<std::string>(18, "9999999")), 18LL * 9999999);
}

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 0, "Body", false));
        body = &engine.components().Item("1_");
    }
    // Writes by member index instead of through set(). The status test needs this to fill
    // OptionsCost, which the checked write below refuses as read-only. The name must be one the
    // body has, because the index is passed on as found.
    void store(const char* member, Value v) { body->store(body->kind().findMember(member), v); }
    DesignEngine engine;
    // Points into the engine's collection; the engine owns the component, and these tests add no
    // further parts after set-up.
    Component* body = nullptr;
};

TEST_F(BodyTest, StatusPanelsShowCostWeightAndPayloadInStandardFormat) {
    store("OptionsCost", Value(0.0f));
    store("OptionsWeight", Value(0.0f));
    store("UsualInternalPayload", Value(0.0f));
    EXPECT_EQ(statusPanels(*body),
              (std::array<std::string, 3>{"Added Cost: $0.00", "Added Wt: 0.00 lbs",
                                          "Internal Payload Wt: 0.00 lbs"}));
    store("OptionsCost", Value(12345.5f));
    // The float nearest to 1.005 lies slightly below it, so rounding the binary value would show
    // 1.00. The expected 1.01 requires rounding by the decimal digits, with the half going up.
    store("OptionsWeight", Value(1.005f));
    store("UsualInternalPayload", Value(2500.0f));
    EXPECT_EQ(statusPanels(*body),
              (std::array<std::string, 3>{"Added Cost: $12,345.50", "Added Wt: 1.01 lbs",
                                          "Internal Payload Wt: 2,500.00 lbs"}));
}

TEST_F(BodyTest, TextBoxesWriteNumericMembersAsNumbers) {
    const char* cost = "MagicLevitationEnergyCostPerPound";
    // For a numeric member, a usable number is passed on as the typed text, while an empty box or
    // a lone point becomes zero. For a text member nothing is replaced, so an empty nickname stays
    // empty.
    EXPECT_EQ(textForMember(*body, cost, "125"), Value("125"));
    EXPECT_EQ(textForMember(*body, cost, ""), Value(0.0));
    EXPECT_EQ(textForMember(*body, cost, "."), Value(0.0));
    EXPECT_EQ(textForMember(*body, "NickName", ""), Value(""));
    EXPECT_EQ(textForMember(*body, "NickName", "12"), Value("12"));
    // The version is a text: it keeps what was typed.
    EXPECT_EQ(textForMember(*body, "Version", "2.10"), Value("2.10"));
    EXPECT_EQ(textForMember(*body, "Version", ""), Value(""));
}

TEST_F(BodyTest, WritingTheOptionsIsAllOrNothing) {
    body->set("NickName", Value("Old"));
    const struct {
        const char* member;
        Value value;
        int error;
    } refusals[] = {
        {"MagicLevitationEnergyCostPerPound", Value(1.0e300), err::Overflow},
        {"MagicLevitationEnergyCostPerPound", Value("one"), err::TypeMismatch},
        {"OptionsCost", Value(1.0), err::ReadOnlyProperty},
        {"NoSuchMember", Value(1.0), err::NotSupported},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.member);
        EXPECT_EQ(errorOf([&] {
                      // The valid nickname comes first in the list on purpose: a write that went
                      // member by member would already have stored "New" when the second entry
                      // fails. Since the nickname must still be "Old" afterwards, each row also
                      // starts from the same state.
                      writeMembers(*body, {{"NickName", Value("New")}, {r.member, r.value}});
                  }),
                  r.error);
        EXPECT_EQ(body->get("NickName"), Value("Old"));
    }
    // Seven digits fit every count.
    writeMembers(*body, {{"NickName", Value("New")}, {"numcaptains", Value(9999999.0)}});
    EXPECT_EQ(body->get("NickName"), Value("New"));
    EXPECT_EQ(body->get("numcaptains"), Value(9999999.0));
}

} // namespace
} // namespace corvanta
