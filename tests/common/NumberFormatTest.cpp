/*
 * Pins down the exact text the number formatter produces and the text its parser accepts. The
 * grouped, standard and format-code forms have separators and fixed decimals, the plain form is
 * the shorter text without them, and the record form is meant to be read back by parseNumber. Most
 * tests are tables of a value and its expected text. The last two repeat a small set of checks
 * under locales with a decimal comma, where the text must stay the same.
 */
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace fmt = corvanta::fmt;

namespace {

// In the parser test the roles turn round: expected holds the input text and value the number it
// must give.
template <typename V> struct Case {
    V value;
    const char* expected;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(NumberFormat, FormatCodesMapToTheirDecimals) {
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(fmt::formatCodeForDecimals(d), fmt::kFormatCodes[d]);
        EXPECT_EQ(fmt::formatCodeDecimals(fmt::kFormatCodes[d]), d);
    }
    // "Standard" counts as a known code with two decimals. An unknown or empty code gives -1, and
    // a number of decimals outside 0 to 4 gives an empty code.
    EXPECT_EQ(fmt::formatCodeDecimals("Standard"), 2);
    EXPECT_EQ(fmt::formatCodeDecimals("0.00"), -1);
    EXPECT_EQ(fmt::formatCodeDecimals(""), -1);
    EXPECT_EQ(fmt::formatCodeForDecimals(-1), "");
    EXPECT_EQ(fmt::formatCodeForDecimals(5), "");
}

// Rounding works on the value's decimal digits, not on its binary form: 0.285 is stored slightly
// below the half but still gives 0.29. At most 15 significant digits are kept, so
// 1.23456789012345678e25 becomes 123456789012346 followed by zeros.
TEST(NumberFormat, GroupedRoundsDecimalDigitsHalfAwayFromZero) {
    struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {12.5, 2, "12.50"},
        {1234567.891, 2, "1,234,567.89"},
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {0.005, 2, "0.01"},
        {-0.005, 2, "-0.01"},
        {-0.004, 2, "0.00"}, // rounds to zero: no "-"
        {999.995, 2, "1,000.00"},
        {0.285, 2, "0.29"}, // binary value is just below the half
        {1.005, 2, "1.01"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.49, 0, "0"},
        {999999.5, 0, "1,000,000"},
        {123, 0, "123"},
        {1234, 0, "1,234"},
        {100000, 0, "100,000"},
        {-1234.5678, 3, "-1,234.568"},
        {0.00005, 4, "0.0001"},
        {9.99995, 4, "10.0000"},
        {1e-300, 2, "0.00"},
        {1e20, 2, "100,000,000,000,000,000,000.00"},
        {1.23456789012345678e25, 0, "12,345,678,901,234,600,000,000,000"},
        {2.5, -1, "3"}, // negative decimals act as none
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::grouped(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals;

    // The largest double has 309 digits before the point. The first 15 are checked, then the zeros
    // at the end, and that no exponent form is used.
    const std::string largest = fmt::standard(DBL_MAX);
    EXPECT_EQ(largest.substr(0, 20), "179,769,313,486,232,");
    EXPECT_EQ(largest.substr(largest.size() - 7), ",000.00");
    EXPECT_EQ(largest.find('E'), std::string::npos);
}

TEST(NumberFormat, StandardAndFormatCodesOfADouble) {
    const Case<double> standard[] = {
        {12.5, "12.50"},   {1234567.891, "1,234,567.89"}, {0, "0.00"},
        {-0.005, "-0.01"}, {-1234.5, "-1,234.50"},
    };
    for (const auto& c : standard)
        EXPECT_EQ(fmt::standard(c.value), c.expected) << c.value;

    const char* byCode[] = {"1,235", "1,234.6", "1,234.57", "1,234.568", "1,234.5678"};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(fmt::withFormatCode(1234.5678, fmt::kFormatCodes[d]), byCode[d]);
    // A code that is not in the table falls back to two decimals instead of failing.
    EXPECT_EQ(fmt::withFormatCode(1234.5678, "0.0"), "1,234.57");
    EXPECT_EQ(fmt::withFormatCode(1234.5678, ""), "1,234.57");
}

// A float is first brought to seven significant digits: 2.675f is stored as 2.67499995, becomes
// 2.675 and then rounds to 2.68. Rounding the stored value directly would give 2.67.
TEST(NumberFormat, SingleIsTakenAtSevenDigitsBeforeRounding) {
    const Case<float> cases[] = {
        {2.675f, "2.68"}, // binary value 2.67499995...
        {1.005f, "1.01"},
        {0.125f, "0.13"},
        {-0.005f, "-0.01"},
        {-0.0f, "0.00"},
        {1234567.0f, "1,234,567.00"},
        {12345678.0f, "12,345,680.00"}, // only 7 digits exist
        {1e20f, "100,000,000,000,000,000,000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::standard(c.value), c.expected) << c.value;
    EXPECT_EQ(fmt::withFormatCode(1.23456f, "#,##0.0000"), "1.2346");
    EXPECT_EQ(fmt::withFormatCode(2.675f, "bogus"), "2.68");
    EXPECT_EQ(fmt::grouped(1.5f, 0), "2");
}

TEST(NumberFormat, WholeNumbersFormatExactly) {
    EXPECT_EQ(fmt::standard(5), "5.00");
    // The smallest value has no positive counterpart in its type, so code that simply negates it
    // would overflow. It also has 19 digits, more than a double could carry exactly.
    EXPECT_EQ(fmt::grouped(LLONG_MIN, 0), "-9,223,372,036,854,775,808");
    EXPECT_EQ(fmt::withFormatCode(static_cast<short>(-1234), "#,##0.0"), "-1,234.0");
    EXPECT_EQ(fmt::plain(5), "5");
    EXPECT_EQ(fmt::plain(-12LL), "-12");
    EXPECT_EQ(fmt::plain(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(fmt::plain(0), "0");
}

// Up to seven digits before the point are written out, so 9999999 stays as it is and 10000000
// becomes 1E+07. At the small end 0.0001 is still written out and 0.00001 is not. Negative zero
// loses its sign.
TEST(NumberFormat, PlainFormOfASingle) {
    const Case<float> cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {12.0f, "12"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {9999999.0f, "9999999"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-1.5e-6f, "-1.5E-06"},
        {FLT_MAX, "3.402823E+38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::plain(c.value), c.expected) << c.value;
}

// The double form keeps 15 digits: 0.1 + 0.2, stored as 0.30000000000000004, comes out as 0.3. A
// whole number of 15 digits is written out, one of 16 gets an exponent.
TEST(NumberFormat, PlainFormOfADouble) {
    const Case<double> cases[] = {
        {0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.675, "2.675"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {999999999999999.9, "1E+15"}, // rounding carries into the exponent
        {1e20, "1E+20"},
        {-1e100, "-1E+100"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1.5e-6, "1.5E-06"},
        {1e-300, "1E-300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::plain(c.value), c.expected) << c.value;
}

// The record form differs from the plain one in two ways: a blank stands where a minus sign would,
// and the zero before the decimal point is dropped. So 0.5 becomes " .5" and -0.25 becomes "-.25".
TEST(NumberFormat, RecordNumberText) {
    const Case<float> singles[] = {
        {5.0f, " 5"},           {0.0f, " 0"},      {-0.0f, " 0"},
        {-12.0f, "-12"},        {0.5f, " .5"},     {-0.25f, "-.25"},
        {1.5f, " 1.5"},         {0.001f, " .001"}, {0.1f, " .1"},
        {1e20f, " 1E+20"},      {1e-5f, " 1E-05"}, {12345678.0f, " 1.234568E+07"},
        {-1.5e-6f, "-1.5E-06"},
    };
    for (const auto& c : singles)
        EXPECT_EQ(fmt::recordNumber(c.value), c.expected) << c.value;

    const Case<double> doubles[] = {
        {0.1, " .1"},
        {1.0 / 3.0, " .333333333333333"},
        {-2.0 / 3.0, "-.666666666666667"},
        {123456.789, " 123456.789"},
        {1e15, " 1E+15"},
        {-1.5e-6, "-1.5E-06"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(fmt::recordNumber(c.value), c.expected) << c.value;

    EXPECT_EQ(fmt::recordNumber(5), " 5");
    EXPECT_EQ(fmt::recordNumber(0LL), " 0");
    EXPECT_EQ(fmt::recordNumber(-12), "-12");
    EXPECT_EQ(fmt::recordBoolean(true), "True");
    EXPECT_EQ(fmt::recordBoolean(false), "False");
}

TEST(NumberFormat, RecordTextReadsBack) {
    const double values[] = {0.5, -0.25, 1e20, 1e-5, 123456.789, -12};
    for (double v : values) {
        double back = 0;
        // The parser has to accept both the leading blank and the missing zero, or the program
        // could not read numbers it wrote itself.
        ASSERT_TRUE(fmt::parseNumber(fmt::recordNumber(v), back)) << v;
        EXPECT_DOUBLE_EQ(back, v);
    }
}

TEST(NumberFormat, NonFiniteValuesNeverBreakTheText) {
    EXPECT_EQ(fmt::standard(kNaN), "NaN");
    EXPECT_EQ(fmt::standard(kInf), "Inf");
    EXPECT_EQ(fmt::withFormatCode(-kInf, "#,##0"), "-Inf");
    EXPECT_EQ(fmt::standard(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(fmt::plain(kNaN), "NaN");
    EXPECT_EQ(fmt::plain(-std::numeric_limits<float>::infinity()), "-Inf");
    // A design file must always read back, so records write these as zero.
    for (double v : {kNaN, kInf, -kInf}) {
        EXPECT_EQ(fmt::recordNumber(v), " 0");
        EXPECT_EQ(fmt::recordNumber(static_cast<float>(v)), " 0");
    }
}

// A half goes to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives
// 38. A whole of zero or less gives 100 whatever the part is, and a result too large for an int is
// held at INT_MAX.
TEST(NumberFormat, PercentRoundsHalvesToEven) {
    struct {
        long long part, whole;
        int expected;
    } cases[] = {
        {1, 8, 12},  // 12.5
        {3, 8, 38},  // 37.5
        {5, 8, 62},  // 62.5
        {1, 200, 0}, // 0.5
        {3, 200, 2}, // 1.5
        {1, 3, 33},
        {2, 3, 67},
        {0, 5, 0},
        {5, 5, 100},
        {3, 2, 150},
        {-1, 8, -12},
        {0, 0, 100}, // nothing to do counts as done
        {7, 0, 100},
        {1, -4, 100},
        {LLONG_MAX, LLONG_MAX, 100}, // no overflow in 100 * part
        {LLONG_MAX, 1, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::percent(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}

TEST(NumberFormat, ParseNumberAcceptsOnlyNumberText) {
    const Case<double> accepted[] = {
        {5, "5"},
        {5, "  5  "},
        {-12, "\t-12\t"},
        {3, "+3"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {5, "5."},
        {7, "007"},
        {1.5e20, "1.5E+20"},
        {1e-5, "1e-5"},
        {1e5, "1E5"},
        {125, " 1.25e2 "},
        {0, "0"},
        {0, "1E-400"}, // too small for a Double: zero
        {DBL_MAX, "1.7976931348623157E308"},
    };
    for (const auto& c : accepted) {
        // Starts from a value that no row expects, so a parser that reports success without
        // storing a result is noticed.
        double v = -99;
        ASSERT_TRUE(fmt::parseNumber(c.expected, v)) << '"' << c.expected << '"';
        EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.expected << '"';
    }
    double zero = 1;
    ASSERT_TRUE(fmt::parseNumber("-0", zero));
    // Negative zero compares equal to zero, so only the sign bit can show that "-0" is read as
    // plain zero.
    EXPECT_FALSE(std::signbit(zero));

    // The two ends of the range differ: 1E309 is too large and is rejected, while 1E-400 above is
    // too small and is accepted as zero. Digit grouping, hexadecimal forms and blanks inside the
    // number are refused too.
    const char* rejected[] = {"",    " ",   "abc",   "12abc", "1,5",   ".",     "-",
                              "+",   "1e",  "1e+",   "- 5",   "1 2",   "&H10",  "inf",
                              "nan", "0x1", "1.2.3", "--1",   "1e5.5", "1E309", "1e99999999999"};
    for (const char* text : rejected) {
        double v = 42;
        EXPECT_FALSE(fmt::parseNumber(text, v)) << '"' << text << '"';
        EXPECT_EQ(v, 42) << "value changed on failure for \"" << text << '"';
    }
}

namespace {

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one byte of value three, not the character "3": digits are grouped in
    // threes. A stream using this locale would write 1234567 as "1.234.567".
    std::string do_grouping() const override { return "\3"; }
};

// Shared by both locale tests. A failed ASSERT in here leaves only this function, so the caller
// still gets to restore its locale.
void expectLocaleFreeText() {
    EXPECT_EQ(fmt::standard(1234567.891), "1,234,567.89");
    EXPECT_EQ(fmt::standard(2.675f), "2.68");
    EXPECT_EQ(fmt::plain(12.5), "12.5");
    EXPECT_EQ(fmt::plain(12345678.0f), "1.234568E+07");
    EXPECT_EQ(fmt::recordNumber(-0.25), "-.25");
    EXPECT_EQ(fmt::plain(1234567LL), "1234567");
    double v = 0;
    ASSERT_TRUE(fmt::parseNumber("1.5", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(fmt::parseNumber("1,5", v));
}

} // namespace

TEST(NumberFormatLocale, CommaDecimalCppLocaleDoesNotChangeTheText) {
    // The new locale takes ownership of the facet, so nothing has to delete it. The mixed locale
    // has no name, so the C library's locale stays as it was; the next test covers that one.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    expectLocaleFreeText();
    std::locale::global(previous);
}

TEST(NumberFormatLocale, CommaDecimalCLocaleDoesNotChangeTheText) {
    const char* found = nullptr;
    // The name of a locale varies between systems, so the first one installed is taken. setlocale
    // returns null for an unknown name and changes nothing.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    }
    if (!found)
        GTEST_SKIP() << "no comma-decimal C locale installed";
    expectLocaleFreeText();
    // Sets back the locale a C program starts with, so later tests in the same process are not
    // affected.
    std::setlocale(LC_ALL, "C");
}
