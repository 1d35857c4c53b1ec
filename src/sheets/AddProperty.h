#pragma once

#include "common/NumberFormat.h"

#include "engine/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class PropertyRows;

// One value a list row offers: a text or a number, or a whole list of texts
// that the component returned (its materials, its ammunition...).
using Choice = Value;
using Choices = std::vector<Choice>;

// Key of every read-only row; with the caption "Settings" or "Statistics" the
// row is also a category header.
inline constexpr std::string_view kDisabledKey = "Disabled";

// Appends one row to the grid: the only way sheets add rows.
// A real-number row shows the leading number of its value's text form, as a
// Double. A row keyed "Disabled" is read-only and offers no choices. A list row
// offers its choices in order, leaving out empty texts; a nested list is
// expanded and ends the walk, so choices after it are not offered.
void AddProperty(PropertyRows& grid, const std::string& caption, const Value& value,
                 int16_t rowType, const std::string& key, const Choices& choices);

using fmt::leadingNumber;

} // namespace corvanta
