/*
 * Drives the main window's design commands through its menu, toolbar, tree and grid, and checks
 * that window, engine and settings agree afterwards. Most tests open the window, run a command,
 * then compare what the window shows with what the engine's components hold. Message boxes and
 * file dialogs are answered by the fixture's script, so an answer must be queued before the
 * command that asks for it. For the templates a logging engine is put in through the engine
 * factory, which has to happen before the window opens.
 */
#include "MainWindowFixture.h"

#include "common/Version.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

// Compared with the panel's whole text, so the two spaces between the sentences count. The closing
// line break is added where it is compared.
const QString kFirstTask =
    "As your first task, set the Tech Level and Structural options of the Body.  The default "
    "Tech Level and Structure for the subassemblies or components you will add is determined by "
    "those of the Body.";

// What one tree node and its component must look like. An empty parent marks the root, and `text`
// is expected both as the node's label and as the component's customDescription.
struct Node {
    const char* key;
    const char* parent;
    int16_t datatype;
    const char* text;
    int image;
};

// Records how a new design is made: each component as the engine is asked
// for it (marked when its tree node was not there yet), and the hand-over of
// the number format.
class OrderEngine : public DesignEngine {
public:
    // Static because the factory makes the engines out of the test's reach. While it is null,
    // nothing is logged and the engine works like its base.
    static inline std::vector<std::string>* log = nullptr;
    bool AddComponent(int16_t datatype, const std::string& key, const std::string& parentKey,
                      int16_t image, const std::string& customDescription, bool fromFile) override {
        // There may be no window yet; that counts as a missing node. A component "2_" asked for
        // too early is logged as "2_ without its node", which matches no expected entry.
        const DesignerWindow* w = DesignerWindow::instance();
        if (log)
            log->push_back(w && w->designTree->contains(QString::fromStdString(key))
                               ? key
                               : key + " without its node");
        // The base runs after the entry is logged, so the log has the order of the requests, not
        // of their completion.
        return DesignEngine::AddComponent(datatype, key, parentKey, image, customDescription,
                                          fromFile);
    }
    void SetFormatCode(const std::string& formatCode) override {
        if (log)
            log->push_back("format");
        DesignEngine::SetFormatCode(formatCode);
    }
};

// Has the engines made during its life write to `log`, which must outlive the guard.
struct OrderEngineInstall {
    explicit OrderEngineInstall(std::vector<std::string>& log) {
        OrderEngine::log = &log;
        setDesignEngineFactory([] { return std::make_unique<OrderEngine>(); });
    }
    // An engine made meanwhile can live on in the window after the guard ends. With the log
    // pointer null it no longer writes to the test's vector.
    ~OrderEngineInstall() {
        setDesignEngineFactory(nullptr);
        OrderEngine::log = nullptr;
    }
};

} // namespace

TEST_F(MainWindowTest, ANewVehicleHoldsTheBodyAlone) {
    DesignerWindow& w = open();
    ASSERT_EQ(w.designTree->nodeCount(), 1);
    EXPECT_EQ(w.designTree->selectedKey(), "1_");
    EXPECT_EQ(w.designTree->selectedNode()->text(0), "Body");
    EXPECT_EQ(w.warningsPanel->text(), kFirstTask + "\r\n");
    // The status text is compared with the component's own output rather than a fixed string, so
    // it has to follow the component shown.
    EXPECT_EQ(w.statusText().toStdString(), component("1_").get("PrintOutput").toString());
    EXPECT_EQ(w.windowTitle(), "untitled - Corvanta");
    EXPECT_EQ(grid().Tag, "1_");
    EXPECT_EQ(grid().count(), 36); // the body's sheet
    EXPECT_FALSE(w.unsavedChanges);
    EXPECT_FALSE(w.HasFileName);
    EXPECT_EQ(component("1_").get("BattleSuit"), Value("none"));
    // The statistics panel shows the recalculated empty body.
    EXPECT_EQ(w.statLabels[2]->text(), "-4 Size");
    EXPECT_EQ(w.statLabels[6]->text(), "    0.00tons");
    EXPECT_EQ(w.performanceLabels[0]->text(), "(no profiles exist)");
}

TEST_F(MainWindowTest, TheTemplatesGiveTheirTrees) {
    struct Template {
        void (DesignerWindow::*command)();
        const char* battleSuit;
        const char* selected;
        std::vector<Node> nodes;
        std::vector<std::string> made; // in the order the engine is asked
    };
    // The number format is handed over at different moments: before the body is made for "Pilot in
    // Body", right after it for the other two. The selected node need not be the last one made:
    // "Form Fitting" makes eleven and ends on "7_", the motor of the second arm.
    const std::vector<Template> templates = {
        {&DesignerWindow::newBattlesuitPilotInBody,
         "Pilot in Body",
         "2_",
         {{"1_", "", 1, "Body", 44}, {"2_", "1_", 316, "non form fitting battlesuit system", 58}},
         {"format", "1_", "2_"}},
        {&DesignerWindow::newBattlesuitPilotInTurret,
         "Pilot in Turret",
         "2_",
         {{"1_", "", 1, "Body", 44},
          {"2_", "1_", 316, "non form fitting battlesuit system", 58},
          {"3_", "1_", 14, "turret", 24}},
         {"1_", "format", "2_", "3_"}},
        {&DesignerWindow::newBattlesuitFormFitting,
         "Form Fitting",
         "7_",
         {{"1_", "", 1, "Body", 44},
          {"2_", "1_", 323, "form fitting battlesuit system", 58},
          {"3_", "1_", 14, "turret", 24},
          {"4_", "1_", 17, "arm", 14},
          {"5_", "4_", 601, "arm motor", 66},
          {"6_", "1_", 17, "arm", 14},
          {"7_", "6_", 601, "arm motor", 66},
          {"8_", "1_", 5, "leg", 12},
          {"9_", "8_", 203, "leg motor", 110},
          {"10_", "1_", 5, "leg", 12},
          {"11_", "10_", 203, "leg motor", 110}},
         {"1_", "format", "2_", "3_", "4_", "5_", "6_", "7_", "8_", "9_", "10_", "11_"}},
    };
    std::vector<std::string> made;
    // Installed before open(), so that the window's first engine is a logging one too.
    OrderEngineInstall install(made);
    DesignerWindow& w = open();
    for (const Template& t : templates) {
        SCOPED_TRACE(t.battleSuit);
        // Drops what opening the window or the template before has logged.
        made.clear();
        (w.*t.command)();
        // Checks two things at once: the order, and that each node was in the tree before its
        // component was asked for, since a late node changes the logged text.
        EXPECT_EQ(made, t.made);
        ASSERT_EQ(w.designTree->nodeCount(), static_cast<int>(t.nodes.size()));
        // Together with the node count this rules out a component without a node, or one left over
        // from the template before.
        ASSERT_EQ(designEngine().components().Count(), t.nodes.size());
        for (const Node& n : t.nodes) {
            QTreeWidgetItem* item = w.designTree->node(n.key);
            ASSERT_NE(item, nullptr) << n.key;
            EXPECT_EQ(w.designTree->parentKeyOf(item), n.parent);
            EXPECT_EQ(item->text(0), n.text);
            EXPECT_EQ(ComponentTree::imageOf(item), n.image);
            Component& c = component(n.key);
            EXPECT_EQ(c.datatype(), n.datatype);
            EXPECT_EQ(c.get("Parent"), Value(n.parent));
            EXPECT_EQ(c.get("customDescription"), Value(n.text));
            // The turret, arm and leg datatypes of the table above.
            const bool limb = n.datatype == 14 || n.datatype == 17 || n.datatype == 5;
            if (limb) {
                EXPECT_EQ(c.get("BattleSuitVolumeAdded"), Value(true)) << n.key;
            }
            // From datatype 200 up, here the battlesuit systems and the motors, each ancestor must
            // be open so that the node can be seen. For "5_" the walk checks "4_" and then "1_".
            for (QTreeWidgetItem* up = item->parent(); up && n.datatype >= 200; up = up->parent())
                EXPECT_TRUE(up->isExpanded()) << n.key;
        }
        EXPECT_EQ(w.designTree->selectedKey(), t.selected);
        EXPECT_EQ(grid().Tag, t.selected);
        Component& body = component("1_");
        EXPECT_EQ(body.get("BattleSuit"), Value(t.battleSuit));
        EXPECT_EQ(body.get("TL"), Value(int16_t(8)));
        EXPECT_EQ(body.get("BattleSuitVolumeAdded"), Value(true));
        EXPECT_EQ(w.statusText().toStdString(),
                  component(t.selected).get("PrintOutput").toString());
        EXPECT_FALSE(w.unsavedChanges);
    }
    // The last template's design is still loaded, and "6_" is its second arm.
    EXPECT_EQ(component("6_").get("Orientation"), Value("right"));
}

TEST_F(MainWindowTest, TheSurfaceAreaSwitchKeepsItsFourPlacesTogether) {
    // Set before the window opens, so that menu, button and body all start from a known value.
    Settings().UseSurfaceAreaTable = false;
    DesignerWindow& w = open();
    QAction* menu = w.action("mnuUseSurfaceAreaTable");
    QToolButton* button = w.toolbarButton(9);
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(component("1_").get("UseSurfaceAreaTable"), Value(false));

    menu->trigger(); // from the menu
    EXPECT_TRUE(menu->isChecked());
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(Settings().UseSurfaceAreaTable);
    EXPECT_EQ(component("1_").get("UseSurfaceAreaTable"), Value(true));
    EXPECT_TRUE(w.unsavedChanges);

    button->click(); // from the toolbar, which toggles itself first
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(Settings().UseSurfaceAreaTable);
    EXPECT_EQ(component("1_").get("UseSurfaceAreaTable"), Value(false));

    // A new design takes the setting again, whatever the last design used.
    menu->trigger();
    // Written straight to the settings, past the switch, so menu and button are still on when the
    // new design is made. They can go off only by reading the setting again.
    Settings().UseSurfaceAreaTable = false;
    // The switch marked the design as changed. The flag is cleared so that no save question comes
    // up, as the script holds no answer for one.
    w.unsavedChanges = false;
    w.newBattlesuitPilotInBody();
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(button->isChecked());
}

TEST_F(MainWindowTest, ANewDesignNeverDropsUnsavedChanges) {
    DesignerWindow& w = open();
    w.newBattlesuitPilotInTurret();
    // Set by hand, because a design fresh from a template counts as unchanged.
    w.unsavedChanges = true;
    script.expectMessage(MsgResult::Cancel);
    w.newVehicle();
    // Three is the turret template's own count: body, battlesuit system and turret. A new vehicle
    // would have left one.
    EXPECT_EQ(w.designTree->nodeCount(), 3);
    EXPECT_EQ(designEngine().components().Count(), 3u);
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text, "Save changes to current vehicle?");
    EXPECT_EQ(script.calls()[0].title, "Save Confirmation");

    // Yes, then Save As cancelled: nothing was written, so the design stays.
    script.expectMessage(MsgResult::Yes);
    script.expectSaveFile(std::nullopt);
    w.newVehicle();
    EXPECT_EQ(w.designTree->nodeCount(), 3);
    EXPECT_TRUE(w.unsavedChanges);

    script.expectMessage(MsgResult::No);
    w.newVehicle();
    EXPECT_EQ(w.designTree->nodeCount(), 1);
    EXPECT_FALSE(w.unsavedChanges);
}

TEST_F(MainWindowTest, EditingTheBodyInTheGridChangesTheStatistics) {
    DesignerWindow& w = open();
    w.newBattlesuitPilotInTurret();
    // The template leaves "2_" selected with its sheet in the grid, so the body's sheet has to be
    // brought up before one of its rows can be found.
    w.designTree->selectNode(w.designTree->node("1_"));
    w.DisplayComponentProperties("1_");
    // Kept from before the edit; the test asks only that the text changes, not for a certain
    // price.
    const QString price = w.statLabels[0]->text();
    const int16_t row = rowKeyed("FrameStrength");
    ASSERT_GT(row, 0);
    ASSERT_TRUE(grid().edit(row, Value("heavy")));
    EXPECT_EQ(component("1_").get("FrameStrength"), Value("heavy"));
    EXPECT_NE(w.statLabels[0]->text(), price);
    EXPECT_EQ(grid().CurrentRow(), row);
    EXPECT_EQ(grid().RowValue(row), Value("heavy"));
    EXPECT_TRUE(w.unsavedChanges);
    EXPECT_EQ(w.statusText().toStdString(), component("1_").get("PrintOutput").toString());
}

TEST_F(MainWindowTest, ARefusedValueLeavesAWarningAndChangesNothing) {
    DesignerWindow& w = open();
    const int16_t row = rowKeyed("EmptySpace");
    ASSERT_GT(row, 0);
    // The value lies just outside the range named in the warning, so the edit is refused and
    // returns false.
    EXPECT_FALSE(grid().edit(row, Value(-1.0)));
    // Only the start is compared, which leaves room for older text behind the new message, such as
    // the first task of a new vehicle.
    EXPECT_TRUE(w.warningsPanel->text().startsWith("Allowed numeric range is 0 to 1.0E20\r\n"));
    EXPECT_EQ(component("1_").get("EmptySpace"), Value(0.0f));
    EXPECT_EQ(grid().RowValue(row), Value(0.0));
    EXPECT_FALSE(w.unsavedChanges);
}

TEST_F(MainWindowTest, AValueTheComponentRefusesIsReportedAndTheSheetShowsTheComponent) {
    DesignerWindow& w = open();
    const int16_t row = rowKeyed("TL");
    ASSERT_GT(row, 0);
    // A text where a number belongs: here the component raises the error, and the window reports
    // it in the warnings panel. The result of edit() is not checked, only what the window and the
    // component hold afterwards.
    grid().edit(row, Value("high"));
    EXPECT_TRUE(
        w.warningsPanel->text().startsWith("Error in PLC1_RowChanged:  13 Type mismatch\r\n"));
    EXPECT_EQ(component("1_").get("TL"), Value(int16_t(7)));
    // The row is looked up again by its key, so the check holds even if the sheet was filled anew.
    EXPECT_EQ(grid().RowValue(rowKeyed("TL")).toString(), "7");
    EXPECT_EQ(grid().CurrentRow(), row);
    EXPECT_FALSE(w.unsavedChanges);
}

TEST_F(MainWindowTest, RecalcClearAndVersionCommands) {
    DesignerWindow& w = open();
    // With nothing selected, a recalculation must still run without raising a message.
    w.designTree->setCurrentItem(nullptr);
    w.action("mnuRecalc")->trigger();
    EXPECT_TRUE(script.calls().empty());
    EXPECT_EQ(w.action("mnuRecalc")->shortcut(), QKeySequence("F5"));

    w.action("mnuClearMessages")->trigger();
    EXPECT_EQ(w.warningsPanel->text(), "");
    EXPECT_EQ(w.action("mnuClearMessages")->shortcut(), QKeySequence("F6"));

    script.expectMessage(MsgResult::Ok);
    w.action("mnuVersion")->trigger();
    // The count covers the whole test, so it also shows that neither recalculating nor clearing
    // brought up a message.
    ASSERT_EQ(script.calls().size(), 1u);
    // The program's version is 1.0.0 (the project's version in CMakeLists.txt).
    EXPECT_EQ(script.calls()[0].text, "WOX.exe v1.0.0");
    EXPECT_EQ(script.calls()[0].buttons, MsgButtons::Ok);
}

TEST_F(MainWindowTest, TheProfileChooser) {
    DesignerWindow& w = open();
    // Without a profile the command asks instead of opening the list. After No, the list must stay
    // closed.
    script.expectMessage(MsgResult::No);
    w.toggleProfileList();
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text,
              "You have not created any performance profiles. Would you like to create one now?");
    EXPECT_EQ(script.calls()[0].title, "Create Performance Profile?");
    EXPECT_EQ(script.calls()[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(w.profileList->isVisible());

    DesignEngine& e = designEngine();
    for (const char* name : {"Cruise", "Combat", "Sprint"}) {
        // The profiles are made directly in the engine, past the window: a component with the name
        // as its key and no parent, then the key given to the body. The window is therefore told
        // to refresh its list afterwards.
        ASSERT_TRUE(e.AddComponent(999, name, "", 0, name, false));
        component("1_").call("AddPerformanceProfileKey", {Value(name)});
    }
    w.RefreshPerformanceProfileList();
    // With several profiles and none chosen yet, the first one added is shown.
    EXPECT_EQ(w.performanceLabels[0]->text(), "Cruise");
    w.toggleProfileList();
    EXPECT_TRUE(w.profileList->isVisible());
    w.toggleProfileList();
    EXPECT_FALSE(w.profileList->isVisible());
    w.toggleProfileList();
    // The list is open at this point, so choosing has to do two things: show the profile and close
    // the list.
    w.profileChosen("Sprint");
    EXPECT_EQ(w.performanceLabels[0]->text(), "Sprint");
    EXPECT_FALSE(w.profileList->isVisible());
    EXPECT_FALSE(w.performanceLabels[1]->text().isEmpty()); // Ground lines of "Sprint"
    w.RecalcAllStats();
    EXPECT_EQ(w.performanceLabels[0]->text(), "Sprint"); // still shown after a recalculation
}
