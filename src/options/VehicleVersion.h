#pragma once

#include <string>
#include <string_view>

namespace corvanta {

// The body's Version is the text the user typed in the options dialog
// ("2.10"); saving raises it by 0.01 and publishing needs it to be more
// than 0.

// The version after a save: 0.01 more, written with the decimals the text
// has and at least two ("2.10" gives "2.11", "2" gives "2.01", "1.99" gives
// "2.00"). A text that is not digits with an optional point is read as its
// leading number; one too large to read stays as it is.
std::string RaisedVersion(std::string_view version);

// The number the version text stands for: its leading number, 0 when it
// has none; a number too large for a Double reads as infinity.
double VersionNumber(std::string_view version);

} // namespace corvanta
