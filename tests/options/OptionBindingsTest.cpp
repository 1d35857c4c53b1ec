#include "options/OptionBindings.h"

#include "engine/KindTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvanta {
namespace {

// A control bound to a member the body lacks, or cannot take, fails every
// Apply; the bindings and the engine's body must agree.
TEST(OptionBindings, EveryBoundMemberIsAWritableMemberOfTheBody) {
    const KindDef* body = KindTable::standard().find(1);
    ASSERT_NE(body, nullptr);
    std::set<std::string> members;
    for (const OptionBinding& b : optionBindings()) {
        if (b.member.empty())
            continue;
        SCOPED_TRACE(b.control + " -> " + b.member);
        const int index = body->findMember(b.member);
        ASSERT_GE(index, 0);
        EXPECT_EQ(body->members[static_cast<size_t>(index)].flags & ReadOnly, 0u);
        members.insert(b.member);
    }
    EXPECT_EQ(members.size(), 77u);
    // Read by the rules and the status bar.
    for (const char* read :
         {"TL", "liftingbody", "OptionsWeight", "OptionsCost", "UsualInternalPayload"})
        EXPECT_GE(body->findMember(read), 0) << read;
}

TEST(OptionBindings, WriteAndLoadOrdersLeaveNoGap) {
    std::set<int> writes;
    std::set<int> loads;
    for (const OptionBinding& b : optionBindings()) {
        if (b.write)
            writes.insert(b.write);
        loads.insert(b.load);
    }
    EXPECT_EQ(writes.size(), 75u);
    EXPECT_EQ(*writes.begin(), 1);
    EXPECT_EQ(*writes.rbegin(), 75);
    EXPECT_EQ(loads.size(), 76u);
    EXPECT_EQ(*loads.rbegin(), 76);
    int last = 0;
    for (const OptionBinding* b : loadOrder()) {
        EXPECT_GE(b->load, last);
        last = b->load;
    }
    for (const TechLevelGate& g : techLevelGates())
        EXPECT_NE(findBinding(g.control), nullptr) << g.control;
}

TEST(OptionBindings, CrewCountsLoadAndWriteInIndexOrder) {
    for (int i = 0; i < kCrewCounts; ++i) {
        const OptionBinding* b = findBinding(crewControl(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->member, crewCounts()[static_cast<size_t>(i)].member);
        EXPECT_EQ(b->write, 48 + i);
        EXPECT_EQ(b->load, 41 + i);
        EXPECT_EQ(b->filter, TextFilter::Crew);
    }
    EXPECT_STREQ(crewCounts()[kUserDefinedCrew].label, "Auxiliary Crew (user defined)");
    EXPECT_STREQ(crewCounts()[kFirstPassenger].label, "Luxury");
}

} // namespace
} // namespace corvanta
