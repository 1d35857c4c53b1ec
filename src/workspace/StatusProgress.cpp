/*
 * Relays file progress to the main window: a text and picture in the status bar while a file is
 * worked on, both blanked at the end, and a wait cursor switched separately through setBusy().
 */
#include "StatusProgress.h"

#include "DesignerWindow.h"
#include "ImageLists.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace corvanta {

void StatusProgress::showProgress(const std::string& text, bool withPicture) {
    m_w.setStatusText(QString::fromStdString(text));
    m_w.setStatusPicture(withPicture ? ImageLists::toolPixmap(11) : QPixmap());
    // Lets the panel repaint while a long file is read or written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusProgress::clearProgress() {
    m_w.setStatusText(QString());
    m_w.setStatusPicture(QPixmap());
}

void StatusProgress::setBusy(bool busy) {
    if (busy) {
        m_w.setCursor(Qt::WaitCursor);
        // The list is set as well, because a child widget with a cursor of its own does not show
        // its parent's.
        m_w.catalogueList->setCursor(Qt::WaitCursor);
    } else {
        m_w.unsetCursor();
        m_w.catalogueList->unsetCursor();
    }
}

} // namespace corvanta
