#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace corvanta {

// A draggable splitter bar on a form. The object creates the bar on the
// form, lets the user drag it with the left mouse button between bounds the
// owner sets, and after every move re-arranges the controls attached on
// either side so they stay flush with the bar, then emits Resize.
//
// All values are twips in the form's client coordinates; the attached
// controls must share those coordinates (children of the form). The object
// holds references only: it never deletes the bar or an attached control.
// Failures are thrown as corvanta::Error to the caller; only the drag, which
// no caller can catch, reports its failure in the warnings panel.
class SplitterBar : public QObject {
    Q_OBJECT
public:
    explicit SplitterBar(QObject* parent = nullptr);

    // Creates the bar as a borderless child of form named uniqueKey, records
    // and applies its place and shows it. An earlier bar stays on its form
    // but is no longer driven by this object. A null form throws
    // ObjectNotSet; an empty name or a negative size throws InvalidCall; a
    // name the form already uses throws KeyInUse; nothing changes then.
    void SetPosition(QWidget* form, const QString& uniqueKey, long top, long left, long width,
                     long height);

    // The bar's colour while a mouse button is held on it (white at first).
    void setSplitterColor(const QColor& color);
    QColor splitterColor() const { return m_splitterColor; }

    // True: a horizontal bar, dragged up and down. Needs the bar.
    void setOrientation(bool horizontal);
    bool orientation() const { return m_horizontal; }

    // The recorded place. Writing records the value and sets that edge or
    // size of the bar; it needs the bar.
    long SplitterLeft() const { return m_left; }
    long SplitterTop() const { return m_top; }
    long SplitterWidth() const { return m_width; }
    long SplitterHeight() const { return m_height; }
    void setSplitterLeft(long value);
    void setSplitterTop(long value);
    void setSplitterWidth(long value);
    void setSplitterHeight(long value);

    // Drag bounds: Left for a vertical bar, Top for a horizontal one (Move
    // clamps Top too). Nothing moves when they are set.
    void setMinLeft(long value) { m_minLeft = value; }
    void setMaxLeft(long value) { m_maxLeft = value; }
    void setMinTop(long value) { m_minTop = value; }
    void setMaxTop(long value) { m_maxTop = value; }
    long minLeft() const { return m_minLeft; }
    long maxLeft() const { return m_maxLeft; }
    long minTop() const { return m_minTop; }
    long maxTop() const { return m_maxTop; }

    // Attaches ctl before the bar (above or left; after false) or after it
    // (below or right). Nothing moves until the next arrangement.
    void AddControl(QWidget* ctl, bool after);
    // The attached controls in order; an empty slot (or a control deleted
    // since) is nullptr and is skipped by the arrangement.
    QList<QWidget*> beforeControls() const;
    QList<QWidget*> afterControls() const;

    // Places the bar (a horizontal bar's top clamped into MinTop..MaxTop,
    // the maximum tested first) and arranges the attached controls.
    void Move(long left, long top, long width, long height);

    // One drag step with the cursor at x, y (form twips): the bar's edge
    // goes to the cursor, clamped to the bounds (a horizontal bar tests its
    // maximum first, a vertical bar its minimum first), and the controls
    // follow. The bar's mouse moves with the left button alone held call it.
    void DragTo(long x, long y);

    // The bar, or nullptr before SetPosition (or once its form is gone).
    QWidget* bar() const { return m_bar; }

signals:
    // After every arrangement, once all attached controls have moved. Slots
    // must handle their own failures: nothing may be thrown through a signal.
    void Resize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* requireBar() const;
    void ArrangeControls();
    static void addTo(QList<QPointer<QWidget>>& list, QWidget* ctl);
    static QList<QWidget*> controlsOf(const QList<QPointer<QWidget>>& list);

    bool m_horizontal = false;
    QColor m_splitterColor = QColor(255, 255, 255);
    long m_left = 0;
    long m_top = 0;
    long m_width = 0;
    long m_height = 0;
    long m_minLeft = 0;
    long m_maxLeft = 0;
    long m_minTop = 0;
    long m_maxTop = 0;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_bar;
    // Each list starts with one empty slot that the first control fills.
    QList<QPointer<QWidget>> m_before{QPointer<QWidget>()};
    QList<QPointer<QWidget>> m_after{QPointer<QWidget>()};
};

} // namespace corvanta
