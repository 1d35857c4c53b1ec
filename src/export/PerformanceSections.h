#pragma once

#include "export/ExportContext.h"

#include <string>

namespace corvanta {

// One paragraph per performance profile, in the order the profiles were
// added: the profile's name, ": " and the results of its performance type,
// each with its unit; every paragraph ends with two CR LF. A profile of an
// unknown type gives the two line ends alone. "" without profiles; the same
// text for every format. Throws when a result member cannot be read.
std::string GetPerformanceOutput(const ExportContext& ctx);

} // namespace corvanta
