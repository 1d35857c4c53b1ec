// Members the propulsion and aerostatic-lift sheets read and write, added to
// kinds registered by the catalogue and program-made families.
//
// Settings are stored members. The figures these sheets show besides the
// standard ones are worked out on every read, from the settings and the
// standard figures of Rules.cpp; q is the Quantity where the kind has one,
// else 1. The model is as simple as the rules' own:
//
// Power        PowerReqt = the PowerConsumption figure.
// Drivetrains  MotiveThrust = 5 lbs per kW of MotivePower x q in the air,
//              6 lbs per kW in water; Lift = 20 lbs per kW of MotivePower
//              (rotor, tilt-rotor, ducted-fan and ornithopter drivetrains).
//              MotivePower starts at the kind's base power.
// Animals      MotivePower = 0.02 kW per point of BeastST x q; MotiveThrust =
//              4 lbs per point of BeastST x q; TotalHexes = Hexes x q; Move per
//              animal 8 for "Land Animal", 4 "Swimming Animal", 12 "Flying
//              Animal", 0 otherwise; Speed = 2 Move mph.
// Oars         MotiveThrust = 2 lbs per point of RowerST x q.
// Sails        MotiveThrust = 0.00256 v^2 lbs/sq ft x sail area x material:
//              v the wind in mph (calm 0, light air 2, light breeze 5, gentle
//              breeze 10, moderate breeze 15, fresh breeze 21, strong breeze
//              27, gale force winds 40), sail area 50 sq ft per cu ft of the
//              rig's Volume, material cloth 1, synthetic 1.25, bioplas 1.5.
// Solar sail   SurfaceArea is the sail's size in sq mi, kept apart from the
//              rules' area figure so a recalculation does not overwrite it;
//              Thrust = 5.2 lbs per sq mi / AUDistance^2 (0 at 0 AU or less).
// Thrust       MotiveThrust = DesiredThrust x q; FuelConsumption = the kind's
// engines      gph per lb x MotiveThrust; with Afterburner, ABThrust =
//              1.5 MotiveThrust and ABConsumption = 3 FuelConsumption (both 0
//              without); Output = the PowerOutput figure, PowerConsumed = the
//              PowerConsumption figure. The nuclear air ram's FuelConsumption
//              is its endurance, 2 (TL - 7) years, at least 1. The antimatter
//              rocket burns 0.00005 grams of antimatter per hour per lb
//              (FuelConsumption) and 6 gph of hydrogen per lb
//              (FuelConsumption2).
// Pulse drive  MotiveThrust = PulseRate x BombSize x 1,000,000 lbs x q;
//              ThrustTime = NumBombs / PulseRate seconds (0 at a rate of 0);
//              one bomb 50 + 200 kt lbs, $10,000 + $50,000 per kt, 1/50 cf per
//              lb; BombWeight, BombCost, BombVolume = one bomb x NumBombs x q.
// Lift and     Lift = DesiredLift x q; capacity = DesiredCapacity x q;
// capacity     SustainedPower = 10% of the PowerConsumption figure.

#include "Component.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"
#include "Rules.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace corvanta {

namespace {

double quantityOf(const Component& c) {
    if (!c.has("Quantity"))
        return 1.0;
    return std::max(0.0, c.number("Quantity", 1));
}

Value single(double v) {
    return Value(static_cast<float>(v));
}

// ---- power and motive power ----------------------------------------------

Value getOutput(const Component& c) {
    return Value(c.figure(member::PowerOutput));
}

bool isWaterDrive(int16_t datatype) {
    return datatype >= 211 && datatype <= 216;
}

Value getDriveThrust(const Component& c) {
    const double lbsPerKw = isWaterDrive(c.datatype()) ? 6.0 : 5.0;
    return single(lbsPerKw * c.number("MotivePower") * quantityOf(c));
}
Value getDriveLift(const Component& c) {
    return single(20.0 * c.number("MotivePower") * quantityOf(c));
}

// ---- animals and oars ----------------------------------------------------

Value getAnimalPower(const Component& c) {
    return single(0.02 * c.number("BeastST") * quantityOf(c));
}
Value getAnimalThrust(const Component& c) {
    return single(4.0 * c.number("BeastST") * quantityOf(c));
}
Value getTotalHexes(const Component& c) {
    return Value(roundLong(c.number("Hexes") * quantityOf(c)));
}
int16_t animalMove(const Component& c) {
    const std::string type = c.text("SubType");
    if (type == "Land Animal")
        return 8;
    if (type == "Swimming Animal")
        return 4;
    if (type == "Flying Animal")
        return 12;
    return 0;
}
Value getMove(const Component& c) {
    return Value(animalMove(c));
}
Value getSpeed(const Component& c) {
    return single(2.0 * animalMove(c));
}
Value getRowingThrust(const Component& c) {
    return single(2.0 * c.number("RowerST") * quantityOf(c));
}

// ---- sails ---------------------------------------------------------------

double windSpeed(const std::string& wind) {
    struct Wind {
        const char* name;
        double mph;
    };
    static const Wind kWinds[] = {
        {"calm", 0},           {"light air", 2},         {"light breeze", 5},
        {"gentle breeze", 10}, {"moderate breeze", 15},  {"fresh breeze", 21},
        {"strong breeze", 27}, {"gale force winds", 40},
    };
    for (const Wind& w : kWinds)
        if (equalsNoCase(wind, w.name))
            return w.mph;
    return 0;
}
double sailMaterial(const std::string& material) {
    if (equalsNoCase(material, "synthetic"))
        return 1.25;
    if (equalsNoCase(material, "bioplas"))
        return 1.5;
    return 1.0;
}
Value getSailThrust(const Component& c) {
    const double v = windSpeed(c.text("Wind"));
    const double area = 50.0 * c.figure(member::Volume);
    return single(0.00256 * v * v * area * sailMaterial(c.text("Material")));
}

// The solar sail's size is edited under the name of the area figure. The
// rules write that figure on every recalculation, so the size the user set
// is kept in a member of its own and read back from there.
constexpr const char* kSailSize = "SailSize";

Value getSailSize(const Component& c) {
    return c.get(kSailSize);
}
void keepSailSize(Component& c) {
    c.set(kSailSize, c.at(c.kind().figureIndex[member::SurfaceArea]));
}
Value getSolarThrust(const Component& c) {
    const double au = c.number("AUDistance");
    if (!(au > 0))
        return single(0);
    return single(5.2 * c.number(kSailSize) / (au * au));
}

// ---- thrust engines ------------------------------------------------------

struct ThrustEngine {
    int16_t datatype;
    float thrust;   // DesiredThrust to start with, lbs
    float gphPerLb; // fuel burnt per lb of thrust
};
constexpr ThrustEngine kThrustEngines[] = {
    {226, 1000, 0.15f},    {227, 1000, 0.09f}, {228, 1000, 0.25f}, {229, 1000, 0.075f},
    {230, 1000, 0.18f},    {231, 1000, 0},     {232, 10, 0},       {233, 100, 0},
    {234, 100, 0},         {235, 1000, 1.5f},  {236, 1000, 1.7f},  {237, 1000, 6},
    {238, 1000, 0.6f},     {239, 100, 6},      {240, 100, 2},      {241, 1000, 0.1f},
    {242, 1000, 0.00005f}, {244, 500, 0},
};

const ThrustEngine* thrustEngine(int16_t datatype) {
    for (const ThrustEngine& e : kThrustEngines)
        if (e.datatype == datatype)
            return &e;
    return nullptr;
}

double engineThrust(const Component& c) {
    return c.number("DesiredThrust") * quantityOf(c);
}
double engineFuel(const Component& c) {
    const ThrustEngine* e = thrustEngine(c.datatype());
    return e ? e->gphPerLb * engineThrust(c) : 0.0;
}
bool afterburnerOn(const Component& c) {
    return c.number("Afterburner") != 0;
}

Value getEngineThrust(const Component& c) {
    return single(engineThrust(c));
}
Value getFuelConsumption(const Component& c) {
    return single(engineFuel(c));
}
Value getHydrogenConsumption(const Component& c) {
    return single(6.0 * engineThrust(c));
}
Value getEndurance(const Component& c) {
    return single(std::max(1.0, 2.0 * (c.number("TL", 7) - 7)));
}
Value getABThrust(const Component& c) {
    return single(afterburnerOn(c) ? 1.5 * engineThrust(c) : 0.0);
}
Value getABConsumption(const Component& c) {
    return single(afterburnerOn(c) ? 3.0 * engineFuel(c) : 0.0);
}

// ---- the pulse drive -----------------------------------------------------

double bombWeight(const Component& c) {
    return 50.0 + 200.0 * c.number("BombSize");
}
double bombs(const Component& c) {
    return c.number("NumBombs") * quantityOf(c);
}
Value getPulseThrust(const Component& c) {
    return single(c.number("PulseRate") * c.number("BombSize") * 1.0e6 * quantityOf(c));
}
Value getThrustTime(const Component& c) {
    const double rate = c.number("PulseRate");
    return single(rate > 0 ? c.number("NumBombs") / rate : 0.0);
}
Value getBombWeight(const Component& c) {
    return single(bombWeight(c) * bombs(c));
}
Value getBombCost(const Component& c) {
    return single((10000.0 + 50000.0 * c.number("BombSize")) * bombs(c));
}
Value getBombVolume(const Component& c) {
    return single(bombWeight(c) / 50.0 * bombs(c));
}

// ---- lift and capacity ---------------------------------------------------

Value getLift(const Component& c) {
    return single(c.number("DesiredLift") * quantityOf(c));
}
Value getCapacity(const Component& c) {
    return single(c.number("DesiredCapacity") * quantityOf(c));
}
Value getSustainedPower(const Component& c) {
    return single(0.1 * c.figure(member::PowerConsumption));
}

// ---- member blocks -------------------------------------------------------

// A drive set by the power it delivers; it starts at the kind's base power.
MemberBlock motivePower(const KindDef& k) {
    const float power = k.figures.power > 0 ? k.figures.power : 1.0f;
    return {Sng("MotivePower", power)};
}

const MemberBlock& thrustSettings() {
    static const MemberBlock b = {Int("Quantity", 1), Bool("LiftEngine"), Bool("VectoredThrust")};
    return b;
}

void addAll(KindTable& t, std::initializer_list<KindRange> ranges, const MemberBlock& block) {
    t.forKinds(ranges, [&](KindDef& k) { k.with(block); });
}

void motivePowerKinds(KindTable& t) {
    const MemberBlock thrust = {computed(Sng("MotiveThrust"), getDriveThrust)};
    const MemberBlock lift = {computed(Sng("Lift"), getDriveLift)};
    // The leg motor and the ornithopter drivetrain are made by the program
    // with their legs and wings; they get the same members.
    t.forKinds({{201, 210}, {254, 254}}, [](KindDef& k) { k.with(motivePower(k)); });
    addAll(t, {{205, 210}}, thrust);
    addAll(t, {{205, 208}}, lift);
    addAll(t, {{206, 206}}, {Bool("TiltRotor")});
    addAll(t, {{209, 210}}, {Int("Quantity", 1)});
    addAll(t, {{210, 210}}, {Bool("HoverFan"), Bool("LiftEngine"), Bool("VectoredThrust")});
}

void waterAnimalAndSailKinds(KindTable& t) {
    t.forKinds({{211, 216}}, [](KindDef& k) {
        k.with({Int("Quantity", 1)})
            .with(motivePower(k))
            .with({computed(Sng("MotiveThrust"), getDriveThrust)});
    });

    struct Animal {
        int16_t datatype;
        const char* description;
        int16_t strength;
        int16_t hexes;
    };
    for (const Animal& a : {Animal{217, "draft horse", 40, 2}, Animal{218, "ox", 50, 2},
                            Animal{219, "sled dog", 10, 1}, Animal{220, "animal", 20, 1}}) {
        if (!t.find(a.datatype))
            continue;
        t.extend(a.datatype)
            .with({
                Str("SubType", "Land Animal"),
                Str("AnimalDescription", a.description),
                Int("BeastST", a.strength),
                Int("Hexes", a.hexes),
                Int("Quantity", 1),
                computed(Sng("MotivePower"), getAnimalPower),
                computed(Sng("MotiveThrust"), getAnimalThrust),
                computed(Lng("TotalHexes"), getTotalHexes),
                computed(Int("Move"), getMove),
                computed(Sng("Speed"), getSpeed),
            });
    }

    t.forKinds({{221, 221}}, [](KindDef& k) {
        k.with({Int("Quantity", 1), Int("RowerST", 10),
                computed(Sng("MotiveThrust"), getRowingThrust)});
    });

    addAll(t, {{222, 223}, {255, 256}, {260, 260}},
           {Str("Material", "cloth"), Str("Wind", "calm"),
            computed(Sng("MotiveThrust"), getSailThrust)});

    t.forKinds({{224, 224}}, [](KindDef& k) {
        MemberDef size = Sng("SurfaceArea", 1.0f);
        size.getter = getSailSize;
        size.after = keepSailSize;
        k.with({size, Sng(kSailSize, 1.0f, Unlisted), Sng("AUDistance", 1.0f),
                computed(Sng("Thrust"), getSolarThrust)});
    });
}

void thrustEngineKinds(KindTable& t) {
    for (const ThrustEngine& e : kThrustEngines) {
        if (!t.find(e.datatype))
            continue;
        t.extend(e.datatype)
            .with(thrustSettings())
            .with({Sng("DesiredThrust", e.thrust), computed(Sng("MotiveThrust"), getEngineThrust)});
    }
    const MemberBlock powerOutput = {computed(Sng("Output"), getOutput),
                                     computed(Sng("PowerConsumed"), rules::powerRequirement)};
    addAll(t, {{226, 231}}, powerOutput);
    addAll(t, {{226, 230}},
           {Bool("Afterburner"), computed(Sng("FuelConsumption"), getFuelConsumption),
            computed(Sng("ABThrust"), getABThrust),
            computed(Sng("ABConsumption"), getABConsumption)});
    addAll(t, {{231, 231}}, {computed(Sng("FuelConsumption"), getEndurance)});
    addAll(t, {{235, 242}}, {computed(Sng("FuelConsumption"), getFuelConsumption)});
    addAll(t, {{242, 242}}, {computed(Sng("FuelConsumption2"), getHydrogenConsumption)});
    addAll(t, {{244, 244}}, {Sng("BurnTime", 1.0f)});

    addAll(t, {{243, 243}},
           {Int("Quantity", 1), Sng("PulseRate", 1.0f), Sng("BombSize", 0.1f), Int("NumBombs", 100),
            Bool("LiftEngine"), computed(Sng("MotiveThrust"), getPulseThrust),
            computed(Sng("ThrustTime"), getThrustTime), computed(Sng("BombWeight"), getBombWeight),
            computed(Sng("BombCost"), getBombCost), computed(Sng("BombVolume"), getBombVolume)});
}

void liftAndCapacityKinds(KindTable& t) {
    addAll(t, {{225, 225}, {250, 250}},
           {Int("Quantity", 1), Sng("DesiredLift", 1000.0f), computed(Sng("Lift"), getLift)});
    struct Capacity {
        int16_t datatype;
        float desired; // tons, warp thrust factor, or lbs for transport weight
    };
    for (const Capacity& k :
         {Capacity{245, 10}, Capacity{246, 10}, Capacity{247, 1}, Capacity{248, 10},
          Capacity{249, 1000}, Capacity{258, 1000}, Capacity{259, 1000}}) {
        if (!t.find(k.datatype))
            continue;
        t.extend(k.datatype)
            .with({Int("Quantity", 1), Sng("DesiredCapacity", k.desired),
                   computed(Sng("capacity"), getCapacity)});
    }
    addAll(t, {{245, 245}}, {computed(Sng("SustainedPower"), getSustainedPower)});
    // The lifting gases are set by the lift they give; they have no tech level.
    addAll(t, {{251, 253}}, {Sng("Lift", 1000.0f)});
}

} // namespace

// Drivetrains, engines and lift are sized by their setting: the power, thrust,
// lift or capacity asked for scales the kind's base figures (the rules read
// SizeFactor like a second quantity).
Value getSizeFactor(const Component& c) {
    for (const char* setting : {"MotivePower", "DesiredThrust", "DesiredLift", "DesiredCapacity"})
        if (c.has(setting))
            return Value(static_cast<float>(rules::settingRatio(c, setting)));
    return Value(1.0f);
}

void registerPropulsionMembers(KindTable& t) {
    // Every kind but the lifting gases has a tech level; animals have no
    // ruggedizing or DR, sails no ruggedizing.
    addAll(t, {{201, 250}, {254, 256}, {258, 260}}, {Int("TL", 7)});
    addAll(t, {{201, 216}, {221, 221}, {224, 250}, {254, 254}, {258, 259}}, {Bool("Ruggedized")});
    addAll(t, {{201, 216}, {221, 250}, {254, 256}, {258, 260}}, {Int("DR")});
    addAll(t, {{201, 260}}, {computed(Sng("PowerReqt"), rules::powerRequirement)});
    motivePowerKinds(t);
    waterAnimalAndSailKinds(t);
    thrustEngineKinds(t);
    liftAndCapacityKinds(t);
    addAll(t, {{201, 216}, {225, 250}, {254, 254}, {258, 259}},
           {computed(Sng("SizeFactor", 1.0f), getSizeFactor, Unlisted)});
}

} // namespace corvanta
