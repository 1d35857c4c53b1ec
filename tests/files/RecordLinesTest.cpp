/*
 * Checks the text form of component records in both directions. Writing turns a property list into
 * a header line followed by one "name|value" line per property, with characters the format cannot
 * hold replaced and counted. Reading splits a property line back into name and value, and groups a
 * run of lines into records, each opened by a header line. The cases give exact strings, so a
 * changed blank, bar or bracket fails here.
 */
#include "files/RecordLines.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvanta;

namespace {

// Element 0 is the header line, so the single property's own line is element 1.
std::string lineOf(const Value& value) {
    return SerializeComponentProperties({{"Name", value}}).at(1);
}

} // namespace

TEST(RecordLinesTest, ValuesAreWrittenInTheRecordNumberText) {
    // A number that is not negative has a blank where the minus sign would stand, and a zero
    // before the decimal point is dropped: 0.5 gives " .5" and -0.25 gives "-.25". The float
    // 1.2345678 is rounded to seven significant digits.
    const struct {
        Value value;
        const char* line;
    } cases[] = {
        {Value(int16_t(5)), "Name| 5"},
        {Value(int16_t(0)), "Name| 0"},
        {Value(int32_t(-3)), "Name|-3"},
        {Value(int32_t(-12)), "Name|-12"},
        {Value(0.5f), "Name| .5"},
        {Value(-0.25), "Name|-.25"},
        {Value(12.5f), "Name| 12.5"},
        {Value(1.2345678f), "Name| 1.234568"},
        {Value(0.1), "Name| .1"},
        {Value(true), "Name|True"},
        {Value(false), "Name|False"},
        {Value("abc"), "Name|abc"},
        {Value(""), "Name|"},
        {Value(), "Name|"},
        {Value("two\r\nlines"), "Name|two\r\nlines"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineOf(c.value), c.line) << valueTypeName(c.value.type());
}

TEST(RecordLinesTest, ArraysListTheirElementsAfterABracket) {
    EXPECT_EQ(lineOf(Value(StringArray{"a", "b", "c"})), "Name|[|a|b|c");
    // One empty element still writes its bar, which tells "[|" apart from the "[" of an array with
    // no elements.
    EXPECT_EQ(lineOf(Value(StringArray{""})), "Name|[|") << "an empty key list";
    EXPECT_EQ(lineOf(Value(StringArray{})), "Name|[");
    EXPECT_EQ(lineOf(Value(StringArray{"Cruise", "Combat"})), "Name|[|Cruise|Combat");
}

TEST(RecordLinesTest, HeaderLineTakesTheSixFieldsByTheirExactNames) {
    const PropertyList wing = {
        {"Datatype", Value(int16_t(6))}, {"Key", Value("7_")},
        {"Parent", Value("1_")},         {"CustomDescription", Value("Left Wing")},
        {"Image", Value(int16_t(14))},   {"SelectedImage", Value(int16_t(14))},
        {"Comment", Value("")}};
    const RecordLines lines = SerializeComponentProperties(wing);
    // Seven properties and the header make eight lines. The assertion stops the test here if the
    // count is off, before lines[7] is indexed.
    ASSERT_EQ(lines.size(), 8u) << "every pair gets a line, header fields included";
    EXPECT_EQ(lines[0], "[Left Wing|7_|1_| 6| 14| 14]");
    EXPECT_EQ(lines[1], "Datatype| 6");
    EXPECT_EQ(lines[2], "Key|7_");
    EXPECT_EQ(lines[3], "Parent|1_");
    EXPECT_EQ(lines[7], "Comment|");

    const PropertyList lowerCase = {
        {"customdescription", Value("a")}, {"key", Value("2_")},
        {"parent", Value("1_")},           {"datatype", Value(int16_t(3))},
        {"image", Value(int16_t(4))},      {"selectedimage", Value(int16_t(5))}};
    EXPECT_EQ(SerializeComponentProperties(lowerCase)[0], "[a|2_|1_| 3| 4| 5]");
    // Fields missing from the list stay empty if text and become " 0" if numeric.
    const PropertyList otherForms = {{"Customdescription", Value("b")},
                                     {"Selectedimage", Value(int16_t(-2))}};
    EXPECT_EQ(SerializeComponentProperties(otherForms)[0], "[b||| 0| 0|-2]");

    // Name matching is not free of letter case: these spellings fill no header field, although the
    // lower-case and first-capital ones above do.
    const PropertyList unmatched = {{"CUSTOMDESCRIPTION", Value("x")},
                                    {"KEY", Value("3_")},
                                    {"SelectedIMAGE", Value(int16_t(9))}};
    EXPECT_EQ(SerializeComponentProperties(unmatched)[0], "[||| 0| 0| 0]");
}

TEST(RecordLinesTest, BodyHeaderAlwaysNamesParentZero) {
    // The header shows 0_ whatever parent the property holds, empty text included.
    for (const char* parent : {"", "1_", "5_"}) {
        const PropertyList body = {
            {"Key", Value("1_")}, {"Parent", Value(parent)}, {"Datatype", Value(int16_t(1))}};
        const RecordLines lines = SerializeComponentProperties(body);
        EXPECT_EQ(lines[0], "[|1_|0_| 1| 0| 0]");
        EXPECT_EQ(lines[2], std::string("Parent|") + parent) << "the property line is kept";
    }
}

TEST(RecordLinesTest, HeaderNumberThatIsNoNumberFails) {
    EXPECT_THROW(SerializeComponentProperties({{"Image", Value("wide")}}), Error);
    // 70000 is a number, but lies beyond the 32767 that a 16-bit integer can hold.
    EXPECT_THROW(SerializeComponentProperties({{"Datatype", Value(int32_t(70000))}}), Error);
}

TEST(RecordLinesTest, TextsAFileCannotHoldAreWrittenWithQuestionMarks) {
    const struct {
        Value value;
        const char* line;
        // Counts altered texts, not characters: two replaced characters in one text count 1, while
        // two altered array elements count 2.
        int replaced;
    } cases[] = {
        {Value("caf\u00e9 \u20ac5"), "Name|caf\u00e9 \u20ac5", 0}, // in Windows-1252
        {Value("a|b"), "Name|a|b", 0},                             // reads back whole
        {Value("a\u00feb"), "Name|a?b", 1},                        // the line separator
        {Value("\u65e5\u672c"), "Name|??", 1},                     // outside Windows-1252
        {Value(StringArray{"x|y", "\u00fe"}), "Name|[|x?y|?", 2},  // would split elements
    };
    for (const auto& c : cases) {
        int replaced = 0;
        EXPECT_EQ(SerializeComponentProperties({{"Name", c.value}}, &replaced).at(1), c.line);
        EXPECT_EQ(replaced, c.replaced) << c.line;
    }

    int replaced = 0;
    // The same description is written twice under different rules: the header loses its bar, the
    // property line keeps it, and only the header's change is counted.
    const RecordLines lines = SerializeComponentProperties(
        {{"CustomDescription", Value("Arm|Left")}, {"Key", Value("2_")}}, &replaced);
    EXPECT_EQ(lines[0], "[Arm?Left|2_|| 0| 0| 0]") << "a header field cannot hold a bar";
    EXPECT_EQ(lines[1], "CustomDescription|Arm|Left");
    EXPECT_EQ(replaced, 1);
}

TEST(RecordLinesTest, PropertyLinesSplitIntoNameAndValue) {
    // The first bar ends the name, so "x|y" stays whole. A value is an array only if its "["
    // stands alone or is followed by a bar; "[abc" remains text. Numbers come back as text with
    // their leading blank.
    const struct {
        const char* line;
        const char* name;
        Value value;
    } cases[] = {
        {"Name|[|a|b", "Name", Value(StringArray{"a", "b"})},
        {"Name|[|", "Name", Value(StringArray{""})},
        {"Name|[", "Name", Value(StringArray{})},
        {"Name|x|y", "Name", Value("x|y")},
        {"Name|", "Name", Value("")},
        {"Name|[abc", "Name", Value("[abc")},
        {"Name| .5", "Name", Value(" .5")},
        {"|x", "", Value("x")},
    };
    for (const auto& c : cases) {
        std::string name;
        Value value;
        ASSERT_TRUE(SplitPropertyLine(c.line, name, value)) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
    std::string name;
    Value value;
    // Without a bar there is no name to split off, and the result is false.
    EXPECT_FALSE(SplitPropertyLine("NoBar", name, value));
}

TEST(RecordLinesTest, HeaderLinesOpenRecordsAndOtherLinesFollowThem) {
    std::vector<FileRecord> records;
    EXPECT_FALSE(AppendRecordLine(records, "Comment|early")) << "a line before any header";
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(AppendRecordLine(records, "[Body|1_|0_| 1| 44| 44]"));
    EXPECT_TRUE(AppendRecordLine(records, "Comment|a"));
    EXPECT_TRUE(AppendRecordLine(records, "[Turret|2_|1_| 14| 24| 24]"));
    EXPECT_TRUE(AppendRecordLine(records, "Comment|b"));
    EXPECT_TRUE(AppendRecordLine(records, "Comment|c"));
    // A lone bracket is enough to open a record, here with an empty header and no lines.
    EXPECT_TRUE(AppendRecordLine(records, "["));
    ASSERT_EQ(records.size(), 3u);
    // The stored header has lost its enclosing brackets.
    EXPECT_EQ(records[0].Header, "Body|1_|0_| 1| 44| 44");
    EXPECT_EQ(records[0].Lines, std::vector<std::string>{"Comment|a"});
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(records[1].Lines, (std::vector<std::string>{"Comment|b", "Comment|c"}));
    EXPECT_EQ(records[2].Header, "");
}
