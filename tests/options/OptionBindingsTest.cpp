#include "options/OptionBindings.h"

#include "engine/KindTable.h"

#include <gtest/gtest.h>

#include <string>

namespace corvanta {
namespace {

// A control bound to a member the body lacks, or cannot take, fails every
// Apply; the bindings and the engine's body must agree.
TEST(OptionBindings, EveryBoundMemberIsAWritableMemberOfTheBody) {
    const KindDef* body = KindTable::standard().find(1);
    ASSERT_NE(body, nullptr);
    for (const OptionBinding& b : optionBindings()) {
        if (b.member.empty())
            continue;
        SCOPED_TRACE(b.control + " -> " + b.member);
        const int index = body->findMember(b.member);
        ASSERT_GE(index, 0);
        EXPECT_EQ(body->members[static_cast<size_t>(index)].flags & ReadOnly, 0u);
    }
    // Read by the rules and the status bar.
    for (const char* read :
         {"TL", "liftingbody", "OptionsWeight", "OptionsCost", "UsualInternalPayload"})
        EXPECT_GE(body->findMember(read), 0) << read;
}

} // namespace
} // namespace corvanta
