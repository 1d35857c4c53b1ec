// The body and the subassemblies: the structures that house everything else.

#include "KeyLists.h"
#include "KindData.h"
#include "KindTable.h"
#include "MemberBlocks.h"
#include "Component.h"
#include "common/NumberFormat.h"

namespace corvanta {

namespace {

// Registers the vehicle body and the leg, wing, turret and arm kinds in the kind table, and
// supplies the handlers behind the body's key-list methods. registerStructureKinds is the way in:
// it builds the body from shared and local member blocks, then creates the subassemblies through
// one helper. The handlers keep no state of their own; they reach the key lists through the
// keylists functions, by member name, on the component passed in. Those names must match the array
// members declared on the body.
Value listGetter(Component& body, const char* member) { return Value(keylists::get(body, member)); }

// The list is a template argument, so each instantiation is a plain function with the handler
// signature and can go straight into the method table. Performance profiles and weapon links are
// named by constants here, not by a KeyList value, and so have handlers of their own.
template <KeyList L> Value getKeys(Component& body, const std::vector<Value>&) {
    return listGetter(body, keylists::memberName(L));
}
Value getProfileKeys(Component& body, const std::vector<Value>&) {
    return listGetter(body, keylists::kPerformanceProfiles);
}
Value getWeaponLinkKeys(Component& body, const std::vector<Value>&) {
    return listGetter(body, keylists::kWeaponLinks);
}
// The key is the first argument, converted to text. at(0) throws on an empty argument list, so the
// list is not touched in that case.
Value addProfileKey(Component& body, const std::vector<Value>& a) {
    keylists::add(body, keylists::kPerformanceProfiles, a.at(0).toString());
    return {};
}
Value removeProfileKey(Component& body, const std::vector<Value>& a) {
    keylists::remove(body, keylists::kPerformanceProfiles, a.at(0).toString());
    return {};
}
Value addWeaponLinkKey(Component& body, const std::vector<Value>& a) {
    keylists::add(body, keylists::kWeaponLinks, a.at(0).toString());
    return {};
}
Value removeWeaponLinkKey(Component& body, const std::vector<Value>& a) {
    keylists::remove(body, keylists::kWeaponLinks, a.at(0).toString());
    return {};
}
// Takes the same KeyList value as getKeys, so reading and removing resolve to the same member
// name.
template <KeyList L> Value removeKey(Component& body, const std::vector<Value>& a) {
    keylists::remove(body, keylists::memberName(L), a.at(0).toString());
    return {};
}

// The version is kept as the text the user typed ("2.10"). Files saved while
// it was a number hold its record form (" 2.1", " .5"): that text reads as
// the number's plain form.
void versionAsText(Component& body) {
    // A reference to the stored value, so the assignment below changes the component itself. The
    // lookup is by name and must stay in step with the name in versionText.
    Value& version = body.stored(body.kind().findMember("Version"));
    const std::string& text = version.asString();
    double number = 0;
    // The leading space tells the old number form from typed text: " 2.1" is parsed and rewritten,
    // while "2.10" has no space and keeps its final zero. The empty test must come first because
    // front() needs a character. Text that does not parse stays as it is.
    if (!text.empty() && text.front() == ' ' && fmt::parseNumber(text, number))
        version = Value(fmt::plain(number));
}

// The conversion hangs on the member definition itself, so it comes with the member wherever this
// definition is used.
MemberDef versionText() {
    MemberDef m = Str("Version", "1");
    m.after = versionAsText;
    return m;
}

// Members of the body that describe the whole vehicle.
const MemberBlock& vehicleMembers() {
    // Built on the first call and shared afterwards, so callers get a reference to one constant
    // block.
    static const MemberBlock b = {
        Str("component", "Body"),
        Str("BattleSuit", "none"),
        Bool("BattleSuitVolumeAdded"),
        Bool("UseSurfaceAreaTable", true),
        Str("NickName"),
        Str("Category"),
        Str("SubCategory"),
        Str("VehicleImageFileName"),
        Str("Author"),
        Str("CopyrightDate"),
        Str("Email"),
        Str("URL"),
        Str("Header"),
        Str("Footer"),
        versionText(),
        Int("RecommendedCrew", 1, ReadOnly),
    };
    return b;
}

// The vehicle's totals, worked out by RecalculateVehicle.
const MemberBlock& vehicleTotals() {
    // All but TotalPrice carry ReadOnly.
    static const MemberBlock b = {
        Sng("TotalPrice"),
        Lng("StructuralHealth", 0, ReadOnly),
        Int("SizeModifier", -4, ReadOnly),
        Sng("TotalVolume", 0, ReadOnly),
        Sng("totalsurfacearea", 0, ReadOnly),
        Sng("EmptyWeight", 0, ReadOnly),
        Sng("LoadedWeight", 0, ReadOnly),
        Sng("HLoadedWeight", 0, ReadOnly),
        Sng("SubmergedWeight", 0, ReadOnly),
        Sng("LoadedMass", 0, ReadOnly),
        Sng("HLoadedMass", 0, ReadOnly),
        Sng("SubmergedMass", 0, ReadOnly),
        Sng("TotalGeneratedPower", 0, ReadOnly),
        Sng("TotalContinuousPowerConsumption", 0, ReadOnly),
        Lng("FloatationRating", 0, ReadOnly),
    };
    return b;
}

// The arrays behind the key handlers. A new list needs its entry here as well as its methods in
// addBody.
const MemberBlock& keyLists() {
    static const MemberBlock b = {
        Arr(keylists::kPerformanceProfiles),
        Arr(keylists::kWeaponLinks),
        Arr(keylists::memberName(KeyList::SubAssembly)),
        Arr(keylists::memberName(KeyList::Leg)),
        Arr(keylists::memberName(KeyList::PowerSystem)),
        Arr(keylists::memberName(KeyList::PowerConsumption)),
        Arr(keylists::memberName(KeyList::FuelUsingSystem)),
        Arr(keylists::memberName(KeyList::FuelStorage)),
    };
    return b;
}

void addBody(KindTable& t) {
    KindDef& body = t.kind(1, "Body")
                        .cls("clsBody")
                        .as(KindRole::Body)
                        .with(blocks::structure())
                        .with({Str("Compartmentalization", "none"), Bool("FlexibodyOption"),
                               Bool("ImprovedSuspension"), Bool("LiftingBody")})
                        .with(blocks::decks())
                        .with(blocks::slopes())
                        .with({Sng("EmptySpace"), Sng("MinimumVolume", 0, ReadOnly)})
                        .with(blocks::deckFigures())
                        .with(vehicleMembers())
                        .with(vehicleTotals())
                        .with(keyLists());
    // The two numbers agree with what the handlers read: 0 for the getters, which ignore their
    // arguments, and 1 for those that take a key from a.at(0).
    body.method({"GetCurrentPerformanceProfileKeys", 0, 0, getProfileKeys})
        .method({"GetCurrentWeaponLinkKeys", 0, 0, getWeaponLinkKeys})
        .method({"GetCurrentSubAssembliesKeys", 0, 0, getKeys<KeyList::SubAssembly>})
        .method({"GetCurrentLegKeys", 0, 0, getKeys<KeyList::Leg>})
        .method({"GetCurrentPowerSystemKeys", 0, 0, getKeys<KeyList::PowerSystem>})
        .method({"GetCurrentPowerConsumptionKeys", 0, 0, getKeys<KeyList::PowerConsumption>})
        .method({"GetCurrentFuelUsingSystemKeys", 0, 0, getKeys<KeyList::FuelUsingSystem>})
        .method({"GetCurrentFuelStorageKeys", 0, 0, getKeys<KeyList::FuelStorage>})
        .method({"AddPerformanceProfileKey", 1, 1, addProfileKey})
        .method({"RemovePerformanceProfileKey", 1, 1, removeProfileKey})
        .method({"AddWeaponLinkKey", 1, 1, addWeaponLinkKey})
        .method({"RemoveWeaponLinkKey", 1, 1, removeWeaponLinkKey})
        .method({"RemoveLegKey", 1, 1, removeKey<KeyList::Leg>})
        .method({"RemoveSubAssemblyKey", 1, 1, removeKey<KeyList::SubAssembly>});
}

// A subassembly: structure block, its own members, its minimum size.
KindDef& subassembly(KindTable& t, int16_t code, const char* name, float minVolume) {
    // Returns the definition so that callers can chain what is particular to their kind. The
    // minimum goes in as the base volume, so an arm gets 1.5.
    return t.kind(code, name)
        .as(KindRole::Structure)
        .listedIn(KeyList::SubAssembly)
        .with(blocks::structure())
        .with(blocks::subassembly())
        .base({.volume = minVolume});
}

} // namespace

// The codes identify the kinds elsewhere: registerSubassemblyMembers extends 5, 6 and 14 by
// number, so a code changed here must change there too.
void registerStructureKinds(KindTable& t) {
    addBody(t);
    subassembly(t, 5, "leg", 2.0f)
        .cls("clsLeg")
        .listedIn(KeyList::Leg)
        .with({Str("Orientation", "underside")});
    subassembly(t, 6, "wing", 10.0f)
        .implements(EngineInterface::Wing)
        .with({Str("Orientation", "left"), Str("SiblingKey")});
    subassembly(t, 14, "turret", 5.0f);
    subassembly(t, 17, "arm", 1.5f).with({Str("Orientation", "left")});
}

} // namespace corvanta
