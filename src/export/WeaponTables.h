#pragma once

#include "ExportContext.h"

#include <string>

namespace corvanta {

// The fixed-width weapon tables: guns, beams, warheads, liquid projectors and
// launchers, in that order, one row per weapon in the order the components
// were added; every column one character wider than its longest cell. Lines
// are joined with ctx.lineBreak and the text ends with CR LF, so a design
// without weapons gives exactly CR LF. In an HTML document the cells are
// escaped here, since the line breaks are markup. Any failure (a weapon without one of
// its table's members, a value without a text form) gives "".
std::string GetDetailedWeaponStats(const ExportContext& ctx);

} // namespace corvanta
