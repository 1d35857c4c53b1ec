/*
 * Starts a dbus-daemon as a child process, reads the address it prints through a pipe, and points
 * DBUS_SESSION_BUS_ADDRESS at it. The pid is stored only once that address has arrived, so a
 * positive pid means a usable bus, and the signalling methods do nothing without one. The
 * destructor resumes a stopped daemon, ends it, and then restores the environment.
 */
#include "PrivateSessionBus.h"

// GLib's headers alone: no Qt header here.
#include <gio/gio.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace corvanta::testing {

PrivateSessionBus::PrivateSessionBus(const std::string& folder) {
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        // Kept apart from the text so that a variable set to "" is restored as "", not unset.
        m_hadAddress = true;
        m_oldAddress = old;
    }
    // Tests may narrow PATH down to stubs: the system's folders come first.
    gchar* daemon = nullptr;
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        gchar* candidate = g_build_filename(folder, "dbus-daemon", nullptr);
        if (g_file_test(candidate, G_FILE_TEST_IS_EXECUTABLE)) {
            daemon = candidate;
            break;
        }
        g_free(candidate);
    }
    if (!daemon)
        daemon = g_find_program_in_path("dbus-daemon");
    if (!daemon)
        return;
    const std::string listen = "--address=unix:path=" + folder + "/bus";
    gchar* argv[] = {daemon,
                     const_cast<gchar*>("--session"),
                     const_cast<gchar*>("--nofork"),
                     const_cast<gchar*>("--print-address=1"),
                     const_cast<gchar*>(listen.c_str()),
                     nullptr};
    GPid pid = 0;
    int out = -1;
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would reap the child itself, and the waitpid calls
    // here could not collect it.
    const bool started = g_spawn_async_with_pipes(
        nullptr, argv, nullptr,
        static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
        nullptr, &pid, nullptr, &out, nullptr, nullptr);
    g_free(daemon);
    if (!started)
        return;
    // The daemon prints its address once it listens.
    std::string address;
    char c = 0;
    // Blocks until a newline or the end of the pipe; a daemon that exits without printing leaves
    // the address empty.
    while (::read(out, &c, 1) == 1 && c != '\n')
        address += c;
    ::close(out);
    if (address.empty()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return;
    }
    m_pid = pid;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
    if (m_pid > 0) {
        // A stopped daemon would neither answer g_bus_get_sync nor act on SIGTERM, so waitpid
        // would hang.
        wake();
        // The process's bus connection ends the process when its bus closes,
        // unless told otherwise.
        if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(bus, FALSE);
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
            g_object_unref(bus);
        } else {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    if (m_hadAddress)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_oldAddress.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void PrivateSessionBus::silence() {
    // The stopped daemon keeps its socket open, so callers wait for replies instead of seeing a
    // disconnect.
    if (m_pid > 0)
        ::kill(m_pid, SIGSTOP);
}

void PrivateSessionBus::wake() {
    if (m_pid > 0)
        ::kill(m_pid, SIGCONT);
}

} // namespace corvanta::testing
