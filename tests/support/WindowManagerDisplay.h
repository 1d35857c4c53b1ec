#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

struct xcb_connection_t;

namespace corvanta::testing {

// An X display of the test program's own with a real window manager on it:
// Xvfb on a free display number and a window manager (openbox unless told
// otherwise) managing it. DISPLAY names it while it lives. Where a tool it
// needs is not installed nothing runs and toolsInstalled() says so; where
// they are but the display or the window manager does not come up within its
// time, running() is false and whyNot() says what was seen.
//
// On a loaded machine a window manager can end right after it starts, or
// take long to come up: it is started again until its time is up, so the
// display fails only where it really cannot come up.
class WindowManagerDisplay {
public:
    explicit WindowManagerDisplay(const std::string& windowManager = "openbox");
    // Stops the window manager and the server.
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    bool toolsInstalled() const { return m_toolsInstalled; }
    bool running() const { return m_wm > 0; }
    // Why it does not run; "" when it does.
    const std::string& whyNot() const { return m_whyNot; }
    // The window manager now managing the display ("" when none).
    const std::string& windowManager() const { return m_wmName; }
    // Whether the window manager `program` is installed.
    static bool installed(const std::string& program);
    // Stops the window manager and starts `program` in its place, within the
    // start time; false, with whyNot() saying why, where it does not come up.
    bool switchTo(const std::string& program);
    // The time the server and the window manager have to come up, in
    // seconds; the first window's frame is given as long.
    static int startSeconds();

    // Returns once the window manager has handled all that reached the
    // display before the call (a key, a click, a request): it answers a
    // request for the frame an unmapped window would get, which it takes in
    // turn after them. False, with whyNot() saying so, where it gives no
    // answer within the start time.
    bool waitForWindowManager();
    // Whether the window manager has the window maximised, by the state it
    // gives it (_NET_WM_STATE).
    bool maximised(std::uint32_t window);
    // The display's number for the atom `name` (0 where there is no display).
    std::uint32_t atom(const std::string& name);

    // A rectangle on the screen, in pixels.
    struct Area {
        int left = 0, top = 0, width = 0, height = 0;
    };
    // The window's frame as the server and the window manager have it now:
    // the window's place on the screen widened by the frame extents the
    // window manager gives it (_NET_FRAME_EXTENTS). Empty where the window
    // has no such extents.
    Area frame(std::uint32_t window);
    // The screen's area the window manager gives windows (_NET_WORKAREA of
    // the first desktop; empty where it names none).
    Area workArea();

private:
    bool startWindowManager(const std::string& program);
    void stopWindowManager();
    // A connection of the display's own, opened on first use, with a window
    // that is never mapped for the window manager's answers.
    bool connectToDisplay();

    bool m_toolsInstalled = false;
    pid_t m_server = -1;
    pid_t m_wm = -1;
    std::string m_wmName;
    std::string m_folder; // private files: the window manager's log and its ready mark
    std::string m_whyNot;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_probe = 0;
};

} // namespace corvanta::testing
