// Sheets of guns and their accessories, bays, hardpoints, ammunition and
// muscle-powered weapons.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void gunAndAccessorySheets(SheetFamily&) {
    // Kinds 106-128 come here.
}

} // namespace

void DisplayGunAndAccessoryProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<gunAndAccessorySheets>().show(ctx, datatype, key);
}

} // namespace corvanta
