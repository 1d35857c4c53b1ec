#pragma once

#include "stats/StatsPanelView.h"

#include <QPointer>

#include <vector>

class QWidget;

namespace corvanta {

class DesignerWindow;

// The statistics and performance labels, the profile list and the busy
// state of the main window, as the recalculation writes them.
class MainStatsView : public StatsPanelView {
public:
    explicit MainStatsView(DesignerWindow& w) : m_w(w) {}
    void setStatCaption(int index, const std::string& caption) override;
    void setPerformanceCaption(int index, const std::string& caption) override;
    std::string performanceCaption(int index) const override;
    void clearProfileList() override;
    void addProfileToList(const std::string& name) override;
    // Busy: the window is disabled and shows the wait cursor. The keyboard
    // focus it had comes back when it is enabled again.
    void setBusy(bool busy) override;

private:
    DesignerWindow& m_w;
    int m_busyDepth = 0;
    // Where the focus was when the window went busy (the application's, and
    // this window's own when another window is the active one), each
    // followed by the widgets around it that could take it in its stead.
    using FocusHolders = std::vector<QPointer<QWidget>>;
    static FocusHolders holdersOf(QWidget* focus);
    static void giveBack(const FocusHolders& holders);
    FocusHolders m_focus, m_ownFocus;
};

} // namespace corvanta
