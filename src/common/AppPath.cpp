/*
 * Keeps the program folder in one function-local string, "." until it is set.
 */
#include "AppPath.h"

namespace corvanta {

namespace {
std::string& appPath() {
    static std::string path = ".";
    return path;
}
} // namespace

const std::string& AppPath() { return appPath(); }

void setAppPath(std::string path) {
    // A lone "/" keeps its slash; "/opt//" becomes "/opt".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    appPath() = std::move(path);
}

} // namespace corvanta
