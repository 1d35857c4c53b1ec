/*
 * Builds the member lists that kind tables share, each a function-local static made on its first
 * call and returned by reference, so a table built during static initialization cannot see an
 * unbuilt block.
 */
#include "MemberBlocks.h"

namespace corvanta::blocks {

// The defaults medium and standard match the rows that frameOf and materialOf fall back to.
const MemberBlock& structure() {
    static const MemberBlock b = {
        Int("TL", 7),
        Str("FrameStrength", "medium"),
        Str("Materials", "standard"),
        Bool("Responsive"),
        Bool("Robotic"),
        Bool("Biomechanical"),
        Bool("LivingMetal"),
    };
    return b;
}

const MemberBlock& decks() {
    static const MemberBlock b = {
        Bool("TopDeck"),
        Int("PercentCovered"),
        Int("PercentFlightDeck"),
        Str("FlightDeckOption", "none"),
    };
    return b;
}

const MemberBlock& slopes() {
    static const MemberBlock b = {
        Str("SlopeR", "none"),
        Str("SlopeL", "none"),
        Str("SlopeF", "none"),
        Str("SlopeB", "none"),
    };
    return b;
}

// The rules fill the deck areas by name, and setIfPresent silently skips an unknown name, so
// renaming one here would leave it unset.
const MemberBlock& deckFigures() {
    static const MemberBlock b = {
        Sng("TotalDeckArea", 0, ReadOnly),  Sng("FlightDeckLength", 0, ReadOnly),
        Sng("FlightDeckArea", 0, ReadOnly), Sng("CoveredDeckArea", 0, ReadOnly),
        Sng("DeckCost", 0, ReadOnly),       Sng("DeckWeight", 0, ReadOnly),
    };
    return b;
}

const MemberBlock& subassembly() {
    static const MemberBlock b = {
        Str("Orientation", "top"),
        Sng("EmptySpace"),
        Str("Compartmentalization", "none"),
        Bool("BattleSuitVolumeAdded"),
        Sng("MinimumVolume", 0, ReadOnly),
    };
    return b;
}

} // namespace corvanta::blocks
