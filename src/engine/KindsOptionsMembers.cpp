// Vehicle-wide members of the body that the options dialog reads and writes
// and that no other family declares: hull and levitation extras, payload and
// access space, the crew settings, the author's version flag and the figures
// the options add. Members another family already declares stay as made.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

namespace {

const MemberBlock& optionsMembers() {
    static const MemberBlock b = {
        Bool("RollStabilizers"),
        Sng("MagicLevitationEnergyCostPerPound", 700.0f),
        Sng("AntigravityCoatingCostPerSquareFoot", 10.0f),
        Sng("SuperScienceCoatingCostPerSquareFoot", 100.0f),
        Str("AntigravityCoatingSurfaceAreaUseage", "Body"),
        Str("SuperScienceCoatingSurfaceAreaUseage", "Body"),
        Str("Quality", "standard"),
        Bool("RecommendedPayload", true),
        Dbl("PerPersonWeight", 200.0),
        Dbl("PerCargoWeight", 20.0),
        Bool("RecommendedAccessSpace", true),
        Sng("AccessSpaceVolumeMod", 1.0f),
        Lng("TotalNumberCrewPassengers"),
        Bool("UseRecommendedCrew"),
        Bool("MilitaryVehicle"),
        Bool("UseHardpointMountedWeights"),
        Bool("blnAutoIncrement", true),
        // What the options add to the vehicle, worked out by a recalculation.
        Sng("OptionsWeight", 0.0f, ReadOnly),
        Sng("OptionsCost", 0.0f, ReadOnly),
    };
    return b;
}

} // namespace

void registerOptionsMembers(KindTable& t) {
    if (t.find(1))
        t.extend(1).withMissing(optionsMembers());
}

} // namespace corvanta
