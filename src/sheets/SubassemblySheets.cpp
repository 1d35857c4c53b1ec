// Sheets of the body, the subassemblies, body features, cargo compartments
// and power sources.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

using namespace rows;

Sheet bodySheet() {
    return {
        Settings(),
        TechLevel(),
        Compartmentalization(),
        yesNo("Flexibody Option", "FlexibodyOption"),
        yesNo("Improved Flexibody Suspension", "ImprovedSuspension"),
        yesNo("Lifting Body", "LiftingBody").reads("liftingbody"),
        DeckRows(DeckKeys::Body),
        SlopeRows(),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        asRead("Flotation Rating", "FloatationRating"),
        DeckStatisticsRows(),
        Cost("Body Cost"),
        Weight("Body Weight"),
        SurfaceArea("Body Surface Area"),
        Volume("Body Volume"),
        AccessSpace(),
        asRead("Minimum Volume", "MinimumVolume"),
        HitPoints(),
    };
}

void subassemblySheets(SheetFamily& f) {
    f.add({1}, bodySheet());
    // Running gear, wings and rotors (2-7, 9, 38-40), the other
    // subassemblies and body features (8, 10-17, 27-29), the cargo
    // compartment (23) and the power source (37) come here.
}

} // namespace

void DisplaySubassemblyProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<subassemblySheets>().show(ctx, datatype, key);
}

} // namespace corvanta
