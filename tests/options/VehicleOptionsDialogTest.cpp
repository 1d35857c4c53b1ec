/*
 * Drives the vehicle options dialog against a design engine that holds one body component, and
 * checks what the controls show, what they refuse and what reaches the body. A test usually sets
 * members on the body, calls open() to build and load a dialog, acts through clicks, keys or
 * helpers, and reads the body after apply, finish or cancel. The fixture counts the dialog's two
 * callbacks, one marking the design changed and one recalculating it, and answers message boxes
 * from a script. Most fields wait for Apply or Done, but the shift count, the recommended crew and
 * the picture go into the body at once, so Cancel does not undo them.
 */
#include "options/VehicleOptionsDialog.h"

#include "options/OptionRules.h"
#include "options/VehicleCategories.h"

#include "common/AppPath.h"
#include "common/Error.h"
#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "files/ProgramSettings.h"
#include "platform/ScriptedDialogs.h"
#include "support/DesktopLook.h"
#include "support/GeometryPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace corvanta {

// Lets the test framework print a Value in a failed comparison. It has to stay outside the unnamed
// namespace, because argument-dependent lookup does not search there. The type name comes first,
// so two values with the same text but different types can be told apart, and an array is not
// turned into text.
static void PrintTo(const Value& value, std::ostream* os) {
    *os << valueTypeName(value.type()) << " " << (value.isArray() ? "(array)" : value.toString());
}

namespace {

using Names = std::vector<std::string>;

// The engine's recommended crew, made visible: every count becomes its
// index + 1.
class CrewEngine : public DesignEngine {
public:
    // The base computation runs first and its counts are then overwritten; in the other order the
    // fixed numbers would be lost. The fixed numbers let a test tell from a box's content which
    // count it is bound to: index 0 shows 1, index 3 shows 4, index 17 shows 18.
    void RecalculateRecommendedCrew() override {
        DesignEngine::RecalculateRecommendedCrew();
        ++crewRecalcs;
        Component& body = components().Item("1_");
        for (int i = 0; i < kCrewCounts; ++i)
            body.set(crewCounts()[static_cast<size_t>(i)].member,
                     Value(static_cast<int16_t>(i + 1)));
        // The sum of 1 to 18, which is 18 * 19 / 2 = 171. It has to change if the number of crew
        // counts does.
        body.set("TotalNumberCrewPassengers", Value(static_cast<int32_t>(171)));
    }
    int crewRecalcs = 0;
};

// Keeps warning texts in the order they arrive and drops the number that comes with them, so tests
// can compare the whole list or check that it is empty.
class RecordingSink : public WarningSink {
public:
    void addWarning(int, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Tells whether the widget itself was disabled, not whether it can be used now. isEnabled() is
// also false for a child of a disabled parent, and the pages of unselected tabs are disabled, so
// it would report controls on other tabs as locked.
bool enabledFlag(const QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

std::string text(const QString& s) {
    return s.toStdString();
}

Names items(const QComboBox* c) {
    Names out;
    for (int i = 0; i < c->count(); ++i)
        out.push_back(c->itemText(i).toStdString());
    return out;
}

// Shared ground of the dialog tests: a temporary program folder, an engine with the body "1_",
// recorded warnings and scripted message boxes. Path, settings, sink and engine are global to the
// program, so SetUp saves or installs them and TearDown puts them back or releases them.
class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldAppPath = AppPath();
        // The dialog finds lists and images below the program path, so pointing it at the
        // temporary folder keeps the tests away from real files.
        setAppPath(dir.path().toStdString());
        QDir(dir.path()).mkpath(QStringLiteral("lists"));
        QDir(dir.path()).mkpath(QStringLiteral("images"));
        // The default list has a category with two sub-categories, one with a single one and one
        // with none.
        writeCategories("Ground,Wheeled,Tracked\nAir,Jet\nSpace\n");
        savedSettings = Settings();
        auto e = std::make_unique<CrewEngine>();
        // The raw pointer is taken before the move, because ownership passes to the holder and the
        // test still needs crewRecalcs and the components.
        engine = e.get();
        installDesignEngine(std::move(e));
        // The tests address the body by the key "1_", and further components name it as their
        // parent.
        ASSERT_TRUE(engine->AddComponent(1, "1_", "", 0, "Body", false));
        previousSink = warningSink();
        setWarningSink(&warnings);
    }
    void TearDown() override {
        // The dialog goes first, while the engine, sink and settings it was built with are still
        // in place.
        dlg.reset();
        setWarningSink(previousSink);
        releaseDesignEngine();
        Settings() = savedSettings;
        setAppPath(oldAppPath);
        // A message box that no test announced with expectMessages() ends up here and fails the
        // test, even when the test itself never looks at the messages.
        for (const DialogCall& c : dialogs.unexpectedCalls())
            ADD_FAILURE() << "unexpected message: " << c.text;
    }

    // Replaces the whole file, so a test can call it again after SetUp has written the default
    // list. Call it before open() if the dialog should load the new content.
    void writeCategories(const std::string& content) {
        QFile f(dir.filePath(QStringLiteral("lists/categories.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.data(), static_cast<qint64>(content.size()));
    }
    // The size is a parameter because the dialog accepts only 390 x 240. The plain dark green, red
    // 0, green 128, blue 0, is what the pixel count in the file list test looks for.
    void writePicture(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(
            image.save(dir.filePath(QStringLiteral("images/") + QLatin1String(name)), "JPG"));
    }

    Component& body() { return engine->components().Item("1_"); }
    void set(const char* member, Value v) { body().set(member, std::move(v)); }
    Value get(const char* member) { return body().get(member); }

    // Builds a new dialog and loads it from the body as it is now, so members have to be set
    // beforehand. A second call replaces the dialog of the first one, which is how tests reopen
    // it; the counters changedFlags and recalcs run on across calls. The window is not shown, so
    // tests that need real geometry or mouse positions call show() themselves.
    VehicleOptionsDialog& open() {
        dlg = std::make_unique<VehicleOptionsDialog>([this] { ++changedFlags; },
                                                     [this] {
                                                         // Count and shift value are recorded before the
                                                         // possible throw, so a failing recalculation is
                                                         // counted as well.
                                                         ++recalcs;
                                                         shiftsAtRecalc.push_back(get("numshifts"));
                                                         if (failRecalc)
                                                             throw Error(err::Overflow);
                                                     });
        dlg->loadControls();
        return *dlg;
    }

    // How the Image tab comes to show a picture, in which font.
    struct PictureCase {
        const char* name;
        bool named; // by the vehicle when the dialog opens, else chosen
        qreal fontScale;
    };
    // The dialog open on its Image tab with the picture `file` shown: named
    // by the vehicle when the dialog opens, or else chosen from the list
    // with the mouse; the application's font is the desktop's scaled, for
    // the caller's DesktopLook to put back.
    void showPictureOnImageTab(const char* file, const PictureCase& c) {
        // The font is set before the dialog is built, so its layout is computed with that font
        // from the start. A scale of 1.6 turns 10 points into 16.
        QFont font = testing::DesktopLook::font();
        font.setPointSizeF(font.pointSizeF() * c.fontScale);
        QApplication::setFont(font);
        const bool named = c.named;
        set("VehicleImageFileName", Value(named ? file : ""));
        open();
        dlg->show();
        // A fatal assertion leaves this helper only, not the test that called it; callers
        // therefore ask HasFatalFailure() before they go on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        dlg->selectTab(6);
        QApplication::processEvents();
        if (!named) {
            dlg->selectImageButton->click();
            // The images folder must hold exactly one acceptable picture, since row 0 is the one
            // clicked.
            ASSERT_EQ(dlg->imageFileList->count(), 1);
            const QRect item = dlg->imageFileList->visualItemRect(dlg->imageFileList->item(0));
            // A list view takes its mouse events on the viewport, and visualItemRect gives
            // coordinates of that viewport.
            QTest::mouseClick(dlg->imageFileList->viewport(), Qt::LeftButton, {}, item.center());
            QApplication::processEvents();
        }
    }

    // Looks a control up by its name, with the index in parentheses for members of an array, as in
    // "txtCrew(0)". An unknown name is reported here, which says more than a failure further down.
    QWidget* w(const std::string& name) {
        QWidget* c = dlg->control(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QCheckBox* box(const std::string& name) { return qobject_cast<QCheckBox*>(w(name)); }
    QComboBox* combo(const std::string& name) { return qobject_cast<QComboBox*>(w(name)); }
    QLineEdit* edit(const std::string& name) { return qobject_cast<QLineEdit*>(w(name)); }
    QString label(const std::string& name) { return qobject_cast<QLabel*>(w(name))->text(); }
    // A choice from a list, as the user makes it.
    void choose(const std::string& list, const char* entry) {
        // The entry must match exactly, letter case included. The helper works on a list of an
        // unselected tab too, because it does not go through mouse or keys.
        QComboBox* c = combo(list);
        const int i = c->findText(QString::fromLatin1(entry));
        ASSERT_GE(i, 0) << entry;
        c->setCurrentIndex(i);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is sent by
        // hand. It also goes out when the entry was already the current one, as it does for a user
        // who picks the same entry again.
        emit c->activated(i);
    }
    // The text of a text box, multi-line box or editable list.
    std::string textOf(const std::string& name) {
        // The cast that succeeds decides how the text is read; what is neither a line edit nor a
        // multi-line box is taken as a list.
        QWidget* c = w(name);
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return text(e->text());
        if (auto* t = qobject_cast<QPlainTextEdit*>(c))
            return text(t->toPlainText());
        return text(qobject_cast<QComboBox*>(c)->currentText());
    }
    // Counterpart of textOf(). It sets the text as a program does, without key events, so it also
    // fills boxes that are locked or lie on another tab. For a list it changes the text only if
    // the list is editable.
    void setTextOf(const std::string& name, const std::string& value) {
        QWidget* c = w(name);
        if (auto* e = qobject_cast<QLineEdit*>(c))
            e->setText(QString::fromStdString(value));
        else if (auto* t = qobject_cast<QPlainTextEdit*>(c))
            t->setPlainText(QString::fromStdString(value));
        else
            qobject_cast<QComboBox*>(c)->setEditText(QString::fromStdString(value));
    }
    // Selects the tab whose page holds the control, as the user must.
    void showTabOf(const std::string& name) {
        // Needed before a click() on a control, because Qt ignores click() on a disabled button
        // and the unselected pages are disabled. isAncestorOf also finds a control nested deeper
        // in the page.
        for (size_t i = 0; i < dlg->tabPages.size(); ++i)
            if (dlg->tabPages[i]->isAncestorOf(w(name)))
                dlg->selectTab(static_cast<int>(i));
    }
    // The caption in front of a control on its page.
    std::string captionBefore(const std::string& name) {
        // The caption is the label in the grid cell directly left of the control: for a control in
        // row 2, column 1 it is the label in row 2, column 0. The texts in parentheses stand for a
        // failed lookup, so a wrong layout shows up as a readable difference instead of a crash.
        QWidget* c = w(name);
        auto* grid = qobject_cast<QGridLayout*>(c->parentWidget()->layout());
        if (!grid)
            return "(no grid)";
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(c), &row, &column, &rows, &columns);
        QLayoutItem* item = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? text(label->text()) : "(no caption)";
    }
    // Announces n message boxes to be answered with OK. Call it before the action that shows them.
    void expectMessages(int n) {
        for (int i = 0; i < n; ++i)
            dialogs.expectMessage(MsgResult::Ok);
    }

    QTemporaryDir dir;
    std::string oldAppPath;
    ProgramSettings savedSettings;
    ScriptedDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the object it refers to.
    ScriptedDialogs::ScopedInstall install{dialogs};
    RecordingSink warnings;
    WarningSink* previousSink = nullptr;
    // Not owned. The installed engine belongs to the holder, so the pointer must not be used after
    // releaseDesignEngine().
    CrewEngine* engine = nullptr;
    std::unique_ptr<VehicleOptionsDialog> dlg;
    // How often the dialog told the main window that the design changed. It is not reset by
    // open().
    int changedFlags = 0;
    int recalcs = 0;
    // What the body's shift count was at each recalculation.
    std::vector<Value> shiftsAtRecalc;
    // Makes the recalculation callback throw an overflow error. Set it after open() if loading
    // should still succeed.
    bool failRecalc = false;
};

// ---- frame ---------------------------------------------------------------------

TEST_F(OptionsDialog, FrameCaptionTabsAndFirstTab) {
    open();
    EXPECT_EQ(text(dlg->windowTitle()),
              "Options - click the \"Apply\" button to refresh the stats display");
    ASSERT_EQ(dlg->tabBar->count(), 7);
    EXPECT_EQ(text(dlg->tabBar->tabText(0)), "General");
    EXPECT_EQ(text(dlg->tabBar->tabText(6)), "Image");
    EXPECT_EQ(dlg->selectedTab(), 0);
    EXPECT_EQ(text(dlg->doneButton->text()), "Done");
    EXPECT_EQ(text(box("chksealed")->text()), "Sealed (TL5)");
    EXPECT_EQ(text(box("cboMilitary")->text()), "Military Vehicle");
    // Lower bounds in pixels: 7380 / 15 = 492 and 5010 / 15 = 334. The window may be larger, as
    // font and layout require.
    EXPECT_GE(dlg->width(), 7380 / 15);
    EXPECT_GE(dlg->height(), 5010 / 15);
}

TEST_F(OptionsDialog, ControlsNeedTheirTechLevelAndStillShowTheBody) {
    set("Ram", Value(true));
    set("Stealth", Value("basic"));
    set("PsiShielding", Value(true));
    // The levels are the points where something unlocks. At 0 only the plow and the convertible
    // top are free, 1 adds ram and bulldozer, 5 the sealed and submersible hulls, 7 and 8 the
    // rest. The dialog is reopened for each level.
    for (int tl : {0, 1, 5, 7, 8}) {
        SCOPED_TRACE(tl);
        set("TL", Value(static_cast<int16_t>(tl)));
        open();
        const std::pair<const char*, int> levels[] = {
            {"cboChameleon", 8},     {"cboEmissionCloaking", 8},
            {"chkLiquidCrystal", 8}, {"chkPsiShielding", 8},
            {"chkSubmarine", 7},     {"chkRollStabilizers", 7},
            {"cboSoundBaffling", 7}, {"cboInfraredCloaking", 7},
            {"cboStealth", 7},       {"chksealed", 5},
            {"chkSubmersible", 5},   {"chkRam", 1},
            {"chkBulldozer", 1},     {"chkPlow", 0},
            {"cboConvertible", 0}};
        for (const auto& [control, level] : levels)
            EXPECT_EQ(enabledFlag(w(control)), tl >= level) << control;
        // Locking must not hide what the body holds: at level 0 the ram box is disabled and still
        // checked.
        EXPECT_TRUE(box("chkRam")->isChecked());
        EXPECT_TRUE(box("chkPsiShielding")->isChecked());
        EXPECT_EQ(text(combo("cboStealth")->currentText()), "basic");
    }
}

TEST_F(OptionsDialog, DoneWithoutTouchingAnythingMarksChangedRecalculatesAndCloses) {
    open();
    EXPECT_TRUE(dlg->changed()); // the crew counts filled at activation
    // Loading has already marked the dialog as changed, so Done reports a change once and
    // recalculates once although the user did nothing.
    dlg->finish();
    EXPECT_EQ(changedFlags, 1);
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(OptionsDialog, FlotationHullIsCheckedByDoneOnly) {
    open();
    box("chkFloatation")->click();
    expectMessages(1);
    // The hull is neither sealed nor waterproofed, so Done shows the message, keeps the dialog
    // open and writes nothing; the body still has no flotation hull and the design is not marked.
    dlg->finish();
    EXPECT_EQ(dialogs.messages(),
              Names{"A vehicle with a floation hull must be sealed OR waterproofed. (Note: Sealed "
                    "vehicles are waterproofed for free.)"});
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(get("FloatationHull"), Value(false));
    EXPECT_EQ(changedFlags, 0);

    // Apply does not make this check: the same state goes into the body and the message count
    // stays at 1.
    dlg->apply();
    EXPECT_EQ(get("FloatationHull"), Value(true));
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // Waterproofing alone satisfies the rule, so Done now closes the dialog.
    box("chkwaterproof")->click();
    dlg->finish();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(OptionsDialog, CtrlTabCyclesTheTabsAndEscClosesWithoutApplying) {
    open();
    dlg->selectTab(6);
    // Forward from the last tab wraps around to the first.
    QTest::keyClick(dlg.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg->selectedTab(), 0);
    EXPECT_TRUE(enabledFlag(dlg->tabPages[0]));
    // Selecting a tab enables its page and disables the other six explicitly, so keys and clicks
    // meant for them have no effect.
    for (int i = 1; i < 7; ++i)
        EXPECT_FALSE(enabledFlag(dlg->tabPages[static_cast<size_t>(i)])) << i;
    // The shifted combination can arrive as Tab or as Backtab, so both are sent. Together they
    // must leave the dialog on tab 0; one step back for each would end on tab 5.
    QTest::keyClick(dlg.get(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(dlg.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dlg->selectedTab(), 0);

    dlg->selectTab(4);
    QTest::keyClicks(edit("txtName"), "Lynx");
    // Escape goes to the text box that has just been typed in, not to the dialog, so the test also
    // covers its way from the box up to the dialog.
    QTest::keyClick(edit("txtName"), Qt::Key_Escape);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(get("NickName"), Value(""));
    EXPECT_EQ(changedFlags, 0);
}

// ---- binding ---------------------------------------------------------------------

TEST_F(OptionsDialog, ApplyWritesBackWhatActivationLoaded) {
    // The picture has to exist in the right size. For a name it cannot show, the dialog displays
    // "(no image set)", and Apply would then write an empty name over scout.jpg.
    writePicture("scout.jpg", 390, 240);
    // Values that can stand side by side without the dialog correcting one of them. Access space
    // is not recommended, or the long term would turn 0.75 into 2; waterproofing goes with the
    // flotation hull; the total 41 is 1 captain plus 40 in steerage.
    const std::map<std::string, Value> values = {
        {"TL", Value(static_cast<int16_t>(8))},
        {"WaterProof", Value(true)},
        {"Pin", Value("Explosive")},
        {"FloatationHull", Value(true)},
        {"HydrodynamicLines", Value("fine")},
        {"Trimaran", Value(true)},
        {"StreamLining", Value("superior")},
        {"RollStabilizers", Value(true)},
        {"Camouflage", Value(true)},
        {"InfraredCloaking", Value("basic")},
        {"EmissionCloaking", Value("radical")},
        {"SoundBaffling", Value("basic")},
        {"Stealth", Value("radical")},
        {"LiquidCrystal", Value(true)},
        {"Chameleon", Value("intruder")},
        {"PsiShielding", Value(true)},
        {"Ram", Value(true)},
        {"Hitch", Value(true)},
        {"Convertible", Value("ragtop")},
        {"bMagicLevitation", Value(true)},
        {"bAntigravityCoating", Value(true)},
        {"MagicLevitationEnergyCostPerPound", Value(650.0f)},
        {"AntigravityCoatingCostPerSquareFoot", Value(12.0f)},
        {"SuperScienceCoatingCostPerSquareFoot", Value(150.0f)},
        {"AntigravityCoatingSurfaceAreaUseage", Value("Vehicle")},
        {"NickName", Value("Kestrel")},
        {"Classname", Value("Scout")},
        {"VehicleDescription", Value("Line one\nLine two")},
        {"Quality", Value("fine")},
        {"Author", Value("A. Maker")},
        {"Email", Value("a@b.example")},
        {"URL", Value("www.example.org")},
        {"Header", Value("Head")},
        {"Footer", Value("Foot")},
        {"Details", Value("Six wheels")},
        {"Vision", Value("Good")},
        {"Occupancy", Value("long")},
        {"RecommendedPayload", Value(false)},
        {"PerPersonWeight", Value(180.0f)},
        {"PerCargoWeight", Value(25.0f)},
        {"RecommendedAccessSpace", Value(false)},
        {"AccessSpaceVolumeMod", Value(0.75f)},
        {"numcaptains", Value(static_cast<int16_t>(1))},
        {"NumSteerage", Value(static_cast<int16_t>(40))},
        {"TotalNumberCrewPassengers", Value(static_cast<int32_t>(41))},
        {"numshifts", Value(static_cast<int16_t>(2))},
        {"MilitaryVehicle", Value(true)},
        {"UseHardpointMountedWeights", Value(true)},
        {"Category", Value("Ground")},
        {"SubCategory", Value("Tracked")},
        {"Version", Value(1.25f)},
        {"blnAutoIncrement", Value(false)},
        {"VehicleImageFileName", Value("scout.jpg")},
    };
    for (const auto& [member, value] : values)
        body().set(member, value);
    // The expected state is read back from the body for every bound member, not only for those set
    // above, so a default that Apply alters is caught too. Bindings without a member have nothing
    // to compare.
    std::map<std::string, Value> before;
    for (const OptionBinding& b : optionBindings())
        if (!b.member.empty())
            before[b.member] = body().get(b.member);

    open();
    EXPECT_EQ(text(label("lblTotal")), "41");
    EXPECT_TRUE(dlg->explosivePinRadio->isChecked());
    dlg->apply();

    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
    for (const auto& [member, value] : before)
        EXPECT_EQ(body().get(member), value) << member;
    EXPECT_EQ(changedFlags, 1);
}

// The binding table: each box shows its member and Apply writes the box
// into that member.
TEST_F(OptionsDialog, EachTextBoxShowsAndWritesTheMemberOfItsRow) {
    struct Row {
        const char* control;
        const char* caption;
        const char* member;
    };
    const Row rows[] = {
        {"txtName", "Name:", "NickName"},
        {"txtClass", "Class:", "Classname"},
        {"txtDescription", "Descript:", "VehicleDescription"},
        {"txtAuthor", "Author:", "Author"},
        {"txtEmail", "Email:", "Email"},
        {"txtURL", "HTTP://", "URL"},
        {"txtHeader", "Header:", "Header"},
        {"txtFooter", "Footer:", "Footer"},
        {"txtDetails", "Details:", "Details"},
        {"txtVision", "Vision:", "Vision"},
        {"txtVersion", "Version:", "Version"},
        {"cboCategory", "Category:", "Category"},
        {"cboSubCategory", "Sub Category:", "SubCategory"},
        {"txtPersonWeight", "Weight Per Person (lbs)", "PerPersonWeight"},
        {"txtCargoWeight", "Weight Per cf Cargo (lbs)", "PerCargoWeight"},
        {"txtLevitation(0)", "Energy", "MagicLevitationEnergyCostPerPound"},
        {"txtLevitation(1)", "$", "AntigravityCoatingCostPerSquareFoot"},
        {"txtLevitation(2)", "$", "SuperScienceCoatingCostPerSquareFoot"},
        {"cboNumShifts", "Number of Shifts", "numshifts"},
        {"txtCrew(0)", "Captain\\Commander", "numcaptains"},
        {"txtCrew(1)", "Officers", "NumOfficers"},
        {"txtCrew(2)", "Crew Station Operator", "NumCrewStationOperators"},
        {"txtCrew(3)", "Weapon Loader", "NumWeaponLoaders"},
        {"txtCrew(4)", "Rower", "NumRowers"},
        {"txtCrew(5)", "Sailor", "NumSailors"},
        {"txtCrew(6)", "Airship Rigger", "NumRiggers"},
        {"txtCrew(7)", "Fuel Stoker", "NumFuelStokers"},
        {"txtCrew(8)", "Mechanic", "NumMechanics"},
        {"txtCrew(9)", "Service Crewman", "NumServiceCrewmen"},
        {"txtCrew(10)", "Medic", "NumMedics"},
        {"txtCrew(11)", "Scientist", "NumScientists"},
        {"txtCrew(12)", "Auxiliary Crew (user defined)", "NumAuxiliaryVehicleCrew"},
        {"txtCrew(13)", "Steward\\Conductor\\Porter", "NumStewards"},
        {"txtCrew(14)", "Luxury", "NumLuxury"},
        {"txtCrew(15)", "First Class", "NumFirstClass"},
        {"txtCrew(16)", "Second", "NumSecondClass"},
        {"txtCrew(17)", "Steerage passengers", "NumSteerage"},
    };
    set("RecommendedPayload", Value(false));
    // Each row gets its own number, 100 for the first, 101 for the second and so on, so a box
    // bound to the wrong member shows the number of another row.
    int n = 100;
    for (const Row& r : rows)
        set(r.member, Value(std::to_string(n++)));
    open();
    n = 100;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        EXPECT_EQ(captionBefore(r.control), r.caption);
        EXPECT_EQ(textOf(r.control), std::to_string(n++));
    }
    // The second series starts at 200 and does not overlap the 37 numbers of the first, so a
    // member that Apply leaves alone still holds its old number and fails below.
    n = 200;
    for (const Row& r : rows)
        setTextOf(r.control, std::to_string(n++));
    dlg->apply();
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
    n = 200;
    for (const Row& r : rows)
        EXPECT_EQ(get(r.member).toString(), std::to_string(n++)) << r.control;
}

TEST_F(OptionsDialog, EachCheckBoxAndListShowsAndWritesTheMemberOfItsRow) {
    const std::pair<const char*, const char*> boxes[] = {
        {"chkFloatation", "FloatationHull"},
        {"chkRollStabilizers", "RollStabilizers"},
        {"chkCamouflage", "Camouflage"},
        {"chkLiquidCrystal", "LiquidCrystal"},
        {"chkPsiShielding", "PsiShielding"},
        {"chkRam", "Ram"},
        {"chkBulldozer", "Bulldozer"},
        {"chkPlow", "Plow"},
        {"chkHitch", "Hitch"},
        {"chkLevitation(0)", "bMagicLevitation"},
        {"chkLevitation(1)", "bAntigravityCoating"},
        {"chkLevitation(2)", "bSuperScienceCoating"},
        {"cboMilitary", "MilitaryVehicle"},
        {"chkUseHardPointMountedWeights", "UseHardpointMountedWeights"},
        {"chkAutoIncrement", "blnAutoIncrement"},
    };
    struct List {
        const char* control;
        const char* caption;
        const char* member;
        Names entries;
    };
    // Four of the cloaking and stealth lists offer the same three entries in the same order.
    const Names levels = {"none", "basic", "radical"};
    const List lists[] = {
        {"cboLines",
         "Hydro Lines",
         "HydrodynamicLines",
         {"none", "mediocre", "average", "fine", "very fine"}},
        {"cboStreamlining",
         "Streamlining",
         "StreamLining",
         {"none", "fair", "good", "very good", "superior", "excellent", "radical"}},
        {"cboInfraredCloaking", "Infrared Cloacking (TL7)", "InfraredCloaking", levels},
        {"cboEmissionCloaking", "Emission Cloaking (TL8)", "EmissionCloaking", levels},
        {"cboSoundBaffling", "Sound Baffling (TL7)", "SoundBaffling", levels},
        {"cboStealth", "Stealth (TL7)", "Stealth", levels},
        {"cboChameleon",
         "Chameleon Systems",
         "Chameleon",
         {"none", "basic", "instant", "intruder"}},
        {"cboConvertible", "Convertible Top", "Convertible", {"none", "hardtop", "ragtop"}},
        {"cboLevitation(1)", "", "AntigravityCoatingSurfaceAreaUseage", {"Body", "Vehicle"}},
        {"cboLevitation(2)", "", "SuperScienceCoatingSurfaceAreaUseage", {"Body", "Vehicle"}},
        {"cboQuality",
         "Vehicle Craftmanship:",
         "Quality",
         {"standard", "cheap", "fine", "very fine"}},
        {"cboOccupancy", "Term:", "Occupancy", {"short", "long"}},
        {"cboVolume",
         "Volume x",
         "AccessSpaceVolumeMod",
         {"0", "0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2"}},
    };
    set("TL", Value(static_cast<int16_t>(8)));
    set("RecommendedAccessSpace", Value(false));
    // Boxes start checked and lists at their last entry, so the later click and the choice of the
    // first entry are real changes in every row. Level 8 keeps the controls unlocked, and with
    // recommended access space off the volume list keeps its stored 2.
    for (const auto& [control, member] : boxes)
        set(member, Value(true));
    for (const List& l : lists)
        set(l.member, Value(l.entries.back()));
    open();
    for (const auto& [control, member] : boxes) {
        SCOPED_TRACE(control);
        EXPECT_TRUE(box(control)->isChecked());
        // The box's tab must be selected, otherwise the click would be ignored.
        showTabOf(control);
        box(control)->click();
    }
    for (const List& l : lists) {
        SCOPED_TRACE(l.control);
        // The two surface area lists have no caption in front of them, so there is nothing to
        // compare.
        if (*l.caption) {
            EXPECT_EQ(captionBefore(l.control), l.caption);
        }
        // Compares the entries in order as well, since the first and the last are used as start
        // and end values here.
        EXPECT_EQ(items(combo(l.control)), l.entries);
        EXPECT_EQ(text(combo(l.control)->currentText()), l.entries.back());
        choose(l.control, l.entries.front().c_str());
    }
    dlg->apply();
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
    for (const auto& [control, member] : boxes)
        EXPECT_EQ(get(member), Value(false)) << control;
    for (const List& l : lists)
        EXPECT_EQ(get(l.member).toString(), l.entries.front()) << l.control;
}

TEST_F(OptionsDialog, ListValuesTheListsDoNotOfferAreKept) {
    set("Quality", Value("superb"));
    set("StreamLining", Value("Good"));
    open();
    // "superb" is not among the entries, so no row is selected and the index is -1.
    EXPECT_EQ(combo("cboQuality")->currentIndex(), -1);
    // Apply must not replace such a value by an empty text or by the nearest entry: "Good" keeps
    // its capital although the list offers "good". Only a choice by the user, as below, overwrites
    // it.
    dlg->apply();
    EXPECT_EQ(get("Quality"), Value("superb"));
    EXPECT_EQ(get("StreamLining"), Value("Good"));
    choose("cboStreamlining", "fair");
    dlg->apply();
    EXPECT_EQ(get("StreamLining"), Value("fair"));
}

TEST_F(OptionsDialog, ChangedFlagReachesTheMainWindowOnlyWhenSomethingChanged) {
    open();
    // The first Apply passes on the mark that loading has set and clears it; the second finds
    // nothing new and leaves the counter at 1.
    dlg->apply();
    EXPECT_EQ(changedFlags, 1);
    EXPECT_FALSE(dlg->changed());
    dlg->apply();
    EXPECT_EQ(changedFlags, 1);

    dlg->selectTab(4);
    QTest::keyClick(edit("txtName"), Qt::Key_At); // dropped, but typed
    EXPECT_EQ(text(edit("txtName")->text()), "");
    dlg->apply();
    EXPECT_EQ(changedFlags, 2);

    dlg->selectTab(0);
    box("chkPlow")->click();
    dlg->apply();
    EXPECT_EQ(changedFlags, 3);
    EXPECT_EQ(get("Plow"), Value(true));

    // Cancel never marks the design, even after changes that took effect at once.
    dlg->selectTab(5);
    // Saving the author defaults changes the program settings, not the design, so the counter
    // stays at 3.
    dlg->saveAuthorDefaultsButton->click();
    dlg->cancel();
    EXPECT_EQ(changedFlags, 3);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

// The boxes take seven digits and the shift list any number: all of them
// reach the body as typed.
TEST_F(OptionsDialog, CountsAsLongAsTheBoxesAllowAreApplied) {
    open();
    dlg->selectTab(3);
    QLineEdit* shifts = combo("cboNumShifts")->lineEdit();
    shifts->selectAll();
    QTest::keyClicks(shifts, "99999");
    // 40000 and the 99999 shifts above do not fit into 16 bits, whose signed maximum is 32767, so
    // a conversion to that type would fail or cut them off. 9999999 is the largest number of seven
    // digits.
    const std::pair<const char*, const char*> typed[] = {{"txtCrew(0)", "40000"},
                                                         {"txtCrew(17)", "9999999"}};
    for (const auto& [name, digits] : typed) {
        edit(name)->selectAll();
        QTest::keyClicks(edit(name), QString::fromLatin1(digits));
    }
    // 40000 + 9999999 = 10039999; the other counts are zero.
    EXPECT_EQ(text(label("lblTotal")), "10039999");
    dlg->finish();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
    EXPECT_EQ(get("numcaptains"), Value(40000.0));
    EXPECT_EQ(get("NumSteerage"), Value(9999999.0));
    EXPECT_EQ(get("numshifts"), Value(99999.0));
    EXPECT_EQ(get("TotalNumberCrewPassengers"), Value(static_cast<int32_t>(10039999)));
}

TEST_F(OptionsDialog, AFailureOfApplyOrDoneIsShownOverTheDialog) {
    open();
    // Set after open(), so that Apply and Done are the calls that meet the failure.
    failRecalc = true;
    expectMessages(2);
    dlg->apply();
    dlg->finish();
    // One message for each call. The error ends at the dialog instead of reaching the test, and a
    // failed Done does not close the window.
    EXPECT_EQ(dialogs.messages(), (Names{"Error 6:  Overflow", "Error 6:  Overflow"}));
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // The warnings name the action that failed, so the two entries differ while the message boxes
    // read the same.
    EXPECT_EQ(warnings.texts, (Names{"Error in frmOptions.cmdApply_Click:  6 Overflow",
                                     "Error in frmOptions.cmdDone_Click:  6 Overflow"}));
}

TEST_F(OptionsDialog, ActivationWithoutABodyIsReportedAndNothingRuns) {
    // Puts in an engine without any component. From here on the fixture's engine pointer and
    // body() must not be used.
    releaseDesignEngine();
    installDesignEngine(std::make_unique<CrewEngine>());
    expectMessages(1);
    open();
    EXPECT_FALSE(dlg->activated());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // rfind with position 0 can match at the start only, so these checks compare the beginning of
    // the text and leave the description open.
    EXPECT_EQ(dialogs.messages().front().rfind("Error 5:  ", 0), 0u);
    ASSERT_FALSE(warnings.texts.empty());
    EXPECT_EQ(warnings.texts.front().rfind("Error in frmOptions.Form_Activate:  5 ", 0), 0u);
    // A dialog that did not activate has loaded nothing, so Done and Apply must not write, mark or
    // recalculate.
    dlg->finish();
    dlg->apply();
    EXPECT_EQ(changedFlags, 0);
    EXPECT_EQ(recalcs, 0);
}

// ---- typing ---------------------------------------------------------------------

TEST_F(OptionsDialog, TextBoxesFilterWhatIsTyped) {
    open();
    struct Case {
        int tab;
        const char* box;
        const char* start;
        const char* typed;
        const char* result;
    };
    // The author box drops the at sign while the email box keeps it; brackets and the bar are
    // dropped in both. The version takes a single decimal point, so 1.2.3 becomes 1.23. The
    // weight, levitation and version boxes stop at six characters and the crew boxes at seven.
    const Case cases[] = {
        {5, "txtAuthor", "", "a@b[c]d|e", "abcde"},
        {5, "txtEmail", "", "a@b[c]d|e", "a@bcde"},
        {4, "txtVersion", "", "1.2.3", "1.23"},
        {4, "txtVersion", "", "1234567", "123456"},
        {2, "txtPersonWeight", "123456", "7", "123456"},
        {2, "txtCargoWeight", "", "2x0.", "20"},
        {1, "txtLevitation(0)", "", "1234567", "123456"},
        {3, "txtCrew(1)", "1234567", "8", "1234567"},
        {3, "txtCrew(2)", "", "12a34", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        dlg->selectTab(c.tab);
        QLineEdit* e = edit(c.box);
        // Weights and levitation costs are locked while their options stand at the defaults, and a
        // locked box takes no keys.
        e->setEnabled(true);
        // The starting text is set by the program and not typed, so it can fill a box to its limit
        // before the first key arrives.
        e->setText(QString::fromLatin1(c.start));
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(e->text()), c.result);
    }
    // Backspace always passes.
    QLineEdit* crew = edit("txtCrew(1)");
    // The box is full, holding 1234567 from the cases above, and the last case left its tab
    // selected, so the key reaches it. Deleting has to work even at the length limit.
    QTest::keyClick(crew, Qt::Key_Backspace);
    EXPECT_EQ(text(crew->text()), "123456");
}

TEST_F(OptionsDialog, PastedTextPassesTheSameFilter) {
    open();
    dlg->selectTab(4);
    QApplication::clipboard()->setText(QStringLiteral("x|y@z[1]"));
    // The bar, the at sign and the brackets are taken out of x|y@z[1], leaving xyz1. The rest is
    // inserted; the paste is not refused as a whole.
    QTest::keyClick(edit("txtName"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(edit("txtName")->text()), "xyz1");
    auto* description = qobject_cast<QPlainTextEdit*>(w("txtDescription"));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(description->toPlainText()), "xyz1");
    // The version box accepts digits and a point, so of the same clipboard text only the 1
    // remains.
    QTest::keyClick(edit("txtVersion"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(edit("txtVersion")->text()), "1");
}

TEST_F(OptionsDialog, ShiftCountIsWrittenAsItsLeadingNumber) {
    const std::pair<const char*, double> cases[] = {{"3 shifts a day", 3}, {"two", 0}, {"", 0}};
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        open();
        dlg->selectTab(3);
        QLineEdit* shifts = combo("cboNumShifts")->lineEdit();
        shifts->selectAll();
        // The old text is deleted on its own, because typing the empty case sends no key that
        // could replace the selection.
        QTest::keyClick(shifts, Qt::Key_Delete);
        QTest::keyClicks(shifts, QString::fromLatin1(typed));
        dlg->apply();
        // A number at the start counts and the text after it is ignored; without one the result is
        // 0, for "two" as for an empty box.
        EXPECT_EQ(get("numshifts"), Value(written));
    }
}

// ---- hull, surface, stealth -------------------------------------------------------

TEST_F(OptionsDialog, SubmersibleHullChecksAndLocksSealedAndWaterproof) {
    open();
    QCheckBox* submersible = box("chkSubmersible");
    QCheckBox* sealed = box("chksealed");
    QCheckBox* waterproof = box("chkwaterproof");
    submersible->click();
    // A submersible hull includes sealing and waterproofing, so both boxes are checked and locked.
    EXPECT_TRUE(sealed->isChecked());
    EXPECT_TRUE(waterproof->isChecked());
    EXPECT_FALSE(enabledFlag(sealed));
    EXPECT_FALSE(enabledFlag(waterproof));

    box("chkSubmarine")->click(); // accepted: hydro lines show nothing
    // Unchecking the hull unlocks the sealed box but leaves the check marks. Waterproof stays
    // locked, because the hull is still sealed and that includes it. The submarine lines are not
    // taken away either.
    submersible->click();
    EXPECT_TRUE(enabledFlag(sealed));
    EXPECT_TRUE(sealed->isChecked());
    EXPECT_TRUE(waterproof->isChecked());
    EXPECT_FALSE(enabledFlag(waterproof));
    EXPECT_TRUE(box("chkSubmarine")->isChecked());

    // Without sealing, nothing includes waterproofing any more: its box unlocks and keeps its
    // check mark.
    sealed->click();
    EXPECT_TRUE(enabledFlag(waterproof));
    EXPECT_TRUE(waterproof->isChecked());
}

TEST_F(OptionsDialog, HullIsWrittenWithoutItsFreeInclusions) {
    open();
    box("chkSubmersible")->click();
    dlg->apply();
    EXPECT_EQ(get("Submersible"), Value(true));
    // What the hull includes for free is not stored, although both boxes are checked on screen.
    // Storing it would make it look separately chosen.
    EXPECT_EQ(get("Sealed"), Value(false));
    EXPECT_EQ(get("WaterProof"), Value(false));
    open();
    // On loading, the two check marks are derived from the submersible hull again, as the body
    // holds false for both.
    EXPECT_TRUE(box("chkSubmersible")->isChecked());
    EXPECT_TRUE(box("chksealed")->isChecked());
    EXPECT_TRUE(box("chkwaterproof")->isChecked());

    set("Submersible", Value(false));
    open();
    // The same rule one step down: with sealing alone, Sealed is written as true and the included
    // waterproofing as false.
    box("chksealed")->click();
    dlg->apply();
    EXPECT_EQ(get("Sealed"), Value(true));
    EXPECT_EQ(get("WaterProof"), Value(false));

    // Below TL 5 the sealed box is locked and the waterproof box is written as shown.
    set("TL", Value(static_cast<int16_t>(4)));
    open();
    EXPECT_TRUE(box("chksealed")->isChecked());
    EXPECT_FALSE(enabledFlag(box("chksealed")));
    dlg->apply();
    EXPECT_EQ(get("Sealed"), Value(true));
    EXPECT_EQ(get("WaterProof"), Value(true));
}

TEST_F(OptionsDialog, SubmarineLinesRules) {
    open();
    box("chkSubmersible")->click();
    choose("cboLines", "fine");
    expectMessages(1);
    // The lines stand at "fine", so the click is answered with the message and the box falls back
    // to unchecked. The lines list stays free, since the user has to change it.
    box("chkSubmarine")->click();
    EXPECT_EQ(dialogs.messages(),
              Names{"Hydrodynamic Lines must be set to 'none' if you wish to use "
                    "the 'Submarine Lines' option."});
    EXPECT_FALSE(box("chkSubmarine")->isChecked());
    EXPECT_TRUE(enabledFlag(combo("cboLines")));
    choose("cboLines", "none");
    // With the lines at "none" the choice is accepted, and the list is locked so that the two
    // options cannot conflict afterwards.
    box("chkSubmarine")->click();
    EXPECT_FALSE(enabledFlag(combo("cboLines")));

    // Opening: with a submersible hull the hydro lines are locked whatever they
    // hold; without one the submarine lines are refused.
    set("Submersible", Value(true));
    set("SubmarineLines", Value(true));
    set("HydrodynamicLines", Value("fine"));
    open();
    EXPECT_FALSE(enabledFlag(combo("cboLines")));
    EXPECT_EQ(text(combo("cboLines")->currentText()), "fine");
    set("Submersible", Value(false));
    // Forgets the message of the first part, so that messages() holds just the one shown while
    // loading.
    dialogs.reset();
    // The message appears during open(), so it must be announced before.
    expectMessages(1);
    open();
    EXPECT_EQ(dialogs.messages(),
              Names{"A vehicle with submarine lines must have Submersible Option enabled."});
    EXPECT_FALSE(box("chkSubmarine")->isChecked());
}

TEST_F(OptionsDialog, PinLoadsAndWritesWithItsOptions) {
    // Here member holds the text stored in Pin, not a member's name. "Explosive" is stored with a
    // capital letter, the other two without.
    const struct {
        const char* member;
        bool checked, explosive, optionsEnabled;
    } loads[] = {{"none", false, false, false},
                 {"standard", true, false, true},
                 {"Explosive", true, true, true}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l.member);
        set("Pin", Value(l.member));
        open();
        EXPECT_EQ(box("chkPin")->isChecked(), l.checked);
        EXPECT_EQ(dlg->explosivePinRadio->isChecked(), l.explosive);
        EXPECT_EQ(dlg->standardPinRadio->isChecked(), l.checked && !l.explosive);
        EXPECT_EQ(enabledFlag(dlg->standardPinRadio), l.optionsEnabled);
    }
    set("Pin", Value("none"));
    open();
    // Checking the box picks the standard pin, so a checked box does not stay without a kind.
    box("chkPin")->click();
    EXPECT_TRUE(dlg->standardPinRadio->isChecked());
    dlg->explosivePinRadio->click();
    dlg->apply();
    EXPECT_EQ(get("Pin"), Value("Explosive"));
    // Unchecking clears both kinds and locks them, and Apply then writes "none" whatever was
    // chosen before.
    box("chkPin")->click();
    EXPECT_FALSE(dlg->standardPinRadio->isChecked());
    EXPECT_FALSE(dlg->explosivePinRadio->isChecked());
    EXPECT_FALSE(enabledFlag(dlg->explosivePinRadio));
    dlg->apply();
    EXPECT_EQ(get("Pin"), Value("none"));
}

TEST_F(OptionsDialog, ConvertibleTopRemindsAndTheChoiceStands) {
    open();
    // Three choices but two messages: hardtop and ragtop each bring their reminder, "none" is
    // silent.
    expectMessages(2);
    choose("cboConvertible", "hardtop");
    choose("cboConvertible", "none");
    choose("cboConvertible", "ragtop");
    EXPECT_EQ(
        dialogs.messages(),
        (Names{"Reminder: Only vehicles with Six or Fewer seats, excluding Exposed seats, may "
               "have a detachable hardtop.  The Vehicle may not have top mounted "
               "Superstructures or Turrets.",
               "Reminder: Only Vehicles with Exposed seats may have a fabric top"}));
    // The reminder does not test the vehicle's seats or undo the choice; the body takes the last
    // entry chosen.
    dlg->apply();
    EXPECT_EQ(get("Convertible"), Value("ragtop"));
}

TEST_F(OptionsDialog, LiftingBodyNeedsVeryGoodStreamlining) {
    set("LiftingBody", Value(true));
    open();
    expectMessages(1);
    // In the order of the list, "good" lies one step below "very good", so the choice is refused
    // and the list moves to the lowest entry allowed. "superior" lies above it and passes without
    // a message.
    choose("cboStreamlining", "good");
    EXPECT_EQ(dialogs.messages(), Names{"Your Vehicle has the 'Lifting Body' option enabled.  This "
                                        "requires 'Very Good' or better streamlining."});
    EXPECT_EQ(text(combo("cboStreamlining")->currentText()), "very good");
    choose("cboStreamlining", "superior");
    EXPECT_EQ(text(combo("cboStreamlining")->currentText()), "superior");

    set("LiftingBody", Value(false));
    // The member was cleared in the body while the dialog was open, so the rule is checked against
    // the body at the time of the choice, not against a copy from loading. "none" now passes and
    // the message count stays at 1.
    choose("cboStreamlining", "none");
    EXPECT_EQ(text(combo("cboStreamlining")->currentText()), "none");
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(OptionsDialog, RadicalStealthIsRefusedPerOffendingComponent) {
    ASSERT_TRUE(engine->AddComponent(6, "2_", "1_", 0, "wing", false));
    open();
    dlg->selectTab(1);
    // The wing added above is no obstacle, so the choice stands without a message.
    choose("cboStealth", "radical");
    EXPECT_EQ(text(combo("cboStealth")->currentText()), "radical");

    ASSERT_TRUE(engine->AddComponent(317, "3_", "1_", 0, "seat", false));
    ASSERT_TRUE(engine->AddComponent(318, "4_", "1_", 0, "seat", false));
    engine->components().Item("4_").set("Exposed", Value(true));
    ASSERT_TRUE(engine->AddComponent(12, "5_", "1_", 0, "mast", false));
    // One message for each of the components 3_, 4_ and 5_, in that order. The test marks only 4_
    // as exposed, yet 3_ is refused with the same text. The checks go on after the first hit, so
    // the user sees every obstacle.
    expectMessages(3);
    choose("cboStealth", "radical");
    const std::string exposedSeat =
        "Radical Stealth cannot be applied to Vehicles with Exposed Seats";
    EXPECT_EQ(dialogs.messages(),
              (Names{exposedSeat, exposedSeat,
                     "Radical Stealth cannot be applied to Vehicles with Masts"}));
    // A refusal sets the list to "none", even though "radical" had been accepted before.
    EXPECT_EQ(text(combo("cboStealth")->currentText()), "none");
}

TEST_F(OptionsDialog, LevitationBoxesUnlockTheirCostsAndDefaultsFillThem) {
    open();
    dlg->selectTab(1);
    EXPECT_FALSE(enabledFlag(w("txtLevitation(0)")));
    EXPECT_FALSE(enabledFlag(w("cboLevitation(1)")));
    // The defaults button fills costs and surfaces without touching the check boxes, so the fields
    // change while they stay locked.
    dlg->levitationDefaultsButton->click();
    EXPECT_EQ(text(edit("txtLevitation(0)")->text()), "700");
    EXPECT_EQ(text(edit("txtLevitation(1)")->text()), "10");
    EXPECT_EQ(text(combo("cboLevitation(1)")->currentText()), "Body");
    EXPECT_EQ(text(edit("txtLevitation(2)")->text()), "100");
    EXPECT_FALSE(enabledFlag(w("txtLevitation(0)")));

    // The index ties a box to its own cost and surface: box 1 unlocks txtLevitation(1) and
    // cboLevitation(1).
    box("chkLevitation(1)")->click();
    EXPECT_TRUE(enabledFlag(w("txtLevitation(1)")));
    EXPECT_TRUE(enabledFlag(w("cboLevitation(1)")));
    edit("txtLevitation(1)")->setText(QStringLiteral("25"));
    // An empty cost box is written as 0 and gives no warning.
    edit("txtLevitation(2)")->clear();
    dlg->apply();
    EXPECT_TRUE(warnings.texts.empty());
    EXPECT_EQ(get("bAntigravityCoating"), Value(true));
    EXPECT_EQ(get("AntigravityCoatingCostPerSquareFoot"), Value(25.0f));
    EXPECT_EQ(get("SuperScienceCoatingCostPerSquareFoot"), Value(0.0f));
}

// ---- crew, payload, access space -------------------------------------------

TEST_F(OptionsDialog, CrewTotalFollowsEveryKeystroke) {
    open();
    dlg->selectTab(3);
    QLineEdit* first = edit("txtCrew(0)");
    first->clear();
    // The total is updated with each key, not when the box is left: 1, then 12, then 12 + 3 = 15
    // with the steerage count, and 3 once both digits are deleted. The empty box counts as 0 and
    // is also written as 0.
    QTest::keyClick(first, Qt::Key_1);
    EXPECT_EQ(text(label("lblTotal")), "1");
    QTest::keyClick(first, Qt::Key_2);
    EXPECT_EQ(text(label("lblTotal")), "12");
    QTest::keyClicks(edit("txtCrew(17)"), "3");
    EXPECT_EQ(text(label("lblTotal")), "15");
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(text(label("lblTotal")), "3");
    dlg->apply();
    EXPECT_EQ(get("numcaptains"), Value(0.0));
    EXPECT_EQ(get("NumSteerage"), Value(3.0));
    EXPECT_EQ(get("TotalNumberCrewPassengers"), Value(static_cast<int32_t>(3)));
}

TEST_F(OptionsDialog, RecommendedSizesComeFromTheEngineAndLockTheCrew) {
    open();
    dlg->selectTab(3);
    box("chkRecommendedCrew")->click();
    EXPECT_EQ(engine->crewRecalcs, 1);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        QLineEdit* count = edit(crewControl(i));
        EXPECT_EQ(text(count->text()), std::to_string(i + 1));
        // While the recommended crew is on, counts 0 to 11 and 13 come from the engine and are
        // locked. Index 12, the user defined auxiliary crew, and the passengers from 14 to 17 stay
        // free.
        EXPECT_EQ(enabledFlag(count), i == 12 || i >= 14);
    }
    EXPECT_EQ(text(label("lblTotal")), "171");
    EXPECT_TRUE(enabledFlag(combo("cboNumShifts")));

    QLineEdit* shifts = combo("cboNumShifts")->lineEdit();
    shifts->selectAll();
    QTest::keyClicks(shifts, "3");
    // Typing the shift count has already recalculated, so the number is kept to show that
    // switching the option off recalculates once more.
    const int recalcsBefore = recalcs;
    EXPECT_GE(recalcsBefore, 1);
    // Without the recommended crew the shift count goes back from 3 to 1 and is locked, while the
    // crew boxes become free. The option thus locks either one side or the other.
    box("chkRecommendedCrew")->click();
    EXPECT_EQ(text(combo("cboNumShifts")->currentText()), "1");
    EXPECT_GT(recalcs, recalcsBefore);
    EXPECT_FALSE(enabledFlag(combo("cboNumShifts")));
    for (int i = 0; i < 18; ++i)
        EXPECT_TRUE(enabledFlag(edit(crewControl(i)))) << i;
    EXPECT_EQ(text(edit("txtCrew(0)")->text()), "1"); // the recomputed counts stay
}

TEST_F(OptionsDialog, RecommendedCrewAtOpeningRecomputesAndAShiftCountRecalculates) {
    set("UseRecommendedCrew", Value(true));
    set("numshifts", Value(static_cast<int16_t>(2)));
    open();
    // The recommended crew is not taken from the stored counts: loading asks the engine for it
    // again, then recalculates the design once.
    EXPECT_EQ(engine->crewRecalcs, 1);
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(text(edit("txtCrew(3)")->text()), "4");
    // The recalculation during loading has filled the status bar. After a plain open() it is empty
    // until Apply.
    EXPECT_EQ(text(dlg->statusText(1)), "Added Cost: $0.00");
}

// The shift count goes into the body at once, so the recalculation counts
// it; counts typed and not applied yet stay in their boxes.
TEST_F(OptionsDialog, AShiftCountReachesTheBodyBeforeItIsRecalculated) {
    set("UseRecommendedCrew", Value(true));
    open();
    // Loading may mark the design by itself, so the last check counts from here.
    const int flagsAtOpening = changedFlags;
    dlg->selectTab(3);
    // Indexes 12 and 14 are free for typing while the recommended crew is on. Their old counts 13
    // and 15 give way to 55 and 7, so the total goes from 171 to 171 - 28 + 62 = 205.
    const std::pair<int, const char*> typed[] = {{12, "55"}, {14, "7"}};
    for (const auto& [i, digits] : typed) {
        edit(crewControl(i))->selectAll();
        QTest::keyClicks(edit(crewControl(i)), QString::fromLatin1(digits));
    }
    QLineEdit* shifts = combo("cboNumShifts")->lineEdit();
    shifts->selectAll();
    QTest::keyClicks(shifts, "3");
    ASSERT_FALSE(shiftsAtRecalc.empty());
    // The value was recorded inside the callback, which proves that the count was in the body
    // before the recalculation and not just after it.
    EXPECT_EQ(shiftsAtRecalc.back(), Value(3.0));
    EXPECT_EQ(text(edit(crewControl(12))->text()), "55");
    EXPECT_EQ(text(edit(crewControl(14))->text()), "7");
    EXPECT_EQ(text(edit("txtCrew(0)")->text()), "1");
    // 1 to 18 with 13 and 15 replaced by 55 and 7.
    EXPECT_EQ(text(label("lblTotal")), "205");

    // The count stays in the design after Cancel, so the design is marked.
    dlg->cancel();
    EXPECT_EQ(get("numshifts"), Value(3.0));
    // The typed 55 was not applied, so the body keeps the engine's 13 for index 12.
    EXPECT_EQ(get("NumAuxiliaryVehicleCrew"), Value(13.0));
    EXPECT_EQ(changedFlags, flagsAtOpening + 1);
}

// The recommended crew reaches the body at once and survives Cancel; the
// design is marked changed when the counts changed.
TEST_F(OptionsDialog, RecommendedSizesMarkTheDesignWhenTheyChangeIt) {
    open();
    dlg->selectTab(3);
    box("chkRecommendedCrew")->click();
    // Cancel does not take the recommended counts back: the officers, index 1, keep the 2 of the
    // engine, and the design is marked because it did change.
    dlg->cancel();
    EXPECT_EQ(get("NumOfficers"), Value(2.0));
    EXPECT_EQ(changedFlags, 1);

    // Opening again with the same recommended counts changes nothing.
    set("UseRecommendedCrew", Value(true));
    open();
    dlg->cancel();
    // The engine was asked a second time on opening, but its counts equal those in the body, so no
    // new mark is set.
    EXPECT_EQ(engine->crewRecalcs, 2);
    EXPECT_EQ(changedFlags, 1);
}

TEST_F(OptionsDialog, AccessVolumeFollowsTheTermWhileRecommended) {
    set("Occupancy", Value("long"));
    set("AccessSpaceVolumeMod", Value(0.5f));
    open();
    // While the access space is recommended the term decides: long gives 2 and short gives 1, and
    // the stored 0.5 is not shown.
    EXPECT_EQ(text(combo("cboVolume")->currentText()), "2");
    EXPECT_FALSE(enabledFlag(combo("cboVolume")));
    dlg->selectTab(3);
    choose("cboOccupancy", "short");
    EXPECT_EQ(text(combo("cboVolume")->currentText()), "1");

    dlg->selectTab(2);
    // Switching the recommendation off unlocks the list and cuts the tie to the term, so the
    // following choice of "long" leaves the 1 in place, and Apply writes it.
    box("chkRecommendedAccessSpace")->click();
    EXPECT_TRUE(enabledFlag(combo("cboVolume")));
    choose("cboOccupancy", "long");
    EXPECT_EQ(text(combo("cboVolume")->currentText()), "1");
    dlg->apply();
    EXPECT_EQ(get("AccessSpaceVolumeMod"), Value(1.0f));

    set("RecommendedAccessSpace", Value(false));
    set("AccessSpaceVolumeMod", Value(0.25f));
    open();
    // Without the recommendation the stored value is shown as it is.
    EXPECT_EQ(text(combo("cboVolume")->currentText()), "0.25");
    EXPECT_TRUE(enabledFlag(combo("cboVolume")));
}

TEST_F(OptionsDialog, RecommendedPayloadRestoresItsWeights) {
    set("PerPersonWeight", Value(180.0f));
    open();
    // Loading shows the stored weight even though the payload is recommended and the box locked.
    // Only switching the option on by hand puts in the recommended weights.
    EXPECT_EQ(text(edit("txtPersonWeight")->text()), "180"); // the body's value wins
    EXPECT_FALSE(enabledFlag(edit("txtPersonWeight")));
    dlg->selectTab(2);
    box("chkRecommendedPayload")->click();
    EXPECT_TRUE(enabledFlag(edit("txtPersonWeight")));
    edit("txtPersonWeight")->setText(QStringLiteral("150"));
    edit("txtCargoWeight")->setText(QStringLiteral("5"));
    // Checking the box again replaces the typed 150 and 5 by 200 and 20 and locks both boxes.
    box("chkRecommendedPayload")->click();
    EXPECT_EQ(text(edit("txtPersonWeight")->text()), "200");
    EXPECT_EQ(text(edit("txtCargoWeight")->text()), "20");
    EXPECT_FALSE(enabledFlag(edit("txtCargoWeight")));
}

TEST_F(OptionsDialog, StatusBarIsFilledByApply) {
    open();
    // Loading alone does not fill the bar here, since nothing has been recalculated yet. The
    // design holds just the body, hence the zeros after Apply.
    EXPECT_EQ(text(dlg->statusText(1)), "");
    dlg->apply();
    EXPECT_EQ(text(dlg->statusText(1)), "Added Cost: $0.00");
    EXPECT_EQ(text(dlg->statusText(2)), "Added Wt: 0.00 lbs");
    EXPECT_EQ(text(dlg->statusText(3)), "Internal Payload Wt: 0.00 lbs");
}

// ---- categories, author, picture ----------------------------------------------

TEST_F(OptionsDialog, CategoriesComeFromTheListsFile) {
    set("Category", Value("Ground"));
    set("SubCategory", Value("Tracked"));
    open();
    EXPECT_EQ(items(combo("cboCategory")), (Names{"Ground", "Air", "Space"}));
    EXPECT_EQ(text(combo("cboCategory")->currentText()), "Ground");
    EXPECT_EQ(items(combo("cboSubCategory")), (Names{"Wheeled", "Tracked"}));
    EXPECT_EQ(text(combo("cboSubCategory")->currentText()), "Tracked");
    dlg->selectTab(4);
    choose("cboCategory", "Air");
    // Choosing a category replaces the sub-category list instead of adding to it, and one without
    // sub-categories leaves it empty.
    EXPECT_EQ(items(combo("cboSubCategory")), Names{"Jet"});
    choose("cboCategory", "Space");
    EXPECT_TRUE(items(combo("cboSubCategory")).empty());

    set("Category", Value("Sea"));
    set("SubCategory", Value("Yacht"));
    open();
    // The file does not know "Sea", so there is nothing to offer, but the stored sub-category is
    // still shown. An unknown category is not worth a warning.
    EXPECT_TRUE(items(combo("cboSubCategory")).empty());
    EXPECT_EQ(text(combo("cboSubCategory")->currentText()), "Yacht");
    EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(OptionsDialog, AnEmptyLineInTheCategoriesFileEndsTheListsWithAWarning) {
    writeCategories("Ground,Wheeled\n\nAir,Jet\n");
    set("Category", Value("Ground"));
    open();
    EXPECT_EQ(items(combo("cboCategory")), Names{"Ground"});
    EXPECT_EQ(items(combo("cboSubCategory")), Names{"Wheeled"});
    // Both lists stop at the empty line, but there is one warning, from the reading of the
    // sub-categories; the category list just ends early.
    EXPECT_EQ(warnings.texts, Names{"Err in LoadSubCategories: Subscript out of range"});
}

TEST_F(OptionsDialog, AuthorDefaultsChangeAtOnce) {
    // These settings are shared by the whole program; TearDown restores the copy made in SetUp.
    Settings().AuthorName = "Default Name";
    Settings().AuthorEmail = "d@example.org";
    Settings().AuthorURL = "example.org";
    Settings().AuthorHeader = "H";
    Settings().AuthorFooter = "F";
    open();
    dlg->selectTab(5);
    // Loading the defaults fills the boxes and nothing else. The body's author stays empty, as the
    // last check shows, because Cancel follows.
    dlg->loadAuthorDefaultsButton->click();
    EXPECT_EQ(text(edit("txtAuthor")->text()), "Default Name");
    EXPECT_EQ(text(qobject_cast<QPlainTextEdit*>(w("txtFooter"))->toPlainText()), "F");
    edit("txtAuthor")->setText(QStringLiteral("New Author"));
    edit("txtEmail")->setText(QStringLiteral("new@example.org"));
    // Saving writes the boxes into the settings at once, so Cancel does not take it back. The
    // header box still holds the loaded "H", so that default comes out the same.
    dlg->saveAuthorDefaultsButton->click();
    dlg->cancel();
    EXPECT_EQ(Settings().AuthorName, "New Author");
    EXPECT_EQ(Settings().AuthorEmail, "new@example.org");
    EXPECT_EQ(Settings().AuthorHeader, "H");
    EXPECT_EQ(get("Author"), Value(""));
}

// A picture the dialog cannot show is not forgotten by opening the dialog:
// the name stays in the design unless Apply or Done writes the label.
TEST_F(OptionsDialog, APictureThatCannotBeShownKeepsItsNameUntilApply) {
    writePicture("scout.jpg", 390, 240);
    // The file exists and has the right extension but cannot be decoded, unlike gone.jpg, which
    // does not exist.
    QFile broken(dir.filePath(QStringLiteral("images/broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const struct {
        const char* name;
        const char* label;
        bool shown;
    } cases[] = {
        {"gone.jpg", "(no image set)", false},
        {"broken.jpg", "(no image set)", false},
        {"Scout.JPG", "Scout.JPG", true}, // the file matches without regard to case
        {"scout.jpg", "scout.jpg", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("VehicleImageFileName", Value(c.name));
        open();
        EXPECT_EQ(text(label("lblVehicleImageFileName")), c.label);
        // isHidden() reflects the preview's own state. isVisible() would be false in every case,
        // because the dialog window is not shown.
        EXPECT_EQ(!dlg->vehicleImagePreview->isHidden(), c.shown);
        EXPECT_EQ(get("VehicleImageFileName"), Value(c.name));
        dlg->cancel();
        EXPECT_EQ(get("VehicleImageFileName"), Value(c.name));
        EXPECT_EQ(changedFlags, 0);
    }
    EXPECT_TRUE(dialogs.messages().empty());

    set("VehicleImageFileName", Value("gone.jpg"));
    open();
    // Apply writes what the label stands for. With no picture shown that is the empty name, so the
    // missing file is now dropped from the design.
    dlg->apply();
    EXPECT_EQ(get("VehicleImageFileName"), Value(""));
}

TEST_F(OptionsDialog, PictureChooserTakesOnly390By240) {
    writePicture("scout.jpg", 390, 240);
    // One pixel too wide, to show that the size must match exactly.
    writePicture("wide.jpg", 391, 240);
    open();
    dlg->selectTab(6);
    dlg->selectImageButton->click();
    EXPECT_EQ(text(dlg->selectImageButton->text()), "Cancel Image");
    ASSERT_EQ(dlg->imageFileList->count(), 2);
    // The list opens without a selected row, so selecting row 0 is a change and counts as a
    // choice.
    EXPECT_EQ(dlg->imageFileList->currentRow(), -1);
    EXPECT_FALSE(dlg->imageFileList->isHidden());

    // The message box takes the release of the mouse button: the refusal
    // closes the list itself.
    expectMessages(1);
    dlg->imageFileList->setCurrentRow(1); // wide.jpg
    EXPECT_EQ(dialogs.messages(),
              Names{"Image resolution invalid. Vehicle image must be 390 x 240 pixels."});
    // A refused picture leaves no trace: no name, no preview, and the button reads as it did
    // before the list was opened.
    EXPECT_EQ(text(label("lblVehicleImageFileName")), "(no image set)");
    EXPECT_TRUE(dlg->vehicleImagePreview->isHidden());
    EXPECT_TRUE(dlg->imageFileList->isHidden());
    EXPECT_EQ(text(dlg->selectImageButton->text()), "Select image from 'images' directory");

    dlg->selectImageButton->click();
    dlg->imageFileList->setCurrentRow(0); // scout.jpg
    EXPECT_EQ(text(label("lblVehicleImageFileName")), "scout.jpg");
    EXPECT_EQ(get("VehicleImageFileName"), Value("scout.jpg")); // at once
    EXPECT_TRUE(dlg->imageFileList->isHidden());
    EXPECT_EQ(dlg->vehicleImagePreview->size(), QSize(390, 240));

    // "Cancel Image" removes the picture the vehicle has.
    dlg->selectImageButton->click();
    // The first click opens the list again and turns the button into "Cancel Image"; this second
    // one removes the picture.
    dlg->selectImageButton->click();
    EXPECT_EQ(get("VehicleImageFileName"), Value(""));
    EXPECT_EQ(text(label("lblVehicleImageFileName")), "(no image set)");
    EXPECT_TRUE(dlg->vehicleImagePreview->isHidden());
    // The accepted scout.jpg and its removal each mark the design, while the refused wide.jpg does
    // not.
    dlg->cancel();
    EXPECT_EQ(get("VehicleImageFileName"), Value(""));
    // Each choice reached the body at once and stays there after Cancel.
    EXPECT_EQ(changedFlags, 2);
}

TEST_F(OptionsDialog, PictureChooserWithTheMouseAndWithoutAnImagesFolder) {
    writePicture("scout.jpg", 390, 240);
    open();
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->selectTab(6);
    dlg->selectImageButton->click();
    const QRect item = dlg->imageFileList->visualItemRect(dlg->imageFileList->item(0));
    // A real press and release, where the other chooser test sets the row in code. The list closes
    // during the click and the choice must still arrive.
    QTest::mouseClick(dlg->imageFileList->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(get("VehicleImageFileName"), Value("scout.jpg"));
    EXPECT_TRUE(dlg->imageFileList->isHidden());
    EXPECT_EQ(text(dlg->selectImageButton->text()), "Select image from 'images' directory");
    dlg->hide();

    QDir(dir.filePath(QStringLiteral("images"))).removeRecursively();
    // The folder is gone when the list is opened; the dialog creates it again and offers an empty
    // list, without a message.
    dlg->selectImageButton->click();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("images"))).exists());
    EXPECT_EQ(dlg->imageFileList->count(), 0);
}

TEST_F(OptionsDialog, AFileThatIsNoPictureIsToldInAMessageBox) {
    writePicture("scout.jpg", 390, 240);
    QFile broken(dir.filePath(QStringLiteral("images/broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    set("VehicleImageFileName", Value("scout.jpg"));
    open();
    dlg->selectTab(6);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->selectImageButton->click();
    ASSERT_EQ(dlg->imageFileList->count(), 2);
    expectMessages(1);
    // The files are listed by name, so broken.jpg comes before scout.jpg.
    const QRect item =
        dlg->imageFileList->visualItemRect(dlg->imageFileList->item(0)); // broken.jpg
    // Only the press is sent: the choice is made on it, and the message box appears before the
    // button is released, so the list must close without waiting for the release.
    QTest::mousePress(dlg->imageFileList->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(dialogs.messages(), Names{"Error 481:  Invalid picture"});
    EXPECT_TRUE(dlg->imageFileList->isHidden());
    // The picture the vehicle had is still its picture.
    EXPECT_EQ(text(label("lblVehicleImageFileName")), "scout.jpg");
    EXPECT_FALSE(dlg->vehicleImagePreview->isHidden());
    EXPECT_EQ(get("VehicleImageFileName"), Value("scout.jpg"));
    dlg->hide();
}

// The program's sample picture on the Image tab, named by the vehicle or
// chosen from the list with the mouse: the picture, the button, the file
// name and the three hint lines each lie whole inside the tab, and none of
// them is drawn over the picture.
TEST_F(OptionsDialog, TheImageTabShowsThePictureBesideEveryTextOfIt) {
    // Text sizes and line breaks in pixels depend on the resolution, so the geometry checks need
    // this one.
    ASSERT_EQ(testing::DesktopLook::dpi(), 96);
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTA_RESOURCES_DIR "/images/sample_vehicle.jpg"),
                            dir.filePath(QStringLiteral("images/sample_vehicle.jpg"))));
    const PictureCase cases[] = {
        {"chosen from the list", false, 1.0},
        {"named by the vehicle", true, 1.0},
        {"chosen in a larger font", false, 1.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the font changed for one case is put back before the next
        // case scales it again.
        testing::DesktopLook look;
        showPictureOnImageTab("sample_vehicle.jpg", c);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(text(label("lblVehicleImageFileName")), "sample_vehicle.jpg");
        const QWidget* page = dlg->tabPages[6];
        // geometry() is relative to the parent, so the rectangles of widgets lying directly on the
        // page can be compared with one another and with page->rect().
        const QRect picture = dlg->vehicleImagePreview->geometry();
        ASSERT_TRUE(dlg->vehicleImagePreview->isVisible());
        EXPECT_EQ(picture.size(), QSize(390, 240));
        EXPECT_TRUE(page->rect().contains(picture)) << ::testing::PrintToString(picture);
        // The page could itself reach beyond the window, so its rectangle is also checked in the
        // dialog's coordinates.
        EXPECT_TRUE(dlg->rect().contains(QRect(page->mapTo(dlg.get(), QPoint()), page->size())));
        Names texts;
        for (const QWidget* w : page->findChildren<QWidget*>()) {
            // Hidden widgets, such as the closed file list, take no room that the user could see.
            if (w == dlg->vehicleImagePreview || !w->isVisible())
                continue;
            // A widget without text is listed by its class name, so an unexpected one makes the
            // comparison of texts below fail.
            QString shown = w->metaObject()->className();
            if (const auto* l = qobject_cast<const QLabel*>(w))
                shown = l->text();
            else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                shown = b->text();
            SCOPED_TRACE(text(shown));
            texts.push_back(text(shown));
            EXPECT_TRUE(page->rect().contains(w->geometry()))
                << ::testing::PrintToString(w->geometry());
            EXPECT_FALSE(w->geometry().intersects(picture))
                << ::testing::PrintToString(w->geometry());
            // A wrapped line has the height its lines need.
            if (w->hasHeightForWidth()) {
                // In the larger font the hint lines wrap more often; a label lower than this would
                // cut off its last line.
                EXPECT_GE(w->height(), w->heightForWidth(w->width()));
            }
        }
        // Comparing the full list shows that no text was skipped by the loop: a hidden hint would
        // pass the geometry checks but be missing here.
        EXPECT_EQ(texts, (Names{"Select image from 'images' directory", "sample_vehicle.jpg",
                                "1)  image must be JPG format with a resolution of 390 x 240 "
                                "exactly.",
                                "2)  if you plan on publishing your vehicle, max allowed JPG "
                                "file size is 20k",
                                "3)  JPG's must be saved in the \"Images\" sub directory of "
                                "your Vehicles install path.  This is necessary to make sure "
                                "other users will be able to load the picture of your Vehicle "
                                "even if they installed Corvanta to a different directory than "
                                "you."}));
        dlg->hide();
        dlg->cancel();
    }
}

// The file list opened over a picture, named by the vehicle or chosen
// before, in the default font and in a larger one: the list covers the
// picture whole, so no row of it shows below the list, and the picture and
// the texts of the tab stay where they were, in sight beside the list.
TEST_F(OptionsDialog, TheFileListCoversThePictureWhole) {
    ASSERT_EQ(testing::DesktopLook::dpi(), 96);
    writePicture("green.jpg", 390, 240);
    const PictureCase cases[] = {
        {"named by the vehicle", true, 1.0},
        {"chosen from the list", false, 1.0},
        {"named, in a larger font", true, 1.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DesktopLook look;
        showPictureOnImageTab("green.jpg", c);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dlg->vehicleImagePreview->isVisible());
        QWidget* page = dlg->tabPages[6];
        // Positions before the list is opened, picture included, because opening it must not move
        // anything on the tab.
        std::map<const QLabel*, QRect> before;
        for (const QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible())
                before[l] = l->geometry();

        // Opens the list while a picture is shown. In the case chosen from the list, this is the
        // second opening.
        dlg->selectImageButton->click();
        QApplication::processEvents();
        ASSERT_TRUE(dlg->imageFileList->isVisible());
        const QRect list = dlg->imageFileList->geometry();
        const QRect picture = dlg->vehicleImagePreview->geometry();
        EXPECT_EQ(picture.size(), QSize(390, 240));
        // The list must cover the whole 390 x 240 area; being as high as its rows would not be
        // enough, as a strip of the picture would remain below.
        EXPECT_TRUE(list.contains(picture))
            << ::testing::PrintToString(list) << " over " << ::testing::PrintToString(picture);
        for (const auto& [l, was] : before) {
            SCOPED_TRACE(l == dlg->vehicleImagePreview ? "the picture" : text(l->text()));
            EXPECT_EQ(l->geometry(), was);
            // The picture is the one label meant to lie under the list; the texts have to stay
            // clear of it.
            if (l != dlg->vehicleImagePreview) {
                EXPECT_FALSE(l->geometry().intersects(list))
                    << ::testing::PrintToString(l->geometry());
            }
        }
        // What the tab shows: not one pixel of the green picture.
        const QImage shown = page->grab().toImage();
        // Counts the pixels close to the dark green of the test picture. The limits leave room for
        // the small colour shifts of JPG compression, and black, white and grey do not meet them.
        int green = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor px = shown.pixelColor(x, y);
                // The counter is raised last in the condition, so only green pixels count, and the
                // first one is remembered for the message.
                if (px.green() > 100 && px.red() < 40 && px.blue() < 40 && green++ == 0)
                    first = QPoint(x, y);
            }
        EXPECT_EQ(green, 0) << "green pixels, the first at " << ::testing::PrintToString(first);
        dlg->hide();
        dlg->cancel();
    }
}

// A file name a design file or the grid cannot hold is not offered.
TEST_F(OptionsDialog, PicturesWithReservedOrControlCharactersAreNotOffered) {
    const char* names[] = {"plain.jpg", "a@b.jpg",       "a|b.jpg",         "a[1].jpg",
                           "b]2.jpg",   "tab\tname.jpg", "line\nbreak.jpg", "bell\x07.jpg"};
    for (const char* name : names)
        writePicture(name, 390, 240);
    // Makes sure that all eight files are on the disk, so a name missing from the list was left
    // out by the dialog and not by a failed write.
    ASSERT_EQ(QDir(dir.filePath(QStringLiteral("images"))).entryList(QDir::Files).size(), 8);
    open();
    dlg->selectTab(6);
    dlg->selectImageButton->click();
    // One of the eight names is free of the at sign, the bar, brackets and control characters such
    // as tab, line break and bell.
    ASSERT_EQ(dlg->imageFileList->count(), 1);
    EXPECT_EQ(text(dlg->imageFileList->item(0)->text()), "plain.jpg");
}

} // namespace
} // namespace corvanta
