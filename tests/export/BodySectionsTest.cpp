#include "ExportFixture.h"

#include "common/Error.h"
#include "export/BodySections.h"

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

void setFigures(Component& c, float area, float hitPoints) {
    c.setFigure(member::SurfaceArea, area);
    c.setFigure(member::HitPoints, hitPoints);
}

} // namespace

TEST(BodySections, ABodyAloneGivesItsAreaHitPointsAndStructureLine) {
    ExportDesign d;
    setFigures(d.body(), 215.5f, 45);
    ExportContext ctx = d.context("standard");
    EXPECT_EQ(GetSurfaceAreaOutput(ctx), "Body 215.50. total 215.50.");
    EXPECT_EQ(GetHitPointOutput(ctx), "Body 45.");
    EXPECT_EQ(GetStructureOutput(ctx), "Body - medium frame with standard materials. ");
    EXPECT_EQ(GetSpaceOutput(ctx), "");
    EXPECT_EQ(GetStructuralOptionsOutput(ctx), "");
    EXPECT_EQ(GetArmorOutput(ctx), "");
    EXPECT_EQ(GetHullFeatureOutput(ctx), "");
}

TEST(BodySections, AreasFollowTheFormatCodeAndHitPointsStayPlain) {
    ExportDesign d;
    setFigures(d.body(), 1234.5f, 617);
    setFigures(d.add(14, "Turret"), 20.25f, 40);
    setFigures(d.add(27, "Hull module"), 7, 3);     // hit points, but no area entry
    setFigures(d.add(23, "Cargo"), 30, 15);         // neither
    setFigures(d.add(40, "Ducted rotor"), 1.5f, 1); // both
    ExportContext ctx = d.context("#,##0");
    EXPECT_EQ(GetSurfaceAreaOutput(ctx), "Body 1,235. Turret 20. Ducted rotor 2. total 1,256.");
    EXPECT_EQ(GetHitPointOutput(ctx), "Body 617, Turret 40, Hull module 3, Ducted rotor 1.");
}

TEST(BodySections, FractionalHitPointsAreWrittenPlainWhateverTheFormatCode) {
    ExportDesign d(kindsWith([](KindTable& t) { t.extend(14).with({Sng("HitPoints")}); }));
    setFigures(d.body(), 10, 5);
    d.add(14, "Turret").setFigure(member::HitPoints, 12.5f);
    EXPECT_EQ(GetHitPointOutput(d.context("#,##0.0000")), "Body 5, Turret 12.5.");
    EXPECT_EQ(GetHitPointOutput(d.context("#,##0")), "Body 5, Turret 12.5.");
}

TEST(BodySections, StructureWritesEachLineThatDiffersFromTheBodys) {
    ExportDesign d;
    d.add(14, "Turret").set("Description", Value("Body")); // same line as the body: left out
    d.add(3, "Wheels").set("Description", Value("body"));  // differs only in case: written
    Component& pod = d.add(13, "Pod");
    pod.set("FrameStrength", Value("heavy"));
    d.add(11, "Open mount").set("Materials", Value("cheap")); // not a walked kind
    d.add(16, "Radome").set("Materials", Value("cheap"));     // not a walked kind
    EXPECT_EQ(GetStructureOutput(d.context()), "Body - medium frame with standard materials. "
                                               " body - medium frame with standard materials. "
                                               " pod - heavy frame with standard materials. ");
}

TEST(BodySections, StructureGoesOnWithoutALineItCannotBuild) {
    ExportDesign d(kindsWith([](KindTable& t) { dropMember(t, 1, "Materials"); }));
    d.add(13, "Pod");
    // Without the body's line every line that can be built follows a blank.
    EXPECT_EQ(GetStructureOutput(d.context()), " pod - medium frame with standard materials. ");
}

TEST(BodySections, SpaceListsCargoThenAccessThenEmptySpace) {
    ExportDesign d;
    d.body().set("EmptySpace", Value(10.0f));
    ExportContext ctx = d.context("standard");
    EXPECT_EQ(GetSpaceOutput(ctx), "Space:  Empty space (Body 10.00 cf).");

    d.add(14, "Turret").setFigure(member::AccessSpace, 2.5f);
    EXPECT_EQ(GetSpaceOutput(ctx),
              "Space:  Access space (Turret 2.50 cf). Empty space (Body 10.00 cf).");

    Component& cargo = d.add(23, "Cargo");
    std::string cargoText = cargo.get("PrintOutput").toString();
    d.add(23, "Hold");
    std::string holdText = d.item("4_").get("PrintOutput").toString();
    EXPECT_EQ(GetSpaceOutput(ctx), "Space: " + cargoText + " " + holdText +
                                       " Access space (Turret 2.50 cf)."
                                       " Empty space (Body 10.00 cf).");
}

TEST(BodySections, SpaceFiguresUseTheFormatCodeAndSkipWhatCannotBeRead) {
    ExportDesign d(kindsWith([](KindTable& t) { dropMember(t, 14, "EmptySpace"); }));
    d.body().set("EmptySpace", Value(1234.5f));
    Component& turret = d.add(14, "Turret");
    turret.setFigure(member::AccessSpace, 0.25f);
    d.add(13, "Pod").set("EmptySpace", Value(3.0f));
    EXPECT_EQ(GetSpaceOutput(d.context("#,##0.0")),
              "Space:  Access space (Turret 0.3 cf). Empty space (Body 1,234.5 cf, Pod 3.0 cf).");
}

TEST(BodySections, HullOptionsComeInTheirOrderThenTheSlopes) {
    ExportDesign d;
    Component& body = d.body();
    body.set("FloatationHull", Value(true));
    store(body, "FloatationRating", Value(int32_t(1234)));
    body.set("SubmarineLines", Value(true));
    body.set("HydrodynamicLines", Value("good"));
    body.set("Catamaran", Value(true));
    body.set("Trimaran", Value(true));
    body.set("StreamLining", Value("fair"));
    body.set("SlopeF", Value("30 degrees"));
    body.set("SlopeR", Value("60 degrees"));
    d.add(10, "Superstructure"); // no slope chosen: no sentence
    d.add(15, "Popturret").set("SlopeB", Value("60 degrees"));
    d.add(14, "Turret").set("SlopeL", Value("30 degrees"));
    EXPECT_EQ(GetHullFeatureOutput(d.context()),
              " Floatation hull (rating 1234 lbs). Submarine lines. good hydrodynamic lines."
              " Catamaran. Trimaran. fair streamlining."
              " Slope on Body: front 30 degrees, right 60 degrees."
              " Slope on popturret: back 60 degrees."
              " Slope on turret: left 30 degrees.");
}

TEST(BodySections, HullFeaturesFailWhenTheBodyLacksAnOption) {
    ExportDesign d(kindsWith([](KindTable& t) { dropMember(t, 1, "Trimaran"); }));
    EXPECT_EQ(errorOf([&] { GetHullFeatureOutput(d.context()); }), err::NotSupported);
}

TEST(BodySections, StructuralOptionsWriteInstabilityAndSuspensionOnce) {
    ExportDesign d;
    d.body().set("Compartmentalization", Value("heavy"));
    Component& wing1 = d.add(6, "Left wing");
    wing1.set("Folding", Value(true));
    wing1.set("ControlledInstability", Value(true));
    Component& wing2 = d.add(6, "Right wing");
    wing2.set("VariableSweep", Value("automatic"));
    wing2.set("ControlledInstability", Value(true));
    Component& rotor = d.add(7, "Rotor");
    rotor.set("Folding", Value(true));
    rotor.set("ControlledInstability", Value(true));
    d.add(2, "Skids").set("ImprovedSuspension", Value(true));
    Component& wheels = d.add(3, "Wheels");
    wheels.set("ImprovedSuspension", Value(true));
    wheels.set("ImprovedBrakes", Value(true));
    wheels.set("AllwheelSteering", Value(true));
    wheels.set("Smartwheels", Value(true));
    d.add(14, "Turret").set("Compartmentalization", Value("total"));
    EXPECT_EQ(GetStructuralOptionsOutput(d.context()),
              "Structural Options:  heavy compartmentalization in Body. Folding wings."
              " Controlled instability. automatic variable sweep wings. Folding rotors."
              " Improved Suspension. Improved Brakes. All wheel steering. Smart wheels."
              " total compartmentalization in Turret.");
}

TEST(BodySections, AVariableSweepValueIsSetOffByABlank) {
    ExportDesign d;
    d.add(6, "Wing").set("VariableSweep", Value("automatic"));
    EXPECT_EQ(GetStructuralOptionsOutput(d.context()),
              "Structural Options:  automatic variable sweep wings.");
    d.body().set("Compartmentalization", Value("heavy"));
    EXPECT_EQ(GetStructuralOptionsOutput(d.context()),
              "Structural Options:  heavy compartmentalization in Body."
              " automatic variable sweep wings.");
}

TEST(BodySections, StructuralOptionsGoOnWithoutAnOptionTheKindLacks) {
    ExportDesign d(kindsWith([](KindTable& t) { dropMember(t, 6, "ControlledInstability"); }));
    d.add(6, "Wing").set("Folding", Value(true));
    Component& rotor = d.add(7, "Rotor");
    rotor.set("ControlledInstability", Value(true));
    EXPECT_EQ(GetStructuralOptionsOutput(d.context()),
              "Structural Options:  Folding wings. Controlled instability.");
}

TEST(BodySections, ArmorNamesTheComponentItCoversOnePerLine) {
    ExportDesign d;
    Component& bodyArmor = d.add(30, "Hull armor");
    Component& turret = d.add(14, "Turret");
    Component& turretArmor = d.add(32, "Facing", turret.key());
    d.add(37, "Solar panels"); // not armour
    EXPECT_EQ(GetArmorOutput(d.context()),
              "Body armor: " + bodyArmor.get("PrintOutput").toString() + "\r\n" +
                  "Turret armor: " + turretArmor.get("PrintOutput").toString() + "\r\n");
}

TEST(BodySections, ArmorFailsWhenItsParentIsGone) {
    ExportDesign d;
    Component& turret = d.add(14, "Turret");
    d.add(41, "Weapon armor", turret.key());
    d.engine().components().Remove(turret.key());
    EXPECT_EQ(errorOf([&] { GetArmorOutput(d.context()); }), err::InvalidCall);
}
