#pragma once

namespace corvanta {

// Returns after the given number of seconds, letting pending window events
// run all the while.
void Pause(float seconds);

} // namespace corvanta
