#pragma once

#include "KindTable.h"

// Member blocks that several kinds share, so a kind's table names its blocks
// instead of repeating their members.
namespace corvanta::blocks {

// Tech level and the six structural options of bodies and subassemblies.
const MemberBlock& structure();
// Decks and slopes of the body and of deck subassemblies.
const MemberBlock& decks();
const MemberBlock& slopes();
// Read-only deck figures.
const MemberBlock& deckFigures();
// What every subassembly has besides its structure.
const MemberBlock& subassembly();

} // namespace corvanta::blocks
