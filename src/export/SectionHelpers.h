#pragma once

#include "ExportContext.h"
#include "engine/DesignEngine.h"

#include <string>
#include <string_view>

// Small readers the section builders share. Each reads a member by name and
// lets the engine's error through, so a section lacking a member is dropped.
namespace corvanta::sections {

inline const Component& bodyOf(const ExportContext& ctx) {
    return ctx.engine.components().Item("1_");
}

inline std::string text(const Component& c, std::string_view member) {
    return c.get(member).toString();
}

inline bool isSet(const Component& c, std::string_view member) { return c.get(member).toBool(); }

// A text option counts as chosen unless it reads "none" (exactly).
inline bool isChosen(const Component& c, std::string_view member) {
    return text(c, member) != "none";
}

} // namespace corvanta::sections
