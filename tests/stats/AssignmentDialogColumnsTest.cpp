#include "stats/FuelAssignmentDialog.h"
#include "stats/PowerAssignmentDialog.h"
#include "stats/WeaponLinksDialog.h"

#include "AssignmentDialogFixture.h"
#include "support/DesktopLook.h"
#include "support/ReadableColumns.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolTip>

#include <functional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

constexpr AssignmentList kLists[] = {AssignmentList::Owners, AssignmentList::Members,
                                     AssignmentList::Candidates};

// What a user sees of a list's columns, in the look the program has on the
// user's desktop, and the clicks that change them.
class ListColumnsTest : public testing::AssignmentDialogFixture {
protected:
    void SetUp() override { ASSERT_EQ(testing::DesktopLook::dpi(), 96); }

    testing::DesktopLook look;

    // A mouse click on a row, as the user makes it.
    static void click(QTreeWidget* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        // Near the row's start: a row may be wider than the list.
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 8, rect.center().y()));
        QApplication::processEvents();
    }
};

// A design whose parts carry the long names and large figures players give
// them, one in Cyrillic and CJK: plants, consumers, fuel-using systems,
// stores, one of them for a longer fuel type, and weapons, with one weapon
// link.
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
        Component& aft = add(455, "8_", "1_", "aft tank");
        aft.set("capacity", Value(12345.5f));
        aft.set("Fuel", Value("aviation gas"));
        add(127, "9_", "1_", "heavy automatic, left wing root");
        add(127, "10_", "1_", "heavy automatic, right wing root");
        consumer("11_", "лазер Ω, 砲塔", 980.5f);
        EXPECT_TRUE(engine().AddComponent(105, "Forward battery", "", 0, "", false));
        body().call("AddWeaponLinkKey", {Value("Forward battery")});
        item("Forward battery").call("AddKey", {Value("9_")});
    }
    static void consumer(const std::string& key, const std::string& name, float kW) {
        Component& c = add(129, key, "1_", name);
        store(c, "PowerConsumption", Value(kW));
    }
};

// A new user's first design: two gasoline engines, the first combustion
// engine the catalogue offers, and two standard fuel tanks. Captions and
// texts side by side fit in the systems list, though its columns' least
// widths do not.
class FirstFuelDesignTest : public ListColumnsTest {
protected:
    FirstFuelDesignTest() {
        add(406, "2_", "1_", "gasoline engine");
        add(406, "3_", "1_", "gasoline engine");
        add(452, "4_", "1_", "standard fuel tank").set("capacity", Value(20.0f));
        add(452, "5_", "1_", "standard fuel tank").set("capacity", Value(20.0f));
    }
};

// A design grown over many sessions: 300 gasoline engines and 300 standard
// fuel tanks, the last engine drawing on the first tank. The systems and
// the available stores need a vertical scroll bar.
class ManyFuelPartsTest : public ListColumnsTest {
protected:
    static constexpr int kEach = 300;
    ManyFuelPartsTest() {
        for (int i = 0; i < kEach; ++i)
            add(406, key(i), "1_", "gasoline engine");
        for (int i = 0; i < kEach; ++i)
            add(452, key(kEach + i), "1_", "standard fuel tank").set("capacity", Value(20.0f));
        item(key(kEach - 1)).call("AddFuelStorageKey", {Value(key(kEach))});
        item(key(kEach)).call("AddFuelUsingSystemKey", {Value(key(kEach - 1))});
    }
    static std::string key(int part) { return std::to_string(part + 2) + "_"; }
};

// A gunship with a reactor and forty lasers, named by their turrets: more
// candidates than their list shows, each name cut where the list gives way.
class ManyLasersTest : public ListColumnsTest {
protected:
    static constexpr int kLasers = 40;
    ManyLasersTest() {
        Component& reactor = add(428, "2_", "1_", "improved fusion reactor, aft");
        store(reactor, "PowerOutput", Value(1234567.5f));
        for (int i = 0; i < kLasers; ++i) {
            Component& laser = add(129, std::to_string(i + 3) + "_", "1_", name(i));
            store(laser, "PowerConsumption", Value(1250.75f));
        }
    }
    static std::string name(int laser) {
        return "ultraviolet laser, turret No. " + std::to_string(laser + 1);
    }
};

// Fusion with the scroll bars of touch desktops: drawn over the rows while
// they scroll, taking none of the list's width.
class TransientScrollBars : public QProxyStyle {
public:
    TransientScrollBars() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_Transient)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST_F(ManyFuelPartsTest, FiguresStayInSightBesideTheScrollBarAsTheNamesGiveWay) {
    const struct Look {
        const char* name;
        std::function<QStyle*()> style;
        // Whether the systems list then has room for every name.
        bool roomForNames;
    } looks[] = {
        {"scroll bar beside the rows",
         [] { return QStyleFactory::create(QStringLiteral("Fusion")); }, false},
        {"scroll bar over the rows", [] { return new TransientScrollBars; }, true},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        QApplication::setStyle(l.style());
        FuelAssignmentDialog dialog([] {});
        dialog.show();
        QApplication::processEvents();
        QTreeWidget* systems = dialog.view(AssignmentList::Owners);
        ASSERT_EQ(systems->topLevelItemCount(), kEach);
        ASSERT_GT(systems->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(testing::hasRoomForEveryColumn(systems), l.roomForNames);
        ASSERT_TRUE(testing::hasRoomForEveryFigure(systems));
        EXPECT_EQ(rowOf(systems, key(kEach - 1)),
                  (testing::Texts{"gasoline engine", "4.50 gph", "4.44 hrs"}));
        for (AssignmentList list : kLists)
            testing::expectReadable(dialog.view(list));

        // The current engine's stores grow, one click at a time, past what
        // their list shows, then go down to the first again: the list's
        // scroll bar comes and goes, and the engine's endurance widens.
        QTreeWidget* members = dialog.view(AssignmentList::Members);
        QTreeWidget* candidates = dialog.view(AssignmentList::Candidates);
        while (members->verticalScrollBar()->maximum() == 0) {
            const int before = members->topLevelItemCount();
            ASSERT_LT(before, kEach);
            click(candidates, before);
            ASSERT_EQ(members->topLevelItemCount(), before + 1);
        }
        testing::expectReadable(systems);
        testing::expectReadable(members);
        while (members->verticalScrollBar()->maximum() > 0 && members->topLevelItemCount() > 1)
            click(members, members->topLevelItemCount() - 1);
        ASSERT_EQ(members->verticalScrollBar()->maximum(), 0);
        testing::expectReadable(systems);
        testing::expectReadable(members);
        while (members->topLevelItemCount() > 1)
            click(members, members->topLevelItemCount() - 1);
        EXPECT_EQ(rowOf(systems, key(kEach - 1)),
                  (testing::Texts{"gasoline engine", "4.50 gph", "4.44 hrs"}));
        EXPECT_TRUE(answers.calls().empty());
    }
}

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
                testing::expectReadable(dialog->view(list));
            // A row that comes with a click widens its column as needed.
            QTreeWidget* members = dialog->view(AssignmentList::Members);
            click(dialog->view(AssignmentList::Candidates), 0);
            ASSERT_FALSE(column(members).empty());
            EXPECT_EQ(column(members).back(), d.added);
            for (AssignmentList list : kLists)
                testing::expectReadable(dialog->view(list));
            // And one that goes with a click leaves the rest readable.
            click(members, 0);
            for (AssignmentList list : kLists)
                testing::expectReadable(dialog->view(list));
            EXPECT_TRUE(answers.calls().empty());
        }
    }
}

// The tip of a name cut short tells the truth while the pointer rests: when
// the keyboard takes the row away, its tip goes too.
TEST_F(AssignmentColumnsTest, ACutNamesTipGoesWithItsRowWhenTheKeyboardLinksIt) {
    PowerAssignmentDialog dialog([] {});
    dialog.show();
    QApplication::processEvents();
    QTreeWidget* candidates = dialog.view(AssignmentList::Candidates);
    candidates->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(currentRow(candidates), "3_");
    ASSERT_EQ(testing::tipOverRow(candidates, 0).toStdString(), "ultraviolet laser, dorsal turret");
    type(dialog, Qt::Key_Space);
    ASSERT_EQ(column(dialog.view(AssignmentList::Members)),
              (testing::Texts{"ultraviolet laser, dorsal turret"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    testing::expectReadable(candidates);
    EXPECT_TRUE(answers.calls().empty());
}

// Nor does it keep the name of a row the keyboard scrolls away from under
// the resting pointer: it goes, or names the row now there.
TEST_F(ManyLasersTest, ACutNamesTipGoesWhenTheKeyboardScrollsAnotherRowUnderThePointer) {
    const struct {
        const char* name;
        std::vector<Qt::Key> keys;
    } scrolls[] = {
        {"PageDown twice", {Qt::Key_PageDown, Qt::Key_PageDown}},
        {"End", {Qt::Key_End}},
    };
    for (const auto& scroll : scrolls) {
        SCOPED_TRACE(scroll.name);
        PowerAssignmentDialog dialog([] {});
        dialog.show();
        QApplication::processEvents();
        QTreeWidget* candidates = dialog.view(AssignmentList::Candidates);
        ASSERT_EQ(candidates->topLevelItemCount(), kLasers);
        ASSERT_GT(candidates->verticalScrollBar()->maximum(), 0);
        candidates->setFocus();
        QApplication::processEvents();
        const QPoint pointer = testing::restPointerOn(candidates, 1);
        ASSERT_EQ(testing::shownTip().toStdString(), name(1));
        for (Qt::Key key : scroll.keys)
            type(dialog, key);
        const QModelIndex under = candidates->indexAt(pointer);
        ASSERT_TRUE(under.isValid());
        ASSERT_NE(under.row(), 1);
        const QString now = under.data().toString();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QString tip = testing::shownTip();
            return tip.isEmpty() || tip == now;
        })) << "the tip still reads \""
            << testing::shownTip().toStdString() << "\" over \"" << now.toStdString() << "\"";
        EXPECT_TRUE(answers.calls().empty());
    }
}

TEST_F(FirstFuelDesignTest, EnduranceIsInSightWhenTheSystemsListHasRoomForEveryColumn) {
    FuelAssignmentDialog dialog([] {});
    dialog.show();
    QApplication::processEvents();
    const QTreeWidget* systems = dialog.view(AssignmentList::Owners);
    ASSERT_EQ(headers(systems), (testing::Texts{"System", "Consumption", "Endurance"}));
    ASSERT_EQ(column(systems), (testing::Texts{"gasoline engine", "gasoline engine"}));
    ASSERT_TRUE(testing::hasRoomForEveryColumn(systems));
    const QHeaderView* header = systems->header();
    EXPECT_GE(header->sectionViewportPosition(2), 0);
    EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2),
              systems->viewport()->width());
    for (AssignmentList list : kLists)
        testing::expectReadable(dialog.view(list));
    // A tank supplies the current engine: still every column in sight.
    click(dialog.view(AssignmentList::Candidates), 0);
    ASSERT_EQ(column(dialog.view(AssignmentList::Members)), (testing::Texts{"standard fuel tank"}));
    for (AssignmentList list : kLists)
        testing::expectReadable(dialog.view(list));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(FirstFuelDesignTest, CaptionsAreMeasuredAgainWhenTheStyleOrFontChangesWhileShown) {
    const struct Change {
        const char* name;
        std::function<void()> make;
    } changes[] = {
        // Its headers keep wider margins than Fusion's.
        {"Windows style", [] { QApplication::setStyle(QStringLiteral("Windows")); }},
        {"larger font",
         [] {
             QFont large = testing::DesktopLook::font();
             large.setPointSizeF(large.pointSizeF() * 1.6);
             QApplication::setFont(large);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        testing::DesktopLook again; // each change from the desktop's look
        FuelAssignmentDialog dialog([] {});
        dialog.show();
        QApplication::processEvents();
        change.make();
        QApplication::processEvents();
        for (AssignmentList list : kLists)
            testing::expectReadable(dialog.view(list));
    }
}

} // namespace
} // namespace corvanta
