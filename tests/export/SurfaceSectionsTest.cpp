/*
 * Checks the builders that put a vehicle's surface, decks, bays, details and statistics into
 * words, mostly by comparing the whole text, so a changed blank or full stop fails too. A test
 * builds a design, takes an ExportContext from it, writes values onto components with put or set,
 * and calls a builder. A context taken before such a change is used again after it, so the
 * builders must read the design's present values through it. A new context is taken where the
 * number format changes.
 */
#include "export/SurfaceSections.h"

#include "SectionTestDesign.h"
#include "common/Error.h"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

using testing::FixtureDesign;
using testing::put;
using testing::SectionTestDesign;

TEST(SurfaceSections, SurfaceFeaturesInTheirFixedOrder) {
    SectionTestDesign d;
    auto ctx = d.context();
    EXPECT_EQ(GetSurfaceFeatureOutput(ctx), "");

    put(d.body(), "WaterProof", Value(true));
    // The heading comes with the first feature, and each feature ends in a full stop and a blank,
    // the last one included.
    EXPECT_EQ(GetSurfaceFeatureOutput(ctx), "Surface Features: waterproofed. ");

    // WaterProof is still set from above, yet the text below has just "sealed": a sealed body is
    // not called waterproofed as well. The flags are also set in another order than the text
    // shows. LiquidCrystal is set before Stealth but printed after it, so the order is the
    // builder's own.
    Component& body = d.body();
    for (const char* flag :
         {"Sealed", "Camouflage", "LiquidCrystal", "PsiShielding", "liftingbody", "FlexibodyOption",
          "bMagicLevitation", "bAntigravityCoating", "bSuperScienceCoating"})
        put(body, flag, Value(true));
    put(body, "InfraredCloaking", Value("basic"));
    put(body, "EmissionCloaking", Value("radical"));
    put(body, "SoundBaffling", Value("basic"));
    put(body, "Stealth", Value("radical"));
    put(body, "Chameleon", Value("instant"));
    // The screen's write-up stands between the body's Flexibody and Magic Levitation. The builder
    // adds no separator after it, so the write-up has to end in its own blank.
    d.add(5126, "2_", "1_", "Screen");
    EXPECT_EQ(GetSurfaceFeatureOutput(ctx),
              "Surface Features: sealed. camouflage. basic infrared cloaking. radical emission "
              "cloaking. basic sound baffling. radical stealth. liquid crystal skin. instant "
              "chameleon system. Psi Shielding. Lifting Body. Flexibody. " +
                  d.writeUp("2_") +
                  "Magic Levitation. Antigravity Coating. Super Science Coating. ");
}

TEST(SurfaceSections, DefensiveFeaturesNameTheArmoursParent) {
    FixtureDesign d; // armour "4_" on the body
    auto ctx = d.context();
    // The fixture's armour is already there, but armour without a feature gives neither a sentence
    // nor the heading.
    EXPECT_EQ(GetDefensiveSurfaceOutput(ctx), "");

    Component& hull = d.item("4_");
    put(hull, "rap", Value(true));
    put(hull, "electrified", Value(true));
    put(hull, "coating", Value("ablative"));
    Component& turret = d.add(31, "20_", "2_", "Turret armour");
    put(turret, "thermal", Value(true));
    put(turret, "radiation", Value(true));
    // A second armour on the same parent gets a sentence of its own: "On turret" appears twice
    // below, once for "20_" and once for "21_".
    Component& plain = d.add(35, "21_", "2_", "Spaced");
    put(plain, "coating", Value("reflective"));
    d.add(36, "22_", "5_", "Gun armour"); // component armour is not a defensive surface
    EXPECT_EQ(GetDefensiveSurfaceOutput(ctx),
              "Defensive Surface Features:  On Body: reactive armor, electrified, ablative "
              "coating. On turret: thermal superconductor armor, radiation shielding. On "
              "turret: reflective coating.");

    // No component has this key, so the parent's name can't be found. The builder must then throw,
    // not leave the armour out.
    hull.set("Parent", Value("99_"));
    EXPECT_THROW(GetDefensiveSurfaceOutput(ctx), Error);
}

TEST(SurfaceSections, OtherSurfaceFeaturesOfTheBodyThenTheWheels) {
    FixtureDesign d; // wheels "3_"
    auto ctx = d.context();
    EXPECT_EQ(GetOtherSurfaceFeatureOutput(ctx), "");

    Component& body = d.body();
    put(body, "Convertible", Value("ragtop"));
    for (const char* flag : {"Ram", "Bulldozer", "Plow", "Hitch"})
        put(body, flag, Value(true));
    // The value goes into the text as it is stored, so its capital letter shows in "Explosive
    // pin".
    put(body, "Pin", Value("Explosive"));
    Component& wheels = d.item("3_");
    put(wheels, "Wheelblades", Value("retractable"));
    for (const char* flag : {"snowtires", "racingtires", "PunctureResistant"})
        put(wheels, flag, Value(true));
    EXPECT_EQ(GetOtherSurfaceFeatureOutput(ctx),
              "Other Surface Features: ragtop. Ram. Bulldozer. Plow. Hitch. Explosive pin. "
              "retractable wheelblades. Snow tires. Racing tires. Puncture resistant tires. ");
}

TEST(SurfaceSections, TopDecks) {
    SectionTestDesign d;
    Component& body = d.body();
    auto ctx = d.context();
    put(body, "FlightDeckArea", Value(300.0f));
    // Member names match in any letter case: the upper deck below sets the same member as
    // "FlightDeckLength".
    put(body, "flightdecklength", Value(50.0f));
    EXPECT_EQ(GetTopDeckOutput(ctx), "") << "no top deck";

    // This flag decides whether a component has a deck sentence. The area and length set above
    // print nothing without it.
    put(body, "TopDeck", Value(true));
    EXPECT_EQ(GetTopDeckOutput(ctx),
              "Top Deck:  On Body: 300.00sq ft flight deck with a length of 50.00 ft.");

    // The covered part comes first. The flight deck figure then has a blank before "sq ft", which
    // it lacks when it stands alone, and the expected texts hold both forms.
    put(body, "covereddeckarea", Value(120.0f));
    EXPECT_EQ(GetTopDeckOutput(ctx), "Top Deck:  On Body: 120.00sq ft covered, 300.00 sq ft flight "
                                     "deck with a length of 50.00 ft.");

    // An area of 0 drops the whole flight deck part, although the body's length of 50 is still
    // set.
    put(body, "FlightDeckArea", Value(0.0f));
    Component& upper = d.add(10, "2_", "1_", "Bridge");
    put(upper, "TopDeck", Value(true));
    // The option's text takes the place of the words "flight deck".
    put(upper, "FlightDeckOption", Value("landing pad"));
    put(upper, "FlightDeckArea", Value(1234.5f));
    put(upper, "FlightDeckLength", Value(70.0f));
    EXPECT_EQ(GetTopDeckOutput(d.context("#,##0.0")),
              "Top Deck:  On Body: 120.0sq ft covered. On superstructure: 1,234.5sq ft landing "
              "pad with a length of 70.0 ft.");
}

TEST(SurfaceSections, RecalculatedTopDeckHasItsFlightDeck) {
    SectionTestDesign d;
    Component& body = d.body();
    body.set("TopDeck", Value(true));
    body.set("PercentFlightDeck", Value(int16_t(50)));
    // Gives the body a surface, of which the deck area is a share. The recalculation has to follow
    // the three inputs, as it works out the area that is read next.
    body.set("EmptySpace", Value(1000.0f));
    d.engine.RecalculateVehicle();
    float area = body.get("FlightDeckArea").toSingle();
    // At 50 percent the flight deck is an eighth of the body's surface, for instance 75 of 600.
    EXPECT_FLOAT_EQ(area, body.figure(member::SurfaceArea) / 8);
    EXPECT_EQ(body.get("covereddeckarea").toSingle(), 0.0f);
    std::string text = GetTopDeckOutput(d.context());
    // With 0 as its start, rfind can match nowhere but at the beginning, so this checks the
    // prefix. The figures come from the engine, and the text is therefore checked in parts.
    EXPECT_EQ(text.rfind("Top Deck:  On Body: ", 0), 0u) << text;
    EXPECT_NE(text.find("sq ft flight deck with a length of "), std::string::npos) << text;
}

TEST(SurfaceSections, WeaponBaysAndHardpoints) {
    SectionTestDesign d;
    auto ctx = d.context();
    EXPECT_EQ(GetBayAndHardpointOutput(ctx), "");

    d.add(110, "2_", "1_", "Wing pylon"); // rated 250 lbs
    const std::string hardpoints =
        "Hardpoints: " + d.writeUp("2_") + " Total hardpoint load 250.00 lbs.";
    EXPECT_EQ(GetBayAndHardpointOutput(ctx), hardpoints);

    d.add(108, "3_", "1_", "Bomb bay"); // rated 500 lbs
    Component& second = d.add(108, "4_", "1_", "Aft bay");
    // The total adds up what each bay holds: 500 + 750 = 1,250. Counting bays at their rated load
    // would give 1,000.
    second.set("LoadCapacity", Value(750.0f));
    // Bays come before hardpoints, although the hardpoint was added first, with an empty line
    // between the two parts.
    EXPECT_EQ(GetBayAndHardpointOutput(ctx),
              "Weapon bays: " + d.writeUp("3_") + " " + d.writeUp("4_") +
                  " Total weapon bay load 1,250.00 lbs.\r\n\r\n" + hardpoints);
}

TEST(SurfaceSections, DetailsAndVision) {
    struct Case {
        const char* details;
        const char* vision;
        const char* expected;
    };
    // The CR LF belongs to the vision part and is no separator between two parts: vision alone
    // still starts with it.
    const Case cases[] = {
        {"", "", ""},
        {"Twin hulls.", "", "Details: Twin hulls."},
        {"", "Good all round.", "\r\nVision: Good all round."},
        {"Twin hulls.", "Good all round.", "Details: Twin hulls.\r\nVision: Good all round."},
    };
    for (const Case& c : cases) {
        SectionTestDesign d;
        d.body().set("Details", Value(c.details));
        d.body().set("Vision", Value(c.vision));
        // The HTML formats keep the CR LF as it is.
        ExportContext html = d.context("standard", "<BR>");
        EXPECT_EQ(GetDetailsOutput(html), c.expected) << c.details << "|" << c.vision;
    }
}

TEST(SurfaceSections, StatisticsSentence) {
    SectionTestDesign d;
    Component& body = d.body();
    put(body, "EmptyWeight", Value(1000.0f));
    // A zero payload or submerged weight is left out of the sentence, together with its label.
    put(body, "UsualInternalPayload", Value(0.0f));
    put(body, "LoadedWeight", Value(1200.0f));
    put(body, "SubmergedWeight", Value(0.0f));
    put(body, "TotalVolume", Value(50.0f));
    put(body, "SizeModifier", Value(int16_t(2)));
    put(body, "TotalPrice", Value(5000.0f));
    put(body, "StructuralHealth", Value(int32_t(12)));
    EXPECT_EQ(GetStatisticsOutput(d.context()),
              "Empty weight 1,000.00 lbs., Loaded weight 1,200.00 lbs., Volume 50.00 cf. Size "
              "modifier 2. Cost $5,000.00. HT 12");

    put(body, "UsualInternalPayload", Value(200.0f));
    // Submerged weight is left out at zero, not below it, so a negative one is printed. Halves
    // round away from zero: -1920.5 becomes -1,921, where rounding to even would give -1,920.
    put(body, "SubmergedWeight", Value(-1920.5f));
    put(body, "SizeModifier", Value(int16_t(-1)));
    EXPECT_EQ(GetStatisticsOutput(d.context("#,##0")),
              "Empty weight 1,000 lbs., Internal payload 200 lbs., Loaded weight 1,200 lbs., "
              "Submerged weight -1,921 lbs., Volume 50 cf. Size modifier -1. Cost $5,000. HT 12");
}

TEST(SurfaceSections, BuildersThrowWhenTheBodyLacksAMember) {
    // A body kind without members, so the first member a builder asks for is missing. The table is
    // declared before the design built from it and so outlives it.
    KindTable kinds;
    kinds.kind(1, "Body").as(KindRole::Body);
    kinds.finish();
    SectionTestDesign d(kinds);
    auto ctx = d.context();
    for (SectionBuilder builder : {GetSurfaceFeatureOutput, GetOtherSurfaceFeatureOutput,
                                   GetTopDeckOutput, GetDetailsOutput, GetStatisticsOutput}) {
        try {
            builder(ctx);
            // Reached when a builder returns without throwing. It records the failure and lets the
            // loop go on to the other builders.
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::NotSupported);
        }
    }
    // Builders that find nothing to read have nothing to fail on.
    EXPECT_EQ(GetDefensiveSurfaceOutput(ctx), "");
    EXPECT_EQ(GetBayAndHardpointOutput(ctx), "");
}

} // namespace
} // namespace corvanta
