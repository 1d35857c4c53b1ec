/*
 * Keeps one shared sink pointer, null at first and not owned here, and passes warnings through it.
 */
#include "Warnings.h"

namespace corvanta {

namespace {
WarningSink*& sink() {
    static WarningSink* s = nullptr;
    return s;
}
} // namespace

void AddWarning(int level, const std::string& text) {
    if (sink())
        sink()->addWarning(level, text);
}

void setWarningSink(WarningSink* s) { sink() = s; }

WarningSink* warningSink() { return sink(); }

} // namespace corvanta
