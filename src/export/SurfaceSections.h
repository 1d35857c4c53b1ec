#pragma once

#include "ExportContext.h"

#include <string>

namespace corvanta {

// The export's surface, deck, bay, details and statistics sections. Each
// carries its own title where it has one and returns "" when it has nothing
// to write (the statistics never do). Line breaks inside a section are CR LF
// in every format. A missing member or key makes a builder throw, and the
// document then leaves the whole section out.
std::string GetSurfaceFeatureOutput(const ExportContext& ctx);
std::string GetDefensiveSurfaceOutput(const ExportContext& ctx);
std::string GetOtherSurfaceFeatureOutput(const ExportContext& ctx);
std::string GetTopDeckOutput(const ExportContext& ctx);
std::string GetBayAndHardpointOutput(const ExportContext& ctx);
std::string GetDetailsOutput(const ExportContext& ctx);
std::string GetStatisticsOutput(const ExportContext& ctx);

} // namespace corvanta
