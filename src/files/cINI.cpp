/*
 * Stores and fetches the string and integer entries of one profile file. SetFileName keeps the
 * path for the other calls, so it has to come before them. Callers deal in UTF-8: names and values
 * are turned into Windows-1252 on their way to PrivateProfile, and ReadString turns its result
 * back.
 */
#include "files/cINI.h"

#include "common/Cp1252.h"
#include "platform/PrivateProfile.h"

#include <limits>

namespace corvanta {

bool cINI::SetFileName(const std::string& path) {
    m_fileName = path;
    return PrivateProfile::ensureFile(path);
}

std::string cINI::ReadString(std::string_view Section, std::string_view Key) const {
    // The default is a single blank, which the reader strips: a missing key
    // reads as "".
    return cp1252::toUtf8(PrivateProfile::readString(m_fileName, cp1252::fromUtf8(Section),
                                                     cp1252::fromUtf8(Key), " ", kMaxValueChars));
}

// Takes an optional sign and the digits after it and stops at the first other character, so
// "-12abc" gives -12, and a missing key or "abc" gives 0.
int32_t cINI::ReadInteger(std::string_view Section, std::string_view Key) const {
    const std::string text = PrivateProfile::readString(m_fileName, cp1252::fromUtf8(Section),
                                                        cp1252::fromUtf8(Key), "", kMaxValueChars);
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
    // "-2147483648" needs the magnitude kMax + 1, which int32_t could not hold; "3000000000" ends
    // as 2147483647.
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}

bool cINI::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
    return PrivateProfile::writeString(m_fileName, cp1252::fromUtf8(Section), cp1252::fromUtf8(Key),
                                       cp1252::fromUtf8(Value));
}

bool cINI::WriteInteger(std::string_view Section, std::string_view Key, int16_t Value) {
    return WriteString(Section, Key, std::to_string(Value));
}

} // namespace corvanta
