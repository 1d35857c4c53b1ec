#include "platform/FileWriter.h"

#include "common/Error.h"
#include "support/FailingCalls.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using corvanta::Error;
using corvanta::FileWriter;
using corvanta::testing::FailingCalls;
using corvanta::testing::SystemCall;
using corvanta::testing::UnprivilegedUser;
namespace err = corvanta::err;
namespace fs = std::filesystem;

namespace {

// Old bytes in small letters, new ones in capitals, each letter telling its
// place, so that a file of both shows where each part came from.
std::string letters(std::size_t size, char first) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(first + i % 26);
    return bytes;
}

// The file's bytes told as runs: "1000 old, 1500 NUL".
std::string runs(const std::string& bytes) {
    std::ostringstream out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto kind = [](char c) { return c == '\0' ? "NUL" : c >= 'a' ? "old" : "new"; };
        std::size_t j = i;
        while (j < bytes.size() && std::strcmp(kind(bytes[j]), kind(bytes[i])) == 0)
            ++j;
        out << (i ? ", " : "") << j - i << " " << kind(bytes[i]);
        i = j;
    }
    return bytes.empty() ? "nothing" : out.str();
}

// Where the writer cannot make the new file beside the old one, so that it
// writes the old one in place.
struct Situation {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool othersFile; // the file belongs to root, which the new one cannot take on
};
const Situation kSituations[] = {
    {"a folder closed to the user", 0555, 0644, false},
    {"another user's file that all may write", 0777, 0666, true},
};

class FileWriterInPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UnprivilegedUser::available())
            GTEST_SKIP() << "root cannot give up its rights here, so no folder is closed to it";
        std::string pattern = (fs::temp_directory_path() / "corvanta-writer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        m_root = pattern;
        // The user who writes must reach the folder.
        fs::permissions(m_root, fs::perms(0755));
        m_folder = m_root + "/folder";
        m_file = m_folder + "/design.veh";
        fs::create_directory(m_folder);
    }
    void TearDown() override {
        if (m_root.empty())
            return;
        ::chmod(m_folder.c_str(), 0755);
        fs::remove_all(m_root);
    }

    // What one write as the user did, its calls failing as `arrange` tells.
    struct Outcome {
        std::optional<Error> error;
        int failed = 0;
        std::vector<FailingCalls::Made> made;
    };
    void commitAsUser(const std::string& bytes, const std::function<void(FailingCalls&)>& arrange,
                      Outcome& out) {
        UnprivilegedUser user;
        ASSERT_TRUE(user.ok()) << "could not give up root's rights";
        FileWriter writer(m_file);
        FailingCalls failing;
        arrange(failing);
        try {
            writer.commit(bytes);
        } catch (const Error& e) {
            out.error = e;
        }
        out.failed = failing.failed();
        out.made = failing.made();
    }

    // The file with these bytes, set up as the situation has it.
    void place(const Situation& s, const std::string& bytes) {
        ASSERT_EQ(::chmod(m_folder.c_str(), 0777), 0);
        fs::remove(m_file);
        std::ofstream(m_file, std::ios::binary) << bytes;
        if (UnprivilegedUser::canMakeOthersFiles()) {
            const uid_t owner = s.othersFile ? 0 : UnprivilegedUser::uid();
            const gid_t group = s.othersFile ? 0 : UnprivilegedUser::gid();
            ASSERT_EQ(::chown(m_file.c_str(), owner, group), 0) << std::strerror(errno);
        }
        ASSERT_EQ(::chmod(m_file.c_str(), s.fileMode), 0);
        ASSERT_EQ(::chmod(m_folder.c_str(), s.folderMode), 0);
    }
    std::string bytes() const { return bytesOf(m_file); }
    static std::string bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::string all(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
        in.seekg(0);
        in.read(all.data(), static_cast<std::streamsize>(all.size()));
        return all;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    struct stat stateOfFile() const {
        return stateOf(m_file);
    }
    static struct stat stateOf(const std::string& file) {
        struct stat st {};
        EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file << ": " << std::strerror(errno);
        return st;
    }

    std::string m_root;
    std::string m_folder;
    std::string m_file;
};

struct Failure {
    SystemCall call;
    int nth;   // 1: the first such call of the write
    int error; // or FailingCalls::kShort
};

// What the file is promised to hold after the write.
enum class Left { Old, New, Unsure };

struct FailureCase {
    const char* name;
    std::vector<Failure> failures;
    int reported; // the cause the message names; 0: the write succeeds
    Left left;
};

// Old and new contents several times a 64 KiB buffer and no whole number of
// them, so that old bytes kept or put back only in part show.
struct Sizes {
    const char* name;
    std::size_t oldSize;
    std::size_t newSize;
};
const Sizes kSizes[] = {
    {"an old file longer than the new bytes", 300000, 200000},
    {"an old file shorter than the new bytes", 200000, 300000},
};

// Whether the last change to the file (a write, a reservation, a cut) was
// followed by a sync that went through, so that what it holds is on the disk.
bool syncedAfterTheLastChange(const std::vector<FailingCalls::Made>& made) {
    bool synced = true;
    for (const FailingCalls::Made& m : made) {
        if (m.call == SystemCall::Write || m.call == SystemCall::Fallocate ||
            m.call == SystemCall::Ftruncate)
            synced = false;
        else if (m.call == SystemCall::Fsync && !m.failed)
            synced = true;
    }
    return synced;
}

std::string errorText(const std::string& file, int cause) {
    return "Device I/O error: " + file + " could not be written (" + std::strerror(cause) + ")";
}

} // namespace

// A write in place that fails at any step after the file began to change,
// until the old tail is cut, gives the file back its old bytes and length,
// synced, before it reports, with the message the failure has always had;
// where even that fails, the failure reported is the first one. A failure
// after the cut leaves the new bytes.
TEST_F(FileWriterInPlaceTest, AWriteThatFailsKeepsTheOldFile) {
    const int kShort = FailingCalls::kShort;
    const FailureCase cases[] = {
        {"no second descriptor of the file is to be had",
         {{SystemCall::Dup, 1, EMFILE}},
         EMFILE,
         Left::Old},
        {"the reservation grows the file, then fails",
         {{SystemCall::Fallocate, 1, ENOSPC}},
         ENOSPC,
         Left::Old},
        {"the first write fails", {{SystemCall::Write, 1, EIO}}, EIO, Left::Old},
        {"a short write, an interrupted one, then one that fails",
         {{SystemCall::Write, 1, kShort},
          {SystemCall::Write, 2, EINTR},
          {SystemCall::Write, 3, ENOSPC}},
         ENOSPC,
         Left::Old},
        {"the sync of the new bytes fails", {{SystemCall::Fsync, 1, EIO}}, EIO, Left::Old},
        {"the close fails", {{SystemCall::Close, 1, EIO}}, EIO, Left::Old},
        {"cutting the file to the new length fails",
         {{SystemCall::Ftruncate, 1, EIO}},
         EIO,
         Left::Old},
        {"the sync after the cut fails", {{SystemCall::Fsync, 2, EIO}}, EIO, Left::New},
        {"the last close, after the cut, fails", {{SystemCall::Close, 2, EIO}}, EIO, Left::New},
        {"writing the old bytes back fails too",
         {{SystemCall::Write, 1, EIO}, {SystemCall::Write, 2, ENOSPC}},
         EIO,
         Left::Unsure},
        {"a short write and an interrupted one are no failure",
         {{SystemCall::Write, 1, kShort}, {SystemCall::Write, 2, EINTR}},
         0,
         Left::New},
    };
    for (const Situation& s : kSituations) {
        if (s.othersFile && !UnprivilegedUser::canMakeOthersFiles())
            continue; // only root can give a file to another user
        for (const Sizes& size : kSizes) {
            for (const FailureCase& c : cases) {
                SCOPED_TRACE(std::string(s.name) + ", " + size.name + ": " + c.name);
                const std::string old = letters(size.oldSize, 'a');
                const std::string fresh = letters(size.newSize, 'A');
                ASSERT_NO_FATAL_FAILURE(place(s, old));
                const struct stat before = stateOfFile();
                Outcome outcome;
                ASSERT_NO_FATAL_FAILURE(commitAsUser(
                    fresh,
                    [&](FailingCalls& failing) {
                        for (const Failure& f : c.failures)
                            failing.fail(f.call, f.nth, f.error);
                    },
                    outcome));
                const auto& [error, failed, made] = outcome;
                EXPECT_EQ(failed, static_cast<int>(c.failures.size()))
                    << "not every call told to fail was made and failed";
                if (c.reported) {
                    ASSERT_TRUE(error) << "the failure was not reported";
                    EXPECT_EQ(error->number(), err::DeviceIoError);
                    EXPECT_EQ(error->description(), errorText(m_file, c.reported));
                } else {
                    EXPECT_FALSE(error) << error->description();
                }
                if (c.left == Left::Old) {
                    EXPECT_TRUE(bytes() == old)
                        << "the file holds " << runs(bytes()) << " where it held " << runs(old);
                    EXPECT_TRUE(syncedAfterTheLastChange(made)) << "the old bytes were not synced";
                } else if (c.left == Left::New) {
                    EXPECT_TRUE(bytes() == fresh) << "the file holds " << runs(bytes());
                }
                if (!c.reported) {
                    EXPECT_TRUE(syncedAfterTheLastChange(made)) << "the new bytes were not synced";
                }
                EXPECT_EQ(entries(), std::vector<std::string>{"design.veh"});
                const struct stat after = stateOfFile();
                EXPECT_EQ(after.st_ino, before.st_ino) << "the file was not written in place";
                EXPECT_EQ(after.st_uid, before.st_uid);
                EXPECT_EQ(after.st_gid, before.st_gid);
                EXPECT_EQ(after.st_mode, before.st_mode);
            }
        }
    }
}

// A close that fails after another user put something else at the path: the
// old bytes go back into the file that was written, wherever it is now, and
// what stands at the path is neither opened nor changed, so that a pipe there
// cannot hold the program.
TEST_F(FileWriterInPlaceTest, AFailingCloseGivesTheOldBytesBackToTheFileWrittenNotToThePath) {
    const struct Other {
        const char* name;
        bool pipe;
    } others[] = {{"another file", false}, {"a pipe", true}};
    const Situation& closed = kSituations[0];
    const std::string moved = m_folder + "/design.moved";
    const std::string other = m_folder + "/other";
    const std::string othersBytes = "another user's notes\n";
    for (const Other& o : others) {
        for (const Sizes& size : kSizes) {
            SCOPED_TRACE(std::string(o.name) + " at the path, " + size.name);
            // The folder is the user's, closed to the user: the swap below
            // opens it for its own moment only.
            ASSERT_EQ(::chmod(m_folder.c_str(), 0777), 0);
            fs::remove(moved);
            fs::remove(other);
            if (UnprivilegedUser::canMakeOthersFiles()) {
                ASSERT_EQ(
                    ::chown(m_folder.c_str(), UnprivilegedUser::uid(), UnprivilegedUser::gid()), 0);
            }
            if (o.pipe)
                ASSERT_EQ(::mkfifo(other.c_str(), 0666), 0) << std::strerror(errno);
            else
                std::ofstream(other, std::ios::binary) << othersBytes;
            // One the user may write, as the file written is.
            ASSERT_EQ(::chmod(other.c_str(), 0666), 0);
            const std::string old = letters(size.oldSize, 'a');
            const std::string fresh = letters(size.newSize, 'A');
            ASSERT_NO_FATAL_FAILURE(place(closed, old));
            const struct stat written = stateOfFile();
            const struct stat otherBefore = stateOf(other);
            // A reader of the pipe, so that a writer that opens it does not
            // hang the test but shows in the watch.
            const int reader =
                o.pipe ? ::open(other.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
            const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ASSERT_GE(watch, 0) << std::strerror(errno);
            ASSERT_GE(::inotify_add_watch(watch, other.c_str(),
                                          IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB),
                      0)
                << std::strerror(errno);

            Outcome outcome;
            ASSERT_NO_FATAL_FAILURE(commitAsUser(
                fresh,
                [&](FailingCalls& failing) {
                    failing.fail(SystemCall::Close, 1, EIO, [&] {
                        ::chmod(m_folder.c_str(), 0755);
                        ::rename(m_file.c_str(), moved.c_str());
                        ::rename(other.c_str(), m_file.c_str());
                        ::chmod(m_folder.c_str(), closed.folderMode);
                    });
                },
                outcome));
            const auto& [error, failed, made] = outcome;
            char events[4096];
            const ssize_t seen = ::read(watch, events, sizeof events);
            ::close(watch);
            if (reader >= 0)
                ::close(reader);

            EXPECT_EQ(failed, 1) << "the close did not fail";
            ASSERT_TRUE(error) << "the failure was not reported";
            EXPECT_EQ(error->number(), err::DeviceIoError);
            EXPECT_EQ(error->description(), errorText(m_file, EIO));
            EXPECT_TRUE(bytesOf(moved) == old) << "the file written holds " << runs(bytesOf(moved))
                                               << " where it held " << runs(old);
            EXPECT_TRUE(syncedAfterTheLastChange(made)) << "the old bytes were not synced";
            const struct stat movedAfter = stateOf(moved);
            EXPECT_EQ(movedAfter.st_ino, written.st_ino);
            EXPECT_EQ(movedAfter.st_mode, written.st_mode);
            EXPECT_EQ(movedAfter.st_uid, written.st_uid);

            EXPECT_LT(seen, 0) << "what stands at the path was opened";
            const struct stat atPath = stateOfFile();
            EXPECT_EQ(atPath.st_ino, otherBefore.st_ino);
            EXPECT_EQ(atPath.st_mode, otherBefore.st_mode);
            if (!o.pipe) {
                EXPECT_EQ(bytes(), othersBytes);
            }
            EXPECT_EQ(entries(), (std::vector<std::string>{"design.moved", "design.veh"}));
        }
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Sets the limit of the calling process's address space to what it uses now
// and `room` more: whether that could be done.
bool limitAddressSpace(std::size_t room) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    if (!(statm >> pages))
        return false;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + room;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}
#endif

// The write in place keeps in memory only the old bytes the new ones cover:
// a few new bytes over a large file need no memory for the file, and where
// the bytes to keep do not fit in what memory is left, the write is refused
// with the writer's own error before the file changes.
TEST_F(FileWriterInPlaceTest, AWriteKeepsInMemoryOnlyTheOldBytesItCovers) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the program where memory runs out";
#else
    // Memory beyond what the test already holds, half the old file.
    constexpr std::size_t kRoom = 16 << 20;
    constexpr std::size_t kLarge = 2 * kRoom;
    const struct Case {
        const char* name;
        std::size_t newSize;
        int cause; // the cause the error names; 0: the file is written
    } cases[] = {
        {"five new bytes", 5, 0},
        {"new bytes as many as the old", kLarge, ENOMEM},
    };
    const Situation& closed = kSituations[0];
    const std::string old = letters(kLarge, 'a');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fresh = letters(c.newSize, 'A');
        ASSERT_NO_FATAL_FAILURE(place(closed, old));
        int result[2];
        ASSERT_EQ(::pipe(result), 0) << std::strerror(errno);
        // The limit holds a process of its own, which tells how the write
        // ended.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            std::string outcome = "written";
            try {
                UnprivilegedUser user;
                FileWriter writer(m_file);
                if (!user.ok() || !limitAddressSpace(kRoom))
                    outcome = "no limit could be set";
                else
                    writer.commit(fresh);
            } catch (const Error& e) {
                outcome = e.description();
            } catch (const std::exception& e) {
                outcome = std::string("the write ended in ") + typeid(e).name() + ": " + e.what();
            }
            [[maybe_unused]] const ssize_t n = ::write(result[1], outcome.data(), outcome.size());
            ::_exit(0);
        }
        ::close(result[1]);
        std::string outcome;
        char block[4096];
        for (ssize_t n; (n = ::read(result[0], block, sizeof block)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            outcome.append(block, static_cast<std::size_t>(n));
        }
        ::close(result[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the write ended the program";

        if (!c.cause) {
            EXPECT_EQ(outcome, "written");
            EXPECT_TRUE(bytes() == fresh) << "the file holds " << runs(bytes());
        } else {
            EXPECT_EQ(outcome, errorText(m_file, c.cause));
            EXPECT_TRUE(bytes() == old) << "the file holds " << runs(bytes());
        }
        EXPECT_EQ(entries(), std::vector<std::string>{"design.veh"});
    }
#endif
}
