#pragma once

#include "Sheet.h"

#include <string>

// Rows and blocks that several sheets share.
namespace corvanta::rows {

SheetRow Settings();
SheetRow Statistics();
// "Tech level": the whole numbers 0 to 16.
SheetRow TechLevel();

SheetRow Orientation();
// The wing's orientation: "left" or "right" only.
SheetRow WingOrientation();
SheetRow Compartmentalization();
SheetRow EmptySpace();
SheetRow ImprovedSuspension();
SheetRow RetractLocation();
// The count rows, keyed "Quantity": "Quantity", "# of Wheels", "# of Skids",
// "# of Masts"... as whole numbers; "# of Tracks" is a list of 2 and 4.
SheetRow Count(std::string caption = "Quantity");
SheetRow Tracks();

// Frame strength, materials and the four structural options.
const Sheet& StructureRows();
// The body spells two deck keys differently from the deck subassembly.
enum class DeckKeys { Body, Subassembly };
const Sheet& DeckRows(DeckKeys spelling);
const Sheet& SlopeRows();
const Sheet& DeckStatisticsRows();

// The standard figures; a sheet may show them under its own caption.
SheetRow Cost(std::string caption = "Cost");
SheetRow Weight(std::string caption = "Weight");
SheetRow Volume(std::string caption = "Volume");
SheetRow SurfaceArea(std::string caption = "Surface Area");
SheetRow AccessSpace(std::string caption = "Access Space");
SheetRow HitPoints(std::string caption = "Hit Points");

} // namespace corvanta::rows
