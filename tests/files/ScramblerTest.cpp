#include "common/Cp1252.h"
#include "engine/DesignEngine.h"
#include "files/LineScrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace corvanta;

namespace {

std::string engineKey() {
    DesignEngine engine;
    return engine.FileLineKey();
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string allBytes() {
    std::string bytes;
    for (int b = 1; b <= 255; ++b)
        bytes += static_cast<char>(b);
    return cp1252::toUtf8(bytes);
}

std::vector<std::string> sampleLines() {
    const char* const pieces[] = {"a", "Z", "9", "|", "[", "é", " ", "€"};
    std::string mixed;
    for (int i = 0; i < 255; ++i)
        mixed += pieces[i % 8];
    return {"",
            "|",
            "[1_|2_|Body| 1| 44| 44]",
            "CustomDescription|Café",
            "Notes|price € 5, naïve",
            mixed,
            std::string(255, 'x'),
            std::string(255, '0'),
            cp1252::toUtf8(std::string(255, '\xE9')),
            allBytes()};
}

} // namespace

TEST(ScramblerTest, ScramblesByHandComputedMasks) {
    // Key "A" is code 65: masks '6' (0x36) and '5' (0x35), in turn.
    // 'H' 0x48^0x36 = 7E, 'i' 0x69^0x35 = 5C; '6'^'6' = 00, '4' 0x34^0x35 = 01.
    EXPECT_EQ(ScrambleLine("Hi", "A"), "7E5C");
    EXPECT_EQ(ScrambleLine("64", "A"), "0001");
    // Key "Aé" is 65 and 233: five masks 36 35 32 33 33, then again from the first.
    EXPECT_EQ(ScrambleLine("abcdefg", "Aé"), "57575157565052");
    // "é" is the one byte E9: E9^36 = DF.
    EXPECT_EQ(ScrambleLine("é", "A"), "DF");
    EXPECT_EQ(ScrambleLine("", "A"), "");
}

TEST(ScramblerTest, RoundTripsEveryLine) {
    for (const std::string& key :
         {engineKey(), std::string("A"), std::string("Aé"), std::string("\x01")}) {
        for (const std::string& line : sampleLines()) {
            const std::string s = ScrambleLine(line, key);
            EXPECT_EQ(s.size(), 2 * cp1252::fromUtf8(line).size()) << line;
            EXPECT_EQ(s.find_first_not_of("0123456789ABCDEF"), std::string::npos) << s;
            EXPECT_EQ(UnscrambleLine(s, key), line) << key;
            EXPECT_EQ(UnscrambleLine(lower(s), key), line) << key;
        }
    }
}

TEST(ScramblerTest, MasksRestartOnEveryLine) {
    const std::string key = engineKey();
    EXPECT_EQ(ScrambleLine("same line", key), ScrambleLine("same line", key));
    // A line's start does not depend on how long the line is.
    EXPECT_EQ(ScrambleLine("same line and more", key).substr(0, 18),
              ScrambleLine("same line", key));
}

TEST(ScramblerTest, ALineNeedsItsKey) {
    const std::string s = ScrambleLine("Quantity| 4", engineKey());
    EXPECT_NE(UnscrambleLine(s, "another key"), "Quantity| 4");
}

TEST(ScramblerTest, ReadsOddTailsAndStrayCharactersWithoutFailing) {
    // Key "A": masks 0x36, 0x35, 0x36...
    const struct {
        const char* scrambled;
        const char* plain;
    } cases[] = {
        {"7e5c", "Hi"},   {"7E5", "H0"}, // the last digit alone: 05^35 = "0"
        {"7", "1"},                      // 07^36
        {"7E5C7", "Hi1"}, {"G1", "6"},   // no leading hex digit reads 0: 00^36
        {"1G", "7"},                     // reading stops at "G": 01^36
        {"  ", "6"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(UnscrambleLine(k.scrambled, "A"), k.plain) << k.scrambled;
}

TEST(ScramblerTest, AnEmptyKeyOnlyWritesHexadecimal) {
    EXPECT_EQ(ScrambleLine("Hi", ""), "4869");
    EXPECT_EQ(UnscrambleLine("4869", ""), "Hi");
}
