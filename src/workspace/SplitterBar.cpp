/*
 * Runs a splitter bar on a form. SetPosition creates the bar and hooks this object in as its event
 * filter; mouse moves then reach DragTo, which clamps the place, moves the bar and calls
 * ArrangeControls to fit the attached controls to it. Move is the same path for callers in code.
 * The bar and controls are held through QPointer, so widgets deleted elsewhere read as null and
 * are tested before use.
 */
#include "SplitterBar.h"

#include "common/CommandGuard.h"
#include "Twips.h"
#include "TwipsGeometry.h"
#include "common/Error.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPalette>
#include <cmath>

namespace corvanta {

namespace {

// Sets the Window role, which shows only because SetPosition turns on autoFillBackground for the
// bar.
void paintBar(QWidget* bar, const QColor& color) {
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, color);
    bar->setPalette(palette);
}

long pixelsToTwips(double pixels) {
    return std::lround(pixels * kTwipsPerPixel);
}

} // namespace

SplitterBar::SplitterBar(QObject* parent) : QObject(parent) {}

// Covers both a bar not yet created and one destroyed with its form, since the QPointer clears
// itself.
QWidget* SplitterBar::requireBar() const {
    if (!m_bar)
        throw Error(err::ObjectNotSet);
    return m_bar;
}

// Takes top before left, unlike Move and the rectangle helpers. All checks come before the first
// change, so a refused call leaves the earlier bar in use.
void SplitterBar::SetPosition(QWidget* form, const QString& uniqueKey, long top, long left,
                              long width, long height) {
    if (!form)
        throw Error(err::ObjectNotSet);
    if (uniqueKey.isEmpty() || width < 0 || height < 0)
        throw Error(err::InvalidCall);
    const QRect place = checkedTwipsRect(left, top, width, height);
    // The search covers nested children and objects of any class, not just widgets directly on the
    // form.
    if (form->findChild<QObject*>(uniqueKey))
        throw Error(err::KeyInUse);

    m_form = form;
    // Without this the old bar, still owned by its form, would go on sending its events here.
    if (m_bar)
        m_bar->removeEventFilter(this);
    auto* bar = new QWidget(form);
    bar->setObjectName(uniqueKey);
    bar->setAutoFillBackground(true);
    bar->installEventFilter(this);
    m_bar = bar;
    m_width = width;
    m_left = left;
    m_top = top;
    m_height = height;
    setTwipsRect(bar, place);
    bar->show();
}

void SplitterBar::setSplitterColor(const QColor& color) {
    m_splitterColor = color;
}

void SplitterBar::setOrientation(bool horizontal) {
    // Fetched first so that a missing bar throws before the orientation changes.
    QWidget* bar = requireBar();
    m_horizontal = horizontal;
    bar->setCursor(horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

// Like the three setters below, starts from the bar's real rectangle, replaces one value and
// records it only once the new place is accepted. The drag bounds are not applied and the attached
// controls stay put until the next arrangement.
void SplitterBar::setSplitterLeft(long value) {
    const QRect r = twipsRect(requireBar());
    setTwipsRect(m_bar, checkedTwipsRect(value, r.y(), r.width(), r.height()));
    m_left = value;
}

void SplitterBar::setSplitterTop(long value) {
    const QRect r = twipsRect(requireBar());
    setTwipsRect(m_bar, checkedTwipsRect(r.x(), value, r.width(), r.height()));
    m_top = value;
}

void SplitterBar::setSplitterWidth(long value) {
    const QRect r = twipsRect(requireBar());
    setTwipsRect(m_bar, checkedTwipsRect(r.x(), r.y(), value, r.height()));
    m_width = value;
}

void SplitterBar::setSplitterHeight(long value) {
    const QRect r = twipsRect(requireBar());
    setTwipsRect(m_bar, checkedTwipsRect(r.x(), r.y(), r.width(), value));
    m_height = value;
}

// A list never becomes empty, so front() is valid. If the first control has been deleted its slot
// reads null again, and the next control added takes that first place instead of going to the end.
// A null ctl is ignored.
void SplitterBar::addTo(QList<QPointer<QWidget>>& list, QWidget* ctl) {
    if (!ctl)
        return;
    if (!list.front())
        list.front() = ctl;
    else
        list.append(ctl);
}

void SplitterBar::AddControl(QWidget* ctl, bool after) {
    addTo(after ? m_after : m_before, ctl);
}

QList<QWidget*> SplitterBar::controlsOf(const QList<QPointer<QWidget>>& list) {
    QList<QWidget*> result;
    for (const QPointer<QWidget>& ctl : list)
        result.append(ctl.data());
    return result;
}

QList<QWidget*> SplitterBar::beforeControls() const {
    return controlsOf(m_before);
}
QList<QWidget*> SplitterBar::afterControls() const {
    return controlsOf(m_after);
}

// Only a horizontal bar's top is clamped; a vertical bar's left is taken as given. While both Top
// bounds are still 0, any top ends up as 0, so set the bounds first.
void SplitterBar::Move(long left, long top, long width, long height) {
    QWidget* bar = requireBar();
    if (m_horizontal) {
        if (top >= m_maxTop)
            top = m_maxTop;
        else if (top <= m_minTop)
            top = m_minTop;
    }
    // Checked before anything is recorded, so a refused place leaves the
    // recorded values matching the bar.
    if (width < 0 || height < 0)
        throw Error(err::InvalidCall);
    const QRect place = checkedTwipsRect(left, top, width, height);
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    setTwipsRect(bar, place);
    ArrangeControls();
}

// Only the coordinate across the bar follows the cursor; the other keeps its recorded value. With
// Left bounds 1000 and 5000, an x of 6200 puts a vertical bar at 5000. The order of tests matters
// when bounds cross: with minimum 3000 and maximum 2000, 2500 gives 3000 for a vertical bar but
// 2000 for a horizontal one.
void SplitterBar::DragTo(long x, long y) {
    QWidget* bar = requireBar();
    if (m_horizontal) {
        if (y >= m_maxTop)
            m_top = m_maxTop;
        else if (y <= m_minTop)
            m_top = m_minTop;
        else
            m_top = y;
    } else {
        if (x <= m_minLeft)
            m_left = m_minLeft;
        else if (x >= m_maxLeft)
            m_left = m_maxLeft;
        else
            m_left = x;
    }
    setTwipsRect(bar, checkedTwipsRect(m_left, m_top, m_width, m_height));
    ArrangeControls();
}

void SplitterBar::ArrangeControls() {
    // The bar's real place on the form, with the recorded thickness.
    const QRect barRect = twipsRect(requireBar());
    // Controls before the bar keep their near edge and stretch or shrink to meet it: one at y 300
    // with the bar at 3000 becomes 2700 high.
    for (const QPointer<QWidget>& ctl : m_before) {
        if (!ctl)
            continue;
        const QRect r = twipsRect(ctl);
        if (m_horizontal)
            setTwipsRect(ctl, checkedTwipsRect(r.x(), r.y(), r.width(),
                                               static_cast<long>(barRect.y()) - r.y()));
        else
            setTwipsRect(ctl, checkedTwipsRect(r.x(), r.y(), static_cast<long>(barRect.x()) - r.x(),
                                               r.height()));
    }
    for (const QPointer<QWidget>& ctl : m_after) {
        if (!ctl)
            continue;
        const QRect r = twipsRect(ctl);
        // The far edge stays where it was.
        if (m_horizontal) {
            // With the bar at 3000 and 60 thick, newTop is 3060. A control at y 2000, 4000 high,
            // becomes 4000 + (2000 - 3060) = 2940 high, so its bottom remains at 6000.
            const long newTop = barRect.y() + m_height;
            setTwipsRect(ctl,
                         checkedTwipsRect(r.x(), newTop, r.width(), r.height() + (r.y() - newTop)));
        } else {
            const long newLeft = barRect.x() + m_width;
            setTwipsRect(
                ctl, checkedTwipsRect(newLeft, r.y(), r.width() + (r.x() - newLeft), r.height()));
        }
    }
    // Emitted before the repaint so that changes made by the slots are drawn with it.
    emit Resize();
    if (m_form)
        m_form->repaint();
    // Lets the new layout be painted during a drag. It can also deliver another mouse move and so
    // re-enter DragTo, which is why it belongs last, after the controls are in place.
    QCoreApplication::processEvents();
}

// Returning true keeps the bar's press, move and release from reaching the widget itself; other
// events take the normal way.
bool SplitterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bar)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        paintBar(m_bar, m_splitterColor);
        m_bar->raise();
        return true;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // An exact comparison: holding a second button together with the left one stops the drag.
        if (mouse->buttons() != Qt::LeftButton || !m_form)
            return true;
        // Measured against the form because the bar moves under the cursor, so a position relative
        // to the bar would shift with every step.
        const QPointF client = m_form->mapFromGlobal(mouse->globalPosition());
        const long x = pixelsToTwips(client.x());
        const long y = pixelsToTwips(client.y());
        // Nothing may be thrown into the event loop: a failing step is
        // reported like any failed command.
        runCommand("m_imgSplitter_MouseMove", [&] { DragTo(x, y); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Gives the bar the form's background colour again, so it blends in when not held.
        if (m_form)
            paintBar(m_bar, m_form->palette().color(m_form->backgroundRole()));
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace corvanta
