// Sheets of power systems and fuel.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void powerSheets(SheetFamily&) {
    // Kinds 401-414, 416-433, 435-457 and 473-480 come here.
}

} // namespace

void DisplayPowerAndFuelProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<powerSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
