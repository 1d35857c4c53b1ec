#include "MainStatsView.h"

#include "DesignerWindow.h"
#include "PropertyGrid.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QWindow>

namespace corvanta {

namespace {

void show(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
    label->adjustSize();
}

// What the user does with keyboard, pointer, pen or finger, and what the
// desktop drops on a window: what a disabled window would not take.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The widget a platform window shows.
const QWidget* widgetOf(const QWindow* window) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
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

bool MainStatsView::isPartOfWindow(const QObject* object) const {
    // An action or shortcut belongs where its owner does.
    while (object && !object->isWidgetType()) {
        if (const auto* window = qobject_cast<const QWindow*>(object)) {
            object = widgetOf(window);
            break;
        }
        object = object->parent();
    }
    for (auto* w = static_cast<const QWidget*>(object); w;) {
        const QWidget* top = w->window();
        if (top == &m_w)
            return true;
        if (top->windowType() != Qt::Popup)
            return false;
        w = top->parentWidget();
    }
    return false;
}

bool MainStatsView::eventFilter(QObject* watched, QEvent* event) {
    if (!isUserInput(event->type()) || !isPartOfWindow(watched))
        return false;
    // Taken and dropped: a key that is no shortcut for the window either.
    event->accept();
    return true;
}

void MainStatsView::setBusy(bool busy) {
    // Taking an open editor's entry recalculates in turn: that inner
    // recalculation leaves the window to the outer one.
    if (busy) {
        if (m_busyDepth++ > 0)
            return;
        QCoreApplication::instance()->installEventFilter(this);
        m_w.setCursor(Qt::WaitCursor);
        // The recalculation rebuilds the sheet: what the user has typed into
        // the grid's editor is taken first, as leaving the editor takes it.
        if (m_w.propertyGrid->isEditing())
            m_w.propertyGrid->finishEditing();
    } else {
        if (m_busyDepth == 0 || --m_busyDepth > 0)
            return;
        m_w.unsetCursor();
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

} // namespace corvanta
