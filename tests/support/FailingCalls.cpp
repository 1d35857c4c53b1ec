#include "support/FailingCalls.h"

#include <cerrno>
#include <cstddef>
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
    bool happened = false;
};

struct State {
    bool armed = false;
    int counts[5] = {};
    std::vector<Planned> planned;
};

State& state() {
    static State s;
    return s;
}

// The error the next call of this kind is to fail with; 0: it goes through.
int nextFailure(SystemCall call) {
    State& s = state();
    if (!s.armed)
        return 0;
    const int n = ++s.counts[static_cast<int>(call)];
    for (Planned& p : s.planned) {
        if (p.call == call && p.nth == n) {
            p.happened = true;
            return p.error;
        }
    }
    return 0;
}

} // namespace

FailingCalls::FailingCalls() {
    state() = State{};
    state().armed = true;
}

FailingCalls::~FailingCalls() {
    state() = State{};
}

void FailingCalls::fail(SystemCall call, int nth, int error) {
    state().planned.push_back({call, nth, error});
}

int FailingCalls::failed() const {
    int n = 0;
    for (const Planned& p : state().planned)
        n += p.happened ? 1 : 0;
    return n;
}

} // namespace corvanta::testing

using corvanta::testing::FailingCalls;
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

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    const int error = nextFailure(SystemCall::Write);
    if (error == FailingCalls::kShort)
        return __real_write(fd, data, size > 1 ? size / 2 : size);
    if (error) {
        errno = error;
        return -1;
    }
    return __real_write(fd, data, size);
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    const int error = nextFailure(SystemCall::Fallocate);
    if (error) {
        __real_posix_fallocate(fd, offset, length);
        return error;
    }
    return __real_posix_fallocate(fd, offset, length);
}

int __wrap_ftruncate(int fd, off_t length) {
    const int error = nextFailure(SystemCall::Ftruncate);
    if (error) {
        errno = error;
        return -1;
    }
    return __real_ftruncate(fd, length);
}

int __wrap_fsync(int fd) {
    const int error = nextFailure(SystemCall::Fsync);
    if (error) {
        errno = error;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_close(int fd) {
    const int error = nextFailure(SystemCall::Close);
    if (error) {
        __real_close(fd);
        errno = error;
        return -1;
    }
    return __real_close(fd);
}

} // extern "C"
