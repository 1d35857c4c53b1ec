/*
 * Replaces a visible progress display in tests: each call is appended to a list, while the latest
 * picture and pointer state is kept beside it for checks.
 */
#pragma once

#include "files/FileProgress.h"

#include <string>
#include <vector>

namespace corvanta {

// Keeps every progress text ("" for an emptied panel) and pointer change.
class RecordingProgress : public FileProgress {
public:
    void showProgress(const std::string& text, bool withPicture) override {
        texts.push_back(text);
        picture = withPicture;
    }
    void clearProgress() override {
        texts.push_back("");
        picture = false;
    }
    void setBusy(bool b) override {
        busy = b;
        busyChanges.push_back(b);
    }

    // Empty both before the first call and after a clear.
    std::string last() const { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;
    std::vector<bool> busyChanges;
    bool picture = false;
    bool busy = false;
};

} // namespace corvanta
