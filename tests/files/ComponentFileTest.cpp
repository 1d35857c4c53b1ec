#include "files/ComponentFile.h"

#include "common/Error.h"
#include "engine/DesignEngine.h"
#include "files/FileLoader.h"
#include "files/LineScrambler.h"
#include "files/RecordLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace corvanta;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// Counts the restores the workspace relies on.
class RecordingEngine : public DesignEngine {
public:
    void FinishComponentRestore(const std::string& key) override {
        restored.push_back(key);
        DesignEngine::FinishComponentRestore(key);
    }
    std::vector<std::string> restored;
};

class ComponentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(testing::TempDir()) /
                ("corvanta_component_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "Front turret", false));
        ASSERT_TRUE(engine.AddComponent(14, "3_", "1_", 24, "Rear turret", false));
        ASSERT_TRUE(engine.AddComponent(316, "4_", "2_", 58, "Gun crew", false));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name = "part.cmp") const { return (m_dir / name).string(); }
    Component& at(const std::string& key) { return engine.components().Item(key); }
    // A file of the given plain record lines, after a summary line.
    void writeRecord(const std::vector<std::string>& lines) {
        std::string file = " 316  58  58 hand made\r\n";
        for (const std::string& line : lines)
            file += ScrambleLine(line, engine.FileLineKey()) + "\r\n";
        writeBytes(path(), file);
    }

    fs::path m_dir;
    RecordingEngine engine;
};

} // namespace

TEST_F(ComponentFileTest, SummaryLineThenEveryRecordLineScrambled) {
    at("4_").set("Image", Value(int16_t(-1)));
    at("4_").set("Comment", Value("first\r\nsecond"));
    writeBytes(path(), std::string(100000, 'x'));
    SaveComponentFile(at("4_"), path());

    const std::vector<std::string> lines = linesOf(readBytes(path()));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], " 316 -1  58 Gun crew");
    const RecordLines record = SerializeComponentProperties(FileLoader().GetProperties(at("4_")));
    ASSERT_EQ(lines.size(), record.size() + 1) << "the one component, nothing else";
    for (size_t i = 0; i < record.size(); ++i) {
        const std::string& stored = lines[i + 1];
        EXPECT_EQ(stored.size(), 2 * record[i].size());
        EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        })) << stored;
        EXPECT_EQ(UnscrambleLine(stored, engine.FileLineKey()), record[i]);
    }
    EXPECT_EQ(UnscrambleLine(lines[1], engine.FileLineKey()), "[Gun crew|4_|2_| 316|-1| 58]");
}

TEST_F(ComponentFileTest, LineBreaksInTheNameStayOffTheSummaryLine) {
    at("2_").set("CustomDescription", Value("two\r\nlines"));
    SaveComponentFile(at("2_"), path());
    EXPECT_EQ(linesOf(readBytes(path())).at(0), " 14  24  24 two  lines");
}

TEST_F(ComponentFileTest, FailedSaveLeavesNothingBehind) {
    const std::string missing = (m_dir / "no such folder" / "part.cmp").string();
    EXPECT_THROW(SaveComponentFile(at("2_"), missing), Error);
    fs::create_directories(m_dir / "taken.cmp");
    EXPECT_THROW(SaveComponentFile(at("2_"), path("taken.cmp")), Error);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"taken.cmp"});
}

// The largest file the catalogue reads back is the largest a save writes:
// one character more and the save is refused, keeping the old file.
TEST_F(ComponentFileTest, TheLargestFileASaveWritesAddsBackAndOneCharacterMoreIsRefused) {
    constexpr std::size_t kMaxFile = std::size_t{64} * 1024 * 1024;
    SaveComponentFile(at("2_"), path());
    const std::string small = readBytes(path());
    // Each character of the notes is two digits of a scrambled line.
    const std::size_t room = (kMaxFile - small.size()) / 2;
    at("2_").set("Comment", Value(std::string(room + 1, 'x')));
    try {
        SaveComponentFile(at("2_"), path());
        FAIL() << "a file the catalogue cannot read back was saved";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidCall);
        EXPECT_EQ(e.description(), "The component was not saved: its file would take more than "
                                   "the 67,108,864 bytes a component file can hold. " +
                                       path() + " was left unchanged.");
    }
    EXPECT_TRUE(readBytes(path()) == small) << "the old file was changed";

    at("2_").set("Comment", Value(std::string(room, 'x')));
    SaveComponentFile(at("2_"), path());
    at("2_").set("Comment", Value(""));
    EXPECT_EQ(fs::file_size(path()), small.size() + 2 * room);
    ASSERT_TRUE(engine.AddComponent(14, "9_", "3_", 24, "part", true));
    LoadComponentFile(engine, path(), "9_", "3_");
    EXPECT_EQ(at("9_").get("Comment").toString().size(), room);
    EXPECT_EQ(engine.restored, std::vector<std::string>{"9_"});
}

TEST_F(ComponentFileTest, AddingTheFileBackRestoresTheSettingsButNotThePlace) {
    Component& source = at("2_");
    source.set("Comment", Value("saved | note"));
    source.set("Custom", Value(true));
    source.set("CustomDescription", Value("Saved turret"));
    SaveComponentFile(source, path());

    // The workspace creates the component where it is dropped, then loads.
    ASSERT_TRUE(engine.AddComponent(14, "9_", "3_", 24, "part", true));
    Component& target = at("9_");
    const Value location = target.get("Location");
    LoadComponentFile(engine, path(), "9_", "3_");

    EXPECT_EQ(target.get("Comment"), Value("saved | note"));
    EXPECT_EQ(target.get("Custom"), Value(true));
    EXPECT_EQ(target.get("CustomDescription"), Value("Saved turret"));
    EXPECT_EQ(target.get("Key"), Value("9_"));
    EXPECT_EQ(target.get("Parent"), Value("3_"));
    EXPECT_EQ(target.get("Location"), location);
    EXPECT_EQ(engine.restored, std::vector<std::string>{"9_"});
    EXPECT_EQ(engine.components().Count(), 5u) << "none of its children come along";
}

TEST_F(ComponentFileTest, SkipsArraysAndTheFiveNamesInTheirExactCase) {
    ASSERT_TRUE(engine.AddComponent(14, "9_", "3_", 24, "part", true));
    Component& target = at("9_");
    target.set("Comment", Value("before"));
    target.set("Location", Value("here"));
    writeRecord({"[anything|77_|55_| 14| 1| 1]", "Key|77_", "Parent|55_", "Location|there",
                 "ParentDatatype| 3", "PrintOutput|x", "Comment|[|a|b", "NoSuchMember|x",
                 "Custom|True", "[second|78_|1_| 14| 1| 1]", "Custom|False"});
    LoadComponentFile(engine, path(), "9_", "3_");
    EXPECT_EQ(target.get("Comment"), Value("before")) << "an array is not restored";
    EXPECT_EQ(target.get("Location"), Value("here"));
    EXPECT_EQ(target.get("Custom"), Value(true)) << "only the first record counts";
    EXPECT_EQ(target.get("Key"), Value("9_"));
    EXPECT_EQ(engine.restored, std::vector<std::string>{"9_"});

    writeRecord({"[anything|77_|55_| 14| 1| 1]", "location|there"});
    LoadComponentFile(engine, path(), "9_", "3_");
    EXPECT_EQ(target.get("Location"), Value("there")) << "the names are compared exactly";
}

TEST_F(ComponentFileTest, FailuresEndTheLoadSilentlyKeepingWhatWasSet) {
    ASSERT_TRUE(engine.AddComponent(14, "9_", "3_", 24, "part", true));
    Component& target = at("9_");

    LoadComponentFile(engine, path("missing.cmp"), "9_", "3_");
    writeBytes(path(), " 14  24  24 summary only\r\n");
    LoadComponentFile(engine, path(), "9_", "3_");
    writeRecord({"Comment|before any header", "[x|2_|1_| 14| 1| 1]"});
    LoadComponentFile(engine, path(), "9_", "3_");
    LoadComponentFile(engine, path(), "no such key", "3_");
    EXPECT_EQ(target.get("Comment"), Value(""));
    EXPECT_TRUE(engine.restored.empty());

    writeRecord({"[x|2_|1_| 14| 1| 1]", "Comment|set", "no bar here", "Custom|True"});
    LoadComponentFile(engine, path(), "9_", "7_");
    EXPECT_EQ(target.get("Comment"), Value("set"));
    EXPECT_EQ(target.get("Custom"), Value(false)) << "nothing after the broken line";
    EXPECT_EQ(target.get("Parent"), Value("3_"));
    EXPECT_TRUE(engine.restored.empty());
}
