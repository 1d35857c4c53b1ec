#pragma once

// Qt's rectangles and points in failure messages, as left, top, width x
// height. Every test program that compares them includes this, so
// that none prints them as raw bytes.

#include <QPoint>
#include <QRect>

#include <ostream>

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}
