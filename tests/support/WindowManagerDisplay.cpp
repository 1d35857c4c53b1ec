#include "WindowManagerDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace corvanta::testing {

namespace {

using Clock = std::chrono::steady_clock;

// How long the server and the window manager may take to come up. On a
// loaded machine their start alone can take several seconds, and a display
// that does not come up fails every window test: the bound is generous.
constexpr std::chrono::seconds kStartTime(60);

// Milliseconds left until `deadline`, never negative.
int msLeft(Clock::time_point deadline) {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

// Starts a program with its output going to `log` ("" for none). Descriptors
// without close-on-exec (the server's display pipe) are inherited.
pid_t spawn(std::vector<std::string> args, const std::string& log = "") {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const char* out = log.empty() ? "/dev/null" : log.c_str();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// Whether the child has ended; one that has is reaped and its id forgotten,
// so that nothing is ever sent to a number the system may have given again.
// `status` takes how it ended.
bool ended(pid_t& pid, std::string* status = nullptr) {
    int raw = 0;
    if (pid > 0 && ::waitpid(pid, &raw, WNOHANG) == pid) {
        pid = -1;
        if (status)
            *status = WIFEXITED(raw) ? "status " + std::to_string(WEXITSTATUS(raw))
                                     : "signal " + std::to_string(WTERMSIG(raw));
    }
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

// A window manager that ended leaves its check window named on the root
// window, where the next one's readiness is read.
void forgetCheckWindow() {
    std::system("xprop -root -remove _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1");
}

// The last line a program wrote to its log, for a failure's message.
std::string lastLine(const std::string& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last.empty() ? "" : " (\"" + last + "\")";
}

} // namespace

bool WindowManagerDisplay::installed(const std::string& program) {
    const std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

WindowManagerDisplay::WindowManagerDisplay(const std::string& windowManager) {
    for (const std::string& program :
         {std::string("Xvfb"), windowManager, std::string("xprop"), std::string("xdotool")})
        if (!installed(program)) {
            m_whyNot = program + " is not installed";
            return;
        }
    m_toolsInstalled = true;
    char folder[] = "/tmp/corvanta-display-XXXXXX";
    if (!::mkdtemp(folder)) {
        m_whyNot = "no folder for the display's files";
        return;
    }
    m_folder = folder;
    const auto deadline = Clock::now() + kStartTime;
    // The server writes its display number to the pipe once it takes
    // connections. One that ends first (a display number taken at the same
    // moment by another test's server) is started again.
    std::string number;
    while (number.empty() && msLeft(deadline) > 0) {
        int fds[2];
        if (::pipe(fds) != 0) {
            m_whyNot = "no pipe";
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        m_server = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                          "1280x1024x24", "-nolisten", "tcp"},
                         m_folder + "/server.log");
        ::close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        std::string read;
        while (::poll(&ready, 1, msLeft(deadline)) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            read += c;
        ::close(fds[0]);
        if (!read.empty() && c == '\n') {
            number = read;
        } else if (ended(m_server)) {
            m_whyNot = "Xvfb ended before it took connections" + lastLine(m_folder + "/server.log");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } else {
            m_whyNot =
                "Xvfb did not take connections within " + std::to_string(kStartTime.count()) + " s";
            stop(m_server);
        }
    }
    if (number.empty())
        return;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    startWindowManager(windowManager);
}

bool WindowManagerDisplay::startWindowManager(const std::string& program) {
    const auto deadline = Clock::now() + kStartTime;
    const std::string log = m_folder + "/" + program + ".log";
    const std::string readyMark = m_folder + "/" + program + ".ready";
    int starts = 0;
    std::string how;
    // A window manager can end right after it starts when the machine is
    // loaded; it is then started again, for as long as its time allows.
    while (msLeft(deadline) > 0) {
        std::filesystem::remove(readyMark);
        std::vector<std::string> args{program};
        if (program == "openbox") {
            // openbox runs its start-up command once it manages the screen:
            // the mark says it is ready for the first window.
            args.insert(args.end(), {"--sm-disable", "--startup", "touch " + readyMark});
        }
        m_wm = spawn(args, log);
        ++starts;
        const bool marks = program == "openbox";
        // Bounded by the clock, not by a count of looks: on a loaded machine
        // each look itself can take long.
        bool up = false;
        while (!ended(m_wm, &how) && msLeft(deadline) > 0 &&
               !(up = (!marks || std::filesystem::exists(readyMark)) && managed()))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (up) {
            if (starts > 1) // worth knowing when a run is slow
                std::fprintf(stderr, "%s came up at its start %d; the one before ended with %s%s\n",
                             program.c_str(), starts, how.c_str(), lastLine(log).c_str());
            m_wmName = program;
            m_whyNot.clear();
            return true;
        }
        if (m_wm > 0)
            break; // still running, but its time is up
        forgetCheckWindow();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    m_whyNot = m_wm > 0
                   ? program + " did not manage the display within " +
                         std::to_string(kStartTime.count()) + " s"
                   : program + " ended before it managed the display, " + std::to_string(starts) +
                         " starts, the last with " + how + lastLine(log);
    stopWindowManager();
    return false;
}

void WindowManagerDisplay::stopWindowManager() {
    stop(m_wm);
    m_wmName.clear();
    if (m_server > 0)
        forgetCheckWindow();
}

bool WindowManagerDisplay::switchTo(const std::string& program) {
    if (m_server <= 0)
        return false;
    if (!installed(program)) {
        m_whyNot = program + " is not installed";
        return false;
    }
    stopWindowManager();
    return startWindowManager(program);
}

int WindowManagerDisplay::startSeconds() {
    return static_cast<int>(kStartTime.count());
}

bool WindowManagerDisplay::connectToDisplay() {
    if (m_connection)
        return true;
    if (m_server <= 0)
        return false;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    m_probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    m_connection = c;
    return true;
}

std::uint32_t WindowManagerDisplay::atom(const std::string& name) {
    if (!connectToDisplay())
        return 0;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
        nullptr);
    const std::uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

bool WindowManagerDisplay::waitForWindowManager() {
    if (!connectToDisplay()) {
        m_whyNot = "no connection to the display";
        return false;
    }
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    // The answer of an earlier request is taken away first: the server
    // handles the removal before the request, and the answer after it.
    xcb_delete_property(m_connection, m_probe, extents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = m_probe;
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_send_event(m_connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(m_connection);
    const auto deadline = Clock::now() + kStartTime;
    do {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool answered = reply && reply->value_len == 4;
        std::free(reply);
        if (answered)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (msLeft(deadline) > 0);
    m_whyNot = m_wmName + " did not answer within " + std::to_string(kStartTime.count()) + " s";
    return false;
}

bool WindowManagerDisplay::maximised(std::uint32_t window) {
    if (!connectToDisplay())
        return false;
    const xcb_atom_t vertically = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontally = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr);
    bool vertical = false, horizontal = false;
    if (reply && reply->format == 32) {
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            vertical = vertical || states[i] == vertically;
            horizontal = horizontal || states[i] == horizontally;
        }
    }
    std::free(reply);
    return vertical && horizontal;
}

namespace {

// The first four CARDINALs of a window's property, or none.
std::vector<std::uint32_t> fourCardinals(xcb_connection_t* c, xcb_window_t window,
                                         xcb_atom_t name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32 && reply->value_len == 4) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(v, v + 4);
    }
    std::free(reply);
    return values;
}

} // namespace

WindowManagerDisplay::Area WindowManagerDisplay::frame(std::uint32_t window) {
    if (!connectToDisplay())
        return {};
    const std::vector<std::uint32_t> extents =
        fourCardinals(m_connection, window, atom("_NET_FRAME_EXTENTS"));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, root, 0, 0), nullptr);
    Area a;
    if (extents.size() == 4 && geometry && place) {
        // The extents are left, right, top, bottom.
        a.left = place->dst_x - static_cast<int>(extents[0]);
        a.top = place->dst_y - static_cast<int>(extents[2]);
        a.width = geometry->width + static_cast<int>(extents[0] + extents[1]);
        a.height = geometry->height + static_cast<int>(extents[2] + extents[3]);
    }
    std::free(geometry);
    std::free(place);
    return a;
}

WindowManagerDisplay::Area WindowManagerDisplay::workArea() {
    if (!connectToDisplay())
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::vector<std::uint32_t> v = fourCardinals(m_connection, root, atom("_NET_WORKAREA"));
    if (v.size() != 4)
        return {};
    return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3])};
}

WindowManagerDisplay::~WindowManagerDisplay() {
    if (m_connection)
        xcb_disconnect(m_connection);
    stopWindowManager();
    stop(m_server);
    if (!m_folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
}

} // namespace corvanta::testing
