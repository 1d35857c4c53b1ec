// Members the export's component lists, surface sections and weapon tables
// read from kinds registered elsewhere. A member or method a family already
// declares is left as that family made it; only missing ones are added.

#include "Component.h"
#include "DesignEngine.h"
#include "KeyLists.h"
#include "KindData.h"
#include "KindTable.h"
#include "MemberBlocks.h"
#include "Rules.h"

#include <initializer_list>

namespace corvanta {

namespace {

constexpr const char* kConsumerKeys = "PowerConsumptionKeychain";

// ---- power systems -------------------------------------------------------

Value getOutput(const Component& c) {
    return Value(c.figure(member::PowerOutput));
}

// What the consumers recorded on a plant draw, in kW; a key that names no
// component draws nothing.
Value getPowerConsumed(const Component& c) {
    float sum = 0;
    for (const std::string& key : keylists::get(c, kConsumerKeys)) {
        if (key.empty())
            continue;
        if (const Component* consumer = c.engine().components().find(key))
            sum += consumer->figure(member::PowerConsumption);
    }
    return Value(sum);
}

Value getConsumerKeys(Component& c, const std::vector<Value>&) {
    return Value(keylists::get(c, kConsumerKeys));
}
Value addConsumerKey(Component& c, const std::vector<Value>& a) {
    keylists::add(c, kConsumerKeys, a.at(0).toString());
    return {};
}
Value removeConsumerKey(Component& c, const std::vector<Value>& a) {
    keylists::remove(c, kConsumerKeys, a.at(0).toString());
    return {};
}

void addPowerSystemMembers(KindDef& k) {
    k.withMissing({
        computed(Sng("Output"), getOutput),
        computed(Sng("PowerConsumed"), getPowerConsumed),
        Arr(kConsumerKeys),
    });
    k.methodIfMissing(MethodDef{"GetCurrentConsumptionSystemKeys", 0, 0, getConsumerKeys});
    k.methodIfMissing(MethodDef{"AddPowerConsumptionKey", 1, 1, addConsumerKey});
    k.methodIfMissing(MethodDef{"RemovePowerConsumptionKey", 1, 1, removeConsumerKey});
}

// ---- weapons -------------------------------------------------------------

// Statistics of one weapon, as a fresh design shows them before its sheet
// sets anything: figures of a typical piece of each family.
const MemberBlock& gunStatistics() {
    static const MemberBlock b = {
        Str("Malfunction", "ver."), Str("TypeDamage1", "imp."), Str("Damage1", "4d"),
        Int("SnapShot", 12),        Int("Accuracy", 8),         Lng("halfDamage", 300),
        Lng("MaxRange", 1500),      Str("sRoF", "1/4"),         Sng("WPS", 0.5f),
        Sng("VPS", 0.01f),          Sng("CPS", 2.0f),           Int("Loaders", 0),
    };
    return b;
}

const MemberBlock& beamStatistics() {
    static const MemberBlock b = {
        Str("Malfunction", "crit."),
        Str("TypeDamage", "imp."),
        Str("Damage", "6d"),
        Int("SnapShot", 10),
        Int("Accuracy", 12),
        Lng("halfDamage", 500),
        Lng("MaxRange", 1000),
        Str("rof", "1"),
        computed(Sng("PowerReqt"), rules::powerRequirement),
    };
    return b;
}

const MemberBlock& warheadStatistics() {
    static const MemberBlock b = {
        Str("Malfunction", "ver."),
        Str("GuidanceSystem", "none"),
        Str("TypeDamage1", "cr. ex."),
        Str("Damage1", "6d"),
        Lng("Speed", 0),
        Sng("Endurance", 0),
        Lng("MaxRange", 100),
        Lng("MinRange", 0),
        Int("Skill", 0),
        Int("Quantity", 1),
    };
    return b;
}

const MemberBlock& projectorStatistics() {
    static const MemberBlock b = {
        Str("Malfunction", "ver."), Str("TypeDamage", "spcl."),
        Str("Damage", "1d"),        Int("SnapShot", 10),
        Int("Accuracy", 3),         Lng("halfDamage", 10),
        Lng("MaxRange", 20),        Str("rof", "1"),
        Sng("WPS", 1.0f),           Sng("CPS", 0.5f),
    };
    return b;
}

const MemberBlock& launcherStatistics() {
    static const MemberBlock b = {
        Int("SnapShot", 15),
        Str("rof", "1"),
        Int("Loaders", 0),
        Sng("MaxLoad", 100.0f),
    };
    return b;
}

// ---- the body ------------------------------------------------------------

const MemberBlock& bodySurfaceOptions() {
    static const MemberBlock b = {
        Bool("Sealed"),
        Bool("WaterProof"),
        Bool("Camouflage"),
        Str("InfraredCloaking", "none"),
        Str("EmissionCloaking", "none"),
        Str("SoundBaffling", "none"),
        Str("Stealth", "none"),
        Bool("LiquidCrystal"),
        Str("Chameleon", "none"),
        Bool("PsiShielding"),
        Bool("LiftingBody"),
        Bool("FlexibodyOption"),
        Bool("bMagicLevitation"),
        Bool("bAntigravityCoating"),
        Bool("bSuperScienceCoating"),
        Str("Convertible", "none"),
        Bool("Ram"),
        Bool("Bulldozer"),
        Bool("Plow"),
        Bool("Hitch"),
        Str("Pin", "none"),
        Str("Details"),
        Str("Vision"),
    };
    return b;
}

const MemberBlock& bodyCrew() {
    // The options dialog writes the shift and crew counts as Double; its
    // boxes take up to seven digits.
    static const MemberBlock b = {
        Str("Occupancy", "short"),
        Dbl("numshifts", 1),
        Dbl("numcaptains"),
        Dbl("NumOfficers"),
        Dbl("NumCrewStationOperators"),
        Dbl("NumWeaponLoaders"),
        Dbl("NumRowers"),
        Dbl("NumSailors"),
        Dbl("NumRiggers"),
        Dbl("NumFuelStokers"),
        Dbl("NumMechanics"),
        Dbl("NumServiceCrewmen"),
        Dbl("NumMedics"),
        Dbl("NumScientists"),
        Dbl("NumAuxiliaryVehicleCrew"),
        Dbl("NumStewards"),
        Dbl("NumLuxury"),
        Dbl("NumFirstClass"),
        Dbl("NumSecondClass"),
        Dbl("NumSteerage"),
    };
    return b;
}

} // namespace

void registerExportListMembers(KindTable& t) {
    // Power systems: their output, the consumers recorded on them and what
    // those draw.
    t.forKinds({{37, 37}, {401, 414}, {416, 417}, {419, 433}, {435, 449}, {474, 480}},
               addPowerSystemMembers);

    // The weapon tables' columns, family by family.
    t.forKinds({{116, 128}}, [](KindDef& k) { k.withMissing(gunStatistics()); });
    t.forKinds({{129, 147}, {172, 173}, {624, 624}},
               [](KindDef& k) { k.withMissing(beamStatistics()); });
    t.forKinds({{157, 162}, {164, 166}, {168, 171}},
               [](KindDef& k) { k.withMissing(warheadStatistics()); });
    t.forKinds({{174, 175}}, [](KindDef& k) { k.withMissing(projectorStatistics()); });
    t.forKinds({{148, 156}}, [](KindDef& k) { k.withMissing(launcherStatistics()); });

    // Weapon bays and hardpoints: the load they are rated for, in lbs.
    t.forKinds({{108, 108}}, [](KindDef& k) { k.withMissing({Sng("LoadCapacity", 500.0f)}); });
    t.forKinds({{110, 110}}, [](KindDef& k) { k.withMissing({Sng("LoadCapacity", 250.0f)}); });

    // Surface options of armour (30-35) and of wheels (3).
    t.forKinds({{30, 35}}, [](KindDef& k) {
        k.withMissing({Bool("rap"), Bool("electrified"), Bool("thermal"), Bool("radiation"),
                       Str("coating", "none")});
    });
    t.forKinds({{3, 3}}, [](KindDef& k) {
        k.withMissing({Str("Wheelblades", "none"), Bool("snowtires"), Bool("racingtires"),
                       Bool("PunctureResistant")});
    });

    // A superstructure can carry a top deck like the body.
    t.forKinds({{10, 10}}, [](KindDef& k) {
        k.withMissing(blocks::decks());
        k.withMissing(blocks::deckFigures());
    });

    t.forKinds({{1, 1}}, [](KindDef& body) {
        body.withMissing(bodySurfaceOptions());
        body.withMissing(bodyCrew());
        // The loads a recalculation counts (fuel, ammunition, cargo), in lbs.
        body.withMissing({Sng("UsualInternalPayload", 0, ReadOnly)});
    });
}

} // namespace corvanta
