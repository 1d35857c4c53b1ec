#pragma once

#include <cstdint>

namespace corvanta {

// The one rule by which the engine makes a worked-out figure whole: halves
// round away from zero, the result is held within the member type's range
// (Integer 16-bit, Long 32-bit), and a figure that is not a finite number
// (NaN, an infinity) gives 0. Values written into members by name follow
// the language's own conversion instead (Value::toInteger, Value::toLong).
int16_t roundInteger(double v);
int32_t roundLong(double v);

} // namespace corvanta
