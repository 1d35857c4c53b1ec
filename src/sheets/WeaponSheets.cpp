// Sheets of guns and their accessories, beams, launchers and missiles.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void gunAndAccessorySheets(SheetFamily&) {
    // Kinds 106-128 come here.
}

void beamAndMissileSheets(SheetFamily&) {
    // Kinds 129-162, 164-166 and 168-175 come here.
}

} // namespace

void DisplayGunAndAccessoryProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<gunAndAccessorySheets>().show(ctx, datatype, key);
}

void DisplayBeamAndMissileProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<beamAndMissileSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
