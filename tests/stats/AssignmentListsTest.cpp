/*
 * Exercises three keyed row lists, for owners, members and candidates, together with the key of
 * the current owner. A listener keeps its own copy of the rows, built from notifications alone,
 * and several tests end by comparing that copy with the lists, so a change that is not announced,
 * or announced at the wrong place, shows up there. The tests follow the order of clicks in a
 * dialog: an owner is selected, candidates are linked to it, and members are unlinked again.
 */
#include "stats/AssignmentLists.h"

#include "common/Error.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvanta {
namespace {

using testing::errorOf;
using Keys = std::vector<std::string>;
using Use = AssignmentLists::CandidateUse;
using Outcome = AssignmentLists::LinkOutcome;

constexpr auto Owners = AssignmentList::Owners;
constexpr auto Members = AssignmentList::Members;
constexpr auto Candidates = AssignmentList::Candidates;

// A view that knows the lists only from what it is told.
class MirrorView : public AssignmentLists::Listener {
public:
    // Indexed by the numeric value of the list, so the enumerators must stay within 0 to 2.
    std::vector<AssignmentRow> rows[3];

    void rowAdded(AssignmentList l, const AssignmentRow& row) override { of(l).push_back(row); }
    // The index is the row's place before the removal, since the copy still holds the row at this
    // point and erases by place, not by key.
    void rowRemoved(AssignmentList l, std::size_t index) override {
        of(l).erase(of(l).begin() + static_cast<std::ptrdiff_t>(index));
    }
    void listCleared(AssignmentList l) override { of(l).clear(); }
    void cellChanged(AssignmentList l, std::size_t index, std::size_t column,
                     const std::string& text) override {
        // Columns count from 1, as the row's own text is not among the sub items. Column 3 on a
        // row with one sub item grows the vector to three and writes place 2; a column of 0 would
        // wrap round below.
        AssignmentRow& r = of(l).at(index);
        if (r.subItems.size() < column)
            r.subItems.resize(column);
        r.subItems[column - 1] = text;
    }
    std::vector<AssignmentRow>& of(AssignmentList l) { return rows[static_cast<int>(l)]; }
};

Keys keys(const AssignmentLists& lists, AssignmentList l) {
    Keys out;
    for (const AssignmentRow& r : lists.rows(l))
        out.push_back(r.key);
    return out;
}

// Plants "P1" and "P2", candidates "C1" to "C3" with one figure each.
class AssignmentListsTest : public ::testing::Test {
protected:
    AssignmentListsTest() {
        // The listener goes in before the first row, because the copy starts empty and would lack
        // anything added earlier.
        lists.setListener(&view);
        lists.addRow(Owners, {"P1", "Plant 1", {"10", "10"}});
        lists.addRow(Owners, {"P2", "Plant 2", {"20", "5"}});
        for (const char* c : {"C1", "C2", "C3"})
            lists.addRow(Candidates, {c, std::string("Consumer ") + c, {"1.5"}});
    }
    // Order counts as well, so a removal reported at the wrong index fails even where the number
    // of rows agrees.
    void expectMirrored() {
        for (AssignmentList l : {Owners, Members, Candidates})
            EXPECT_EQ(view.of(l), lists.rows(l)) << static_cast<int>(l);
    }

    AssignmentLists lists;
    MirrorView view;
};

TEST_F(AssignmentListsTest, AKeyIsUniqueWithinItsListWhateverItsCase) {
    // The refused row must leave no trace, neither in the list nor, by way of a notification, in
    // the copy.
    EXPECT_EQ(errorOf([&] { lists.addRow(Owners, {"p1", "again", {}}); }), err::TreeKeyNotUnique);
    EXPECT_EQ(keys(lists, Owners), (Keys{"P1", "P2"}));
    // The same key may stand in another list.
    lists.addRow(Members, {"P1", "Plant 1", {}});
    EXPECT_EQ(lists.row(Members, "p1").text, "Plant 1");
    EXPECT_EQ(errorOf([&] { lists.row(Members, "P2"); }), err::TreeElementNotFound);
    // A key is looked up in the named list alone: P1 stands in Owners and Members, yet it cannot
    // be removed from Candidates.
    EXPECT_EQ(errorOf([&] { lists.removeRow(Candidates, "P1"); }), err::TreeElementNotFound);
    EXPECT_EQ(errorOf([&] { lists.setCell(Owners, "P9", 1, "x"); }), err::TreeElementNotFound);
    expectMirrored();
}

TEST(AssignmentListsSettleTest, TheCurrentOwnerIsOneTheListHolds) {
    struct Case {
        Keys owners;
        std::string current;
        std::string settled;
    };
    // A listed key stays, and an empty or unlisted one gives way to the first owner: with P1 and
    // P2 listed, "gone" settles to P1. Without owners the result is the empty key.
    const Case cases[] = {
        {{}, "", ""},
        {{}, "P1", ""},
        {{"P1", "P2"}, "", "P1"},
        {{"P1", "P2"}, "P2", "P2"},
        {{"P1", "P2"}, "gone", "P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        AssignmentLists lists;
        for (const std::string& k : c.owners)
            lists.addRow(Owners, {k, k, {}});
        // A key that no owner has is accepted here; settling corrects it afterwards, and stores
        // the result as well as returning it.
        lists.setCurrentKey(c.current);
        EXPECT_EQ(lists.settleCurrentOwner(), c.settled);
        EXPECT_EQ(lists.CurrentKey(), c.settled);
    }
}

TEST_F(AssignmentListsTest, WithoutACurrentOwnerACandidateClickChangesNothing) {
    // The fixture fills the owners but selects none, so there is no owner to link to.
    EXPECT_EQ(lists.linkCandidate("C1", Use::TakeCandidate), Outcome::NoCurrentOwner);
    EXPECT_TRUE(lists.rows(Members).empty());
    EXPECT_EQ(keys(lists, Candidates), (Keys{"C1", "C2", "C3"}));
    // Also for a key no list holds: the owner is asked for first.
    EXPECT_EQ(lists.linkCandidate("none", Use::KeepCandidate), Outcome::NoCurrentOwner);
}

TEST_F(AssignmentListsTest, LinkingTakesOrKeepsTheCandidateAsTheDialogWants) {
    lists.selectOwner("P1");
    EXPECT_EQ(lists.linkCandidate("C2", Use::TakeCandidate), Outcome::Linked);
    // The row moves with its text and sub items and goes to the end of the members.
    EXPECT_EQ(lists.rows(Members).back(), (AssignmentRow{"C2", "Consumer C2", {"1.5"}}));
    EXPECT_EQ(keys(lists, Candidates), (Keys{"C1", "C3"}));

    // With KeepCandidate the row is copied, so C3 now stands in both lists.
    EXPECT_EQ(lists.linkCandidate("C3", Use::KeepCandidate), Outcome::Linked);
    EXPECT_EQ(keys(lists, Members), (Keys{"C2", "C3"}));
    EXPECT_EQ(keys(lists, Candidates), (Keys{"C1", "C3"}));

    // Membership is tested before the candidate is taken, so C3 stays among the candidates even
    // though TakeCandidate is asked for.
    EXPECT_EQ(lists.linkCandidate("c3", Use::TakeCandidate), Outcome::AlreadyMember);
    EXPECT_EQ(keys(lists, Members), (Keys{"C2", "C3"}));
    EXPECT_EQ(keys(lists, Candidates), (Keys{"C1", "C3"}));

    // C2 is a member but no longer a candidate. The error instead of AlreadyMember shows that the
    // candidate is looked up before membership is tested.
    EXPECT_EQ(errorOf([&] { lists.linkCandidate("C2", Use::TakeCandidate); }),
              err::TreeElementNotFound);
    expectMirrored();
}

TEST_F(AssignmentListsTest, UnlinkingHandsBackTheRowAndAnOwnerClickDropsTheMembers) {
    lists.selectOwner("P1");
    lists.linkCandidate("C1", Use::TakeCandidate);
    lists.linkCandidate("C2", Use::TakeCandidate);

    // The row is handed to the caller and does not return to the candidates by itself, which is
    // why C1 is still absent from them at the end.
    const AssignmentRow row = lists.unlinkMember("C1");
    EXPECT_EQ(row, (AssignmentRow{"C1", "Consumer C1", {"1.5"}}));
    EXPECT_EQ(keys(lists, Members), Keys{"C2"});
    EXPECT_EQ(errorOf([&] { lists.unlinkMember("C1"); }), err::TreeElementNotFound);

    // Dropping the members does not give them back either: C2 leaves the members here and the
    // candidates keep C3 alone.
    lists.selectOwner("P2");
    EXPECT_EQ(lists.CurrentKey(), "P2");
    EXPECT_TRUE(lists.rows(Members).empty());
    EXPECT_EQ(keys(lists, Candidates), Keys{"C3"});
    expectMirrored();
}

TEST_F(AssignmentListsTest, ACellBeyondTheRowsColumnsIsAddedWithEmptyOnesBefore) {
    // The row has one sub item, so column 2 is filled with an empty text before column 3 is
    // written. The copy has to pad in the same way to stay equal.
    lists.setCell(Candidates, "C1", 3, "x");
    EXPECT_EQ(lists.row(Candidates, "C1").subItems, (std::vector<std::string>{"1.5", "", "x"}));
    lists.setCell(Owners, "p2", 2, "-0.75");
    EXPECT_EQ(lists.row(Owners, "P2").subItems, (std::vector<std::string>{"20", "-0.75"}));
    expectMirrored();
}

TEST(AssignmentListsKeysTest, AListWhoseFirstElementIsEmptyHoldsNoKeys) {
    EXPECT_TRUE(AssignmentLists::listedKeys({}).empty());
    // The first element alone decides, so {"", "2_"} counts as empty although a key follows. The
    // engine gives an emptied keychain as one empty string, which must not be taken for a key.
    EXPECT_TRUE(AssignmentLists::listedKeys({""}).empty());
    EXPECT_TRUE(AssignmentLists::listedKeys({"", "2_"}).empty());
    EXPECT_EQ(AssignmentLists::listedKeys({"3_", "2_"}), (Keys{"3_", "2_"}));
}

} // namespace
} // namespace corvanta
