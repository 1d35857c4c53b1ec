/*
 * Paints the splash background and the intro's frames with QPainter. frame() checks the index,
 * picks the drawing function for it and keeps the result in a static array, while background()
 * paints a new pixmap at each call. drawStatic(), drawNotice() and drawVehicle() each begin at a
 * left edge x0, which frame() passes as 0, and cover the whole W by H area, since a new QPixmap
 * starts with undefined content.
 */
#include "IntroFrames.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace corvanta {

namespace {

constexpr int W = IntroFrames::kFrameWidth;
constexpr int H = IntroFrames::kFrameHeight;

// A fixed seed gives the same noise at every start, and the two seeds passed by frame() give two
// different patterns. The 2 x 2 cells start at x 0, 2 and so on to 154, so the last one reaches a
// pixel past the odd width and is clipped at the pixmap's edge.
void drawStatic(QPainter& p, int x0, quint32 seed) {
    QRandomGenerator rng(seed);
    for (int y = 0; y < H; y += 2) {
        for (int x = 0; x < W; x += 2) {
            const int v = static_cast<int>(rng.bounded(256));
            p.fillRect(x0 + x, y, 2, 2, QColor(v, v, v));
        }
    }
}

void drawNotice(QPainter& p, int x0) {
    QLinearGradient g(x0, 0, x0, H);
    g.setColorAt(0, QColor(20, 32, 48));
    g.setColorAt(1, QColor(6, 10, 18));
    p.fillRect(x0, 0, W, H, g);
    p.setPen(QPen(QColor(120, 200, 255), 2));
    p.drawRect(x0 + 8, 8, W - 16, H - 16);
    QFont f("Courier");
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(x0 + 10, 40, W - 20, 60), Qt::AlignCenter | Qt::TextWordWrap,
               "DESIGN\nTERMINAL");
    // The painter holds its own copy of the font, so a change to f takes effect only through
    // another setFont().
    f.setPixelSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(x0 + 10, 120, W - 20, 60), Qt::AlignCenter | Qt::TextWordWrap,
               "standing by\nfor vehicle data");
}

// The scanner screen's grid. Every vehicle's grid but the first is drawn
// smoothed, as the pictures have always shown it.
void drawGrid(QPainter& p, int x0, bool smooth) {
    // The hint stays set on the painter after the return, so drawVehicle() turns smoothing on
    // again for its shapes after an unsmoothed grid.
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setPen(QPen(QColor(20, 80, 40), 1));
    for (int y = 10; y < H; y += 16)
        p.drawLine(x0, y, x0 + W, y);
    for (int x = 10; x < W; x += 16)
        p.drawLine(x0 + x, 0, x0 + x, H);
}

// A simple side view of one of six vehicles, on a scanner-green screen.
void drawVehicle(QPainter& p, int x0, int which) {
    p.fillRect(x0, 0, W, H, QColor(4, 24, 12));
    drawGrid(p, x0, which > 0);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line(90, 255, 140);
    p.setPen(QPen(line, 2));
    p.setBrush(QColor(30, 120, 60));
    const int cx = x0 + W / 2, cy = H / 2;
    QPainterPath body;
    switch (which) {
    case 0: // tank
        // Hull and turret meet at cy without overlapping: the path's default odd-even fill would
        // leave a hole where two of its parts overlap.
        body.addRoundedRect(cx - 55, cy, 110, 28, 10, 10);
        body.addRect(cx - 25, cy - 20, 50, 20);
        p.drawPath(body);
        p.drawLine(cx + 25, cy - 12, cx + 70, cy - 16);
        // Six wheels, at -45, -27, -9, 9, 27 and 45 from the centre.
        for (int i = -45; i <= 45; i += 18)
            p.drawEllipse(QPoint(cx + i, cy + 26), 8, 8);
        break;
    case 1: // aircraft
        body.moveTo(cx - 65, cy);
        body.lineTo(cx + 60, cy - 6);
        body.lineTo(cx + 68, cy);
        body.lineTo(cx + 60, cy + 6);
        body.closeSubpath();
        p.drawPath(body);
        p.drawLine(cx - 10, cy, cx - 30, cy - 45);
        p.drawLine(cx - 10, cy, cx - 30, cy + 45);
        p.drawLine(cx - 58, cy, cx - 66, cy - 22);
        break;
    case 2: // battlesuit
        p.drawRoundedRect(cx - 22, cy - 50, 44, 60, 8, 8);
        p.drawEllipse(QPoint(cx, cy - 64), 12, 12);
        p.drawRect(cx - 36, cy - 45, 12, 50);
        p.drawRect(cx + 24, cy - 45, 12, 50);
        p.drawRect(cx - 18, cy + 12, 14, 60);
        p.drawRect(cx + 4, cy + 12, 14, 60);
        break;
    case 3: // boat
        body.moveTo(cx - 65, cy);
        body.lineTo(cx + 65, cy);
        body.lineTo(cx + 45, cy + 30);
        body.lineTo(cx - 55, cy + 30);
        body.closeSubpath();
        p.drawPath(body);
        p.drawRect(cx - 20, cy - 25, 35, 25);
        p.drawLine(cx, cy - 25, cx, cy - 55);
        break;
    case 4: // walker
        p.drawRoundedRect(cx - 40, cy - 40, 80, 35, 10, 10);
        p.drawLine(cx - 25, cy - 5, cx - 45, cy + 60);
        p.drawLine(cx + 25, cy - 5, cx + 45, cy + 60);
        p.drawLine(cx, cy - 5, cx, cy + 60);
        p.drawLine(cx + 40, cy - 25, cx + 70, cy - 30);
        break;
    default: // spacecraft
        body.moveTo(cx, cy - 70);
        body.lineTo(cx + 28, cy + 40);
        body.lineTo(cx - 28, cy + 40);
        body.closeSubpath();
        p.drawPath(body);
        p.drawLine(cx - 28, cy + 40, cx - 50, cy + 65);
        p.drawLine(cx + 28, cy + 40, cx + 50, cy + 65);
        // Set only once the hull is painted, so that the orange fills just the ellipse below it.
        p.setBrush(QColor(255, 160, 40));
        p.drawEllipse(QPoint(cx, cy + 55), 8, 14);
        break;
    }
    // The next vehicle's grid lines begin half a pixel to the left of it,
    // on this picture's last column.
    if (which < 5)
        drawGrid(p, x0 + W, true);
}

} // namespace

QPixmap IntroFrames::background(int width, int height) {
    QPixmap pm(width, height);
    QPainter p(&pm);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(16, 22, 34));
    g.setColorAt(1, QColor(44, 58, 86));
    p.fillRect(0, 0, width, height, g);
    p.setPen(QColor(200, 220, 255));
    QFont title("Sans");
    title.setPixelSize(36);
    title.setBold(true);
    p.setFont(title);
    // The text boxes span x 16 to 296 whatever the width; only the loading line follows the
    // height, starting at y 260 for a height of 300.
    p.drawText(QRect(16, 70, 280, 60), Qt::AlignCenter, "Corvanta");
    QFont sub("Sans");
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRect(16, 130, 280, 40), Qt::AlignCenter | Qt::TextWordWrap,
               "Vehicle and battlesuit designer");
    p.setPen(QColor(120, 140, 170));
    p.drawText(QRect(16, height - 40, 280, 24), Qt::AlignCenter, "Loading...");
    return pm;
}

QPixmap IntroFrames::frame(int index) {
    if (index < 0 || index >= kFrameCount)
        return QPixmap();
    // Each picture is drawn when it is first shown, and kept: a start that
    // plays no intro draws only the notice.
    static QPixmap frames[kFrameCount];
    // A reference, so that the assignment below fills the array's slot; a null pixmap marks a slot
    // not drawn yet.
    QPixmap& pm = frames[index];
    if (pm.isNull()) {
        pm = QPixmap(W, H);
        QPainter p(&pm);
        if (index == 0)
            drawStatic(p, 0, 17);
        else if (index == 1)
            drawStatic(p, 0, 4242);
        else if (index == 2)
            drawNotice(p, 0);
        else
            drawVehicle(p, 0, index - 3);
    }
    // The returned copy shares its pixels with the kept picture; painting on the copy detaches it
    // and leaves the kept one unchanged.
    return pm;
}

} // namespace corvanta
