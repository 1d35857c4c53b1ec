// Sheets of the miscellaneous equipment.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

const SheetFamily& miscEquipmentSheets() {
    static const SheetFamily family = [] {
        SheetFamily f;
        // Kinds 601-637, 639-641, 645-653, 655-657 and 659-685 come here.
        return f;
    }();
    return family;
}

} // namespace

void DisplayMiscEquipmentProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    miscEquipmentSheets().show(ctx, datatype, key);
}

} // namespace corvanta
