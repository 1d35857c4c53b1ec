#pragma once

#include <QPixmap>

namespace corvanta {

// The splash window's pictures, drawn by the program: the background, and the
// film strip of nine 155 x 205 frames (0 and 1 static noise, 2 the notice
// shown first, 3 to 8 six vehicles).
class IntroFrames {
public:
    static constexpr int kFrameWidth = 155;
    static constexpr int kFrameHeight = 205;
    static constexpr int kFrameCount = 9;

    static QPixmap background(int width, int height);
    static QPixmap filmStrip();
    static QPixmap frame(int index); // a copy of one frame of the strip
};

} // namespace corvanta
