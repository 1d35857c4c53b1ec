#include "MainStatsView.h"

#include "DesignerWindow.h"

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

void MainStatsView::setBusy(bool busy) {
    if (busy) {
        m_w.setCursor(Qt::WaitCursor);
        m_w.setEnabled(false);
    } else {
        m_w.setEnabled(true);
        m_w.unsetCursor();
    }
}

} // namespace corvanta
