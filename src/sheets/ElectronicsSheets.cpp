// Sheets of electronics, computers and software.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

void electronicsSheets(SheetFamily&) {
    // Kinds 5001-5034, 5036-5045, 5048, 5050-5066, 5068-5069 and 5071-5127 come here.
}

} // namespace

void DisplayElectronicsProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<electronicsSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
