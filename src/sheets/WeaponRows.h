#pragma once

#include "Sheet.h"

#include <string>

// The rows that the weapon, equipment, power, crew and electronics sheets
// share. The header rows and the figure rows Cost()...HitPoints() are those of
// SheetRows.h.
namespace corvanta::rows {

// "Tech level" offering the whole numbers lowest..16.
SheetRow TechLevelFrom(int lowest);
// "Tech level" offering the texts "lowest".."16".
SheetRow TechLevelTextsFrom(int lowest);
// The texts "first".."last", ascending.
Choices numberTexts(int first, int last);

// "Quantity", a whole number.
SheetRow Quantity();
// "Ruggedized", yes/no.
SheetRow Ruggedized();
// "DR", a whole number.
SheetRow DR();
// "Power Consumption": PowerReqt in the format "standard" + " kW".
SheetRow PowerConsumption(std::string caption = "Power Consumption");

// Cost, Weight, Volume, Surface Area and Hit Points, in this order.
const Sheet& StandardTail();

} // namespace corvanta::rows
