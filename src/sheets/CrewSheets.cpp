// Sheets of crew stations, seats and occupancy.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void crewSheets(SheetFamily&) {
    // Kinds 301-304, 308, 310-312, 314-323, 325-339, 341-343, 345-350 come here.
}

} // namespace

void DisplayCrewAndOccupancyProperties(SheetContext& ctx, int16_t datatype,
                                       const std::string& key) {
    sheetFamily<crewSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
