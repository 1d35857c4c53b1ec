#pragma once

#include <cstdint>

namespace corvanta {

class PropertyRows;

// The checks an edited row must pass before its value is taken: reserved
// characters in text rows, the ranges of whole and real numbers. Refusals
// are reported in the warnings panel and set cancel. A real value that is
// no number fails with the conversion's error.
void validatePropertyRow(const PropertyRows& grid, int16_t row, bool& cancel);

} // namespace corvanta
