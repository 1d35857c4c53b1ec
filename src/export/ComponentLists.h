#pragma once

#include "ExportContext.h"

#include <string>

namespace corvanta {

// The export's component lists: each walks the design's components in the
// order they were added, picks its group by kind code or engine interface and
// joins their one-line write-ups, each followed by one blank. "" when the
// group is empty. A component without a member a list reads makes the list
// throw, and the document then leaves the whole section out.
std::string GetSubassemblyOutput(const ExportContext& ctx);
std::string GetCustomComponentOutput(const ExportContext& ctx);
std::string GetPropulsionOutput(const ExportContext& ctx);
std::string GetAerostaticLiftOutput(const ExportContext& ctx);
// Weapons by kind, then every component with the extra-weapon interface.
std::string GetWeaponryOutput(const ExportContext& ctx);
// "<link> controls <weapon>, <weapon>.  " per link that holds weapons.
std::string GetWeaponLinkOutput(const ExportContext& ctx);
std::string GetWeaponAccessoryOutput(const ExportContext& ctx);
std::string GetCommunicationsOutput(const ExportContext& ctx);
std::string GetSensorOutput(const ExportContext& ctx);
std::string GetAudioVisualOutput(const ExportContext& ctx);
std::string GetNavigationOutput(const ExportContext& ctx);
std::string GetTargetingOutput(const ExportContext& ctx);
std::string GetECMOutput(const ExportContext& ctx);
std::string GetComputerOutput(const ExportContext& ctx);
std::string GetSoftwareOutput(const ExportContext& ctx);
std::string GetMiscellaneousOutput(const ExportContext& ctx);
std::string GetVehicleControlOutput(const ExportContext& ctx);
std::string GetNeuralInterfaceOutput(const ExportContext& ctx);
std::string GetCrewStationOutput(const ExportContext& ctx);
// The body's term of occupancy and its crew counts in words; never "".
std::string GetOccupancyOutput(const ExportContext& ctx);
std::string GetAccommodationOutput(const ExportContext& ctx);
// Environmental systems, provisions (kind 334) after all the others.
std::string GetEnvironmentalOutput(const ExportContext& ctx);
std::string GetSafetyOutput(const ExportContext& ctx);
// Each power system's write-up, the consumers it powers and its reserve.
std::string GetPowerSystemOutput(const ExportContext& ctx);
std::string GetFuelOutput(const ExportContext& ctx);

} // namespace corvanta
