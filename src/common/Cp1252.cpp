/*
 * Converts text between UTF-8 and single Windows-1252 bytes, through code points on the way. Going
 * to UTF-8, each byte is looked up or widened and then encoded. The other direction walks the text
 * with decode, asks byteOf whether the code page has the character, and substitutes, lists or
 * escapes what does not fit. The walking loops share one rule: a malformed sequence counts as a
 * single bad byte, so they advance by one and try again at the next.
 */
#include "common/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace corvanta::cp1252 {

namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks the shortest form by range and does not check that `c` is a valid code point. U+20AC takes
// three bytes: E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte of a character, or -1 when the code page has none.
int byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    // U+20AC sits at index 0 and so gives 0x80. A control character such as U+0080 that is not in
    // the table has no byte, although its number is below 0x100.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

// Decodes one well-formed UTF-8 sequence at `pos`; returns its length, or 0
// when the bytes there are not one.
std::size_t decode(std::string_view s, std::size_t pos, char32_t& c) {
    // `pos` must lie inside the text. `c` may be changed even when 0 is returned, so callers test
    // the length before using it.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this also keeps the loop below
    // within bounds.
    if (s.size() - pos < len) {
        return 0;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, surrogates and numbers past the Unicode range. C0 80, for example,
    // decodes to 0, which is below its minimum of 0x80.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return len;
}

} // namespace

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and give a wrong table
        // index.
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string fromUtf8(std::string_view utf8, bool* replaced) {
    std::string out;
    out.reserve(utf8.size());
    bool lossy = false;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t len = decode(utf8, pos, c);
        const int b = len == 0 ? -1 : byteOf(c);
        if (b < 0) {
            out += '?';
            lossy = true;
        } else {
            out += static_cast<char>(b);
        }
        pos += len == 0 ? 1 : len;
    }
    if (replaced) {
        *replaced = lossy;
    }
    return out;
}

std::vector<std::string> charactersNotHeld(std::string_view utf8, std::u32string_view alsoNotHeld) {
    std::vector<std::string> found;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t len = decode(utf8, pos, c);
        std::string character = len == 0 ? "\uFFFD" : std::string(utf8.substr(pos, len));
        pos += len == 0 ? 1 : len;
        // An unfit character is listed even if the code page has it, when `alsoNotHeld` names it.
        if (len != 0 && byteOf(c) >= 0 && alsoNotHeld.find(c) == std::u32string_view::npos)
            continue;
        // Malformed bytes all share the U+FFFD entry, so many of them add it only once.
        if (std::find(found.begin(), found.end(), character) == found.end())
            found.push_back(std::move(character));
    }
    return found;
}

std::string fromUtf8AsMarkup(std::string_view utf8, bool* replaced) {
    const auto reference = [](char32_t c) {
        return "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    };
    // The references are plain ASCII and pass through fromUtf8 unchanged, which leaves only
    // malformed bytes to set `replaced`.
    return fromUtf8(replaceNotHeld(utf8, reference), replaced);
}

std::string replaceNotHeld(std::string_view utf8, std::string (*escape)(char32_t), bool* replaced) {
    std::string out;
    out.reserve(utf8.size());
    bool any = false;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t len = decode(utf8, pos, c);
        // Malformed bytes are copied and do not set the flag, so a later fromUtf8 can still report
        // them. The text from `escape` is not scanned again.
        if (len != 0 && byteOf(c) < 0) {
            out += escape(c);
            any = true;
        } else {
            out.append(utf8.substr(pos, len == 0 ? 1 : len));
        }
        pos += len == 0 ? 1 : len;
    }
    if (replaced) {
        *replaced = any;
    }
    return out;
}

std::string notHeldCharacter(char32_t c) {
    // The range tests come before encoding because appendUtf8 would turn a surrogate into
    // malformed UTF-8. U+20AC gives "" since it has a byte; U+03A9 gives CE A9.
    if (byteOf(c) >= 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {};
    }
    std::string out;
    appendUtf8(out, c);
    return out;
}

} // namespace corvanta::cp1252
