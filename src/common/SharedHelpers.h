#pragma once

#include <functional>
#include <string>

namespace corvanta {

// The larger of two values: a when a > b, else b (b also when they are equal).
template <typename T> T MaxValue(const T& a, const T& b) { return a > b ? a : b; }

// The part of Path up to and including its last "/"; "" when it has none.
std::string ExtractPath(const std::string& path);

// Seconds elapsed between two times of day (seconds since midnight); a later
// time below the start means midnight was crossed.
double elapsedAcrossMidnight(double startSeconds, double nowSeconds);

// Waits until the given number of seconds has passed by the time-of-day
// clock, running `runPendingEvents` all the while; counting across midnight
// keeps a wait from lasting longer than asked.
void PauseWith(float seconds, const std::function<double()>& timeOfDay,
               const std::function<void()>& runPendingEvents);

} // namespace corvanta
