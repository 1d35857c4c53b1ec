#include "TestHome.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace corvanta::testing {

namespace {

std::string g_root;

// Removes the folder when the program ends, after every test and Qt itself.
struct RemoveAtExit {
    ~RemoveAtExit() {
        if (g_root.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(g_root, ec);
    }
};

void makeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The runtime folder must be the user's alone, or Qt and the desktop's
    // libraries refuse it.
    ::chmod(path.c_str(), 0700);
}

} // namespace

void TestHome::install() {
    if (!g_root.empty())
        return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvanta-test-home-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        std::perror("corvanta tests: cannot create a temporary home");
        std::exit(1);
    }
    g_root = name.data();
    static RemoveAtExit remover;

    const std::string runtime = g_root + "/runtime";
    const std::vector<std::pair<const char*, std::string>> folders = {
        {"HOME", home()},
        {"XDG_CONFIG_HOME", configHome()},
        {"XDG_DATA_HOME", dataHome()},
        {"XDG_CACHE_HOME", g_root + "/home/.cache"},
        {"XDG_STATE_HOME", g_root + "/home/.local/state"},
        {"XDG_RUNTIME_DIR", runtime},
    };
    for (const auto& [variable, path] : folders) {
        makeFolder(path);
        ::setenv(variable, path.c_str(), 1);
    }
    // A bus address where nothing listens: launching an application through
    // the desktop then never activates one of the user's own applications.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime + "/no-bus").c_str(), 1);
}

const std::string& TestHome::root() {
    return g_root;
}

std::string TestHome::home() {
    return g_root + "/home";
}

std::string TestHome::configHome() {
    return g_root + "/home/.config";
}

std::string TestHome::dataHome() {
    return g_root + "/home/.local/share";
}

} // namespace corvanta::testing
