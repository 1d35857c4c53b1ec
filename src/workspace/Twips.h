#pragma once

#include <cmath>

namespace corvanta {

// Window geometry is reasoned and stored in twips; the screen has 15 twips
// to a pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int toTwips(int pixels) { return pixels * kTwipsPerPixel; }
inline int toPixels(long twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

} // namespace corvanta
