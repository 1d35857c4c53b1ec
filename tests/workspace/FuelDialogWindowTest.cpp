// The fuel dialog as a new user opens it from the main window, in the look
// the program has on the user's desktop.

#include "MainWindowFixture.h"

#include "stats/FuelAssignmentDialog.h"
#include "support/DesktopLook.h"
#include "support/ReadableColumns.h"

#include <QComboBox>
#include <QTreeWidget>

#include <string>
#include <vector>

using namespace corvanta;

namespace {

using Texts = std::vector<std::string>;

// Drives the main window through mouse and key events sent to its tree, catalogue and combo boxes,
// calling settle() between steps so that each one sees the widgets the last one left behind.
class FuelDialogWindowTest : public corvanta::testing::MainWindowTest {
protected:
    // A fixture's members are constructed before SetUp() runs, so the look is already in place
    // when MainWindowTest::SetUp() is called.
    corvanta::testing::DesktopLook look;

    void SetUp() override {
        MainWindowTest::SetUp();
        // Whether a caption fits its column depends on font size in pixels, so the checks assume
        // 96 dpi. A fatal failure in SetUp() keeps the test body from running.
        ASSERT_EQ(corvanta::testing::DesktopLook::dpi(), 96);
    }

    static void settle() {
        // processEvents() does not by itself delete objects released with deleteLater(), so those
        // events are sent explicitly. The second pass handles whatever the deletions posted in
        // turn.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The body clicked in the tree, the catalogue entry clicked and Enter.
    void addUnderBodyFromCatalogue(const QString& entry) {
        ComponentTree* tree = window->designTree;
        // visualItemRect() gives viewport coordinates, so the click must go to the viewport and
        // not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->node("1_")).center());
        settle();
        const QList<QTreeWidgetItem*> found =
            window->catalogueList->findItems(entry, Qt::MatchExactly);
        // found.first() below needs a non-empty list.
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        QTest::mouseClick(window->catalogueList->viewport(), Qt::LeftButton, {},
                          window->catalogueList->visualItemRect(found.first()).center());
        settle();
        // Enter goes to whichever widget holds the focus after the click, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    static Texts column(const QTreeWidget* list, int column) {
        // Reads top-level rows only, in display order, and keeps duplicates: two engines give two
        // equal texts.
        Texts out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out.push_back(list->topLevelItem(r)->text(column).toStdString());
        return out;
    }
};

TEST_F(FuelDialogWindowTest, CtrlFWithTwoEnginesAndTwoTanksShowsEveryCaptionAndTextInFull) {
    DesignerWindow& w = open();
    // QApplication::focusWidget() is null while no window of the program is active, and the key
    // clicks below depend on it.
    QApplication::setActiveWindow(&w);
    settle();
    // Power and Fuel, Combustion Engines: the first engines the catalogue
    // offers; then its last sub-category, Fuel Tanks.
    window->categoryCombo->setFocus();
    // Typing letters in the closed combo box selects by prefix; the assertion after it confirms
    // that the letters reached the intended entry.
    QTest::keyClicks(window->categoryCombo, "Po");
    settle();
    ASSERT_EQ(window->categoryCombo->currentText(), "Power and Fuel");
    window->subCategoryCombo->setFocus();
    QTest::keyClicks(window->subCategoryCombo, "C");
    settle();
    ASSERT_EQ(window->subCategoryCombo->currentText(), "Combustion Engines");
    addUnderBodyFromCatalogue("gasoline engine");
    addUnderBodyFromCatalogue("gasoline engine");
    window->subCategoryCombo->setFocus();
    QTest::keyClick(window->subCategoryCombo, Qt::Key_End);
    settle();
    ASSERT_EQ(window->subCategoryCombo->currentText(), "Fuel Tanks");
    addUnderBodyFromCatalogue("standard fuel tank");
    addUnderBodyFromCatalogue("standard fuel tank");

    // The first callable opens the dialog, the second tells when it is ready and the third checks
    // it. The third must also close it, which the Escape key does.
    const bool shown = corvanta::testing::onModalDialog<FuelAssignmentDialog>(
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); },
        [](const FuelAssignmentDialog& d) { return d.isVisible(); },
        [](FuelAssignmentDialog& d) {
            settle();
            const QTreeWidget* systems = d.view(AssignmentList::Owners);
            EXPECT_EQ(column(systems, 0), (Texts{"gasoline engine", "gasoline engine"}));
            EXPECT_EQ(column(d.view(AssignmentList::Candidates), 0),
                      (Texts{"standard fuel tank", "standard fuel tank"}));
            // Captions and texts side by side fit: "Endurance" is in sight.
            EXPECT_TRUE(corvanta::testing::hasRoomForEveryColumn(systems));
            for (AssignmentList list :
                 {AssignmentList::Owners, AssignmentList::Members, AssignmentList::Candidates})
                corvanta::testing::expectReadable(d.view(list));
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    ASSERT_TRUE(shown);
}

} // namespace
