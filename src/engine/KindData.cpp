/*
 * Fills a kind table by running the registration steps in a fixed order; later steps build on or
 * override what earlier ones registered, so moving a line can change which definition wins.
 */
#include "KindData.h"

namespace corvanta {

void registerAllKinds(KindTable& table) {
    registerCatalogueKinds(table);
    registerStructureKinds(table);
    registerCustomKinds(table);
    registerProgramMadeKinds(table);
    registerDesignKinds(table);
    registerPropulsionMembers(table);
    registerSubassemblyMembers(table);
    registerBeamMissileMembers(table);
    registerGunMembers(table);
    registerCrewMembers(table);
    registerElectronicsMembers(table);
    registerPowerMembers(table);
    registerOptionsMembers(table);
    registerAssignmentMembers(table);
    registerExportMembers(table);
    registerExportListMembers(table);
}

} // namespace corvanta
