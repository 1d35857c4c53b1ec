#include "stats/FuelAssignmentDialog.h"
#include "stats/PowerAssignmentDialog.h"
#include "stats/WeaponLinksDialog.h"

#include "AssignmentDialogFixture.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace corvanta {
namespace {

constexpr AssignmentList kLists[] = {AssignmentList::Owners, AssignmentList::Members,
                                     AssignmentList::Candidates};

// What a user sees of a list's columns, and the clicks that change them.
class ListColumnsTest : public testing::AssignmentDialogFixture {
protected:
    // Every caption and every text of a list can be read in full in its
    // column, in the list's own font; the last column reaches the right edge
    // of the list.
    static void expectReadable(const QTreeWidget* list) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QHeaderView* header = list->header();
        const QFontMetrics headerFont(header->font());
        const QFontMetrics font(list->font());
        const int columns = list->columnCount();
        for (int c = 0; c < columns; ++c) {
            const QString caption = list->headerItem()->text(c);
            EXPECT_GT(list->columnWidth(c), headerFont.horizontalAdvance(caption))
                << caption.toStdString();
            EXPECT_GE(list->columnWidth(c), header->sectionSizeHint(c)) << caption.toStdString();
            for (int r = 0; r < list->topLevelItemCount(); ++r) {
                const QString text = list->topLevelItem(r)->text(c);
                const QModelIndex index = list->model()->index(r, c);
                EXPECT_GT(list->columnWidth(c), font.horizontalAdvance(text)) << text.toStdString();
                EXPECT_GE(list->columnWidth(c), list->sizeHintForIndex(index).width())
                    << text.toStdString();
            }
        }
        // No blank strip to the right of the last column.
        EXPECT_GE(header->length(), list->viewport()->width());
        // Where the list has room for every caption and text, nothing of
        // them lies out of sight.
        if (hasRoomForEveryColumn(list)) {
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
            for (int c = 0; c < columns; ++c)
                EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c),
                          list->viewport()->width())
                    << list->headerItem()->text(c).toStdString();
        }
    }
    // The widths the captions and texts need, side by side, fit in the list.
    static bool hasRoomForEveryColumn(const QTreeWidget* list) {
        int needed = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            int width = list->header()->sectionSizeHint(c);
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                width = std::max(width, list->sizeHintForIndex(list->model()->index(r, c)).width());
            needed += width;
        }
        return needed <= list->viewport()->width();
    }
    // A mouse click on a row, as the user makes it.
    static void click(QTreeWidget* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        // Near the row's start: a row may be wider than the list.
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 8, rect.center().y()));
        QApplication::processEvents();
    }
};

// A design whose parts carry the long names and large figures players give
// them: plants, consumers, fuel-using systems, stores and weapons, with one
// weapon link.
class AssignmentColumnsTest : public ListColumnsTest {
protected:
    AssignmentColumnsTest() {
        Component& reactor = add(428, "2_", "1_", "improved fusion reactor, aft");
        store(reactor, "PowerOutput", Value(1234567.5f));
        consumer("3_", "ultraviolet laser, dorsal turret", 1250.75f);
        consumer("4_", "ultraviolet laser, ventral turret", 1250.75f);
        add(476, "5_", "1_", "main engine");
        add(475, "6_", "1_", "auxiliary engine");
        add(455, "7_", "1_", "forward tank").set("capacity", Value(90.0f));
        add(455, "8_", "1_", "aft tank").set("capacity", Value(12345.5f));
        add(127, "9_", "1_", "heavy automatic, left wing root");
        add(127, "10_", "1_", "heavy automatic, right wing root");
        EXPECT_TRUE(engine().AddComponent(105, "Forward battery", "", 0, "", false));
        body().call("AddWeaponLinkKey", {Value("Forward battery")});
        item("Forward battery").call("AddKey", {Value("9_")});
    }
    static void consumer(const std::string& key, const std::string& name, float kW) {
        Component& c = add(129, key, "1_", name);
        store(c, "PowerConsumption", Value(kW));
    }
};

// A first design's fuel: an engine, a fuel cell and a tank, whose standard
// names are short enough for the systems list to show all three columns.
class ShortFuelNamesTest : public ListColumnsTest {
protected:
    ShortFuelNamesTest() {
        add(412, "2_", "1_", "diesel engine");
        add(421, "3_", "1_", "fuel cell");
        add(452, "4_", "1_", "standard fuel tank").set("capacity", Value(20.0f));
    }
};

TEST_F(AssignmentColumnsTest, EveryColumnShowsItsCaptionAndTextsInFullInTheFontInUse) {
    struct Dialog {
        const char* name;
        std::function<std::unique_ptr<AssignmentDialog>()> make;
        // The member a click on the first candidate adds.
        const char* added;
    } dialogs[] = {
        {"power", [] { return std::make_unique<PowerAssignmentDialog>([] {}); },
         "ultraviolet laser, dorsal turret"},
        {"fuel", [] { return std::make_unique<FuelAssignmentDialog>([] {}); },
         "self-sealing fuel tank"},
        {"weapon links", [] { return std::make_unique<WeaponLinksDialog>([] {}, [] {}); },
         "ultraviolet laser, dorsal turret"},
    };
    const QFont standard = QApplication::font();
    // The program's font comes back however the test ends.
    struct RestoreFont {
        QFont font;
        ~RestoreFont() { QApplication::setFont(font); }
    } restore{standard};
    QFont large = standard;
    large.setPointSizeF(standard.pointSizeF() * 1.6);
    for (const QFont& font : {standard, large}) {
        QApplication::setFont(font);
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(font.pointSizeF()) + "pt");
            std::unique_ptr<AssignmentDialog> dialog = d.make();
            dialog->show();
            QApplication::processEvents();
            for (AssignmentList list : kLists)
                expectReadable(dialog->view(list));
            // A row that comes with a click widens its column as needed.
            QTreeWidget* members = dialog->view(AssignmentList::Members);
            click(dialog->view(AssignmentList::Candidates), 0);
            ASSERT_FALSE(column(members).empty());
            EXPECT_EQ(column(members).back(), d.added);
            for (AssignmentList list : kLists)
                expectReadable(dialog->view(list));
            // And one that goes with a click leaves the rest readable.
            click(members, 0);
            for (AssignmentList list : kLists)
                expectReadable(dialog->view(list));
            EXPECT_TRUE(answers.calls().empty());
        }
    }
}

TEST_F(ShortFuelNamesTest, EnduranceIsInSightWhenTheSystemsListHasRoomForEveryColumn) {
    FuelAssignmentDialog dialog([] {});
    dialog.show();
    QApplication::processEvents();
    const QTreeWidget* systems = dialog.view(AssignmentList::Owners);
    ASSERT_EQ(headers(systems), (testing::Texts{"System", "Consumption", "Endurance"}));
    ASSERT_TRUE(hasRoomForEveryColumn(systems));
    const QHeaderView* header = systems->header();
    EXPECT_GE(header->sectionViewportPosition(2), 0);
    EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2),
              systems->viewport()->width());
    for (AssignmentList list : kLists)
        expectReadable(dialog.view(list));
    // The tank supplies the current engine: still every column in sight.
    click(dialog.view(AssignmentList::Candidates), 0);
    ASSERT_EQ(column(dialog.view(AssignmentList::Members)), (testing::Texts{"standard fuel tank"}));
    for (AssignmentList list : kLists)
        expectReadable(dialog.view(list));
    EXPECT_TRUE(answers.calls().empty());
}

} // namespace
} // namespace corvanta
