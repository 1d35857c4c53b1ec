// Sheets of the miscellaneous equipment.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void miscEquipmentSheets(SheetFamily&) {
    // Kinds 601-637, 639-641, 645-653, 655-657 and 659-685 come here.
}

} // namespace

void DisplayMiscEquipmentProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<miscEquipmentSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
