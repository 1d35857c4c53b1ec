/*
 * Turns exceptions that escape a command into warnings and a false result.
 */
#include "common/CommandGuard.h"

#include "Error.h"
#include "Warnings.h"

#include <exception>
#include <string>

namespace corvanta {

bool runCommand(const char* name, const std::function<void()>& command) {
    try {
        // An empty function throws std::bad_function_call, which is reported too.
        command();
        return true;
    } catch (const Error& e) {
        AddWarning(1, std::string("Error in ") + name + ":  " + std::to_string(e.number()) + " " +
                          e.description());
    } catch (const std::exception& e) {
        AddWarning(1, std::string("Error in ") + name + ":  " + e.what());
    }
    // Exceptions of other types never get here; they pass on to the caller.
    return false;
}

} // namespace corvanta
