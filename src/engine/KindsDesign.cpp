// Kinds held under user-given names: weapon links and performance profiles.
//
// A performance profile works out how the vehicle moves in one medium. The
// model is deliberately simple and self-consistent; these formulas are all
// there is to it. Only the results of the profile's PerformanceType are written
// (plus staticlift for Air, Hovercraft and Mag-Lev, and Advisory for every
// known type); an unknown type writes nothing.
//
// Inputs       from the body: E = EmptyWeight, L = LoadedWeight,
//              H = HLoadedWeight, A = totalsurfacearea, V = TotalVolume,
//              P = TotalGeneratedPower (kW), HT = StructuralHealth (all 0
//              without a body). Percentages are fractions, at least 0.
// Weight       s = mean of the crew, fuel, cargo, provision, ammunition and
//              aux-vehicle percentages;
//              W = max(1, E + (L - E) s + (H - L) PercentHardpointWeight)
// Thrust       T = k P PercentThrust, k in lbs per kW: Air 5, Hovercraft 2
//              (half the power drives the lift fans), Mag-Lev 8, Water 6,
//              Submerged 5, Space 2; Ground 10, limited by traction to 0.6 W.
// Speed        v = c sqrt(T / D) mph with the drag D of the medium.
// Acceleration 21.94 T / W mph/s (1 g = 21.94 mph/s).
// Ratings      SR (stability) = clamp(round(log2(W / 250)), 1, 6)
//              MR (maneuverability) = clamp(T / W, 0.05, 4), quarter steps
//              for Air, hundredths elsewhere.
// Air          aDrag = A / 10, x 1.1 with WheelsSkidsExtended, x 1.05 with
//              PopTurretsExtended; aTopSpeed = 26 sqrt(T / aDrag);
//              wing area Aw = wings' SurfaceArea + A / 4 for a LiftingBody,
//              at least A / 20; aStallSpeed = 16 sqrt(W / Aw);
//              aDeceleration 10; runs in yards, speeds taken in ft/s:
//              take-off = stall^2 / (2 accel) / 3, landing = stall^2 /
//              (2 decel) / 3 (take-off 0 when the vehicle cannot fly).
//              staticlift 0 (no lift systems are modelled).
// Ground       D = A / 10; gTopSpeed = 15 sqrt(T / D), 0 without a motive
//              assembly; footprint F = the motive assembly's SurfaceArea / 6,
//              else A / 12; gPressure = W / F lbs/sq ft, described as
//              "very low" < 200, "low" < 500, "medium" < 1500, "high" < 3000,
//              else "very high"; gOffRoad = gTopSpeed x 0.6, 0.5, 0.33, 0.25,
//              0.2 by that description; gDeceleration 20.
// Hovercraft   staticlift = 20 P; hovering when staticlift >= W:
//              hHoverAltitude = min(5, 0.5 + staticlift / W - 1) feet;
//              hDrag = A / 10; hTopSpeed = 26 sqrt(T / hDrag) while hovering,
//              else 0; hmaneuverability = clamp(0.1 + T / (2 W), 0.05, 1) g;
//              hDeceleration 5.
// Mag-Lev      staticlift = 50 P; mlDrag = A / 20; mlTopSpeed = 26 sqrt(T /
//              mlDrag); mlStallSpeed 0 when staticlift >= W, else
//              16 sqrt((W - staticlift) / Aw); mlDeceleration 10.
// Water        buoyancy B = 62.4 V; wHydroDrag = W^(2/3) / 10;
//              wTopSpeed = 6 sqrt(T / wHydroDrag); wPlaningSpeed = 1.25
//              wTopSpeed when T / W >= 0.1, else 0; wHydrofoilSpeed and
//              wIDeceleration 0 (no hydrofoils or reversing gear modelled);
//              wDraft = cbrt(V) min(1, W / B) feet; wDeceleration 5.
// Submerged    suHydroDrag = W^(2/3) / 5; suTopSpeed = 6 sqrt(T /
//              suHydroDrag); suDraft = cbrt(V); suCrushDepth = 100 HT / A
//              feet; suIDeceleration 0; suDeceleration 5.
// Space        sAccelerationG = T / W; sAccelerationMPH = 21.94 g;
//              sTurnAroundTime = 5 / sqrt(g) seconds (0 without thrust);
//              sManeuverability = g; no hyperdrive, warp, jump or
//              teleportation drives are modelled (0 and False).
// Advisory     built anew from, in this order: "NO LANDING GEAR CHOSEN. "
//              (Air without MotiveAssembly), "NO MOTIVE ASSEMBLY CHOSEN. "
//              (Ground without one), "NO POWER. " (P = 0), "CANNOT FLY. "
//              (Air with power, top speed not above stall speed),
//              "INSUFFICIENT LIFT. "
//              (Hovercraft and Mag-Lev, staticlift < W), "VEHICLE WILL SINK. "
//              (Water, W > B).
// Every figure is rounded to two decimals; runs to whole yards.
// AfterburnersOn and TreatTiltRotorsAsPropellers are kept for the editor
// and the file; no afterburners or tilt rotors are modelled yet.

#include "Component.h"
#include "DesignEngine.h"
#include "KeyLists.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"
#include "common/Error.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace corvanta {

namespace {

constexpr const char* kMotiveSystems = "MotiveSystemKeychain";
constexpr const char* kVTLiftKeys = "VTLiftKeychain";
constexpr const char* kVTLiftPercents = "VTLiftPercentages";
constexpr double kMphPerSecondPerG = 21.94;
constexpr double kFeetPerSecondPerMph = 5280.0 / 3600.0;

// ---- key lists held by a profile or a weapon link ----------------------

template <const char* const& Member> Value getKeys(Component& c, const std::vector<Value>&) {
    return Value(keylists::get(c, Member));
}
template <const char* const& Member> Value addKey(Component& c, const std::vector<Value>& a) {
    keylists::add(c, Member, a.at(0).toString());
    return {};
}
template <const char* const& Member> Value removeKey(Component& c, const std::vector<Value>& a) {
    keylists::remove(c, Member, a.at(0).toString());
    return {};
}

constexpr const char* kWeaponKeys = "WeaponKeys";

// One lift percentage per vectored-thrust system, kept as two parallel
// lists; recording a system again replaces its percentage.
Value addVTLiftPercentage(Component& c, const std::vector<Value>& a) {
    std::string key = a.at(0).toString();
    std::string percent = a.at(1).toString();
    StringArray keys = keylists::get(c, kVTLiftKeys);
    StringArray percents = keylists::get(c, kVTLiftPercents);
    if (keylists::isEmpty(keys)) {
        keys.clear();
        percents.clear();
    }
    percents.resize(keys.size());
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) {
        keys.push_back(key);
        percents.push_back(percent);
    } else {
        percents[static_cast<size_t>(it - keys.begin())] = percent;
    }
    c.set(kVTLiftKeys, Value(std::move(keys)));
    c.set(kVTLiftPercents, Value(std::move(percents)));
    return {};
}

// ---- performance -------------------------------------------------------

// Results are read-only to callers; the profile writes them itself.
void put(Component& c, std::string_view name, const Value& v) {
    int idx = c.kind().findMember(name);
    if (idx < 0)
        return;
    c.store(idx, v.convertTo(c.kind().members[static_cast<size_t>(idx)].type));
}

float r2(double v) {
    if (!std::isfinite(v))
        return 0.0f;
    return static_cast<float>(std::round(v * 100.0) / 100.0);
}

double nonNegative(const Component& c, std::string_view name, double fallback) {
    return std::max(0.0, c.number(name, fallback));
}

int16_t stabilityFor(double weight) {
    double sr = std::round(std::log2(weight / 250.0));
    return static_cast<int16_t>(std::clamp(sr, 1.0, 6.0));
}

double maneuverFor(double thrust, double weight) {
    return std::clamp(thrust / weight, 0.05, 4.0);
}

double speedFor(double c, double thrust, double drag) {
    if (!(drag > 0) || !(thrust > 0))
        return 0.0;
    return c * std::sqrt(thrust / drag);
}

// Run in yards to reach (or lose) a speed at a steady rate, both in mph/s.
int32_t runYards(double speedMph, double rateMphPerSecond) {
    if (!(rateMphPerSecond > 0) || !(speedMph > 0))
        return 0;
    double v = speedMph * kFeetPerSecondPerMph;
    double a = rateMphPerSecond * kFeetPerSecondPerMph;
    return roundLong(v * v / (2.0 * a) / 3.0);
}

struct Design {
    double emptyWeight = 0, loadedWeight = 0, hLoadedWeight = 0;
    double area = 0, volume = 0, power = 0, health = 0, wingArea = 0;
    bool liftingBody = false;
};

Design designOf(const Component& profile) {
    Design d;
    const DesignEngine& engine = profile.engine();
    const Component* body = engine.body();
    if (!body)
        return d;
    d.emptyWeight = body->number("EmptyWeight");
    d.loadedWeight = body->number("LoadedWeight");
    d.hLoadedWeight = body->number("HLoadedWeight");
    d.area = std::max(0.0, body->number("totalsurfacearea"));
    d.volume = std::max(0.0, body->number("TotalVolume"));
    d.power = std::max(0.0, body->number("TotalGeneratedPower"));
    d.health = std::max(0.0, body->number("StructuralHealth"));
    d.liftingBody = body->number("LiftingBody") != 0;
    d.wingArea = engine.wingArea();
    return d;
}

double operatingWeight(const Component& p, const Design& d) {
    const char* const loads[] = {"PercentCrewWeight",       "PercentFuelWeight",
                                 "PercentCargoWeight",      "PercentProvisionWeight",
                                 "PercentAmmunitionWeight", "percentAuxVehicleWeight"};
    double share = 0;
    for (const char* name : loads)
        share += nonNegative(p, name, 1.0);
    share /= std::size(loads);
    double hardpoints = nonNegative(p, "PercentHardpointWeight", 1.0);
    double w = d.emptyWeight + (d.loadedWeight - d.emptyWeight) * share +
               (d.hLoadedWeight - d.loadedWeight) * hardpoints;
    return std::isfinite(w) ? std::max(1.0, w) : 1.0;
}

double liftingArea(const Design& d) {
    double aw = d.wingArea + (d.liftingBody ? d.area / 4.0 : 0.0);
    return std::max(aw, d.area / 20.0);
}

double stallSpeed(double weight, double liftArea) {
    return liftArea > 0 ? 16.0 * std::sqrt(weight / liftArea) : 0.0;
}

struct Run {
    Component& p;
    Design d;
    double w;
    double thrustShare; // PercentThrust
    std::string advisory;

    double thrust(double lbsPerKw) const { return lbsPerKw * d.power * thrustShare; }
    double accel(double t) const { return kMphPerSecondPerG * t / w; }
};

void air(Run& r) {
    double t = r.thrust(5);
    double drag = r.d.area / 10.0;
    if (r.p.number("WheelsSkidsExtended") != 0)
        drag *= 1.1;
    if (r.p.number("PopTurretsExtended") != 0)
        drag *= 1.05;
    double top = speedFor(26, t, drag);
    double stall = stallSpeed(r.w, liftingArea(r.d));
    double accel = r.accel(t);
    const double decel = 10;
    bool flies = top > stall;
    if (!flies && r.d.power > 0)
        r.advisory += "CANNOT FLY. ";
    put(r.p, "aMotiveThrust", Value(r2(t)));
    put(r.p, "staticlift", Value(0.0f));
    put(r.p, "aDrag", Value(r2(drag)));
    put(r.p, "aTopSpeed", Value(r2(top)));
    put(r.p, "aStallSpeed", Value(r2(stall)));
    put(r.p, "aAcceleration", Value(r2(accel)));
    put(r.p, "aDeceleration", Value(r2(decel)));
    put(r.p, "aManeuverability",
        Value(static_cast<float>(std::round(maneuverFor(t, r.w) * 4.0) / 4.0)));
    put(r.p, "aStability", Value(stabilityFor(r.w)));
    put(r.p, "aTakeOffRun", Value(flies ? runYards(stall, accel) : int32_t(0)));
    put(r.p, "aLandingRun", Value(runYards(stall, decel)));
}

void ground(Run& r, bool hasMotiveAssembly) {
    double t = std::min(r.thrust(10), 0.6 * r.w);
    double top = hasMotiveAssembly ? speedFor(15, t, r.d.area / 10.0) : 0.0;
    double footprint = r.d.area / 12.0;
    const std::string assemblyKey = r.p.text("MotiveAssemblyKey");
    if (!assemblyKey.empty())
        if (const Component* m = r.p.engine().components().find(assemblyKey))
            if (m->figure(member::SurfaceArea) > 0)
                footprint = m->figure(member::SurfaceArea) / 6.0;
    double pressure = footprint > 0 ? r.w / footprint : 0.0;
    struct Band {
        double below;
        const char* name;
        double offRoad;
    };
    static const Band kBands[] = {{200, "very low", 0.6},
                                  {500, "low", 0.5},
                                  {1500, "medium", 0.33},
                                  {3000, "high", 0.25},
                                  {INFINITY, "very high", 0.2}};
    const Band* band = &kBands[4];
    for (const Band& b : kBands) {
        if (pressure < b.below) {
            band = &b;
            break;
        }
    }
    put(r.p, "gTopSpeed", Value(r2(top)));
    put(r.p, "gOffRoad", Value(r2(top * band->offRoad)));
    put(r.p, "gAcceleration", Value(r2(hasMotiveAssembly ? r.accel(t) : 0.0)));
    put(r.p, "gDeceleration", Value(r2(20)));
    put(r.p, "gStability", Value(stabilityFor(r.w)));
    put(r.p, "gManeuverability", Value(r2(maneuverFor(t, r.w))));
    put(r.p, "gPressure", Value(r2(pressure)));
    put(r.p, "gPressureDescription", Value(std::string(band->name)));
}

void hovercraft(Run& r) {
    double lift = 20.0 * r.d.power;
    double t = r.thrust(2);
    bool hovers = lift >= r.w && lift > 0;
    double drag = r.d.area / 10.0;
    if (!hovers)
        r.advisory += "INSUFFICIENT LIFT. ";
    put(r.p, "staticlift", Value(r2(lift)));
    put(r.p, "hHoverAltitude", Value(r2(hovers ? std::min(5.0, 0.5 + lift / r.w - 1.0) : 0.0)));
    put(r.p, "hMotiveThrust", Value(r2(t)));
    put(r.p, "hTopSpeed", Value(r2(hovers ? speedFor(26, t, drag) : 0.0)));
    put(r.p, "hDrag", Value(r2(drag)));
    put(r.p, "hAcceleration", Value(r2(hovers ? r.accel(t) : 0.0)));
    put(r.p, "hDeceleration", Value(r2(5)));
    put(r.p, "hstability", Value(stabilityFor(r.w)));
    put(r.p, "hmaneuverability", Value(r2(std::clamp(0.1 + t / (2.0 * r.w), 0.05, 1.0))));
}

void magLev(Run& r) {
    double lift = 50.0 * r.d.power;
    double t = r.thrust(8);
    double drag = r.d.area / 20.0;
    double stall = lift >= r.w ? 0.0 : stallSpeed(r.w - lift, liftingArea(r.d));
    if (lift < r.w)
        r.advisory += "INSUFFICIENT LIFT. ";
    put(r.p, "mlMotiveThrust", Value(r2(t)));
    put(r.p, "staticlift", Value(r2(lift)));
    put(r.p, "mlTopSpeed", Value(r2(speedFor(26, t, drag))));
    put(r.p, "mlStallSpeed", Value(r2(stall)));
    put(r.p, "mlDrag", Value(r2(drag)));
    put(r.p, "mlAcceleration", Value(r2(r.accel(t))));
    put(r.p, "mlDeceleration", Value(r2(10)));
    put(r.p, "mlStability", Value(stabilityFor(r.w)));
    put(r.p, "mlManeuverability", Value(r2(maneuverFor(t, r.w))));
}

void water(Run& r) {
    double t = r.thrust(6);
    double drag = std::pow(r.w, 2.0 / 3.0) / 10.0;
    double top = speedFor(6, t, drag);
    double buoyancy = 62.4 * r.d.volume;
    if (r.w > buoyancy)
        r.advisory += "VEHICLE WILL SINK. ";
    double draft = std::cbrt(r.d.volume) * (buoyancy > 0 ? std::min(1.0, r.w / buoyancy) : 1.0);
    put(r.p, "wTotalAquaticThrust", Value(r2(t)));
    put(r.p, "wHydroDrag", Value(r2(drag)));
    put(r.p, "wTopSpeed", Value(r2(top)));
    put(r.p, "wHydrofoilSpeed", Value(0.0f));
    put(r.p, "wPlaningSpeed", Value(r2(t / r.w >= 0.1 ? 1.25 * top : 0.0)));
    put(r.p, "wAcceleration", Value(r2(r.accel(t))));
    put(r.p, "wDeceleration", Value(r2(5)));
    put(r.p, "wIDeceleration", Value(0.0f));
    put(r.p, "wStability", Value(stabilityFor(r.w)));
    put(r.p, "wManeuverability", Value(r2(maneuverFor(t, r.w))));
    put(r.p, "wDraft", Value(r2(draft)));
}

void submerged(Run& r) {
    double t = r.thrust(5);
    double drag = std::pow(r.w, 2.0 / 3.0) / 5.0;
    put(r.p, "suTotalAquaticThrust", Value(r2(t)));
    put(r.p, "suHydroDrag", Value(r2(drag)));
    put(r.p, "suTopSpeed", Value(r2(speedFor(6, t, drag))));
    put(r.p, "suAcceleration", Value(r2(r.accel(t))));
    put(r.p, "suDeceleration", Value(r2(5)));
    put(r.p, "suIDeceleration", Value(0.0f));
    put(r.p, "suStability", Value(stabilityFor(r.w)));
    put(r.p, "suManeuverability", Value(r2(maneuverFor(t, r.w))));
    put(r.p, "suDraft", Value(r2(std::cbrt(r.d.volume))));
    put(r.p, "suCrushDepth", Value(r2(r.d.area > 0 ? 100.0 * r.d.health / r.d.area : 0.0)));
}

void space(Run& r) {
    double t = r.thrust(2);
    double g = t / r.w;
    put(r.p, "sMotiveThrust", Value(r2(t)));
    put(r.p, "sAccelerationG", Value(r2(g)));
    put(r.p, "sAccelerationMPH", Value(r2(kMphPerSecondPerG * g)));
    put(r.p, "sTurnAroundTime", Value(r2(g > 0 ? 5.0 / std::sqrt(g) : 0.0)));
    put(r.p, "sManeuverability", Value(r2(g)));
    put(r.p, "sHyperSpeed", Value(0.0f));
    put(r.p, "sWarpSpeed", Value(0.0f));
    put(r.p, "sJumpDriveable", Value(false));
    put(r.p, "sTeleportationDriveable", Value(false));
}

Value calcPerformance(Component& p, const std::vector<Value>&) {
    const std::string type = p.text("PerformanceType");
    static const char* const kTypes[] = {"Air",   "Ground",    "Hovercraft", "Mag-Lev",
                                         "Water", "Submerged", "Space"};
    if (std::find_if(std::begin(kTypes), std::end(kTypes),
                     [&](const char* t) { return type == t; }) == std::end(kTypes))
        return {};
    Design d = designOf(p);
    Run r{p, d, operatingWeight(p, d), nonNegative(p, "PercentThrust", 1.0), {}};
    bool hasAssembly = !p.text("MotiveAssembly").empty();
    if (type == "Air" && !hasAssembly)
        r.advisory += "NO LANDING GEAR CHOSEN. ";
    if (type == "Ground" && !hasAssembly)
        r.advisory += "NO MOTIVE ASSEMBLY CHOSEN. ";
    if (!(d.power > 0))
        r.advisory += "NO POWER. ";
    if (type == "Air")
        air(r);
    else if (type == "Ground")
        ground(r, hasAssembly);
    else if (type == "Hovercraft")
        hovercraft(r);
    else if (type == "Mag-Lev")
        magLev(r);
    else if (type == "Water")
        water(r);
    else if (type == "Submerged")
        submerged(r);
    else
        space(r);
    p.set("Advisory", Value(r.advisory));
    return {};
}

// What the profile editor writes, with the values a new profile starts with.
const MemberBlock& profileInputs() {
    static const MemberBlock b = {
        Str("PerformanceType", "Ground"),
        Str("MotiveAssembly"),
        Str("MotiveAssemblyKey"),
        Int("AfterburnersOn", 1),
        Int("WheelsSkidsExtended"),
        Int("PopTurretsExtended"),
        Int("TreatTiltRotorsAsPropellers"),
        Dbl("PercentCrewWeight", 1.0),
        Dbl("PercentFuelWeight", 1.0),
        Dbl("PercentCargoWeight", 1.0),
        Dbl("PercentHardpointWeight", 1.0),
        Dbl("PercentThrust", 1.0),
        Dbl("PercentProvisionWeight", 1.0),
        Dbl("PercentAmmunitionWeight", 1.0),
        Dbl("percentAuxVehicleWeight", 1.0),
        Str("Advisory"),
        Arr(kMotiveSystems),
        Arr(kVTLiftKeys),
        Arr(kVTLiftPercents),
    };
    return b;
}

MemberDef result(MemberDef m) {
    return readOnly(std::move(m));
}

const MemberBlock& profileResults() {
    static const MemberBlock b = {
        result(Sng("staticlift")),
        // Air
        result(Sng("aMotiveThrust")),
        result(Sng("aDrag")),
        result(Sng("aTopSpeed")),
        result(Sng("aStallSpeed")),
        result(Sng("aAcceleration")),
        result(Sng("aDeceleration")),
        result(Sng("aManeuverability")),
        result(Int("aStability")),
        result(Lng("aTakeOffRun")),
        result(Lng("aLandingRun")),
        // Ground
        result(Sng("gTopSpeed")),
        result(Sng("gOffRoad")),
        result(Sng("gAcceleration")),
        result(Sng("gDeceleration")),
        result(Int("gStability")),
        result(Sng("gManeuverability")),
        result(Sng("gPressure")),
        result(Str("gPressureDescription")),
        // Hovercraft
        result(Sng("hHoverAltitude")),
        result(Sng("hMotiveThrust")),
        result(Sng("hTopSpeed")),
        result(Sng("hDrag")),
        result(Sng("hAcceleration")),
        result(Sng("hDeceleration")),
        result(Int("hstability")),
        result(Sng("hmaneuverability")),
        // Mag-Lev
        result(Sng("mlMotiveThrust")),
        result(Sng("mlTopSpeed")),
        result(Sng("mlStallSpeed")),
        result(Sng("mlDrag")),
        result(Sng("mlAcceleration")),
        result(Sng("mlDeceleration")),
        result(Int("mlStability")),
        result(Sng("mlManeuverability")),
        // Water
        result(Sng("wTotalAquaticThrust")),
        result(Sng("wHydroDrag")),
        result(Sng("wTopSpeed")),
        result(Sng("wHydrofoilSpeed")),
        result(Sng("wPlaningSpeed")),
        result(Sng("wAcceleration")),
        result(Sng("wDeceleration")),
        result(Sng("wIDeceleration")),
        result(Int("wStability")),
        result(Sng("wManeuverability")),
        result(Sng("wDraft")),
        // Submerged
        result(Sng("suTotalAquaticThrust")),
        result(Sng("suHydroDrag")),
        result(Sng("suTopSpeed")),
        result(Sng("suAcceleration")),
        result(Sng("suDeceleration")),
        result(Sng("suIDeceleration")),
        result(Int("suStability")),
        result(Sng("suManeuverability")),
        result(Sng("suDraft")),
        result(Sng("suCrushDepth")),
        // Space
        result(Sng("sMotiveThrust")),
        result(Sng("sAccelerationG")),
        result(Sng("sAccelerationMPH")),
        result(Sng("sTurnAroundTime")),
        result(Sng("sManeuverability")),
        result(Sng("sHyperSpeed")),
        result(Sng("sWarpSpeed")),
        result(Bool("sJumpDriveable")),
        result(Bool("sTeleportationDriveable")),
    };
    return b;
}

// The engine classes of the motive assemblies a profile runs on; legs and
// the body name theirs where they are defined. A flexibody moves on its own
// body, so its drivetrain reports the body's class.
void nameMotiveAssemblyClasses(KindTable& t) {
    struct Assembly {
        int16_t code;
        const char* cls;
    };
    static const Assembly kAssemblies[] = {{2, "clsSkid"}, {3, "clsWheel"}, {4, "clsTrack"},
                                           {5, "clsLeg"},  {1, "clsBody"},  {204, "clsBody"}};
    for (const Assembly& a : kAssemblies)
        t.forKinds({{a.code, a.code}}, [&](KindDef& k) {
            if (k.className.empty())
                k.cls(a.cls);
        });
}

} // namespace

void registerDesignKinds(KindTable& t) {
    nameMotiveAssemblyClasses(t);
    // A Submerged profile needs a submersible body; the profile editor
    // switches it on when it is off.
    t.forKinds({{1, 1}}, [](KindDef& body) { body.withMissing({Bool("Submersible")}); });
    t.kind(105, "weapon link")
        .as(KindRole::WeaponLink)
        .implements(EngineInterface::WeaponLink)
        .with({Arr(kWeaponKeys)})
        .method({"GetCurrentKeys", 0, 0, getKeys<kWeaponKeys>})
        .method({"AddKey", 1, 1, addKey<kWeaponKeys>})
        .method({"RemoveKey", 1, 1, removeKey<kWeaponKeys>});
    t.kind(999, "performance profile")
        .as(KindRole::Profile)
        .implements(EngineInterface::PerformanceProfile)
        .with(profileInputs())
        .with(profileResults())
        .method({"CalcPerformance", 0, 0, calcPerformance})
        .method({"GetCurrentKeys", 0, 0, getKeys<kMotiveSystems>})
        .method({"AddKey", 1, 1, addKey<kMotiveSystems>})
        .method({"RemoveKey", 1, 1, removeKey<kMotiveSystems>})
        .method({"AddVTLiftPercentage", 2, 2, addVTLiftPercentage});
}

} // namespace corvanta
