#pragma once

#include <functional>

namespace corvanta {

// Runs a user command. A failure that nothing inside the command trapped
// ends the command here and is reported the same way for every command, in
// the warnings panel as "Error in <command>:  <number> <description>"; the
// program goes on.
void runCommand(const char* name, const std::function<void()>& command);

} // namespace corvanta
