/*
 * Calls the command and turns an Error, or another std::exception, into one warning that names the
 * command. Exceptions of other types pass through to the caller.
 */
#include "CommandGuard.h"

#include "common/Error.h"
#include "common/Warnings.h"

#include <exception>
#include <string>

namespace corvanta {

void runCommand(const char* name, const std::function<void()>& command) {
    try {
        command();
    } catch (const Error& e) {
        AddWarning(1, std::string("Error in ") + name + ":  " + std::to_string(e.number()) + " " +
                          e.description());
    } catch (const std::exception& e) {
        AddWarning(1, std::string("Error in ") + name + ":  " + e.what());
    }
}

} // namespace corvanta
