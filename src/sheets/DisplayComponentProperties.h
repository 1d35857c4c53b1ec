#pragma once

#include <cstdint>
#include <string>

namespace corvanta {

class DesignEngine;
struct SheetContext;

inline constexpr int16_t BodyKind = 1;
inline constexpr int16_t CustomComponentKind = 1000;
inline constexpr int16_t HeaderOnlyKind = 1100;
// The body's key; its parent's kind code counts as 0.
inline constexpr const char* kBodyKey = "1_";

enum class SheetBuilder {
    None,
    Armor,
    Subassembly,
    GunAndAccessory,
    BeamAndMissile,
    Propulsion,
    CrewAndOccupancy,
    PowerAndFuel,
    MiscEquipment,
    CustomComponent,
    HeaderOnly,
    Electronics,
};

// The builder that shows a kind's sheet: the first matching line of the
// dispatch table. Armour kinds are tested before "below 100".
SheetBuilder sheetBuilderFor(int16_t datatype);

// Which builder a component's sheet goes to, with the kind codes it is given.
struct SheetTarget {
    SheetBuilder builder = SheetBuilder::None;
    int16_t datatype = 0;
    int16_t parentDatatype = 0;
};

// Looks the component and (except for the body) its parent up: a missing key
// fails with the engine's error 5.
SheetTarget sheetTargetFor(const DesignEngine& engine, const std::string& key);

void runSheetBuilder(SheetContext& ctx, const SheetTarget& target, const std::string& key);

// Shows the sheet of the component under key: with an empty design tree
// nothing happens. Both look-ups come first, so a key that cannot be shown
// leaves the grid and its Tag as they were; then Tag takes the key, the rows
// are cleared and the kind's builder fills them, and the name column is set
// to half the grid's width.
void DisplayComponentProperties(SheetContext& ctx, const std::string& key);

} // namespace corvanta
