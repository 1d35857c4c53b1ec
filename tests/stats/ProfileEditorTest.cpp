/*
 * Tests the dialog that creates and edits performance profiles, from its defaults and input
 * filters to what OK writes into the design. Opened without a name it makes a new profile; opened
 * with one it loads that profile and writes it back, moving it if the name was changed. OK checks
 * the input first, and a refusal brings a message and leaves the dialog open. A motive assembly is
 * stored as a text and a key, and much of the testing is about how the key is found: from the
 * picked row, from the key already stored, or from the text. The fixtures share the program's
 * engine and a queue of scripted answers that must be filled before a message appears.
 */
#include "stats/ProfileEditor.h"

#include "ProfileDialogFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

using Texts = std::vector<std::string>;

// The messages are compared as whole texts, so wording, punctuation and double spaces all count.
const char* const kNoName = "You must first enter a name for this Profile";
const char* const kNoGroundAssembly = "No ground motive assembly selected.  If the list is empy, "
                                      "you must install one onto your Vehicle first.";
const char* const kSubmersible = "You have not yet enabled the Submersible property in the "
                                 "Options dialog.  This will be done for you.";
const char* const kNameTaken =
    "Profile name already exists.  Please enter a unique name for this profile";
// Only the characters at fault are named: in a name made of an accented I, an s and a thorn, the
// first two pass and the message lists the thorn alone.
const char* const kThornNotStored = "'\u00fe' is a character a vehicle file cannot store.";

// In the order of the dialog's percentEdits, so one index serves both: box 4, for example, holds
// PercentThrust.
const char* const kPercentMembers[] = {"PercentCrewWeight",       "PercentFuelWeight",
                                       "PercentCargoWeight",      "PercentHardpointWeight",
                                       "PercentThrust",           "PercentProvisionWeight",
                                       "PercentAmmunitionWeight", "percentAuxVehicleWeight"};

// A vehicle with the motive assemblies the editor offers, between parts it
// does not.
class EditorTest : public testing::ProfileDialogFixture {
protected:
    // The drive 3_ is no motive assembly and sits among those that are, so rows and keys do not
    // run in step: row 1 of the list is 4_, row 4 is 7_. The Water profile Sea supplies a name
    // already in use.
    EditorTest() {
        add(3, "2_", "1_", "Front wheels").set("Description", Value("wheels"));
        add(201, "3_", "2_", "Wheel drive");
        add(204, "4_", "1_", "Flexi");
        add(2, "5_", "1_", "Skids");
        add(5, "6_", "1_", "Left leg");
        add(4, "7_", "1_", "Tracks");
        addProfile("Sea", "Water");
    }

    // A dialog on screen, so that a refusal shows as the dialog staying open.
    std::unique_ptr<ProfileEditor> open(const std::string& tag = {}) {
        // An empty tag asks for a new profile; otherwise the tag is the name of the profile to
        // edit.
        auto editor = std::make_unique<ProfileEditor>(tag);
        editor->show();
        return editor;
    }
    static void setType(ProfileEditor& e, const char* type) {
        // Goes through the box itself, so the dialog reacts to the new type as it would for a
        // user.
        e.typeCombo->setCurrentText(QString::fromLatin1(type));
    }
    static Texts listEntries(const ProfileEditor& e) {
        Texts out;
        for (int i = 0; i < e.motiveAssemblyCombo->count(); ++i)
            out.push_back(e.motiveAssemblyCombo->itemText(i).toStdString());
        return out;
    }
    // isHidden tells the widget's own state, whereas isVisible would also be false whenever the
    // dialog around it is not on screen.
    static bool shown(const QWidget* w) { return !w->isHidden(); }
};

TEST_F(EditorTest, ANewProfileStartsWithTheDefaults) {
    auto e = open();
    EXPECT_EQ(e->windowTitle(), "New Profile");
    EXPECT_EQ(e->typeCombo->currentText(), "Ground");
    Texts types;
    for (int i = 0; i < e->typeCombo->count(); ++i)
        types.push_back(e->typeCombo->itemText(i).toStdString());
    EXPECT_EQ(types,
              (Texts{"Ground", "Water", "Submerged", "Air", "Mag-Lev", "Hovercraft", "Space"}));
    EXPECT_EQ(e->motiveAssemblyLabel->text(), "Motive Assembly");
    EXPECT_TRUE(shown(e->motiveAssemblyCombo) && e->motiveAssemblyCombo->isEnabled());
    EXPECT_EQ(e->nameEdit->text(), "");
    // The list has entries, but none is chosen for the user; a Ground profile confirmed like this
    // is refused.
    EXPECT_EQ(e->motiveAssemblyCombo->currentText(), "");
    EXPECT_TRUE(e->afterburnersOnCheck->isChecked());
    EXPECT_FALSE(e->wheelsSkidsExtendedCheck->isChecked() ||
                 e->popturretsExtendedCheck->isChecked() ||
                 e->tiltRotorsAsPropellersCheck->isChecked());
    for (QLineEdit* box : e->percentEdits)
        EXPECT_EQ(box->text(), "100");
    // The caption ends in a blank, which the comparison counts.
    EXPECT_EQ(e->tiltRotorsAsPropellersCheck->text(), "Treat tilt rotors as propellers ");
    EXPECT_EQ(e->percentLabels[3]->text(), "Percent Hardpoint Capacity");
}

// Wheels, skids, tracks and legs under their descriptions, flexibody
// drivetrains as "Flexibody", in collection order.
TEST_F(EditorTest, TheListOffersTheMotiveAssembliesOfTheVehicle) {
    auto e = open();
    EXPECT_EQ(listEntries(*e), (Texts{"wheels", "Flexibody", "skids", "leg", "tracks"}));
    EXPECT_EQ(e->MotiveAssemblyKeys(), (Texts{"2_", "4_", "5_", "6_", "7_"}));
    // The index counts from 1, in step with the rows from 0, and 0 means that no row has been
    // picked.
    EXPECT_EQ(e->MotiveAssemblyIndex(), 0);
}

TEST_F(EditorTest, RefusalsKeepTheDialogOpenAndCreateNothing) {
    // "1_" is refused because the body has that key, "SEA" because names match without regard to
    // case. Characters that cannot be stored are named once each, in order of appearance: the
    // third name holds one of them twice, its message once. The rocket takes two UTF-16 units in a
    // QString, but has to be reported as a single character.
    const struct {
        const char* name;
        const char* type;
        const char* assembly;
        const char* message;
    } cases[] = {
        {"", "Air", "", kNoName},
        {"", "Ground", "wheels", kNoName},
        {"Road", "Ground", "", kNoGroundAssembly},
        {"1_", "Water", "", kNameTaken},
        {"Sea", "Space", "", kNameTaken},
        {"SEA", "Air", "gear", kNameTaken},
        // A vehicle file would store these names with "?" in place of a
        // character, alike with other names.
        {"\u0411\u0435\u0433", "Water", "",
         "'\u0411', '\u0435' and '\u0433' are characters a vehicle file cannot store."},
        {"\u65e5\u672c \u65e5 Road", "Ground", "wheels",
         "'\u65e5' and '\u672c' are characters a vehicle file cannot store."},
        {"Run \U0001F680", "Space", "", "'\U0001F680' is a character a vehicle file cannot store."},
        {"\u00cds\u00fe", "Air", "", kThornNotStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.type);
        // Drops the calls recorded for the case before, so that the first call checked below
        // belongs to this one.
        answers.reset();
        answers.expectMessage(MsgResult::Ok);
        // Counted before the dialog opens, so a component added at any point up to the refusal
        // would show.
        const size_t before = engine().components().Count();
        auto e = open();
        e->nameEdit->setText(c.name);
        setType(*e, c.type);
        // Puts free text in the box without picking a row.
        e->motiveAssemblyCombo->setEditText(c.assembly);
        e->okButton->click();
        EXPECT_EQ(answers.messages(), Texts{c.message});
        EXPECT_EQ(answers.calls().at(0).buttons, MsgButtons::Ok);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->nameEdit->text(), c.name);
        EXPECT_EQ(engine().components().Count(), before);
        EXPECT_EQ(listed(), StringArray{"Sea"});
        // Two of the rows name Sea with another type; the existing profile must not take it over.
        EXPECT_EQ(item("Sea").get("PerformanceType").toString(), "Water");
    }
}

TEST_F(EditorTest, AGroundProfileWithATypedAssemblyIsCreatedWithoutAKey) {
    auto e = open();
    e->nameEdit->setText("Road");
    // No component has this description, so the text is stored as typed and the key stays empty.
    // For a Ground profile a text is enough.
    e->motiveAssemblyCombo->setEditText("my wheels");
    e->okButton->click();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(listed(), (StringArray{"Sea", "Road"}));
    Component& p = item("Road");
    EXPECT_EQ(p.datatype(), 999);
    EXPECT_TRUE(p.implements(EngineInterface::PerformanceProfile));
    EXPECT_EQ(p.get("customDescription").toString(), "0");
    EXPECT_EQ(p.get("Parent").toString(), "");
    EXPECT_EQ(p.get("PerformanceType").toString(), "Ground");
    EXPECT_EQ(p.get("MotiveAssembly").toString(), "my wheels");
    EXPECT_EQ(p.get("MotiveAssemblyKey").toString(), "");
    // The check boxes are stored as 16-bit numbers, 1 and 0, not as booleans.
    EXPECT_EQ(p.get("AfterburnersOn"), Value(int16_t(1)));
    EXPECT_EQ(p.get("WheelsSkidsExtended"), Value(int16_t(0)));
    // The boxes were left at 100, which is stored as the fraction 1.0.
    for (const char* member : kPercentMembers)
        EXPECT_EQ(p.get(member), Value(1.0)) << member;
    EXPECT_EQ(p.get("Advisory").toString(), "");
}

TEST_F(EditorTest, APickedAssemblyWritesItsKey) {
    auto e = open();
    e->nameEdit->setText("Road");
    // Emitting the signal does not move the combo box's own selection, so the text checked below
    // has to come from the dialog's handling of it. Row 4 counts from 0, which makes the index 5.
    emit e->motiveAssemblyCombo->activated(4);
    EXPECT_EQ(e->MotiveAssemblyIndex(), 5);
    EXPECT_EQ(e->motiveAssemblyCombo->currentText(), "tracks");
    e->okButton->click();
    EXPECT_EQ(item("Road").get("MotiveAssemblyKey").toString(), "7_");
    EXPECT_EQ(item("Road").get("MotiveAssembly").toString(), "tracks");
}

TEST_F(EditorTest, AnAirProfileWithoutLandingGearIsAdvised) {
    auto e = open();
    e->nameEdit->setText("Sky");
    setType(*e, "Air");
    e->okButton->click();
    EXPECT_EQ(listed(), (StringArray{"Sea", "Sky"}));
    EXPECT_EQ(item("Sky").get("MotiveAssembly").toString(), "");
    // A missing assembly stops a Ground profile, but an Air profile is created all the same and
    // carries this note, trailing blank included.
    EXPECT_EQ(item("Sky").get("Advisory").toString(), "NO LANDING GEAR CHOSEN. ");
}

TEST_F(EditorTest, ASubmergedProfileMakesTheBodySubmersibleFirst) {
    // One answer is queued for the notice about the body. After it, OK carries on and creates the
    // profile in the same click.
    answers.expectMessage(MsgResult::Ok);
    auto e = open();
    e->nameEdit->setText("Deep");
    setType(*e, "Submerged");
    e->okButton->click();
    EXPECT_EQ(answers.messages(), Texts{kSubmersible});
    EXPECT_EQ(body().get("Submersible"), Value(true));
    EXPECT_EQ(listed(), (StringArray{"Sea", "Deep"}));

    // The body is submersible by now, so the second profile must go through without a message and
    // no answer is queued for it.
    answers.reset();
    auto again = open();
    again->nameEdit->setText("Deeper");
    setType(*again, "Submerged");
    again->okButton->click();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(listed(), (StringArray{"Sea", "Deep", "Deeper"}));
}

TEST_F(EditorTest, TheBodyStaysSubmersibleWhenTheNameIsThenRefused) {
    // Two answers, because two messages follow each other: the notice about the body, then the
    // refusal of the name. What the first one changed is not taken back when the second ends the
    // attempt.
    answers.expectMessage(MsgResult::Ok);
    answers.expectMessage(MsgResult::Ok);
    auto e = open();
    e->nameEdit->setText("Sea");
    setType(*e, "Submerged");
    e->okButton->click();
    EXPECT_EQ(answers.messages(), (Texts{kSubmersible, kNameTaken}));
    EXPECT_EQ(body().get("Submersible"), Value(true));
    EXPECT_TRUE(e->isVisible());
}

TEST_F(EditorTest, EachPercentBoxStoresItsFraction) {
    // Each text stands at the index of its box and of its stored value in the next line. An empty
    // box gives 0, and 150 gives 1.5 without being capped.
    const std::array<const char*, 8> typed = {"", "100", "7", "50", "0", "150", "12", "1"};
    const std::array<double, 8> stored = {0, 1.0, 0.07, 0.5, 0, 1.5, 0.12, 0.01};
    auto e = open();
    e->nameEdit->setText("Road");
    e->motiveAssemblyCombo->setEditText("wheels");
    for (size_t i = 0; i < typed.size(); ++i)
        e->percentEdits[i]->setText(typed[i]);
    // Both boxes are moved away from their defaults, so the values checked at the end cannot come
    // from an untouched dialog.
    e->afterburnersOnCheck->setChecked(false);
    e->popturretsExtendedCheck->setChecked(true);
    e->okButton->click();
    Component& p = item("Road");
    for (size_t i = 0; i < typed.size(); ++i)
        EXPECT_DOUBLE_EQ(p.get(kPercentMembers[i]).toDouble(), stored[i]) << kPercentMembers[i];
    EXPECT_EQ(p.get("AfterburnersOn"), Value(int16_t(0)));
    EXPECT_EQ(p.get("PopTurretsExtended"), Value(int16_t(1)));
}

TEST_F(EditorTest, PercentBoxesTakeAtMostThreeDigits) {
    auto e = open();
    QLineEdit* box = e->percentEdits[2];
    box->clear();
    // Of these six keys only the digit gets in; letter, blank, sign and point are dropped.
    QTest::keyClicks(box, "a -.+1");
    EXPECT_EQ(box->text(), "1");
    QTest::keyClicks(box, "50");
    EXPECT_EQ(box->text(), "150");
    // A fourth digit does not extend the number but sets the box to 100.
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->text(), "100");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "10");
    // The 0 turns 10 into 100; the 5 is then a fourth digit and sets 100 once more.
    QTest::keyClicks(box, "05");
    EXPECT_EQ(box->text(), "100");

    // Pasted text passes the same filter. The limit is on the number of digits, not on the value,
    // so 999 stands.
    QGuiApplication::clipboard()->setText("9x9 9");
    box->clear();
    box->paste();
    EXPECT_EQ(box->text(), "999");
}

TEST_F(EditorTest, TheNameBoxDropsReservedCharacters) {
    auto e = open();
    // The brackets, the at sign and the bar are dropped, while blanks stay, even one at the end.
    QTest::keyClicks(e->nameEdit, "[Fast]@Road|1 ");
    EXPECT_EQ(e->nameEdit->text(), "FastRoad1 ");
    QGuiApplication::clipboard()->setText("A|B");
    e->nameEdit->clear();
    e->nameEdit->paste();
    EXPECT_EQ(e->nameEdit->text(), "AB");
}

TEST_F(EditorTest, TheTypeDecidesWhetherTheAssemblyBoxIsOffered) {
    auto e = open();
    // Picks the first row, so there is an index that a change of type can clear.
    emit e->motiveAssemblyCombo->activated(0);
    ASSERT_EQ(e->MotiveAssemblyIndex(), 1);
    setType(*e, "Mag-Lev");
    EXPECT_FALSE(shown(e->motiveAssemblyCombo) || shown(e->motiveAssemblyLabel));
    EXPECT_FALSE(e->motiveAssemblyCombo->isEnabled());
    // Hiding the box also forgets the pick. Returning to a type that uses the box does not restore
    // it, although the text "wheels" is still there.
    EXPECT_EQ(e->MotiveAssemblyIndex(), 0);
    setType(*e, "Air");
    EXPECT_TRUE(shown(e->motiveAssemblyCombo) && shown(e->motiveAssemblyLabel));
    EXPECT_TRUE(e->motiveAssemblyCombo->isEnabled());
    // Air uses the same box as Ground, under another caption.
    EXPECT_EQ(e->motiveAssemblyLabel->text(), "Landing Gear");
    EXPECT_EQ(e->MotiveAssemblyIndex(), 0);
    EXPECT_EQ(e->motiveAssemblyCombo->currentText(), "wheels");
    setType(*e, "Ground");
    EXPECT_EQ(e->motiveAssemblyLabel->text(), "Motive Assembly");
}

class EditExistingTest : public EditorTest {
protected:
    EditExistingTest() {
        Component& sea = item("Sea");
        // Neither 1 nor 0, to show that any such value opens as checked; OK then writes it back as
        // 1.
        sea.set("AfterburnersOn", Value(int16_t(-1)));
        sea.set("WheelsSkidsExtended", Value(int16_t(1)));
        sea.set("PopTurretsExtended", Value(int16_t(0)));
        const double fractions[] = {1.0, 0.5, 0.125, 0.07, 0.0, 1.0, 1.0, 1.0};
        for (size_t i = 0; i < 8; ++i)
            sea.set(kPercentMembers[i], Value(fractions[i]));
        // The text and the key disagree on purpose, as 5_ is described as "skids". A test can
        // therefore tell a key that was kept from one looked up by the text.
        sea.set("MotiveAssembly", Value("old gear"));
        sea.set("MotiveAssemblyKey", Value("5_"));
        sea.set("Advisory", Value("KEEP. "));
        sea.call("AddKey", {Value("3_")});
        // A second profile, whose name is taken when Sea is to be renamed and whose place in the
        // list shows where a renamed profile ends up.
        addProfile("Road", "Ground", "2_");
    }
};

TEST_F(EditExistingTest, OpeningShowsTheProfile) {
    auto e = open("Sea");
    EXPECT_EQ(e->windowTitle(), "Edit Profile");
    EXPECT_EQ(e->nameEdit->text(), "Sea");
    EXPECT_EQ(e->typeCombo->currentText(), "Water");
    EXPECT_FALSE(shown(e->motiveAssemblyCombo));
    EXPECT_EQ(e->motiveAssemblyCombo->currentText(), "old gear");
    // A Water profile has no use for the list, so it stays empty, while the hidden box still holds
    // the stored text.
    EXPECT_EQ(e->motiveAssemblyCombo->count(), 0);
    EXPECT_EQ(e->MotiveAssemblyIndex(), 0);
    // The stored -1 shows as a checked box.
    EXPECT_TRUE(e->afterburnersOnCheck->isChecked());
    EXPECT_TRUE(e->wheelsSkidsExtendedCheck->isChecked());
    EXPECT_FALSE(e->popturretsExtendedCheck->isChecked());
    Texts percents;
    for (QLineEdit* box : e->percentEdits)
        percents.push_back(box->text().toStdString());
    // 0.125 appears as "12.5", which is more than the keyboard filter would let a user type.
    EXPECT_EQ(percents, (Texts{"100", "50", "12.5", "7", "0", "100", "100", "100"}));

    // The list was filled for Water: switched to Ground it offers nothing.
    setType(*e, "Ground");
    EXPECT_TRUE(shown(e->motiveAssemblyCombo));
    EXPECT_EQ(e->motiveAssemblyCombo->count(), 0);
}

TEST_F(EditExistingTest, OkRewritesTheMembersAndFindsTheAssemblyByDescription) {
    auto e = open("Sea");
    setType(*e, "Ground");
    // With no row to pick from, OK searches the components for this description and finds 2_,
    // which replaces the stored 5_.
    e->motiveAssemblyCombo->setEditText("wheels");
    e->percentEdits[1]->setText("25");
    e->wheelsSkidsExtendedCheck->setChecked(false);
    e->okButton->click();
    EXPECT_FALSE(e->isVisible());
    Component& sea = item("Sea");
    EXPECT_EQ(sea.get("PerformanceType").toString(), "Ground");
    EXPECT_EQ(sea.get("MotiveAssembly").toString(), "wheels");
    EXPECT_EQ(sea.get("MotiveAssemblyKey").toString(), "2_");
    EXPECT_DOUBLE_EQ(sea.get("PercentFuelWeight").toDouble(), 0.25);
    // The box was not touched, so "12.5" has to turn back into exactly the fraction it was made
    // from.
    EXPECT_DOUBLE_EQ(sea.get("PercentCargoWeight").toDouble(), 0.125);
    EXPECT_EQ(sea.get("WheelsSkidsExtended"), Value(int16_t(0)));
    // The -1 from the fixture has become the 1 that a checked box writes.
    EXPECT_EQ(sea.get("AfterburnersOn"), Value(int16_t(1)));
    // Editing leaves the note alone, even though the type has changed.
    EXPECT_EQ(sea.get("Advisory").toString(), "KEEP. ");
    EXPECT_EQ(listed(), (StringArray{"Sea", "Road"}));
}

TEST_F(EditExistingTest, AnAssemblyTextNoComponentHasKeepsTheKey) {
    auto e = open("Sea");
    // No component is described as "old gear", so the search finds nothing and the key must not be
    // cleared.
    e->okButton->click();
    EXPECT_EQ(item("Sea").get("MotiveAssemblyKey").toString(), "5_");
}

TEST_F(EditExistingTest, ANewNameMovesTheProfileWithEverythingItHolds) {
    auto e = open("Sea");
    e->nameEdit->setText("Ocean");
    e->okButton->click();
    EXPECT_FALSE(e->isVisible());
    // A rename puts the profile at the end of the list, behind Road.
    EXPECT_EQ(listed(), (StringArray{"Road", "Ocean"}));
    EXPECT_FALSE(engine().components().contains("Sea"));
    Component& ocean = item("Ocean");
    EXPECT_EQ(ocean.get("key").toString(), "Ocean");
    // The systems assigned to the profile move along with it, as do members the dialog does not
    // show, such as the note.
    EXPECT_EQ(ocean.call("GetCurrentKeys").toArray(), StringArray{"3_"});
    EXPECT_EQ(ocean.get("Advisory").toString(), "KEEP. ");
    EXPECT_DOUBLE_EQ(ocean.get("PercentCargoWeight").toDouble(), 0.125);
}

TEST_F(EditExistingTest, ANewNameInUseEmptyOrNotStorableIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"Road", kNameTaken}, {"1_", kNameTaken}, {"", kNoName}, {"Sea\u00fe", kThornNotStored}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.reset();
        answers.expectMessage(MsgResult::Ok);
        auto e = open("Sea");
        e->nameEdit->setText(c.name);
        // An edit that would store 0.05 if OK wrote the members before checking the name; the last
        // check of the loop expects the old 1.0.
        e->percentEdits[0]->setText("5");
        e->okButton->click();
        EXPECT_EQ(answers.messages(), Texts{c.message});
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(listed(), (StringArray{"Sea", "Road"}));
        EXPECT_DOUBLE_EQ(item("Sea").get("PercentCrewWeight").toDouble(), 1.0);
    }
}

TEST_F(EditExistingTest, CancelAndEscapeWriteNothing) {
    // Both ways of leaving run on the same design, which works because neither is supposed to
    // write anything.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        auto e = open("Sea");
        e->nameEdit->setText("Ocean");
        setType(*e, "Air");
        e->percentEdits[0]->setText("5");
        if (escape)
            QTest::keyClick(e->percentEdits[0], Qt::Key_Escape);
        else
            e->cancelButton->click();
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(listed(), (StringArray{"Sea", "Road"}));
        EXPECT_EQ(item("Sea").get("PerformanceType").toString(), "Water");
        EXPECT_DOUBLE_EQ(item("Sea").get("PercentCrewWeight").toDouble(), 1.0);
    }
}

// Enter, on the main keys or the keypad, presses the OK or Cancel that has
// the focus; in a box it presses nothing, as no button is the default.
TEST_F(EditorTest, EnterPressesTheFocusedButton) {
    const struct {
        const char* name;
        // A function instead of a pointer, because each case opens its own dialog and the widget
        // does not exist before that.
        std::function<QWidget*(ProfileEditor&)> focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Whether the key closes the dialog, and whether the profile is
        // then created.
        bool closes;
        bool created;
    } cases[] = {
        {"Return on OK", [](ProfileEditor& e) { return e.okButton; }, Qt::Key_Return,
         Qt::NoModifier, true, true},
        {"keypad Enter on OK", [](ProfileEditor& e) { return e.okButton; }, Qt::Key_Enter,
         Qt::KeypadModifier, true, true},
        {"Return on Cancel", [](ProfileEditor& e) { return e.cancelButton; }, Qt::Key_Return,
         Qt::NoModifier, true, false},
        {"keypad Enter on Cancel", [](ProfileEditor& e) { return e.cancelButton; }, Qt::Key_Enter,
         Qt::KeypadModifier, true, false},
        {"Return in the name box", [](ProfileEditor& e) { return e.nameEdit; }, Qt::Key_Return,
         Qt::NoModifier, false, false},
        {"keypad Enter in a percent box", [](ProfileEditor& e) { return e.percentEdits[4]; },
         Qt::Key_Enter, Qt::KeypadModifier, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = open();
        // Name and assembly are filled in for each case, so that OK would succeed. A case that
        // creates nothing then does so because of the key and the focus, not because of a refusal.
        e->nameEdit->setText("Road");
        e->motiveAssemblyCombo->setEditText("wheels");
        e->percentEdits[4]->setText("50");
        c.focus(*e)->setFocus();
        // Makes sure the key will reach the intended widget; otherwise a case that expects nothing
        // to happen could pass for the wrong reason.
        ASSERT_EQ(e->focusWidget(), c.focus(*e));
        type(*e, c.key, c.modifiers);
        EXPECT_EQ(e->isVisible(), !c.closes);
        EXPECT_TRUE(answers.calls().empty());
        if (c.closes) {
            // Checked only after closing, because before that the result says nothing about how
            // the dialog ended.
            EXPECT_EQ(e->result(), c.created ? QDialog::Accepted : QDialog::Rejected);
        }
        if (c.created) {
            ASSERT_EQ(listed(), (StringArray{"Sea", "Road"}));
            EXPECT_EQ(item("Road").get("MotiveAssembly").toString(), "wheels");
            EXPECT_DOUBLE_EQ(item("Road").get("PercentThrust").toDouble(), 0.5);
            // Takes the profile out of both places, the body's list and the collection, so that
            // the next case can use the name Road again.
            body().call("RemovePerformanceProfileKey", {Value("Road")});
            engine().components().Remove("Road");
        } else {
            EXPECT_EQ(listed(), StringArray{"Sea"});
            EXPECT_FALSE(engine().components().contains("Road"));
            // The dialog is either open with its input intact or closed by Cancel; in both cases
            // the boxes keep what was entered.
            EXPECT_EQ(e->nameEdit->text(), "Road");
            EXPECT_EQ(e->percentEdits[4]->text(), "50");
        }
    }
}

// Three legs the engine describes alike, told apart only by their keys, and
// a profile that runs on the first.
class ThreeLegsTest : public testing::ProfileDialogFixture {
protected:
    // No description is set, so all three get "leg" from the engine in spite of their different
    // names. A search by that text ends at 2_, which lets the tests recognise it.
    ThreeLegsTest() {
        add(5, "2_", "1_", "Front leg");
        add(5, "3_", "1_", "Middle leg");
        add(5, "4_", "1_", "Rear leg");
        addProfile("Walk", "Ground", "2_");
    }

    std::unique_ptr<ProfileEditor> open(const std::string& tag = {}) {
        auto editor = std::make_unique<ProfileEditor>(tag);
        editor->show();
        return editor;
    }
    // Picks an entry of the motive-assembly list with the mouse.
    static void pick(ProfileEditor& e, int row) {
        QComboBox* box = e.motiveAssemblyCombo;
        // The popup has to be open first, since the rows have no place on screen to click at until
        // its view is laid out.
        box->showPopup();
        QAbstractItemView* list = box->view();
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    static std::string assemblyKey(const std::string& profile) {
        return item(profile).get("MotiveAssemblyKey").toString();
    }
};

TEST_F(ThreeLegsTest, ThePickedLegIsKeptByItsKeyThroughLaterEdits) {
    {
        auto e = open();
        e->nameEdit->setText("Stroll");
        // Row 2 is the third leg, 4_. Had OK looked the text up instead of using the picked row,
        // the key would be 2_.
        pick(*e, 2);
        e->okButton->click();
        EXPECT_FALSE(e->isVisible());
    }
    {
        auto e = open("Walk");
        EXPECT_EQ(e->motiveAssemblyCombo->count(), 3);
        pick(*e, 2);
        // Without this check a click that missed its row would look like a fault in what OK
        // stores.
        ASSERT_EQ(e->MotiveAssemblyIndex(), 3);
        e->okButton->click();
        EXPECT_FALSE(e->isVisible());
    }
    EXPECT_EQ(assemblyKey("Stroll"), "4_");
    EXPECT_EQ(assemblyKey("Walk"), "4_");
    // The stored text is the same for each of the legs, so only the key tells which one was
    // chosen.
    EXPECT_EQ(item("Walk").get("MotiveAssembly").toString(), "leg");

    // Edits that leave the list alone, a change of name among them.
    const struct {
        const char* profile;
        const char* newName;
    } edits[] = {{"Stroll", "Stroll"}, {"Walk", "March"}, {"March", "March"}};
    // The order of the edits matters: the second renames Walk to March, and the third opens it
    // under that name.
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.profile);
        auto e = open(edit.profile);
        e->percentEdits[4]->setText("50");
        e->nameEdit->setText(edit.newName);
        e->okButton->click();
        EXPECT_FALSE(e->isVisible());
        // Nothing was picked this time, so the stored 4_ has to take precedence over the text,
        // which would lead to 2_.
        EXPECT_EQ(assemblyKey(edit.newName), "4_");
        EXPECT_DOUBLE_EQ(item(edit.newName).get("PercentThrust").toDouble(), 0.5);
    }
}

// A profile that names no assembly of the vehicle finds one by the text of
// the box: the first component so described.
TEST_F(ThreeLegsTest, AProfileWithoutAUsableKeyFindsItsAssemblyByDescription) {
    // The last key does belong to a component, but the body is not among the assemblies the box
    // offers, so it counts as little as an empty or unknown key.
    const struct {
        const char* name;
        const char* storedKey;
    } cases[] = {{"no key", ""}, {"a key the design lacks", "77_"}, {"the body's key", "1_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Component& walk = item("Walk");
        // Set afresh for each case, because OK in the case before has stored 2_.
        walk.set("MotiveAssemblyKey", Value(c.storedKey));
        walk.set("MotiveAssembly", Value("leg"));
        auto e = open("Walk");
        e->okButton->click();
        // All three legs match the text; the first in the collection is taken.
        EXPECT_EQ(assemblyKey("Walk"), "2_");
    }
}

} // namespace
} // namespace corvanta
