#pragma once

#include <functional>

namespace corvanta {

// Runs a user command. A failure that nothing inside the command trapped
// ends the command here and is reported the same way for every command of
// every window, in the warnings panel as "Error in <command>:  <number>
// <description>"; the program goes on. Answers whether the command ran to
// its end.
bool runCommand(const char* name, const std::function<void()>& command);

} // namespace corvanta
