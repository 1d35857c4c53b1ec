#include "stats/ProfileManager.h"

#include "ProfileDialogFixture.h"

#include "stats/PerformanceProfiles.h"
#include "stats/ProfileEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

using Texts = std::vector<std::string>;

// Expected when a row of either system list is clicked while no profile is current.
const char* const kNoCurrentProfile = "No profile is currently selected";
// Expected from the Edit and Delete buttons, which ask for a selected profile instead of reporting
// that none is current.
const char* const kNoProfileSelected = "No profiles selected.";

// A vehicle with one motive assembly of each class and the motive systems
// the classes offer, each named by its customDescription.
class ManagerTest : public testing::ProfileDialogFixture {
protected:
    // The second argument is the key that tests store and compare, the last is the text the lists
    // show. A test that clicks "Propeller" therefore expects "9_" in the profile.
    ManagerTest() {
        add(3, "2_", "1_", "Wheels");
        add(4, "3_", "1_", "Tracks");
        add(5, "4_", "1_", "Leg");
        add(201, "5_", "2_", "Wheel drive");
        add(202, "6_", "3_", "Track drive");
        add(203, "7_", "4_", "Leg motor");
        // This item plays two parts: it is an offered system, and the flexibody case of the
        // candidate test also uses it as the motive assembly.
        add(204, "8_", "1_", "Flexibody drive");
        add(209, "9_", "1_", "Propeller");
        add(254, "10_", "2_", "Hub motors");
        add(14, "11_", "1_", "Turret");
        add(2, "12_", "1_", "Skids");
    }

    // The manager with a recording change flag and refresh; runEditor
    // stands in for the profile editor.
    std::unique_ptr<ProfileManager> open(ProfileManager::EditorRunner runEditor = {}) {
        if (!runEditor)
            runEditor = [this](const std::string& tag, QWidget*) { editorTags.push_back(tag); };
        // The callbacks capture the fixture, so a manager must not outlive the test that opened
        // it.
        return std::make_unique<ProfileManager>(
            [this] { ++changedFlagSet; }, [this] { ++refreshes; }, nullptr, std::move(runEditor));
    }
    // Emits the signal directly instead of simulating the mouse. Qt therefore moves neither the
    // current row nor the selection by itself, and any such change seen afterwards comes from the
    // dialog's handlers.
    static void click(QListWidget* list, const std::string& text) {
        emit list->itemClicked(entry(list, text));
    }
    // The key of a list's current row, the one the next key acts on; "" for
    // none.
    static std::string currentRow(const QListWidget* list) {
        return ProfileManager::keyOf(list->currentItem());
    }
    // Reads the highlighted rows, which are separate state from CurrentProfile(). Tests compare
    // both to catch the two drifting apart.
    static Texts selectedProfiles(const ProfileManager& m) {
        Texts out;
        for (const QListWidgetItem* i : m.profileList->selectedItems())
            out.push_back(i->text().toStdString());
        return out;
    }

    // Counters instead of booleans, so that a second call on closing would show up as 2.
    int changedFlagSet = 0;
    int refreshes = 0;
    std::vector<std::string> editorTags;
};

TEST_F(ManagerTest, WithoutProfilesNothingIsCurrentAndEditAndDeleteAsk) {
    auto m = open();
    EXPECT_EQ(m->windowTitle(), "Profile Manager");
    EXPECT_EQ(m->profileList->count(), 0);
    EXPECT_EQ(m->CurrentProfile(), "");
    // click() runs the handler before it returns, so both replies have to be waiting already: one
    // for Edit, one for Delete.
    answers.expectMessage(MsgResult::Ok);
    answers.expectMessage(MsgResult::Ok);
    m->editButton->click();
    m->deleteButton->click();
    EXPECT_EQ(answers.messages(), (Texts{kNoProfileSelected, kNoProfileSelected}));
    EXPECT_TRUE(answers.unexpectedCalls().empty());
    EXPECT_TRUE(editorTags.empty());
}

TEST_F(ManagerTest, OpeningShowsTheFirstProfileWithItsSystemsAndCandidates) {
    // The profile's motive assembly is "2_", the wheels, and it already holds system "5_", the
    // wheel drive.
    addProfile("Road", "Ground", "2_").call("AddKey", {Value("5_")});
    addProfile("Sea", "Water");
    auto m = open();
    EXPECT_EQ(texts(m->profileList), (Texts{"Road", "Sea"}));
    EXPECT_EQ(m->CurrentProfile(), "Road");
    EXPECT_EQ(selectedProfiles(*m), Texts{"Road"});
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Wheel drive"});
    EXPECT_EQ(ProfileManager::keyOf(m->selectedSystemList->item(0)), "5_");
    // The selected system is still offered.
    EXPECT_EQ(texts(m->availableSystemList), (Texts{"Wheel drive", "Propeller", "Hub motors"}));

    // A Water profile has no motive assembly to narrow the choice, so all six motive systems are
    // offered, while the skids and the turret are not.
    click(m->profileList, "Sea");
    EXPECT_EQ(m->CurrentProfile(), "Sea");
    EXPECT_TRUE(m->selectedSystemList->count() == 0);
    EXPECT_EQ(texts(m->availableSystemList), (Texts{"Wheel drive", "Track drive", "Leg motor",
                                                    "Flexibody drive", "Propeller", "Hub motors"}));
    EXPECT_FALSE(m->changed());
}

// Opens a new manager for each assembly and compares the systems it offers. Wheels bring the wheel
// drive, the hub motors and the propeller; skids, also on the ground, get the propeller alone.
TEST_F(ManagerTest, GroundCandidatesFollowTheClassOfTheMotiveAssembly) {
    const struct {
        const char* assemblyKey;
        Texts offered;
    } cases[] = {
        {"2_", {"Wheel drive", "Propeller", "Hub motors"}}, // wheels
        {"12_", {"Propeller"}},                             // skids
        {"3_", {"Track drive"}},                            // tracks
        {"4_", {"Leg motor"}},                              // legs
        {"8_", {"Flexibody drive"}},                        // flexibody
        {"1_", {"Flexibody drive"}},                        // the body
        {"11_", {}},                                        // a turret has no motive class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assemblyKey);
        addProfile("Road", "Ground", c.assemblyKey);
        auto m = open();
        EXPECT_EQ(texts(m->availableSystemList), c.offered);
        // The dialog goes first, so none is open on "Road" while that profile is taken away.
        m.reset();
        // A profile lives in two places, the body's list of profile keys and the component
        // collection. Both must be cleared before the next round can add "Road" again.
        body().call("RemovePerformanceProfileKey", {Value("Road")});
        engine().components().Remove("Road");
    }
}

TEST_F(ManagerTest, AMotiveAssemblyThatIsGoneFailsOnlyWhenTheUserClicks) {
    addProfile("Road", "Ground", "2_").call("AddKey", {Value("5_")});
    // No component has the key "77_", so the lookup of the assembly's class has nothing to find.
    item("Road").set("MotiveAssemblyKey", Value("77_"));
    auto m = open();
    // The profile's own systems are still listed, because showing them does not depend on the
    // assembly. Just the candidates stay empty, and opening raises no warning.
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Wheel drive"});
    EXPECT_EQ(m->availableSystemList->count(), 0);
    EXPECT_TRUE(warnings.texts.empty());

    click(m->profileList, "Road");
    ASSERT_EQ(warnings.texts.size(), 1u);
    // rfind with position 0 can match at the start only, so this is a prefix test that leaves the
    // rest of the message free.
    EXPECT_EQ(warnings.texts[0].rfind("Error in lstvProfiles_ItemClick:  5 ", 0), 0u)
        << warnings.texts[0];
}

TEST_F(ManagerTest, SelectingASystemTwiceAddsItOnce) {
    addProfile("Sea", "Water");
    auto m = open();
    click(m->availableSystemList, "Propeller");
    click(m->availableSystemList, "Propeller");
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Propeller"});
    EXPECT_EQ(systemsOf("Sea"), StringArray{"9_"});
    // The second click is ignored silently: no message box tells the user that the system is
    // already selected.
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(m->changed());
}

TEST_F(ManagerTest, AVectoredThrustSystemStartsWithALiftPercentageOfZero) {
    addProfile("Sea", "Water");
    // The flag is set on the component before the system is selected, because selecting is the
    // moment at which the lift entry is made.
    item("9_").set("VectoredThrust", Value(true));
    auto m = open();
    // The wheel drive lacks the flag, so selecting it adds no key to the lift chain.
    click(m->availableSystemList, "Wheel drive");
    EXPECT_EQ(item("Sea").get("VTLiftKeychain").toArray(), StringArray{""});
    click(m->availableSystemList, "Propeller");
    // Key and percentage are stored in two parallel arrays: "9_" at index 0 of the chain belongs
    // to "0" at index 0 of the percentages.
    EXPECT_EQ(item("Sea").get("VTLiftKeychain").toArray(), StringArray{"9_"});
    EXPECT_EQ(item("Sea").get("VTLiftPercentages").toArray(), StringArray{"0"});
}

TEST_F(ManagerTest, DroppingASystemLeavesItAvailable) {
    addProfile("Sea", "Water").call("AddKey", {Value("9_")});
    auto m = open();
    click(m->selectedSystemList, "Propeller");
    EXPECT_EQ(m->selectedSystemList->count(), 0);
    EXPECT_EQ(systemsOf("Sea"), StringArray{""});
    // The two lists are not a partition. A system stays among the candidates whether or not the
    // profile uses it.
    EXPECT_NE(entry(m->availableSystemList, "Propeller"), nullptr);
    EXPECT_TRUE(m->changed());
}

// A user without a mouse: the profile the arrows reach is the one whose
// systems are shown, Space or Enter on a row does what a click on it does,
// the row that takes the place of one moved away is the next the keys act
// on, and Enter presses the button that has the focus.
TEST_F(ManagerTest, TheKeyboardDoesWhatClicksDo) {
    addProfile("Road", "Ground", "2_").call("AddKey", {Value("5_")});
    addProfile("Sea", "Water").call("AddKey", {Value("9_")});
    auto m = open();
    m->show();
    // Lets the pending show and focus events run before the first key is sent.
    QApplication::processEvents();
    EXPECT_EQ(m->focusWidget(), m->profileList);
    EXPECT_EQ(currentRow(m->profileList), "Road");

    const Texts waterSystems{"Wheel drive",     "Track drive", "Leg motor",
                             "Flexibody drive", "Propeller",   "Hub motors"};
    // Moving the current row is enough to switch profiles here; no click or Enter follows.
    type(*m, Qt::Key_Down);
    EXPECT_EQ(m->CurrentProfile(), "Sea");
    EXPECT_EQ(selectedProfiles(*m), Texts{"Sea"});
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Propeller"});
    EXPECT_EQ(texts(m->availableSystemList), waterSystems);
    type(*m, Qt::Key_Up);
    EXPECT_EQ(m->CurrentProfile(), "Road");
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Wheel drive"});
    EXPECT_EQ(texts(m->availableSystemList), (Texts{"Wheel drive", "Propeller", "Hub motors"}));
    type(*m, Qt::Key_End);
    EXPECT_EQ(m->CurrentProfile(), "Sea");
    // Looking through profiles must not count as a change, or closing would flag the vehicle as
    // modified for nothing.
    EXPECT_FALSE(m->changed());

    // The tab order under test is profiles, selected systems, available systems, New, Edit,
    // Delete, Done. The numbers of Tab presses below depend on it.
    type(*m, Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), m->selectedSystemList);
    EXPECT_EQ(currentRow(m->selectedSystemList), "9_");
    type(*m, Qt::Key_Space);
    EXPECT_EQ(m->selectedSystemList->count(), 0);
    EXPECT_EQ(systemsOf("Sea"), StringArray{""});
    EXPECT_TRUE(m->changed());

    type(*m, Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), m->availableSystemList);
    EXPECT_EQ(currentRow(m->availableSystemList), "5_");
    // Down goes from row 0, "5_", to row 1, "6_", which Return selects. Three more steps reach row
    // 4, "9_", which the keypad's Enter selects.
    type(*m, Qt::Key_Down);
    type(*m, Qt::Key_Return);
    type(*m, Qt::Key_Return); // selected already: nothing more
    for (int i = 0; i < 3; ++i)
        type(*m, Qt::Key_Down);
    type(*m, Qt::Key_Enter, Qt::KeypadModifier);
    // Adding a system must not reset the current row of the available list; otherwise the three
    // steps down would have ended on another system.
    EXPECT_EQ(texts(m->selectedSystemList), (Texts{"Track drive", "Propeller"}));
    EXPECT_EQ(systemsOf("Sea"), (StringArray{"6_", "9_"}));
    EXPECT_EQ(texts(m->availableSystemList), waterSystems);

    type(*m, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(m->focusWidget(), m->selectedSystemList);
    EXPECT_EQ(currentRow(m->selectedSystemList), "6_");
    // Removes "6_" from the first row. "9_" moves up and becomes current, so a further key press
    // would act on it without any arrow key.
    type(*m, Qt::Key_Return);
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Propeller"});
    EXPECT_EQ(systemsOf("Sea"), StringArray{"9_"});
    EXPECT_EQ(currentRow(m->selectedSystemList), "9_");
    // None of the keys so far raised a message, not even the repeated Return on a system already
    // selected.
    EXPECT_TRUE(answers.calls().empty());

    type(*m, Qt::Key_Tab);
    type(*m, Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), m->newButton);
    type(*m, Qt::Key_Return);
    EXPECT_EQ(editorTags, Texts{""});
    type(*m, Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), m->editButton);
    type(*m, Qt::Key_Return);
    EXPECT_EQ(editorTags, (Texts{"", "Sea"}));
    type(*m, Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), m->deleteButton);
    answers.expectMessage(MsgResult::Yes);
    type(*m, Qt::Key_Return);
    EXPECT_EQ(answers.messages(), Texts{"Are you sure you want to delete the profile 'Sea' ?"});
    EXPECT_EQ(listed(), StringArray{"Road"});
    EXPECT_EQ(m->CurrentProfile(), "");

    // Back at the profiles, none is current until a key shows one; the
    // systems of the deleted one stay as a click leaves them.
    for (int i = 0; i < 5; ++i)
        type(*m, Qt::Key_Tab, Qt::ShiftModifier);
    // Five steps back from Delete: Edit, New, available systems, selected systems, profiles.
    ASSERT_EQ(m->focusWidget(), m->profileList);
    EXPECT_EQ(currentRow(m->profileList), "Road");
    // The list has a current row again, but the dialog has no current profile: the row marks where
    // keys act, the profile is what the dialog edits.
    EXPECT_EQ(m->CurrentProfile(), "");
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Propeller"});
    // "Road" is the current row already, so no arrow key would move to it. Space has to show it
    // just as a click would.
    type(*m, Qt::Key_Space);
    EXPECT_EQ(m->CurrentProfile(), "Road");
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Wheel drive"});

    for (int i = 0; i < 6; ++i)
        type(*m, Qt::Key_Tab);
    ASSERT_EQ(m->focusWidget(), m->doneButton);
    // The dialog has been changed since the first system was dropped, yet the callback has not
    // run; it waits for the closing.
    EXPECT_EQ(changedFlagSet, 0);
    type(*m, Qt::Key_Return);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(m->result(), QDialog::Accepted);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(changedFlagSet, 1);
}

TEST_F(ManagerTest, DeletingAsksAndNoChangesNothing) {
    addProfile("Road", "Ground", "2_");
    addProfile("Sea", "Water");
    auto m = open();
    click(m->profileList, "Sea");
    answers.expectMessage(MsgResult::No);
    m->deleteButton->click();
    EXPECT_EQ(answers.messages(), Texts{"Are you sure you want to delete the profile 'Sea' ?"});
    // The question must offer Yes and No, so that the user can back out.
    EXPECT_EQ(answers.calls()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(listed(), (StringArray{"Road", "Sea"}));
    EXPECT_TRUE(engine().components().contains("Sea"));
    EXPECT_EQ(texts(m->profileList), (Texts{"Road", "Sea"}));
    EXPECT_FALSE(m->changed());
}

TEST_F(ManagerTest, DeletingTheCurrentProfileLeavesItsSystemsShownButInert) {
    addProfile("Road", "Ground", "2_");
    addProfile("Sea", "Water").call("AddKey", {Value("9_")});
    auto m = open();
    click(m->profileList, "Sea");
    answers.expectMessage(MsgResult::Yes);
    m->deleteButton->click();
    EXPECT_EQ(listed(), StringArray{"Road"});
    EXPECT_FALSE(engine().components().contains("Sea"));
    EXPECT_EQ(texts(m->profileList), Texts{"Road"});
    EXPECT_EQ(m->CurrentProfile(), "");
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Propeller"});
    EXPECT_GT(m->availableSystemList->count(), 0);

    // Drops the delete question from the record, so the comparison below sees the three new
    // messages alone.
    answers.reset();
    answers.expectMessage(MsgResult::Ok);
    answers.expectMessage(MsgResult::Ok);
    answers.expectMessage(MsgResult::Ok);
    click(m->selectedSystemList, "Propeller");
    click(m->availableSystemList, "Propeller");
    m->editButton->click(); // nothing is selected any more
    EXPECT_EQ(answers.messages(),
              (Texts{kNoCurrentProfile, kNoCurrentProfile, kNoProfileSelected}));
    EXPECT_EQ(texts(m->selectedSystemList), Texts{"Propeller"});
    // With "Sea" gone, the clicks must not fall through to the profile that remains.
    EXPECT_EQ(systemsOf("Road"), StringArray{""});
}

TEST_F(ManagerTest, AfterTheEditorTheCurrentProfileStaysWhereverItStands) {
    addProfile("Road", "Ground", "2_");
    addProfile("Sea", "Water");
    // Acts as an editor that creates a profile: it adds the component and lists its key on the
    // body, the two places the manager reads.
    auto m = open([this](const std::string& tag, QWidget* owner) {
        editorTags.push_back(tag);
        EXPECT_NE(owner, nullptr);
        add(999, "Air", "", "0").set("PerformanceType", Value("Air"));
        body().call("AddPerformanceProfileKey", {Value("Air")});
    });
    click(m->profileList, "Sea");
    m->newButton->click();
    EXPECT_EQ(editorTags, Texts{""});
    EXPECT_EQ(texts(m->profileList), (Texts{"Road", "Sea", "Air"}));
    // The list was refilled to show "Air", yet "Sea" stays current in second place instead of
    // giving way to the first row.
    EXPECT_EQ(m->CurrentProfile(), "Sea");
    EXPECT_EQ(selectedProfiles(*m), Texts{"Sea"});
}

// The manager finds the current profile again by its key. After the rename "Sea" matches no row,
// so it falls back to the first, "Road", and does not follow the profile to "Ocean".
TEST_F(ManagerTest, WhenTheEditorRenamesTheCurrentProfileTheFirstBecomesCurrent) {
    addProfile("Road", "Ground", "2_");
    addProfile("Sea", "Water").call("AddKey", {Value("9_")});
    auto m = open([this](const std::string& tag, QWidget*) {
        editorTags.push_back(tag);
        renameProfile(engine(), tag, "Ocean");
    });
    click(m->profileList, "Sea");
    m->editButton->click();
    EXPECT_EQ(editorTags, Texts{"Sea"});
    EXPECT_EQ(texts(m->profileList), (Texts{"Road", "Ocean"}));
    EXPECT_EQ(m->CurrentProfile(), "Road");
    // "Road" has no systems. If the propeller were still listed, the system lists would not have
    // been reloaded along with the profile.
    EXPECT_TRUE(m->selectedSystemList->count() == 0);
}

TEST_F(ManagerTest, TheFirstProfileCreatedBecomesCurrent) {
    auto m = open([](const std::string&, QWidget*) { addProfile("Sea", "Water"); });
    m->newButton->click();
    EXPECT_EQ(m->CurrentProfile(), "Sea");
    EXPECT_EQ(selectedProfiles(*m), Texts{"Sea"});
}

// The change flag goes to the main window however the dialog is closed,
// after every step that may have changed a profile, even a cancelled editor.
TEST_F(ManagerTest, TheChangeFlagIsHandedOnHoweverTheDialogCloses) {
    // One user action, with the scripted replies it may need, and whether closing afterwards has
    // to hand on the change flag.
    struct Step {
        const char* name;
        std::function<void(ProfileManager&, ScriptedDialogs&)> run;
        bool changes;
    };
    // Running the editor counts as a change even if it altered nothing, while a delete answered No
    // does not.
    const Step steps[] = {
        {"nothing", [](ProfileManager&, ScriptedDialogs&) {}, false},
        {"select a system",
         [](ProfileManager& m, ScriptedDialogs&) { click(m.availableSystemList, "Propeller"); },
         true},
        {"drop a system",
         [](ProfileManager& m, ScriptedDialogs&) { click(m.selectedSystemList, "Wheel drive"); },
         true},
        {"new, editor cancelled", [](ProfileManager& m, ScriptedDialogs&) { m.newButton->click(); },
         true},
        {"edit, editor cancelled",
         [](ProfileManager& m, ScriptedDialogs&) { m.editButton->click(); }, true},
        {"delete answered No",
         [](ProfileManager& m, ScriptedDialogs& a) {
             a.expectMessage(MsgResult::No);
             m.deleteButton->click();
         },
         false},
        {"delete answered Yes",
         [](ProfileManager& m, ScriptedDialogs& a) {
             a.expectMessage(MsgResult::Yes);
             m.deleteButton->click();
         },
         true},
    };
    // Three ways out of the dialog. Each step is combined with each of them, which makes 7 times
    // 3, or 21 rounds.
    const struct {
        const char* name;
        std::function<void(ProfileManager&)> close;
    } closings[] = {
        {"Done", [](ProfileManager& m) { m.doneButton->click(); }},
        {"Esc", [](ProfileManager& m) { QTest::keyClick(m.profileList, Qt::Key_Escape); }},
        {"window closed", [](ProfileManager& m) { m.close(); }},
    };
    for (const Step& step : steps) {
        for (const auto& closing : closings) {
            SCOPED_TRACE(std::string(step.name) + ", closed by " + closing.name);
            // The round before normally leaves "Road" behind, but not if it deleted the profile,
            // hence the check before removing it.
            if (engine().components().contains("Road")) {
                body().call("RemovePerformanceProfileKey", {Value("Road")});
                engine().components().Remove("Road");
            }
            addProfile("Road", "Ground", "2_").call("AddKey", {Value("5_")});
            // The fixture lives through all the rounds, so the counters and the scripted replies
            // start afresh in each.
            changedFlagSet = 0;
            refreshes = 0;
            answers.reset();
            auto m = open();
            m->show();
            step.run(*m, answers);
            EXPECT_EQ(changedFlagSet, 0);
            closing.close(*m);
            EXPECT_FALSE(m->isVisible());
            EXPECT_EQ(changedFlagSet, step.changes ? 1 : 0);
            // The main window is refreshed on every closing, even when nothing was changed.
            EXPECT_EQ(refreshes, 1);
            EXPECT_TRUE(answers.unexpectedCalls().empty());
        }
    }
}

TEST_F(ManagerTest, DoneRecomputesEveryProfileBeforeTheMainWindowRefreshes) {
    addProfile("Road", "Ground");
    addProfile("Sea", "Water");
    // Filled by the refresh callback at the moment it runs. Reading the advisories after the click
    // could not show whether the recomputing came before the refresh.
    std::vector<std::string> seenByRefresh;
    ProfileManager m([] {},
                     [&] {
                         seenByRefresh.push_back(item("Road").get("Advisory").toString());
                         seenByRefresh.push_back(item("Sea").get("Advisory").toString());
                     });
    m.show();
    m.doneButton->click();
    // Both advisories are in place when the refresh runs. "Road" lacks an assembly and power;
    // "Sea" needs no assembly, but without power it is said to sink.
    EXPECT_EQ(seenByRefresh,
              (Texts{"NO MOTIVE ASSEMBLY CHOSEN. NO POWER. ", "NO POWER. VEHICLE WILL SINK. "}));
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.result(), QDialog::Accepted);
}

// A listed name whose profile is missing cannot keep the dialog open: the
// failure is reported and the dialog still refreshes the main window and closes.
TEST_F(ManagerTest, AProfileThatFailsToRecomputeDoesNotLockTheDialog) {
    addProfile("Road", "Ground");
    // Lists a key on the body without adding a component for it, so recomputing fails when it
    // reaches this profile.
    body().call("AddPerformanceProfileKey", {Value("Ghost")});
    auto m = open();
    m->show();
    m->doneButton->click();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(refreshes, 1);
    // Exactly one warning also shows that opening the dialog tolerated the missing profile without
    // reporting it.
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0].rfind("Error in cmdDone_Click:  5 ", 0), 0u) << warnings.texts[0];
}

// The real editor, shown modally by New, owned by the manager.
TEST_F(ManagerTest, NewOpensTheProfileEditor) {
    ProfileManager m([this] { ++changedFlagSet; }, [] {});
    bool editorSeen = false;
    // Must be armed before New is clicked: that click does not return until the editor closes, and
    // the timer fires inside the editor's own event loop.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<ProfileEditor*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just this lambda, not the test. editorSeen tells the test body
        // whether the rest of it ran.
        ASSERT_NE(editor, nullptr);
        editorSeen = true;
        EXPECT_EQ(editor->windowTitle(), "New Profile");
        EXPECT_EQ(editor->parentWidget(), &m);
        editor->nameEdit->setText("Road");
        // Enters the assembly by its description, as a user typing into the combo box would.
        editor->motiveAssemblyCombo->setEditText("Wheels");
        editor->okButton->click();
    });
    m.newButton->click();
    EXPECT_TRUE(editorSeen);
    // The profile made by the real editor is listed on the body and, being the first one, becomes
    // current.
    EXPECT_EQ(listed(), StringArray{"Road"});
    EXPECT_EQ(m.CurrentProfile(), "Road");
    m.doneButton->click();
    EXPECT_EQ(changedFlagSet, 1);
}

} // namespace
} // namespace corvanta
