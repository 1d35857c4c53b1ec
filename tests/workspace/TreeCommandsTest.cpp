#include "MainWindowFixture.h"

#include "common/CommandGuard.h"
#include "common/Error.h"
#include "stats/ProfileEditor.h"
#include "stats/WeaponLinksDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

// An engine that records what the workspace tells it, and that can be made
// to refuse (or fail on) one kind of component.
class RecordingEngine : public DesignEngine {
public:
    static inline std::vector<std::string>* log = nullptr;
    // Throw: the engine's own error; Crash: any other exception.
    enum class Failure { None, Refuse, Throw, Crash };
    static inline Failure failure = Failure::None;
    static inline int16_t failingKind = 0;
    static inline std::string failingKey;
    static inline bool restoreFails = false;

    bool AddComponent(int16_t datatype, const std::string& key, const std::string& parentKey,
                      int16_t image, const std::string& customDescription, bool fromFile) override {
        const bool failing = datatype == failingKind || key == failingKey;
        if (failing && failure == Failure::Refuse)
            return false;
        if (failing && failure == Failure::Throw)
            throw Error(err::KeyInUse);
        if (failing && failure == Failure::Crash)
            throw std::runtime_error("out of memory");
        return DesignEngine::AddComponent(datatype, key, parentKey, image, customDescription,
                                          fromFile);
    }
    void ComponentDeleted(const std::string& key, int16_t datatype) override {
        if (log)
            log->push_back("deleted " + key);
        DesignEngine::ComponentDeleted(key, datatype);
    }
    void FinishComponentRestore(const std::string& key) override {
        if (restoreFails)
            throw Error(err::InvalidCall);
        DesignEngine::FinishComponentRestore(key);
    }
};

class TreeCommandsTest : public MainWindowTest {
protected:
    std::vector<std::string> calls;

    void SetUp() override {
        MainWindowTest::SetUp();
        RecordingEngine::log = &calls;
        setDesignEngineFactory([] { return std::make_unique<RecordingEngine>(); });
        open();
    }
    void TearDown() override {
        setDesignEngineFactory(nullptr);
        RecordingEngine::log = nullptr;
        RecordingEngine::failure = RecordingEngine::Failure::None;
        RecordingEngine::failingKind = 0;
        RecordingEngine::failingKey.clear();
        RecordingEngine::restoreFails = false;
        MainWindowTest::TearDown();
    }
    DesignerWindow& w() { return *window; }

    // The tree and Components hold the same keys, each node under the node
    // of its component's Parent.
    void expectMirror() {
        std::set<std::string> tree, engine;
        for (QTreeWidgetItem* n : w().designTree->nodes()) {
            const std::string key = ComponentTree::keyOf(n).toStdString();
            tree.insert(key);
            const Component* c = designEngine().components().find(key);
            ASSERT_NE(c, nullptr) << key;
            EXPECT_EQ(c->get("Parent").toString(), w().designTree->parentKeyOf(n).toStdString())
                << key;
        }
        for (const Component& c : designEngine().components())
            if (c.datatype() != 999 && c.datatype() != 105)
                engine.insert(c.key());
        EXPECT_EQ(tree, engine);
    }
    // Puts one entry of this kind in the catalogue list and selects it.
    void offer(int16_t datatype, int image = 24, const char* name = "part") {
        w().catalogueList->clear();
        auto* entry = new QTreeWidgetItem(QStringList{name});
        entry->setData(0, Qt::UserRole, QString());
        entry->setData(0, Qt::UserRole + 1, QString("%1,%2").arg(datatype).arg(image));
        w().catalogueList->addTopLevelItem(entry);
        w().cataloguePressed(entry);
    }
    // Adds a catalogue entry under a node by double-click; returns its key.
    QString add(int16_t datatype, const QString& under = "1_", const char* name = "part") {
        w().designTree->selectNode(w().designTree->node(under));
        QString key;
        try {
            key = w().NextComponentKey();
        } catch (const Error&) {
        }
        offer(datatype, 24, name);
        w().designTree->selectNode(w().designTree->node(under));
        w().catalogueDoubleClicked();
        return w().designTree->contains(key) ? key : QString();
    }
    QString drop(int16_t datatype, const QString& onto) {
        const QString key = w().NextComponentKey();
        offer(datatype);
        w().catalogueMouseMoved(Qt::LeftButton);
        w().treeDraggedOver(w().designTree->node(onto));
        w().treeDropped("catalogueList");
        return w().designTree->contains(key) ? key : QString();
    }
    void select(const QString& key) { w().treePressed(w().designTree->node(key), Qt::LeftButton); }
    // The key after this one ("3_" -> "4_").
    static QString nextKey(const QString& key) {
        return QString::number(key.chopped(1).toInt() + 1) + "_";
    }
    QString parentOf(const QString& key) {
        return w().designTree->parentKeyOf(w().designTree->node(key));
    }
    StringArray bodyList(const char* method) { return component("1_").call(method).toArray(); }
    // A profile and a weapon link made in their dialogs under a name typed
    // there.
    void nameProfile(const char* name) {
        ProfileEditor editor;
        editor.show();
        editor.nameEdit->setText(name);
        editor.typeCombo->setCurrentText("Air");
        editor.okButton->click();
        ASSERT_EQ(component(name).datatype(), 999);
    }
    void nameLink(const char* name) {
        WeaponLinksDialog links([this] { w().unsavedChanges = true; }, [] {});
        links.show();
        script.expectInput(name);
        links.newLinkButton->click();
        links.doneButton->click();
        ASSERT_EQ(component(name).datatype(), 105);
    }
    // A component put straight into the design, as a file may bring it.
    void place(const char* key, int16_t datatype = 14) {
        ASSERT_TRUE(designEngine().AddComponent(datatype, key, "1_", 24, "part", false));
        w().designTree->addNode("1_", key, "part", 24);
    }
    std::vector<std::string> treeKeys() {
        std::vector<std::string> keys;
        for (QTreeWidgetItem* n : w().designTree->nodes())
            keys.push_back(ComponentTree::keyOf(n).toStdString());
        return keys;
    }
    // Each node's key with its parent's.
    std::map<std::string, std::string> places() {
        std::map<std::string, std::string> out;
        for (QTreeWidgetItem* n : w().designTree->nodes())
            out[ComponentTree::keyOf(n).toStdString()] =
                w().designTree->parentKeyOf(n).toStdString();
        return out;
    }
    // Runs a command as the window's entry points do: a failure is reported
    // in the warnings panel and the program goes on.
    void run(const std::function<void()>& command) { runCommand("test", command); }
    // Right-clicks the node and picks the popup item with the mouse.
    void chooseFromPopup(const QString& key, const char* item) {
        ComponentTree* tree = w().designTree;
        QTreeWidgetItem* node = tree->node(key);
        ASSERT_NE(node, nullptr);
        QPointer<QAction> chosen = w().action(item);
        auto shown = std::make_shared<bool>(false);
        // The popup holds the press until it closes.
        QTimer::singleShot(0, tree, [chosen, shown] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !chosen)
                return;
            *shown = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            if (menu->isVisible())
                menu->close();
        });
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {},
                          tree->visualItemRect(node).center());
        EXPECT_TRUE(*shown) << item;
    }
    // What the tree's popup showed when a key opened it.
    struct PopupSeen {
        int shown = 0; // how many times it opened
        QPoint at;
        std::map<std::string, bool> enabled; // by item name
    };
    // Runs `press` (keys typed on the tree), notes the popup it opens, then
    // goes down the popup with the arrow key to the item `choose` and takes it
    // with Enter, as a user reads the highlighted item; with none, Escape.
    PopupSeen popupFromKeys(const std::function<void()>& press, const char* choose = nullptr) {
        PopupSeen seen;
        QMenu* popup = w().treePopupMenu;
        const QMetaObject::Connection counting =
            QObject::connect(popup, &QMenu::aboutToShow, [&seen] { ++seen.shown; });
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QApplication::activePopupWidget() != popup)
                return;
            seen.at = popup->pos();
            for (const char* name : {"mnuNotes", "mnuRename", "mnuRevert", "mnuCopy", "mnuPaste",
                                     "mnuSaveComponent", "mnuDelete"})
                seen.enabled[name] = w().action(name)->isEnabled();
            QAction* chosen = choose ? w().action(choose) : nullptr;
            for (qsizetype i = 0; chosen && i < popup->actions().size(); ++i) {
                QTest::keyClick(popup, Qt::Key_Down);
                if (popup->activeAction() == chosen)
                    break;
            }
            if (chosen && popup->activeAction() == chosen)
                QTest::keyClick(popup, Qt::Key_Return);
            else
                QTest::keyClick(popup, Qt::Key_Escape);
            if (popup->isVisible())
                popup->close();
        });
        timer.start();
        press();
        timer.stop();
        QObject::disconnect(counting);
        QApplication::processEvents();
        return seen;
    }
    // The tree's label editor while an edit is open; nullptr when none is.
    QLineEdit* labelEditor() {
        for (QLineEdit* e : w().designTree->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // File > Exit with the mouse.
    void exitThroughFileMenu() {
        QMenuBar* bar = w().menuBar();
        QMenu* file = w().findChild<QMenu*>("fileMenu");
        ASSERT_NE(file, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(file->isVisible());
        QTest::mouseClick(file, Qt::LeftButton, {},
                          file->actionGeometry(w().action("mnuExit")).center());
        if (file->isVisible())
            file->close();
    }
    // A window of its own, as the program starts, opened on the file.
    void reopen(const QString& file) {
        window.reset();
        open(false);
        script.reset();
        script.expectOpenFile(file.toStdString());
        w().openVehicle();
        ASSERT_EQ(w().CurrentFilePath, file);
        ASSERT_FALSE(w().unsavedChanges);
    }
    // A new design in place of this one, unsaved changes dropped.
    void restart() {
        w().unsavedChanges = false;
        w().newVehicle();
    }
};

} // namespace

TEST_F(TreeCommandsTest, KeysAreOneAboveTheLargestAndNeverOneInUse) {
    ASSERT_EQ(add(14), "2_");
    ASSERT_EQ(add(14), "3_");
    w().designTree->selectNode(w().designTree->node("3_"));
    w().deleteSelected();
    EXPECT_EQ(w().NextComponentKey(), "3_");
    // A file may bring keys up to the 16-bit limit: then no key is left and
    // the add says so instead of reusing a key.
    designEngine().AddComponent(14, "32767_", "1_", 24, "turret", false);
    w().designTree->addNode("1_", "32767_", "turret", 24);
    EXPECT_THROW(w().NextComponentKey(), Error);
    EXPECT_EQ(add(14), "");
    EXPECT_TRUE(w().warningsPanel->text().startsWith("No further component can be added"));
    expectMirror();
}

TEST_F(TreeCommandsTest, KeysPassOverTheNamesOfProfilesAndLinks) {
    // Users may call a profile or a link by what looks like a component key.
    nameProfile("2_");
    nameLink("3_");
    nameLink("6_");
    EXPECT_EQ(add(14), "4_");
    EXPECT_EQ(add(5), "5_"); // its motor 7_, the second leg 8_ with its motor 9_
    EXPECT_EQ(parentOf("7_"), "5_");
    EXPECT_EQ(parentOf("8_"), "1_");
    EXPECT_EQ(parentOf("9_"), "8_");
    EXPECT_EQ(component("6_").datatype(), 105);

    // A name given after the Copy took its key: the paste takes the next one.
    select("4_");
    w().copySelected();
    ASSERT_EQ(w().CopyNewKeys[0], "10_");
    nameProfile("10_");
    select("1_");
    w().pasteCopied();
    EXPECT_EQ(w().CopyNewKeys[0], "11_");
    EXPECT_EQ(parentOf("11_"), "1_");
    EXPECT_EQ(component("11_").datatype(), 14);
    EXPECT_EQ(component("10_").datatype(), 999);
    EXPECT_TRUE(script.messages().empty());
    expectMirror();

    // Such a design saves into a file that opens again, and keeps its names.
    const std::map<std::string, std::string> tree = places();
    script.expectSaveFile(path("names.veh").toStdString());
    ASSERT_TRUE(w().saveAs());
    w().newVehicle();
    script.expectOpenFile(path("names.veh").toStdString());
    w().openVehicle();
    EXPECT_EQ(w().CurrentFilePath, path("names.veh"));
    EXPECT_EQ(places(), tree);
    EXPECT_EQ(bodyList("GetCurrentPerformanceProfileKeys"), (StringArray{"2_", "10_"}));
    EXPECT_EQ(bodyList("GetCurrentWeaponLinkKeys"), (StringArray{"3_", "6_"}));
    expectMirror();
    EXPECT_EQ(add(14), "12_");
    expectMirror();
}

TEST_F(TreeCommandsTest, AComponentTheEngineRefusesOrFailsOnLeavesNoNode) {
    using F = RecordingEngine::Failure;
    using Keys = std::vector<std::string>;
    struct Case {
        const char* what;
        int16_t kind;        // what is added
        const char* failing; // the key the engine refuses or fails on
        F failure;
        Keys tree; // what the tree holds afterwards
    } cases[] = {
        {"a turret refused", 14, "2_", F::Refuse, {"1_"}},
        {"a turret failing", 14, "2_", F::Throw, {"1_"}},
        // A refused companion is left out; a failing one takes its add along.
        {"an arm motor refused", 17, "3_", F::Refuse, {"1_", "2_"}},
        {"an arm motor failing", 17, "3_", F::Throw, {"1_"}},
        {"a second leg refused", 5, "4_", F::Refuse, {"1_", "2_", "3_"}},
        {"a second leg failing", 5, "4_", F::Throw, {"1_"}},
        {"its motor refused", 5, "5_", F::Refuse, {"1_", "2_", "3_", "4_"}},
        {"its motor failing", 5, "5_", F::Throw, {"1_"}},
        {"an arm motor crashing", 17, "3_", F::Crash, {"1_"}},
        {"its motor crashing", 5, "5_", F::Crash, {"1_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        RecordingEngine::failingKey = c.failing;
        RecordingEngine::failure = c.failure;
        run([&] { add(c.kind); });
        RecordingEngine::failure = F::None;
        EXPECT_EQ(treeKeys(), c.tree);
        expectMirror();
        if (c.failure == F::Throw) {
            EXPECT_TRUE(w().warningsPanel->text().startsWith("Error in test:  457"));
        }
        if (c.failure != F::Refuse) {
            EXPECT_EQ(bodyList("GetCurrentLegKeys"), StringArray{""});
        }
    }
}

TEST_F(TreeCommandsTest, ASavedComponentOrPasteTheEngineFailsOnLeavesNoNode) {
    using F = RecordingEngine::Failure;
    for (F failure : {F::Refuse, F::Throw}) {
        SCOPED_TRACE(failure == F::Refuse ? "refused" : "failing");
        restart();
        const QString turret = add(14);
        // A saved component from the catalogue.
        w().catalogueList->clear();
        auto* entry = new QTreeWidgetItem(QStringList{"my turret"});
        entry->setData(0, Qt::UserRole, path("components/my turret.cmp"));
        entry->setData(0, Qt::UserRole + 1, QString("14,24"));
        w().catalogueList->addTopLevelItem(entry);
        w().cataloguePressed(entry);
        select("1_");
        RecordingEngine::failingKind = 14;
        RecordingEngine::failure = failure;
        run([&] { w().catalogueDoubleClicked(); });
        EXPECT_EQ(treeKeys(), (std::vector<std::string>{"1_", "2_"}));
        expectMirror();
        // A paste.
        RecordingEngine::failure = F::None;
        select(turret);
        w().copySelected();
        select("1_");
        RecordingEngine::failure = failure;
        if (failure == F::Refuse)
            script.expectMessage(MsgResult::Ok);
        w().pasteCopied();
        RecordingEngine::failure = F::None;
        EXPECT_EQ(treeKeys(), (std::vector<std::string>{"1_", "2_"}));
        expectMirror();
        script.reset();
    }
}

TEST_F(TreeCommandsTest, TemplatePartsTheEngineFailsOnLeaveNoNode) {
    using F = RecordingEngine::Failure;
    for (F failure : {F::Refuse, F::Throw}) {
        SCOPED_TRACE(failure == F::Refuse ? "refused" : "failing");
        RecordingEngine::failingKind = 17; // the arms, and so their motors
        RecordingEngine::failure = failure;
        run([&] { w().newBattlesuitFormFitting(); });
        RecordingEngine::failure = F::None;
        for (const char* key : {"4_", "5_", "6_", "7_"})
            EXPECT_FALSE(w().designTree->contains(key)) << key;
        expectMirror();
    }
}

TEST_F(TreeCommandsTest, AnAddThatRunsOutOfKeysPartWayIsTakenBackWhole) {
    struct Case {
        const char* largest; // the largest key the design holds
        int16_t kind;
    } cases[] = {
        {"32764_", 5},  // no key for the second leg's motor
        {"32765_", 5},  // none for the second leg
        {"32766_", 5},  // none for the first leg's motor
        {"32766_", 17}, // none for the arm's motor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.largest) + " " + std::to_string(c.kind));
        restart();
        place(c.largest);
        const std::vector<std::string> keys = treeKeys();
        const size_t count = designEngine().components().Count();
        const StringArray subassemblies = bodyList("GetCurrentSubAssembliesKeys");
        w().unsavedChanges = false;
        EXPECT_EQ(add(c.kind), "");
        EXPECT_EQ(treeKeys(), keys);
        EXPECT_EQ(designEngine().components().Count(), count);
        EXPECT_EQ(bodyList("GetCurrentLegKeys"), StringArray{""});
        EXPECT_EQ(bodyList("GetCurrentSubAssembliesKeys"), subassemblies);
        EXPECT_TRUE(w().warningsPanel->text().startsWith("No further component can be added"));
        EXPECT_FALSE(w().unsavedChanges);
        expectMirror();
    }
}

TEST_F(TreeCommandsTest, ADoubleClickNeedsASelectedNodeAndEntry) {
    offer(14);
    w().designTree->setCurrentItem(nullptr);
    w().catalogueDoubleClicked();
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    // A press on empty space of the list clears both selections.
    w().designTree->selectNode(w().designTree->node("1_"));
    w().cataloguePressed(nullptr);
    EXPECT_EQ(w().designTree->selectedNode(), nullptr);
    w().catalogueDoubleClicked();
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_TRUE(script.calls().empty());
}

TEST_F(TreeCommandsTest, ADoubleClickAddsUnderTheSelectedNodeAndShowsItsSheet) {
    const QString status = w().statusText();
    const QString turret = add(14);
    ASSERT_FALSE(turret.isEmpty());
    EXPECT_EQ(parentOf(turret), "1_");
    EXPECT_EQ(w().designTree->selectedKey(), "1_");
    EXPECT_EQ(grid().Tag, "1_");
    EXPECT_EQ(w().statusText(), status);
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_NE(w().statLabels[0]->text(), "$0.00"); // recalculated
    expectMirror();
}

TEST_F(TreeCommandsTest, ADropAddsUnderTheTargetAndShowsTheNewComponent) {
    const QString turret = drop(14, "1_");
    ASSERT_EQ(turret, "2_");
    EXPECT_EQ(w().designTree->selectedKey(), turret);
    EXPECT_EQ(w().designTree->dropHighlight(), w().designTree->node(turret));
    EXPECT_EQ(grid().Tag, turret.toStdString());
    EXPECT_EQ(w().statusText().toStdString(), component("2_").get("PrintOutput").toString());
    EXPECT_FALSE(w().Dragging);
    // A drop onto nothing adds nothing.
    offer(14);
    w().catalogueMouseMoved(Qt::LeftButton);
    w().treeDraggedOver(nullptr);
    w().treeDropped("catalogueList");
    EXPECT_EQ(w().designTree->nodeCount(), 2);
    expectMirror();
}

TEST_F(TreeCommandsTest, DropsStopAtTheNodeLimit) {
    DesignEngine& e = designEngine();
    for (int i = 2; i <= 1000; ++i) {
        const std::string key = std::to_string(i) + "_";
        ASSERT_TRUE(e.AddComponent(1000, key, "1_", 1, "custom", false));
        w().designTree->addNode("1_", QString::fromStdString(key), "custom", 1);
    }
    ASSERT_EQ(w().designTree->nodeCount(), 1000);
    EXPECT_EQ(drop(14, "1_"), "1001_"); // 1000 still accept a drop
    script.expectMessage(MsgResult::Ok);
    EXPECT_EQ(drop(14, "1_"), "");
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text,
              "You have reached the maximum number of Vehicle components allowed.");
    EXPECT_EQ(w().designTree->dropHighlight(), nullptr);
    EXPECT_FALSE(w().Dragging);
    EXPECT_EQ(add(14), "1002_"); // a double-click has no limit
    expectMirror();
}

TEST_F(TreeCommandsTest, ALegBringsItsMotorAndTheFirstASecondLeg) {
    const QString leg = add(5);
    ASSERT_EQ(leg, "2_");
    EXPECT_EQ(parentOf("3_"), "2_");
    EXPECT_EQ(component("3_").datatype(), 203);
    EXPECT_EQ(parentOf("4_"), "1_");
    EXPECT_EQ(component("4_").datatype(), 5);
    EXPECT_EQ(component("4_").get("Parent"), Value("1_"));
    EXPECT_EQ(parentOf("5_"), "4_");
    EXPECT_EQ(component("5_").datatype(), 203);
    EXPECT_EQ(w().designTree->node("3_")->text(0), "leg motor");
    EXPECT_EQ(ComponentTree::imageOf(w().designTree->node("3_")), 110);
    // A third leg brings only its motor.
    EXPECT_EQ(add(5), "6_");
    EXPECT_EQ(w().designTree->nodeCount(), 7);
    expectMirror();
}

TEST_F(TreeCommandsTest, WingsComeInPairsAndGoTogether) {
    const QString wing = add(6);
    ASSERT_EQ(wing, "2_");
    EXPECT_EQ(parentOf("3_"), "1_");
    EXPECT_EQ(component("2_").get("Orientation"), Value("right"));
    EXPECT_EQ(component("3_").get("Orientation"), Value("left"));
    EXPECT_EQ(component("2_").get("SiblingKey"), Value("3_"));
    EXPECT_EQ(component("3_").get("SiblingKey"), Value("2_"));
    // An ornithopter drivetrain on one wing brings its partner on the other.
    EXPECT_EQ(add(208, "2_"), "4_");
    EXPECT_EQ(parentOf("5_"), "3_");
    EXPECT_EQ(component("4_").get("SiblingKey"), Value("5_"));
    EXPECT_EQ(component("5_").get("SiblingKey"), Value("4_"));
    EXPECT_EQ(bodyList("GetCurrentSubAssembliesKeys"), (StringArray{"2_", "3_"}));

    select("3_");
    w().deleteSelected();
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_EQ(bodyList("GetCurrentSubAssembliesKeys"), StringArray{""});
    // The drivetrains below were told to the engine; the wings themselves not.
    EXPECT_EQ(calls, (std::vector<std::string>{"deleted 5_", "deleted 4_"}));
    expectMirror();
}

TEST_F(TreeCommandsTest, ADrivetrainOnAWingWithoutAPartnerComesAlone) {
    const QString wing = add(6);
    component("2_").set("SiblingKey", Value(""));
    component("3_").set("SiblingKey", Value(""));
    EXPECT_EQ(add(208, "3_"), "4_");
    EXPECT_EQ(w().designTree->nodeCount(), 4);
    expectMirror();
}

TEST_F(TreeCommandsTest, StabilizationGearComesWithItsSpelling) {
    ASSERT_NE(KindTable::standard().find(5036), nullptr);
    const QString turret = add(14);
    const QString sensor = add(5036, turret);
    ASSERT_FALSE(sensor.isEmpty());
    const QString gear = nextKey(sensor);
    ASSERT_TRUE(w().designTree->contains(gear));
    EXPECT_EQ(w().designTree->node(gear)->text(0), "full stabilization gear");
    EXPECT_EQ(ComponentTree::imageOf(w().designTree->node(gear)), 140);
    EXPECT_EQ(component(gear.toStdString().c_str()).datatype(), 111);
    EXPECT_EQ(component(gear.toStdString().c_str()).get("customDescription"),
              Value("full stabilziation gear"));
    expectMirror();
}

TEST_F(TreeCommandsTest, MovesAreRefusedOntoDescendantsAndWrongPlaces) {
    const QString turret = add(14);        // 2_
    const QString inner = add(14, turret); // 3_
    const QString leg = add(5);            // 4_, motor 5_, second leg 6_, motor 7_
    ASSERT_EQ(leg, "4_");
    w().unsavedChanges = false;
    // Onto its own child: nothing changes.
    w().PressedKey = turret;
    w().Dragging = true;
    w().treeDraggedOver(w().designTree->node(inner));
    w().treeDropped("TreeView1");
    EXPECT_EQ(parentOf(inner), turret);
    EXPECT_EQ(parentOf(turret), "1_");
    EXPECT_FALSE(w().Dragging);
    // A leg motor belongs on a leg: it goes back.
    w().PressedKey = "5_";
    w().Dragging = true;
    w().treeDraggedOver(w().designTree->node(turret));
    w().treeDropped("TreeView1");
    EXPECT_EQ(parentOf("5_"), "4_");
    EXPECT_EQ(component("5_").get("Parent"), Value("4_"));
    EXPECT_FALSE(w().unsavedChanges);
    // A good move sticks and marks the design as changed.
    w().PressedKey = inner;
    w().Dragging = true;
    w().treeDraggedOver(w().designTree->node("1_"));
    w().treeDropped("TreeView1");
    EXPECT_EQ(parentOf(inner), "1_");
    EXPECT_EQ(component("3_").get("Parent"), Value("1_"));
    EXPECT_TRUE(w().unsavedChanges);
    expectMirror();
}

TEST_F(TreeCommandsTest, DeletesTellTheEngineOfEveryDescendantInPreOrder) {
    const QString x = add(14);     // 2_
    const QString a = add(14, x);  // 3_
    const QString a1 = add(14, a); // 4_
    const QString b = add(14, x);  // 5_
    calls.clear();
    select(x);
    w().deleteSelected();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"deleted 3_", "deleted 4_", "deleted 5_", "deleted 2_"}));
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_TRUE(w().unsavedChanges);
    EXPECT_EQ(grid().Tag, w().designTree->selectedKey().toStdString());
    expectMirror();
}

TEST_F(TreeCommandsTest, ADeletedBranchLeavesEveryListThatNamedItsParts) {
    const QString t1 = add(14);        // 2_
    add(135, t1);                      // 3_
    const QString inner = add(14, t1); // 4_
    add(135, inner);                   // 5_
    const QString t2 = add(14);        // 6_
    add(135, t2);                      // 7_
    ASSERT_EQ(bodyList("GetCurrentSubAssembliesKeys"), (StringArray{"2_", "4_", "6_"}));
    ASSERT_EQ(bodyList("GetCurrentPowerConsumptionKeys"), (StringArray{"3_", "5_", "7_"}));
    ASSERT_TRUE(designEngine().AddComponent(105, "Guns", "", 0, "Guns", false));
    component("1_").call("AddWeaponLinkKey", {Value("Guns")});
    component("Guns").set("WeaponKeys", Value(StringArray{"5_", "7_", "3_", "5_"}));

    select(t1);
    w().deleteSelected();
    EXPECT_EQ(bodyList("GetCurrentSubAssembliesKeys"), StringArray{"6_"});
    EXPECT_EQ(bodyList("GetCurrentPowerConsumptionKeys"), StringArray{"7_"});
    EXPECT_EQ(component("Guns").get("WeaponKeys"), Value(StringArray{"7_"}));
    EXPECT_EQ(bodyList("GetCurrentWeaponLinkKeys"), StringArray{"Guns"});
    expectMirror();
}

TEST_F(TreeCommandsTest, BothLegsOfATwoLeggedBodyGoTogether) {
    add(5); // 2_ leg, 3_ motor, 4_ leg, 5_ motor
    ASSERT_EQ(bodyList("GetCurrentLegKeys"), (StringArray{"2_", "4_"}));
    calls.clear();
    select("4_");
    w().deleteSelected();
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"deleted 3_", "deleted 5_"}));
    EXPECT_EQ(bodyList("GetCurrentLegKeys"), StringArray{""});
    EXPECT_EQ(bodyList("GetCurrentSubAssembliesKeys"), StringArray{""});
    expectMirror();

    // With three legs, one goes alone.
    add(5);
    add(5);
    ASSERT_EQ(bodyList("GetCurrentLegKeys").size(), 3u);
    select(QString::fromStdString(bodyList("GetCurrentLegKeys")[1]));
    w().deleteSelected();
    EXPECT_EQ(bodyList("GetCurrentLegKeys").size(), 2u);
    expectMirror();
}

TEST_F(TreeCommandsTest, TheBodyCannotBeDeleted) {
    select("1_");
    w().treeKeyPressed(Qt::Key_Delete);
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    // Nor by the command: the engine refuses, and the sheet is shown again.
    w().deleteSelected();
    EXPECT_EQ(w().designTree->nodeCount(), 1);
    EXPECT_EQ(grid().Tag, "1_");
}

TEST_F(TreeCommandsTest, RenamingChecksTheNameAndRevertGivesTheStandardOne) {
    const QString turret = add(14, "1_", "Gun Turret");
    QTreeWidgetItem* node = w().designTree->node(turret);
    Component& c = component("2_");
    struct Case {
        const char* text;
        bool cancel;
        const char* warning;
    } cases[] = {
        {"", true, "Invalid component name"},
        {"a[b]c", true, "'[' is a reserved character."},
        {"x@y|z", true, "'@' is a reserved character."},
    };
    for (const Case& k : cases) {
        bool cancel = false;
        c.set("Custom", Value(true));
        w().treeLabelEdited(node, k.text, cancel);
        EXPECT_EQ(cancel, k.cancel) << k.text;
        EXPECT_TRUE(w().warningsPanel->text().startsWith(QString(k.warning) + "\r\n")) << k.text;
        EXPECT_EQ(c.get("Custom"), Value(false));
        EXPECT_EQ(c.get("customDescription"), Value("Gun Turret"));
    }
    w().unsavedChanges = false;
    bool cancel = false;
    w().treeLabelEdited(node, "turret", cancel); // its Description
    EXPECT_FALSE(cancel);
    EXPECT_EQ(c.get("Custom"), Value(false));
    EXPECT_EQ(c.get("customDescription"), Value("turret")); // what the file keeps
    EXPECT_TRUE(w().unsavedChanges);
    w().treeLabelEdited(node, "Top Turret", cancel);
    EXPECT_EQ(c.get("Custom"), Value(true));
    EXPECT_EQ(c.get("customDescription"), Value("Top Turret"));

    w().unsavedChanges = false;
    select(turret);
    w().revertSelected();
    EXPECT_EQ(node->text(0), "turret");
    EXPECT_EQ(c.get("customDescription"), Value("turret"));
    EXPECT_EQ(c.get("Custom"), Value(false));
    EXPECT_TRUE(w().unsavedChanges); // the standard name replaced the user's
    // Once more, with the standard name in place: nothing changes.
    w().unsavedChanges = false;
    w().revertSelected();
    EXPECT_FALSE(w().unsavedChanges);
}

// A saved design is opened, a part is reverted to its standard name through
// the tree's popup, and the program is left through File > Exit: the save
// question comes exactly when the revert changed the design, and what the
// file holds afterwards is what the answer chose.
TEST_F(TreeCommandsTest, ARevertThatRenamesIsAChangeTheExitAsksToSave) {
    struct Case {
        const char* name;
        const char* typed; // the part's name as renamed before the save; none: kept
        bool asks;
        MsgResult answer;
        const char* reopened; // the part's name when the file is opened again
    } cases[] = {
        {"renamed part, Yes", "Top Turret", true, MsgResult::Yes, "turret"},
        {"renamed part, No", "Top Turret", true, MsgResult::No, "Top Turret"},
        {"standard name", nullptr, false, MsgResult::Ok, "turret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window)
            open();
        restart();
        const QString turret = add(14, "1_", "turret");
        ASSERT_EQ(turret, "2_");
        if (c.typed)
            renameByCommand(turret, c.typed);
        const QString file = path("revert.veh");
        script.expectSaveFile(file.toStdString());
        ASSERT_TRUE(w().saveAs());
        reopen(file);
        ASSERT_EQ(w().designTree->node(turret)->text(0), c.typed ? c.typed : "turret");

        chooseFromPopup(turret, "mnuRevert");
        EXPECT_EQ(w().designTree->node(turret)->text(0), "turret");
        script.reset();
        if (c.asks)
            script.expectMessage(c.answer);
        exitThroughFileMenu();
        EXPECT_EQ(script.messages(),
                  c.asks ? std::vector<std::string>{"Save changes to current vehicle?"}
                         : std::vector<std::string>{});
        EXPECT_FALSE(window->isVisible());

        reopen(file);
        EXPECT_EQ(w().designTree->node(turret)->text(0), c.reopened);
        EXPECT_EQ(component("2_").get("customDescription"), Value(c.reopened));
        window.reset();
    }
}

// A part renamed back to its standard name keeps that name in the file.
TEST_F(TreeCommandsTest, ARenameIsWhatTheFileKeepsAlsoBackToTheStandardName) {
    const QString turret = add(14, "1_", "turret");
    const QString file = path("renamed.veh");
    for (const char* typed : {"Top Turret", "turret"}) {
        SCOPED_TRACE(typed);
        renameByCommand(turret, typed);
        EXPECT_TRUE(w().unsavedChanges);
        script.expectSaveFile(file.toStdString());
        ASSERT_TRUE(w().saveAs());
        reopen(file);
        EXPECT_EQ(w().designTree->node(turret)->text(0).toStdString(), typed);
    }
}

TEST_F(TreeCommandsTest, CopyAndPaste) {
    // Paste before any copy: nothing.
    w().pasteCopied();
    EXPECT_FALSE(w().unsavedChanges);

    const QString turret = add(14);          // 2_
    const QString child = add(1000, turret); // 3_
    component("2_").set("Comment", Value("armoured"));
    component("2_").set("FrameStrength", Value("heavy"));
    select(turret);
    w().copySelected();
    EXPECT_EQ(w().CopyNewKeys[0], "4_");
    select("1_");
    w().pasteCopied();
    ASSERT_TRUE(w().designTree->contains("4_"));
    EXPECT_EQ(w().designTree->node("4_")->childCount(), 0); // children are not copied
    EXPECT_EQ(component("4_").get("Comment"), Value("armoured"));
    EXPECT_EQ(component("4_").get("FrameStrength"), Value("heavy"));
    EXPECT_EQ(component("4_").get("Key"), Value("4_"));
    EXPECT_EQ(component("4_").get("Parent"), Value("1_"));
    EXPECT_TRUE(w().unsavedChanges);
    // The same copy again: a fresh key.
    w().pasteCopied();
    EXPECT_TRUE(w().designTree->contains("5_"));
    EXPECT_EQ(w().CopyNewKeys[0], "5_");
    // Copy, add (which takes the reserved key), paste: the next free key.
    select(turret);
    w().copySelected();
    add(14);
    select("1_");
    w().pasteCopied();
    EXPECT_TRUE(w().designTree->contains("7_"));
    expectMirror();
}

TEST_F(TreeCommandsTest, APasteThatThePlaceRefusesLeavesNothingBehind) {
    add(5); // 2_ leg, 3_ motor ...
    select("3_");
    w().copySelected();
    select("1_"); // a leg motor may not sit on the body
    script.expectMessage(MsgResult::Ok);
    w().pasteCopied();
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text, "Error copying node. Copy/Paste operation aborted.");
    EXPECT_EQ(w().designTree->nodeCount(), 5);
    expectMirror();
    // A deleted source pastes nothing and says nothing.
    const QString turret = add(14);
    select(turret);
    w().copySelected();
    w().deleteSelected();
    script.reset();
    select("1_");
    w().pasteCopied();
    EXPECT_TRUE(script.calls().empty());
    expectMirror();
}

TEST_F(TreeCommandsTest, APasteMarksTheDesignWhenItsSourceIsGoneOrItFailsPartWay) {
    const QString turret = add(14);
    select(turret);
    w().copySelected();
    // A failure after the copy was made: the copy stays, and is a change.
    RecordingEngine::restoreFails = true;
    w().unsavedChanges = false;
    select("1_");
    w().pasteCopied();
    RecordingEngine::restoreFails = false;
    EXPECT_EQ(parentOf("3_"), "1_");
    EXPECT_TRUE(w().unsavedChanges);
    expectMirror();
    // A source deleted since the Copy: nothing is added or said, and the
    // design is marked all the same.
    select(turret);
    w().deleteSelected();
    const std::vector<std::string> keys = treeKeys();
    w().unsavedChanges = false;
    select("1_");
    w().pasteCopied();
    EXPECT_EQ(treeKeys(), keys);
    EXPECT_TRUE(script.calls().empty());
    EXPECT_TRUE(w().unsavedChanges);
    expectMirror();
}

// Once the copied component has left the design, its key may go to another
// part: a paste then adds nothing rather than a copy of what the user never
// copied. Each way out is followed by adds until a turret holds the key.
TEST_F(TreeCommandsTest, APasteNeverCopiesAComponentTheUserDidNotCopy) {
    auto copy = [this](const QString& key) {
        select(key);
        w().copySelected();
        return key;
    };
    // A pod on `holder`, copied, then gone with the part of this kind (2_)
    // that is or brings its holder.
    auto podLostWith = [&](int16_t kind, const QString& holder) {
        add(kind);
        const QString pod = copy(add(13, holder, "pod"));
        select("2_");
        w().deleteSelected();
        return pod;
    };
    struct Case {
        const char* name;
        std::function<QString()> copyAndLose; // the key copied
        bool marksDesign;                     // a paste of a deleted source still marks the design
    };
    const Case cases[] = {
        {"deleted",
         [&] {
             add(14);
             const QString pod = copy(add(13, "1_", "pod")); // 3_
             w().deleteSelected();
             return pod;
         },
         true},
        {"its parent deleted", [&] { return podLostWith(14, "2_"); }, true},
        {"its wing's partner deleted", [&] { return podLostWith(6, "3_"); }, true},
        {"the other leg of two deleted", [&] { return podLostWith(5, "4_"); }, true},
        {"a new design",
         [&] {
             const QString pod = copy(add(13, "1_", "pod"));
             restart();
             return pod;
         },
         false},
        {"a battlesuit template",
         [&] {
             add(14);
             const QString pod = copy(add(13, "1_", "pod")); // 3_, the template's turret
             w().unsavedChanges = false;
             w().newBattlesuitPilotInTurret();
             return pod;
         },
         false},
        {"an open",
         [&] {
             add(14, "1_", "turret");
             script.expectSaveFile(path("turret.veh").toStdString());
             w().saveAs();
             restart();
             const QString pod = copy(add(13, "1_", "pod")); // 2_, the file's turret
             w().unsavedChanges = false;
             script.expectOpenFile(path("turret.veh").toStdString());
             w().openVehicle();
             return pod;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString key = c.copyAndLose();
        for (int i = 0; i < 5 && !w().designTree->contains(key); ++i)
            add(14, "1_", "turret");
        ASSERT_EQ(component(key.toStdString().c_str()).get("customDescription"), Value("turret"));
        const std::vector<std::string> keys = treeKeys();
        script.reset();
        w().unsavedChanges = false;
        select("1_");
        w().pasteCopied();
        EXPECT_EQ(treeKeys(), keys);
        EXPECT_TRUE(script.calls().empty());
        EXPECT_EQ(w().unsavedChanges, c.marksDesign);
        expectMirror();
    }

    // The copy follows its component, not its key: moved and renamed, it is
    // still the one pasted.
    restart();
    const QString turret = add(14);
    const QString pod = copy(add(13, "1_", "pod"));
    w().treeMouseMoved(Qt::LeftButton);
    w().treeDraggedOver(w().designTree->node(turret));
    w().treeDropped("TreeView1");
    ASSERT_EQ(parentOf(pod), turret);
    bool cancel = false;
    w().treeLabelEdited(w().designTree->node(pod), "Side Pod", cancel);
    select("1_");
    w().pasteCopied();
    const QString pasted = w().CopyNewKeys[0];
    ASSERT_TRUE(w().designTree->contains(pasted));
    EXPECT_EQ(component(pasted.toStdString().c_str()).datatype(), 13);
    EXPECT_EQ(w().designTree->node(pasted)->text(0), "Side Pod");
    expectMirror();
}

TEST_F(TreeCommandsTest, ThePopupEnablesFollowTheSelectedKind) {
    // The popup's enable table, row by row.
    struct Case {
        int16_t datatype; // 0: the body
        bool del, save, copy;
    } cases[] = {{0, false, false, false},  {5, true, false, false},    {6, true, false, false},
                 {7, true, false, false},   {17, true, false, false},   {203, true, false, false},
                 {208, true, false, false}, {316, true, false, false},  {323, true, false, false},
                 {601, true, false, false}, {1100, true, false, false}, {2, true, false, true},
                 {14, true, false, true},   {30, true, true, true},     {23, true, true, true},
                 {1000, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datatype);
        QString key = "1_";
        if (c.datatype != 0) {
            key = w().NextComponentKey();
            place(key.toStdString().c_str(), c.datatype);
        }
        w().setPopupEnables(key);
        EXPECT_EQ(w().action("mnuDelete")->isEnabled(), c.del);
        EXPECT_EQ(w().action("mnuSaveComponent")->isEnabled(), c.save);
        EXPECT_EQ(w().action("mnuCopy")->isEnabled(), c.copy);
        EXPECT_TRUE(w().action("mnuNotes")->isEnabled());
        EXPECT_TRUE(w().action("mnuRename")->isEnabled());
        EXPECT_TRUE(w().action("mnuRevert")->isEnabled());
        EXPECT_TRUE(w().action("mnuPaste")->isEnabled());
    }
}

// F2 starts the label edit the Rename command starts, and the edit ends by
// the same rules: a refused name keeps the old label and clears Custom, an
// accepted one marks the design as changed.
TEST_F(TreeCommandsTest, F2RenamesTheSelectedNodeAsRenameDoes) {
    const QString turret = add(14, "1_", "Gun Turret");
    ComponentTree* tree = w().designTree;
    Component& c = component("2_");
    struct Case {
        const char* typed;
        const char* label;
        const char* warning; // nullptr: the name is taken
        bool custom;
    } cases[] = {
        {"", "Gun Turret", "Invalid component name", false},
        {"a[b]c", "Gun Turret", "'[' is a reserved character.", false},
        {"Top Turret", "Top Turret", nullptr, true},
        {"turret", "turret", nullptr, false}, // its Description
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        c.set("Custom", Value(true));
        w().unsavedChanges = false;
        clickNode(turret);
        QTest::keyClick(tree, Qt::Key_F2);
        QLineEdit* editor = labelEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (*k.typed)
            QTest::keyClicks(editor, k.typed);
        else
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(labelEditor(), nullptr);
        EXPECT_EQ(tree->node(turret)->text(0).toStdString(), k.label);
        EXPECT_EQ(c.get("Custom"), Value(k.custom));
        if (k.warning) {
            EXPECT_TRUE(w().warningsPanel->text().startsWith(QString(k.warning) + "\r\n"));
            EXPECT_EQ(c.get("customDescription"), Value("Gun Turret"));
            EXPECT_FALSE(w().unsavedChanges);
        } else {
            EXPECT_EQ(c.get("customDescription"), Value(k.typed));
            EXPECT_TRUE(w().unsavedChanges);
        }
    }
    // With no node selected there is nothing to rename.
    w().treePressed(nullptr, Qt::LeftButton);
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_EQ(labelEditor(), nullptr);
}

// Shift+F10 and the Menu key do what a right-click on the selected node does:
// its popup opens, once, just below the node whatever the pointer, with the
// items its kind enables, and an item chosen with the keys runs on that node.
TEST_F(TreeCommandsTest, TheMenuKeysOpenTheSelectedNodesPopupAtTheNode) {
    ComponentTree* tree = w().designTree;
    const QString turret = w().NextComponentKey();
    place(turret.toStdString().c_str(), 14);
    const QString cargo = w().NextComponentKey();
    place(cargo.toStdString().c_str(), 23);
    const QString armMotor = w().NextComponentKey();
    place(armMotor.toStdString().c_str(), 601);
    tree->node("1_")->setExpanded(true); // as an add from the catalogue leaves it
    const QPoint farCorner = w().mapToGlobal(QPoint(w().width() - 2, w().height() - 2));

    enum class Way { ShiftF10, MenuKey, MenuKeyAsX11Sends };
    struct Case {
        const char* name;
        QString key;
        int downs; // arrow presses from the body to the node
        Way way;
        bool del, save, copy;
    } cases[] = {
        {"body, Shift+F10", "1_", 0, Way::ShiftF10, false, false, false},
        {"turret, Menu key", turret, 1, Way::MenuKey, true, false, true},
        {"cargo, Shift+F10", cargo, 2, Way::ShiftF10, true, true, true},
        {"arm motor, Menu key as X11 sends it", armMotor, 3, Way::MenuKeyAsX11Sends, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickNode("1_");
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(tree, Qt::Key_Down);
        ASSERT_EQ(tree->selectedKey(), c.key);
        QCursor::setPos(farCorner);
        const PopupSeen seen = popupFromKeys([&] {
            if (c.way == Way::ShiftF10) {
                QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
                return;
            }
            if (c.way == Way::MenuKeyAsX11Sends) {
                // The desktop's context-menu event comes first, then the key.
                QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                            tree->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(tree, &menuEvent);
            }
            QTest::keyClick(tree, Qt::Key_Menu);
        });
        EXPECT_EQ(seen.shown, 1);
        const QRect r = tree->visualItemRect(tree->node(c.key));
        const QPoint below = tree->viewport()->mapToGlobal(QPoint(r.left(), r.bottom() + 1));
        EXPECT_LE((seen.at - below).manhattanLength(), 2) << seen.at.x() << "," << seen.at.y();
        EXPECT_EQ(seen.enabled.at("mnuDelete"), c.del);
        EXPECT_EQ(seen.enabled.at("mnuSaveComponent"), c.save);
        EXPECT_EQ(seen.enabled.at("mnuCopy"), c.copy);
        for (const char* always : {"mnuNotes", "mnuRename", "mnuRevert", "mnuPaste"})
            EXPECT_TRUE(seen.enabled.at(always)) << always;
        // As after a right-click, the sheet is the node's.
        EXPECT_EQ(grid().Tag, c.key.toStdString());
    }

    // Copy on the turret and Paste on the body, by the keys alone.
    clickNode("1_");
    QTest::keyClick(tree, Qt::Key_Down);
    const int nodes = tree->nodeCount();
    EXPECT_EQ(
        popupFromKeys([&] { QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier); }, "mnuCopy")
            .shown,
        1);
    QTest::keyClick(tree, Qt::Key_Up);
    ASSERT_EQ(tree->selectedKey(), "1_");
    popupFromKeys([&] { QTest::keyClick(tree, Qt::Key_Menu); }, "mnuPaste");
    ASSERT_EQ(tree->nodeCount(), nodes + 1);
    const QTreeWidgetItem* pasted = tree->nodes().back();
    EXPECT_EQ(tree->parentKeyOf(pasted), "1_");
    EXPECT_EQ(component(ComponentTree::keyOf(pasted).toStdString().c_str()).datatype(), 14);
    expectMirror();

    // Delete on the body still does nothing.
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(tree->nodeCount(), nodes + 1);

    // Rename from the popup opens the label with all of it selected, so what
    // is typed replaces it.
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(tree->selectedKey(), turret);
    popupFromKeys([&] { QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier); }, "mnuRename");
    QLineEdit* editor = labelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "part");
    QTest::keyClicks(editor, "Top Turret");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tree->node(turret)->text(0), "Top Turret");
    EXPECT_EQ(component(turret.toStdString().c_str()).get("customDescription"),
              Value("Top Turret"));
}

TEST_F(TreeCommandsTest, TheBodyStaysExpandedAndEnterShowsTheSheet) {
    const QString turret = add(14);
    add(14, turret);
    QTreeWidgetItem* body = w().designTree->node("1_");
    body->setExpanded(false);
    EXPECT_TRUE(body->isExpanded());
    QTreeWidgetItem* t = w().designTree->node(turret);
    t->setExpanded(true);
    t->setExpanded(false);
    EXPECT_FALSE(t->isExpanded());
    select("1_");
    w().designTree->selectNode(t); // as the arrow keys do: the sheet stays
    EXPECT_EQ(grid().Tag, "1_");
    w().treeKeyPressed(Qt::Key_Return);
    EXPECT_EQ(grid().Tag, turret.toStdString());
    // A press on empty space selects nothing; Enter and Delete then do nothing.
    w().treePressed(nullptr, Qt::LeftButton);
    EXPECT_EQ(w().designTree->selectedNode(), nullptr);
    w().treeKeyPressed(Qt::Key_Delete);
    EXPECT_EQ(w().designTree->nodeCount(), 3);
}
