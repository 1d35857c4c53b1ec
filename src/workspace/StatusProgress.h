#pragma once

#include "files/FileProgress.h"

namespace corvanta {

class DesignerWindow;

// File progress shown in the first panel of the main window's status bar,
// with picture 11 of the toolbar pictures, and the hourglass meanwhile.
class StatusProgress : public FileProgress {
public:
    explicit StatusProgress(DesignerWindow& w) : m_w(w) {}
    void showProgress(const std::string& text, bool withPicture) override;
    void clearProgress() override;
    void setBusy(bool busy) override;

private:
    DesignerWindow& m_w;
};

} // namespace corvanta
