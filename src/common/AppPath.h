#pragma once

#include <string>

namespace corvanta {

// The folder that holds the program's data (WOX.ini, lists/, data/,
// components/, images/, the sounds), without a trailing "/". Set first
// thing at start-up.
const std::string& AppPath();
void setAppPath(std::string path);

} // namespace corvanta
