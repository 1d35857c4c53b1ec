/*
 * Pins down by fixed examples how a version text is raised and which number it stands for.
 */
#include "options/VehicleVersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace corvanta {
namespace {

// A save raises the version by 0.01 and keeps the way it was written.
TEST(VehicleVersion, ASaveRaisesTheTextByOneHundredth) {
    // At least two decimals come out and a third is kept, so 2.999 + 0.01 carries to 3.009; a text
    // without digits counts as zero.
    const std::pair<const char*, const char*> cases[] = {
        {"2.10", "2.11"},        {"2.1", "2.11"},          {"2", "2.01"},      {"2.", "2.01"},
        {"1.99", "2.00"},        {"9.99", "10.00"},        {"2.105", "2.115"}, {"2.999", "3.009"},
        {"02.5", "2.51"},        {".5", "0.51"},           {"", "0.01"},       {".", "0.01"},
        {"999999", "999999.01"}, {"1E+07", "10000000.01"},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(RaisedVersion(before), after) << before;
}

TEST(VehicleVersion, TheNumberOfAVersionText) {
    EXPECT_EQ(VersionNumber("2.10"), 2.1);
    EXPECT_EQ(VersionNumber(""), 0.0);
    EXPECT_EQ(VersionNumber("."), 0.0);
    EXPECT_EQ(VersionNumber("0.00"), 0.0);
    // 1E+999 is beyond the range of a double and reads as infinity, which a hundredth cannot
    // raise, so the text stays as it is.
    EXPECT_TRUE(std::isinf(VersionNumber("1E+999")));
    EXPECT_EQ(RaisedVersion("1E+999"), "1E+999");
}

} // namespace
} // namespace corvanta
