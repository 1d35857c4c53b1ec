/*
 * Checks that a design written to a vehicle file comes back the same, and that files or designs
 * beyond the rules are refused without harm. Tests build a Design, whose engine and tree must
 * agree, then collect its records or save it to a folder of the test's own. Other tests assemble
 * the bytes by hand from record lines, a separator, a compressor and a 13-byte header, and feed
 * them to a Loaded. Collected records and the version texts of the last opened file are reached
 * through free functions, so a test reads them straight after the call that sets them.
 */
#include "files/VehicleFile.h"

#include "MemoryDesignTree.h"
#include "RecordingProgress.h"
#include "common/Cp1252.h"
#include "common/Error.h"
#include "common/Warnings.h"
#include "engine/DesignEngine.h"
#include "engine/Rules.h"
#include "files/LineScrambler.h"
#include "files/RecordLines.h"
#include "files/ZlibBuffer.h"
#include "platform/ScriptedDialogs.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace corvanta;
namespace fs = std::filesystem;

namespace {

// Passed to the saves whose bytes or texts are compared, so that the version field of the header
// is known: 2, 0 and 5.
constexpr ProgramVersion kV205{2, 0, 5};

// Binary mode keeps line-end and control bytes as they are on disk. A file that cannot be opened
// gives an empty string, not an error.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content; a shorter text leaves nothing of a longer earlier file behind.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The body of a compressed file: the lines in Windows-1252, joined by 0xFE.
std::string bodyOf(const std::vector<std::string>& lines) {
    // The separator goes before every line but the first, so a single line has none and an empty
    // list gives an empty body. Two lines "a" and "b" become the three bytes a, 0xFE, b.
    std::string body;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            body += '\xFE';
        body += cp1252::fromUtf8(lines[i]);
    }
    return body;
}

// CompressB works in place: afterwards the buffer holds a 4-byte length of the plain body and then
// the zlib stream. The check is an EXPECT because an ASSERT can only stand in a function that
// returns void.
std::string compressed(const std::string& body) {
    std::vector<uint8_t> data(body.begin(), body.end());
    EXPECT_EQ(ZlibBuffer().CompressB(data), 0);
    return std::string(data.begin(), data.end());
}

// Builds 13 bytes: five fixed ones, then major, minor, revision and a zero, each as 16 bits with
// the low byte first. A minor number of 300 would be stored as 0x2C 0x01, since 300 = 1 * 256 +
// 44.
std::string header(ProgramVersion v) {
    std::string h = {'\x0A', 100, 0, 0, 0};
    for (int n : {v.major, v.minor, v.revision, 0}) {
        h += static_cast<char>(n & 0xFF);
        h += static_cast<char>((n >> 8) & 0xFF);
    }
    return h;
}

// The whole layout is therefore the header in bytes 0 to 12, the stated length in 13 to 16 and the
// zlib stream from byte 17 on.
std::string compressedFile(const std::vector<std::string>& lines, ProgramVersion v = kV205) {
    return header(v) + compressed(bodyOf(lines));
}

// Overwrites the stated length, low byte first, and leaves the stream alone, so that the two
// contradict each other. 0x7FFFFFFF becomes FF FF FF 7F. The file must have at least 17 bytes; it
// is taken by value, so the caller's copy keeps its true length.
std::string withStatedLength(std::string file, uint32_t stated) {
    for (int i = 0; i < 4; ++i)
        file[13 + i] = static_cast<char>((stated >> (8 * i)) & 0xFF);
    return file;
}

// Flattens what the last collection or save left in FileRecords(), in file order; call it after
// one of these and before the next.
std::vector<std::string> allLines() {
    std::vector<std::string> lines;
    for (const FileRecord& r : FileRecords())
        lines.insert(lines.end(), r.Lines.begin(), r.Lines.end());
    return lines;
}

// The key field of each collected record's header line.
std::vector<std::string> recordKeys() {
    std::vector<std::string> keys;
    for (const FileRecord& r : FileRecords()) {
        // Every record must have its header as the first line; at() throws for a record without
        // lines.
        const std::string& h = r.Lines.at(0);
        // In "[Body|1_|0_|..." the first bar is at 5 and the next at 8, so the key is the 8 - 5 -
        // 1 = 2 characters from position 6: "1_".
        const size_t a = h.find('|');
        keys.push_back(h.substr(a + 1, h.find('|', a + 1) - a - 1));
    }
    return keys;
}

// The header line that a new Design's body produces. The single image number 44 given to add()
// appears twice at its end, and the parent field reads "0_" although the body has no parent.
const char* const kBody = "[Body|1_|0_| 1| 44| 44]";

// A design: the engine and the tree kept in step, as the main window keeps them.
struct Design {
    DesignEngine engine;
    MemoryDesignTree tree;

    // Every Design starts with its body under the key "1_"; body(), addProfile() and
    // addWeaponLink() rely on it being there.
    Design() { add(1, "1_", "", "Body", 44); }
    // The engine goes first: if it refuses the component, the ASSERT leaves add() before the tree
    // gets a node, so no node stands without a component. The test that called add() still runs
    // on.
    void add(int16_t kind, const std::string& key, const std::string& parent,
             const std::string& text, int16_t image) {
        ASSERT_TRUE(engine.AddComponent(kind, key, parent, image, text, false)) << key;
        tree.addNode(parent, key, text, image);
    }
    // A profile is a component of kind 999 whose name is also its key. It has no parent and gets
    // no tree node; a save reaches it through the list of keys in the body, so both steps are
    // needed.
    void addProfile(const std::string& name) {
        ASSERT_TRUE(engine.AddComponent(999, name, "", 0, name, false));
        body().call("AddPerformanceProfileKey", {Value(name)});
    }
    // Works like addProfile(), with kind 105 and the body's other list.
    void addWeaponLink(const std::string& name) {
        ASSERT_TRUE(engine.AddComponent(105, name, "", 0, name, false));
        body().call("AddWeaponLinkKey", {Value(name)});
    }
    Component& body() { return engine.components().Item("1_"); }
    Component& at(const std::string& key) { return engine.components().Item(key); }
};

// A loaded design: a fresh engine and an empty tree.
struct Loaded {
    DesignEngine engine;
    MemoryDesignTree tree;
    RecordingProgress progress;
    // Receives the sentence about list entries left out on opening; it stays empty when the lists
    // were in order.
    std::string listRepairs;
    // Parses bytes in memory, without a file on disk. Use a fresh Loaded for each read, since a
    // failed one can leave a partly built design behind.
    bool read(const std::string& bytes) {
        return ReadVehicleBytes(bytes, engine, tree, progress, &listRepairs);
    }
};

// Catches warnings for as long as it lives by making itself the sink that warnings go to. The
// destructor sets the sink to null instead of restoring an earlier one, so two of these must not
// overlap. The warning's number is dropped and only its text kept.
class RecordingSink : public WarningSink {
public:
    RecordingSink() { setWarningSink(this); }
    ~RecordingSink() override { setWarningSink(nullptr); }
    void addWarning(int, const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// Gives each test a folder named after the process and the test, so that a listing of it shows
// exactly what that test's saves left behind.
class VehicleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process's number keeps two runs at once (two checkouts) apart.
        m_dir = fs::path(testing::TempDir()) /
                ("corvanta_vehicle_" + std::to_string(::getpid()) + "_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed may have left a folder of the same name; files in it would upset
        // the checks on the folder's listing.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name = "design.veh") const {
        return (m_dir / name).string();
    }
    // Sorted because a directory iterator gives its entries in no specified order. Folders are
    // listed as well as files.
    std::vector<std::string> folderListing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Saves under the default name and hands back the bytes on disk. An Error from the save passes
    // through to the test. Afterwards FileRecords() still holds the records of this save.
    std::string save(Design& d, ProgramVersion v = kV205) {
        RecordingProgress progress;
        SaveVehicleFile(path(), d.engine, d.tree, progress, v);
        return readBytes(path());
    }

    fs::path m_dir;
};

} // namespace

// ---- records ----

TEST_F(VehicleFileTest, RecordsComeBlockByBlockThenProfilesThenWeaponLinks) {
    Design d;
    // Added out of order, so that index order, depth-first and breadth-first
    // order all differ from the block order.
    d.add(14, "2_", "1_", "A", 24);
    d.add(14, "3_", "1_", "B", 24);
    d.add(14, "4_", "3_", "B1", 24);
    d.add(14, "5_", "2_", "A1", 24);
    d.add(14, "6_", "5_", "A1x", 24);
    d.add(14, "7_", "2_", "A2", 24);
    d.addProfile("Cruise");
    d.addProfile("Combat");
    d.addWeaponLink("Main guns");

    // A node's children are written together as one block, then each child's own block follows in
    // turn. So 1_ gives 2_ and 3_; 2_ gives 5_ and 7_; 5_ gives 6_; and only then 3_ gives 4_.
    // Depth-first order would be 1, 2, 5, 6, 7, 3, 4 and breadth-first 1, 2, 3, 5, 7, 4, 6.
    const RecordCollection notes = CollectVehicleRecords(d.engine, d.tree);
    EXPECT_TRUE(notes.complete) << notes.failure;
    //                                    body  A     B     A1    A2    A1x   B1
    EXPECT_EQ(recordKeys(), (std::vector<std::string>{"1_", "2_", "3_", "5_", "7_", "6_", "4_",
                                                      "Cruise", "Combat", "Main guns"}));
    for (const FileRecord& r : FileRecords())
        EXPECT_TRUE(r.Header.empty()) << "written records keep their header in Lines";
}

TEST_F(VehicleFileTest, BodyAloneWritesOneRecordWithParentZero) {
    Design d;
    CollectVehicleRecords(d.engine, d.tree);
    ASSERT_EQ(FileRecords().size(), 1u);
    const std::vector<std::string>& lines = FileRecords()[0].Lines;
    EXPECT_EQ(lines[0], kBody);
    // A list is written as "[" and then a bar before each entry, so the list of a body without
    // profiles ends right after the bar.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PerformanceProfileKeychain|[|"), lines.end());
    // The property keeps the empty parent that the engine holds; only the header line puts "0_" in
    // its place.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Parent|"), lines.end());
    // One line for each listed property, plus the header line.
    EXPECT_EQ(lines.size(), d.body().listProperties().size() + 1);
}

TEST_F(VehicleFileTest, MissingComponentEndsTheCollectionAndTheSaveKeepsTheOldFile) {
    writeBytes(path(), "the previous design");
    {
        Design d;
        d.add(14, "2_", "1_", "A", 24);
        d.tree.addNode("1_", "9_", "ghost", 1); // a node without a component
        d.add(14, "3_", "1_", "B", 24);
        const RecordCollection notes = CollectVehicleRecords(d.engine, d.tree);
        EXPECT_FALSE(notes.complete);
        EXPECT_NE(notes.failure.find("9_"), std::string::npos) << notes.failure;
        // Collection stops at the first node without a component: 1_ and 2_ come before 9_ in the
        // body's block, and 3_, which is sound but comes after it, is not collected.
        EXPECT_EQ(recordKeys(), (std::vector<std::string>{"1_", "2_"}));

        RecordingProgress progress;
        try {
            SaveVehicleFile(path(), d.engine, d.tree, progress, kV205);
            FAIL() << "the save must refuse an incomplete design";
        } catch (const Error& e) {
            EXPECT_NE(e.description().find("9_"), std::string::npos) << e.description();
        }
    }
    {
        Design d;
        // The same rule for the body's lists: a profile name without a component also makes the
        // design incomplete, though the tree itself is in order.
        d.body().call("AddPerformanceProfileKey", {Value("Ghost")});
        RecordingProgress progress;
        EXPECT_THROW(SaveVehicleFile(path(), d.engine, d.tree, progress, kV205), Error);
    }
    // Both refused saves must leave the earlier bytes in place, which rules out opening the target
    // for writing before the records are complete.
    EXPECT_EQ(readBytes(path()), "the previous design");
    EXPECT_EQ(folderListing(), std::vector<std::string>{"design.veh"}) << "no temporary file";
}

// ---- the compressed file ----

TEST_F(VehicleFileTest, FileIsTheHeaderAndTheCompressedBodyExactly) {
    Design d;
    d.add(14, "2_", "1_", "Turret", 24);
    writeBytes(path(), std::string(200000, 'x')); // an earlier, longer file
    const std::string file = save(d);

    // Written out byte by byte instead of calling header(), so this also checks the helper that
    // the other tests build their files with.
    const std::string expectedHeader = {'\x0A', 0x64, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
    EXPECT_EQ(file.substr(0, 13), expectedHeader);
    // The save has just filled FileRecords(), so the expected body comes from the same records
    // that went into the file.
    const std::string body = bodyOf(allLines());
    // The casts to uint8_t matter where char is signed: a byte of 0x80 or more would otherwise
    // widen to a negative int and set all the higher bits. The top byte is widened to 32 unsigned
    // bits before its shift, so it cannot run into an int's sign bit.
    const uint32_t stated = uint8_t(file[13]) | uint8_t(file[14]) << 8 | uint8_t(file[15]) << 16 |
                            uint32_t(uint8_t(file[16])) << 24;
    EXPECT_EQ(stated, body.size());
    // The earlier file had 200,000 bytes; an exact size shows that none of its tail is left.
    EXPECT_EQ(file.size(), 13 + compressed(body).size());
    EXPECT_EQ(file.substr(13), compressed(body));

    std::string plain(body.size(), '\0');
    uLongf plainLen = static_cast<uLongf>(plain.size());
    // Undone with zlib's own function, not with ZlibBuffer, so that an error made alike in both
    // directions of the wrapper would show. The stream starts at 17, after the 13 header bytes and
    // the 4 length bytes.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainLen,
                         reinterpret_cast<const Bytef*>(file.data() + 17), file.size() - 17),
              Z_OK);
    EXPECT_EQ(plain, body);
    // The separator is part of the comparison, so the first line must end there and not merely
    // begin like the body's header.
    EXPECT_EQ(plain.substr(0, std::string(kBody).size() + 1), std::string(kBody) + "\xFE");
    EXPECT_EQ(folderListing(), std::vector<std::string>{"design.veh"});
}

TEST_F(VehicleFileTest, SaveShowsItsProgressRoundedHalfToEven) {
    Design d;
    // Seven parts and the body make eight records, so each one counts 12.5 percent and every
    // second figure is an exact half.
    for (int i = 2; i <= 8; ++i)
        d.add(316, std::to_string(i) + "_", "1_", "part", 58);
    RecordingProgress progress;
    SaveVehicleFile(path(), d.engine, d.tree, progress, kV205);
    // Halves go to the even neighbour: 12.5 to 12, 37.5 to 38, 62.5 to 62 and 87.5 to 88. Rounding
    // halves up would show 13 and 63 instead.
    EXPECT_EQ(progress.texts, (std::vector<std::string>{
                                  "Reading vehicle data...", "Writing file  0%",
                                  "Writing file  12%", "Writing file  25%", "Writing file  38%",
                                  "Writing file  50%", "Writing file  62%", "Writing file  75%",
                                  "Writing file  88%", "Writing file  100%"}));
}

TEST_F(VehicleFileTest, SaveFailuresNameTheirCause) {
    Design d;
    RecordingProgress progress;
    const std::string missingFolder = (m_dir / "no such folder" / "a.veh").string();
    try {
        SaveVehicleFile(missingFolder, d.engine, d.tree, progress);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
        EXPECT_NE(e.description().find("no such folder"), std::string::npos);
    }
    // A folder already has the target's name, so the finished file cannot take its place. The
    // listing below shows that the folder stays and that no temporary file is left next to it.
    fs::create_directories(m_dir / "a folder.veh");
    EXPECT_THROW(SaveVehicleFile(path("a folder.veh"), d.engine, d.tree, progress), Error);
    EXPECT_EQ(folderListing(), std::vector<std::string>{"a folder.veh"});
}

TEST_F(VehicleFileTest, TextsTheFileCannotHoldAreSavedWithQuestionMarksAndReported) {
    RecordingSink sink;
    Design d;
    d.add(14, "2_", "1_", "Turret", 24);
    // An escape takes exactly four hex digits, so this is U+00FE followed by the letter b. U+00FE
    // is 0xFE in Windows-1252, the byte that separates lines, and U+65E5 has no place in that code
    // page; both are stored as "?".
    d.at("2_").set("Comment", Value("a\u00feb \u65e5"));
    save(d);
    // Two characters were replaced, yet the save reports them in one warning.
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_NE(sink.warnings[0].find("\"?\""), std::string::npos) << sink.warnings[0];

    Loaded l;
    ASSERT_TRUE(l.read(readBytes(path())));
    EXPECT_EQ(l.engine.components().Item("2_").get("Comment").toString(), "a?b ?");

    sink.warnings.clear();
    // U+00E9 exists in Windows-1252 and is no separator, so it is stored as it is and nothing is
    // reported.
    d.at("2_").set("Comment", Value("caf\u00e9"));
    save(d);
    EXPECT_TRUE(sink.warnings.empty());
}

TEST_F(VehicleFileTest, NamesStoredAlikeWithoutRegardToCaseAreRefused) {
    const struct {
        const char* profile;
        const char* link;
        const char* clash; // "" when the file tells the two names apart
    } cases[] = {
        {"\u0411\u0435\u0433", "\u0411\u043e\u0439",
         "the names \"\u0411\u0435\u0433\" and \"\u0411\u043e\u0439\" would both be stored as "
         "\"???\""},
        {"\u65e5\u672c", "\u4e2d\u56fd",
         "the names \"\u65e5\u672c\" and \"\u4e2d\u56fd\" would both be stored as \"??\""},
        // The line separator and the field separator are stored as "?".
        {"\u00cds\u00fe", "\u00cds?",
         "the names \"\u00cds\u00fe\" and \"\u00cds?\" would both be stored as \"\u00cds?\""},
        {"Fire|Run", "fire?run",
         "the names \"Fire|Run\" and \"fire?run\" would be stored as \"Fire?Run\" and "
         "\"fire?run\", which differ only in letter case"},
        // The engine folds only the letters A to Z.
        {"\u00c9\u00fe", "\u00e9?", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        writeBytes(path(), "the previous design");
        Design d;
        d.addProfile(c.profile);
        d.addWeaponLink(c.link);
        RecordingProgress progress;
        // An empty clash text marks the pair that must save: the two are stored with different
        // accented letters, and as the engine does not fold those, the keys stay apart.
        if (*c.clash) {
            try {
                SaveVehicleFile(path(), d.engine, d.tree, progress, kV205);
                ADD_FAILURE() << "saved";
            } catch (const Error& e) {
                EXPECT_EQ(e.description(), "The vehicle was not saved: " + std::string(c.clash) +
                                               ". " + path() + " was left unchanged.");
            }
            EXPECT_TRUE(readBytes(path()) == "the previous design");
            EXPECT_EQ(folderListing(), std::vector<std::string>{"design.veh"});
            continue;
        }
        SaveVehicleFile(path(), d.engine, d.tree, progress, kV205);
        Loaded l;
        ASSERT_TRUE(l.read(readBytes(path())));
        // No repair on opening means that both names were found again, each with its own record.
        EXPECT_EQ(l.listRepairs, "");
    }
}

// ---- opening ----

TEST_F(VehicleFileTest, OpeningGivesBackTheTreeTheVersionAndTheProgress) {
    // A part within a part and a profile: the first must come back at its depth in the tree, the
    // second without a node.
    Design d;
    d.add(14, "2_", "1_", "Turret", 24);
    d.add(316, "3_", "2_", "part", 58);
    d.addProfile("Cruise");
    save(d);

    Loaded l;
    ASSERT_TRUE(ReadVehicleFile(path(), l.engine, l.tree, l.progress));
    EXPECT_EQ(l.tree.outline(), d.tree.outline());
    EXPECT_TRUE(l.tree.node(l.tree.indexOf("1_")).expanded);
    EXPECT_EQ(LoadedFileMajor(), "2");
    EXPECT_EQ(LoadedFileMinor(), "0");
    EXPECT_EQ(LoadedFileRevision(), "5");
    // Busy is switched on once for the whole opening and off once at its end, not separately for
    // reading and building.
    EXPECT_EQ(l.progress.busyChanges, (std::vector<bool>{true, false}));

    const std::vector<std::string>& t = l.progress.texts;
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t.front(), "Reading file data  0%");
    // The first empty text marks the change from reading to building: it must come straight after
    // "100%" of the one and straight before "0%" of the other. The ASSERT below keeps end() from
    // being dereferenced.
    const auto emptied = std::find(t.begin(), t.end(), "");
    ASSERT_NE(emptied, t.end());
    EXPECT_EQ(*(emptied - 1), "Reading file data  100%");
    EXPECT_EQ(*(emptied + 1), "Building tree  0%");
    EXPECT_EQ(t[t.size() - 2], "Building tree  100%");
    EXPECT_EQ(t.back(), "");
    EXPECT_FALSE(l.progress.picture);
}

TEST_F(VehicleFileTest, ReadingProgressCountsTheBodysElements) {
    Loaded l;
    ASSERT_TRUE(
        l.read(compressedFile({kBody, "Comment|a", "Comment|b", "Comment|c", "Comment|d"})));
    // The body has five elements, so the display starts at 0 and moves 20 percent with each: six
    // texts. Those after them belong to the building of the tree.
    const std::vector<std::string> reading(l.progress.texts.begin(), l.progress.texts.begin() + 6);
    EXPECT_EQ(reading,
              (std::vector<std::string>{"Reading file data  0%", "Reading file data  20%",
                                        "Reading file data  40%", "Reading file data  60%",
                                        "Reading file data  80%", "Reading file data  100%"}));
}

TEST_F(VehicleFileTest, EveryPropertyLineIsSetProfilesAndLinksGetNoNode) {
    Loaded l;
    // One body with the unusual lines together: a value with a bar in it, a member that does not
    // exist, and lines that contradict their record's header. None of these makes the read fail.
    ASSERT_TRUE(l.read(compressedFile(
        {kBody, "Comment|x|y", "PerformanceProfileKeychain|[|Cruise", "SubAssemblyKeychain|[|a|b",
         "NoSuchMember| 5", "Datatype| 7", "[Turret|2_|1_| 14| 24| 24]",
         "[Cruise|Cruise|| 999| 0| 0]", "Comment|fast", "[Main|Main|| 105| 0| 0]",
         "[part|3_|2_| 316| 58| 58]", "Comment|", "Key|8_", "Parent|1_"},
        {1, 12, 3})));
    EXPECT_EQ(l.tree.outline(), "1_<>Body#44\n2_<1_>Turret#24\n3_<2_>part#58\n");
    EXPECT_EQ(LoadedFileMinor(), "12");
    const Components& c = l.engine.components();
    // The body, 2_, Cruise, Main and 3_; the outline above shows only three of them, as the
    // profile and the link have no nodes.
    EXPECT_EQ(c.Count(), 5u);
    const Component& body = c.Item("1_");
    EXPECT_EQ(body.get("Comment"), Value("x|y")) << "a value is everything after the first bar";
    EXPECT_EQ(body.get("PerformanceProfileKeychain"), Value(StringArray{"Cruise"}));
    // The file lists a and b; 2_ is added behind them when the turret is attached to the body.
    EXPECT_EQ(body.get("SubAssemblyKeychain"), Value(StringArray{"a", "b", "2_"}));
    // The kind comes from the header line; the line "Datatype| 7" does not change it.
    EXPECT_EQ(body.get("Datatype"), Value(int16_t(1)));
    EXPECT_EQ(c.Item("Cruise").get("Comment"), Value("fast"));
    EXPECT_EQ(c.Item("Main").datatype(), 105);
    EXPECT_EQ(c.Item("2_").get("Comment"), Value("")) << "a record without property lines";
    EXPECT_EQ(c.Item("3_").get("Key"), Value("3_")) << "key and parent follow the header";
    EXPECT_EQ(c.Item("3_").get("Parent"), Value("2_"));
}

TEST_F(VehicleFileTest, OpeningLeavesOutListEntriesASaveCannotWriteAgain) {
    Loaded l;
    // The lists stand in the body's record, before the records they name, so an entry can only be
    // judged once all records are known. Names are compared without regard to case: "cruise"
    // repeats "Cruise", and "CRUISE" in the list of links finds the profile.
    ASSERT_TRUE(l.read(compressedFile(
        {kBody, "PerformanceProfileKeychain|[|Cruise|cruise|2_|Ghost|1_|Main||Combat",
         "WeaponLinkKeychain|[|Main|CRUISE|MAIN|Spare", "Comment|kept",
         "[Turret|2_|1_| 14| 24| 24]", "[Cruise|Cruise|| 999| 0| 0]", "Comment|fast",
         "[Main|Main|| 105| 0| 0]", "[Spare|Spare|| 105| 0| 0]", "[Combat|Combat|| 999| 0| 0]"})));
    const Component& body = l.engine.components().Item("1_");
    EXPECT_EQ(body.get("PerformanceProfileKeychain"), Value(StringArray{"Cruise", "Combat"}));
    EXPECT_EQ(body.get("WeaponLinkKeychain"), Value(StringArray{"Main", "Spare"}));
    // Entries are reported in the file's spelling and order, the profile list first and the link
    // list after it, each with its own reason.
    EXPECT_EQ(l.listRepairs,
              "The file's lists of performance profiles and weapon links held wrong entries, "
              "which were left out: \"cruise\" (named twice), \"2_\" (a part's key), \"Ghost\" "
              "(no record), \"1_\" (the body's key), \"Main\" (not a performance profile), an "
              "empty name, \"CRUISE\" (not a weapon link), \"MAIN\" (named twice).");
    EXPECT_EQ(body.get("Comment"), Value("kept"));
    EXPECT_EQ(l.engine.components().Item("Cruise").get("Comment"), Value("fast"));
    EXPECT_EQ(l.tree.outline(), "1_<>Body#44\n2_<1_>Turret#24\n");

    // What the repaired design saves opens again, as it was.
    RecordingProgress progress;
    SaveVehicleFile(path(), l.engine, l.tree, progress, kV205);
    Loaded again;
    ASSERT_TRUE(again.read(readBytes(path())));
    // A second opening with nothing to repair shows that the repaired lists, not the ones from the
    // file, were saved.
    EXPECT_EQ(again.listRepairs, "");
    const Component& back = again.engine.components().Item("1_");
    EXPECT_EQ(back.get("PerformanceProfileKeychain"), Value(StringArray{"Cruise", "Combat"}));
    EXPECT_EQ(back.get("WeaponLinkKeychain"), Value(StringArray{"Main", "Spare"}));

    Loaded onlyWrong;
    ASSERT_TRUE(onlyWrong.read(compressedFile({kBody, "WeaponLinkKeychain|[|Ghost"})));
    // A list that loses its only entry becomes one empty string, which is not reported as an empty
    // name.
    EXPECT_EQ(onlyWrong.engine.components().Item("1_").get("WeaponLinkKeychain"),
              Value(StringArray{""}));
    EXPECT_EQ(onlyWrong.listRepairs,
              "The file's lists of performance profiles and weapon links held wrong entries, "
              "which were left out: \"Ghost\" (no record).");
}

TEST_F(VehicleFileTest, StreamWithoutCheckValueOrWithTrailingBytesLoads) {
    const std::string good = compressedFile({kBody, "Comment|kept", "[Turret|2_|1_| 14| 24| 24]"});
    // A zlib stream ends with a 4-byte check value over the plain data. Without it all the data
    // can still be unpacked, and bytes after the stream's end are no part of it, so both files
    // load in full.
    for (const std::string& file : {good.substr(0, good.size() - 4), good + "trailing bytes"}) {
        Loaded l;
        ASSERT_TRUE(l.read(file));
        EXPECT_EQ(l.tree.nodeCount(), 2);
        EXPECT_EQ(l.engine.components().Item("1_").get("Comment"), Value("kept"));
    }
}

TEST_F(VehicleFileTest, OlderLineFormIsRead) {
    Design d;
    d.add(14, "2_", "1_", "Turret \u00e9", 24);
    d.add(316, "3_", "2_", "part", 58);
    d.at("3_").set("Comment", Value("long note " + std::string(40000, 'n')));
    d.addProfile("Cruise");
    ASSERT_TRUE(CollectVehicleRecords(d.engine, d.tree).complete);
    const std::string key = d.engine.FileLineKey();
    // The older form has one scrambled line per text line, each ended by CR LF. The version line
    // is scrambled twice, first with a key derived from the file's key and then with that key
    // itself, so a reader must undo the outer layer first.
    std::string file = ScrambleLine(ScrambleLine("2,0,5", VersionLineKey(key)), key) + "\r\n";
    for (const std::string& line : allLines())
        file += ScrambleLine(line, key) + "\r\n";
    // 0x0A is the first byte of a compressed file; a line file that began with it would not test
    // the older form.
    ASSERT_NE(file[0], '\x0A');

    Loaded first; // leaves other version texts behind
    ASSERT_TRUE(first.read(compressedFile({kBody}, {7, 8, 9})));
    Loaded l;
    ASSERT_TRUE(l.read(file));
    EXPECT_EQ(l.tree.outline(), d.tree.outline());
    // The three texts are joined, so 2, 0 and 5 give "205"; anything kept from the file read
    // before would show as 7, 8 or 9.
    EXPECT_EQ(LoadedFileMajor() + LoadedFileMinor() + LoadedFileRevision(), "205");
    EXPECT_EQ(l.engine.components().Item("3_").get("Comment"), d.at("3_").get("Comment"));
    EXPECT_TRUE(l.engine.components().contains("Cruise"));
    EXPECT_EQ(l.progress.texts.front(), "Reading file data  0%");
    EXPECT_TRUE(l.progress.texts.at(1).rfind("Reading file data  ", 0) == 0);

    Loaded wrongVersion;
    // A version line of two numbers instead of three is refused, although the record after it is
    // sound.
    EXPECT_FALSE(wrongVersion.read(ScrambleLine(ScrambleLine("2,0", VersionLineKey(key)), key) +
                                   "\r\n" + ScrambleLine(kBody, key) + "\r\n"));
}

TEST_F(VehicleFileTest, BrokenFilesFailWithoutHarm) {
    const std::string good = compressedFile({kBody, "Comment|x", "[Turret|2_|1_| 14| 24| 24]"});
    const std::string key = DesignEngine().FileLineKey();
    std::string corrupt = good;
    // Changes a single byte beyond the middle of the file, well behind the header and the length,
    // so only the compressed data is damaged.
    corrupt[good.size() / 2 + 8] ^= 0x55;
    // States 2,147,483,647 bytes in a file padded with zeros to 1,024, so a reader that reserved
    // the stated size at once would ask for 2 GB.
    std::string absurd = withStatedLength(good, 0x7FFFFFFF);
    absurd.resize(1024, '\0');

    // The cases follow the path of a read: first the header, the stated length and the stream,
    // then the form of the lines, then what the rebuild refuses, and last the older line form. The
    // stated length must match exactly; one byte more or less is already an error.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"only the first byte", "\x0A"},
        {"header only", good.substr(0, 13)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"length one too large",
         withStatedLength(good,
                          bodyOf({kBody, "Comment|x", "[Turret|2_|1_| 14| 24| 24]"}).size() + 1)},
        {"length one too small",
         withStatedLength(good,
                          bodyOf({kBody, "Comment|x", "[Turret|2_|1_| 14| 24| 24]"}).size() - 1)},
        {"negative length", withStatedLength(good, 0xFFFFFFFF)},
        {"2 GB stated in 1 KB", absurd},
        {"corrupt stream", corrupt},
        {"empty body", compressedFile({})},
        {"body not beginning with a header", compressedFile({"Comment|x", kBody})},
        {"header with missing fields", compressedFile({"[Body|1_|0_| 1| 44]"})},
        {"non-numeric kind", compressedFile({"[Body|1_|0_|one| 44| 44]"})},
        {"non-numeric image", compressedFile({"[Body|1_|0_| 1|wide| 44]"})},
        {"kind beyond 16 bits", compressedFile({"[Body|1_|0_| 70000| 44| 44]"})},
        {"unknown kind", compressedFile({kBody, "[X|2_|1_| 31999| 1| 1]"})},
        {"first record not the body", compressedFile({"[Turret|2_|1_| 14| 24| 24]"})},
        {"body key on another kind", compressedFile({"[Turret|1_|0_| 14| 24| 24]"})},
        {"profile before the body", compressedFile({"[Cruise|Cruise|| 999| 0| 0]", kBody})},
        {"parent node missing", compressedFile({kBody, "[T|2_|9_| 14| 24| 24]"})},
        {"no parent", compressedFile({kBody, "[T|2_|| 14| 24| 24]"})},
        {"key twice", compressedFile({kBody, "[T|2_|1_| 14| 24| 24]", "[T|2_|1_| 14| 24| 24]"})},
        {"second body", compressedFile({kBody, kBody})},
        {"property line without a bar", compressedFile({kBody, "Comment"})},
        {"text that is no vehicle file", "hello world\r\nnot hex at all\r\n"},
        {"line form without records",
         ScrambleLine(ScrambleLine("2,0,5", VersionLineKey(key)), key) + "\r\n"},
        {"line form line before a header",
         ScrambleLine(ScrambleLine("2,0,5", VersionLineKey(key)), key) + "\r\n" +
             ScrambleLine("Comment|x", key) + "\r\n"},
    };
    // Each case gets its own Loaded, so nothing built by one can decide the next. Whatever stage
    // fails, the busy state must be ended.
    for (const auto& c : cases) {
        Loaded l;
        EXPECT_FALSE(l.read(c.bytes)) << c.what;
        EXPECT_FALSE(l.progress.busy) << c.what;
    }

    // The two failures come at different stages: a corrupt stream fails before anything is built,
    // an unknown kind only while the tree is being rebuilt, when the body already stands.
    Loaded readFailure;
    readFailure.read(corrupt);
    EXPECT_EQ(readFailure.progress.last(), "") << "a failed read empties the panel";
    EXPECT_FALSE(readFailure.progress.picture);
    Loaded rebuildFailure;
    rebuildFailure.read(compressedFile({kBody, "[X|2_|1_| 31999| 1| 1]"}));
    EXPECT_EQ(rebuildFailure.progress.last(), "") << "the rebuild empties the panel";
    EXPECT_EQ(rebuildFailure.tree.outline(), "1_<>Body#44\n") << "what was built stays";
}

TEST_F(VehicleFileTest, SmallFileOfMillionsOfLinesIsRefused) {
    std::string body = kBody;
    // Each line adds two bytes, the separator and a bar, so the body grows to about 8.2 million
    // bytes. That is well below the 67,108,864 a file may hold, so the limit on size is not what
    // refuses it.
    for (int i = 0; i < 4'100'000; ++i)
        body += "\xFE|";
    const std::string file = header(kV205) + compressed(body);
    // Repetition compresses so well that the size of the file on disk gives no hint of what it
    // unpacks to.
    ASSERT_LT(file.size(), 64u * 1024);
    Loaded l;
    EXPECT_FALSE(l.read(file));
}

// A file brings at most 100,000 records, in either form; one more is refused
// while it is read, before anything is built.
TEST_F(VehicleFileTest, MoreThanAHundredThousandRecordsAreRefused) {
    // The body counts as one of the records, so the parts run from 2_ to the count: records(3)
    // gives the body, 2_ and 3_. All parts hang directly under the body and have no property
    // lines, which makes one line per record.
    auto records = [](int count) {
        std::vector<std::string> lines{kBody};
        for (int k = 2; k <= count; ++k)
            lines.push_back("[T|" + std::to_string(k) + "_|1_| 14| 24| 24]");
        return lines;
    };
    Loaded atTheBound;
    EXPECT_TRUE(atTheBound.read(compressedFile(records(100'000))));
    EXPECT_EQ(atTheBound.tree.nodeCount(), 100'000);

    const std::string key = DesignEngine().FileLineKey();
    std::string lineForm = ScrambleLine(ScrambleLine("2,0,5", VersionLineKey(key)), key) + "\r\n";
    for (const std::string& line : records(100'001))
        lineForm += ScrambleLine(line, key) + "\r\n";
    for (const std::string& beyond : {compressedFile(records(100'001)), lineForm}) {
        Loaded l;
        EXPECT_FALSE(l.read(beyond));
        // Not even the body has a node, unlike after a failed rebuild, which keeps what it had
        // built.
        EXPECT_EQ(l.tree.nodeCount(), 0);
    }
}

// ---- what a save writes opens again ----

namespace {

// Reads the four bytes that withStatedLength() writes, low byte first; the file must have at least
// 17 bytes.
uint32_t statedLength(const std::string& file) {
    return uint8_t(file[13]) | uint8_t(file[14]) << 8 | uint8_t(file[15]) << 16 |
           uint32_t(uint8_t(file[16])) << 24;
}

} // namespace

// The largest body a file may hold when it is opened is the largest a save
// writes: one byte more and the save is refused before anything is written.
TEST_F(VehicleFileTest, TheLargestBodyASaveWritesOpensAndOneByteMoreIsRefused) {
    constexpr std::size_t kMaxBody = std::size_t{64} * 1024 * 1024;
    std::size_t room = 0;
    {
        Design d;
        d.add(14, "2_", "1_", "Turret", 24);
        const std::string small = save(d);
        // What the body of this design, its notes still empty, leaves free below the limit. With
        // room + 1 characters the body is exactly one byte too long, and with room characters it
        // fills the limit.
        room = kMaxBody - statedLength(small);
        // Each character of the notes is one byte of the body.
        d.at("2_").set("Comment", Value(std::string(room + 1, 'x')));
        RecordingProgress progress;
        try {
            SaveVehicleFile(path(), d.engine, d.tree, progress, kV205);
            FAIL() << "a body the file cannot hold was saved";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::InvalidCall);
            EXPECT_EQ(e.description(), "The vehicle was not saved: its data would take more than "
                                       "the 67,108,864 bytes a vehicle file can hold. " +
                                           path() + " was left unchanged.");
        }
        // The small design saved first is the old file here, and the refused save must not have
        // touched it.
        EXPECT_TRUE(readBytes(path()) == small) << "the old file was changed";
        EXPECT_EQ(folderListing(), std::vector<std::string>{"design.veh"}) << "no temporary file";

        d.at("2_").set("Comment", Value(std::string(room, 'x')));
        // The largest body is still allowed: the limit itself counts as inside.
        EXPECT_EQ(statedLength(save(d)), kMaxBody);
    }
    DesignEngine engine;
    MemoryDesignTree tree;
    RecordingProgress progress;
    ASSERT_TRUE(ReadVehicleFile(path(), engine, tree, progress));
    // The notes are plain x, one byte each both in the file and in memory, so their length must
    // come back unchanged.
    EXPECT_EQ(engine.components().Item("2_").get("Comment").toString().size(), room);
}

// A file brings at most 100,000 records, so a save writes no more: here the
// body and as many weapon links.
TEST_F(VehicleFileTest, ASaveOfMoreRecordsThanAFileMayHoldIsRefused) {
    Design d;
    // 100,000 links and the body make 100,001 records, one too many. The tree has just one node,
    // so the count must include records that are not in the tree.
    for (int i = 1; i <= 100'000; ++i)
        d.addWeaponLink("Link " + std::to_string(i));
    RecordingProgress progress;
    try {
        SaveVehicleFile(path(), d.engine, d.tree, progress, kV205);
        FAIL() << "more records than a file may hold were saved";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(),
                  "The vehicle was not saved: it has 100,001 records (the body, its parts, "
                  "performance profiles and weapon links), more than the 100,000 a vehicle file "
                  "can hold. " +
                      path() + " was left unchanged.");
    }
    // Nothing was saved here before, so an empty folder shows that neither the target nor a
    // temporary file was created.
    EXPECT_TRUE(folderListing().empty());
}

TEST_F(VehicleFileTest, LoadShowsTheMessageOnlyWhenItFails) {
    Design d;
    save(d);
    writeBytes(path("broken.veh"), compressedFile({"Comment|x"}));
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    for (const std::string& p : {path("missing.veh"), path("broken.veh"), path()}) {
        DesignEngine engine;
        MemoryDesignTree tree;
        // A node of an earlier design, put in directly without a component, to show that loading
        // clears the tree whether or not it succeeds.
        tree.addNode("", "old", "previous design", 0);
        // An answer stands ready in every round, also in the last, where none should be used. A
        // message shown by the good load would thus be recorded and make a third entry in the list
        // checked below.
        dialogs.expectMessage(MsgResult::Ok);
        const bool ok = LoadVehicleFile(p, engine, tree, progress, dialogs);
        EXPECT_EQ(ok, p == path()) << p;
        // indexOf() answers 0 for a key that the tree does not hold.
        EXPECT_EQ(tree.indexOf("old"), 0) << "the tree is emptied first";
    }
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{
                  "Unable to load file.  Vehicle file is either invalid or corrupt.",
                  "Unable to load file.  Vehicle file is either invalid or corrupt."}));
}

// ---- round trip ----

namespace {

// Tells whether a parent is worth trying for a kind. A kind that names no parents may stand under
// the body or a structure; any other needs a parent whose kind number lies in one of its ranges.
// The engine and the location check can still refuse the pair.
bool canHold(const KindDef& kind, const Component& parent) {
    if (kind.parents.empty())
        return parent.kind().role == KindRole::Body || parent.kind().role == KindRole::Structure;
    return std::any_of(kind.parents.begin(), kind.parents.end(),
                       [&](const KindRange& r) { return r.contains(parent.datatype()); });
}

// Gives every writable setting a value other than its initial one, where the
// component takes it; answers how many it took.
int changeSettings(Component& c, int seed) {
    // Values depend on the seed so that neighbouring components differ: seed 1 gives the whole
    // number 3, the fraction 1.25 and False; seed 2 gives 4, 2.25 and True.
    int taken = 0;
    // The tree shows the name and image; the main window keeps them in step.
    static const char* const kFixed[] = {
        "Datatype", "Key", "Parent", "Location", "Image", "SelectedImage", "CustomDescription"};
    for (const MemberDef& m : c.kind().members) {
        if ((m.flags & ReadOnly) ||
            std::any_of(std::begin(kFixed), std::end(kFixed),
                        [&](const char* f) { return equalsNoCase(m.name, f); }))
            continue;
        Value v;
        switch (m.type) {
        case ValueType::Integer:
        case ValueType::Long:
            v = Value(int16_t(2 + seed % 3));
            break;
        case ValueType::Single:
        case ValueType::Double:
            // Quarters are exact in binary, in single as well as double precision, so writing them
            // as text and reading them back loses nothing.
            v = Value(0.25 + seed % 7);
            break;
        case ValueType::Boolean:
            v = Value(seed % 2 == 0);
            break;
        // Texts and lists are left alone here; of the texts only the comment is set, after the
        // loop.
        default:
            continue;
        }
        // A component may refuse a value that does not suit it. That is no failure of the test;
        // the setting is just not counted.
        try {
            c.set(m.name, v);
            ++taken;
        } catch (const Error&) {
        }
    }
    // Puts a line break and a bar, the character that divides a line's name from its value, into
    // every component's notes. It is not part of the count returned.
    c.set("Comment", Value("note on " + c.key() + "\r\nsecond line | with a bar"));
    return taken;
}

// Names the type with the value, so that a number and a text that look alike can be told apart in
// a failure. The list a, b reads "[|a|b"; an empty list reads "[" and a list of one empty text
// "[|".
std::string describe(const Value& v) {
    if (v.isArray()) {
        std::string s = "[";
        for (const std::string& e : v.toArray())
            s += "|" + e;
        return s;
    }
    return std::string(valueTypeName(v.type())) + ":" + v.toString();
}

} // namespace

TEST_F(VehicleFileTest, DesignOfEveryKindRoundTrips) {
    Design d;
    std::vector<int16_t> pending;
    for (int16_t kind : KindTable::standard().datatypes()) {
        const KindRole role = KindTable::standard().find(kind)->role;
        // The body is there from the start, and profiles and weapon links have no place in the
        // tree; they are added by name further down.
        if (role != KindRole::Body && role != KindRole::Profile && role != KindRole::WeaponLink)
            pending.push_back(kind);
    }
    // Place each kind under the first component that may hold it; kinds that
    // need a parent of another kind wait until one is placed.
    std::vector<std::string> placed = {"1_"};
    // The body already has the number 1.
    int next = 2;
    // Goes over the waiting kinds again and again until a pass places none. Each pass that
    // continues the loop has shortened the list, so it must end, even if some kinds never find a
    // place.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const KindDef& kind = *KindTable::standard().find(*it);
            bool done = false;
            for (size_t p = 0; p < placed.size() && !done; ++p) {
                const Component& parent = d.at(placed[p]);
                if (!canHold(kind, parent))
                    continue;
                const std::string key = std::to_string(next) + "_";
                const std::string text = "\u00e9 " + kind.name;
                // Calls the engine directly, as a refusal here only means trying the next parent,
                // while add() would report it as a failure. The number is not used up, so the next
                // attempt takes the same key.
                if (!d.engine.AddComponent(*it, key, placed[p], 10, text, false))
                    continue;
                // The check needs the component in its place, so it is added first and taken back
                // if the place is wrong. The engine is told of the deletion while the component is
                // still in the collection, and only then is it removed.
                if (!rules::locationCheck(d.at(key))) {
                    d.engine.ComponentDeleted(key, *it);
                    d.engine.components().Remove(key);
                    continue;
                }
                // The node comes last, once engine and location check have both agreed, so an
                // attempt taken back never has a node to remove.
                d.tree.addNode(placed[p], key, text, 10);
                placed.push_back(key);
                ++next;
                done = true;
            }
            if (done) {
                // erase() answers the entry after the removed one, so the iterator must not be
                // advanced as well.
                it = pending.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
    }
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(pending.empty()) << pending.size() << " kinds found no place, first "
                                 << pending.front();
    d.addProfile("Cruise");
    d.addProfile("Combat");
    d.addWeaponLink("Main guns");
    int seed = 0, changed = 0;
    for (Component& c : d.engine.components())
        changed += changeSettings(c, seed++);
    ASSERT_GT(changed, static_cast<int>(d.engine.components().Count()))
        << "the design should carry settings other than the initial ones";
    // Both designs are recalculated before they are compared, this one ahead of the save and the
    // loaded one after opening, so that calculated values are up to date on both sides.
    d.engine.RecalculateVehicle();

    const std::string first = save(d);
    Loaded l;
    ASSERT_TRUE(ReadVehicleFile(path(), l.engine, l.tree, l.progress));
    l.engine.RecalculateVehicle();

    EXPECT_EQ(l.tree.shape(), d.tree.shape());
    EXPECT_EQ(l.engine.components().Count(), d.engine.components().Count());
    int differences = 0;
    for (const Component& c : d.engine.components()) {
        const Component* back = l.engine.components().find(c.key());
        // An ASSERT, as the pointer is used just below; likewise the equal sizes make it valid to
        // walk both lists with one index.
        ASSERT_NE(back, nullptr) << c.key();
        const PropertyList a = c.listProperties();
        const PropertyList b = back->listProperties();
        ASSERT_EQ(a.size(), b.size()) << c.key();
        for (size_t i = 0; i < a.size(); ++i) {
            // Every difference is counted but only the first 20 are described: with 25, twenty are
            // listed and the check after the loop reports the total.
            if (a[i] != b[i] && ++differences <= 20)
                ADD_FAILURE() << c.key() << " (" << c.kind().name << ") " << a[i].first << ": "
                              << describe(a[i].second) << " became " << b[i].first << " "
                              << describe(b[i].second);
        }
    }
    EXPECT_EQ(differences, 0);

    RecordingProgress progress;
    SaveVehicleFile(path("again.veh"), l.engine, l.tree, progress, kV205);
    // Byte for byte equal, so the order of the records, every value's text and the version must
    // all have survived the opening.
    EXPECT_TRUE(readBytes(path("again.veh")) == first) << "saving the loaded design again";
}
