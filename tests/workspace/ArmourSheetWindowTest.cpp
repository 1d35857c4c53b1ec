// The armour sheet in the main window: after the material is changed in the
// grid, the quality row offers the list the armour gives for the new material.

#include "MainWindowFixture.h"

#include "engine/Component.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"
#include "workspace/PropertyGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

using Texts = std::vector<std::string>;

// The armour's own quality lists, with a log of the materials asked about.
std::vector<std::string> g_askedFor;
// The function that loggedFillQuality passes its calls on to, null until the table is first built.
// Kinds 30 and 33 share this one slot, so the logger fits only while both name the same function
// under "FillQuality".
MethodFn g_fillQuality = nullptr;

// Logs the first argument, the material, before passing the call on, and returns the real answer
// unchanged. A call without arguments throws at at(0).
Value loggedFillQuality(Component& c, const std::vector<Value>& args) {
    g_askedFor.push_back(args.at(0).toString());
    return g_fillQuality(c, args);
}

// Built on the first call and never deleted, so the reference stays good for each engine made from
// it, in whichever test.
const KindTable& loggingArmourKinds() {
    static const KindTable* t = [] {
        auto* table = new KindTable;
        registerAllKinds(*table);
        for (int16_t kind : {30, 33})
            for (MethodDef& m : table->extend(kind).methods)
                if (m.name == "FillQuality") {
                    // The real function is saved before it is replaced; the other way round the
                    // logger would call itself without end.
                    g_fillQuality = m.fn;
                    m.fn = loggedFillQuality;
                }
        table->finish();
        return table;
    }();
    return *t;
}

// processEvents() alone leaves objects given to deleteLater() alive, so their deletion is sent
// explicitly. The second pass handles what those deletions posted.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class ArmourSheetWindowTest : public MainWindowTest {
protected:
    // The factory is set before open(), so that the window gets an engine with the logging table.
    void SetUp() override {
        MainWindowTest::SetUp();
        setDesignEngineFactory([] { return std::make_unique<DesignEngine>(loggingArmourKinds()); });
        open();
    }
    void TearDown() override {
        setDesignEngineFactory(nullptr);
        MainWindowTest::TearDown();
    }

    // Adds a catalogue entry of this kind under the body by double-click and
    // clicks its node, as the user does; returns its key.
    QString addAndSelect(int16_t datatype) {
        DesignerWindow& w = *window;
        w.designTree->selectNode(w.designTree->node("1_"));
        // Read before the entry is added, while it still names the component about to be made.
        const QString key = w.NextComponentKey();
        w.catalogueList->clear();
        auto* entry = new QTreeWidgetItem(QStringList{"armour"});
        entry->setData(0, Qt::UserRole, QString());
        // For datatype 30 this gives "30,24".
        entry->setData(0, Qt::UserRole + 1, QString("%1,24").arg(datatype));
        w.catalogueList->addTopLevelItem(entry);
        w.cataloguePressed(entry);
        w.designTree->selectNode(w.designTree->node("1_"));
        w.catalogueDoubleClicked();
        EXPECT_TRUE(w.designTree->contains(key)) << datatype;
        w.treePressed(w.designTree->node(key), Qt::LeftButton);
        EXPECT_EQ(grid().Tag, key.toStdString());
        return key;
    }
    // Rows count from 1 and captions carry a leading space, so "Quality" matches " Quality" but
    // not " Quality (Front)". When none matches, the test is marked failed and 0 comes back.
    int16_t rowCaptioned(const std::string& caption) {
        for (int16_t r = 1; r <= grid().count(); ++r)
            if (grid().row(r).caption == " " + caption)
                return r;
        ADD_FAILURE() << "no row " << caption;
        return 0;
    }
    // What the grid's list editor offers for a row.
    Texts offered(const std::string& caption) {
        const int16_t row = rowCaptioned(caption);
        // focusWidget() below finds the editor only while its window is the active one.
        QApplication::setActiveWindow(window.get());
        window->propertyGrid->setFocus();
        grid().setCurrentRow(row);
        settle();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(window->propertyGrid, &press);
        settle();
        Texts out;
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!box) {
            ADD_FAILURE() << "no list editor on " << caption;
            return out;
        }
        // The texts are copied before Escape, since the box may be deleted once the events settle.
        for (int i = 0; i < box->count(); ++i)
            out.push_back(box->itemText(i).toStdString());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        settle();
        return out;
    }
    void choose(const std::string& caption, const char* value) {
        // Flag and log are cleared first, so that what they hold afterwards comes from this edit
        // alone. A failed ASSERT leaves this helper only; the calling test goes on.
        window->unsavedChanges = false;
        g_askedFor.clear();
        ASSERT_TRUE(grid().edit(rowCaptioned(caption), Value(value)));
        EXPECT_TRUE(window->unsavedChanges);
    }
};

} // namespace

TEST_F(ArmourSheetWindowTest, TheQualityChoicesFollowTheMaterialChosenInTheGrid) {
    const QString key = addAndSelect(30);
    EXPECT_EQ(offered("Quality"), (Texts{"cheap", "standard", "expensive", "advanced"}));

    choose("Material", "wood");
    EXPECT_EQ(g_askedFor, Texts{"wood"});
    EXPECT_EQ(component(key.toUtf8().constData()).get("Material"), Value("wood"));
    EXPECT_EQ(grid().RowValue(rowCaptioned("Material")), Value("wood"));
    EXPECT_EQ(offered("Quality"), (Texts{"cheap", "standard"}));

    choose("Material", "laminate");
    EXPECT_EQ(offered("Quality"), (Texts{"expensive", "advanced"}));
}

TEST_F(ArmourSheetWindowTest, EachFacingsQualityChoicesFollowItsOwnMaterial) {
    addAndSelect(33);
    choose("Material (Front)", "ablative");
    // One question for each of the six facings: the third carries the front's new material, the
    // other five still say metal.
    EXPECT_EQ(g_askedFor, (Texts{"metal", "metal", "ablative", "metal", "metal", "metal"}));
    EXPECT_EQ(offered("Quality (Front)"), (Texts{"standard", "advanced"}));
    EXPECT_EQ(offered("Quality (Back)"), (Texts{"cheap", "standard", "expensive", "advanced"}));
    EXPECT_EQ(offered("Material (Front)"),
              (Texts{"metal", "wood", "nonrigid", "composite", "laminate", "ablative"}));
}
