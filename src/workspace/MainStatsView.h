#pragma once

#include "stats/StatsPanelView.h"

#include <QObject>

class QWidget;

namespace corvanta {

class DesignerWindow;

// The statistics and performance labels, the profile list and the busy
// state of the main window, as the recalculation writes them.
class MainStatsView : public QObject, public StatsPanelView {
public:
    explicit MainStatsView(DesignerWindow& w) : m_w(w) {}
    void setStatCaption(int index, const std::string& caption) override;
    void setPerformanceCaption(int index, const std::string& caption) override;
    std::string performanceCaption(int index) const override;
    void clearProfileList() override;
    void addProfileToList(const std::string& name) override;
    // Busy: the window shows the wait cursor and no key, click or shortcut
    // reaches it or its menus, even where pending events run meanwhile. It
    // is not disabled as a widget: that would paint all of it twice and take
    // the keyboard focus away; the focus stays where it is.
    void setBusy(bool busy) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window itself, its widgets and the popups it opens (its menus,
    // the lists of its boxes); not a dialog over it.
    bool isPartOfWindow(const QObject* object) const;

    DesignerWindow& m_w;
    int m_busyDepth = 0;
};

} // namespace corvanta
