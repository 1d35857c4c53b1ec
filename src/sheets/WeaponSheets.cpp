// Sheets of guns and their accessories, beams, launchers and missiles.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

const SheetFamily& gunAndAccessorySheets() {
    static const SheetFamily family = [] {
        SheetFamily f;
        // Kinds 106-128 come here.
        return f;
    }();
    return family;
}

const SheetFamily& beamAndMissileSheets() {
    static const SheetFamily family = [] {
        SheetFamily f;
        // Kinds 129-162, 164-166 and 168-175 come here.
        return f;
    }();
    return family;
}

} // namespace

void DisplayGunAndAccessoryProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    gunAndAccessorySheets().show(ctx, datatype, key);
}

void DisplayBeamAndMissileProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    beamAndMissileSheets().show(ctx, datatype, key);
}

} // namespace corvanta
