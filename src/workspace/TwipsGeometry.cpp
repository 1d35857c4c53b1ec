/*
 * Places widgets in twips although Qt stores whole pixels. setTwipsRect() applies the rounded
 * rectangle and records both the twips and the pixels the widget took as dynamic properties;
 * twipsRect() trusts that record only while the pixels still match. The single-value setters read
 * the rectangle, replace one number, check the range and write it back.
 */
#include "TwipsGeometry.h"

#include "Twips.h"
#include "common/Error.h"

#include <QVariant>
#include <QWidget>
#include <limits>

namespace corvanta {

namespace {

// The twips rectangle, and the pixel geometry the widget had right after it
// was applied: when the two no longer match, something else moved the widget.
constexpr const char* kTwipsProperty = "corvantaTwipsRect";
constexpr const char* kPixelsProperty = "corvantaTwipsPixels";

QRect scaledToTwips(const QRect& pixels) {
    return QRect(toTwips(pixels.x()), toTwips(pixels.y()), toTwips(pixels.width()),
                 toTwips(pixels.height()));
}

// Rounds the edges and takes the size as their difference. With left 5 and width 20 the edges 5
// and 25 become pixels 0 and 2, so the width is 2, although 20 twips alone would round to 1.
QRect roundedToPixels(const QRect& twips) {
    const long left = twips.x();
    const long top = twips.y();
    const int x1 = toPixels(left);
    const int y1 = toPixels(top);
    const int x2 = toPixels(left + twips.width());
    const int y2 = toPixels(top + twips.height());
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

QRect twipsRect(const QWidget* widget) {
    if (!widget)
        throw Error(err::ObjectNotSet);
    const QVariant twips = widget->property(kTwipsProperty);
    const QVariant pixels = widget->property(kPixelsProperty);
    // The stored twips count only while the geometry equals the recorded pixels; after a move by
    // other means the record is stale and the pixels are scaled instead.
    if (twips.isValid() && pixels.isValid() && pixels.toRect() == widget->geometry())
        return twips.toRect();
    return scaledToTwips(widget->geometry());
}

void setTwipsRect(QWidget* widget, const QRect& twips) {
    if (!widget)
        throw Error(err::ObjectNotSet);
    if (twips.width() < 0 || twips.height() < 0)
        throw Error(err::InvalidCall);
    widget->setGeometry(roundedToPixels(twips));
    widget->setProperty(kTwipsProperty, twips);
    // What the widget really took (its minimum or maximum size may bound it).
    widget->setProperty(kPixelsProperty, widget->geometry());
}

QRect checkedTwipsRect(long left, long top, long width, long height) {
    // QRect keeps the last pixel inside, one before the edge: both must fit.
    const auto fits = [](long long v) {
        // The minimum itself is excluded: QRect stores left + width - 1, which for a left of
        // -2147483648 and width 0 would fall below the int range.
        return v > std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    // The edges are summed as long long, because long has only 32 bits on some platforms and the
    // sum could overflow before it is checked.
    if (!fits(left) || !fits(top) || !fits(width) || !fits(height) ||
        !fits(static_cast<long long>(left) + width) || !fits(static_cast<long long>(top) + height))
        throw Error(err::Overflow);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                 static_cast<int>(height));
}

int twipsLeft(const QWidget* widget) {
    return twipsRect(widget).x();
}
int twipsTop(const QWidget* widget) {
    return twipsRect(widget).y();
}
int twipsWidth(const QWidget* widget) {
    return twipsRect(widget).width();
}
int twipsHeight(const QWidget* widget) {
    return twipsRect(widget).height();
}

// The right edge moves along with left, so a left that fits can still throw: 2147483600 with width
// 100 passes 2147483647. A null widget already throws in twipsRect().
void setTwipsLeft(QWidget* widget, int left) {
    const QRect r = twipsRect(widget);
    setTwipsRect(widget, checkedTwipsRect(left, r.y(), r.width(), r.height()));
}

void setTwipsTop(QWidget* widget, int top) {
    const QRect r = twipsRect(widget);
    setTwipsRect(widget, checkedTwipsRect(r.x(), top, r.width(), r.height()));
}

void setTwipsWidth(QWidget* widget, int width) {
    const QRect r = twipsRect(widget);
    setTwipsRect(widget, checkedTwipsRect(r.x(), r.y(), width, r.height()));
}

void setTwipsHeight(QWidget* widget, int height) {
    const QRect r = twipsRect(widget);
    setTwipsRect(widget, checkedTwipsRect(r.x(), r.y(), r.width(), height));
}

} // namespace corvanta
