// Sheets of armour; some rows depend on the parent's kind (conditions see
// SheetCall::parentDatatype).

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void armorSheets(SheetFamily&) {
    // Kinds 30-36 and 41 come here.
}

} // namespace

void DisplayArmorProperties(SheetContext& ctx, int16_t datatype, int16_t parentDatatype,
                            const std::string& key) {
    sheetFamily<armorSheets>().show(ctx, datatype, key, parentDatatype);
}

} // namespace corvanta
