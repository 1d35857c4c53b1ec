#include "files/LineScrambler.h"

#include "common/Cp1252.h"

#include <cstddef>
#include <cstdint>

namespace corvanta {

namespace {

// The masks of a key: the character codes ('0'..'9') of the decimal digits of
// its characters' byte codes, "Az" giving "65122". An empty key gives no
// masks, and the line is then only turned into hexadecimal digits.
std::string keyMasks(const std::string& key) {
    std::string masks;
    for (const char ch : cp1252::fromUtf8(key))
        masks += std::to_string(static_cast<unsigned char>(ch));
    return masks;
}

uint8_t maskAt(const std::string& masks, std::size_t i) {
    return masks.empty() ? 0 : static_cast<uint8_t>(masks[i % masks.size()]);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string ScrambleLine(const std::string& line, const std::string& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string masks = keyMasks(key);
    const std::string bytes = cp1252::fromUtf8(line);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t v = static_cast<uint8_t>(bytes[i]) ^ maskAt(masks, i);
        out += kHex[v >> 4];
        out += kHex[v & 0x0F];
    }
    return out;
}

std::string UnscrambleLine(const std::string& scrambled, const std::string& key) {
    const std::string masks = keyMasks(key);
    std::string bytes;
    bytes.reserve(scrambled.size() / 2 + 1);
    for (std::size_t pos = 0, i = 0; pos < scrambled.size(); pos += 2, ++i) {
        int value = 0;
        const std::size_t end = pos + 2 < scrambled.size() ? pos + 2 : scrambled.size();
        for (std::size_t k = pos; k < end; ++k) {
            const int d = hexDigit(scrambled[k]);
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        bytes += static_cast<char>(static_cast<uint8_t>(value) ^ maskAt(masks, i));
    }
    return cp1252::toUtf8(bytes);
}

} // namespace corvanta
