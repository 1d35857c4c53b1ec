// Sheets of propulsion and aerostatic lift.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void propulsionSheets(SheetFamily&) {
    // Kinds 201-256 and 258-260 come here.
}

} // namespace

void DisplayPropulsionProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<propulsionSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
