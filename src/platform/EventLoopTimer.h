#pragma once

#include <functional>

namespace corvanta {

// A timer of the thread's Qt event loop for code that includes no Qt header
// (GLib's headers and Qt's clash on "signals").
class EventLoopTimer {
public:
    // Calls `tick` every `intervalMs` milliseconds from the event loop until
    // it returns false. The timer waits while `tick` runs, so a `tick` that
    // runs a nested event loop (a message box) is never entered twice.
    static void repeat(int intervalMs, std::function<bool()> tick);
};

} // namespace corvanta
