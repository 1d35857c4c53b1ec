/*
 * Tests the figures the engine works out for a whole vehicle: weight, volume, price, structural
 * options, placement of parts, printed text and stall speed. Changes to parts or body settings
 * show in the body's totals after RecalculateVehicle, whereas LocationCheck and PrintOutput are
 * read here straight after a change. Most checks compare a figure with the one before the change,
 * so they hold the direction of a rule and leave its exact numbers free.
 */
#include "engine/DesignEngine.h"
#include "engine/Rules.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

class RulesTest : public ::testing::Test {
protected:
    DesignEngine engine;
    Component& body() { return engine.components().Item("1_"); }
    // Reads a numeric member as a float whatever its own type, so that Single and Long figures can
    // be compared alike.
    float num(const char* member) { return static_cast<float>(body().get(member).toDouble()); }
    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }
};

} // namespace

TEST_F(RulesTest, AnEmptyBodyHasTheEmptyVehiclesFigures) {
    engine.RecalculateVehicle();
    EXPECT_EQ(body().get("TotalPrice"), Value(0.0f));
    EXPECT_EQ(body().get("StructuralHealth"), Value(int32_t(0)));
    // The same value that sizeModifierFor gives for a volume of 0.
    EXPECT_EQ(body().get("SizeModifier"), Value(int16_t(-4)));
    EXPECT_EQ(body().get("TotalVolume"), Value(0.0f));
    EXPECT_EQ(body().get("EmptyWeight"), Value(0.0f));
    EXPECT_EQ(body().get("TotalGeneratedPower"), Value(0.0f));
}

TEST_F(RulesTest, AddingPartsRaisesWeightVolumeAndPrice) {
    ASSERT_TRUE(engine.AddComponent(316, "2_", "1_", 58, "system", false));
    engine.RecalculateVehicle();
    float weight = num("EmptyWeight"), volume = num("TotalVolume"), price = num("TotalPrice");
    // The system by itself is 50 lbs, 3 cf and $2,000, as its printed line shows further down.
    // Being strictly greater is what proves that the body adds a share of its own.
    EXPECT_GT(weight, 50.0f); // the system plus the body that now houses it
    EXPECT_GT(volume, 3.0f);
    EXPECT_GT(price, 2000.0f);
    EXPECT_GT(num("StructuralHealth"), 0.0f);
    EXPECT_FLOAT_EQ(num("LoadedMass"), num("LoadedWeight") / 2000);
    // The price stored by the recalculation and the one worked out on request must agree.
    EXPECT_FLOAT_EQ(price, engine.CalculateTotalPrice());
    EXPECT_FLOAT_EQ(num("TotalContinuousPowerConsumption"), 0.1f);

    ASSERT_TRUE(engine.AddComponent(14, "3_", "1_", 24, "turret", false));
    engine.RecalculateVehicle();
    EXPECT_GT(num("EmptyWeight"), weight);
    EXPECT_GT(num("TotalVolume"), volume);
    EXPECT_GT(num("TotalPrice"), price);
}

TEST_F(RulesTest, StructuralOptionsChangeTheBody) {
    ASSERT_TRUE(engine.AddComponent(316, "2_", "1_", 58, "system", false));
    engine.RecalculateVehicle();
    float medium = num("EmptyWeight");
    body().set("FrameStrength", Value("heavy"));
    engine.RecalculateVehicle();
    EXPECT_GT(num("EmptyWeight"), medium);
    float cost = num("TotalPrice");
    // The changes pile up: the frame is still heavy here, and the later TL step keeps both. Each
    // comparison is therefore with the figure just before it, not with the plain body.
    body().set("Robotic", Value(true));
    engine.RecalculateVehicle();
    EXPECT_GT(num("TotalPrice"), cost);
    float tl7 = num("TotalPrice");
    body().set("TL", Value(int16_t(12)));
    engine.RecalculateVehicle();
    EXPECT_GT(num("TotalPrice"), tl7);
}

TEST_F(RulesTest, SurfaceAreaTableRoundsTheVolumeUp) {
    // A cube of volume 8 has sides of 2, and so a surface of 6 * 4 = 24.
    EXPECT_FLOAT_EQ(rules::surfaceAreaFor(8, false), 24.0f);
    EXPECT_FLOAT_EQ(rules::surfaceAreaFor(3, true), rules::surfaceAreaFor(5, false));
    EXPECT_FLOAT_EQ(rules::surfaceAreaFor(0, true), 0.0f);
    EXPECT_EQ(rules::sizeModifierFor(0), -4);
    EXPECT_EQ(rules::sizeModifierFor(8), 0);
    EXPECT_GT(rules::sizeModifierFor(8000), rules::sizeModifierFor(8));
}

TEST_F(RulesTest, PlacementFollowsTheKindsParents) {
    ASSERT_TRUE(engine.AddComponent(5, "2_", "1_", 12, "leg", false));
    ASSERT_TRUE(engine.AddComponent(203, "3_", "2_", 110, "leg motor", false));
    ASSERT_TRUE(engine.AddComponent(14, "4_", "1_", 24, "turret", false));
    Component& motor = engine.components().Item("3_");
    EXPECT_EQ(motor.get("LocationCheck"), Value(true));
    EXPECT_EQ(motor.get("ParentDatatype"), Value(int16_t(5)));
    // Setting Parent accepts a place where the part doesn't belong, and even a key that doesn't
    // exist. The mistake shows in LocationCheck, which is up to date at the next read without a
    // recalculation.
    motor.set("Parent", Value("4_")); // a leg motor belongs on a leg
    EXPECT_EQ(motor.get("LocationCheck"), Value(false));
    motor.set("Parent", Value("99_"));
    EXPECT_EQ(motor.get("LocationCheck"), Value(false));
    Component& turret = engine.components().Item("4_");
    turret.set("Parent", Value("2_")); // a structure may sit on a structure
    EXPECT_EQ(turret.get("LocationCheck"), Value(true));
    // "3_" is the leg motor, which is not a structure and so can't carry a turret.
    turret.set("Parent", Value("3_"));
    EXPECT_EQ(turret.get("LocationCheck"), Value(false));
    // The body has no parent and still counts as properly placed.
    EXPECT_EQ(body().get("LocationCheck"), Value(true));
}

TEST_F(RulesTest, ACycleOfParentsDoesNotHang) {
    ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "turret", false));
    ASSERT_TRUE(engine.AddComponent(14, "3_", "2_", 24, "turret", false));
    // Now "2_" and "3_" are each other's parent and neither leads to the body, so a walk up the
    // parents that waits to reach the top would never end.
    engine.components().Item("2_").set("Parent", Value("3_"));
    engine.RecalculateVehicle();
    // Coming back from the recalculation is the whole test; no figure is checked.
    SUCCEED();
}

TEST_F(RulesTest, PrintOutputFollowsTheFormatCode) {
    ASSERT_TRUE(engine.AddComponent(316, "2_", "1_", 58, "Pilot system", false));
    Component& c = engine.components().Item("2_");
    engine.SetFormatCode("#,##0");
    std::string whole = c.get("PrintOutput").toString();
    // rfind with position 0 can match at the very start and nowhere else, so this tests the
    // beginning of the line and leaves what follows the price open.
    EXPECT_EQ(whole.rfind("Pilot system (non form fitting battlesuit system): 50 lbs, 3 cf, $2,000", 0),
              0u)
        << whole;
    // The text is made anew with the current format code, without a recalculation in between.
    engine.SetFormatCode("#,##0.000");
    EXPECT_NE(c.get("PrintOutput").toString().find("50.000 lbs"), std::string::npos);
}

// Every profile of a recalculation flies on the wing area of the design.
TEST_F(RulesTest, WingsLowerTheStallSpeedOfEveryAirProfile) {
    // A body with nothing in it comes out at zero weight and volume, so it is given some space
    // before stall speeds are compared.
    body().set("EmptySpace", Value(1000.0f));
    for (const char* name : {"Cruise", "Combat"}) {
        ASSERT_TRUE(engine.AddComponent(999, name, "", 0, name, false));
        engine.components().Item(name).set("PerformanceType", Value("Air"));
    }
    // The vehicle's totals are brought up to date first, and then each profile works out its
    // performance from them. In the other order a profile would miss wings that were just added.
    auto stallSpeeds = [&] {
        engine.RecalculateVehicle();
        std::vector<double> speeds;
        for (const char* name : {"Cruise", "Combat"}) {
            Component& profile = engine.components().Item(name);
            profile.call("CalcPerformance");
            speeds.push_back(profile.get("aStallSpeed").toDouble());
        }
        return speeds;
    };
    const std::vector<double> without = stallSpeeds();
    ASSERT_TRUE(engine.AddComponent(6, "2_", "1_", 18, "wing", false));
    ASSERT_TRUE(engine.AddComponent(6, "3_", "1_", 18, "wing", false));
    const std::vector<double> with = stallSpeeds();
    for (size_t i = 0; i < 2; ++i) {
        // A stall speed of 0 without wings would leave nothing to lower, so this makes sure the
        // next comparison means something.
        EXPECT_GT(without[i], 0.0) << i;
        EXPECT_LT(with[i], without[i]) << i;
    }
    // Both profiles have the same settings, so the speeds must be identical. A wing area that was
    // used up or added to from one profile to the next would make them differ.
    EXPECT_EQ(with[0], with[1]);
}
