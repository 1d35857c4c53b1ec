// The main window on an X display under a real window manager (openbox on
// Xvfb), driven with the pointer and keyboard of that display: the frame's
// edges, its title bar and the splitter bars dragged, keys typed into the
// focused window, as a user does.

#include "LayoutRules.h"
#include "MainWindowFixture.h"

#include "support/FakeDesktop.h"
#include "support/TestHome.h"
#include "support/WindowManagerDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

using namespace corvanta;
using corvanta::testing::waitUntil;
using corvanta::testing::WindowManagerDisplay;

namespace {

WindowManagerDisplay* gDisplay = nullptr;
// Why the display cannot take the tests' windows, though it runs; "" when it
// can.
std::string gNotReady;

// Lets the window, the server and the window manager talk for a while.
void settle(int ms = 150) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One xdotool command on the display, then time for its effects.
void xdo(const QStringList& args) {
    ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
    settle();
}

// The pointer pressed at `from`, moved in two steps and released at `to`,
// with this button.
void drag(const QPoint& from, const QPoint& to, const char* button = "1") {
    const QPoint mid = (from + to) / 2;
    xdo({"mousemove", QString::number(from.x()), QString::number(from.y())});
    xdo({"mousedown", button});
    xdo({"mousemove", QString::number(mid.x()), QString::number(mid.y())});
    xdo({"mousemove", QString::number(to.x()), QString::number(to.y())});
    xdo({"mouseup", button});
    settle(400);
}

void key(const char* name) {
    xdo({"key", "--clearmodifiers", name});
}

// Waits until the window manager has done with the window: its frame the
// same over several looks.
void waitUntilStill(const QWidget& w) {
    QRect last;
    int same = 0;
    waitUntil([&] {
        settle(100);
        const QRect now = w.frameGeometry();
        same = now == last ? same + 1 : 0;
        last = now;
        return same >= 4;
    });
}

// The window manager's requests to close a window (WM_DELETE_WINDOW), as
// they reach the program, counted by window.
class CloseRequests : public QAbstractNativeEventFilter {
public:
    CloseRequests(std::uint32_t protocols, std::uint32_t deleteWindow)
        : m_protocols(protocols), m_delete(deleteWindow) {}
    int count(WId window) const {
        const auto it = m_counts.find(static_cast<std::uint32_t>(window));
        return it == m_counts.end() ? 0 : it->second;
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->type == m_protocols && m->format == 32 && m->data.data32[0] == m_delete)
            ++m_counts[m->window];
        return false;
    }

private:
    std::uint32_t m_protocols, m_delete;
    std::map<std::uint32_t, int> m_counts;
};
CloseRequests* gCloseRequests = nullptr;

// How often a step is sent to the window manager before the test gives up
// on it. A try is judged once the window manager has handled it, so it is
// sent again only where the window manager let the one before pass.
constexpr int kTries = 5;

// The window manager's Close (Alt+F4) of the window, sent again while the
// window manager, having handled it, did not ask the program to close (the
// key went to the window itself: on a loaded machine the window manager can
// be taking its keys again, as it does when the first key typed changes the
// keyboard's map). Returns once the program has closed the window; fails
// where the program was asked and kept it open.
void closeByWindowManager(QWidget& w) {
    const WId id = w.winId();
    const int before = gCloseRequests->count(id);
    bool asked = false;
    for (int i = 0; i < kTries && !asked; ++i) {
        key("alt+F4");
        ASSERT_TRUE(gDisplay->waitForWindowManager()) << gDisplay->whyNot();
        asked = waitUntil([&] { return gCloseRequests->count(id) > before; });
    }
    ASSERT_TRUE(asked) << "the window manager did not take Alt+F4 in " << kTries << " tries";
    ASSERT_TRUE(waitUntil([&] { return !w.isVisible(); }))
        << "the window manager's Close did not close the window";
}

std::string firstWindowFramed();

// The display under another window manager while it lives, and under
// openbox again after it. Why it is not ready is kept for the tests.
class OtherWindowManager {
public:
    explicit OtherWindowManager(const std::string& program) {
        m_whyNot = gDisplay->switchTo(program) ? firstWindowFramed() : gDisplay->whyNot();
    }
    ~OtherWindowManager() {
        gNotReady = gDisplay->switchTo("openbox") ? firstWindowFramed() : gDisplay->whyNot();
    }
    OtherWindowManager(const OtherWindowManager&) = delete;
    OtherWindowManager& operator=(const OtherWindowManager&) = delete;
    // "" once it frames windows.
    const std::string& whyNot() const { return m_whyNot; }

private:
    std::string m_whyNot;
};

class WindowManagerTest : public corvanta::testing::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(gDisplay, nullptr);
        if (!gDisplay->toolsInstalled())
            GTEST_SKIP() << gDisplay->whyNot();
        // The tools are here: a display or window manager that does not come
        // up is a failure, not a reason to pass.
        ASSERT_TRUE(gDisplay->running()) << gDisplay->whyNot();
        ASSERT_TRUE(gNotReady.empty()) << gNotReady;
        MainWindowTest::SetUp();
    }

    // The window as start-up shows it, framed and active.
    DesignerWindow& openFramed() {
        DesignerWindow& w = open();
        EXPECT_TRUE(waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }))
            << "the window was never shown";
        EXPECT_TRUE(waitUntil([&] { return w.frameGeometry() != w.geometry(); }))
            << "the window manager gave the window no frame";
        w.activateWindow();
        EXPECT_TRUE(waitUntil([&] { return w.isActiveWindow(); }));
        settle(300);
        return w;
    }

    static QPoint titleBar(const QWidget& w) {
        const QRect frame = w.frameGeometry();
        return {frame.center().x(), (frame.top() + w.geometry().top()) / 2};
    }
    static QPoint bottomRightCorner(const QWidget& w) {
        return w.frameGeometry().bottomRight() - QPoint(1, 1);
    }
    // The window's lower right corner dragged towards `to`: by the corner of
    // its frame, or, where that is past the screen's edge (a window restored
    // to the size of the screen), as a user then reaches it: Alt and the
    // right button held in the window's lower right quarter, which openbox
    // takes as a drag of that corner.
    static void dragBottomRightCorner(const QWidget& w, const QPoint& to) {
        const QPoint corner = bottomRightCorner(w);
        const QRect screen = w.screen()->geometry();
        if (screen.contains(corner))
            return drag(corner, to);
        const QPoint from = w.geometry().intersected(screen).bottomRight() - QPoint(20, 20);
        xdo({"keydown", "alt"});
        drag(from, to - (corner - from), "3");
        xdo({"keyup", "alt"});
    }
    // A double-click on the title bar, which maximises the window or
    // restores it, sent again while the window manager, having handled it,
    // left the window as it was (on a loaded machine the two clicks can come
    // too far apart to be a double-click). Returns once the window manager
    // has done and the program has taken the window's new state.
    static void doubleClickTitleBar(DesignerWindow& w) {
        const bool maximised = gDisplay->maximised(w.winId());
        ASSERT_EQ(w.isMaximized(), maximised);
        bool toggled = false;
        for (int i = 0; i < kTries && !toggled; ++i) {
            const QPoint title = titleBar(w);
            xdo({"mousemove", QString::number(title.x()), QString::number(title.y())});
            xdo({"click", "--repeat", "2", "--delay", "80", "1"});
            ASSERT_TRUE(gDisplay->waitForWindowManager()) << gDisplay->whyNot();
            toggled = gDisplay->maximised(w.winId()) != maximised;
        }
        ASSERT_TRUE(toggled)
            << "the window manager did not take a double-click on the title bar in " << kTries
            << " tries";
        ASSERT_TRUE(waitUntil([&] { return w.isMaximized() != maximised; }));
        waitUntilStill(w);
    }
    // A session that ended maximised: the window maximised by a double-click
    // on its title bar, closed by the window manager's Close, and started
    // again, maximised, from the settings it left; `w` becomes the new one.
    void maximisedClosedAndStartedAgain(DesignerWindow*& w) {
        ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
        ASSERT_NO_FATAL_FAILURE(closedAndSettingsRead(*w));
        ASSERT_NO_FATAL_FAILURE(startedMaximised(w));
    }
    // The window closed by the window manager's Close; the settings it left
    // are read as the next start reads them.
    void closedAndSettingsRead(DesignerWindow& w) {
        ASSERT_NO_FATAL_FAILURE(closeByWindowManager(w));
        window.reset();
        LoadSettings(Settings(), AppPath(), screenTwips().width(), screenTwips().height());
    }
    // The window started from the settings, which say maximised: it is shown
    // so, and the window manager has it so.
    void startedMaximised(DesignerWindow*& w) {
        w = &openFramed();
        ASSERT_TRUE(waitUntil([&] { return w->isMaximized(); }));
        // The window manager maximises it as it maps it.
        ASSERT_TRUE(gDisplay->waitForWindowManager()) << gDisplay->whyNot();
        ASSERT_TRUE(waitUntil([&] { return gDisplay->maximised(w->winId()); }));
        waitUntilStill(*w);
    }
    // The window made this size by the window manager, as a size asked of it
    // (by a tool or a tiling key) is.
    static void resizeByWindowManager(DesignerWindow& w, const QSize& size) {
        xdo({"windowsize", QString::number(w.winId()), QString::number(size.width()),
             QString::number(size.height())});
        EXPECT_TRUE(waitUntil([&] { return w.size() == size; }))
            << w.width() << " x " << w.height();
        waitUntilStill(w);
    }
    // A bar dragged with the pointer until its edge is at `to`, in the form's
    // pixels.
    static void dragBarTo(DesignerWindow& w, SplitterBar* splitter, const QPoint& to) {
        QWidget* bar = splitter->bar();
        drag(bar->mapToGlobal(bar->rect().center()), w.form->mapToGlobal(to));
    }
};

TEST_F(WindowManagerTest, ADragNeverLeavesTheWindowBelowItsSmallestSizeOrMovesIt) {
    struct Case {
        const char* name;
        std::function<void(DesignerWindow*&)> before; // may start the window again
    };
    const std::vector<Case> cases = {
        {"as it starts", [](DesignerWindow*&) {}},
        {"moved by its title bar",
         [](DesignerWindow*& w) {
             drag(titleBar(*w), titleBar(*w) + QPoint(120, 90));
             waitUntilStill(*w);
         }},
        {"maximised and restored by double-clicks on its title bar",
         [](DesignerWindow*& w) {
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
         }},
        // It comes back as it was before it was maximised.
        {"maximised, closed, started again and restored by a double-click on its title bar",
         [this](DesignerWindow*& w) {
             ASSERT_NO_FATAL_FAILURE(maximisedClosedAndStartedAgain(w));
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignerWindow* started = &openFramed();
        ASSERT_NO_FATAL_FAILURE(c.before(started));
        DesignerWindow& w = *started;
        const QPoint place = w.frameGeometry().topLeft();
        // Dragged from its bottom-right corner towards its title bar, far
        // below its smallest size: it ends at that size, where it was.
        dragBottomRightCorner(w, place + QPoint(200, 150));
        waitUntilStill(w);
        EXPECT_EQ(w.size(), QSize(toPixels(9720), toPixels(7890)));
        EXPECT_EQ(w.frameGeometry().topLeft(), place);
        EXPECT_GE(w.frameGeometry().top(), 0) << "the title bar is off the screen";
        corvanta::testing::expectLayoutRules(w);
        window.reset();
        settle();
    }
}

QRect asRect(const WindowManagerDisplay::Area& a) {
    return {a.left, a.top, a.width, a.height};
}

std::string shown(const QRect& r) {
    return ::testing::PrintToString(r);
}

// A window restored from maximised comes back with its frame where it was
// and at the size it had before it was maximised, also after a session that
// ended maximised (the settings hold those bounds, however soon the window
// manager lets the maximised state go at the close), or, where they are not
// known (settings that hold the maximised window's bounds, as earlier
// versions stored them), as large as the work area takes it with its frame.
// Either way its whole frame lies on the work area, as the window manager
// has it, once the restore has settled and after a drag of its corner.
TEST_F(WindowManagerTest, ARestoredWindowLiesWithItsWholeFrameOnTheScreen) {
    const QSize smallest(toPixels(9720), toPixels(7890));
    // The window as it starts, made a size by the window manager and moved
    // by its title bar (`before`: its frame's place and its size), then
    // maximised.
    const auto maximisedAt = [](QSize size, QPoint by) {
        return [size, by](DesignerWindow& w, QRect& before) {
            if (w.size() != size)
                resizeByWindowManager(w, size);
            if (!by.isNull()) {
                drag(titleBar(w), titleBar(w) + by);
                waitUntilStill(w);
            }
            before = QRect(w.frameGeometry().topLeft(), w.size());
            ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(w));
        };
    };
    // Then closed and started again; the settings it left hold the bounds
    // it had before it was maximised.
    const auto closedAndStartedAgain = [this](auto maximise) {
        return [this, maximise](DesignerWindow*& w, QRect& before) {
            ASSERT_NO_FATAL_FAILURE(maximise(*w, before));
            ASSERT_NO_FATAL_FAILURE(closedAndSettingsRead(*w));
            EXPECT_EQ(Settings().DisplayState, 2);
            EXPECT_EQ(QRect(Settings().DisplayLeft, Settings().DisplayTop, Settings().DisplayWidth,
                            Settings().DisplayHeight),
                      QRect(toTwips(before.x()), toTwips(before.y()), toTwips(before.width()),
                            toTwips(before.height())))
                << "the bounds stored for a maximised window";
            ASSERT_NO_FATAL_FAILURE(startedMaximised(w));
        };
    };
    struct Case {
        const char* name;
        // To the window maximised; `before` takes the bounds it had before,
        // where it is known.
        std::function<void(DesignerWindow*&, QRect& before)> start;
        const char* windowManager = "openbox";
    };
    const auto inSession = [&](DesignerWindow*& w, QRect& before) {
        maximisedAt({900, 700}, {120, 90})(*w, before);
    };
    const auto fromMaximisedBounds = [this](DesignerWindow*& w, QRect&) {
        window.reset();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        Settings().DisplayState = 2;
        Settings().DisplayLeft = Settings().DisplayTop = -15;
        Settings().DisplayWidth = toTwips(screen.width());
        Settings().DisplayHeight = toTwips(screen.height());
        ASSERT_NO_FATAL_FAILURE(startedMaximised(w));
    };
    const std::vector<Case> cases = {
        {"maximised and restored", inSession},
        // The restore before leaves the bounds it came back to.
        {"maximised, restored and maximised again",
         [&](DesignerWindow*& w, QRect& before) {
             inSession(w, before);
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
         }},
        // icewm gives a window its maximised size and place before it says
        // the window is maximised.
        {"maximised and restored under icewm", inSession, "icewm"},
        {"maximised at its first size, closed and started again",
         closedAndStartedAgain(maximisedAt(smallest, {}))},
        {"made 900 x 700, moved, maximised, closed and started again",
         closedAndStartedAgain(maximisedAt({900, 700}, {120, 90}))},
        {"started from settings that hold a maximised window's bounds", fromMaximisedBounds},
        // icewm restores a window shown maximised to the maximised bounds.
        {"made 900 x 700, moved, maximised, closed and started again under icewm",
         closedAndStartedAgain(maximisedAt({900, 700}, {120, 90})), "icewm"},
        {"started under icewm from settings that hold a maximised window's bounds",
         fromMaximisedBounds, "icewm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<OtherWindowManager> other;
        if (std::string(c.windowManager) != "openbox") {
            if (!WindowManagerDisplay::installed(c.windowManager))
                continue;
            other.emplace(c.windowManager);
            ASSERT_EQ(other->whyNot(), "");
        }
        DesignerWindow* started = &openFramed();
        QRect before;
        ASSERT_NO_FATAL_FAILURE(c.start(started, before));
        DesignerWindow& w = *started;
        ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(w));
        ASSERT_FALSE(w.isMaximized());
        ASSERT_TRUE(gDisplay->waitForWindowManager()) << gDisplay->whyNot();
        waitUntilStill(w);
        const QRect work = asRect(gDisplay->workArea());
        ASSERT_FALSE(work.isEmpty());
        QRect frame = asRect(gDisplay->frame(w.winId()));
        EXPECT_TRUE(work.contains(frame))
            << "restored, the frame " << shown(frame) << " is not on the work area " << shown(work);
        EXPECT_EQ(frame, w.frameGeometry()) << "the window's frame as the program has it";
        if (before.isEmpty())
            EXPECT_EQ(frame, work) << "a window that fills the work area with its frame";
        else
            EXPECT_EQ(QRect(frame.topLeft(), w.size()), before) << "restored to where it was";
        corvanta::testing::expectLayoutRules(w);
        // Dragged smaller by its corner, it stays where it was, on the work
        // area.
        const QSize size = w.size();
        const QPoint place = frame.topLeft();
        drag(bottomRightCorner(w), bottomRightCorner(w) - QPoint(150, 120));
        waitUntilStill(w);
        ASSERT_TRUE(gDisplay->waitForWindowManager()) << gDisplay->whyNot();
        waitUntilStill(w);
        frame = asRect(gDisplay->frame(w.winId()));
        EXPECT_EQ(QRect(frame.topLeft(), w.size()),
                  QRect(place, (size - QSize(150, 120)).expandedTo(smallest)))
            << "dragged";
        EXPECT_TRUE(work.contains(frame))
            << "dragged, the frame " << shown(frame) << " is not on the work area " << shown(work);
        corvanta::testing::expectLayoutRules(w);
        // The next case starts as the first start does.
        window.reset();
        settle();
        std::filesystem::remove(AppPath() + "/WOX.ini");
        LoadSettings(Settings(), AppPath(), screenTwips().width(), screenTwips().height());
    }
}

TEST_F(WindowManagerTest, MaximisedTheLeftBarCanBeDraggedFromJustAboveTheStatusBar) {
    DesignerWindow& w = openFramed();
    ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(w));
    ASSERT_TRUE(w.isMaximized());
    QWidget* bar = w.treeCatalogueSplitter->bar();
    const long before = w.treeCatalogueSplitter->SplitterLeft();
    // The bar's lowest pixels, just above the status bar.
    const QPoint grip = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() - 2));
    EXPECT_LT(bar->mapTo(w.form, QPoint(0, bar->height())).y(), w.mainStatusBar->y() + 1);
    drag(grip, grip + QPoint(90, 0));
    EXPECT_TRUE(waitUntil([&] { return w.treeCatalogueSplitter->SplitterLeft() > before; }));
    corvanta::testing::expectLayoutRules(w);
}

TEST_F(WindowManagerTest, AWindowShrunkPastTheGridsBarKeepsTheGridInsideWithARowToRead) {
    struct Case {
        const char* name;
        std::function<void()> shrink; // the wide window made as small as it goes
    };
    DesignerWindow* w = nullptr;
    const std::vector<Case> cases = {
        {"by the window manager", [&] { resizeByWindowManager(*w, QSize(648, 526)); }},
        {"by a drag of its corner",
         [&] {
             drag(bottomRightCorner(*w), w->frameGeometry().topLeft() + QPoint(200, 150));
             EXPECT_TRUE(waitUntil([&] { return w->size() == QSize(648, 526); }));
             waitUntilStill(*w);
         }},
        {"maximised, closed, started again, restored and made small",
         [&] {
             ASSERT_NO_FATAL_FAILURE(maximisedClosedAndStartedAgain(w));
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(*w));
             resizeByWindowManager(*w, QSize(648, 526));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w = &openFramed();
        resizeByWindowManager(*w, QSize(1200, 800));
        dragBarTo(*w, w->catalogueGridSplitter.get(), QPoint(750, 300));
        ASSERT_TRUE(waitUntil([&] { return w->catalogueGridSplitter->SplitterLeft() == 11250; }))
            << w->catalogueGridSplitter->SplitterLeft();
        ASSERT_NO_FATAL_FAILURE(c.shrink());
        ASSERT_EQ(w->size(), QSize(648, 526));
        corvanta::testing::expectLayoutRules(*w);
        corvanta::testing::expectEveryPaneInside(*w);
        // What the screen shows of the window.
        const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
        corvanta::testing::expectAGridRowToRead(*w, shown);
        window.reset();
        settle();
    }
}

// A window manager that grants any size asked of it (icewm does, as a user's
// window script or a tiling rule asks) can make the window smaller than its
// smallest size. Made that size or larger again, whatever came before, the
// window shows every pane as a shrink to its smallest size shows it: the
// tree panel and the catalogue in the default layout's shares, the grid
// with a row to read, the warnings panel's three lines. A start with bars
// stored for a wider window shows the same.
TEST_F(WindowManagerTest, MadeSmallerThanItsSmallestSizeTheWindowLosesNoPaneForTheNextSize) {
    if (!WindowManagerDisplay::installed("icewm"))
        GTEST_SKIP() << "icewm is not installed";
    const OtherWindowManager icewm("icewm");
    ASSERT_EQ(icewm.whyNot(), "");
    DesignerWindow* w = nullptr;
    // A wide window whose grid the user made wide, then sizes forced on it.
    const auto wideThen = [&](std::vector<QSize> sizes) {
        return [&, sizes] {
            w = &openFramed();
            resizeByWindowManager(*w, QSize(1200, 800));
            dragBarTo(*w, w->catalogueGridSplitter.get(), QPoint(750, 300));
            ASSERT_TRUE(waitUntil([&] {
                return w->catalogueGridSplitter->SplitterLeft() == 11250;
            })) << w->catalogueGridSplitter->SplitterLeft();
            for (const QSize& size : sizes)
                resizeByWindowManager(*w, size);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> start;
    };
    const std::vector<Case> cases = {
        {"made 300 x 300", wideThen({{300, 300}})},
        {"made 300 wide", wideThen({{300, 700}})},
        {"made 300 high", wideThen({{1000, 300}})},
        {"made 300 x 300, its smallest size and 200 x 450",
         wideThen({{300, 300}, {648, 526}, {200, 450}})},
        {"started with bars stored for a wider window",
         [&] {
             Settings().Splitter1 = 9000;
             Settings().Splitter2 = 16000;
             Settings().HSplitter = 12000;
             w = &openFramed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        ASSERT_NE(w, nullptr);
        for (const QSize& size : {QSize(648, 526), QSize(900, 700)}) {
            SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
            resizeByWindowManager(*w, size);
            ASSERT_EQ(w->size(), size);
            corvanta::testing::expectLayoutRules(*w);
            corvanta::testing::expectEveryPaneInside(*w);
            // As wide and high as a shrink to the smallest size leaves them,
            // in pixels: the tree panel 4235 twips and the catalogue 2440,
            // the grid 2880, the warnings panel three lines (765), the
            // catalogue and the grid down to the default layout's horizontal
            // bar (6500), or less only as the warnings panel's lines need.
            EXPECT_GE(w->treePane->width(), 282);
            EXPECT_GE(w->catalogueList->width(), 162);
            EXPECT_GE(w->propertyGrid->width(), 192);
            EXPECT_GE(w->warningsPanel->height(), 51);
            const int innerAtSmallest = toTwips(526 - (w->height() - w->form->height()));
            const int tall = toPixels(std::min(6500, innerAtSmallest - 375 - 765)) - toPixels(780);
            EXPECT_GE(w->catalogueList->height(), tall);
            EXPECT_GE(w->propertyGrid->height(), tall);
            // The tree and the read-outs' captions show whole in the panel.
            const QRect panel(QPoint(0, 0), w->treePane->size());
            EXPECT_TRUE(panel.contains(w->designTree->geometry()));
            EXPECT_GE(w->designTree->width(), 148);
            EXPECT_TRUE(panel.contains(w->statisticsCaption->geometry()));
            EXPECT_TRUE(panel.contains(w->performanceCaption->geometry()));
            const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
            corvanta::testing::expectAGridRowToRead(*w, shown);
        }
        window.reset();
        w = nullptr;
        settle();
        LoadSettings(Settings(), AppPath(), screenTwips().width(), screenTwips().height());
    }
}

// What the window shows of its panes and bars, in the form's pixels, and the
// bars' places in twips.
std::vector<std::pair<std::string, std::string>> panesShown(const DesignerWindow& w) {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const QWidget* pane : std::initializer_list<const QWidget*>{
             w.treePane, w.designTree, w.catalogueList, w.propertyGrid, w.warningsPanel,
             w.treeCatalogueSplitter->bar(), w.catalogueGridSplitter->bar(),
             w.warningsSplitter->bar(), w.mainStatusBar})
        shown.emplace_back(
            pane->objectName().toStdString(),
            ::testing::PrintToString(QRect(pane->mapTo(w.form, QPoint(0, 0)), pane->size())));
    shown.emplace_back("bars in twips",
                       std::to_string(w.treeCatalogueSplitter->SplitterLeft()) + ", " +
                           std::to_string(w.catalogueGridSplitter->SplitterLeft()) + ", " +
                           std::to_string(w.warningsSplitter->SplitterTop()));
    return shown;
}

// A size below the smallest, forced by a window manager that grants any
// size, changes nothing: made the size it had before, the window shows its
// panes and bars to the pixel where they were.
TEST_F(WindowManagerTest, ASizeBelowItsSmallestLeavesTheLayoutOfTheSizeBeforeAsItWas) {
    if (!WindowManagerDisplay::installed("icewm"))
        GTEST_SKIP() << "icewm is not installed";
    const OtherWindowManager icewm("icewm");
    ASSERT_EQ(icewm.whyNot(), "");
    struct Case {
        QSize size, forced;
    };
    const std::vector<Case> cases = {
        {{1000, 800}, {400, 300}}, {{1000, 800}, {300, 700}}, {{1000, 800}, {900, 300}},
        {{648, 526}, {400, 300}},  {{900, 700}, {200, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.size.width() << " x " << c.size.height() << " forced to "
                     << c.forced.width() << " x " << c.forced.height());
        DesignerWindow& w = openFramed();
        resizeByWindowManager(w, c.size);
        const auto before = panesShown(w);
        resizeByWindowManager(w, c.forced);
        resizeByWindowManager(w, c.size);
        ASSERT_EQ(w.size(), c.size);
        EXPECT_EQ(panesShown(w), before);
        window.reset();
        settle();
    }
}

TEST_F(WindowManagerTest, AfterF5InTheGridsEditorTheKeysGoOnInTheGrid) {
    DesignerWindow& w = openFramed();
    PropertyGrid* g = w.propertyGrid;
    const int16_t emptySpace = rowKeyed("EmptySpace");
    ASSERT_GT(emptySpace, 0);
    const QPoint cell =
        g->viewport()->mapToGlobal(g->visualRect(g->model()->index(emptySpace - 1, 0)).center());
    xdo({"mousemove", QString::number(cell.x()), QString::number(cell.y())});
    xdo({"click", "1"});
    ASSERT_TRUE(waitUntil([&] { return grid().CurrentRow() == emptySpace; }));
    key("Return");
    ASSERT_TRUE(waitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }));
    key("ctrl+a");
    xdo({"type", "12"});
    key("F5");
    EXPECT_TRUE(waitUntil([&] { return component("1_").get("EmptySpace").toString() == "12"; }));
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == g; }));
    key("Down");
    int16_t first = 0;
    EXPECT_TRUE(waitUntil([&] { return (first = grid().CurrentRow()) > 0; }));
    key("Down");
    EXPECT_TRUE(waitUntil([&] { return grid().CurrentRow() > first; }));
}

// Runs `meanwhile` once, inside the next recalculation.
class MeanwhileEngine : public DesignEngine {
public:
    static inline std::function<void()> meanwhile;
    void RecalculateVehicle() override {
        if (std::function<void()> f = std::exchange(meanwhile, nullptr))
            f();
        DesignEngine::RecalculateVehicle();
    }
};

TEST_F(WindowManagerTest, WhatIsTypedOrClickedWhileTheWindowRecalculatesIsNotActedOn) {
    setDesignEngineFactory([] { return std::make_unique<MeanwhileEngine>(); });
    struct Restore {
        ~Restore() {
            MeanwhileEngine::meanwhile = nullptr;
            setDesignEngineFactory(nullptr);
        }
    } restore;
    DesignerWindow& w = openFramed();
    const QString turret = addUnderBody(14, "turret");
    ComponentTree* tree = w.designTree;
    const auto nodeAt = [&](const QString& key) {
        return tree->viewport()->mapToGlobal(tree->visualItemRect(tree->node(key)).center());
    };
    const auto clickAt = [](const QPoint& p) {
        xdo({"mousemove", QString::number(p.x()), QString::number(p.y())});
        xdo({"click", "1"});
    };
    clickAt(nodeAt(turret));
    ASSERT_TRUE(waitUntil([&] { return tree->selectedKey() == turret; }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == tree; }));
    Qt::CursorShape shown = Qt::ArrowCursor;
    bool ran = false;
    // The events of the display run meanwhile: Delete would delete the
    // turret, the click select the body.
    MeanwhileEngine::meanwhile = [&] {
        shown = w.windowHandle()->cursor().shape();
        key("Delete");
        clickAt(nodeAt("1_"));
        ran = true;
    };
    key("F5");
    ASSERT_TRUE(waitUntil([&] { return ran; }));
    settle(300);
    EXPECT_EQ(shown, Qt::WaitCursor);
    EXPECT_NE(w.windowHandle()->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(tree->contains(turret));
    EXPECT_EQ(tree->selectedKey(), turret);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    // Once it is done they are.
    key("Delete");
    EXPECT_TRUE(waitUntil([&] { return !tree->contains(turret); }));
}

// The program's first window bears what is done once (the platform's
// connection, fonts, the window manager's first frame), which on a loaded
// machine can outlast a test's wait: a plain window, shown and framed first,
// bears it instead. A window manager can leave a map request of a window
// that appears while it comes up unanswered until some other event reaches
// it: a window still not framed after a while is shown again, which is
// answered at once. A window manager that frames none has not come up.
std::string firstWindowFramed() {
    QLabel first("Corvanta");
    first.show();
    QElapsedTimer t, sinceShown;
    t.start();
    sinceShown.start();
    const auto framed = [&] {
        return first.windowHandle() && first.windowHandle()->isExposed() &&
               first.frameGeometry() != first.geometry();
    };
    while (!framed() && t.elapsed() < 1000 * WindowManagerDisplay::startSeconds()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!framed() && sinceShown.elapsed() > 2000) {
            first.hide();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            first.show();
            std::fprintf(stderr, "the first window was shown again after %lld ms unframed\n",
                         static_cast<long long>(t.elapsed()));
            sinceShown.restart();
        }
    }
    return framed() ? ""
                    : "the window manager framed no window within " +
                          std::to_string(WindowManagerDisplay::startSeconds()) + " s";
}

} // namespace

// The display and its window manager come up before the application, which
// connects to them; listing the tests needs neither.
int main(int argc, char** argv) {
    corvanta::testing::TestHome::install();
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<corvanta::testing::WindowManagerDisplay> display;
    if (::testing::GTEST_FLAG(list_tests)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        display = std::make_unique<corvanta::testing::WindowManagerDisplay>();
        gDisplay = display.get();
        qputenv("QT_QPA_PLATFORM", display->running() ? "xcb" : "offscreen");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        std::unique_ptr<CloseRequests> closeRequests;
        if (display && display->running()) {
            closeRequests = std::make_unique<CloseRequests>(display->atom("WM_PROTOCOLS"),
                                                            display->atom("WM_DELETE_WINDOW"));
            gCloseRequests = closeRequests.get();
            app.installNativeEventFilter(gCloseRequests);
            gNotReady = firstWindowFramed();
        }
        result = RUN_ALL_TESTS();
        gCloseRequests = nullptr;
    }
    display.reset();
    return result;
}
