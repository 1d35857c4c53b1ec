#pragma once

#include <string>

namespace corvanta {

// Record lines of saved-component files (and of the older vehicle files) are
// stored as hexadecimal text under a key. Lines are UTF-8 here and handled
// as Windows-1252 bytes, one byte per character, as the files hold them.

// Two upper-case hexadecimal digits per character; "" for "".
std::string ScrambleLine(const std::string& line, const std::string& key);

// The plain line of a scrambled one. Upper- and lower-case digits read alike;
// an odd last digit is one character. Never fails: a piece that does not
// start with a hexadecimal digit reads as 0, and reading a piece stops at its
// first character that is not one.
std::string UnscrambleLine(const std::string& scrambled, const std::string& key);

} // namespace corvanta
