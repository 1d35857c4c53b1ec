/*
 * Tests the dialog that groups weapons into named links: making, picking and deleting links,
 * moving weapons in and out, and what happens on closing. Each test fills the installed design
 * engine with components, opens the dialog, acts on it by method call, mouse or keyboard, and then
 * compares the lists shown with the keys held in the engine. Prompts and message boxes are
 * answered from a queue, so a reply has to be queued before the action that asks for it. Two
 * callbacks passed to the dialog count panel updates and changes handed over.
 */
#include "stats/WeaponLinksDialog.h"

#include "AssignmentDialogFixture.h"

#include "common/Error.h"

#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace corvanta {
namespace {

using testing::Texts;

// Shown when a weapon is added or removed while no link is current; the next text belongs to the
// Delete button.
const char* const kNoCurrentLink = "No weapon link is currently selected";
const char* const kNoLinkSelected = "No weapon links selected.";
// One text covers both reserved characters and names already in use. Characters a vehicle file
// cannot store get a message of their own.
const char* const kInvalidName =
    "Weapon Link name invalid. Please enter a unique name for this profile using valid characters.";

// Weapons and other parts in a mixed order of adding, among them kinds at
// the edges of the weapon range, and a performance profile "Cruise".
class WeaponLinksTest : public testing::AssignmentDialogFixture {
protected:
    WeaponLinksTest() {
        // Codes 116 and 175 are the ends of the weapon range, with 115 and 176 just outside it.
        // The dialog must also skip 163 and 167 inside the range, and the arm with code 601.
        add(129, "2_", "1_", "Laser");
        add(115, "3_", "2_", "Ammo");
        add(163, "4_", "1_", "Kind 163");
        add(175, "5_", "1_", "Projector");
        add(116, "6_", "1_", "Bolt thrower");
        add(167, "7_", "1_", "Kind 167");
        add(176, "8_", "1_", "Kind 176");
        add(601, "9_", "1_", "Arm");
        // The profile's name is a component key as well, so a link may not be called "Cruise".
        add(999, "Cruise", "", "Cruise");
        body().call("AddPerformanceProfileKey", {Value("Cruise")});
    }

    // Makes the component and then lists its key on the body, as two steps. It works on the engine
    // behind the dialog's back, so the tests call it before open().
    static void addLink(const std::string& name, const StringArray& weapons = {}) {
        ASSERT_TRUE(engine().AddComponent(105, name, "", 0, "", false));
        body().call("AddWeaponLinkKey", {Value(name)});
        for (const std::string& w : weapons)
            item(name).call("AddKey", {Value(w)});
    }
    static StringArray links() { return body().call("GetCurrentWeaponLinkKeys").toArray(); }

    // show() returns at once, so the test goes on and drives the dialog itself. Both callbacks
    // capture the fixture, which outlives a dialog held in a test's local variable.
    std::unique_ptr<WeaponLinksDialog> open() {
        auto d = std::make_unique<WeaponLinksDialog>([this] { ++changedFlagSet; },
                                                     [this] { ++panelUpdates; });
        d->show();
        return d;
    }

    // In the order the components were added. Sorted by kind number, the bolt thrower (116) would
    // come first.
    const Texts allWeapons{"Laser", "Projector", "Bolt thrower"};
    int panelUpdates = 0;
};

TEST_F(WeaponLinksTest, WithoutLinksEveryListIsEmptyUntilNewMakesOne) {
    auto d = open();
    EXPECT_EQ(d->windowTitle().toStdString(), "Weapon Links Configuration");
    EXPECT_EQ(headers(d->linkList), (Texts{"Link", "Cost"}));
    EXPECT_EQ(headers(d->selectedWeaponList), Texts{"Selected"});
    EXPECT_EQ(headers(d->availableWeaponList), Texts{"Available"});
    EXPECT_EQ(d->newLinkButton->text().toStdString(), "New");
    EXPECT_EQ(d->deleteLinkButton->text().toStdString(), "Delete");
    EXPECT_EQ(d->doneButton->text().toStdString(), "Done");
    EXPECT_TRUE(column(d->linkList).empty());
    EXPECT_TRUE(column(d->selectedWeaponList).empty());
    // The design does hold weapons, but they are offered only once a link has become current.
    EXPECT_TRUE(column(d->availableWeaponList).empty());
    // An empty key means that no link is current.
    EXPECT_EQ(d->CurrentKey(), "");

    answers.expectInput("Front guns");
    d->newLink();

    // A single recorded call means the name was accepted without any message.
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].kind, DialogKind::Input);
    EXPECT_EQ(answers.calls()[0].text, "Enter Name for Weapon Link");
    EXPECT_EQ(answers.calls()[0].title, "");
    EXPECT_EQ(answers.calls()[0].defaultText, "");
    EXPECT_EQ(rowOf(d->linkList, "Front guns"), (Texts{"Front guns", "0"}));
    EXPECT_EQ(d->CurrentKey(), "Front guns");
    EXPECT_EQ(selectedKeys(d->linkList), Texts{"Front guns"});
    EXPECT_TRUE(column(d->selectedWeaponList).empty());
    EXPECT_EQ(column(d->availableWeaponList), allWeapons);
    EXPECT_TRUE(d->changed());

    // A link belongs to no parent, and its name is stored only as the key, not as a description.
    const Component& link = item("Front guns");
    EXPECT_EQ(link.datatype(), 105);
    EXPECT_EQ(link.get("Parent").toString(), "");
    EXPECT_EQ(link.get("customDescription").toString(), "");
    EXPECT_EQ(links(), StringArray{"Front guns"});
}

TEST_F(WeaponLinksTest, RefusesReservedCharactersNamesInUseAndNamesAFileCannotStore) {
    addLink("Alpha");
    struct Case {
        // An empty optional stands for Cancel, and an empty string for OK pressed without a name;
        // both end quietly.
        std::optional<std::string> answer;
        const char* message; // nullptr: nothing happens and nothing is shown
    };
    // "ALPHA" is refused because of "Alpha", so names are compared without regard to case. Links
    // share their names with all components, hence the refusal of "Cruise", "1_" and "6_". The
    // last answer has two accented letters but the message names only the second, so the first can
    // be stored.
    const Case cases[] = {
        {std::nullopt, nullptr},
        {"", nullptr},
        {"A|B", kInvalidName},
        {"[x", kInvalidName},
        {"x]", kInvalidName},
        {"a@b", kInvalidName},
        {"Alpha", kInvalidName},
        {"ALPHA", kInvalidName},
        {"Cruise", kInvalidName},
        {"1_", kInvalidName},
        {"6_", kInvalidName},
        // A vehicle file would store these with "?" in place of a character.
        {"\u0411\u043e\u0439", "'\u0411', '\u043e' and '\u0439' are characters a vehicle file "
                               "cannot store."},
        {"\u00cds\u00fe", "'\u00fe' is a character a vehicle file cannot store."},
    };
    auto d = open();
    const size_t components = engine().components().Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(Cancel)"));
        // Drops the previous round's calls and replies, so messages() holds only what this name
        // caused.
        answers.reset();
        answers.expectInput(c.answer);
        // A reply is queued only when a message is due; a box nobody expected would show up in
        // unexpectedCalls().
        if (c.message)
            answers.expectMessage(MsgResult::Ok);
        d->newLink();
        EXPECT_EQ(answers.messages(), c.message ? Texts{c.message} : Texts{});
        EXPECT_TRUE(answers.unexpectedCalls().empty());
        // A refused name must leave nothing half made: no component, no listed key, no new row,
        // and "Alpha" still current.
        EXPECT_EQ(engine().components().Count(), components);
        EXPECT_EQ(links(), StringArray{"Alpha"});
        EXPECT_EQ(column(d->linkList), Texts{"Alpha"});
        EXPECT_EQ(d->CurrentKey(), "Alpha");
        EXPECT_FALSE(d->changed());
    }
}

TEST_F(WeaponLinksTest, OpensOnTheFirstLinkWithItsWeaponsAndEveryWeaponAvailable) {
    // The keys are given against the order of adding, so the selected list proves that it follows
    // the link's own order.
    addLink("Alpha", {"6_", "2_"});
    addLink("Beta");
    // The cost column shows the plain number, 1234.5, with no grouping comma and no second
    // decimal.
    store(item("Alpha"), "Cost", Value(1234.5f));
    auto d = open();
    EXPECT_EQ(column(d->linkList), (Texts{"Alpha", "Beta"}));
    EXPECT_EQ(rowOf(d->linkList, "Alpha"), (Texts{"Alpha", "1234.5"}));
    EXPECT_EQ(d->CurrentKey(), "Alpha");
    EXPECT_EQ(selectedKeys(d->linkList), Texts{"Alpha"});
    EXPECT_EQ(column(d->selectedWeaponList), (Texts{"Bolt thrower", "Laser"}));
    // Kinds 116 to 175 but 163 and 167, in the order they were added; the
    // linked ones too.
    EXPECT_EQ(column(d->availableWeaponList), allWeapons);
    // Choosing the first link while opening does not count as a change to the design.
    EXPECT_FALSE(d->changed());
}

TEST_F(WeaponLinksTest, AWeaponJoinsALinkOnceAndMayJoinOthers) {
    addLink("Alpha", {"2_"});
    addLink("Beta");
    auto d = open();

    // The weapon is already in the link, so the call does nothing: no second key, no message and
    // no change recorded.
    d->addWeapon("2_");
    EXPECT_EQ(column(d->selectedWeaponList), Texts{"Laser"});
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), StringArray{"2_"});
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_FALSE(d->changed());

    d->addWeapon("5_");
    EXPECT_EQ(column(d->selectedWeaponList), (Texts{"Laser", "Projector"}));
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), (StringArray{"2_", "5_"}));
    // Linking does not use a weapon up; the available list stays as it was.
    EXPECT_EQ(column(d->availableWeaponList), allWeapons);
    EXPECT_TRUE(d->changed());

    d->selectLink("Beta");
    EXPECT_EQ(d->CurrentKey(), "Beta");
    EXPECT_TRUE(column(d->selectedWeaponList).empty());
    // "2_" is already in "Alpha", and joining "Beta" must not take it out of there.
    d->addWeapon("2_");
    EXPECT_EQ(keysOf("Beta", "GetCurrentKeys"), StringArray{"2_"});
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), (StringArray{"2_", "5_"}));
}

TEST_F(WeaponLinksTest, TakingAWeaponOutDropsItFromTheLinkOnly) {
    addLink("Alpha", {"2_", "6_"});
    auto d = open();
    // Only the link's key goes. The weapon stays in the design and so in the available list.
    d->removeWeapon("2_");
    EXPECT_EQ(column(d->selectedWeaponList), Texts{"Bolt thrower"});
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), StringArray{"6_"});
    EXPECT_EQ(column(d->availableWeaponList), allWeapons);
    EXPECT_TRUE(d->changed());
}

TEST_F(WeaponLinksTest, DeleteAsksFirstAndLeavesTheWeaponListsOfADeletedLinkInert) {
    {
        // This dialog lives in its own block, so it is gone before the links are added and the
        // next one reads them afresh.
        auto empty = open();
        answers.expectMessage(MsgResult::Ok);
        empty->deleteLink();
        EXPECT_EQ(answers.messages(), Texts{kNoLinkSelected});
    }
    addLink("Alpha", {"2_"});
    addLink("Beta");
    auto d = open();
    const std::string question = "Are you sure you want to delete weapon link 'Alpha' ?";

    answers.reset();
    answers.expectMessage(MsgResult::No);
    d->deleteLink();
    EXPECT_EQ(answers.messages(), Texts{question});
    EXPECT_EQ(answers.calls()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(links(), (StringArray{"Alpha", "Beta"}));
    EXPECT_TRUE(engine().components().contains("Alpha"));
    EXPECT_FALSE(d->changed());

    answers.reset();
    answers.expectMessage(MsgResult::Yes);
    d->deleteLink();
    EXPECT_EQ(links(), StringArray{"Beta"});
    EXPECT_FALSE(engine().components().contains("Alpha"));
    EXPECT_EQ(column(d->linkList), Texts{"Beta"});
    // No other link becomes current after a deletion, although "Beta" is still there. The selected
    // list goes on showing the deleted link's "Laser".
    EXPECT_EQ(d->CurrentKey(), "");
    EXPECT_TRUE(d->changed());
    EXPECT_EQ(column(d->selectedWeaponList), Texts{"Laser"});
    EXPECT_EQ(column(d->availableWeaponList), allWeapons);

    answers.reset();
    // One reply for each of the two actions below, since both must end in a message.
    answers.expectMessage(MsgResult::Ok);
    answers.expectMessage(MsgResult::Ok);
    d->addWeapon("5_");
    d->removeWeapon("2_");
    EXPECT_EQ(answers.messages(), (Texts{kNoCurrentLink, kNoCurrentLink}));
    EXPECT_EQ(column(d->selectedWeaponList), Texts{"Laser"});
    // The single empty string means "Beta" has no keys: the weapon did not slip into the remaining
    // link.
    EXPECT_EQ(keysOf("Beta", "GetCurrentKeys"), StringArray{""});
}

// A user scrolls a list that has neither the focus nor a current row down
// to its end and clicks the last row: the click acts on the row under the
// pointer, and the list stays where the user scrolled it.
TEST_F(WeaponLinksTest, AMouseClickInAScrolledListActsOnTheRowClicked) {
    StringArray guns;
    // Forty guns with keys "10_" to "49_", clear of the "1_" to "9_" in use, to make both lists
    // longer than their view.
    for (int n = 10; n < 50; ++n) {
        guns.push_back(std::to_string(n) + "_");
        add(116, guns.back(), "1_", "Gun " + std::to_string(n));
    }
    addLink("Alpha", guns);
    auto d = open();
    // Lets Qt finish the layout first; until then the scroll bars may have no range and the rows
    // no final position.
    QApplication::processEvents();

    const auto clickLastRow = [](QTreeWidget* list) {
        QScrollBar* bar = list->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the list must scroll";
        // Moves the scroll bar alone, so the list gets neither the focus nor a current row before
        // the click.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        const int scrolled = bar->value();
        QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(last).center());
        QApplication::processEvents();
        // A row taken away shortens the list by one row.
        EXPECT_EQ(bar->value(), std::min(scrolled, bar->maximum()));
    };

    // Takes out the last linked gun, "49_", which leaves "10_" to "48_".
    clickLastRow(d->selectedWeaponList);
    StringArray kept(guns.begin(), guns.end() - 1);
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), kept);
    EXPECT_EQ(column(d->selectedWeaponList).back(), "Gun 48");

    // "Gun 49" is last here too, because it was added last. A new key goes to the end of the link,
    // so the keys equal the full list again.
    clickLastRow(d->availableWeaponList);
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), guns);
    EXPECT_EQ(column(d->selectedWeaponList).back(), "Gun 49");
    EXPECT_TRUE(answers.calls().empty());
}

// Through the keyboard alone: Tab goes through the three lists and the three
// buttons, Space or Enter on a row does what a click on it does, and Enter
// presses the button that has the focus.
TEST_F(WeaponLinksTest, TheKeyboardReachesEveryListAndButton) {
    addLink("Alpha", {"2_"});
    addLink("Beta");
    auto d = open();
    EXPECT_EQ(d->focusWidget(), d->linkList);
    EXPECT_EQ(currentRow(d->linkList), "Alpha");

    // Two steps forward from the link list: over the selected weapons to the available ones.
    type(*d, Qt::Key_Tab);
    type(*d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->availableWeaponList);
    // Moves from "Laser" to "Projector"; Space then adds that row to the current link.
    type(*d, Qt::Key_Down);
    type(*d, Qt::Key_Space);
    EXPECT_EQ(column(d->selectedWeaponList), (Texts{"Laser", "Projector"}));
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), (StringArray{"2_", "5_"}));
    EXPECT_EQ(column(d->availableWeaponList), allWeapons);
    // Enter acts on the same row again. The weapon is already linked, so nothing changes, and the
    // key press does not reach a button and close the dialog.
    type(*d, Qt::Key_Return);
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), (StringArray{"2_", "5_"}));

    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(d->focusWidget(), d->selectedWeaponList);
    EXPECT_EQ(currentRow(d->selectedWeaponList), "2_");
    type(*d, Qt::Key_Return);
    EXPECT_EQ(column(d->selectedWeaponList), Texts{"Projector"});
    EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"), StringArray{"5_"});
    // After a removal the next row becomes current, so the keyboard user can go on without finding
    // a place again.
    EXPECT_EQ(currentRow(d->selectedWeaponList), "5_");

    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    type(*d, Qt::Key_Down);
    type(*d, Qt::Key_Space);
    EXPECT_EQ(d->CurrentKey(), "Beta");
    EXPECT_TRUE(column(d->selectedWeaponList).empty());
    EXPECT_TRUE(answers.calls().empty());

    // From the link list the Tab order is selected weapons, available weapons, then New.
    for (int i = 0; i < 3; ++i)
        type(*d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->newLinkButton);
    answers.expectInput("Gamma");
    type(*d, Qt::Key_Return);
    EXPECT_EQ(column(d->linkList), (Texts{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(d->CurrentKey(), "Gamma");

    type(*d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->deleteLinkButton);
    answers.expectMessage(MsgResult::Yes);
    type(*d, Qt::Key_Return);
    EXPECT_EQ(column(d->linkList), (Texts{"Alpha", "Beta"}));
    // Deleting the current link by keyboard leaves none current, which the Space press further on
    // relies on.
    EXPECT_EQ(d->CurrentKey(), "");

    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    type(*d, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(d->focusWidget(), d->availableWeaponList);
    answers.expectMessage(MsgResult::Ok);
    type(*d, Qt::Key_Space);
    // The replies were never reset in this test, so both messages are here in the order they were
    // shown.
    EXPECT_EQ(answers.messages(),
              (Texts{"Are you sure you want to delete weapon link 'Gamma' ?", kNoCurrentLink}));
    EXPECT_TRUE(answers.unexpectedCalls().empty());
    EXPECT_TRUE(d->isVisible());

    // From the available weapons: New, Delete, Done.
    for (int i = 0; i < 3; ++i)
        type(*d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->doneButton);
    type(*d, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    // The counts are still one after many edits, so the callbacks run on closing and not at each
    // change.
    EXPECT_EQ(panelUpdates, 1);
    EXPECT_EQ(changedFlagSet, 1);
}

// The links made stay in the design however the dialog is closed, so Done,
// Esc and the close box all bring the price up to date and, after a change,
// mark the design as changed.
TEST_F(WeaponLinksTest, EveryWayOfClosingPricesAndHandsTheChangeOver) {
    addLink("Alpha");
    enum class How { Done, Esc, CloseBox };
    struct Case {
        const char* name;
        How how;
        bool change;
    };
    const Case cases[] = {{"Done after a change", How::Done, true},
                          {"Esc after a change", How::Esc, true},
                          {"close box after a change", How::CloseBox, true},
                          {"Done without a change", How::Done, false},
                          {"Esc without a change", How::Esc, false},
                          {"close box without a change", How::CloseBox, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changedFlagSet = 0;
        panelUpdates = 0;
        // Takes out the key that the round before may have added, so every round starts from a
        // link without weapons.
        item("Alpha").call("RemoveKey", {Value("5_")});
        // A price the calculation would not give, so the later comparison shows that closing
        // worked it out again.
        body().set("TotalPrice", Value(-1.0f));
        auto d = open();
        if (c.change)
            d->addWeapon("5_");
        if (c.how == How::Done)
            QTest::mouseClick(d->doneButton, Qt::LeftButton);
        else
            close(*d, c.how == How::Esc ? Closer::Esc : Closer::CloseBox, d->availableWeaponList);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(body().get("TotalPrice").toSingle(), engine().CalculateTotalPrice());
        EXPECT_EQ(panelUpdates, 1);
        // The price and the panel are brought up to date on every closing, but the design is
        // marked as changed only when something was.
        EXPECT_EQ(changedFlagSet, c.change ? 1 : 0);
        EXPECT_EQ(keysOf("Alpha", "GetCurrentKeys"),
                  c.change ? StringArray{"5_"} : StringArray{""});
    }
}

// An engine that fails in a way the name rules do not cover.
class FailingEngine : public DesignEngine {
public:
    using DesignEngine::DesignEngine;
    // Refuses weapon links alone, so the body can still be added through the same engine.
    bool AddComponent(int16_t datatype, const std::string& key, const std::string& parentKey,
                      int16_t image, const std::string& customDescription, bool fromFile) override {
        if (datatype == 105)
            throw Error(err::Overflow);
        return DesignEngine::AddComponent(datatype, key, parentKey, image, customDescription,
                                          fromFile);
    }
};

TEST_F(WeaponLinksTest, AnyOtherFailureOfNewIsShownWithItsNumber) {
    // Replaces the engine the fixture had filled, so the body has to be added again before the
    // dialog opens.
    installDesignEngine(std::make_unique<FailingEngine>(testing::assignmentKinds()));
    add(1, "1_", "", "Body");
    auto d = open();
    // The name breaks no rule and is not in use, so the failure can only come from the engine
    // while it adds the link.
    answers.expectInput("Alpha");
    answers.expectMessage(MsgResult::Ok);
    d->newLink();
    // The message joins the error's number, 6 for Overflow, with its standard description. No row
    // appears, and the dialog stays open for another try.
    EXPECT_EQ(answers.messages(), Texts{"Error 6:  " + errorDescription(err::Overflow)});
    EXPECT_TRUE(column(d->linkList).empty());
    EXPECT_TRUE(d->isVisible());
}

} // namespace
} // namespace corvanta
