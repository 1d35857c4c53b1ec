#pragma once

#include "stats/StatsPanelView.h"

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
    void setBusy(bool busy) override;

private:
    DesignerWindow& m_w;
};

} // namespace corvanta
