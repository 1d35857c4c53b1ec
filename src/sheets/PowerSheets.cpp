// Sheets of power systems and fuel.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

const SheetFamily& powerSheets() {
    static const SheetFamily family = [] {
        SheetFamily f;
        // Kinds 401-414, 416-433, 435-457 and 473-480 come here.
        return f;
    }();
    return family;
}

} // namespace

void DisplayPowerAndFuelProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    powerSheets().show(ctx, datatype, key);
}

} // namespace corvanta
