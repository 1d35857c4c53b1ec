/*
 * Splits off the directory part of a path and measures waits against a time-of-day clock that
 * restarts at midnight.
 */
#include "SharedHelpers.h"

namespace corvanta {

std::string ExtractPath(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

double elapsedAcrossMidnight(double startSeconds, double nowSeconds) {
    if (nowSeconds < startSeconds)
        nowSeconds += 86400.0;
    // One day is 86400 seconds: from 86390 to 5 gives 15.
    return nowSeconds - startSeconds;
}

void PauseWith(float seconds, const std::function<double()>& timeOfDay,
               const std::function<void()>& runPendingEvents) {
    const double start = timeOfDay();
    while (elapsedAcrossMidnight(start, timeOfDay()) < seconds)
        runPendingEvents();
}

} // namespace corvanta
