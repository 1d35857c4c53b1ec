/*
 * Exercises the dialog that assigns power consumers to power plants, checking both what its three
 * lists show and what the engine holds. The fixture links plants and consumers at both ends, and
 * the tests then select, link and unlink through the dialog's methods or through real mouse and
 * key events. Links reach the engine at once, while the dialog is still open. The callback passed
 * to the constructor runs on closing, once, and only if something was changed.
 */
#include "stats/PowerAssignmentDialog.h"

#include "AssignmentDialogFixture.h"

#include <QLabel>

namespace corvanta {
namespace {

using testing::Texts;

const char* const kNoPlant = "No power system is currently selected in the left most column!";

// Two plants and three consumers (lasers): "Laser 1" is fed by "Engine B"
// before the dialog opens, the others by no plant.
class PowerTest : public testing::AssignmentDialogFixture {
protected:
    // Plant 2_ comes first and feeds nothing; 3_ feeds 4_. That makes the current plant on opening
    // differ from the one with a consumer, so the tests can tell their figures apart.
    PowerTest() {
        Component& a = add(406, "2_", "1_", "Engine A");
        Component& b = add(406, "3_", "1_", "Engine B");
        // This and the other outputs and requirements here are exact in binary, so the texts
        // expected later involve no rounding.
        store(a, "PowerOutput", Value(12.5f));
        store(b, "PowerOutput", Value(100.0f));
        consumer("4_", "Laser 1", 30.0f);
        consumer("5_", "Laser 2", 2.5f);
        consumer("6_", "Laser 3", 1.25f);
        link("3_", "4_");
    }

    static Component& consumer(const std::string& key, const std::string& name, float kW) {
        Component& c = add(129, key, "1_", name);
        store(c, "PowerConsumption", Value(kW));
        return c;
    }
    // Writes both ends, as linkComponent does in the dialog: the plant's list of consumers and the
    // consumer's chain of plants.
    static void link(const std::string& plant, const std::string& consumerKey) {
        item(plant).call("AddPowerConsumptionKey", {Value(consumerKey)});
        item(consumerKey).call("AddPowerSystemKey", {Value(plant)});
    }

    std::unique_ptr<PowerAssignmentDialog> open() {
        // The callback raises a counter of the fixture, so the dialog must not outlive the test
        // that opened it.
        auto d = std::make_unique<PowerAssignmentDialog>([this] { ++changedFlagSet; });
        d->show();
        return d;
    }
};

TEST_F(PowerTest, OpensWithTheFirstPlantCurrentAndOnlyUnfedConsumersAvailable) {
    auto d = open();
    EXPECT_EQ(d->windowTitle().toStdString(), "Power Consumption");
    EXPECT_EQ(d->systemsCaption->text().toStdString(), "Power Systems");
    EXPECT_EQ(d->selectedComponentsCaption->text().toStdString(), "Selected Components");
    EXPECT_EQ(d->availableComponentsCaption->text().toStdString(), "Available Components");
    EXPECT_EQ(headers(d->systemList), (Texts{"System", "Output", "Avail."}));
    EXPECT_EQ(headers(d->availableComponentList), (Texts{"Component", "Power"}));

    EXPECT_EQ(d->CurrentKey(), "2_");
    EXPECT_EQ(selectedKeys(d->systemList), Texts{"2_"});
    // The current plant's figure from the rows shown, in "standard"; the
    // other plant's straight from the engine, plain.
    EXPECT_EQ(rowOf(d->systemList, "2_"), (Texts{"Engine A", "12.5", "12.50"}));
    // 100 of output less the 30 that Laser 1 draws.
    EXPECT_EQ(rowOf(d->systemList, "3_"), (Texts{"Engine B", "100", "70"}));
    EXPECT_TRUE(column(d->selectedComponentList).empty());
    // Laser 1 is fed by the plant that is not current, and still not offered.
    EXPECT_EQ(column(d->availableComponentList), (Texts{"Laser 2", "Laser 3"}));
    EXPECT_EQ(column(d->availableComponentList, 1), (Texts{"2.5", "1.25"}));
    // Filling the lists on opening must not count as a change.
    EXPECT_FALSE(d->changed());
}

TEST_F(PowerTest, LinkingMovesTheConsumerAndRecordsBothEnds) {
    auto d = open();
    d->linkComponent("5_");

    EXPECT_EQ(column(d->selectedComponentList), Texts{"Laser 2"});
    EXPECT_EQ(column(d->selectedComponentList, 1), Texts{"2.5"});
    EXPECT_EQ(column(d->availableComponentList), Texts{"Laser 3"});
    // 12.5 of output less the 2.5 of Laser 2.
    EXPECT_EQ(rowOf(d->systemList, "2_")[2], "10.00");
    EXPECT_EQ(keysOf("2_", "GetCurrentConsumptionSystemKeys"), StringArray{"5_"});
    EXPECT_EQ(item("5_").get("PowerSystemKeychain").toArray(), StringArray{"2_"});
    EXPECT_TRUE(d->changed());
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(PowerTest, UnlinkingAppendsTheConsumerWithItsPresentRequirement) {
    // Linked before the dialog opens, so that 5_ starts out in the selected list.
    link("2_", "5_");
    auto d = open();
    ASSERT_EQ(column(d->selectedComponentList), Texts{"Laser 2"});
    // Raises the requirement from 2.5 to 4 behind the open dialog. Unlinking has to read it from
    // the engine again instead of reusing the text of the row it removes.
    store(item("5_"), "PowerConsumption", Value(4.0f));

    d->unlinkComponent("5_");

    EXPECT_TRUE(column(d->selectedComponentList).empty());
    // The returned consumer goes to the end, not back to its former place ahead of Laser 3.
    EXPECT_EQ(column(d->availableComponentList), (Texts{"Laser 3", "Laser 2"}));
    EXPECT_EQ(column(d->availableComponentList, 1), (Texts{"1.25", "4"}));
    // With no consumer left the full output shows again; neither the old 2.5 nor the new 4 leaves
    // a remainder.
    EXPECT_EQ(rowOf(d->systemList, "2_")[2], "12.50");
    // A key list that has been emptied reads back as one empty string, not as an array without
    // elements.
    EXPECT_EQ(keysOf("2_", "GetCurrentConsumptionSystemKeys"), StringArray{""});
    EXPECT_EQ(item("5_").get("PowerSystemKeychain").toArray(), StringArray{""});
    EXPECT_TRUE(d->changed());
}

TEST_F(PowerTest, AnOverAssignedPlantShowsANegativeFigure) {
    // 3 less 2.5 less 1.25 gives -0.75. Linking is not refused when the output runs out; the
    // figure just drops below zero.
    store(item("2_"), "PowerOutput", Value(3.0f));
    auto d = open();
    d->linkComponent("5_");
    d->linkComponent("6_");
    EXPECT_EQ(column(d->selectedComponentList), (Texts{"Laser 2", "Laser 3"}));
    EXPECT_EQ(rowOf(d->systemList, "2_")[2], "-0.75");
}

TEST_F(PowerTest, ClickingAPlantShowsItsConsumersAndLeavesTheCandidates) {
    auto d = open();
    d->selectSystem("3_");
    EXPECT_EQ(d->CurrentKey(), "3_");
    EXPECT_EQ(column(d->selectedComponentList), Texts{"Laser 1"});
    EXPECT_EQ(column(d->selectedComponentList, 1), Texts{"30"});
    // The same amount stood as "70" while the plant was not current; becoming current brings the
    // two decimals.
    EXPECT_EQ(rowOf(d->systemList, "3_")[2], "70.00");
    // The plant left keeps the figure it was given.
    EXPECT_EQ(rowOf(d->systemList, "2_")[2], "12.50");
    // The candidates are the consumers no plant feeds, so changing the current plant does not
    // alter them.
    EXPECT_EQ(column(d->availableComponentList), (Texts{"Laser 2", "Laser 3"}));
    EXPECT_FALSE(d->changed());
}

TEST_F(PowerTest, AMouseClickOnACandidateLinksIt) {
    auto d = open();
    QTreeWidgetItem* row = d->availableComponentList->topLevelItem(0);
    // An item view takes its mouse events on the viewport, and visualItemRect gives the row's
    // place in the viewport's coordinates.
    QTest::mouseClick(d->availableComponentList->viewport(), Qt::LeftButton, {},
                      d->availableComponentList->visualItemRect(row).center());
    // Lets whatever the click has queued run before the lists are read.
    QApplication::processEvents();
    EXPECT_EQ(column(d->selectedComponentList), Texts{"Laser 2"});
    EXPECT_EQ(column(d->availableComponentList), Texts{"Laser 3"});
}

// A user without a mouse: Tab from list to list, Space or Enter on a row
// does what a click on it does, the arrows alone change nothing, and the row
// that takes the place of one moved away is the next one the keys act on.
TEST_F(PowerTest, TheKeyboardLinksAndUnlinksAsClicksDo) {
    auto d = open();
    EXPECT_EQ(d->focusWidget(), d->systemList);
    EXPECT_EQ(currentRow(d->systemList), "2_");

    type(*d, Qt::Key_Tab);
    // The first Tab passes through the selected list, the second reaches the candidates.
    type(*d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->availableComponentList);
    EXPECT_EQ(currentRow(d->availableComponentList), "5_");
    // Moves 5_ away, after which 6_ is the current row without any arrow key; the Return further
    // down acts on it.
    type(*d, Qt::Key_Space);
    EXPECT_EQ(column(d->selectedComponentList), Texts{"Laser 2"});
    EXPECT_EQ(column(d->availableComponentList), Texts{"Laser 3"});
    EXPECT_EQ(keysOf("2_", "GetCurrentConsumptionSystemKeys"), StringArray{"5_"});
    EXPECT_EQ(rowOf(d->systemList, "2_")[2], "10.00");
    EXPECT_EQ(currentRow(d->availableComponentList), "6_");
    type(*d, Qt::Key_Return);
    EXPECT_EQ(column(d->selectedComponentList), (Texts{"Laser 2", "Laser 3"}));
    EXPECT_TRUE(column(d->availableComponentList).empty());
    // With no row left, the keys do nothing, and Enter closes nothing.
    type(*d, Qt::Key_Space);
    // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, apart from the
    // Key_Return of the main keys, so both need a check.
    type(*d, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(column(d->selectedComponentList), (Texts{"Laser 2", "Laser 3"}));
    EXPECT_TRUE(d->isVisible());

    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(d->focusWidget(), d->selectedComponentList);
    EXPECT_EQ(currentRow(d->selectedComponentList), "5_");
    type(*d, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(column(d->selectedComponentList), Texts{"Laser 3"});
    EXPECT_EQ(column(d->availableComponentList), Texts{"Laser 2"});
    EXPECT_EQ(item("5_").get("PowerSystemKeychain").toArray(), StringArray{""});
    EXPECT_EQ(currentRow(d->selectedComponentList), "6_");

    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    // Down moves only the row marker. The dialog's current plant stays 2_ until Space confirms the
    // move.
    type(*d, Qt::Key_Down);
    EXPECT_EQ(d->CurrentKey(), "2_");
    type(*d, Qt::Key_Space);
    EXPECT_EQ(d->CurrentKey(), "3_");
    EXPECT_EQ(column(d->selectedComponentList), Texts{"Laser 1"});
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(d->isVisible());

    type(*d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // Two links and one unlink were made, yet the callback ran once, on closing.
    EXPECT_EQ(changedFlagSet, 1);
}

class PowerWithoutPlantsTest : public testing::AssignmentDialogFixture {
protected:
    // A design with a consumer but no plant, so the dialog has nothing to make current.
    PowerWithoutPlantsTest() {
        Component& c = add(129, "2_", "1_", "Laser");
        store(c, "PowerConsumption", Value(5.0f));
    }
};

TEST_F(PowerWithoutPlantsTest, EveryConsumerIsACandidateAndAClickOnlyTellsSo) {
    PowerAssignmentDialog d([this] { ++changedFlagSet; });
    d.show();
    EXPECT_TRUE(column(d.systemList).empty());
    EXPECT_TRUE(column(d.selectedComponentList).empty());
    EXPECT_EQ(d.CurrentKey(), "");
    EXPECT_EQ(column(d.availableComponentList), Texts{"Laser"});

    // The answer has to be queued before the call that brings up the message box.
    answers.expectMessage(MsgResult::Ok);
    d.linkComponent("2_");
    EXPECT_EQ(answers.messages(), Texts{kNoPlant});
    EXPECT_EQ(answers.calls().at(0).buttons, MsgButtons::Ok);
    EXPECT_EQ(column(d.availableComponentList), Texts{"Laser"});
    EXPECT_TRUE(column(d.selectedComponentList).empty());
    // The consumer's chain in the engine is as untouched as the lists on screen.
    EXPECT_EQ(item("2_").get("PowerSystemKeychain").toArray(), StringArray{""});
    EXPECT_FALSE(d.changed());
}

using PowerWithoutConsumersTest = testing::AssignmentDialogFixture;

TEST_F(PowerWithoutConsumersTest, StillListsThePlantsWithTheirFigures) {
    store(add(406, "2_", "1_", "Engine"), "PowerOutput", Value(1234.5f));
    PowerAssignmentDialog d({});
    d.show();
    // The output column shows the plain number, the available column the standard format with a
    // thousands separator and two decimals.
    EXPECT_EQ(rowOf(d.systemList, "2_"), (Texts{"Engine", "1234.5", "1,234.50"}));
    EXPECT_TRUE(column(d.availableComponentList).empty());
}

// Whichever way it is closed, the dialog hands a change over, and only a
// change.
TEST_F(PowerTest, HandsTheChangeOverHoweverItIsClosed) {
    struct Case {
        const char* name;
        Closer closer;
        bool change;
        int flagged;
    };
    const Case cases[] = {{"Esc after a change", Closer::Esc, true, 1},
                          {"close box after a change", Closer::CloseBox, true, 1},
                          {"Esc without a change", Closer::Esc, false, 0},
                          {"close box without a change", Closer::CloseBox, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share one fixture, so the count of the case before has to be cleared.
        changedFlagSet = 0;
        auto d = open();
        if (c.change) {
            // Links stay in the design from case to case: the first takes Laser 2, so the second
            // finds Laser 3 on top. Reading the key from the first row fits both.
            d->linkComponent(AssignmentDialog::keyOf(d->availableComponentList->topLevelItem(0)));
            ASSERT_TRUE(d->changed());
        }
        close(*d, c.closer, d->systemList);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(changedFlagSet, c.flagged);
    }
}

TEST_F(PowerTest, ReopeningMakesTheFirstPlantCurrentAgain) {
    {
        // The block destroys the first dialog before the second opens, so a plant remembered
        // anywhere outside the dialog would show.
        auto d = open();
        d->selectSystem("3_");
        close(*d, Closer::Esc, d->systemList);
    }
    auto d = open();
    EXPECT_EQ(d->CurrentKey(), "2_");
    EXPECT_TRUE(column(d->selectedComponentList).empty());
}

TEST_F(PowerTest, AConsumerTheDesignLacksEndsTheOpeningQuietly) {
    // Only the plant's end is written, with a key no component has. Opening stops when it meets
    // that key: the plants are listed by then, the other two lists stay empty, and no warning is
    // given.
    item("2_").call("AddPowerConsumptionKey", {Value("99_")});
    auto d = open();
    EXPECT_EQ(column(d->systemList), (Texts{"Engine A", "Engine B"}));
    EXPECT_TRUE(column(d->selectedComponentList).empty());
    EXPECT_TRUE(column(d->availableComponentList).empty());
    EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(PowerTest, APlantTheDesignLacksIsReportedLikeAnyUntrappedFailure) {
    Component& b = body();
    StringArray plants = b.get("PowerSystemKeychain").toArray();
    // Placed between the two plants, the unknown key shows how far the filling gets: Engine A is
    // listed, Engine B no longer is.
    plants.insert(plants.begin() + 1, "99_");
    store(b, "PowerSystemKeychain", Value(plants));
    auto d = open();
    EXPECT_EQ(column(d->systemList), Texts{"Engine A"});
    EXPECT_TRUE(column(d->availableComponentList).empty());
    // Guards the access to the first warning in the next check.
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_NE(warnings.texts[0].find("Form_Activate"), std::string::npos);
}

} // namespace
} // namespace corvanta
