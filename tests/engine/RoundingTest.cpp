/*
 * Tests the rounding of doubles to 16-bit and 32-bit whole numbers, first directly and then
 * through members of the engine that depend on it. Halves go away from zero, results too large
 * stop at the end of the type's range, and NaN and the infinities become 0. The engine tests feed
 * extreme inputs into a gun, a laser and a part of user-given weight to see that the figures read
 * from them stay within bounds.
 */
#include "engine/Rounding.h"

#include "engine/DesignEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace corvanta {
// googletest finds this by argument-dependent lookup, so it has to be in the namespace of Value.
// Printing the type too tells apart two values whose text is the same.
static void PrintTo(const Value& value, std::ostream* os) {
    *os << valueTypeName(value.type()) << " " << value.toString();
}
} // namespace corvanta

using namespace corvanta;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kLongMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kLongMax = std::numeric_limits<int32_t>::max();

// Seventeen significant digits tell any two doubles apart, so 0.49999999999999994 doesn't show up
// as 0.5 in a failure.
std::string exactly(double v) {
    std::ostringstream out;
    out << std::setprecision(17) << v;
    return out.str();
}

} // namespace

TEST(RoundingTest, HalvesGoAwayFromZeroAndTheRangeEndsHold) {
    struct Case {
        double in;
        int16_t integer;
        int32_t longValue;
    };
    // 0.49999999999999994 catches rounding done as floor(x + 0.5), because that sum itself rounds
    // to 1.0. 32767.5 becomes 32768, which fits the Long but is held at 32767 in the Integer.
    const Case cases[] = {
        {0.0, 0, 0},
        {0.4, 0, 0},
        {0.49999999999999994, 0, 0},
        {0.5, 1, 1},
        {-0.5, -1, -1},
        {1.5, 2, 2},
        {-1.5, -2, -2},
        {2.5, 3, 3}, // not to the even neighbour
        {-2.5, -3, -3},
        {-7.6, -8, -8},
        {32766.5, 32767, 32767},
        {32767.4, 32767, 32767},
        {32767.5, 32767, 32768},
        {-32768.4, -32768, -32768},
        {-32768.5, -32768, -32769},
        {1.0e9, 32767, 1000000000},
        {2.1e9, 32767, 2100000000},
        {2147483647.4, 32767, kLongMax},
        {2147483647.5, 32767, kLongMax},
        {-2147483648.5, -32768, kLongMin},
        {1.0e300, 32767, kLongMax},
        {-std::numeric_limits<double>::max(), -32768, kLongMin},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(exactly(c.in));
        EXPECT_EQ(roundInteger(c.in), c.integer);
        EXPECT_EQ(roundLong(c.in), c.longValue);
    }
}

namespace {

class WholeFigureMembersTest : public ::testing::Test {
protected:
    DesignEngine engine;
    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }
    Component& add(int16_t kind, const std::string& key) {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. After a
        // refused part, the lookup in the next line raises an error of its own.
        EXPECT_TRUE(engine.AddComponent(kind, key, "1_", 0, "part", false)) << kind;
        return engine.components().Item(key);
    }
};

} // namespace

TEST_F(WholeFigureMembersTest, TheHandCrankedGunsRateOfFireFollowsTheOperator) {
    // Half the operator's DX + Skill, within 1 to 20.
    Component& gun = add(123, "2_");
    struct Case {
        float skill;
        const char* rof;
    };
    // 12 gives 6, 13 gives 6.5 and so 7, and 100 gives 50, cut to 20. Positive infinity ends at 1
    // and not at 20, in line with rounding it to 0 first and applying the limits afterwards.
    const Case cases[] = {
        {12.0f, "6"},
        {13.0f, "7"}, // 6.5
        {100.0f, "20"},
        {std::numeric_limits<float>::quiet_NaN(), "1"},
        {std::numeric_limits<float>::infinity(), "1"},
        {-std::numeric_limits<float>::infinity(), "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        gun.set("DXPlusSkill", Value(c.skill));
        EXPECT_EQ(gun.get("sRoF"), Value(c.rof));
    }
}

TEST_F(WholeFigureMembersTest, ABeamsRangesStopAtTheLongMaximum) {
    // A laser reaches 300 yards at 1 kJ, times the square root of its output.
    Component& laser = add(129, "2_");
    // The root of 4 is 2, so half damage is 2 * 300 = 600 yards and the maximum is twice that.
    laser.set("BeamOutput", Value(4.0f));
    EXPECT_EQ(laser.get("halfDamage"), Value(int32_t{600}));
    EXPECT_EQ(laser.get("MaxRange"), Value(int32_t{1200}));
    // The root of 1e14 is 1e7, and times 300 that is 3e9, beyond the Long maximum of 2147483647.
    laser.set("BeamOutput", Value(1.0e14f));
    EXPECT_EQ(laser.get("halfDamage"), Value(kLongMax));
    EXPECT_EQ(laser.get("MaxRange"), Value(kLongMax));
}

TEST_F(WholeFigureMembersTest, AWeightThatIsNoNumberLeavesTheRecommendedCrewWhole) {
    Component& custom = add(1000, "2_");
    // The NaN reaches the body's EmptyWeight through RecalculateVehicle, which therefore has to
    // run before the crew is worked out.
    custom.set("UserWeight", Value(kNaN));
    engine.RecalculateVehicle();
    Component& body = engine.components().Item("1_");
    // Without this check the test could pass on an ordinary weight and prove nothing about NaN.
    ASSERT_TRUE(std::isnan(body.get("EmptyWeight").toDouble())); // what the crew is worked from
    engine.RecalculateRecommendedCrew();
    EXPECT_EQ(body.get("NumMechanics").toDouble(), 0.0);
    EXPECT_EQ(body.get("numcaptains").toDouble(), 0.0);
}
