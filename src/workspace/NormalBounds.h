#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

namespace corvanta {

// The bounds a top-level window has while normal (neither minimised,
// maximised nor full screen): its frame's place and its size, in pixels, as
// the window manager gives them. They are what a restore from maximised
// brings the window back to, and what the settings of a maximised window
// store.
//
// Window managers differ in the order of what they send: one says the window
// is maximised before it gives it the maximised bounds, another gives the
// bounds first, in steps (its size, then its place), so that they reach the
// window while it is still normal. maximised() takes those steps back.
class NormalBounds {
public:
    // The bounds a start gives the window; what came before is forgotten.
    void set(const QRect& bounds);
    // Bounds the window manager gave the window while it was normal.
    void given(const QRect& bounds);
    // The window has become maximised or full screen with the bounds `now`
    // and these frame extents, on a screen whose available area is `area`.
    // Where its frame already covers that area, the bounds given last are
    // the window manager's steps to the maximised bounds, each with its size
    // or its place: they are taken back.
    void maximised(const QRect& now, const QMargins& frame, const QRect& area);
    // The bounds last given while normal; invalid before any.
    QRect bounds() const;

    // The bounds that bring a window with this frame wholly onto `area`:
    // its size first, no less than `smallest`, then its place. Bounds whose
    // frame lies there already come back as they are; a window too large
    // for the area even at its smallest size keeps its title bar and left
    // edge on it. An empty area changes nothing.
    static QRect within(const QRect& bounds, const QMargins& frame, const QRect& area,
                        const QSize& smallest);
    // Whether the frame of a window with these bounds and frame extents lies
    // wholly on `area`; an empty area takes any.
    static bool onArea(const QRect& bounds, const QMargins& frame, const QRect& area);

private:
    // The bounds given, each differing from the one before, the last one
    // newest; a few are enough to take a window manager's steps back.
    std::vector<QRect> m_given;
};

} // namespace corvanta
