#include "KindData.h"

namespace corvanta {

void registerAllKinds(KindTable& table) {
    registerCatalogueKinds(table);
    registerStructureKinds(table);
    registerCustomKinds(table);
    registerProgramMadeKinds(table);
    registerDesignKinds(table);
    registerExportMembers(table);
    registerExportListMembers(table);
}

} // namespace corvanta
