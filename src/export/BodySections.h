#pragma once

#include "export/ExportContext.h"

#include <string>

// The export sections that describe the body and its structure. Each walks
// the design's components in their adding order and picks them by kind code.
// Figures of areas and volumes use ctx.formatCode, hit points and the
// flotation rating the plain number form; the document's separators are not
// used, line ends inside a section are CR LF.
namespace corvanta {

// Hull options of the body, then a slope sentence for the body and each
// superstructure, turret and pop-turret; every piece begins with a blank.
// Throws when a member is missing.
std::string GetHullFeatureOutput(const ExportContext& ctx);
// "Space: " with the cargo compartments, access space and empty space; ""
// when there is none. A piece that cannot be read is left out.
std::string GetSpaceOutput(const ExportContext& ctx);
// Each structure's surface area and the total; throws when a member is missing.
std::string GetSurfaceAreaOutput(const ExportContext& ctx);
// The body's frame and materials, then every structure whose line differs
// from the body's. A line that cannot be read is left out.
std::string GetStructureOutput(const ExportContext& ctx);
// Each structure's hit points; throws when a member is missing.
std::string GetHitPointOutput(const ExportContext& ctx);
// "Structural Options: " with compartments, folding, sweep, instability,
// suspension and wheel options; "" when none is chosen. A piece that cannot
// be read is left out.
std::string GetStructuralOptionsOutput(const ExportContext& ctx);
// One line per armour: "<parent> armor: <write-up>" and CR LF. Throws when a
// member is missing or an armour's parent is not in the design.
std::string GetArmorOutput(const ExportContext& ctx);

} // namespace corvanta
