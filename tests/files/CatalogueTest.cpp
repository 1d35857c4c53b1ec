/*
 * Checks the reading of the catalogue from the bottom up: first the splitting of text into fields
 * and numbers, then the list and catalogue files made of such fields, then the entries of one
 * sub-category. Such a listing puts the records of the catalogue file first and adds the saved
 * components found in the sub-category's folder. Tests of fixed content read the fixture folder,
 * while tests that need special files write them into a temporary program folder. Failures are
 * compared by their error number.
 */
#include "files/Catalogue.h"
#include "common/Error.h"
#include "files/FieldReader.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace corvanta;
namespace fs = std::filesystem;

namespace {

// Shared by several tests, which just read it. A test that has to write files belongs in
// CatalogueFolderTest.
const std::string kFixture = std::string(CORVANTA_FIXTURES_DIR) + "/catalogue";

// Asks atEnd before each read, because reading past the end throws. Blanks and line ends left at
// the end of the text count as the end, so they add no empty field.
std::vector<std::string> allFields(const std::string& text) {
    FieldReader reader(text);
    std::vector<std::string> fields;
    while (!reader.atEnd()) {
        fields.push_back(reader.nextField());
    }
    return fields;
}

// The number of the Error that `f` throws, or 0 when it throws none.
using corvanta::testing::errorOf;

// A program folder of its own for each test, removed afterwards.
class CatalogueFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random number keeps test programs that run at the same time out of each other's
        // folders.
        app = (fs::temp_directory_path() / ("corvanta-catalogue-" + std::to_string(rd()))).string();
        fs::create_directories(app);
    }
    void TearDown() override { fs::remove_all(app); }

    // Creates the folders on the way and replaces a file that is already there, which lets a test
    // write the same file again for each case. Binary mode keeps CR LF and other bytes as given.
    // The stream is a temporary, so the file is closed when the statement ends and can be read at
    // once.
    void put(const std::string& relative, const std::string& bytes) const {
        const fs::path path = fs::path(app) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void putCatalogue(const std::string& bytes) const { put("data/Components.txt", bytes); }

    std::string app;
};

// ---- FieldReader --------------------------------------------------------

struct FieldCase {
    const char* name;
    std::string text;
    std::vector<std::string> fields;
};

TEST(FieldReaderTest, SplitsTextIntoFields) {
    // A line end separates fields just as a comma does, and CR LF counts as one separator:
    // "a\r\nb\nc\rd" gives four fields, while two line ends in a row give an empty one. Quotes
    // keep separators and line ends inside a field.
    const std::vector<FieldCase> cases = {
        {"commas", "a,b,c", {"a", "b", "c"}},
        {"every line end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"commas and line ends mixed", "a,b\r\nc", {"a", "b", "c"}},
        {"quoted comma and line end", "\"x, y\r\nz\",w", {"x, y\r\nz", "w"}},
        {"leading blanks skipped", "  \ta, \t b", {"a", "b"}},
        {"trailing blanks trimmed", "a  ,b\t \r\n", {"a", "b"}},
        {"blanks inside kept", "Light Armor , Heavy Armor", {"Light Armor", "Heavy Armor"}},
        {"empty fields", "a,,b", {"a", "", "b"}},
        {"empty quoted field", "\"\",b", {"", "b"}},
        {"text after closing quote dropped", "\"q\" junk,next", {"q", "next"}},
        {"blank line is an empty field", "a\n\nb", {"a", "", "b"}},
        {"trailing line ends add nothing", "a\r\n\r\n  \r\n", {"a"}},
        {"trailing comma adds nothing", "a,", {"a"}},
        {"empty text", "", {}},
        {"unclosed quote runs to the end", "\"open, to\nend", {"open, to\nend"}},
        {"UTF-8 passes", "Motor Caf\xc3\xa9,x", {"Motor Caf\xc3\xa9", "x"}},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(allFields(c.text), c.fields) << c.name;
    }
}

struct IntegerCase {
    std::string text;
    int16_t value; // when error == 0
    // 0 stands for no error, which is also what errorOf returns when nothing is thrown.
    int error;
};

TEST(FieldReaderTest, ReadsWholeNumbersInSixteenBitRange) {
    // Three failures are kept apart: a whole number outside -32768 to 32767 overflows, a field
    // that is not entirely a whole number is a mismatch, and a text with no field left is past its
    // end. So "12abc" is not read as 12, and ",5" fails on its empty first field, not at the end.
    const std::vector<IntegerCase> cases = {
        {"32767", 32767, 0},
        {"-32768", -32768, 0},
        {"  +7  ", 7, 0},
        {"007", 7, 0},
        {"\"12\"", 12, 0},
        {"32768", 0, err::Overflow},
        {"-32769", 0, err::Overflow},
        {"99999999999999999999999", 0, err::Overflow},
        {"4294967301", 0, err::Overflow}, // 2^32 + 5 must not wrap to 5
        {"abc", 0, err::TypeMismatch},
        {"12abc", 0, err::TypeMismatch},
        {"3.5", 0, err::TypeMismatch},
        {"-", 0, err::TypeMismatch},
        {",5", 0, err::TypeMismatch}, // an empty field is no number
        {"", 0, err::InputPastEnd},
        {" \r\n", 0, err::InputPastEnd},
    };
    for (const IntegerCase& c : cases) {
        FieldReader reader(c.text);
        int16_t value = 0;
        EXPECT_EQ(errorOf([&] { value = reader.nextInteger(); }), c.error) << '"' << c.text << '"';
        if (c.error == 0) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(FieldReaderTest, NumbersEndAtBlanksAsWellAsSeparators) {
    // A saved component's first line: numbers separated by blanks, then text.
    FieldReader reader(" 12  3 , 4\r\n-5 Reactive Plate\r\nnext");
    EXPECT_EQ(reader.nextInteger(), 12);
    EXPECT_EQ(reader.nextInteger(), 3);
    EXPECT_EQ(reader.nextInteger(), 4);
    EXPECT_EQ(reader.nextInteger(), -5);
    EXPECT_EQ(reader.nextField(), "Reactive Plate");
    EXPECT_EQ(reader.nextField(), "next");
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldReaderTest, ReadingPastTheEndIsError62) {
    // The line end after "a" starts no further field, so the reader is at its end after one read.
    FieldReader reader("a\r\n");
    EXPECT_EQ(reader.nextField(), "a");
    EXPECT_TRUE(reader.atEnd());
    try {
        reader.nextField();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 62);
        EXPECT_EQ(e.description(), "Input past end of file");
    }
    // Numbers fail at the end in the same way as text fields. The plain 62 here and above ties the
    // test to the number itself, not to a named constant.
    EXPECT_EQ(errorOf([&] { reader.nextInteger(); }), 62);
}

TEST_F(CatalogueFolderTest, FromFileRefusesWhatIsNoReadableTextFile) {
    // Written for its folder: "dir" must exist as a directory, which the reader then reports as a
    // file not found.
    put("dir/.keep", "");
    // The length is needed, since the literal would otherwise end at its zero byte and the file
    // would be plain "a,b".
    put("binary.txt", std::string("a,b\0c", 5));
    // One byte over the limit and otherwise ordinary text, so its size alone is the reason for the
    // refusal.
    put("large.txt", std::string(FieldReader::kMaxFileBytes + 1, 'x'));
    EXPECT_EQ(errorOf([&] { FieldReader::fromFile(app + "/missing.txt"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { FieldReader::fromFile(app + "/dir"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { FieldReader::fromFile(app + "/binary.txt"); }), err::InvalidCall);
    EXPECT_EQ(errorOf([&] { FieldReader::fromFile(app + "/large.txt"); }), err::InvalidCall);
}

TEST_F(CatalogueFolderTest, FromFileConvertsWindows1252ToUtf8) {
    // In Windows-1252 the byte E9 is an accented e, C3 A9 in UTF-8, and 80 is the euro sign, E2 82
    // AC. Latin-1 has a control character at 80, so the second name tells the two code pages
    // apart.
    put("names.txt", "Motor Caf\xe9,\x80uro\r\n");
    EXPECT_EQ(readSubCategoryList(app + "/names.txt"),
              (std::vector<std::string>{"Motor Caf\xc3\xa9", "\xe2\x82\xacuro"}));
}

// ---- List and catalogue files -------------------------------------------

TEST(CatalogueTest, CategoriesInBoxOrder) {
    // This compiles just for an array of eight strings, so a new category needs a change to the
    // type here as well as to the list.
    EXPECT_EQ(catalogueCategories(),
              (std::array<std::string, 8>{"Subassemblies", "Armor", "Propulsion & Lift", "Weaponry",
                                          "Instruments and Electronics", "Miscellaneous Equipment",
                                          "Manned Vehicle Components", "Power and Fuel"}));
}

TEST(CatalogueTest, ListFileGivesEveryFieldIncludingQuotedComma) {
    // Two unquoted fields on line 1, one quoted field with a comma on line 2.
    EXPECT_EQ(readSubCategoryList(categoryListPath(kFixture, "Armor")),
              (std::vector<std::string>{"Light Armor", "Heavy Armor", "Reactive, Layered"}));
}

TEST(CatalogueTest, MissingListFileIsFileNotFound) {
    // Relies on the fixture folder having no list for this category; adding one there would break
    // the test.
    EXPECT_EQ(errorOf([] { readSubCategoryList(categoryListPath(kFixture, "Weaponry")); }),
              err::FileNotFound);
}

TEST(CatalogueTest, CatalogueFileReadsFiveFieldRecords) {
    const std::vector<CatalogueRecord> records = readCatalogueFile(catalogueFilePath(kFixture));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].subCategory, "Heavy Armor");
    EXPECT_EQ(records[1].datatype, 102);
    EXPECT_EQ(records[1].image, 5);
    EXPECT_EQ(records[1].unused, 0);
    // The comma is part of the name and must not begin another field, as a record has exactly
    // five.
    EXPECT_EQ(records[1].name, "Slab, Thick");
    EXPECT_EQ(records[3].name, "Motor Caf\xc3\xa9");
}

TEST_F(CatalogueFolderTest, BadCatalogueFilesFailWithTheirError) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"A, 1, 2, 3, One\r\nB, 1, 2\r\n", err::InputPastEnd}, // incomplete last record
        {"A, one, 2, 3, One\r\n", err::TypeMismatch},
        {"A, 1, 40000, 3, One\r\n", err::Overflow},
        {"A, 1, , 3, One\r\n", err::TypeMismatch},
    };
    for (const auto& [text, error] : cases) {
        putCatalogue(text);
        EXPECT_EQ(errorOf([&] { readCatalogueFile(catalogueFilePath(app)); }), error) << text;
        // Listing reads the same file and must fail with the same number. In the first case the
        // complete record for "A" does not save the call: the broken record after it still raises
        // the error.
        EXPECT_EQ(errorOf([&] { listCatalogueEntries(app, "A"); }), error) << text;
    }
    EXPECT_EQ(errorOf([&] { readCatalogueFile(app + "/none.txt"); }), err::FileNotFound);
}

// ---- Listing a sub-category ---------------------------------------------

TEST(CatalogueTest, ListsBuiltInEntriesThenSavedComponents) {
    const std::vector<CatalogEntry> entries = listCatalogueEntries(kFixture, "Light Armor");
    // "light armor" differs only in letter case and is not listed.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "Plate Mail");
    EXPECT_EQ(entries[0].image, 4);
    EXPECT_EQ(entries[0].datatype, 101);
    // The tag joins datatype and image, in that order.
    EXPECT_EQ(entries[0].tag, "101,4");
    // An empty key marks a built-in entry. A saved component has the path of its file there, as
    // the last entry shows.
    EXPECT_EQ(entries[0].key, "");
    EXPECT_EQ(entries[1].text, "Motor Caf\xc3\xa9");
    EXPECT_EQ(entries[1].key, "");

    EXPECT_EQ(entries[2].text, "Stored Plate");
    EXPECT_EQ(entries[2].datatype, 120);
    EXPECT_EQ(entries[2].image, 9);
    EXPECT_EQ(entries[2].tag, "120,9");
    EXPECT_EQ(entries[2].key, kFixture + "/components/Light Armor/Stored Plate.cmp");
}

TEST_F(CatalogueFolderTest, SubCategoryWithoutRecordsOrFolderIsEmpty) {
    // No components folder is written in this test, so a missing folder must count as having no
    // saved components, not as an error.
    putCatalogue("Light Armor, 1, 2, 0, Plate\r\n");
    EXPECT_TRUE(listCatalogueEntries(app, "Heavy Armor").empty());
    EXPECT_TRUE(listCatalogueEntries(app, "").empty());
}

TEST_F(CatalogueFolderTest, MissingCatalogueFileIsFileNotFoundEvenWithSavedComponents) {
    put("components/Sub/X.cmp", "1 2 3 X\r\n");
    EXPECT_EQ(errorOf([&] { listCatalogueEntries(app, "Sub"); }), err::FileNotFound);
}

TEST_F(CatalogueFolderTest, SavedComponentsAreSortedAndMatchCmpInAnyCase) {
    putCatalogue("Sub, 1, 2, 0, Built In\r\n");
    // The line holds numbers and no name, so the entry's text "beta" can come just from the file
    // name without its ending. The first two numbers become datatype and image.
    put("components/Sub/beta.cmp", "10,11,12\r\n");
    put("components/Sub/Alpha.CMP", "-20 -21 0 Alpha\r\n");
    // Only the first line matters to the listing; the text on the second must not disturb it.
    put("components/Sub/Gamma.cmp", "30 31 32\r\nABCDEF\r\n");
    put("components/Sub/notes.txt", "not a component");
    // A folder whose name ends in .cmp is not a component, and the files inside it are not listed
    // either.
    put("components/Sub/folder.cmp/inner.cmp", "1 2 3\r\n");
    put("components/Other/Elsewhere.cmp", "1 2 3\r\n");

    const std::vector<CatalogEntry> entries = listCatalogueEntries(app, "Sub");
    std::vector<std::string> texts;
    for (const CatalogEntry& e : entries) {
        texts.push_back(e.text);
    }
    // Sorting ignores letter case. By character codes "Gamma" would come before "beta", since
    // capitals sort first.
    EXPECT_EQ(texts, (std::vector<std::string>{"Built In", "Alpha", "beta", "Gamma"}));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].tag, "-20,-21");
    // The key keeps the file's ending as it is spelt on disk, so it still opens the file where
    // letter case counts.
    EXPECT_EQ(entries[1].key, app + "/components/Sub/Alpha.CMP");
    EXPECT_EQ(entries[2].datatype, 10);
    EXPECT_EQ(entries[2].image, 11);
}

TEST_F(CatalogueFolderTest, BadSavedComponentFirstLinePropagatesKeepingEarlierEntries) {
    putCatalogue("Sub, 1, 2, 0, Built In\r\n");
    put("components/Sub/A.cmp", "5 6 7\r\n");
    // All three numbers must stand on the first line. To a field reader a line end is just a
    // separator, so "12 3\r\n4" would pass if the whole file were read; the reading has to stop at
    // the first line. The third number is checked too, although the tag leaves it out: 99999
    // overflows.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", err::InputPastEnd},              // no first line at all
        {"\r\n1 2 3\r\n", err::InputPastEnd}, // numbers only after the first line
        {"12 3\r\n4\r\n", err::InputPastEnd}, // the third number is not on the first line
        {"12 abc 3\r\n", err::TypeMismatch},
        {"12 3 99999\r\n", err::Overflow},
        {std::string("\x7f\x45\x4c\x46\0\0", 6), err::TypeMismatch}, // binary
    };
    for (const auto& [firstLines, error] : cases) {
        // Replaces the file for each case. "B" sorts after "A", so the entry for A.cmp is already
        // in the list when this file fails.
        put("components/Sub/B.cmp", firstLines);
        // The list belongs to the caller, so what was appended before the throw is still there
        // afterwards: the built-in entry and "A".
        std::vector<CatalogEntry> entries;
        EXPECT_EQ(errorOf([&] { appendCatalogueEntries(app, "Sub", entries); }), error)
            << firstLines;
        ASSERT_EQ(entries.size(), 2u) << firstLines;
        EXPECT_EQ(entries[1].text, "A");
    }
}

TEST_F(CatalogueFolderTest, SubCategoryNamingAnotherFolderListsOnlyBuiltInEntries) {
    // Names that, joined to the components folder, would lead to a parent, to a deeper folder or
    // to the folder itself.
    const std::vector<std::string> names = {"../outside", "Sub/Deeper", "Sub\\Deeper", "..", "."};
    std::string catalogue;
    for (const std::string& name : names) {
        catalogue += "\"" + name + "\", 1, 2, 0, Built In\r\n";
    }
    putCatalogue(catalogue);
    // This and the next four lines put a component where each name would lead: "../outside" to
    // this folder, ".." to the program folder and "." to components itself. The backslash name
    // gets a folder too, because a backslash is an ordinary character in file names on some
    // systems.
    put("outside/Leak.cmp", "1 2 3\r\n");
    put("components/Sub/Deeper/Leak.cmp", "1 2 3\r\n");
    put("components/Sub\\Deeper/Leak.cmp", "1 2 3\r\n");
    put("components/Leak.cmp", "1 2 3\r\n");
    put("Leak.cmp", "1 2 3\r\n");
    for (const std::string& name : names) {
        const std::vector<CatalogEntry> entries = listCatalogueEntries(app, name);
        // The one entry comes from the catalogue file, so the name still works as a sub-category
        // there. A second entry would mean that a folder had been read.
        ASSERT_EQ(entries.size(), 1u) << name;
        EXPECT_EQ(entries[0].text, "Built In") << name;
    }
}

TEST(CatalogueTest, TagsReadBack) {
    EXPECT_EQ(parseCatalogTag("101,4"), (std::pair<int16_t, int16_t>{101, 4}));
    // Both ends of the 16-bit range survive the way into a tag and back.
    EXPECT_EQ(parseCatalogTag(catalogTag(-32768, 32767)),
              (std::pair<int16_t, int16_t>{-32768, 32767}));
    EXPECT_EQ(catalogTag(-5, 0), "-5,0");
    // A tag must be exactly two numbers: a missing, empty or third part is a mismatch, while a
    // well-formed number that doesn't fit, such as 40000, is an overflow.
    const std::vector<std::pair<std::string, int>> bad = {
        {"", err::TypeMismatch},    {"12", err::TypeMismatch}, {"1,2,3", err::TypeMismatch},
        {"a,1", err::TypeMismatch}, {"1,", err::TypeMismatch}, {"40000,1", err::Overflow},
    };
    for (const auto& [tag, error] : bad) {
        // Init-capture, as older clang cannot capture a structured binding.
        EXPECT_EQ(errorOf([&tag = tag] { parseCatalogTag(tag); }), error) << tag;
    }
}

} // namespace
