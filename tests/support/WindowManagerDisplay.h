#pragma once

#include <string>
#include <sys/types.h>

namespace corvanta::testing {

// An X display of the test program's own with a real window manager on it:
// Xvfb on a free display number and openbox managing it. DISPLAY names it
// while it lives. Where a tool it needs is not installed nothing runs and
// toolsInstalled() says so; where they are but the display or the window
// manager does not come up within its time, running() is false.
class WindowManagerDisplay {
public:
    WindowManagerDisplay();
    // Stops the window manager and the server.
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    bool toolsInstalled() const { return m_toolsInstalled; }
    bool running() const { return m_wm > 0; }
    // Why it does not run; "" when it does.
    const std::string& whyNot() const { return m_whyNot; }
    // The time the server and the window manager have to come up, in
    // seconds; the first window's frame is given as long.
    static int startSeconds();

private:
    bool m_toolsInstalled = false;
    pid_t m_server = -1;
    pid_t m_wm = -1;
    std::string m_whyNot;
};

} // namespace corvanta::testing
