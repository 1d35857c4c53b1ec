#include "files/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta::filebytes {

namespace {

std::string causeOf(int error) {
    return std::strerror(error);
}

Error accessError(const std::string& path, const std::string& what, int error) {
    return Error(kPathFileAccessError,
                 "Path/File access error: " + path + " " + what + " (" + causeOf(error) + ")");
}

Error writeError(const std::string& path, int error) {
    return Error(kDeviceIoError,
                 "Device I/O error: " + path + " could not be written (" + causeOf(error) + ")");
}

// Writes every byte to the open file; 0 or the cause of the failure.
int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Makes the written bytes durable before they replace anything; 0 or the
// cause. A file system that cannot sync is no failure.
int syncToDisk(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// A new file beside the target, closed and removed unless it was moved.
class NewFile {
public:
    NewFile(std::string name, int fd) : m_name(std::move(name)), m_fd(fd) {}
    ~NewFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_moved)
            ::unlink(m_name.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& name() const { return m_name; }
    // 0 or the cause of the failure.
    int close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
    void moved() { m_moved = true; }

private:
    std::string m_name;
    int m_fd;
    bool m_moved = false;
};

enum class Replaced { Yes, WriteInPlace };

// Writes the bytes to a new file in the folder of `file` and moves it over
// `file`. `old` describes the file it replaces (nullptr: there is none).
// Answers WriteInPlace, having changed nothing, when the folder is closed to
// the user or the new file cannot take the old one's owner and mode.
Replaced moveNewFileOver(const std::string& file, const std::string& path, std::string_view bytes,
                         const struct stat* old) {
    std::random_device seed;
    std::mt19937 rng(seed());
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    int fd = -1;
    std::string name;
    for (int attempt = 0;; ++attempt) {
        // A short name of its own: the target's name may already be as long
        // as the file system allows.
        char own[16];
        std::snprintf(own, sizeof own, ".~%08x.tmp", static_cast<unsigned>(rng()));
        name = (folder / own).string();
        // Until it carries the old file's owner and mode, only the user
        // may read it.
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
        if (fd >= 0)
            break;
        const int error = errno;
        if (error == EEXIST && attempt < 20)
            continue;
        if (old && (error == EACCES || error == EPERM))
            return Replaced::WriteInPlace;
        throw accessError(path, "could not be created", error);
    }
    NewFile made(name, fd);

    if (old) {
        struct stat now {};
        bool kept = ::fstat(fd, &now) == 0;
        if (kept && (now.st_uid != old->st_uid || now.st_gid != old->st_gid))
            kept = ::fchown(fd, old->st_uid, old->st_gid) == 0;
        // After the owner: a change of owner clears the set-id bits.
        kept = kept && ::fchmod(fd, old->st_mode & 07777) == 0;
        if (!kept)
            return Replaced::WriteInPlace;
    }

    int error = writeAll(fd, bytes);
    if (!error)
        error = syncToDisk(fd);
    const int closing = made.close();
    if (!error)
        error = closing;
    if (error)
        throw writeError(path, error);
    if (::rename(made.name().c_str(), file.c_str()) != 0)
        throw accessError(path, "could not be replaced", errno);
    made.moved();
    return Replaced::Yes;
}

// Makes room for `size` bytes in the open file before any of its bytes
// change, so that a full disk, a quota or a file size limit refuses the save
// while the file is still whole. 0 or the cause; after a failure the file has
// its old size and content again.
int reserve(int fd, off_t oldSize, off_t size) {
    if (size == 0)
        return 0;
    int error;
    do
        error = ::posix_fallocate(fd, 0, size);
    while (error == EINTR);
    // Where the file system can reserve nothing, the save goes on as before.
    if (error == EOPNOTSUPP || error == ENOSYS)
        return 0;
    // A reservation that failed part-way may have made the file longer; its
    // old bytes are untouched.
    if (error) {
        struct stat now {};
        if (::fstat(fd, &now) == 0 && now.st_size != oldSize) {
            [[maybe_unused]] const int shrunk = ::ftruncate(fd, oldSize);
        }
    }
    return error;
}

// Overwrites the existing file itself, keeping everything else about it.
void writeInPlace(const std::string& file, const std::string& path, std::string_view bytes) {
    // Read access lets the C library reserve space where the file system
    // cannot do it itself; a file the user may only write is written all the
    // same.
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw accessError(path, "could not be opened for writing", errno);
    struct stat old {};
    int error = ::fstat(fd, &old) == 0 ? 0 : errno;
    if (!error)
        error = reserve(fd, old.st_size, static_cast<off_t>(bytes.size()));
    if (error) {
        ::close(fd);
        throw writeError(path, error);
    }
    error = writeAll(fd, bytes);
    // Nothing of an earlier, longer content may remain.
    if (!error && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    if (!error)
        error = syncToDisk(fd);
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error)
        throw writeError(path, error);
}

// The most links a chain may hold before it counts as a loop, as the system
// counts them.
constexpr int kMaxLinks = 40;

// The file a save writes: `path` itself, or the file at the end of its chain
// of links, so that a link stays a link also when its file is gone. A
// relative link counts from the folder that holds it.
std::filesystem::path fileBehindLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path file = toFsPath(path);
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

void replaceWith(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target = fileBehindLinks(path);
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        const std::string linked =
            target != toFsPath(path) ? " (it links to " + target.string() + ")" : "";
        throw Error(err::PathNotFound, "Path not found: " + path + linked);
    }
    if (target.filename().empty())
        throw Error(kPathFileAccessError, "Path/File access error: " + path);

    const std::string file = target.string();
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw Error(kPathFileAccessError, "Path/File access error: " + path + " is not a file");
    // The move needs only the folder: without this test it would replace a
    // file the user may not write.
    if (exists && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        throw accessError(path, "may not be written", errno);

    if (moveNewFileOver(file, path, bytes, exists ? &old : nullptr) == Replaced::WriteInPlace)
        writeInPlace(file, path, bytes);
}

} // namespace corvanta::filebytes
