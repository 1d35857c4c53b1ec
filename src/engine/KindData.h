#pragma once

namespace corvanta {

class KindTable;

// Each family of kinds is registered by one function in a file of its own;
// adding a family is a new file and one line in registerAllKinds.
// Names of every kind the catalogue offers; registered first, so that a
// family file that defines a kind in full replaces its bare entry.
void registerCatalogueKinds(KindTable& table);
void registerStructureKinds(KindTable& table);
void registerCustomKinds(KindTable& table);
void registerProgramMadeKinds(KindTable& table);
void registerDesignKinds(KindTable& table);

// Members each family of sheets reads and writes, added to kinds registered
// above (before the export's, which only add what is still missing).
void registerPropulsionMembers(KindTable& table);
void registerSubassemblyMembers(KindTable& table);
void registerBeamMissileMembers(KindTable& table);
void registerGunMembers(KindTable& table);
void registerCrewMembers(KindTable& table);
void registerElectronicsMembers(KindTable& table);
void registerPowerMembers(KindTable& table);
void registerOptionsMembers(KindTable& table);
void registerAssignmentMembers(KindTable& table);

// Members that other parts of the program read (export sections...), added
// to kinds already registered; registered after every family above.
void registerExportMembers(KindTable& table);
void registerExportListMembers(KindTable& table);

void registerAllKinds(KindTable& table);

} // namespace corvanta
