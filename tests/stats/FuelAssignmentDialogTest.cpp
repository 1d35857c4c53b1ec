/*
 * Drives the dialog that links fuel using systems to fuel stores, by its methods as well as by the
 * keyboard. Links go straight into the design and are held at both ends, in the system and in the
 * store, so the tests compare the rows on view with the keys and figures the engine gives. A
 * counter raised by the callback passed to the dialog tells whether closing it marked the design
 * as changed.
 */
#include "stats/FuelAssignmentDialog.h"

#include "AssignmentDialogFixture.h"

#include "common/NumberFormat.h"

#include <QLabel>

#include <regex>

namespace corvanta {
namespace {

using testing::Texts;

// Expected when a store is clicked while no system is current.
const char* const kNoSystem = "No fuel using system is currently selected in the left most column";

// Two engines and two tanks, each named by the user so that the lists can be
// seen to show the engine's Description instead; "Main tank" supplies
// "Engine B" before the dialog opens.
class FuelTest : public testing::AssignmentDialogFixture {
protected:
    FuelTest() {
        add(406, "2_", "1_", "Engine A");
        add(412, "3_", "1_", "Engine B");
        add(452, "4_", "1_", "Main tank").set("capacity", Value(40.0f));
        add(453, "5_", "1_", "Spare tank").set("capacity", Value(12.5f));
        link("3_", "4_");
    }

    // A link has two ends, each written by a call of its own. Setting one alone would leave the
    // system and the store disagreeing about who is supplied.
    static void link(const std::string& system, const std::string& storeKey) {
        item(system).call("AddFuelStorageKey", {Value(storeKey)});
        item(storeKey).call("AddFuelUsingSystemKey", {Value(system)});
    }
    // The figures the engine gives the system, as its row shows them.
    static Texts figures(const std::string& key) {
        // Read from the engine at the time of the call, so comparing a row with it after a link or
        // unlink shows that the dialog refreshed the row.
        const Component& s = item(key);
        return {s.get("Description").toString(),
                fmt::standard(s.get("FuelConsumption").toSingle()) + " gph",
                fmt::standard(s.get("Endurance").toSingle()) + " hrs"};
    }

    std::unique_ptr<FuelAssignmentDialog> open() {
        // The callback counts its calls, which lets a test tell one from none or several. It
        // refers to the fixture, so the dialog must not outlive the test.
        auto d = std::make_unique<FuelAssignmentDialog>([this] { ++changedFlagSet; });
        d->show();
        return d;
    }
};

TEST_F(FuelTest, OpensWithTheLastSystemCurrentAndBothSystemsFigured) {
    auto d = open();
    EXPECT_EQ(d->windowTitle().toStdString(), "Fuel Configuration");
    EXPECT_EQ(d->systemsCaption->text().toStdString(), "Systems");
    EXPECT_EQ(headers(d->systemList), (Texts{"System", "Consumption", "Endurance"}));
    EXPECT_EQ(headers(d->selectedComponentList), (Texts{"Component", "Capcty", "Fuel"}));

    EXPECT_EQ(d->CurrentKey(), "3_");
    EXPECT_EQ(selectedKeys(d->systemList), Texts{"3_"});
    EXPECT_EQ(column(d->systemList), (Texts{"gasoline engine", "diesel engine"}));
    // The rows were made with the same formatter as the expected figures, so equality alone would
    // not notice a change of format. This pattern fixes two decimals, optional thousands groups
    // and the unit.
    const std::regex twoDecimals(R"(-?\d{1,3}(,\d{3})*\.\d\d (gph|hrs))");
    for (const std::string key : {"2_", "3_"}) {
        const Texts row = rowOf(d->systemList, key);
        EXPECT_EQ(row, figures(key));
        EXPECT_TRUE(std::regex_match(row[1], twoDecimals)) << row[1];
        EXPECT_TRUE(std::regex_match(row[2], twoDecimals)) << row[2];
    }
    // Engine B runs on the main tank alone.
    EXPECT_GT(item("3_").get("Endurance").toSingle(), 0.0f);

    EXPECT_EQ(rowOf(d->selectedComponentList, "4_"),
              (Texts{"standard fuel tank", "40", "gasoline"}));
    // The main tank is offered although it already supplies engine B, since a store may serve more
    // than one system.
    EXPECT_EQ(column(d->availableComponentList), (Texts{"standard fuel tank", "light fuel tank"}));
    EXPECT_EQ(column(d->availableComponentList, 1), (Texts{"40", "12.5"}));
    EXPECT_FALSE(d->changed());
}

TEST_F(FuelTest, AStoreCanSupplySeveralSystemsButEachOnlyOnce) {
    auto d = open();
    // Engine A has no store yet, so selecting it must empty the list that showed engine B's tank.
    d->selectSystem("2_");
    EXPECT_TRUE(column(d->selectedComponentList).empty());

    d->linkComponent("4_");
    EXPECT_EQ(column(d->selectedComponentList), Texts{"standard fuel tank"});
    EXPECT_EQ(rowOf(d->selectedComponentList, "4_"),
              (Texts{"standard fuel tank", "40", "gasoline"}));
    // It stays a candidate, for this system and any other.
    EXPECT_EQ(column(d->availableComponentList), (Texts{"standard fuel tank", "light fuel tank"}));
    EXPECT_EQ(keysOf("2_", "GetCurrentFuelStorageKeys"), StringArray{"4_"});
    // The new system goes after the one linked by the fixture, so the order of the keys is the
    // order of linking.
    EXPECT_EQ(keysOf("4_", "GetCurrentFuelUsingSystemKeys"), (StringArray{"3_", "2_"}));
    // The new tank changes the endurance, so the system's row has to be worked out again along
    // with the link.
    EXPECT_EQ(rowOf(d->systemList, "2_"), figures("2_"));
    EXPECT_TRUE(d->changed());

    // A second time changes nothing and shows nothing.
    d->linkComponent("4_");
    EXPECT_EQ(column(d->selectedComponentList), Texts{"standard fuel tank"});
    EXPECT_EQ(keysOf("2_", "GetCurrentFuelStorageKeys"), StringArray{"4_"});
    EXPECT_EQ(keysOf("4_", "GetCurrentFuelUsingSystemKeys"), (StringArray{"3_", "2_"}));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(FuelTest, TakingAStoreAwayLeavesTheCandidatesAsTheyWere) {
    auto d = open();
    d->unlinkComponent("4_");
    EXPECT_TRUE(column(d->selectedComponentList).empty());
    EXPECT_EQ(column(d->availableComponentList), (Texts{"standard fuel tank", "light fuel tank"}));
    // Both ends must be emptied, and an emptied keychain reads as one empty string.
    EXPECT_EQ(keysOf("3_", "GetCurrentFuelStorageKeys"), StringArray{""});
    EXPECT_EQ(keysOf("4_", "GetCurrentFuelUsingSystemKeys"), StringArray{""});
    EXPECT_EQ(rowOf(d->systemList, "3_"), figures("3_"));
    // Without a store the endurance is shown as zero, not left blank.
    EXPECT_EQ(rowOf(d->systemList, "3_")[2], "0.00 hrs");
    EXPECT_TRUE(d->changed());
}

// Through the keyboard alone: a store added with Space stays available and
// current, so a second key adds nothing; taking stores away with Space and
// Enter walks down the stores left.
TEST_F(FuelTest, TheKeyboardLinksAndUnlinksAsClicksDo) {
    auto d = open();
    EXPECT_EQ(d->focusWidget(), d->systemList);
    EXPECT_EQ(currentRow(d->systemList), "3_");

    // The focus moves from the systems over the linked stores to the available ones, hence two
    // steps.
    type(*d, Qt::Key_Tab);
    type(*d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->availableComponentList);
    // The second row is the spare tank, the one store that engine B does not have yet.
    type(*d, Qt::Key_Down);
    EXPECT_EQ(currentRow(d->availableComponentList), "5_");
    type(*d, Qt::Key_Space);
    EXPECT_EQ(column(d->selectedComponentList), (Texts{"standard fuel tank", "light fuel tank"}));
    EXPECT_EQ(keysOf("3_", "GetCurrentFuelStorageKeys"), (StringArray{"4_", "5_"}));
    EXPECT_EQ(keysOf("5_", "GetCurrentFuelUsingSystemKeys"), StringArray{"3_"});
    EXPECT_EQ(column(d->availableComponentList), (Texts{"standard fuel tank", "light fuel tank"}));
    EXPECT_EQ(currentRow(d->availableComponentList), "5_");
    type(*d, Qt::Key_Return);
    EXPECT_EQ(keysOf("3_", "GetCurrentFuelStorageKeys"), (StringArray{"4_", "5_"}));

    // One step back leads to the linked stores, now 4_ and 5_, with the first of them current.
    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(d->focusWidget(), d->selectedComponentList);
    EXPECT_EQ(currentRow(d->selectedComponentList), "4_");
    type(*d, Qt::Key_Space);
    EXPECT_EQ(currentRow(d->selectedComponentList), "5_");
    type(*d, Qt::Key_Return);
    EXPECT_TRUE(column(d->selectedComponentList).empty());
    EXPECT_EQ(keysOf("3_", "GetCurrentFuelStorageKeys"), StringArray{""});
    // The list is empty by now, so the key has no row to act on and must leave the system's
    // figures alone.
    type(*d, Qt::Key_Space);
    EXPECT_EQ(rowOf(d->systemList, "3_")[2], "0.00 hrs");

    // Back on the systems, Up goes from 3_ to 2_, and after Enter that system is the current one.
    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    type(*d, Qt::Key_Up);
    type(*d, Qt::Key_Return);
    EXPECT_EQ(d->CurrentKey(), "2_");
    EXPECT_EQ(rowOf(d->systemList, "2_"), figures("2_"));
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(d->isVisible());

    type(*d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // One store was added and two were taken away, yet the callback has run once.
    EXPECT_EQ(changedFlagSet, 1);
}

// A change stays in the design however the dialog is closed, so every way of
// closing hands the flag over after one, and none without.
TEST_F(FuelTest, EveryWayOfClosingMarksTheDesignAfterAChange) {
    // flagged is the number of callback calls expected by the time the dialog is closed.
    struct Case {
        const char* name;
        Closer closer;
        bool change;
        int flagged;
    };
    const Case cases[] = {{"close box after a change", Closer::CloseBox, true, 1},
                          {"Esc after a change", Closer::Esc, true, 1},
                          {"close box without a change", Closer::CloseBox, false, 0},
                          {"Esc without a change", Closer::Esc, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one design and one counter, so both are reset here. The link that an
        // earlier case made is taken out at both ends, or the next dialog would open with 5_
        // already linked and linking it would be no change.
        changedFlagSet = 0;
        item("3_").call("RemoveFuelStorageKey", {Value("5_")});
        item("5_").call("RemoveFuelUsingSystemKey", {Value("3_")});
        auto d = open();
        if (c.change)
            d->linkComponent("5_");
        close(*d, c.closer, d->availableComponentList);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(changedFlagSet, c.flagged);
        // 4_ comes from the fixture and is there in each case; 5_ joins it where the case made a
        // change, with Esc just as with the close box.
        const StringArray expected = c.change ? StringArray{"4_", "5_"} : StringArray{"4_"};
        EXPECT_EQ(keysOf("3_", "GetCurrentFuelStorageKeys"), expected);
    }
}

// Stores without any system, so the dialog has nothing to make current when it opens.
class FuelWithoutSystemsTest : public testing::AssignmentDialogFixture {
protected:
    FuelWithoutSystemsTest() {
        add(452, "2_", "1_", "Tank");
        add(450, "3_", "1_", "Bunker");
    }
};

TEST_F(FuelWithoutSystemsTest, EveryStoreIsACandidateAndAClickOnlyTellsSo) {
    FuelAssignmentDialog d([this] { ++changedFlagSet; });
    d.show();
    // The empty key stands for no current system.
    EXPECT_EQ(d.CurrentKey(), "");
    EXPECT_TRUE(column(d.systemList).empty());
    EXPECT_TRUE(column(d.selectedComponentList).empty());
    EXPECT_EQ(column(d.availableComponentList), (Texts{"standard fuel tank", "coal bunker"}));
    EXPECT_EQ(column(d.availableComponentList, 2), (Texts{"gasoline", "coal"}));

    // The answer is lined up before the click, because the message box asks for it while
    // linkComponent is still running.
    answers.expectMessage(MsgResult::Ok);
    d.linkComponent("3_");
    EXPECT_EQ(answers.messages(), Texts{kNoSystem});
    EXPECT_TRUE(column(d.selectedComponentList).empty());
    // A refused click does not count as a change.
    EXPECT_FALSE(d.changed());
}

} // namespace
} // namespace corvanta
