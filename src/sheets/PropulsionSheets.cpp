// Sheets of propulsion and aerostatic lift.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

const SheetFamily& propulsionSheets() {
    static const SheetFamily family = [] {
        SheetFamily f;
        // Kinds 201-256 and 258-260 come here.
        return f;
    }();
    return family;
}

} // namespace

void DisplayPropulsionProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    propulsionSheets().show(ctx, datatype, key);
}

} // namespace corvanta
