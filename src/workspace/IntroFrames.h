#pragma once

#include <QPixmap>

namespace corvanta {

// The splash window's pictures, drawn by the program: the background, and the
// nine 155 x 205 frames of the intro (0 and 1 static noise, 2 the notice
// shown first, 3 to 8 six vehicles).
class IntroFrames {
public:
    static constexpr int kFrameWidth = 155;
    static constexpr int kFrameHeight = 205;
    static constexpr int kFrameCount = 9;

    static QPixmap background(int width, int height);
    // One frame, drawn on first use and kept; a null picture outside 0 to 8.
    static QPixmap frame(int index);
};

} // namespace corvanta
