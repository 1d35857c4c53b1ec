// Members the export documents read from kinds registered elsewhere.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerExportMembers(KindTable&) {}

} // namespace corvanta
