#pragma once

#include <functional>
#include <vector>

namespace corvanta::testing {

// The system calls a test can make fail, as a failing disk or network share
// fails them. Dup is a second descriptor of an open file (fcntl F_DUPFD or
// F_DUPFD_CLOEXEC); fcntl's other commands are not counted.
enum class SystemCall { Write, Fallocate, Ftruncate, Fsync, Close, Dup };

// While the guard lives, the calls it is told of fail, one at a time, counted
// from the guard's start: the program's own calls of write, posix_fallocate,
// ftruncate, fsync, close and fcntl made on the thread that made the guard go
// through it. Only a test program linked with the corvanta_test_failing_calls
// library is so wrapped; elsewhere nothing fails, which failed() shows.
class FailingCalls {
public:
    // A write that takes only half of what it is given, not an error.
    static constexpr int kShort = -1;

    // One call made while the guard lives.
    struct Made {
        SystemCall call;
        bool failed;
    };

    FailingCalls();
    ~FailingCalls();
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // The `nth` call of `call` (1: the first) fails with `error` (an errno
    // value, or kShort). A failing reservation makes the file as long as
    // asked first, as one that stops part-way may; a failing close closes
    // the descriptor all the same, as the system does. `meanwhile` runs as
    // the call fails, as another program may act just then; the calls it
    // makes are neither counted nor failed.
    void fail(SystemCall call, int nth, int error, std::function<void()> meanwhile = {});

    // How many of the failures told have happened.
    int failed() const;

    // The calls made so far, in their order.
    std::vector<Made> made() const;
};

} // namespace corvanta::testing
