#include "platform/FileWriter.h"

#include "common/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

namespace fs = std::filesystem;

namespace {

Error accessError(const std::string& path, const std::string& what, int error) {
    return Error(err::PathFileAccessError, "Path/File access error: " + path + " " + what + " (" +
                                               std::strerror(error) + ")");
}

Error writeError(const std::string& path, int error) {
    return Error(err::DeviceIoError, "Device I/O error: " + path + " could not be written (" +
                                         std::strerror(error) + ")");
}

// Makes the written bytes durable before they replace anything; 0 or the
// cause. A file system that cannot sync is no failure.
int syncToDisk(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// Makes room for `size` bytes in the open file before any of its bytes
// change, so that a full disk, a quota or a file size limit refuses the write
// while the file is still whole. 0 or the cause; a reservation that fails
// part-way may have made the file longer, but its old bytes are untouched.
int reserve(int fd, off_t size) {
    if (size == 0)
        return 0;
    int error;
    do
        error = ::posix_fallocate(fd, 0, size);
    while (error == EINTR);
    // Where the file system can reserve nothing, the write goes on as before.
    if (error == EOPNOTSUPP || error == ENOSYS)
        return 0;
    return error;
}

// What a file written in place held before: its length, and where the user
// may read it the bytes the new ones cover; the tail past them stays in the
// file until the new bytes are synced.
struct OldContent {
    std::optional<std::string> bytes;
    off_t size = 0;
};

// Keeps the first `size` bytes of the open file, read without moving its
// offset: 0, or the cause of the failure, memory that cannot be had too. A
// file found shorter meanwhile is as long as what was read.
int keepOld(int fd, std::size_t size, OldContent& old) {
    std::string& bytes = old.bytes.emplace();
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        old.bytes.reset();
        return ENOMEM;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0) {
            bytes.resize(done);
            old.size = static_cast<off_t>(done);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Gives a file written in place its old content again after a failure:
// its old bytes where new ones may have been written over them, its old
// length, synced. As far as it goes: the failure to report is the one that
// made it needed.
void putBack(int fd, const OldContent& old, bool overwritten) {
    if (overwritten) {
        // Bytes it never read cannot be put back; the length alone would
        // keep nothing.
        if (!old.bytes)
            return;
        if (::lseek(fd, 0, SEEK_SET) == 0)
            FileWriter::writeAll(fd, *old.bytes);
    }
    [[maybe_unused]] const int cut = ::ftruncate(fd, old.size);
    syncToDisk(fd);
}

// The most links a chain may hold before it counts as a loop, as the system
// counts them.
constexpr int kMaxLinks = 40;

// The file a write goes to: `path` itself, or the file at the end of its
// chain of links, so that a link stays a link also when its file is gone. A
// relative link counts from the folder that holds it.
fs::path fileBehindLinks(const std::string& path) {
    fs::path file = path;
    std::error_code ec;
    for (int links = 0; fs::is_symlink(file, ec); ++links) {
        if (links == kMaxLinks)
            throw accessError(path, "could not be followed", ELOOP);
        const fs::path next = fs::read_symlink(file, ec);
        if (ec)
            throw accessError(path, "could not be followed", ec.value());
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return file;
}

} // namespace

FileWriter::FileWriter(const std::string& path) : m_path(path) {
    const fs::path target = fileBehindLinks(path);
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        const std::string linked =
            target != fs::path(path) ? " (it links to " + target.string() + ")" : "";
        throw Error(err::PathNotFound, "Path not found: " + path + linked);
    }
    if (target.filename().empty())
        throw Error(err::PathFileAccessError, "Path/File access error: " + path);

    m_file = target.string();
    struct stat old {};
    const bool exists = ::stat(m_file.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw Error(err::PathFileAccessError, "Path/File access error: " + path + " is not a file");
    // The move needs only the folder: without this test it would replace a
    // file the user may not write.
    if (exists && ::faccessat(AT_FDCWD, m_file.c_str(), W_OK, AT_EACCESS) != 0)
        throw accessError(path, "may not be written", errno);

    std::random_device seed;
    std::mt19937 rng(seed());
    for (int attempt = 0;; ++attempt) {
        // A short name of its own: the target's name may already be as long
        // as the file system allows.
        char own[16];
        std::snprintf(own, sizeof own, ".~%08x.tmp", static_cast<unsigned>(rng()));
        const std::string name = (folder / own).string();
        // Until it carries the old file's owner and mode, only the user may
        // read it.
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (m_fd >= 0) {
            m_newName = name;
            break;
        }
        const int error = errno;
        if (error == EEXIST && attempt < 20)
            continue;
        if (exists && (error == EACCES || error == EPERM))
            break; // the folder is closed: write in place
        throw accessError(path, "could not be created", error);
    }

    if (m_fd >= 0 && exists) {
        struct stat now {};
        bool kept = ::fstat(m_fd, &now) == 0;
        if (kept && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
            kept = ::fchown(m_fd, old.st_uid, old.st_gid) == 0;
        // After the owner: a change of owner clears the set-id bits.
        kept = kept && ::fchmod(m_fd, old.st_mode & 07777) == 0;
        if (!kept) {
            ::close(m_fd);
            ::unlink(m_newName.c_str());
            m_fd = -1;
            m_newName.clear();
        }
    }

    if (m_fd < 0) {
        // Read access lets the C library reserve space where the file system
        // cannot do it itself; a file the user may only write is written all
        // the same.
        m_fd = ::open(m_file.c_str(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0 && errno == EACCES)
            m_fd = ::open(m_file.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0)
            throw accessError(path, "could not be opened for writing", errno);
    }
}

FileWriter::~FileWriter() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_newName.empty())
        ::unlink(m_newName.c_str());
}

void FileWriter::commit(std::string_view bytes) {
    if (m_done)
        throw Error(err::InvalidCall, "Path/File access error: " + m_path + " is written already");
    m_done = true;
    if (m_newName.empty())
        writeInPlace(bytes);
    else
        writeNewFile(bytes);
}

void FileWriter::replaceWith(const std::string& path, std::string_view bytes) {
    FileWriter(path).commit(bytes);
}

int FileWriter::writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that takes nothing would never end.
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

void FileWriter::writeNewFile(std::string_view bytes) {
    int error = writeAll(m_fd, bytes);
    if (!error)
        error = syncToDisk(m_fd);
    const int closing = ::close(m_fd) == 0 ? 0 : errno;
    m_fd = -1;
    if (!error)
        error = closing;
    if (error)
        throw writeError(m_path, error);
    if (::rename(m_newName.c_str(), m_file.c_str()) != 0)
        throw accessError(m_path, "could not be replaced", errno);
    m_newName.clear();
}

void FileWriter::writeInPlace(std::string_view bytes) {
    const off_t newSize = static_cast<off_t>(bytes.size());
    struct stat at {};
    int error = ::fstat(m_fd, &at) == 0 ? 0 : errno;
    // Before anything changes: the old bytes the new ones cover, to be put
    // back should the write fail (a file opened for writing only cannot be
    // read), and a second descriptor, since close() ends the first whatever
    // it answers and the path may name another file by then.
    OldContent old{std::nullopt, at.st_size};
    if (!error && (::fcntl(m_fd, F_GETFL) & O_ACCMODE) == O_RDWR)
        error = keepOld(m_fd, static_cast<std::size_t>(std::min(at.st_size, newSize)), old);
    const int spare = error ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (spare < 0 && !error)
        error = errno;
    const bool changing = !error;
    bool overwritten = false;
    if (!error)
        error = reserve(m_fd, newSize);
    if (!error) {
        overwritten = true;
        error = writeAll(m_fd, bytes);
    }
    if (!error)
        error = syncToDisk(m_fd);
    const int closing = ::close(m_fd) == 0 ? 0 : errno;
    m_fd = -1;
    if (!error)
        error = closing;
    // Nothing of an earlier, longer content may remain; its tail, which was
    // never kept, goes only now that the new bytes are in and synced.
    bool cut = false;
    if (!error) {
        if (::ftruncate(spare, newSize) != 0) {
            error = errno;
        } else {
            cut = true;
            error = syncToDisk(spare);
        }
    }
    if (error && changing && !cut)
        putBack(spare, old, overwritten);
    const int closingSpare = spare >= 0 && ::close(spare) != 0 ? errno : 0;
    if (!error)
        error = closingSpare;
    if (error)
        throw writeError(m_path, error);
}

} // namespace corvanta
