#pragma once

#include <string>
#include <string_view>
#include <vector>

// Conversion between the program's UTF-8 text and the Windows-1252 bytes of
// its 8-bit text files.
namespace corvanta::cp1252 {

// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, so any file reads as valid UTF-8 and writes back unchanged.
std::string toUtf8(std::string_view bytes);

// A character without a Windows-1252 byte, and every byte of malformed UTF-8,
// becomes "?". `replaced`, when given, is set to whether that happened.
std::string fromUtf8(std::string_view utf8, bool* replaced = nullptr);

// The characters of `utf8` that Windows-1252 has no byte for, and those of
// `alsoNotHeld` (characters a format of its own cannot hold), each once, in
// the order they first appear, as UTF-8 texts. A malformed byte counts as
// U+FFFD.
std::vector<std::string> charactersNotHeld(std::string_view utf8,
                                           std::u32string_view alsoNotHeld = {});

// As fromUtf8 for markup text (HTML): a character without a Windows-1252 byte
// becomes its numeric character reference ("&#937;", one for each code
// point), so a page keeps it; only a malformed byte becomes "?" and sets
// `replaced`. Text that Windows-1252 holds gives the same bytes as fromUtf8.
std::string fromUtf8AsMarkup(std::string_view utf8, bool* replaced = nullptr);

// `utf8` with every well-formed character that Windows-1252 has no byte for
// replaced by escape(c); every other byte as it stands. `replaced`, when
// given, is set to whether that happened.
std::string replaceNotHeld(std::string_view utf8, std::string (*escape)(char32_t),
                           bool* replaced = nullptr);

// The UTF-8 of `c` when it is a character Windows-1252 has no byte for; ""
// for every other code point.
std::string notHeldCharacter(char32_t c);

} // namespace corvanta::cp1252
