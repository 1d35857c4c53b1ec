#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace corvanta::testing {

// Holds the test to a file size limit until the guard ends, as a user's
// limit (ulimit -f) holds the program. A write or reservation past the limit
// then fails with "File too large"; the signal the system sends with it is
// ignored meanwhile, or it would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &m_savedLimit) != 0)
            return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        if (::sigaction(SIGXFSZ, &ignore, &m_savedAction) != 0)
            return;
        m_signalSet = true;
        rlimit limit = m_savedLimit;
        limit.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        // The limit goes first: no write may meet it once the signal counts again.
        if (m_ok)
            ::setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        if (m_signalSet)
            ::sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (its hard limit is lower).
    bool ok() const { return m_ok; }

private:
    rlimit m_savedLimit{};
    struct sigaction m_savedAction {};
    bool m_signalSet = false;
    bool m_ok = false;
};

} // namespace corvanta::testing
