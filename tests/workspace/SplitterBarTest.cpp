/*
 * Tests the helpers that keep a control's place in twips, 15 to a pixel, and the splitter bar that
 * resizes the controls on its two sides. The fixture gives each test a form with bare child
 * widgets and a counter for the Resize signal. A test places the bar with SetPosition first, since
 * setOrientation and Move fail without a bar, then sets the direction and the bounds, adds
 * controls and moves the bar by Move, DragTo or mouse events. Errors thrown to the caller are
 * compared by number, those raised during a mouse drag are read from a warning sink.
 */
#include "workspace/SplitterBar.h"
#include "common/Error.h"
#include "common/Warnings.h"
#include "support/GeometryPrinters.h"
#include "workspace/TwipsGeometry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace corvanta;

namespace {

// Turns an Error thrown by f into its number and gives 0 when f ends normally. Another type of
// exception passes through and fails the test.
int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// A real mouse event on the bar, at pos in the bar's own pixels.
void sendMouse(QWidget* bar, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons held) {
    // `button` is the one that changed, NoButton for a move; `held` is what is down after the
    // event, so a release leaves out its own button. The global position is worked out anew for
    // each event because the bar moves during a drag.
    QMouseEvent event(type, QPointF(pos), QPointF(bar->mapToGlobal(pos)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
}

struct Panel : WarningSink {
    std::vector<std::string> lines;
    void addWarning(int, const std::string& text) override { lines.push_back(text); }
};

// A form with two controls on either side of a bar, placed in twips.
class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<QWidget>();
        form->setGeometry(100, 100, 700, 560);
        form->show();
        for (QWidget** w : {&first, &second, &third, &fourth})
            *w = new QWidget(form.get());
        QObject::connect(&splitter, &SplitterBar::Resize, [this] { ++resizes; });
    }

    QColor barColour() const { return splitter.bar()->palette().color(QPalette::Window); }

    std::unique_ptr<QWidget> form;
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    QWidget* third = nullptr;
    QWidget* fourth = nullptr;
    SplitterBar splitter;
    int resizes = 0;
};

} // namespace

TEST(TwipsGeometry, KeepsTheExactTwipsAndRoundsEachEdgeToPixels) {
    QWidget w;
    setTwipsRect(&w, QRect(4220, 780, 2510, 5400));
    // 4220 and 2510 are not multiples of 15, so they cannot be worked out again from the pixels:
    // 281 * 15 is 4215.
    EXPECT_EQ(twipsRect(&w), QRect(4220, 780, 2510, 5400));
    // Edges are rounded, 4220 / 15 = 281.3 and (4220 + 2510) / 15 = 448.7, so
    // the width is 168 pixels where 2510 / 15 alone would give 167.
    EXPECT_EQ(w.geometry(), QRect(281, 52, 168, 360));
    setTwipsLeft(&w, -15);
    setTwipsWidth(&w, 4245);
    EXPECT_EQ(twipsRect(&w), QRect(-15, 780, 4245, 5400));

    // A negative size is refused and leaves the control as it was.
    EXPECT_EQ(errorNumberOf([&] { setTwipsHeight(&w, -1); }), err::InvalidCall);
    EXPECT_EQ(errorNumberOf([&] { setTwipsRect(&w, QRect(0, 0, -60, 10)); }), err::InvalidCall);
    EXPECT_EQ(twipsRect(&w), QRect(-15, 780, 4245, 5400));

    // Moved by other means, or never placed in twips: the pixels times 15.
    w.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(twipsRect(&w), QRect(150, 300, 450, 600));
}

TEST_F(SplitterTest, SetPositionCreatesAVisibleNamedBarAndRefusesATakenName) {
    EXPECT_EQ(errorNumberOf([&] { splitter.setOrientation(true); }), err::ObjectNotSet);
    EXPECT_EQ(errorNumberOf([&] { splitter.Move(0, 0, 60, 60); }), err::ObjectNotSet);

    // The numbers are top, left, width and height: 720 ends up as the top and 4220 as the left.
    // Move() takes the left first, so the two calls are easy to mix up.
    splitter.SetPosition(form.get(), "vSplitter1", 720, 4220, 60, 7200);
    QWidget* bar = splitter.bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), form.get());
    EXPECT_EQ(bar->objectName(), "vSplitter1");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(twipsRect(bar), QRect(4220, 720, 60, 7200));
    EXPECT_EQ(splitter.SplitterLeft(), 4220);
    EXPECT_EQ(splitter.SplitterTop(), 720);
    // The flag names the bar's own direction: false is an upright bar that moves sideways, true a
    // level bar that moves up and down.
    splitter.setOrientation(false);
    EXPECT_EQ(bar->cursor().shape(), Qt::SizeHorCursor);
    splitter.setOrientation(true);
    EXPECT_EQ(bar->cursor().shape(), Qt::SizeVerCursor);

    splitter.setSplitterHeight(5400);
    EXPECT_EQ(splitter.SplitterHeight(), 5400);
    EXPECT_EQ(twipsRect(bar).height(), 5400);

    SplitterBar other;
    EXPECT_EQ(errorNumberOf([&] { other.SetPosition(form.get(), "vSplitter1", 0, 0, 60, 60); }),
              err::KeyInUse);
    EXPECT_EQ(other.bar(), nullptr);
}

TEST_F(SplitterTest, AddControlFillsTheEmptySlotThenAppends) {
    // Each list starts with one empty slot, a null pointer, which the first AddControl for that
    // side fills; later ones append. The second argument picks the side: false is before the bar,
    // true after it.
    EXPECT_EQ(splitter.beforeControls(), QList<QWidget*>{nullptr});
    EXPECT_EQ(splitter.afterControls(), QList<QWidget*>{nullptr});
    splitter.AddControl(first, false);
    EXPECT_EQ(splitter.beforeControls(), QList<QWidget*>{first});
    splitter.AddControl(second, false);
    EXPECT_EQ(splitter.beforeControls(), (QList<QWidget*>{first, second}));
    EXPECT_EQ(splitter.afterControls(), QList<QWidget*>{nullptr});
    splitter.AddControl(third, true);
    EXPECT_EQ(splitter.afterControls(), QList<QWidget*>{third});
}

TEST_F(SplitterTest, ABarWithoutControlsStillResizesAfterMoveAndDrag) {
    splitter.SetPosition(form.get(), "hSplitter", 6180, 4260, 5325, 60);
    splitter.setOrientation(true);
    splitter.setMinTop(1000);
    splitter.setMaxTop(6000);
    splitter.Move(4260, 3000, 5325, 60);
    EXPECT_EQ(resizes, 1);
    // Both lists still hold only their null slot, which Move and DragTo have to pass over. A level
    // bar follows only the y, so the x of 0 leaves its left edge at 4260.
    splitter.DragTo(0, 4000);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(twipsRect(splitter.bar()), QRect(4260, 4000, 5325, 60));
}

TEST_F(SplitterTest, HorizontalDragClampsMaximumFirstAndControlsFollow) {
    splitter.SetPosition(form.get(), "hSplitter", 6180, 4260, 5325, 60);
    splitter.setOrientation(true);
    setTwipsRect(first, QRect(4260, 780, 2505, 5400));  // above
    setTwipsRect(second, QRect(6825, 780, 2715, 5355)); // above
    setTwipsRect(third, QRect(4260, 6240, 5325, 795));  // below: bottom edge 7035
    splitter.AddControl(first, false);
    splitter.AddControl(second, false);
    splitter.AddControl(third, true);

    struct Case {
        long minTop, maxTop, y, top;
    };
    // The minimum is looked at only if the maximum did not apply. With the crossed bounds 5000 and
    // 2000, a y of 3000 is above 2000 and gives 2000, which is not raised to 5000 again; 1500 is
    // not above 2000 but is below 5000, so it gives 5000.
    const Case cases[] = {
        {1000, 6000, 500, 1000},  {1000, 6000, 7000, 6000}, {1000, 6000, 3000, 3000},
        {1000, 6000, 1000, 1000}, {5000, 2000, 3000, 2000}, // crossed bounds: maximum first
        {5000, 2000, 1500, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y));
        splitter.setMinTop(c.minTop);
        splitter.setMaxTop(c.maxTop);
        splitter.DragTo(9999, c.y);
        EXPECT_EQ(splitter.SplitterTop(), c.top);
        EXPECT_EQ(twipsRect(splitter.bar()), QRect(4260, c.top, 5325, 60));
        // The outer edges stay and only the edge facing the bar moves. At a top of 3000 the
        // controls above become 3000 - 780 = 2220 high; the one below starts at 3060 and is 7035 -
        // 3060 = 3975 high. The rows reuse the same widgets, so an outer edge that drifts shows in
        // a later row.
        EXPECT_EQ(twipsRect(first), QRect(4260, 780, 2505, c.top - 780));
        EXPECT_EQ(twipsRect(second), QRect(6825, 780, 2715, c.top - 780));
        EXPECT_EQ(twipsRect(third), QRect(4260, c.top + 60, 5325, 7035 - (c.top + 60)));
    }
}

TEST_F(SplitterTest, VerticalDragClampsMinimumFirstAndControlsFollow) {
    splitter.SetPosition(form.get(), "vSplitter1", 720, 4220, 60, 7200);
    splitter.setOrientation(false);
    setTwipsRect(first, QRect(-15, 780, 4235, 6195));   // left
    setTwipsRect(second, QRect(4280, 780, 2440, 5400)); // right: right edge 6720
    setTwipsRect(third, QRect(4280, 6240, 5305, 795));  // right: right edge 9585
    splitter.AddControl(first, false);
    splitter.AddControl(second, true);
    splitter.AddControl(third, true);

    struct Case {
        long minLeft, maxLeft, x, left;
    };
    // The other way round from a level bar: with crossed bounds 3000 is below 5000 and gives 5000,
    // while 5500 is not, but is above 2000 and gives 2000. One clamp shared by both directions
    // would change these results.
    const Case cases[] = {
        {1000, 6000, 500, 1000},  {1000, 6000, 7000, 6000},
        {1000, 6000, 4220, 4220}, {5000, 2000, 3000, 5000}, // crossed bounds: minimum first
        {5000, 2000, 5500, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        splitter.setMinLeft(c.minLeft);
        splitter.setMaxLeft(c.maxLeft);
        splitter.DragTo(c.x, 9999);
        EXPECT_EQ(splitter.SplitterLeft(), c.left);
        EXPECT_EQ(twipsRect(splitter.bar()), QRect(c.left, 720, 60, 7200));
        // The left edge lies at -15, so the width is 15 more than the bar's left: 4220 gives 4235.
        EXPECT_EQ(twipsRect(first), QRect(-15, 780, c.left + 15, 6195));
        EXPECT_EQ(twipsRect(second), QRect(c.left + 60, 780, 6720 - (c.left + 60), 5400));
        EXPECT_EQ(twipsRect(third), QRect(c.left + 60, 6240, 9585 - (c.left + 60), 795));
    }
}

TEST_F(SplitterTest, OnlyTheLeftButtonAloneDragsButAnyButtonColoursTheBar) {
    splitter.SetPosition(form.get(), "hSplitter", 6180, 4260, 5325, 60);
    splitter.setOrientation(true);
    splitter.setSplitterColor(Qt::red);
    splitter.setMinTop(1000);
    splitter.setMaxTop(6000);
    QWidget* bar = splitter.bar();
    QWidget* cover = new QWidget(form.get()); // created later, so above the bar
    cover->show();
    setTwipsRect(first, QRect(4260, 780, 2505, 5400));
    splitter.AddControl(first, false);
    const QColor background = form->palette().color(form->backgroundRole());
    // The cursor at the form's pixel row 200, that is 3000 twips.
    const QPoint row200(10, 200 - bar->y());

    for (Qt::MouseButtons held :
         {Qt::MouseButtons(Qt::RightButton), Qt::MouseButtons(Qt::LeftButton | Qt::RightButton)}) {
        sendMouse(bar, QEvent::MouseButtonPress, {10, 2}, Qt::RightButton, held);
        EXPECT_EQ(barColour(), QColor(Qt::red));
        EXPECT_EQ(form->children().last(), bar); // brought to the front
        sendMouse(bar, QEvent::MouseMove, row200, Qt::NoButton, held);
        // The left button held together with the right does not drag either. The bar stays at 6180
        // although the maximum is 6000, because setting a bound does not move it.
        EXPECT_EQ(splitter.SplitterTop(), 6180);
        EXPECT_EQ(resizes, 0);
        sendMouse(bar, QEvent::MouseButtonRelease, row200, Qt::RightButton, Qt::NoButton);
        EXPECT_EQ(barColour(), background);
    }

    sendMouse(bar, QEvent::MouseButtonPress, {10, 2}, Qt::LeftButton, Qt::LeftButton);
    // row200 was worked out for the bar's first position, which still holds because nothing has
    // moved it: 412 - 212 = 200 pixels, times 15 is 3000.
    sendMouse(bar, QEvent::MouseMove, row200, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(splitter.SplitterTop(), 3000);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(twipsRect(first).height(), 3000 - 780);
    sendMouse(bar, QEvent::MouseButtonRelease, {10, 2}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(barColour(), background);
}

TEST_F(SplitterTest, MoveClampsOnlyAHorizontalBarsTop) {
    splitter.SetPosition(form.get(), "hSplitter", 6180, 4260, 5325, 60);
    splitter.setOrientation(true);
    splitter.setMinTop(1000);
    splitter.setMaxTop(6000);
    splitter.Move(4260, 6500, 5000, 60);
    EXPECT_EQ(splitter.SplitterTop(), 6000);
    EXPECT_EQ(twipsRect(splitter.bar()), QRect(4260, 6000, 5000, 60));
    splitter.Move(4260, 200, 5000, 60);
    EXPECT_EQ(splitter.SplitterTop(), 1000);

    SplitterBar vertical;
    vertical.SetPosition(form.get(), "vSplitter2", 720, 6720, 60, 7200);
    vertical.setOrientation(false);
    vertical.setMinLeft(1000);
    vertical.setMaxLeft(6000);
    vertical.setMinTop(1000);
    vertical.setMaxTop(2000);
    // Left and top both lie outside their bounds and are kept: the limits in Move are for the top
    // of a level bar, so an upright one goes where the caller puts it.
    vertical.Move(8000, 5000, 60, 300);
    EXPECT_EQ(vertical.SplitterLeft(), 8000);
    EXPECT_EQ(vertical.SplitterTop(), 5000);
    EXPECT_EQ(twipsRect(vertical.bar()), QRect(8000, 5000, 60, 300));
}

TEST_F(SplitterTest, ANegativeControlSizeGoesToTheCallerOrToTheWarningsWhenDragged) {
    splitter.SetPosition(form.get(), "hSplitter", 6180, 4260, 5325, 60);
    splitter.setOrientation(true);
    // The bounds are wide so that the clamp does not lift 500 to a top that would work: the height
    // 500 - 780 = -280 has to reach the control.
    splitter.setMinTop(0);
    splitter.setMaxTop(9000);
    setTwipsRect(first, QRect(4260, 780, 2505, 5400));
    splitter.AddControl(first, false);

    // The control above would need a negative height.
    EXPECT_EQ(errorNumberOf([&] { splitter.Move(4260, 500, 5325, 60); }), err::InvalidCall);
    EXPECT_EQ(twipsRect(first), QRect(4260, 780, 2505, 5400));
    EXPECT_EQ(resizes, 0);
    // A refused bar size records nothing.
    EXPECT_EQ(errorNumberOf([&] { splitter.Move(0, 0, -1, 60); }), err::InvalidCall);
    EXPECT_EQ(splitter.SplitterWidth(), 5325);

    Panel panel;
    setWarningSink(&panel);
    QWidget* bar = splitter.bar();
    sendMouse(bar, QEvent::MouseButtonPress, {10, 2}, Qt::LeftButton, Qt::LeftButton);
    // Form row 30 is 450 twips, so the control above would get a height of 450 - 780 = -330. The
    // event is delivered through Qt, where no caller waits for the error, so it goes to the
    // warning sink.
    sendMouse(bar, QEvent::MouseMove, {10, 30 - bar->y()}, Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, {10, 2}, Qt::LeftButton, Qt::NoButton);
    // Taken out before the ASSERT, which may return from the test and destroy `panel` while it is
    // still the sink.
    setWarningSink(nullptr);
    ASSERT_EQ(panel.lines.size(), 1u);
    EXPECT_EQ(panel.lines[0],
              "Error in m_imgSplitter_MouseMove:  5 Invalid procedure call or argument");
    EXPECT_EQ(twipsRect(first), QRect(4260, 780, 2505, 5400));
}
