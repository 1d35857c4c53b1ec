#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

namespace corvanta::testing {

// Runs a stretch of a test as a user without special rights, so that file
// permissions hold as they hold for the program's users. Under root the
// effective user becomes "nobody" until the guard ends (root may write any
// file, so a read-only file would prove nothing); any other user already is
// such a user and is left as it is.
class UnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNoGroup = 65534;

    // The user and group the guarded stretch runs as.
    static uid_t uid() { return ::getuid() == 0 ? kNobody : ::getuid(); }
    static gid_t gid() { return ::getuid() == 0 ? kNoGroup : ::getgid(); }
    // Only root can give a file to another owner, so only then can a test
    // make files that belong to someone else than the guarded user.
    static bool canMakeOthersFiles() { return ::getuid() == 0; }

    UnprivilegedUser() {
        if (::geteuid() != 0) {
            m_ok = true;
            return;
        }
        const int n = ::getgroups(0, nullptr);
        m_groups.resize(static_cast<std::size_t>(n > 0 ? n : 0));
        if (n > 0)
            ::getgroups(n, m_groups.data());
        m_dropped =
            ::setgroups(0, nullptr) == 0 && ::setegid(kNoGroup) == 0 && ::seteuid(kNobody) == 0;
        m_ok = m_dropped;
        if (!m_dropped)
            restore();
    }
    ~UnprivilegedUser() {
        if (m_dropped)
            restore();
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when the rights could not be given up (the test should skip).
    bool ok() const { return m_ok; }
    // Whether a guard can be had here at all (a container may deny root the
    // change of user).
    static bool available() { return UnprivilegedUser().ok(); }

private:
    void restore() {
        // The saved user id is still root's, so root comes back.
        [[maybe_unused]] int r = ::seteuid(0);
        r = ::setegid(0);
        r = ::setgroups(m_groups.size(), m_groups.data());
    }

    std::vector<gid_t> m_groups;
    bool m_dropped = false;
    bool m_ok = false;
};

} // namespace corvanta::testing
