#include "files/IniFile.h"

#include "common/Cp1252.h"
#include "platform/PrivateProfile.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace corvanta {

namespace {

constexpr char kQuote = '"';
constexpr char kEscape = '\\';

bool isQuoted(std::string_view s) {
    return s.size() >= 2 && s.front() == kQuote && s.back() == kQuote;
}

// Whether the profile reader would trim the text.
bool hasEdgeBlank(std::string_view s) {
    constexpr std::string_view blanks = PrivateProfile::kTrimmedBlanks;
    return !s.empty() && (blanks.find(s.front()) != std::string_view::npos ||
                          blanks.find(s.back()) != std::string_view::npos);
}

// A character the file has no byte for, as the quoted form writes it.
std::string escapeNotHeld(char32_t c) {
    char escape[12];
    std::snprintf(escape, sizeof escape, c <= 0xFFFF ? "\\u%04X" : "\\U%08X",
                  static_cast<unsigned>(c));
    return escape;
}

// The character that `digits` upper-case hexadecimal digits at the start of
// `hex` stand for, when escapeNotHeld writes it so; "" otherwise.
std::string escapedCharacter(std::string_view hex, std::size_t digits) {
    if (hex.size() < digits)
        return {};
    char32_t c = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char d = hex[i];
        if (d >= '0' && d <= '9')
            c = c * 16 + static_cast<char32_t>(d - '0');
        else if (d >= 'A' && d <= 'F')
            c = c * 16 + static_cast<char32_t>(d - 'A' + 10);
        else
            return {};
    }
    if ((digits == 4) != (c <= 0xFFFF))
        return {};
    return cp1252::notHeldCharacter(c);
}

// The one-line form of a text (see the class comment).
std::string storedForm(std::string_view text) {
    std::string body;
    body.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\r':
            body += "\\r";
            break;
        case '\n':
            body += "\\n";
            break;
        case '\0':
            body += "\\0";
            break;
        case kEscape:
            body += "\\\\";
            break;
        default:
            body += c;
        }
    }
    bool notHeld = false;
    body = cp1252::replaceNotHeld(body, escapeNotHeld, &notHeld);
    if (!notHeld && !isQuoted(text) && !hasEdgeBlank(text) &&
        text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos)
        return std::string(text);
    return kQuote + body + kQuote;
}

// The text a stored value stands for; an escape the writer never makes is
// kept as it stands.
std::string textOf(const std::string& stored) {
    if (!isQuoted(stored))
        return stored;
    const std::string_view body = std::string_view(stored).substr(1, stored.size() - 2);
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != kEscape || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        std::size_t length = 2; // of the escape
        switch (body[i + 1]) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case '0':
            out += '\0';
            break;
        case kEscape:
            out += kEscape;
            break;
        case 'u':
        case 'U': {
            const std::size_t digits = body[i + 1] == 'u' ? 4 : 8;
            const std::string character = escapedCharacter(body.substr(i + 2), digits);
            if (character.empty()) {
                out += body[i];
                continue;
            }
            out += character;
            length += digits;
            break;
        }
        default:
            out += body[i];
            continue;
        }
        i += length - 1;
    }
    return out;
}

} // namespace

bool IniFile::SetFileName(const std::string& path) {
    m_fileName = path;
    return PrivateProfile::ensureFile(path);
}

std::string IniFile::ReadString(std::string_view Section, std::string_view Key) const {
    // The default is a single blank, which the reader strips: a missing key
    // reads as "". Values are read whole (the file's size bounds them): a
    // long path cut short would name another file.
    return textOf(cp1252::toUtf8(PrivateProfile::readString(
        m_fileName, cp1252::fromUtf8(Section), cp1252::fromUtf8(Key), " ", std::string::npos)));
}

int32_t IniFile::ReadInteger(std::string_view Section, std::string_view Key) const {
    const std::string text = PrivateProfile::readString(
        m_fileName, cp1252::fromUtf8(Section), cp1252::fromUtf8(Key), "", std::string::npos);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Past the limit the value only saturates; stop growing it.
        if (magnitude <= kMax + 1) {
            magnitude = magnitude * 10 + (text[pos] - '0');
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}

bool IniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
    HeldWrite w{cp1252::fromUtf8(Section), cp1252::fromUtf8(Key),
                cp1252::fromUtf8(storedForm(Value))};
    if (m_holding) {
        m_held.push_back(std::move(w));
        return true;
    }
    return PrivateProfile::writeString(m_fileName, w.section, w.key, w.value);
}

bool IniFile::WriteInteger(std::string_view Section, std::string_view Key, int32_t Value) {
    return WriteString(Section, Key, std::to_string(Value));
}

bool IniFile::Flush() {
    std::vector<PrivateProfile::Entry> entries;
    entries.reserve(m_held.size());
    for (const HeldWrite& w : m_held) {
        entries.push_back({w.section, w.key, w.value});
    }
    const bool ok = entries.empty() || PrivateProfile::writeStrings(m_fileName, entries);
    m_held.clear();
    m_holding = false;
    return ok;
}

} // namespace corvanta
