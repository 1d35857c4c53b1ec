#pragma once

namespace corvanta {

class KindTable;

// Each family of kinds is registered by one function in a file of its own;
// adding a family is a new file and one line in registerAllKinds.
void registerStructureKinds(KindTable& table);
void registerProgramMadeKinds(KindTable& table);
void registerDesignKinds(KindTable& table);

void registerAllKinds(KindTable& table);

} // namespace corvanta
