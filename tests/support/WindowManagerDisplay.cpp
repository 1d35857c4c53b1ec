#include "WindowManagerDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace corvanta::testing {

namespace {

// How long the server and the window manager may take to come up. On a
// loaded machine their start alone can take several seconds, and a display
// that does not come up fails every window test: the bound is generous.
constexpr std::chrono::seconds kStartTime(60);

bool installed(const std::string& program) {
    const std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

pid_t spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Descriptors without close-on-exec (the server's display pipe) are
    // inherited.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their chatter is not the test's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// Whether the child has ended; one that has is reaped and its id forgotten,
// so that nothing is ever sent to a number the system may have given again.
bool ended(pid_t& pid) {
    if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == pid)
        pid = -1;
    return pid <= 0;
}

// Whether a window manager has taken the display: it names its check
// window on the root window.
bool managed() {
    FILE* p = ::popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (!p)
        return false;
    char line[256] = {};
    const bool named = std::fgets(line, sizeof line, p) &&
                       std::string(line).find("window id") != std::string::npos;
    ::pclose(p);
    return named;
}

} // namespace

WindowManagerDisplay::WindowManagerDisplay() {
    for (const char* program : {"Xvfb", "openbox", "xprop", "xdotool"})
        if (!installed(program)) {
            m_whyNot = std::string(program) + " is not installed";
            return;
        }
    m_toolsInstalled = true;
    const auto deadline = std::chrono::steady_clock::now() + kStartTime;
    const auto msLeft = [&] {
        return static_cast<int>(
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - std::chrono::steady_clock::now())
                                       .count()));
    };
    // The server writes its display number to the pipe once it takes
    // connections.
    int fds[2];
    if (::pipe(fds) != 0) {
        m_whyNot = "no pipe";
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_server = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"});
    ::close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, msLeft()) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty() || c != '\n') {
        m_whyNot = ended(m_server) ? "Xvfb ended before it took connections"
                                   : "Xvfb did not take connections within " +
                                         std::to_string(kStartTime.count()) + " s";
        stop(m_server);
        m_server = -1;
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    m_wm = spawn({"openbox", "--sm-disable"});
    // Bounded by the clock, not by a count of looks: on a loaded machine each
    // look itself can take long.
    bool up = false;
    while (!ended(m_wm) && !(up = managed()) && msLeft() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!up) {
        m_whyNot = ended(m_wm) ? "openbox ended before it managed the display"
                               : "openbox did not manage the display within " +
                                     std::to_string(kStartTime.count()) + " s";
        stop(m_wm);
        m_wm = -1;
    }
}

int WindowManagerDisplay::startSeconds() {
    return static_cast<int>(kStartTime.count());
}

WindowManagerDisplay::~WindowManagerDisplay() {
    stop(m_wm);
    stop(m_server);
}

} // namespace corvanta::testing
