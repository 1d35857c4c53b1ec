#pragma once

#include <string>

namespace corvanta {

// Where warnings and trapped failures are shown: the main window's warnings
// panel. Level is 2 for a refused reserved character and 1 for everything
// else; it does not change what is shown.
class WarningSink {
public:
    virtual ~WarningSink() = default;
    virtual void addWarning(int level, const std::string& text) = 0;
};

// Puts text in front of the warnings panel of the main window. Without a
// panel (before the main window exists) the warning goes nowhere.
void AddWarning(int level, const std::string& text);
void setWarningSink(WarningSink* sink);
WarningSink* warningSink();

} // namespace corvanta
