/*
 * Runs a command and turns an Error or another standard exception into one warning and a false
 * result; anything else that is thrown passes on to the caller.
 */
#include "DialogCommand.h"

#include "common/Error.h"
#include "common/Warnings.h"

#include <exception>
#include <string>

namespace corvanta {

bool runDialogCommand(const char* name, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const Error& e) {
        AddWarning(1, std::string("Error in ") + name + ":  " + std::to_string(e.number()) + " " +
                          e.description());
    } catch (const std::exception& e) {
        AddWarning(1, std::string("Error in ") + name + ":  " + e.what());
    }
    return false;
}

} // namespace corvanta
