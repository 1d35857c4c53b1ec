/*
 * Remembers the bounds a window was given while normal, and fits bounds onto a screen area.
 * given() appends to a short history, maximised() drops entries from its end, and bounds() reads
 * the last one left. A position is the frame's corner while a size leaves the frame out, so the
 * extents are added before comparing with an area.
 */
#include "NormalBounds.h"

#include <algorithm>

namespace corvanta {

namespace {

constexpr size_t kKept = 8;

// What the frame adds to a window's size.
QSize extents(const QMargins& frame) {
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

QRect frameOf(const QRect& bounds, const QMargins& frame) {
    return {bounds.topLeft(), bounds.size() + extents(frame)};
}

} // namespace

void NormalBounds::set(const QRect& bounds) {
    m_given.assign(1, bounds);
}

void NormalBounds::given(const QRect& bounds) {
    if (!m_given.empty() && m_given.back() == bounds)
        return;
    if (m_given.size() == kKept)
        m_given.erase(m_given.begin());
    m_given.push_back(bounds);
}

// After 800x600 at (100,100), then 1920x1050 at (100,100) and at (0,0), a covering `now` of
// 1920x1050 at (0,0) drops both later entries and leaves 800x600.
void NormalBounds::maximised(const QRect& now, const QMargins& frame, const QRect& area) {
    if (area.isEmpty() || !frameOf(now, frame).contains(area))
        return;
    // The one bounds left stays, so that a restore has bounds to go back to.
    while (m_given.size() > 1 &&
           (m_given.back().size() == now.size() || m_given.back().topLeft() == now.topLeft()))
        m_given.pop_back();
}

QRect NormalBounds::bounds() const {
    return m_given.empty() ? QRect() : m_given.back();
}

QRect NormalBounds::within(const QRect& bounds, const QMargins& frame, const QRect& area,
                           const QSize& smallest) {
    if (area.isEmpty())
        return bounds;
    const QSize frameSize = extents(frame);
    const QSize size = bounds.size().boundedTo(area.size() - frameSize).expandedTo(smallest);
    const QSize outer = size + frameSize;
    // With an area from 0 to 1920 and an outer width of 810, a left of 1500 becomes 1110.
    const int left =
        std::max(area.left(), std::min(bounds.left(), area.x() + area.width() - outer.width()));
    const int top =
        std::max(area.top(), std::min(bounds.top(), area.y() + area.height() - outer.height()));
    return {QPoint(left, top), size};
}

bool NormalBounds::onArea(const QRect& bounds, const QMargins& frame, const QRect& area) {
    return area.isEmpty() || area.contains(frameOf(bounds, frame));
}

} // namespace corvanta
