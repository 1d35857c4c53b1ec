#pragma once

#include <string>

namespace corvanta::testing {

// A home of the test program's own: HOME and the XDG configuration, data,
// cache, state and runtime folders point into one temporary folder, created
// before Qt starts and removed when the program ends. So nothing a test runs
// (file-dialog history, audio clients, the desktop's association files)
// writes into the user's home, and no test reaches the user's session bus.
// Tests that need other folders still set them for themselves.
class TestHome {
public:
    // Call first in main, before Qt or any desktop library reads the
    // environment. A second call changes nothing.
    static void install();

    // The temporary folder; "" before install().
    static const std::string& root();
    // Its sub-folders, as the environment names them.
    static std::string home();       // HOME
    static std::string configHome(); // XDG_CONFIG_HOME
    static std::string dataHome();   // XDG_DATA_HOME
};

} // namespace corvanta::testing
