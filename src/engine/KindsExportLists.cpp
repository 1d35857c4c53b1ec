// Members the export's component lists, surface sections and weapon tables
// read from kinds registered elsewhere.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerExportListMembers(KindTable&) {}

} // namespace corvanta
