#include "support/FailingCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace corvanta::testing {

namespace {

struct Planned {
    SystemCall call;
    int nth;
    int error;
    std::function<void()> meanwhile;
    bool happened = false;
};

struct State {
    // Set last, so that another thread that sees it sees the owner too.
    std::atomic<bool> armed = false;
    std::thread::id owner;
    int counts[static_cast<int>(SystemCall::Dup) + 1] = {};
    std::vector<Planned> planned;
    std::vector<FailingCalls::Made> made;
};

State& state() {
    static State s;
    return s;
}

// Nothing planned, nothing counted; disarmed first.
void reset() {
    State& s = state();
    s.armed = false;
    for (int& n : s.counts)
        n = 0;
    s.planned.clear();
    s.made.clear();
}

// The error the next call of this kind is to fail with; 0: it goes through.
int nextFailure(SystemCall call) {
    State& s = state();
    // Other threads (a toolkit's own) go their way untouched and uncounted.
    if (!s.armed || std::this_thread::get_id() != s.owner)
        return 0;
    const int n = ++s.counts[static_cast<int>(call)];
    for (Planned& p : s.planned) {
        if (p.call == call && p.nth == n) {
            p.happened = true;
            s.made.push_back({call, p.error != FailingCalls::kShort});
            return p.error;
        }
    }
    s.made.push_back({call, false});
    return 0;
}

// Runs what is to happen as the `nth` call of `call` fails, unwrapped.
void meanwhile(SystemCall call) {
    State& s = state();
    for (const Planned& p : s.planned) {
        if (p.call == call && p.nth == s.counts[static_cast<int>(call)] && p.meanwhile) {
            s.armed = false;
            p.meanwhile();
            s.armed = true;
        }
    }
}

} // namespace

FailingCalls::FailingCalls() {
    reset();
    state().owner = std::this_thread::get_id();
    state().armed = true;
}

FailingCalls::~FailingCalls() {
    reset();
}

void FailingCalls::fail(SystemCall call, int nth, int error, std::function<void()> meanwhile) {
    state().planned.push_back({call, nth, error, std::move(meanwhile)});
}

int FailingCalls::failed() const {
    int n = 0;
    for (const Planned& p : state().planned)
        n += p.happened ? 1 : 0;
    return n;
}

std::vector<FailingCalls::Made> FailingCalls::made() const {
    return state().made;
}

} // namespace corvanta::testing

using corvanta::testing::FailingCalls;
using corvanta::testing::meanwhile;
using corvanta::testing::nextFailure;
using corvanta::testing::SystemCall;

// The linker's --wrap sends every call of the program's objects here, and
// the __real_ names to the system's own.
extern "C" {

ssize_t __real_write(int fd, const void* data, size_t size);
int __real_posix_fallocate(int fd, off_t offset, off_t length);
int __real_ftruncate(int fd, off_t length);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_fcntl(int fd, int command, ...);

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    const int error = nextFailure(SystemCall::Write);
    if (error == FailingCalls::kShort)
        return __real_write(fd, data, size > 1 ? size / 2 : size);
    if (error) {
        meanwhile(SystemCall::Write);
        errno = error;
        return -1;
    }
    return __real_write(fd, data, size);
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    const int error = nextFailure(SystemCall::Fallocate);
    if (error) {
        __real_posix_fallocate(fd, offset, length);
        meanwhile(SystemCall::Fallocate);
        return error;
    }
    return __real_posix_fallocate(fd, offset, length);
}

int __wrap_ftruncate(int fd, off_t length) {
    const int error = nextFailure(SystemCall::Ftruncate);
    if (error) {
        meanwhile(SystemCall::Ftruncate);
        errno = error;
        return -1;
    }
    return __real_ftruncate(fd, length);
}

int __wrap_fsync(int fd) {
    const int error = nextFailure(SystemCall::Fsync);
    if (error) {
        meanwhile(SystemCall::Fsync);
        errno = error;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_close(int fd) {
    const int error = nextFailure(SystemCall::Close);
    if (error) {
        __real_close(fd);
        meanwhile(SystemCall::Close);
        errno = error;
        return -1;
    }
    return __real_close(fd);
}

// fcntl's third argument is taken as the system's own fcntl takes it: as a
// pointer, whatever the command, present or not.
int __wrap_fcntl(int fd, int command, ...) {
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    if (command == F_DUPFD || command == F_DUPFD_CLOEXEC) {
        const int error = nextFailure(SystemCall::Dup);
        if (error) {
            meanwhile(SystemCall::Dup);
            errno = error;
            return -1;
        }
    }
    return __real_fcntl(fd, command, argument);
}

} // extern "C"
