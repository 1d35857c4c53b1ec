/*
 * Checks how PrivateProfile reads, writes and creates INI files on a real disk. A test usually
 * stores raw bytes with put(), calls PrivateProfile on the same path, and compares either the
 * value that read() returns or the exact bytes that get() loads back. The read tests cover
 * matching, trimming, cutting and the fallback to the default. The write tests cover where a line
 * goes, which line ends it gets, and refusals that leave the file as it was.
 */
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using corvanta::PrivateProfile;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so the tests share no files and can run in
// any order. SetUp() makes the folder but not the file: nothing exists at that path until a test
// calls put() or has PrivateProfile create it.
class PrivateProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("corvanta-profile-" + std::to_string(rd()));
        fs::create_directories(dir);
        file = (dir / "test.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps CR LF and lone LF as given. The stream is a temporary, so it is flushed
    // and closed at the end of the statement, before the test's next call opens the file.
    void put(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    std::string get() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string read(std::string_view section, std::string_view key,
                     std::string_view def = "<none>", std::size_t max = 254) const {
        return PrivateProfile::readString(file, section, key, def, max);
    }

    fs::path dir;
    std::string file;
};

TEST_F(PrivateProfileTest, MatchesSectionsAndKeysWithoutRegardToCase) {
    put("[Display]\r\nDesktopX=100\r\n[config]\r\nformatcode=standard\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Display", "DesktopX", "100"},      {"DISPLAY", "desktopx", "100"},
        {"dIsPlAy", "DeskTopX", "100"},      {"Config", "FormatCode", "standard"},
        {"Display", "FormatCode", "<none>"}, {"Config", "DesktopX", "<none>"},
        {"Displa", "DesktopX", "<none>"},    {"Display", "Desktop", "<none>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
}

// Blanks around a value go while those inside it stay. The first equals sign splits the line, so
// equals=a=b gives a=b. Quotes are kept, and the bytes E9 80, which are not valid UTF-8, come back
// unchanged.
TEST_F(PrivateProfileTest, ReadsValuesAsStoredWithoutSurroundingBlanks) {
    put("[A]\r\n"
        "plain=C:\\Program Files\\x.exe\r\n"
        "  spaced  =   a  b   \r\n"
        "tabbed=\tt\t\r\n"
        "empty=\r\n"
        "equals=a=b\r\n"
        "quoted=\"q\"\r\n"
        "high=\xE9\x80\r\n");
    struct Case {
        const char* key;
        std::string expected;
    } cases[] = {
        {"plain", "C:\\Program Files\\x.exe"},
        {"spaced", "a  b"},
        {"tabbed", "t"},
        {"empty", ""}, // present but empty: not the default
        {"equals", "a=b"},
        {"quoted", "\"q\""},
        {"high", "\xE9\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read("A", c.key), c.expected) << c.key;
    }
}

TEST_F(PrivateProfileTest, MissingKeyGivesDefaultWithoutTrailingBlanks) {
    put("[A]\r\nx=1\r\n");
    struct Case {
        const char* def;
        const char* expected;
    } cases[] = {{" ", ""}, {"", ""}, {"abc  ", "abc"}, {"  abc", "  abc"}, {"a b", "a b"}};
    for (const auto& c : cases) {
        EXPECT_EQ(read("A", "missing", c.def), c.expected) << '"' << c.def << '"';
        EXPECT_EQ(read("Missing", "x", c.def), c.expected) << '"' << c.def << '"';
    }
    fs::remove(file);
    EXPECT_EQ(read("A", "x", "dflt "), "dflt");
}

TEST_F(PrivateProfileTest, CutsValuesAndDefaultsToMaxChars) {
    const std::string longValue(300, 'p');
    put("[A]\r\nlong=" + longValue + "\r\nshort=abc\r\n");
    // The limit counts characters of the value with no room taken for a terminator: 300 stored
    // characters give 254, and a max of 2 turns abc into ab, not a.
    EXPECT_EQ(read("A", "long"), longValue.substr(0, 254));
    EXPECT_EQ(read("A", "short", "", 2), "ab");
    EXPECT_EQ(read("A", "missing", longValue, 254), longValue.substr(0, 254));
}

TEST_F(PrivateProfileTest, FirstSectionAndFirstKeyOfANameCount) {
    // [A] and [a] are one name, and so are x and X. The search does not go on past the first
    // matching section: z stands only in the later [a], so reading it from A gives the default.
    put("[A]\r\nx=first\r\nX=second\r\n[B]\r\ny=b\r\n[a]\r\nx=third\r\nz=later\r\n");
    EXPECT_EQ(read("A", "x"), "first");
    EXPECT_EQ(read("A", "z"), "<none>");
    EXPECT_EQ(read("B", "y"), "b");
}

TEST_F(PrivateProfileTest, ReadsLfAndMixedLineEnds) {
    put("[A]\nx=1\r\ny=2\n[B]\nz=3");
    EXPECT_EQ(read("A", "x"), "1");
    EXPECT_EQ(read("A", "y"), "2");
    EXPECT_EQ(read("B", "z"), "3");
}

TEST_F(PrivateProfileTest, IgnoresCommentsGarbageAndKeysOutsideSections) {
    // [broken lacks its closing bracket, so it neither opens a section nor ends [A], and x=in
    // below it still belongs to A. The x before the first header belongs to no section.
    put("x=outside\r\n[A]\r\n; x=comment\r\nnot a key line\r\n[broken\r\nx=in\r\n");
    EXPECT_EQ(read("A", "x"), "in");
    EXPECT_EQ(read("", "x"), "<none>");
    EXPECT_EQ(read("A", "; x"), "<none>");
}

// A new key goes right after the last key line of its section, or after the header when there is
// none. With the lines x=1, junk, w=0 and a comment, the last key is w=0, so y=2 lands between it
// and the comment. A value is cut at its first line break, as the rest would otherwise become keys
// and headers of its own.
TEST_F(PrivateProfileTest, WritesKeysInPlaceOrAtTheEndOfTheirSection) {
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"replaces in place, keeping order and the stored spelling", "[A]\r\nKey=1\r\ny=2\r\n", "a",
         "KEY", "9", "[A]\r\nKey=9\r\ny=2\r\n"},
        {"keeps what stands before the equals sign", "[A]\r\n  x = 1\r\n", "A", "x", "5",
         "[A]\r\n  x =5\r\n"},
        {"appends after the last key, before blank lines and the next section",
         "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"},
        {"appends after the last key even past garbage in between",
         "[A]\r\nx=1\r\njunk\r\nw=0\r\n; c\r\n[B]\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\njunk\r\nw=0\r\ny=2\r\n; c\r\n[B]\r\n"},
        {"a section without keys gets it after its header", "[A]\r\n\r\n[B]\r\n", "A", "y", "2",
         "[A]\r\ny=2\r\n\r\n[B]\r\n"},
        {"a missing section goes at the end of the file", "[A]\r\nx=1\r\n\r\n", "B", "k", "v",
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"an empty file", "", "B", "k", "v", "[B]\r\nk=v\r\n"},
        {"comments, garbage and other keys survive",
         "junk\r\n; note\r\n[A]\r\n; x=old\r\nx=1\r\nno equals\r\nother=\xE9\r\n", "A", "x", "2",
         "junk\r\n; note\r\n[A]\r\n; x=old\r\nx=2\r\nno equals\r\nother=\xE9\r\n"},
        {"keys before the first section belong to none", "x=1\r\n[A]\r\n", "A", "x", "2",
         "x=1\r\n[A]\r\nx=2\r\n"},
        {"an LF file is rewritten with CR LF", "[A]\nx=1\ny=2", "A", "y", "3",
         "[A]\r\nx=1\r\ny=3\r\n"},
        {"a value keeps only its first line", "", "A", "h", "one\r\ntwo=2\r\n[B]",
         "[A]\r\nh=one\r\n"},
        {"an empty value", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
    };
    for (const auto& c : cases) {
        put(c.before);
        EXPECT_TRUE(PrivateProfile::writeString(file, c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(get(), c.after) << c.name;
    }
}

TEST_F(PrivateProfileTest, WriteCreatesTheFileAndLeavesNoTemporaryFiles) {
    ASSERT_FALSE(fs::exists(file));
    EXPECT_TRUE(PrivateProfile::writeString(file, "A", "x", "1"));
    EXPECT_TRUE(PrivateProfile::writeString(file, "A", "y", "2"));
    EXPECT_EQ(get(), "[A]\r\nx=1\r\ny=2\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Many keys stored in one rewrite leave the bytes that writing them one by
// one leaves: refused names skipped, and, in a file grown past the size it
// could be read back at, no key after the one that grew it.
TEST_F(PrivateProfileTest, ManyKeysInOneWriteLeaveWhatWritesOneByOneLeave) {
    const PrivateProfile::Entry entries[] = {
        {"Display", "Top", "5"}, {"display", "LEFT", "6"},     {"Config", "x", "1"},
        {"A]", "x", "refused"},  {"Display", "New", "7"},      {"Config", "h", "one\r\ntwo"},
        {"Fresh", "k", "v"},     {"fresh", "K", "w"},          {"Config", "", "refused"},
        {"Config", "x", ""},     {" Paths ", " App ", " /a "},
    };
    // 4 bytes short of the bound: the second key takes it past.
    const std::string nearlyFull =
        "[Display]\r\nTop=1\r\n;" + std::string(PrivateProfile::kMaxFileBytes - 25, 'x') + "\r\n";
    // The fixed parts of nearlyFull are 19 bytes before the run of x and 2 after it, so its length
    // is kMaxFileBytes - 25 + 21, which is 4 under the bound. Top=5 replaces Top=1 at the same
    // length. LEFT=6 with its CR LF then adds 8 bytes, so the file ends 4 past the bound.
    const std::string befores[] = {
        "",
        "; c\n[display]\ntop=1\nleft=2\n\n[Other]\nk=v",
        "junk\r\n[Config]\r\n[Display]\r\nTop=1\r\n[Config]\r\nx=9\r\n",
        nearlyFull,
    };
    const std::string oneByOne = (dir / "one-by-one.ini").string();
    for (const std::string& before : befores) {
        SCOPED_TRACE(before.substr(0, 40));
        put(before);
        std::ofstream(oneByOne, std::ios::binary | std::ios::trunc) << before;
        for (const auto& e : entries)
            PrivateProfile::writeString(oneByOne, e.section, e.key, e.value);
        // One refused name makes the whole call return false, yet the usable entries are still
        // written, as the comparison with the other file shows.
        EXPECT_FALSE(PrivateProfile::writeStrings(file, entries)) << "two names are refused";
        std::ifstream in(oneByOne, std::ios::binary);
        EXPECT_TRUE(get() == std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);

    put("[A]\r\nx=1\r\n");
    const PrivateProfile::Entry usable[] = {{"A", "x", "2"}, {"B", "y", "3"}};
    EXPECT_TRUE(PrivateProfile::writeStrings(file, usable));
    EXPECT_EQ(get(), "[A]\r\nx=2\r\n[B]\r\ny=3\r\n");
}

// Several of these names would read back as something else. A key a=b with the value v would give
// the line a=b=v, which reads as key a with the value b=v, and ;x would become a comment. Names
// made of blanks count as empty.
TEST_F(PrivateProfileTest, RefusedWritesLeaveTheFileAsItWas) {
    const std::string before = "[A]\r\nx=1\r\n";
    put(before);
    struct Case {
        const char* section;
        const char* key;
    } cases[] = {
        {"", "x"},   {"  ", "x"},   {"A", ""},        {"A", " "},  {"A", "a=b"},
        {"A]", "x"}, {"A", "x\ny"}, {"A\r\n[B", "x"}, {"A", "[x"}, {"A", ";x"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PrivateProfile::writeString(file, c.section, c.key, "v"))
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(get(), before);
}

TEST_F(PrivateProfileTest, WriteFailsWhereNoFileCanBeWritten) {
    const PrivateProfile::Entry entries[] = {{"A", "x", "1"}, {"A", "y", "2"}};
    const std::string inMissingFolder = (dir / "no" / "such" / "test.ini").string();
    EXPECT_FALSE(PrivateProfile::writeString(inMissingFolder, "A", "x", "1"));
    EXPECT_FALSE(PrivateProfile::writeStrings(inMissingFolder, entries));
    EXPECT_FALSE(fs::exists(inMissingFolder));

    fs::create_directory(dir / "folder.ini");
    EXPECT_FALSE(PrivateProfile::writeString((dir / "folder.ini").string(), "A", "x", "1"));
    EXPECT_FALSE(PrivateProfile::writeStrings((dir / "folder.ini").string(), entries));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
}

TEST_F(PrivateProfileTest, OversizedFileReadsAsEmptyAndIsNotRewritten) {
    std::string big = "[A]\r\nx=1\r\n";
    // One byte over the bound is enough. The key x stands at the very start, so getting the
    // default shows that the file is refused as a whole and not read up to the bound.
    big.resize(PrivateProfile::kMaxFileBytes + 1, 'z');
    put(big);
    EXPECT_EQ(read("A", "x"), "<none>");
    EXPECT_FALSE(PrivateProfile::writeString(file, "A", "x", "2"));
    EXPECT_EQ(fs::file_size(file), big.size());
}

TEST_F(PrivateProfileTest, BinaryFileIsReadAndWrittenWithoutHarm) {
    // The fixed seed gives the same 200000 bytes in every run, so a failure can be repeated and no
    // x under [A] can turn up by chance.
    std::mt19937 gen(42);
    std::string bytes(200000, '\0');
    for (auto& b : bytes) {
        b = static_cast<char>(gen());
    }
    put(bytes);
    EXPECT_EQ(read("A", "x"), "<none>");
    ASSERT_TRUE(PrivateProfile::writeString(file, "Fresh", "key", "value"));
    EXPECT_EQ(read("fresh", "KEY"), "value");
}

TEST_F(PrivateProfileTest, WritesThroughASymbolicLink) {
    const fs::path real = dir / "real.ini";
    std::ofstream(real, std::ios::binary) << "[A]\r\nx=1\r\n";
    fs::create_symlink(real, file);
    // Renaming a new file over the path would turn the link into a plain file and leave real.ini
    // with the old value. The two checks below rule out both.
    ASSERT_TRUE(PrivateProfile::writeString(file, "A", "x", "2"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(PrivateProfile::readString(real.string(), "A", "x", "", 254), "2");
}

TEST_F(PrivateProfileTest, EnsureFileCreatesButNeverTruncates) {
    EXPECT_TRUE(PrivateProfile::ensureFile(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    put("[A]\r\nx=1\r\n");
    EXPECT_TRUE(PrivateProfile::ensureFile(file));
    EXPECT_EQ(get(), "[A]\r\nx=1\r\n");
    EXPECT_FALSE(PrivateProfile::ensureFile((dir / "missing" / "x.ini").string()));
}

} // namespace
