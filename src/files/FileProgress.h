#pragma once

#include <string>

namespace corvanta {

// Where saving and opening a file report their progress: panel 1 of the
// main window's status bar (text and, while a file is read, its picture)
// and the busy pointer.
class FileProgress {
public:
    virtual ~FileProgress() = default;

    virtual void showProgress(const std::string& text, bool withPicture) = 0;
    // Empties the panel: no text, no picture.
    virtual void clearProgress() = 0;
    // The hourglass over the main window and the catalogue, or the default
    // pointer again.
    virtual void setBusy(bool busy) = 0;
};

} // namespace corvanta
