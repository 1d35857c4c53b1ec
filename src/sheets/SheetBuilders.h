#pragma once

#include <cstdint>
#include <string>

namespace corvanta {

struct SheetContext;

// The sheet builders DisplayComponentProperties hands a component to, after
// clearing the grid. Each looks the component up by key (a missing key fails
// with the engine's error 5) and adds the rows of its kind's sheet; a kind
// without a sheet adds none. They only read the component.

// Body, subassemblies, body features, cargo compartments, power sources.
void DisplaySubassemblyProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
// Armour; some rows depend on the parent's kind (0 for the body).
void DisplayArmorProperties(SheetContext& ctx, int16_t datatype, int16_t parentDatatype,
                            const std::string& key);
void DisplayPropulsionProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
void DisplayGunAndAccessoryProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
void DisplayBeamAndMissileProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
void DisplayCrewAndOccupancyProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
void DisplayPowerAndFuelProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
void DisplayMiscEquipmentProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
void DisplayElectronicsProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
// Does nothing at all, not even the look-up, unless datatype is 1000.
void DisplayCustomComponentProperties(SheetContext& ctx, int16_t datatype, const std::string& key);
// The single "Settings" header.
void DisplayHeaderOnlyProperties(SheetContext& ctx, int16_t datatype, const std::string& key);

} // namespace corvanta
