#include "MainStatsView.h"

#include "DesignerWindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace corvanta {

namespace {
void show(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
    label->adjustSize();
}
} // namespace

void MainStatsView::setStatCaption(int index, const std::string& caption) {
    show(m_w.statLabels[static_cast<size_t>(index)], caption);
}

void MainStatsView::setPerformanceCaption(int index, const std::string& caption) {
    show(m_w.performanceLabels[static_cast<size_t>(index)], caption);
}

std::string MainStatsView::performanceCaption(int index) const {
    return m_w.performanceLabels[static_cast<size_t>(index)]->text().toStdString();
}

void MainStatsView::clearProfileList() {
    m_w.profileList->clear();
}

void MainStatsView::addProfileToList(const std::string& name) {
    m_w.profileList->addItem(QString::fromStdString(name));
}

MainStatsView::FocusHolders MainStatsView::holdersOf(QWidget* focus) {
    FocusHolders holders;
    if (!focus)
        return holders;
    holders.emplace_back(focus);
    // An editor the recalculation closes goes with its focus: the nearest
    // widget around it that takes keys gets it (the grid for its editor).
    for (QWidget* w = focus; !w->isWindow() && (w = w->parentWidget());)
        if (w->focusPolicy() != Qt::NoFocus)
            holders.emplace_back(w);
    return holders;
}

void MainStatsView::giveBack(const FocusHolders& holders) {
    for (const QPointer<QWidget>& w : holders) {
        if (!w || !w->isEnabled() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus)
            continue;
        // A command may already have put the focus elsewhere in that window.
        if (!w->window()->focusWidget())
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void MainStatsView::setBusy(bool busy) {
    // Disabling the window sets off handlers of the widget losing the focus
    // (an editable box that takes its text), which can recalculate in turn:
    // that inner recalculation leaves the window to the outer one.
    if (busy) {
        if (m_busyDepth++ > 0)
            return;
        // Disabling a window takes the focus from the widget that has it, and
        // enabling it again gives it to nobody: the keyboard would be dead
        // until the next click. Both the focus of the active window (this
        // one, or a dialog over it) and this window's own are kept.
        m_focus = holdersOf(QApplication::focusWidget());
        m_ownFocus = holdersOf(m_w.focusWidget());
        m_w.setCursor(Qt::WaitCursor);
        m_w.setEnabled(false);
    } else {
        if (m_busyDepth == 0 || --m_busyDepth > 0)
            return;
        m_w.setEnabled(true);
        m_w.unsetCursor();
        // Nothing can have taken the focus while the window was disabled.
        // This window's own focus goes back first: in a window that is not
        // the active one it only marks where the focus goes on activation.
        giveBack(m_ownFocus);
        giveBack(m_focus);
        m_focus.clear();
        m_ownFocus.clear();
    }
}

} // namespace corvanta
