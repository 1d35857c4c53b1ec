// Members the power sheets read and write, added to kinds registered
// by the catalogue and structure families.
//
// Power plants and fuel stores are sized by a setting: the output the user
// asks for, the energy a battery stores, a store's capacity. Each kind's
// default setting is the size its base figures describe; `SizeFactor` (read
// by the rules like a second quantity) scales the base figures with the
// setting, so a 100 kW engine weighs, costs and produces twice what a 50 kW
// one does. The statistics below are this engine's own simple figures:
//   fuel consumption  = output (kW) * the fuel's use per kWh (gallons; cubic
//                       feet for coal and wood)
//   LOX consumption   = 1.5 * fuel consumption, closed cycle only
//   fuel rods         = one per started 500 kW of output, $25,000 each
//   stored fuel       = capacity * the fuel's weight and price per unit

#include "Component.h"
#include "DesignEngine.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace corvanta {

namespace {

// ---- which kind is which --------------------------------------------------

constexpr int16_t kMuscleGenerator = 401;
constexpr int16_t kFissionReactor = 426;
constexpr int16_t kClockworkSpring = 444;
constexpr int16_t kPowerPlantLink = 419;
constexpr int16_t kAntimatterBottle = 473;

bool in(int16_t d, std::initializer_list<KindRange> ranges) {
    for (const KindRange& r : ranges)
        if (r.contains(d))
            return true;
    return false;
}

// Engines whose output the user sets before the fuel modifies it.
bool isFuelChoiceEngine(int16_t d) {
    return in(d, {{406, 414}, {416, 417}, {474, 480}});
}
// Batteries, cells, flywheels and springs: set by the energy they store.
bool isEnergyStore(int16_t d) {
    return in(d, {{444, 449}});
}
bool isBunker(int16_t d) {
    return in(d, {{450, 451}});
}
// What the power plant link and the boost work with.
bool isCombustionEngine(int16_t d) {
    return isFuelChoiceEngine(d) || d == 420 || d == 422;
}

// ---- fuels ------------------------------------------------------------------

// Use per kWh of the power systems' fuels.
double fuelUse(std::string_view fuel) {
    struct Row {
        const char* name;
        double use;
    };
    static constexpr Row kRows[] = {
        {"coal", 0.03},         {"wood", 0.12},    {"diesel fuel", 0.07}, {"gasoline", 0.09},
        {"aviation gas", 0.09}, {"jet fuel", 0.1}, {"alcohol", 0.13},     {"ethanol", 0.13},
        {"methanol", 0.17},     {"propane", 0.12}, {"hydrogen", 0.3},
    };
    for (const Row& r : kRows)
        if (equalsNoCase(fuel, r.name))
            return r.use;
    return 0.1;
}

// What a unit of stored fuel weighs (lbs), costs ($) and how readily it burns.
struct StoredFuel {
    const char* name;
    double weight;
    double price;
    int16_t fire;
};

constexpr StoredFuel kTankFuels[] = {
    {"ethanol", 6.6, 2, 12},     {"methanol", 6.6, 1.5, 12}, {"aviation gas", 6, 4, 13},
    {"cadmium", 72, 50, 0},      {"diesel", 7, 2.5, 10},     {"gasoline", 6, 3, 13},
    {"jet fuel", 6.7, 3.5, 11},  {"rocket fuel", 8, 10, 14}, {"water", 8.3, 0, 0},
    {"hydrogen", 0.6, 5, 14},    {"metal/LOX", 9.5, 20, 14}, {"oxygen (LOX)", 9.5, 1, 14},
    {"propane/LNG", 4.2, 2, 13},
};
constexpr StoredFuel kCoal = {"coal", 50, 2, 8};                            // per cubic foot
constexpr StoredFuel kWood = {"wood", 25, 1, 9};                            // per cubic foot
constexpr StoredFuel kAntimatter = {"antimatter", 1 / 453.59237, 10000, 0}; // per gram

const StoredFuel& storedFuel(const Component& c) {
    const int16_t d = c.datatype();
    if (d == 450)
        return kCoal;
    if (d == 451)
        return kWood;
    if (d == kAntimatterBottle)
        return kAntimatter;
    const std::string fuel = c.text("Fuel");
    for (const StoredFuel& f : kTankFuels)
        if (equalsNoCase(fuel, f.name))
            return f;
    return kTankFuels[5]; // a name this engine does not know counts as gasoline
}

// The capacity the store's base figures describe (its default setting).
float defaultCapacity(int16_t d) {
    if (isBunker(d))
        return 10.0f; // cubic feet
    if (d == kAntimatterBottle)
        return 50.0f; // grams
    return 20.0f;     // gallons
}

// ---- getters ----------------------------------------------------------------

float finiteOr(double v, float fallback) {
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

float output(const Component& c) {
    return c.figure(member::PowerOutput);
}

Value getSizeFactor(const Component& c) {
    const int16_t d = c.datatype();
    const double base = c.kind().figures.output;
    double setting = 0, size = 0;
    if (d == kMuscleGenerator) {
        setting = c.number("MaxOutput");
        size = base;
    } else if (isFuelChoiceEngine(d)) {
        setting = c.number("UnModifiedOutput");
        size = base;
    } else if (isEnergyStore(d)) {
        setting = c.number("DesiredOutput");
        size = base * 3600; // one hour at the base output
    } else if (c.has("capacity")) {
        setting = c.number("capacity");
        size = defaultCapacity(d);
    } else {
        setting = c.number("DesiredOutput");
        size = base;
    }
    if (!(size > 0))
        return Value(1.0f);
    return Value(std::max(0.0f, finiteOr(setting / size, 1.0f)));
}

Value getFuelConsumption(const Component& c) {
    // Fuel cells and the MHD turbine run on hydrogen.
    std::string fuel = c.has("FuelType") ? c.text("FuelType") : std::string("hydrogen");
    return Value(finiteOr(output(c) * fuelUse(fuel), 0.0f));
}

Value getLOXConsumption(const Component& c) {
    if (c.number("ClosedCycle") == 0)
        return Value(0.0f);
    return Value(1.5f * getFuelConsumption(c).toSingle());
}

int16_t fuelRods(const Component& c) {
    const float kw = output(c);
    return kw > 0 ? roundInteger(std::ceil(kw / 500.0)) : int16_t{0};
}

Value getFuelRods(const Component& c) {
    return Value(fuelRods(c));
}

Value getFuelRodCost(const Component& c) {
    return Value(25000.0f * fuelRods(c));
}

// Years a reactor runs before it needs new fuel.
Value getEndurance(const Component& c) {
    switch (c.datatype()) {
    case 426:
        return Value(2.0f);
    case 427:
        return Value(25.0f);
    case 428:
        return Value(50.0f);
    case 429:
        return Value(1.0f);
    case 430:
        return Value(100.0f);
    case 431:
        return Value(10.0f);
    case 432:
        return Value(1000.0f);
    default:
        return Value(0.0f);
    }
}

// The motor that rewinds a spring; none when it is wound by hand.
Value getMotorST(const Component& c) {
    if (c.number("PoweredRewinder") == 0)
        return Value(int16_t{0});
    const double stored = c.number("DesiredOutput") * std::max(0.0, c.number("Quantity", 1));
    return Value(std::max<int16_t>(1, roundInteger(std::sqrt(std::max(0.0, stored)))));
}

Value getStoredFuelWeight(const Component& c) {
    return Value(finiteOr(c.number("capacity") * storedFuel(c).weight, 0.0f));
}

Value getStoredFuelCost(const Component& c) {
    return Value(finiteOr(c.number("capacity") * storedFuel(c).price, 0.0f));
}

Value getFuelFire(const Component& c) {
    return Value(storedFuel(c).fire);
}

// How much the tank itself adds to the fire risk of a hit.
Value getTankFire(const Component& c) {
    switch (c.datatype()) {
    case 453:
        return Value(int16_t{1});
    case 454:
        return Value(int16_t{2});
    case 455:
        return Value(int16_t{-2});
    case 456:
        return Value(int16_t{-1});
    case 457:
        return Value(int16_t{1});
    default:
        return Value(int16_t{0});
    }
}

// The names of the design's combustion engines, after "none".
Value fillCombustionEngineList(Component& c, const std::vector<Value>&) {
    StringArray names = {"none"};
    for (const Component& other : c.engine().components())
        if (isCombustionEngine(other.datatype()))
            names.push_back(other.text("CustomDescription"));
    return Value(std::move(names));
}

// ---- member blocks ----------------------------------------------------------

void powerSystem(KindDef& k) {
    k.with({Int("TL", 7), Int("Quantity", 1), Bool("Ruggedized"), Int("DR")});
}

void withSizeFactor(KindDef& k) {
    MemberDef size = computed(Sng("SizeFactor", 1.0f), getSizeFactor);
    size.flags |= Unlisted;
    k.with({size});
}

// The output setting, by default the kind's base output.
MemberDef outputSetting(const KindDef& k, const char* name) {
    return Sng(name, k.figures.output);
}

} // namespace

void registerPowerMembers(KindTable& t) {
    // Power systems set by an output or a stored energy.
    t.forKinds({{401, 414}, {416, 417}, {420, 433}, {435, 449}, {474, 480}}, [](KindDef& k) {
        powerSystem(k);
        withSizeFactor(k);
    });
    t.forKinds({{kMuscleGenerator, kMuscleGenerator}}, [](KindDef& k) {
        k.with({outputSetting(k, "MaxOutput"), Int("CombinedST", 10)});
    });

    t.forKinds({{402, 405}, {420, 433}, {435, 443}},
               [](KindDef& k) { k.with({outputSetting(k, "DesiredOutput")}); });
    t.forKinds({{444, 449}},
               [](KindDef& k) { k.with({Sng("DesiredOutput", k.figures.output * 3600)}); });
    t.forKinds({{406, 414}, {416, 417}, {474, 480}},
               [](KindDef& k) { k.with({outputSetting(k, "UnModifiedOutput")}); });

    // Fuel types, each kind's first choice by default.
    t.forKinds({{402, 405}}, [](KindDef& k) { k.with({Str("FuelType", "coal")}); });
    t.forKinds({{406, 406}, {408, 409}, {420, 420}, {422, 422}, {474, 476}},
               [](KindDef& k) { k.with({Str("FuelType", "gasoline")}); });
    t.forKinds({{412, 414}, {416, 417}},
               [](KindDef& k) { k.with({Str("FuelType", "diesel fuel")}); });
    t.forKinds({{407, 407}, {410, 411}, {477, 479}},
               [](KindDef& k) { k.with({Str("FuelType", "aviation gas")}); });
    t.forKinds({{480, 480}}, [](KindDef& k) { k.with({Str("FuelType", "hydrogen")}); });

    t.forKinds({{420, 425}}, [](KindDef& k) { k.with({Bool("ClosedCycle")}); });
    t.forKinds({{402, 414}, {416, 417}, {420, 425}, {474, 480}},
               [](KindDef& k) { k.with({computed(Sng("FuelConsumption"), getFuelConsumption)}); });
    t.forKinds({{420, 425}},
               [](KindDef& k) { k.with({computed(Sng("LOXConsumption"), getLOXConsumption)}); });
    t.forKinds({{kFissionReactor, kFissionReactor}}, [](KindDef& k) {
        k.with({computed(Int("FuelConsumption"), getFuelRods),
                computed(Sng("FuelCost"), getFuelRodCost)});
    });
    t.forKinds({{426, 432}},
               [](KindDef& k) { k.with({computed(Sng("Endurance"), getEndurance)}); });
    t.forKinds({{433, 433}, {435, 436}}, [](KindDef& k) { k.with({Sng("MagicCost")}); });
    t.forKinds({{kClockworkSpring, kClockworkSpring}}, [](KindDef& k) {
        k.with({Bool("PoweredRewinder"), computed(Int("MotorST"), getMotorST)});
    });
    t.forKinds({{448, 449}}, [](KindDef& k) { k.with({Str("celltype", "custom")}); });

    // The boost and the power plant link.
    t.forKinds({{418, 419}}, [](KindDef& k) { k.with({Bool("Ruggedized"), Int("DR")}); });
    t.forKinds({{418, 418}}, [](KindDef& k) { k.with({Int("MaxBoostLength", 30, ReadOnly)}); });
    t.forKinds({{kPowerPlantLink, kPowerPlantLink}}, [](KindDef& k) {
        k.with({Str("PowerPlants", "none")});
        k.method(MethodDef{"FillCombustionEngineList", 0, 0, fillCombustionEngineList});
    });

    // Fuel stores.
    t.forKinds({{450, 457}, {kAntimatterBottle, kAntimatterBottle}}, [](KindDef& k) {
        k.with({Int("TL", 7), Sng("capacity", defaultCapacity(k.datatype)), Bool("Ruggedized"),
                Int("DR")});
        withSizeFactor(k);
        k.with({computed(Sng("FuelCost"), getStoredFuelCost),
                computed(Sng("FuelWeight"), getStoredFuelWeight)});
    });
    // What a bunker or bottle holds is fixed by its kind.
    t.forKinds({{450, 450}}, [](KindDef& k) { k.with({Str("Fuel", "coal", ReadOnly)}); });
    t.forKinds({{451, 451}}, [](KindDef& k) { k.with({Str("Fuel", "wood", ReadOnly)}); });
    t.forKinds({{kAntimatterBottle, kAntimatterBottle}}, [](KindDef& k) {
        k.with({Str("Fuel", "antimatter", ReadOnly), Int("FailSafePoints")});
    });
    t.forKinds({{452, 457}}, [](KindDef& k) {
        k.with({Str("Fuel", "gasoline"), computed(Int("Fire"), getTankFire),
                computed(Int("FuelFire"), getFuelFire)});
    });
}

} // namespace corvanta
