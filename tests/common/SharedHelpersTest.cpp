/*
 * Checks the small shared helpers: a maximum, the folder part of a path, a pause run on a clock
 * the caller supplies, and warnings sent to whichever panel is installed. The pause test passes
 * its own clock and pump, so no real time goes by.
 */
#include "common/SharedHelpers.h"
#include "common/Warnings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvanta;

TEST(SharedHelpers, MaxValueTakesTheSecondWhenEqual) {
    EXPECT_EQ(MaxValue(4, 3), 4);
    EXPECT_EQ(MaxValue(3, 4), 4);
    // Equal values give the second argument, not the first.
    struct Tagged {
        int v;
        char tag;
        // 3 > 3 is false, so the second argument, tagged 'b', comes back.
        bool operator>(const Tagged& o) const { return v > o.v; }
    };
    EXPECT_EQ(MaxValue(Tagged{3, 'a'}, Tagged{3, 'b'}).tag, 'b');
}

TEST(SharedHelpers, ExtractPathKeepsTheFolderWithItsSeparator) {
    EXPECT_EQ(ExtractPath("/home/ann/designs/tank.veh"), "/home/ann/designs/");
    EXPECT_EQ(ExtractPath("tank.veh"), "");
    EXPECT_EQ(ExtractPath("/tank.veh"), "/");
    EXPECT_EQ(ExtractPath(""), "");
}

TEST(SharedHelpers, PauseCountsAcrossMidnight) {
    // Started half a second before midnight, a pause of 1.5 s ends about one
    // second after midnight, not a day later.
    double clock = 86399.5;
    int pumps = 0;
    PauseWith(
        1.5f, [&] { return clock; },
        [&] {
            ++pumps;
            // Two pumps take the clock from 86399.5 to 86400.0, which wraps to 0; four more bring
            // it to 1.0, six in all.
            clock += 0.25;
            if (clock >= 86400.0)
                clock -= 86400.0;
        });
    // The tolerance is just over one step of 0.25, so one pump too many still passes.
    EXPECT_NEAR(clock, 1.0, 0.26);
    EXPECT_GE(pumps, 6);
    EXPECT_DOUBLE_EQ(elapsedAcrossMidnight(86399.5, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(elapsedAcrossMidnight(10.0, 12.5), 2.5);
}

TEST(SharedHelpers, WarningsGoToTheInstalledPanel) {
    struct Panel : WarningSink {
        std::vector<std::pair<int, std::string>> got;
        void addWarning(int level, const std::string& text) override {
            got.emplace_back(level, text);
        }
    } panel;
    AddWarning(1, "dropped: no panel yet");
    setWarningSink(&panel);
    AddWarning(2, "'@' is a reserved character.");
    // The panel is a local, so the sink must let go of it before the test returns.
    setWarningSink(nullptr);
    ASSERT_EQ(panel.got.size(), 1u);
    EXPECT_EQ(panel.got[0].first, 2);
    EXPECT_EQ(panel.got[0].second, "'@' is a reserved character.");
}
