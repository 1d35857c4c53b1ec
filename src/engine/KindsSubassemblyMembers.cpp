// Members the subassembly and armour sheets read and write, added to kinds
// registered by the catalogue and structure families.

#include "Component.h"
#include "DesignEngine.h"
#include "KindData.h"
#include "KindTable.h"
#include "MemberBlocks.h"
#include "common/Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace corvanta {

namespace {

// ---- subassemblies and body features ------------------------------------

// The space a turret's ring sweeps inside its parent: a share of the
// turret's volume, by how far it turns.
Value getRotationSpace(const Component& c) {
    const std::string rotation = c.text("Rotation", "none");
    float share = 0.0f;
    if (equalsNoCase(rotation, "full"))
        share = 0.1f;
    else if (equalsNoCase(rotation, "limited"))
        share = 0.05f;
    return Value(c.figure(member::Volume) * share);
}

// What the cargo room holds when full, in lbs.
Value getCargoWeight(const Component& c) {
    const float room = std::max(0.0f, static_cast<float>(c.number("CargoSpace", 0)));
    const float perCubicFoot =
        std::max(0.0f, static_cast<float>(c.number("WeightPerCubicFoot", 0)));
    return Value(room * perCubicFoot);
}

// Masts are of wood or metal only; a body's structural material is not
// taken over.
void checkMastMaterial(const Component&, const Value& v) {
    const std::string& m = v.asString();
    if (!equalsNoCase(m, "wood") && !equalsNoCase(m, "metal"))
        throw Error(err::InvalidCall);
}

MemberDef mastMaterials() {
    MemberDef m = Str("Materials", "wood");
    m.check = checkMastMaterial;
    return m;
}

MemberDef quantity(int16_t initial) {
    return Int("Quantity", initial);
}

void addSubassemblyMembers(KindTable& t) {
    const MemberBlock& structure = blocks::structure();
    const MemberBlock retractable = {Bool("ImprovedSuspension"), Str("RetractLocation", "none")};

    // Running gear; motive assemblies report their engine class.
    t.extend(2).cls("clsSkid").with(structure).with({quantity(2)}).with(retractable);
    t.extend(3)
        .cls("clsWheel")
        .with(structure)
        .with({Str("SubType", "standard"), quantity(4)})
        .with(retractable)
        .with({Str("Wheelblades", "none"), Bool("Snowtires"), Bool("RacingTires"),
               Bool("PunctureResistant"), Bool("ImprovedBrakes"), Bool("AllWheelSteering"),
               Bool("SmartWheels")});
    t.extend(4)
        .cls("clsTrack")
        .with(structure)
        .with({Str("SubType", "tracks"), quantity(2), Bool("ImprovedSuspension")});
    t.extend(5).with({Bool("ImprovedSuspension")});
    t.extend(9).with(structure).with({Str("SubType", "GEV skirt")});

    // Wings and rotors.
    t.extend(6).with({Str("SubType", "standard"), Bool("ControlledInstability"), Bool("Folding"),
                      Str("VariableSweep", "none")});
    t.forKinds({{7, 7}, {38, 40}}, [&](KindDef& k) {
        k.with(structure).with({Bool("ControlledInstability"), Bool("Folding")});
    });

    // Structure only.
    t.forKinds({{8, 8}, {29, 29}}, [&](KindDef& k) { k.with(structure); });

    // A superstructure: decks and slopes like the body's.
    t.extend(10)
        .with(structure)
        .with({Str("Orientation", "top"), Str("Compartmentalization", "none")})
        .with(blocks::decks())
        .with(blocks::slopes())
        .with({Sng("EmptySpace")})
        .with(blocks::deckFigures());

    t.extend(11).with({Int("TL", 7), quantity(1), Str("Orientation", "top"),
                       Str("Rotation", "none"), Sng("EmptySpace")});
    t.extend(12).with({Int("TL", 7), quantity(1), Int("Height", 10), mastMaterials()});
    t.extend(13).with(structure).with({quantity(1), Str("Orientation", "top"), Sng("EmptySpace")});

    // Turrets and popturrets share one sheet.
    t.forKinds({{14, 15}}, [&](KindDef& k) {
        k.with(structure)
            .with(blocks::subassembly())
            .with({quantity(1), Str("Rotation", "full")})
            .with(blocks::slopes())
            .with({computed(Sng("RotationSpace"), getRotationSpace)});
    });

    t.extend(16).with({Int("TL", 7)});

    // The cargo compartment: its room, its own weight and the cargo's
    // density are the user's; the weight is kept as given.
    t.extend(23).with({Str("SubType", "standard"), Sng("CargoSpace", 10.0f), Sng("Weight", 100.0f),
                       Sng("WeightPerCubicFoot", 10.0f),
                       computed(Sng("CargoWeight"), getCargoWeight)});

    t.extend(27).with(structure).with({quantity(1), Sng("EmptySpace")});
    // A hydrofoil's surface area is the user's; the frame is worked out on it.
    t.extend(28).with(structure).with(
        {Sng("SurfaceArea", 10.0f), Bool("Retractable"), quantity(1)});

    // Solar panels lie over a share of their parent's surface; figures per
    // square foot covered.
    t.extend(37)
        .as(KindRole::Surface)
        .base({.weight = 0.5f, .cost = 50, .output = 0.01f})
        .with({Int("TL", 7), Int("PercentCovered", 100)});
}

// ---- armour -------------------------------------------------------------

// New armour starts with some protection on every facing.
constexpr int16_t kInitialDR = 5;

struct ArmorMaterial {
    const char* name;
    int16_t pd; // passive defence of an unsloped facing
    std::vector<const char*> qualities;
};

const std::vector<ArmorMaterial>& armorMaterials() {
    static const std::vector<ArmorMaterial> table = {
        {"metal", 4, {"cheap", "standard", "expensive", "advanced"}},
        {"wood", 2, {"cheap", "standard"}},
        {"nonrigid", 1, {"cheap", "standard", "expensive"}},
        {"composite", 4, {"standard", "expensive", "advanced"}},
        {"laminate", 4, {"expensive", "advanced"}},
        {"ablative", 3, {"standard", "advanced"}},
    };
    return table;
}

const ArmorMaterial* findMaterial(const std::string& name) {
    for (const ArmorMaterial& m : armorMaterials())
        if (equalsNoCase(m.name, name))
            return &m;
    return nullptr;
}

StringArray qualitiesOf(const std::string& material) {
    const ArmorMaterial* m = findMaterial(material);
    if (!m)
        return StringArray{""}; // an empty list
    return StringArray(m->qualities.begin(), m->qualities.end());
}

Value callFillMaterial(Component&, const std::vector<Value>&) {
    StringArray out;
    for (const ArmorMaterial& m : armorMaterials())
        out.emplace_back(m.name);
    return Value(out);
}

Value callFillQuality(Component&, const std::vector<Value>& a) {
    return Value(qualitiesOf(a.at(0).toString()));
}

// Members of facing n (1..6) carry the number at the end; armour without
// per-facing members uses its single one for every facing (n = 0: the
// single one).
std::string facingMember(const Component& c, const char* stem, int n) {
    if (n > 0) {
        std::string name = stem + std::to_string(n);
        if (c.has(name))
            return name;
    }
    return stem;
}

// The parent's slope on facings 1 to 4 (right, left, front, back): 0 none,
// 1 thirty degrees, 2 sixty degrees.
int slopeSteps(const Component& c, int n) {
    static const char* const kSlopes[] = {"SlopeR", "SlopeL", "SlopeF", "SlopeB"};
    if (n < 1 || n > 4)
        return 0;
    const Component* parent = c.engine().components().find(c.parentKey());
    if (!parent)
        return 0;
    const std::string slope = parent->text(kSlopes[n - 1], "none");
    if (equalsNoCase(slope, "30 degrees"))
        return 1;
    if (equalsNoCase(slope, "60 degrees"))
        return 2;
    return 0;
}

int16_t drOf(const Component& c, int n) {
    return static_cast<int16_t>(std::max(0.0, c.number(facingMember(c, "DR", n), 0)));
}

// PD of a facing: its material's, plus one per slope step, at most 6; none
// without armour on it.
template <int N> Value getPD(const Component& c) {
    if (drOf(c, N) <= 0)
        return Value(int16_t{0});
    const ArmorMaterial* m = findMaterial(c.text(facingMember(c, "Material", N)));
    const int pd = (m ? m->pd : 0) + slopeSteps(c, N);
    return Value(static_cast<int16_t>(std::min(pd, 6)));
}

// DR of a facing as a hit meets it: x1.5 on a 30-degree slope, x2 on a
// 60-degree slope.
template <int N> Value getEffectiveDR(const Component& c) {
    const double factor = 1.0 + 0.5 * slopeSteps(c, N);
    const double dr = std::floor(drOf(c, N) * factor);
    return Value(static_cast<int16_t>(std::min(dr, 32767.0)));
}

// The mean DR over the facings the armour has: six on the body, five
// (without the bottom) elsewhere.
Value getAverageDR(const Component& c) {
    const Component* parent = c.engine().components().find(c.parentKey());
    const int facings = parent && parent->kind().role == KindRole::Body ? 6 : 5;
    float sum = 0;
    for (int n = 1; n <= facings; ++n)
        sum += drOf(c, n);
    return Value(sum / static_cast<float>(facings));
}

const std::array<MemberGetter, 6> kPDGetters = {getPD<1>, getPD<2>, getPD<3>,
                                                getPD<4>, getPD<5>, getPD<6>};
const std::array<MemberGetter, 6> kEffectiveDRGetters = {getEffectiveDR<1>, getEffectiveDR<2>,
                                                         getEffectiveDR<3>, getEffectiveDR<4>,
                                                         getEffectiveDR<5>, getEffectiveDR<6>};

std::string numberedName(const char* stem, size_t n) {
    return stem + std::to_string(n);
}

// Read-only whole-number figures of facings 1 to 6.
MemberBlock facingFigures(const char* stem, const std::array<MemberGetter, 6>& getters) {
    MemberBlock b;
    for (size_t n = 1; n <= 6; ++n)
        b.push_back(computed(Int(numberedName(stem, n)), getters[n - 1]));
    return b;
}

const MemberBlock& armorHead() {
    static const MemberBlock b = {
        Int("TL", 7),
        Str("Material", "metal"),
        Str("Quality", "standard"),
    };
    return b;
}

const MemberBlock& surfaceOptions() {
    static const MemberBlock b = {
        Str("coating", "none"), Bool("radiation"), Bool("thermal"), Bool("rap"),
        Bool("electrified"),
    };
    return b;
}

MemberBlock protection() {
    return {Int("DR", kInitialDR), computed(Int("PD"), getPD<0>)};
}

MemberBlock facingDR() {
    MemberBlock b;
    for (size_t n = 1; n <= 6; ++n)
        b.push_back(Int(numberedName("DR", n), kInitialDR));
    b.push_back(computed(Sng("AverageDR"), getAverageDR));
    MemberBlock effective = facingFigures("EffectiveDR", kEffectiveDRGetters);
    b.insert(b.end(), effective.begin(), effective.end());
    return b;
}

MemberBlock facingMaterials() {
    MemberBlock b;
    for (size_t n = 1; n <= 6; ++n)
        b.push_back(Str(numberedName("Material", n), "metal"));
    for (size_t n = 1; n <= 6; ++n)
        b.push_back(Str(numberedName("Quality", n), "standard"));
    return b;
}

void addArmorMembers(KindTable& t) {
    t.forKinds({{30, 36}, {41, 41}}, [](KindDef& k) {
        k.with(armorHead())
            .with(protection())
            .method({"FillMaterial", 0, 0, callFillMaterial})
            .method({"FillQuality", 1, 1, callFillQuality});
    });
    t.forKinds({{30, 35}}, [](KindDef& k) { k.with(surfaceOptions()); });
    t.extend(31).with(facingFigures("PD", kPDGetters));
    t.forKinds({{32, 33}},
               [](KindDef& k) { k.with(facingDR()).with(facingFigures("PD", kPDGetters)); });
    t.extend(33).with(facingMaterials());
}

} // namespace

void registerSubassemblyMembers(KindTable& t) {
    addSubassemblyMembers(t);
    addArmorMembers(t);
}

} // namespace corvanta
