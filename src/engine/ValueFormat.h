#pragma once

#include "Value.h"

#include <string>

namespace corvanta {

// A member's value in a display format, in the precision of its own type (a
// Single prints as a Single). A text that reads as a number is formatted
// too; any other text passes unchanged; an empty value gives "".
std::string formatCodeText(const Value& value, const std::string& formatCode);
// The named format "standard" (thousands separators, two decimals).
std::string standardText(const Value& value);

} // namespace corvanta
