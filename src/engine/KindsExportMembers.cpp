// Members the export documents read from kinds registered elsewhere: the
// body's header texts and hull options, and the frame, space and option
// members of the subassemblies. A member a family already declares is left
// as that family made it; only missing ones are added.

#include "Component.h"
#include "KindData.h"
#include "KindTable.h"

#include <initializer_list>

namespace corvanta {

namespace {

// The HTML title reads the vehicle's class as "Class"; it is the class name
// the user gives, under a second name, and is not stored twice in files.
Value getClass(const Component& c) {
    return c.get("Classname");
}

// Codes without a registered kind are left alone, so no nameless kind is made.
void addMissing(KindTable& t, int16_t code, const MemberBlock& block) {
    if (t.find(code))
        t.extend(code).withMissing(block);
}

void addMissing(KindTable& t, std::initializer_list<int16_t> codes, const MemberBlock& block) {
    for (int16_t code : codes)
        addMissing(t, code, block);
}

MemberBlock bodyMembers() {
    MemberDef cls = Str("Class", {}, ReadOnly | Unlisted);
    cls.getter = getClass;
    return {
        Str("Classname"),
        cls,
        Str("VehicleDescription"),
        Bool("FloatationHull"),
        Bool("SubmarineLines"),
        Str("HydrodynamicLines", "none"),
        Bool("Catamaran"),
        Bool("Trimaran"),
        Str("StreamLining", "none"),
    };
}

} // namespace

void registerExportMembers(KindTable& t) {
    const MemberBlock kFrame = {Str("FrameStrength", "medium"), Str("Materials", "standard")};
    const MemberBlock kSpace = {Sng("EmptySpace")};
    const MemberBlock kSlopes = {Str("SlopeR", "none"), Str("SlopeL", "none"),
                                 Str("SlopeF", "none"), Str("SlopeB", "none")};
    const MemberBlock kCompartments = {Str("Compartmentalization", "none")};
    const MemberBlock kSuspension = {Bool("ImprovedSuspension")};
    const MemberBlock kWheelOptions = {Bool("ImprovedBrakes"), Bool("AllwheelSteering"),
                                       Bool("Smartwheels")};
    const MemberBlock kRotorOptions = {Bool("Folding"), Bool("ControlledInstability")};
    const MemberBlock kWingOptions = {Bool("Folding"), Str("VariableSweep", "none"),
                                      Bool("ControlledInstability")};

    addMissing(t, 1, bodyMembers());
    // Structures: frame and materials, empty space.
    for (int16_t code :
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 27, 28, 38, 39, 40}) {
        addMissing(t, code, kFrame);
        addMissing(t, code, kSpace);
    }
    // Body features that carry slopes and compartments like the body.
    addMissing(t, {10, 14, 15}, kSlopes);
    addMissing(t, {10, 14, 15}, kCompartments);
    // Running gear, wings and rotors.
    addMissing(t, {2, 3, 4, 5}, kSuspension);
    addMissing(t, 3, kWheelOptions);
    addMissing(t, 6, kWingOptions);
    addMissing(t, {7, 38, 39, 40}, kRotorOptions);
}

} // namespace corvanta
