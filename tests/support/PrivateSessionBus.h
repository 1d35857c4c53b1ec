#pragma once

#include <string>
#include <sys/types.h>

namespace corvanta::testing {

// A session bus of the test's own: a dbus-daemon on a socket in `folder`,
// which the process's environment names while it lives. A test can make it
// fall silent (stopped, as a stuck or swapped-out daemon is) and wake it.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::string& folder);
    // Lets go of the process's connection to the bus (which would otherwise
    // end the process when the bus goes), stops the daemon and puts the old
    // address back.
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // False when no dbus-daemon could be started.
    bool running() const { return m_pid > 0; }
    void silence();
    void wake();

private:
    pid_t m_pid = -1;
    bool m_hadAddress = false;
    std::string m_oldAddress;
};

} // namespace corvanta::testing
