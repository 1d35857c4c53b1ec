#pragma once

#include <functional>

namespace corvanta {

// Runs a command of one of this layer's dialogs. A failure nothing inside it
// trapped ends the command and is reported the way the main window reports
// its own commands' failures, in the warnings panel as
// "Error in <command>:  <number> <description>"; the dialog goes on.
// Answers whether the command ran to its end.
bool runDialogCommand(const char* name, const std::function<void()>& command);

} // namespace corvanta
