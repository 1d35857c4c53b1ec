#pragma once

#include "files/FileProgress.h"

namespace corvanta {

// Progress that goes nowhere.
class NullProgress : public FileProgress {
public:
    void showProgress(const std::string&, bool) override {}
    void clearProgress() override {}
    void setBusy(bool) override {}
};

} // namespace corvanta
