#include "platform/FileWriter.h"

#include "common/Error.h"
#include "support/FailingCalls.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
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
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(first + i % 26);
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
    std::string bytes() const {
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    struct stat stateOfFile() const {
        struct stat st {};
        EXPECT_EQ(::stat(m_file.c_str(), &st), 0) << std::strerror(errno);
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

struct FailureCase {
    const char* name;
    std::vector<Failure> failures;
    int reported; // the cause the message names; 0: the write succeeds
    bool oldKept; // whether the old bytes are promised back
};

} // namespace

// A write in place that fails at any step after the file began to change
// gives the file back its old bytes and length before it reports, with the
// message the failure has always had; where even that fails, the failure
// reported is the first one.
TEST_F(FileWriterInPlaceTest, AWriteThatFailsKeepsTheOldFile) {
    const int kShort = FailingCalls::kShort;
    const FailureCase cases[] = {
        {"the reservation grows the file, then fails",
         {{SystemCall::Fallocate, 1, ENOSPC}},
         ENOSPC,
         true},
        {"the first write fails", {{SystemCall::Write, 1, EIO}}, EIO, true},
        {"a short write, an interrupted one, then one that fails",
         {{SystemCall::Write, 1, kShort},
          {SystemCall::Write, 2, EINTR},
          {SystemCall::Write, 3, ENOSPC}},
         ENOSPC,
         true},
        {"cutting the file to the new length fails", {{SystemCall::Ftruncate, 1, EIO}}, EIO, true},
        {"the sync fails", {{SystemCall::Fsync, 1, EIO}}, EIO, true},
        {"the close fails", {{SystemCall::Close, 1, EIO}}, EIO, true},
        {"writing the old bytes back fails too",
         {{SystemCall::Write, 1, EIO}, {SystemCall::Write, 2, ENOSPC}},
         EIO,
         false},
        {"a short write and an interrupted one are no failure",
         {{SystemCall::Write, 1, kShort}, {SystemCall::Write, 2, EINTR}},
         0,
         false},
    };
    struct Sizes {
        const char* name;
        std::size_t oldSize;
        std::size_t newSize;
    } sizes[] = {
        {"an old file longer than the new bytes", 3000, 2000},
        {"an old file shorter than the new bytes", 1000, 2500},
    };
    for (const Situation& s : kSituations) {
        if (s.othersFile && !UnprivilegedUser::canMakeOthersFiles())
            continue; // only root can give a file to another user
        for (const Sizes& size : sizes) {
            for (const FailureCase& c : cases) {
                SCOPED_TRACE(std::string(s.name) + ", " + size.name + ": " + c.name);
                const std::string old = letters(size.oldSize, 'a');
                const std::string fresh = letters(size.newSize, 'A');
                ASSERT_NO_FATAL_FAILURE(place(s, old));
                const struct stat before = stateOfFile();
                std::optional<Error> error;
                int failed = 0;
                {
                    UnprivilegedUser user;
                    ASSERT_TRUE(user.ok()) << "could not give up root's rights";
                    FileWriter writer(m_file);
                    FailingCalls failing;
                    for (const Failure& f : c.failures)
                        failing.fail(f.call, f.nth, f.error);
                    try {
                        writer.commit(fresh);
                    } catch (const Error& e) {
                        error = e;
                    }
                    failed = failing.failed();
                }
                EXPECT_EQ(failed, static_cast<int>(c.failures.size()))
                    << "not every call told to fail was made and failed";
                if (c.reported) {
                    ASSERT_TRUE(error) << "the failure was not reported";
                    EXPECT_EQ(error->number(), err::DeviceIoError);
                    EXPECT_EQ(error->description(), "Device I/O error: " + m_file +
                                                        " could not be written (" +
                                                        std::strerror(c.reported) + ")");
                    if (c.oldKept) {
                        EXPECT_TRUE(bytes() == old)
                            << "the file holds " << runs(bytes()) << " where it held " << runs(old);
                    }
                } else {
                    EXPECT_FALSE(error) << error->description();
                    EXPECT_TRUE(bytes() == fresh) << "the file holds " << runs(bytes());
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
