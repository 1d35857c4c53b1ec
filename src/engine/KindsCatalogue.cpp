// Names of the kinds the catalogue offers; their members come with their sheets.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerCatalogueKinds(KindTable&) {}

} // namespace corvanta
