#pragma once

#include <string>

namespace corvanta {

// What the statistics and performance panels need of the main window: the
// label arrays statLabels(0..14) and performanceLabels(0..11), the hidden profile
// list profileList, and the window's busy state. The main window implements it;
// tests record the calls.
class StatsPanelView {
public:
    virtual ~StatsPanelView() = default;

    // statLabels(index), index 0..14.
    virtual void setStatCaption(int index, const std::string& caption) = 0;
    // performanceLabels(index), index 0..11; element 0 names the profile shown.
    virtual void setPerformanceCaption(int index, const std::string& caption) = 0;
    virtual std::string performanceCaption(int index) const = 0;
    // profileList.
    virtual void clearProfileList() = 0;
    virtual void addProfileToList(const std::string& name) = 0;
    // Busy: hourglass pointer and the window takes no input; not busy:
    // default pointer and the window usable again.
    virtual void setBusy(bool busy) = 0;
};

} // namespace corvanta
