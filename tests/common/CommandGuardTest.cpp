/*
 * Checks that runCommand turns an exception into one warning line naming the command and lets the
 * next command run. An Error shows its number before the description, another exception only its
 * text.
 */
#include "common/Error.h"
#include "common/Warnings.h"
#include "common/CommandGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace corvanta;

namespace {
struct Panel : WarningSink {
    std::vector<std::string> lines;
    void addWarning(int, const std::string& text) override { lines.push_back(text); }
};
} // namespace

TEST(CommandGuard, ReportsAnUntrappedFailureAndGoesOn) {
    Panel panel;
    setWarningSink(&panel);
    bool after = false;
    runCommand("mnuDelete_Click", [] { throw Error(err::InvalidCall); });
    runCommand("mnuPaste_Click", [] { throw std::runtime_error("disk full"); });
    runCommand("mnuRevert_Click", [&] { after = true; });
    // The panel is a local object, so the sink is cleared before it goes out of scope.
    setWarningSink(nullptr);
    ASSERT_EQ(panel.lines.size(), 2u);
    EXPECT_EQ(panel.lines[0], "Error in mnuDelete_Click:  5 Invalid procedure call or argument");
    EXPECT_EQ(panel.lines[1], "Error in mnuPaste_Click:  disk full");
    EXPECT_TRUE(after);
}
