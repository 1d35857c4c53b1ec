#pragma once

#include <QRect>

class QWidget;

namespace corvanta {

// Controls are placed in twips. The exact twips rectangle is kept with the
// widget, so a place such as 4220 (not a whole number of pixels) reads back
// as 4220 and repeated layouts do not drift; the widget itself gets the
// rectangle rounded to pixels.

// The twips rectangle last set on the widget. When none was set, or the
// widget has since been moved or resized by other means, its pixel geometry
// times 15.
QRect twipsRect(const QWidget* widget);

// Keeps the twips rectangle and places the widget at it, each edge rounded
// to the nearest pixel so that controls that meet in twips meet on screen.
// A negative width or height throws Error(err::InvalidCall) and leaves the
// widget unchanged.
void setTwipsRect(QWidget* widget, const QRect& twips);

// A twips rectangle from 32-bit Long values; a value, or a right or bottom
// edge, outside that range throws Error(err::Overflow).
QRect checkedTwipsRect(long left, long top, long width, long height);

int twipsLeft(const QWidget* widget);
int twipsTop(const QWidget* widget);
int twipsWidth(const QWidget* widget);
int twipsHeight(const QWidget* widget);

// Each changes one value and keeps the other three.
void setTwipsLeft(QWidget* widget, int left);
void setTwipsTop(QWidget* widget, int top);
void setTwipsWidth(QWidget* widget, int width);
void setTwipsHeight(QWidget* widget, int height);

} // namespace corvanta
