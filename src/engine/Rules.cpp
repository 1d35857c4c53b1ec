// The rule arithmetic of the design engine: a simplified, self-consistent
// model, not the tabletop game's own tables. Every figure on screen comes
// from these formulas (units: lbs, cu ft, sq ft, $, kW).
//
// Tech level   tl = the component's TL, else the body's TL, else 7.
//              weight factor wTL = clamp(1 - 0.04 (tl - 7), 0.5, 1.5)
//              cost factor   cTL = clamp(1 + 0.10 (tl - 7), 0.3, 2.5)
// Quantity     q = the component's Quantity when it has one (at least 0), else 1;
//              times the kind's SizeFactor (at least 0) when it has one:
//              equipment sized by a setting (a plant's output, a tank's
//              capacity) scales its base figures and load like a quantity.
//
// Equipment    Weight = base weight * q * wTL      Volume = base volume * q
//              Cost   = base cost * q * cTL        Power  = base power * q (drawn)
//              PowerOutput = base output * q       SurfaceArea = 6 * Volume^(2/3)
//              HitPoints = round(base hit points * q), or round(SurfaceArea / 2)
//              when the kind gives none (at least 1 when it has any area).
// Custom       (the custom component) takes the user's own figures:
//              Weight = UserWeight, Cost = UserCost, Volume = UserVolume,
//              PowerConsumption = PowerReqt, PowerOutput = 0;
//              SurfaceArea and HitPoints as for equipment.
// Structures   (the body and the subassemblies)
//              contents    = sum of the Volume of the children that are not
//                            structures + EmptySpace + CargoSpace
//              AccessSpace = 10% of the children's volume
//              Volume      = max(contents + AccessSpace, base volume * q),
//                            + 10% with "heavy" and + 20% with "total"
//                            Compartmentalization
//              MinimumVolume = contents + AccessSpace
//              SurfaceArea = 6 * Volume^(2/3); with the body's UseSurfaceAreaTable
//                            on, Volume is first raised to the next step of
//                            1, 2, 5, 10, 20, 50, 100... cu ft
//              FrameStrength   lbs/sq ft  $/sq ft  HT/sq ft
//                super-light      0.5        5       0.25
//                extra-light      1         10       0.5
//                light            2         20       1
//                medium           4         40       2
//                heavy            8         80       4
//                extra-heavy     12        120       6
//              Materials        weight x   cost x
//                very cheap        2.0       0.5
//                cheap             1.5       0.75
//                standard          1.0       1
//                expensive         0.75      2
//                very expensive    0.5       5
//                advanced          0.3      10
//              Weight    = SurfaceArea * frame lbs * materials weight * wTL
//              Cost      = SurfaceArea * frame $ * materials cost * cTL
//                          * (1 + 0.5 per option among Responsive, Robotic,
//                          Biomechanical, LivingMetal)
//              HitPoints = round(SurfaceArea * frame HT)
// Top decks    (a structure with TopDeck set; all 0 without one)
//              TotalDeckArea = SurfaceArea / 4 (the upper face of the hull);
//              CoveredDeckArea = TotalDeckArea * PercentCovered / 100,
//              FlightDeckArea = TotalDeckArea * PercentFlightDeck / 100,
//              percentages taken within 0..100; FlightDeckLength =
//              2 sqrt(FlightDeckArea), a strip four times as long as wide.
// Surfaces     (armour, surface features) cover their parent's SurfaceArea A,
//              or PercentCovered % of it when the kind has that setting:
//              Weight = A * base weight * wTL, Cost = A * base cost * cTL,
//              PowerOutput = A * base output, HitPoints = round(A * base hit
//              points), Volume 0.
// User figures A standard figure that a kind declares writable (the cargo
//              compartment's Weight, the hydrofoil's SurfaceArea) is the
//              user's: the rules keep it and work the others out from it.
//              A structure's CargoSpace counts as housed space.
// Body totals  over every component of the tree:
//              EmptyWeight = sum of Weight; LoadedWeight = EmptyWeight + loads;
//              UsualInternalPayload = loads;
//              HLoadedWeight = LoadedWeight + hardpoint loads;
//              SubmergedWeight = HLoadedWeight - 62.4 * TotalVolume;
//              masses = weights / 2000; TotalVolume and totalsurfacearea =
//              sums over the structures; TotalGeneratedPower = sum of
//              PowerOutput; TotalContinuousPowerConsumption = sum of
//              PowerConsumption; TotalPrice = sum of Cost; StructuralHealth =
//              the body's HitPoints; SizeModifier = clamp(round(6 log10(L / 2)),
//              -4, 30) with L = the cube root of TotalVolume (-4 when empty);
//              FloatationRating = round(62.4 * TotalVolume - HLoadedWeight).
//              RecommendedCrew (RecalculateRecommendedCrew) = the crew counts it
//              sets: an operator per crew station, a captain (more than one
//              station) and an officer per ten operators, the weapons'
//              Loaders, a rower per oar, a sailor per sail, a mechanic per ten
//              tons empty, a service crewman per twenty parts drawing power.
// Placement    a profile, a weapon link and the body sit anywhere; any other
//              component needs an existing parent in the design: the kinds
//              its table names, or else a body or structure.

#include "Rules.h"

#include "Component.h"
#include "DesignEngine.h"
#include "Rounding.h"
#include "common/Error.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvanta::rules {

namespace {

struct FrameRow {
    const char* name;
    float weight, cost, hitPoints;
};
constexpr FrameRow kFrames[] = {
    {"super-light", 0.5f, 5, 0.25f},
    {"extra-light", 1, 10, 0.5f},
    {"light", 2, 20, 1},
    {"medium", 4, 40, 2},
    {"heavy", 8, 80, 4},
    {"extra-heavy", 12, 120, 6},
};
struct MaterialRow {
    const char* name;
    float weight, cost;
};
constexpr MaterialRow kMaterials[] = {
    {"very cheap", 2.0f, 0.5f}, {"cheap", 1.5f, 0.75f},      {"standard", 1, 1},
    {"expensive", 0.75f, 2},    {"very expensive", 0.5f, 5}, {"advanced", 0.3f, 10},
};

const FrameRow& frameOf(const Component& c) {
    std::string f = c.text("FrameStrength", "medium");
    for (const auto& row : kFrames)
        if (equalsNoCase(f, row.name))
            return row;
    return kFrames[3];
}

const MaterialRow& materialOf(const Component& c) {
    std::string m = c.text("Materials", "standard");
    for (const auto& row : kMaterials)
        if (equalsNoCase(m, row.name))
            return row;
    return kMaterials[2];
}

bool isStructure(const Component& c) {
    return c.kind().role == KindRole::Body || c.kind().role == KindRole::Structure;
}

// A figure the kind lets the user write is kept as the user gave it.
bool userFigure(const Component& c, member::Figure f) {
    const MemberDef& m = c.kind().members[static_cast<size_t>(c.kind().figureIndex[f])];
    return !(m.flags & ReadOnly);
}

bool isDesignPart(const Component& c) {
    KindRole r = c.kind().role;
    return r != KindRole::Profile && r != KindRole::WeaponLink;
}

float clampf(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

double techLevel(const Component& c) {
    if (c.has("TL"))
        return c.number("TL", 7);
    if (const Component* body = c.engine().body())
        return body->number("TL", 7);
    return 7;
}

float quantity(const Component& c) {
    const KindDef& k = c.kind();
    float q = 1.0f;
    if (k.quantityIndex >= 0)
        q = std::max(0.0f, static_cast<float>(c.numberAt(k.quantityIndex, 1)));
    if (k.sizeFactorIndex >= 0)
        q *= std::max(0.0f, static_cast<float>(c.numberAt(k.sizeFactorIndex, 1)));
    return q;
}

bool useSurfaceTable(const Component& c) {
    const Component* body = c.engine().body();
    return body && body->number("UseSurfaceAreaTable", 0) != 0;
}

void setIfPresent(Component& c, std::string_view name, const Value& v) {
    int idx = c.kind().findMember(name);
    if (idx < 0)
        return;
    const MemberDef& m = c.kind().members[static_cast<size_t>(idx)];
    if (m.getter)
        return;
    try {
        c.store(idx, v.convertTo(m.type));
    } catch (const Error&) {
    }
}

using ChildMap = std::unordered_map<std::string, std::vector<Component*>, NoCaseHash, NoCaseEqual>;

ChildMap childrenOf(const DesignEngine& engine) {
    ChildMap map;
    for (Component& c : engine.components())
        if (isDesignPart(c) && !c.parentKey().empty())
            map[c.parentKey()].push_back(&c);
    return map;
}

std::vector<Component*> childrenOf(const Component& parent) {
    std::vector<Component*> out;
    for (Component& c : parent.engine().components())
        if (&c != &parent && isDesignPart(c) && equalsNoCase(c.parentKey(), parent.key()))
            out.push_back(&c);
    return out;
}

void computeEquipment(Component& c) {
    const KindFigures& f = c.kind().figures;
    double tl = techLevel(c);
    float wTL = clampf(static_cast<float>(1 - 0.04 * (tl - 7)), 0.5f, 1.5f);
    float cTL = clampf(static_cast<float>(1 + 0.10 * (tl - 7)), 0.3f, 2.5f);
    float q = quantity(c);
    float volume = f.volume * q;
    float area = volume > 0 ? 6.0f * std::pow(volume, 2.0f / 3.0f) : 0.0f;
    c.setFigure(member::Weight, f.weight * q * wTL);
    c.setFigure(member::Volume, volume);
    c.setFigure(member::Cost, f.cost * q * cTL);
    c.setFigure(member::PowerConsumption, f.power * q);
    c.setFigure(member::PowerOutput, f.output * q);
    c.setFigure(member::SurfaceArea, area);
    c.setFigure(member::AccessSpace, 0);
    float hp = f.hitPoints > 0 ? std::round(f.hitPoints * q) : std::round(area / 2);
    if (area > 0 && hp < 1)
        hp = 1;
    c.setFigure(member::HitPoints, hp);
}

void computeCustom(Component& c) {
    float volume = static_cast<float>(c.number("UserVolume", 0));
    float area = volume > 0 ? 6.0f * std::pow(volume, 2.0f / 3.0f) : 0.0f;
    c.setFigure(member::Weight, static_cast<float>(c.number("UserWeight", 0)));
    c.setFigure(member::Volume, volume);
    c.setFigure(member::Cost, static_cast<float>(c.number("UserCost", 0)));
    c.setFigure(member::PowerConsumption, static_cast<float>(c.number("PowerReqt", 0)));
    c.setFigure(member::PowerOutput, 0);
    c.setFigure(member::SurfaceArea, area);
    c.setFigure(member::AccessSpace, 0);
    float hp = std::round(area / 2);
    if (area > 0 && hp < 1)
        hp = 1;
    c.setFigure(member::HitPoints, hp);
}

void computeSurface(Component& c) {
    const KindFigures& f = c.kind().figures;
    const Component* parent = c.engine().components().find(c.parentKey());
    float area = parent ? parent->figure(member::SurfaceArea) : 0.0f;
    if (c.has("PercentCovered"))
        area *= clampf(static_cast<float>(c.number("PercentCovered", 100)), 0.0f, 100.0f) / 100.0f;
    double tl = techLevel(c);
    float wTL = clampf(static_cast<float>(1 - 0.04 * (tl - 7)), 0.5f, 1.5f);
    float cTL = clampf(static_cast<float>(1 + 0.10 * (tl - 7)), 0.3f, 2.5f);
    c.setFigure(member::Weight, area * f.weight * wTL);
    c.setFigure(member::Cost, area * f.cost * cTL);
    c.setFigure(member::Volume, 0);
    c.setFigure(member::SurfaceArea, area);
    c.setFigure(member::AccessSpace, 0);
    c.setFigure(member::PowerConsumption, f.power);
    c.setFigure(member::PowerOutput, area * f.output);
    c.setFigure(member::HitPoints, std::round(area * f.hitPoints));
}

void computeTopDeck(Component& c, float area) {
    if (!c.has("TotalDeckArea"))
        return;
    bool topDeck = c.number("TopDeck", 0) != 0;
    float deck = topDeck ? area / 4.0f : 0.0f;
    auto share = [&](const char* percent) {
        return deck * clampf(static_cast<float>(c.number(percent, 0)), 0.0f, 100.0f) / 100.0f;
    };
    float flight = share("PercentFlightDeck");
    setIfPresent(c, "TotalDeckArea", Value(deck));
    setIfPresent(c, "CoveredDeckArea", Value(share("PercentCovered")));
    setIfPresent(c, "FlightDeckArea", Value(flight));
    setIfPresent(c, "FlightDeckLength", Value(2.0f * std::sqrt(flight)));
}

void computeStructure(Component& c, const std::vector<Component*>& children) {
    float housed = 0;
    for (const Component* child : children)
        if (!isStructure(*child))
            housed += child->figure(member::Volume);
    float empty = std::max(0.0f, static_cast<float>(c.number("EmptySpace", 0))) +
                  std::max(0.0f, static_cast<float>(c.number("CargoSpace", 0)));
    float access = 0.1f * housed;
    float minimum = housed + empty + access;
    float volume = std::max(minimum, c.kind().figures.volume * quantity(c));
    std::string comp = c.text("Compartmentalization", "none");
    if (equalsNoCase(comp, "heavy"))
        volume *= 1.1f;
    else if (equalsNoCase(comp, "total"))
        volume *= 1.2f;
    const bool ownArea = userFigure(c, member::SurfaceArea);
    float area = ownArea ? std::max(0.0f, c.figure(member::SurfaceArea))
                         : surfaceAreaFor(volume, useSurfaceTable(c));
    const FrameRow& frame = frameOf(c);
    const MaterialRow& mat = materialOf(c);
    double tl = techLevel(c);
    float wTL = clampf(static_cast<float>(1 - 0.04 * (tl - 7)), 0.5f, 1.5f);
    float cTL = clampf(static_cast<float>(1 + 0.10 * (tl - 7)), 0.3f, 2.5f);
    int options = 0;
    for (const char* o : {"Responsive", "Robotic", "Biomechanical", "LivingMetal"})
        if (c.number(o, 0) != 0)
            ++options;
    c.setFigure(member::Volume, volume);
    c.setFigure(member::AccessSpace, access);
    if (!ownArea)
        c.setFigure(member::SurfaceArea, area);
    if (!userFigure(c, member::Weight))
        c.setFigure(member::Weight, area * frame.weight * mat.weight * wTL);
    c.setFigure(member::Cost, area * frame.cost * mat.cost * cTL * (1.0f + 0.5f * options));
    c.setFigure(member::HitPoints, std::round(area * frame.hitPoints));
    c.setFigure(member::PowerConsumption, c.kind().figures.power);
    c.setFigure(member::PowerOutput, c.kind().figures.output);
    setIfPresent(c, "MinimumVolume", Value(minimum));
    computeTopDeck(c, area);
}

void compute(Component& c, const std::vector<Component*>& children) {
    switch (c.kind().role) {
    case KindRole::Body:
    case KindRole::Structure:
        computeStructure(c, children);
        break;
    case KindRole::Surface:
        computeSurface(c);
        break;
    case KindRole::Equipment:
        if (c.implements(EngineInterface::CustomComponent))
            computeCustom(c);
        else
            computeEquipment(c);
        break;
    case KindRole::Profile:
    case KindRole::WeaponLink:
    case KindRole::HeaderOnly:
        for (int f = 0; f < member::FigureCount; ++f)
            c.setFigure(static_cast<member::Figure>(f), 0);
        break;
    }
}

void computeBodyTotals(DesignEngine& engine, Component& body) {
    double empty = 0, load = 0, hardpoint = 0, volume = 0, area = 0, output = 0, power = 0,
           price = 0, wings = 0;
    for (const Component& c : engine.components()) {
        if (c.implements(EngineInterface::Wing))
            wings += c.figure(member::SurfaceArea);
        if (!isDesignPart(c))
            continue;
        float q = quantity(c);
        empty += c.figure(member::Weight);
        load += c.kind().figures.load * q;
        hardpoint += c.kind().figures.hardpointLoad * q;
        if (isStructure(c)) {
            volume += c.figure(member::Volume);
            area += c.figure(member::SurfaceArea);
        }
        output += c.figure(member::PowerOutput);
        power += c.figure(member::PowerConsumption);
        price += c.figure(member::Cost);
    }
    double loaded = empty + load;
    double hloaded = loaded + hardpoint;
    double submerged = hloaded - 62.4 * volume;
    setIfPresent(body, "EmptyWeight", Value(static_cast<float>(empty)));
    setIfPresent(body, "LoadedWeight", Value(static_cast<float>(loaded)));
    setIfPresent(body, "UsualInternalPayload", Value(static_cast<float>(load)));
    setIfPresent(body, "HLoadedWeight", Value(static_cast<float>(hloaded)));
    setIfPresent(body, "SubmergedWeight", Value(static_cast<float>(submerged)));
    setIfPresent(body, "LoadedMass", Value(static_cast<float>(loaded / 2000)));
    setIfPresent(body, "HLoadedMass", Value(static_cast<float>(hloaded / 2000)));
    setIfPresent(body, "SubmergedMass", Value(static_cast<float>(submerged / 2000)));
    setIfPresent(body, "TotalVolume", Value(static_cast<float>(volume)));
    setIfPresent(body, "totalsurfacearea", Value(static_cast<float>(area)));
    setIfPresent(body, "TotalGeneratedPower", Value(static_cast<float>(output)));
    setIfPresent(body, "TotalContinuousPowerConsumption", Value(static_cast<float>(power)));
    setIfPresent(body, "TotalPrice", Value(static_cast<float>(price)));
    setIfPresent(body, "StructuralHealth",
                 Value(static_cast<int32_t>(body.figure(member::HitPoints))));
    setIfPresent(body, "SizeModifier", Value(sizeModifierFor(static_cast<float>(volume))));
    setIfPresent(body, "FloatationRating", Value(roundLong(62.4 * volume - hloaded)));
    engine.setWingArea(wings);
}

} // namespace

double settingRatio(const Component& c, std::string_view member) {
    const int idx = c.kind().findMember(member);
    if (idx < 0)
        return 1.0;
    const MemberDef& m = c.kind().members[static_cast<size_t>(idx)];
    if (m.getter || !m.initial.isNumber())
        return 1.0;
    const double start = m.initial.toDouble();
    if (!(start > 0))
        return 1.0;
    return std::max(0.0, c.number(member, start)) / start;
}

float surfaceAreaFor(float volume, bool useTable) {
    if (!(volume > 0))
        return 0.0f;
    if (useTable) {
        // Steps 1, 2, 5, 10, 20, 50, ... cu ft.
        double step = 1;
        static const double kSteps[] = {1, 2, 5};
        for (int decade = 0; decade < 12; ++decade) {
            bool done = false;
            for (double s : kSteps) {
                step = s * std::pow(10.0, decade);
                if (step >= volume) {
                    done = true;
                    break;
                }
            }
            if (done)
                break;
        }
        volume = static_cast<float>(std::max<double>(step, volume));
    }
    return 6.0f * std::pow(volume, 2.0f / 3.0f);
}

int16_t sizeModifierFor(float totalVolume) {
    if (!(totalVolume > 0))
        return -4;
    double length = std::cbrt(static_cast<double>(totalVolume));
    double sm = std::round(6.0 * std::log10(length / 2.0));
    return static_cast<int16_t>(std::clamp(sm, -4.0, 30.0));
}

Value powerRequirement(const Component& c) {
    return Value(c.figure(member::PowerConsumption));
}

bool locationCheck(const Component& c) {
    const KindDef& k = c.kind();
    if (k.role == KindRole::Profile || k.role == KindRole::WeaponLink || k.role == KindRole::Body)
        return true;
    const std::string& pk = c.parentKey();
    if (pk.empty() || equalsNoCase(pk, c.key()))
        return false;
    const Component* parent = c.engine().components().find(pk);
    if (!parent || !isDesignPart(*parent))
        return false;
    if (!k.parents.empty()) {
        for (const KindRange& r : k.parents)
            if (r.contains(parent->datatype()))
                return true;
        return false;
    }
    return isStructure(*parent);
}

int16_t parentDatatype(const Component& c) {
    const Component* parent = c.engine().components().find(c.parentKey());
    return parent ? parent->datatype() : int16_t(0);
}

std::string placeUnder(const Component& parent) {
    return parent.text("Description");
}

std::string printOutput(const Component& c) {
    const std::string& code = c.engine().formatCode();
    std::string name = c.text("CustomDescription");
    std::string desc = c.text("Description");
    std::string out = name;
    if (!desc.empty() && desc != name)
        out += " (" + desc + ")";
    out += ": " + fmt::withFormatCode(c.figure(member::Weight), code) + " lbs, " +
           fmt::withFormatCode(c.figure(member::Volume), code) + " cf, $" +
           fmt::withFormatCode(c.figure(member::Cost), code);
    if (isStructure(c))
        out += ", " + fmt::withFormatCode(c.figure(member::SurfaceArea), code) + " sq ft";
    float power = c.figure(member::PowerConsumption);
    if (power > 0)
        out += ", " + fmt::withFormatCode(power, code) + " kW";
    float output = c.figure(member::PowerOutput);
    if (output > 0)
        out += ", " + fmt::withFormatCode(output, code) + " kW output";
    out += ", " + fmt::plain(static_cast<long long>(c.figure(member::HitPoints))) + " HT";
    return out;
}

void updateStats(Component& c) {
    compute(c, isStructure(c) ? childrenOf(c) : std::vector<Component*>{});
    if (c.kind().role == KindRole::Body)
        computeBodyTotals(c.engine(), c);
}

void recalculateVehicle(DesignEngine& engine) {
    ChildMap children = childrenOf(engine);
    std::unordered_set<const Component*> done;
    static const std::vector<Component*> kNone;
    // Children before parents, except surfaces: they follow their parent's
    // area, so they come after it. The visited set keeps a cycle from a bad
    // file from recursing without end.
    auto isSurface = [](const Component* c) { return c->kind().role == KindRole::Surface; };
    auto visit = [&](auto&& self, Component& c) -> void {
        if (!done.insert(&c).second)
            return;
        auto it = children.find(c.key());
        const std::vector<Component*>& kids = it == children.end() ? kNone : it->second;
        for (Component* child : kids)
            if (!isSurface(child))
                self(self, *child);
        compute(c, kids);
        for (Component* child : kids)
            if (isSurface(child))
                self(self, *child);
    };
    for (Component& c : engine.components())
        visit(visit, c);
    if (Component* body = engine.body())
        computeBodyTotals(engine, *body);
}

float totalPrice(const DesignEngine& engine) {
    double price = 0;
    for (const Component& c : engine.components())
        if (isDesignPart(c))
            price += c.figure(member::Cost);
    return static_cast<float>(price);
}

void recommendedCrew(DesignEngine& engine) {
    Component* body = engine.body();
    if (!body)
        return;
    // Who a design needs aboard: an operator per crew station, a captain and
    // an officer per ten operators once there is more than one, the loaders
    // the weapons ask for, a rower per oar, a sailor per sail, a mechanic
    // per ten tons and a service crewman per twenty components that draw
    // power.
    double stations = 0, loaders = 0, rowers = 0, sailors = 0, drawing = 0;
    for (const Component& c : engine.components()) {
        if (!isDesignPart(c))
            continue;
        const int16_t d = c.datatype();
        const double q = quantity(c);
        if ((d >= 310 && d <= 312) || d == 314 || d == 315)
            stations += q;
        loaders += std::max(0.0, c.number("Loaders", 0)) * q;
        if (c.has("RowerST"))
            rowers += q;
        if (c.has("Wind"))
            sailors += q;
        if (c.figure(member::PowerConsumption) > 0)
            ++drawing;
    }
    const double mechanics = std::floor(body->number("EmptyWeight", 0) / 20000.0);
    const double captains = stations > 1 ? 1 : 0;
    const double officers = std::floor(stations / 10.0);
    const double service = std::floor(drawing / 20.0);
    // setIfPresent keeps a count the member cannot take.
    setIfPresent(*body, "numcaptains", Value(roundLong(captains)));
    setIfPresent(*body, "NumOfficers", Value(roundLong(officers)));
    setIfPresent(*body, "NumCrewStationOperators", Value(roundLong(stations)));
    setIfPresent(*body, "NumWeaponLoaders", Value(roundLong(loaders)));
    setIfPresent(*body, "NumRowers", Value(roundLong(rowers)));
    setIfPresent(*body, "NumSailors", Value(roundLong(sailors)));
    setIfPresent(*body, "NumMechanics", Value(roundLong(mechanics)));
    setIfPresent(*body, "NumServiceCrewmen", Value(roundLong(service)));
    const double total =
        captains + officers + stations + loaders + rowers + sailors + mechanics + service;
    setIfPresent(*body, "RecommendedCrew", Value(roundInteger(total)));
}

} // namespace corvanta::rules
