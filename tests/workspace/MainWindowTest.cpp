/*
 * Drives a real main window through start-up, resizing, bar dragging, the recent files and the
 * catalogue, and checks what it then shows and would store. The tests change Settings() before
 * they call open(), since the window takes its layout and recent files from there as it loads.
 * open(false) gives a window without a new design, enough for layout and menu; the catalogue tests
 * use open(). Places and sizes are in twips, 15 to a pixel, while QWidget::resize takes pixels.
 */
#include "LayoutRules.h"
#include "MainWindowFixture.h"

#include "workspace/PropertyGrid.h"
#include "workspace/SplitterBar.h"
#include "workspace/TwipsGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

// One window layout as a single value. The tests fill it by position, so the order of the fields
// must stay: window place, window size, the two vertical bars, the horizontal bar.
struct Layout {
    int left, top, width, height, splitter1, splitter2, hSplitter;
};

// Reads the snapshot made for the settings, not the widgets, so a match shows what would be
// stored; the tests check the bars' and panes' own places separately.
Layout layoutOf(const DesignerWindow& w) {
    SettingsWindowState s = w.settingsSnapshot();
    return {s.left, s.top, s.width, s.height, s.splitter1, s.splitter2, s.hSplitter};
}

bool operator==(const Layout& a, const Layout& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.splitter1 == b.splitter1 && a.splitter2 == b.splitter2 && a.hSplitter == b.hSplitter;
}

// GoogleTest finds this by the argument's namespace and prints a failed comparison with it;
// without it a mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& o, const Layout& l) {
    return o << "{" << l.left << "," << l.top << " " << l.width << "x" << l.height << " bars "
             << l.splitter1 << "," << l.splitter2 << "," << l.hSplitter << "}";
}

} // namespace

// No answer is scripted here, so a message at start-up would turn up among the script's calls.
TEST_F(MainWindowTest, AFirstStartRestoresTheDefaultLayoutWithoutAMessage) {
    DesignerWindow& w = open(false);
    EXPECT_TRUE(script.calls().empty());
    EXPECT_EQ(layoutOf(w), (Layout{0, 0, 9720, 7890, 4220, 6720, 6500}));
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), 4220);
    EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), 6720);
    EXPECT_EQ(w.warningsSplitter->SplitterTop(), 6500);
    // The panels meet the bars.
    EXPECT_EQ(twipsLeft(w.catalogueList), 4280);
    // A bar is 60 twips thick and the next pane starts where it ends: 6720 + 60 = 6780 here, 6500
    // + 60 = 6560 below.
    EXPECT_EQ(twipsLeft(w.propertyGrid), 6780);
    EXPECT_EQ(twipsTop(w.warningsPanel), 6560);
    EXPECT_EQ(twipsLeft(w.warningsPanel), twipsLeft(w.catalogueList));
}

// All seven values differ from the defaults, so one that was not restored shows up in the
// comparison.
TEST_F(MainWindowTest, TheStoredLayoutComesBackAtTheNextStart) {
    ProgramSettings& s = Settings();
    s.DisplayLeft = 150;
    s.DisplayTop = 300;
    s.DisplayWidth = 12000;
    s.DisplayHeight = 9000;
    s.Splitter1 = 5000;
    s.Splitter2 = 7500;
    s.HSplitter = 5000;
    DesignerWindow& w = open(false);
    EXPECT_EQ(layoutOf(w), (Layout{150, 300, 12000, 9000, 5000, 7500, 5000}));
}

TEST_F(MainWindowTest, TheDesktopTestUsesTheDefaultsOnlyWhenBothSidesChanged) {
    struct Case {
        int dx, dy; // change of the recorded desktop
        bool message;
    } cases[] = {{0, 0, false}, {150, 0, false}, {0, 150, false}, {150, 150, true}};
    for (const Case& c : cases) {
        // Gives the four cases distinct numbers in a failure: 0, 150000, 150 and 150150.
        SCOPED_TRACE(c.dx * 1000 + c.dy);
        script.reset();
        ProgramSettings& s = Settings();
        // Loads the settings anew, so that the desktop differs by this case's amounts alone. If
        // the changes added up, the third case would differ on both sides and bring the message.
        LoadSettings(s, AppPath(), screenTwips().width(), screenTwips().height());
        s.DesktopX += c.dx;
        s.DesktopY += c.dy;
        s.DisplayState = 1;
        // Tells the two outcomes apart: a kept layout leaves the left bar at 5000, the defaults
        // put it at 4220.
        s.Splitter1 = 5000;
        // The answer has to be ready before open(), because the message comes up while the window
        // loads.
        if (c.message)
            script.expectMessage(MsgResult::Ok);
        DesignerWindow& w = open(false);
        if (c.message) {
            ASSERT_EQ(script.calls().size(), 1u);
            EXPECT_EQ(script.calls()[0].text, "Desktop settings have changed since last run. WOX "
                                              "will use default settings.");
            EXPECT_EQ(script.calls()[0].title, "");
            EXPECT_EQ(Settings().DisplayState, 0); // a stored minimised state becomes normal
            // The horizontal bar goes under the catalogue's first place: 780 + 5400.
            EXPECT_EQ(layoutOf(w), (Layout{0, 0, 9720, 7890, 4220, 6720, 6180}));
        } else {
            EXPECT_TRUE(script.calls().empty());
            EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), 5000);
        }
        // Destroys this window before the next case changes the settings; open() by itself would
        // build the new window while the old one still stood.
        window.reset();
    }
}

TEST_F(MainWindowTest, TheWindowGrowsBackToItsSmallestSize) {
    DesignerWindow& w = open(false);
    const int innerW = w.innerWidth(), innerH = w.innerHeight();
    // 300 by 200 pixels is 4500 by 3000 twips, well below the smallest size of 9720 by 7890 in
    // both directions.
    w.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(toTwips(w.width()), 9720);
    EXPECT_EQ(toTwips(w.height()), 7890);
    // The layout is that of the size the window ends with: the bars stay
    // where they were and the panes reach the window's edges.
    EXPECT_EQ(w.innerWidth(), innerW);
    EXPECT_EQ(w.innerHeight(), innerH);
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), 4220);
    EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), 6720);
    EXPECT_EQ(w.warningsSplitter->SplitterTop(), 6500);
    corvanta::testing::expectLayoutRules(w);
    EXPECT_EQ(layoutOf(w), (Layout{0, 0, 9720, 7890, 4220, 6720, 6500}));
}

TEST_F(MainWindowTest, SplitterBarsStayWithinTheirBounds) {
    DesignerWindow& w = open(false);
    // Makes the window larger than its default so that the bars have room to move; the inner sizes
    // are read after the events, once the new size is in force.
    w.resize(toPixels(15000), toPixels(11000));
    QCoreApplication::processEvents();
    const int innerW = w.innerWidth(), innerH = w.innerHeight();
    // The left bar stops 400 twips before the right bar.
    w.treeCatalogueSplitter->DragTo(w.catalogueGridSplitter->SplitterLeft() - 10, 0);
    // The drag aimed 10 twips short of the right bar, so the bar was held back at the limit and
    // not left where it was dropped.
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(),
              w.catalogueGridSplitter->SplitterLeft() - 400);
    EXPECT_EQ(twipsLeft(w.treePane) + twipsWidth(w.treePane),
              w.treeCatalogueSplitter->SplitterLeft());
    EXPECT_EQ(twipsLeft(w.catalogueList), w.treeCatalogueSplitter->SplitterLeft() + 60);
    w.treeCatalogueSplitter->DragTo(0, 0);
    // The limit counts from the tree panel's left edge, which lies at -15, so the bar stops at
    // 385.
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), twipsLeft(w.treePane) + 400);
    // The right bar stops 800 twips before the inner right edge.
    w.catalogueGridSplitter->DragTo(innerW, 0);
    EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), innerW - 800);
    // The grid starts after the bar's 60 twips: 800 - 60 leaves 740 to the inner edge.
    EXPECT_EQ(twipsLeft(w.propertyGrid), innerW - 740);
    // The horizontal bar stays between 1000 and the inner height less 800.
    w.warningsSplitter->DragTo(0, 100);
    EXPECT_EQ(w.warningsSplitter->SplitterTop(), 1000);
    w.warningsSplitter->DragTo(0, innerH);
    EXPECT_EQ(w.warningsSplitter->SplitterTop(), innerH - 800);
    EXPECT_EQ(twipsTop(w.catalogueList) + twipsHeight(w.catalogueList), innerH - 800);
    // The right bar follows, down to the horizontal bar.
    EXPECT_EQ(w.catalogueGridSplitter->SplitterHeight(), twipsHeight(w.catalogueList) + 60);
}

// Actions 1 to 5 stand for Recent[0] to Recent[4], an empty entry being hidden in its place and
// not closed up. Action 0 goes with them but holds no entry.
TEST_F(MainWindowTest, RecentEntriesShowTheFilledOnesAndWriteAllBack) {
    Settings().Recent = {"/d/A.veh", "/d/B.veh", "", "/d/D.veh", "/d/E.veh"};
    DesignerWindow& w = open(false);
    std::vector<std::string> shown;
    for (size_t i = 1; i <= 5; ++i)
        if (w.recentFileActions[i]->isVisible())
            shown.push_back(w.recentFileActions[i]->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"/d/A.veh", "/d/B.veh", "/d/D.veh", "/d/E.veh"}));
    EXPECT_TRUE(w.recentFileActions[0]->isVisible());
    // The snapshot keeps the empty third entry too, so writing it back does not shift the later
    // files.
    EXPECT_EQ(w.settingsSnapshot().recentCaptions, Settings().Recent);
    window.reset();

    Settings().Recent = {"", "/d/B.veh", "", "", ""};
    DesignerWindow& second = open(false);
    // Action 0 follows the first entry: it is hidden here although the second entry is filled.
    EXPECT_FALSE(second.recentFileActions[0]->isVisible());
    EXPECT_FALSE(second.recentFileActions[1]->isVisible());
    EXPECT_TRUE(second.recentFileActions[2]->isVisible());
}

TEST_F(MainWindowTest, TheCatalogueOpensOnSubassembliesAndItsFirstSubCategory) {
    DesignerWindow& w = open();
    EXPECT_EQ(w.categoryCombo->currentText(), "Subassemblies");
    ASSERT_GT(w.subCategoryCombo->count(), 0);
    EXPECT_EQ(w.subCategoryCombo->currentIndex(), 0);
    ASSERT_GT(w.catalogueList->topLevelItemCount(), 0);
    EXPECT_FALSE(w.catalogueList->topLevelItem(0)->icon(0).isNull());
    EXPECT_GE(w.categoryCombo->maxVisibleItems(), 8);
    EXPECT_GE(w.subCategoryCombo->maxVisibleItems(), w.subCategoryCombo->count());

    // Choosing another category and coming back with the defaults.
    w.categoryCombo->setCurrentIndex(3);
    // setCurrentIndex does not make QComboBox emit activated, the signal of a user's choice, so
    // the handler is called directly.
    w.categoryChosen();
    EXPECT_NE(w.subCategoryCombo->itemText(0), "");
    w.FillListViewDefaults();
    EXPECT_EQ(w.categoryCombo->currentText(), "Subassemblies");
}

TEST_F(MainWindowTest, MissingCatalogueFilesAreReportedAndLeaveWhatTheyCan) {
    DesignerWindow& w = open();
    const int listed = w.catalogueList->topLevelItemCount();
    // The file goes from the test's own copy of the lists, so the resources the other tests copy
    // from stay whole.
    ASSERT_TRUE(QFile::remove(path("lists/Armor.txt")));
    w.categoryCombo->setCurrentIndex(1);
    w.categoryChosen();
    EXPECT_TRUE(w.warningsPanel->text().startsWith("Can't find Armor listing\r\n"));
    EXPECT_EQ(w.subCategoryCombo->count(), 0);
    // Without the category's list the sub-categories are emptied, but the catalogue keeps the
    // entries it showed before.
    EXPECT_EQ(w.catalogueList->topLevelItemCount(), listed);

    ASSERT_TRUE(QFile::remove(path("data/Components.txt")));
    w.categoryCombo->setCurrentIndex(0);
    w.categoryChosen();
    // The sub-categories still fill, as this category's list is there, and the message names the
    // first of them. It must lead the panel's text although the Armor message came earlier.
    EXPECT_TRUE(w.warningsPanel->text().startsWith("Can't find " + w.subCategoryCombo->itemText(0) +
                                                   " listing\r\n"));
    // Unlike the missing category list above, missing component data empties the catalogue.
    EXPECT_EQ(w.catalogueList->topLevelItemCount(), 0);
}
