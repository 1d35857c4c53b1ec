// Sheets of beam weapons, launchers, liquid projectors, rockets, missiles,
// torpedoes, bombs and mines.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void beamAndMissileSheets(SheetFamily&) {
    // Kinds 129-162, 164-166 and 168-175 come here.
}

} // namespace

void DisplayBeamAndMissileProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<beamAndMissileSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
