#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>

namespace corvanta::testing {

// A real file system of its own, a tmpfs of `bytes`, mounted in a new
// temporary folder for the life of the guard, so that a test can fill it as
// a user's disk fills. Only root may mount: elsewhere ok() is false and
// whyNot() says why. The mount goes when the guard ends, however the test
// ends; a mount that something still holds is detached all the same.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes = 256 * 1024) {
        if (::geteuid() != 0) {
            m_whyNot = "only root can mount a file system of the test's own";
            return;
        }
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvanta-small-fs-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            m_whyNot = std::string("no folder to mount in: ") + std::strerror(errno);
            return;
        }
        m_path = name.data();
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("corvanta-test", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.c_str()) != 0) {
            m_whyNot = std::string("a tmpfs could not be mounted: ") + std::strerror(errno);
            ::rmdir(m_path.c_str());
            m_path.clear();
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem() {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool ok() const { return m_mounted; }
    const std::string& whyNot() const { return m_whyNot; }
    // The folder it is mounted in.
    const std::string& path() const { return m_path; }

    // Takes every byte still free into a file of its own, so that the next
    // byte written anywhere on it finds no room. Whether it is full.
    bool fill() {
        const std::string filler = m_path + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        for (std::size_t size = block.size(); size > 0;) {
            const ssize_t n = ::write(fd, block.data(), size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                size = errno == ENOSPC ? size / 2 : 0;
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Gives the room fill() took back.
    void unfill() { ::unlink((m_path + "/filler").c_str()); }

private:
    std::string m_path;
    std::string m_whyNot;
    bool m_mounted = false;
};

} // namespace corvanta::testing
