/*
 * Rounds a double and fits it to an integer type's range.
 */
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvanta {

namespace {

template <typename T> T roundWithin(double v) {
    // Casting NaN to an integer is undefined, so it must leave here.
    if (!std::isfinite(v))
        return 0;
    // Clamping precedes the cast: 40000 gives 32767 as int16_t.
    return static_cast<T>(std::clamp(std::round(v),
                                     static_cast<double>(std::numeric_limits<T>::min()),
                                     static_cast<double>(std::numeric_limits<T>::max())));
}

} // namespace

int16_t roundInteger(double v) {
    return roundWithin<int16_t>(v);
}

int32_t roundLong(double v) {
    return roundWithin<int32_t>(v);
}

} // namespace corvanta
