#include "KindData.h"

namespace corvanta {

void registerAllKinds(KindTable& table) {
    registerStructureKinds(table);
    registerProgramMadeKinds(table);
    registerDesignKinds(table);
}

} // namespace corvanta
