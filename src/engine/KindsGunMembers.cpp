// Members of the guns, the muscle-powered weapons, the weapon bays and
// hardpoints, the ammunition and the weapon accessories, added to kinds
// registered by the catalogue family.
//
// The weapon figures are computed on every read from the weapon's own
// settings (a simplified model, like the rule arithmetic):
// Guns         bore b (mm); energy e = barrel x power option x technology x
//              advanced option (x 0.7 recoilless), where barrel runs 0.7
//              ("extremely short") .. 1.0 ("medium") .. 1.3, power option
//              1 / 0.8 / 0.6, technology 1 (conventional), 1.5 electromag,
//              2 gravitic; liquid propellant 1.1, electrothermal 1.25.
//              Damage 1 = round(0.4 b e x ammunition factor) dice;
//              1/2 damage = round(30 b e), x 1.2 unless smoothbore;
//              max range = 5 x 1/2 damage; accuracy = 5 + barrel step
//              (0..6) + 2 unless smoothbore + quality; snap shot = 9 +
//              barrel step + b / 25; weight per shot = 0.5 (b / 10)^3 lbs
//              (lighter caseless, plastic-cased or low-powered), volume per
//              shot = weight / 50, cost per shot = 4 x weight x ammunition
//              cost factor. Malfunction steps "14".."17", "ver.", "crit."
//              by tech level, one up for reliable, one down for cheap.
// Muscle       strength s, mechanism m (spring 1, torsion 1.3,
//              counterweight 1.6): bolts do round(s m / 8) dice impaling,
//              stones round(s m / 6) dice crushing; ranges follow s m.
// Ammunition   the per-shot figures are the magazine's own figures divided
//              by its number of shots; its type is the weapon's.

#include "Component.h"
#include "DesignEngine.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"
#include "Rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace corvanta {

namespace {

// ---- shared -------------------------------------------------------------

std::string dice(double n) {
    // Rounds to whole dice and never goes below one, so the weakest weapon still shows "1d". A 20
    // mm gun of energy 1.0 with solid shot gives 0.4 x 20 = 8, shown as "8d".
    return std::to_string(std::max<int>(1, roundInteger(n))) + "d";
}

bool isOn(const Component& c, std::string_view name) {
    return c.number(name, 0) != 0;
}

// Ordered from worst to best. The index is the step that malfunction() receives, so a new entry
// must keep the order, and the clamp there must grow with the table.
const char* const kMalfunctionSteps[] = {"14", "15", "16", "17", "ver.", "crit."};

// The clamp lets callers add bonuses and penalties freely without leaving the table: step -2 reads
// "14" and step 6 reads "crit.".
std::string malfunction(int step) {
    return kMalfunctionSteps[std::clamp(step, 0, 5)];
}

// Matches the whole quality text. "cheap" costs a point here and in qualityReliability, while each
// "fine" text helps only the figure named in its brackets. Any other text changes nothing.
int qualityAccuracy(const std::string& quality) {
    if (quality == "cheap")
        return -1;
    if (quality == "fine (accurate)")
        return 1;
    if (quality == "very fine (accurate)")
        return 2;
    return 0;
}

int qualityReliability(const std::string& quality) {
    if (quality == "cheap")
        return -1;
    if (quality == "fine (reliable)")
        return 1;
    return 0;
}

// ---- guns ---------------------------------------------------------------

const char* const kBarrels[] = {"extremely short", "very short",    "short", "medium", "long",
                                "very long",       "extremely long"};

// Returns the index into kBarrels, 0 to 6, which energy, accuracy and snap shot all build on.
// Reordering the table would change all three. A text not in the table counts as step 3, "medium".
int barrelStep(const Component& c) {
    std::string barrel = c.text("Barrel", "medium");
    for (int i = 0; i < 7; ++i)
        if (barrel == kBarrels[i])
            return i;
    return 3;
}

// minTL and minBore only decide what gunAmmunitionList offers. The figures do not check them, so a
// type already chosen keeps its effect if the tech level or bore is lowered later.
struct Ammunition {
    const char* name;
    int minTL;
    float minBore;     // mm
    double damage1;    // x the gun's dice
    const char* type1; // damage types
    const char* type2; // "none": no second damage
    double damage2;    // x 0.4 bore, whatever the gun's energy
    double costFactor; // x the solid shot's cost
};

// The solid shot must stay in the first row: ammunitionOf falls back to row 0, and the cost
// factors are relative to it.
const Ammunition kAmmunition[] = {
    {"solid", 0, 0, 1.0, "imp.", "none", 0, 1},      {"APHC", 6, 0, 1.25, "imp.", "none", 0, 2},
    {"HE", 6, 20, 0.5, "cr. ex.", "none", 0, 3},     {"APDS", 7, 0, 1.5, "imp.", "none", 0, 4},
    {"HEAT", 7, 20, 0.5, "imp.", "cr. ex.", 1.5, 5}, {"APFSDS", 8, 0, 2.0, "imp.", "none", 0, 6},
};

// The floor of 0.1 mm keeps a zero or negative setting from giving zero or negative weight, range
// and cost.
float boreOf(const Component& c) {
    return std::max(0.1f, static_cast<float>(c.number("BoreSize", 10)));
}

// An unknown ammunition text counts as solid shot.
const Ammunition& ammunitionOf(const Component& c) {
    std::string chosen = c.text("AmmunitionType", "solid");
    for (const Ammunition& a : kAmmunition)
        if (chosen == a.name)
            return a;
    return kAmmunition[0];
}

// This is also the default Technology in addGunMembers, so a fresh gun gets neither the 1.2 range
// factor nor the 2 points of accuracy.
bool isSmoothbore(const Component& c) {
    return c.text("Technology") == "conventional smoothbore";
}

// All factors multiply, so their order does not matter. A long barrel (0.7 + 0.4 = 1.1),
// low-powered (0.8) and electromag (1.5) gives 1.32. Caseless and plastic-cased ammunition leave
// the energy alone and act only in weightPerShot.
double energyOf(const Component& c) {
    double e = 0.7 + 0.1 * barrelStep(c);
    std::string power = c.text("PowerOption", "normal");
    if (power == "low-powered")
        e *= 0.8;
    else if (power == "extra-low-powered")
        e *= 0.6;
    std::string tech = c.text("Technology");
    if (tech == "electromag")
        e *= 1.5;
    else if (tech == "gravitic")
        e *= 2.0;
    std::string advanced = c.text("AdvancedOption", "none");
    if (advanced == "liquid propellant")
        e *= 1.1;
    else if (advanced == "electrothermal")
        e *= 1.25;
    if (isOn(c, "Recoiless"))
        e *= 0.7;
    return e;
}

// Weight grows with the cube of the bore, so doubling the bore makes a shot eight times heavier:
// 10 mm gives 0.5 lbs, 20 mm gives 4. Caseless brings the 20 mm shot to 2.8 lbs, and low power on
// top of that to 2.38. Loaders, volume and cost per shot all derive from this figure.
double weightPerShot(const Component& c) {
    double scale = boreOf(c) / 10.0;
    double w = 0.5 * scale * scale * scale;
    std::string advanced = c.text("AdvancedOption", "none");
    if (advanced == "caseless")
        w *= 0.7;
    else if (advanced == "plastic-cased ammunition")
        w *= 0.85;
    std::string power = c.text("PowerOption", "normal");
    if (power == "low-powered")
        w *= 0.85;
    else if (power == "extra-low-powered")
        w *= 0.7;
    return w;
}

// Keeps the table's order. At TL 7 a 10 mm gun is offered solid, APHC and APDS; HE and HEAT join
// at 20 mm, and APFSDS needs TL 8.
Value gunAmmunitionList(Component& c, const std::vector<Value>&) {
    double tl = c.number("TL", 7);
    float bore = boreOf(c);
    StringArray out;
    for (const Ammunition& a : kAmmunition)
        if (tl >= a.minTL && bore >= a.minBore)
            out.emplace_back(a.name);
    return Value(std::move(out));
}

// Only kinds above 125 get this method, so the default case serves 128. Electric drive adds faster
// rates to the lists of 126 and 127 and removes none, so a rate chosen before switching it on
// remains in the list.
Value gunRoFList(Component& c, const std::vector<Value>&) {
    bool electric = isOn(c, "Electric");
    switch (c.datatype()) {
    case 126:
        return electric ? Value(StringArray{"4", "6", "8", "10", "12", "15", "20"})
                        : Value(StringArray{"4", "6", "8", "10", "12"});
    case 127:
        return electric ? Value(StringArray{"3", "4", "5", "6", "8", "10", "12"})
                        : Value(StringArray{"3", "4", "5", "6", "8"});
    default:
        return Value(StringArray{"10", "20", "30", "50", "100"});
    }
}

Value getGunMalfunction(const Component& c) {
    double tl = c.number("TL", 7);
    // TL 3 or less starts at "14", TL 5 at "16", and TL 7 or more at "ver.". A fractional tech
    // level is cut down to the whole step.
    int step = tl <= 3 ? 0 : tl >= 7 ? 4 : static_cast<int>(tl) - 3;
    step += qualityReliability(c.text("Quality"));
    if (isOn(c, "Reliable"))
        ++step;
    std::string advanced = c.text("AdvancedOption", "none");
    if (advanced == "liquid propellant" || advanced == "electrothermal")
        --step;
    // The step is clamped only here, after all changes are summed. At TL 7, "fine (reliable)",
    // Reliable and liquid propellant give 4 + 1 + 1 - 1 = 5, "crit."; clamping after each change
    // would give a lower step.
    return Value(malfunction(step));
}

Value getGunTypeDamage1(const Component& c) {
    return Value(ammunitionOf(c).type1);
}
Value getGunDamage1(const Component& c) {
    // A 20 mm gun with a medium barrel firing APDS gives 0.4 x 20 x 1.0 x 1.5 = 12, shown as
    // "12d".
    return Value(dice(0.4 * boreOf(c) * energyOf(c) * ammunitionOf(c).damage1));
}
Value getGunTypeDamage2(const Component& c) {
    return Value(ammunitionOf(c).type2);
}
Value getGunDamage2(const Component& c) {
    const Ammunition& a = ammunitionOf(c);
    // Without this test dice() would raise the zero to "1d" and show damage the shot does not do.
    // The string_view makes the comparison look at the text and not at the pointers.
    if (std::string_view(a.type2) == "none")
        return Value("");
    // Energy is left out on purpose of the table's damage2 factor: HEAT from a 20 mm gun gives 0.4
    // x 20 x 1.5 = 12 dice with any barrel or power option.
    return Value(dice(0.4 * boreOf(c) * a.damage2));
}

// Returned unrounded because getGunMaxRange multiplies it by five. A value of 100.4 shows as 100
// with a maximum range of 502, not 500. A 20 mm gun of energy 1.0 reaches 600 as a smoothbore and
// 720 otherwise.
double halfDamageOf(const Component& c) {
    return 30.0 * boreOf(c) * energyOf(c) * (isSmoothbore(c) ? 1.0 : 1.2);
}
Value getGunHalfDamage(const Component& c) {
    return Value(roundLong(halfDamageOf(c)));
}
Value getGunMaxRange(const Component& c) {
    return Value(roundLong(5 * halfDamageOf(c)));
}
Value getGunAccuracy(const Component& c) {
    // A fresh gun has 5 + 3 + 0 + 0 = 8. The settings can take the result from 3 (extremely short,
    // smoothbore, cheap, recoilless) to 15.
    int acc = 5 + barrelStep(c) + (isSmoothbore(c) ? 0 : 2) + qualityAccuracy(c.text("Quality"));
    if (isOn(c, "Recoiless"))
        --acc;
    return Value(static_cast<int16_t>(acc));
}
Value getGunSnapShot(const Component& c) {
    // The floor makes only full 25 mm of bore count: with a medium barrel, 20 mm gives 9 + 3 + 0 =
    // 12 and 50 mm gives 14.
    return Value(roundInteger(9 + barrelStep(c) + std::floor(boreOf(c) / 25.0)));
}

// The rate of fire of the guns that do not choose one.
Value getGunSRoF(const Component& c) {
    // Matters only for 124 and for the default case, which is 125, since addGunMembers attaches
    // this getter to kinds up to 125.
    bool electric = isOn(c, "Electric");
    switch (c.datatype()) {
    case 119:
        return Value("1/20");
    case 120:
        return Value("1/4");
    case 121:
        return Value("1");
    case 122:
        return Value("3");
    case 123: {
        // Cranked by hand: the better the operator, the faster.
        int rof = std::clamp<int>(roundInteger(c.number("DXPlusSkill", 12) / 2), 1, 20);
        // DXPlusSkill 12 gives 6 shots. The clamp keeps the rate at 1 for very low values and at
        // 20 from 40 upwards.
        return Value(std::to_string(rof));
    }
    case 124:
        return Value(electric ? "1" : "1/2");
    default:
        return Value(electric ? "3" : "2");
    }
}

Value getGunShots(const Component& c) {
    switch (c.datatype()) {
    case 119:
    case 120:
    case 122:
        // Cylinders is declared as text and read here as a number. The minimum of 1 covers a zero
        // or negative entry.
        return Value(roundInteger(std::max(1.0, c.number("Cylinders", 1))));
    case 121:
        return Value(int16_t{isOn(c, "BoxMagazine") ? int16_t{10} : int16_t{5}});
    case 123:
        return Value(int16_t{30});
    case 124:
        return Value(int16_t{5});
    case 125:
        return Value(int16_t{10});
    case 126:
        return Value(int16_t{30});
    case 127:
        return Value(int16_t{50});
    default:
        return Value(int16_t{100});
    }
}

Value getGunLoaders(const Component& c) {
    if (c.datatype() >= 124)
        return Value(int16_t{0}); // loaded by the mechanism
    // Uses the weight of a single shot, so ammunition options can save a loader. A normal 60 mm
    // shot weighs 108 lbs and needs two; caseless it weighs 75.6 and needs one.
    double w = weightPerShot(c);
    return Value(int16_t{w > 100 ? int16_t{2} : w > 20 ? int16_t{1} : int16_t{0}});
}

Value getGunWPS(const Component& c) {
    return Value(static_cast<float>(weightPerShot(c)));
}
Value getGunVPS(const Component& c) {
    return Value(static_cast<float>(weightPerShot(c) / 50.0));
}
Value getGunCPS(const Component& c) {
    // A 20 mm solid shot of 4 lbs costs 4 x 4 x 1 = 16, and the same shot as HEAT costs 80.
    return Value(static_cast<float>(4.0 * weightPerShot(c) * ammunitionOf(c).costFactor));
}

// A heavy gun needs a carriage to be moved and laid.
Value getCarriage(const Component& c) {
    // The Weight figure is divided by the quantity, so the limit applies to one gun: a weight of
    // 300 with Quantity 4 is 75 each and gives "no". The minimum of 1 prevents a division by zero.
    double q = std::max(1.0, c.number("Quantity", 1));
    return Value(c.figure(member::Weight) / q >= 100 ? "yes" : "no");
}

// Supplies the BoreSize default in addGunMembers. Kinds 119, 120, 124, 125 and 128 have no case of
// their own and start at 20 mm.
float defaultBore(int16_t kind) {
    switch (kind) {
    case 121:
        return 8;
    case 122:
        return 9;
    case 123:
        return 12;
    case 126:
        return 10;
    case 127:
        return 13;
    default:
        return 20;
    }
}

// Declares the common settings and figures first, then the extras by kind code. Getters such as
// getGunShots and getGunSRoF switch on the same codes to read those extras, so moving a setting to
// another kind means changing both places.
void addGunMembers(KindDef& k) {
    const int16_t d = k.datatype;
    k.with({
        Int("TL", 7),
        Int("Quantity", 1),
        Str("Quality", "normal"),
        Str("Mount", "normal"),
        Str("Direction", "front"),
        Sng("BoreSize", defaultBore(d)),
        Str("Technology", "conventional smoothbore"),
        Str("AmmunitionType", "solid"),
        Str("PowerOption", "normal"),
        Bool("Recoiless"),
        Str("Barrel", "medium"),
        Bool("Electric"),
        Str("AdvancedOption", "none"),
        Bool("Reliable"),
        Bool("Ruggedized"),
        Int("DR"),
        computed(Sng("PowerReqt"), rules::powerRequirement),
        computed(Str("Malfunction"), getGunMalfunction),
        computed(Str("TypeDamage1"), getGunTypeDamage1),
        computed(Str("Damage1"), getGunDamage1),
        computed(Str("TypeDamage2"), getGunTypeDamage2),
        computed(Str("Damage2"), getGunDamage2),
        computed(Lng("halfDamage"), getGunHalfDamage),
        computed(Lng("MaxRange"), getGunMaxRange),
        computed(Int("Accuracy"), getGunAccuracy),
        computed(Int("SnapShot"), getGunSnapShot),
        computed(Int("Shots"), getGunShots),
        computed(Int("Loaders"), getGunLoaders),
        computed(Sng("CPS"), getGunCPS),
        computed(Sng("WPS"), getGunWPS),
        computed(Sng("VPS"), getGunVPS),
    });
    // weaponOf recognises a gun by this name, so renaming it or adding it to another kind changes
    // which parents the ammunition takes its type from.
    k.method(MethodDef{"FillAmmunitionList", 0, 0, gunAmmunitionList});

    if (d == 119 || d == 120)
        k.with({Str("Cylinders", "1")});
    if (d == 122 || d == 123 || d == 128)
        k.with({Str("Cylinders", "6")});
    if (d == 119)
        k.with({computed(Str("Carriage"), getCarriage)});
    if (d == 121)
        k.with({Bool("BoxMagazine")});
    if (d == 123)
        k.with({Sng("DXPlusSkill", 12)});
    // Kinds up to 125 show a computed rate in sRoF; the later ones store a chosen rate in dRoF and
    // offer the choices through FillRoFList.
    if (d <= 125) {
        k.with({computed(Str("sRoF"), getGunSRoF)});
    } else {
        // Each default also appears in the list gunRoFList gives without electric drive, so a
        // fresh gun starts on a rate that can be chosen.
        const char* rof = d == 126 ? "8" : d == 127 ? "5" : "20";
        k.with({Str("dRoF", rof)});
        k.method(MethodDef{"FillRoFList", 0, 0, gunRoFList});
    }
}

// ---- muscle-powered weapons --------------------------------------------

double mechanismOf(const Component& c) {
    // "spring-powered", the default, and any unknown text fall through to 1.0.
    std::string m = c.text("Mechanism");
    if (m == "torsion-powered")
        return 1.3;
    if (m == "counterweight")
        return 1.6;
    return 1.0;
}

// Strength times mechanism: what drives every figure.
double drive(const Component& c) {
    // Strength below 1 counts as 1, so the figures built on this stay above zero. Strength 50 with
    // a counterweight gives 50 x 1.6 = 80.
    return std::max(1.0, c.number("Strength", 10)) * mechanismOf(c);
}

// Kind 117 alone throws stones; 116 and 118 shoot bolts. This one test picks the damage type and
// the divisors and factors in the figures below.
bool throwsStones(const Component& c) {
    return c.datatype() == 117;
}

Value getMuscleMalfunction(const Component& c) {
    // The base is "17" at TL 1 or less and "ver." above. Quality moves it by one at most, so a
    // cheap weapon at TL 1 shows "16".
    int step = c.number("TL", 7) <= 1 ? 3 : 4;
    return Value(malfunction(step + qualityReliability(c.text("Quality"))));
}
Value getMuscleTypeDamage(const Component& c) {
    return Value(throwsStones(c) ? "cr." : "imp.");
}
Value getMuscleDamage(const Component& c) {
    // A stone thrower with drive 80 gives 80 / 6 = 13.3, shown as "13d"; a bolt thrower with drive
    // 15 gives 1.9, shown as "2d".
    return Value(dice(drive(c) / (throwsStones(c) ? 6.0 : 8.0)));
}
Value getMuscleHalfDamage(const Component& c) {
    return Value(roundLong(drive(c) * (throwsStones(c) ? 3.0 : 5.0)));
}
Value getMuscleMaxRange(const Component& c) {
    return Value(roundLong(drive(c) * (throwsStones(c) ? 8.0 : 10.0)));
}
// A stone thrower lobs its shot over a minimum distance.
Value getMuscleMinRange(const Component& c) {
    // This is a fifth of the maximum range, taken from the drive and not from the rounded figure:
    // drive 80 gives a maximum of 640 and a minimum of 128. Bolt throwers have no minimum.
    return Value(throwsStones(c) ? roundLong(drive(c) * 8.0 / 5.0) : int32_t{0});
}
Value getMuscleAccuracy(const Component& c) {
    int base = c.datatype() == 116 ? 4 : c.datatype() == 117 ? 1 : 3;
    return Value(static_cast<int16_t>(base + qualityAccuracy(c.text("Quality"))));
}
Value getMuscleSnapShot(const Component& c) {
    int base = throwsStones(c) ? 20 : 12;
    // Looks at Strength alone, so a better mechanism does not add the 2 points that start at
    // strength 40.
    return Value(static_cast<int16_t>(base + (c.number("Strength", 10) >= 40 ? 2 : 0)));
}
Value getMuscleRoF(const Component& c) {
    switch (c.datatype()) {
    case 116:
        return Value("1/4");
    case 117:
        return Value("1/20");
    default:
        return Value("1");
    }
}
Value getMuscleShots(const Component& c) {
    if (c.datatype() == 118)
        return Value(roundInteger(std::max(1.0, c.number("MagazineCapacity", 1))));
    return Value(int16_t{1});
}
Value getMuscleLoaders(const Component& c) {
    double s = c.number("Strength", 10);
    switch (c.datatype()) {
    case 116:
        return Value(int16_t{s > 20 ? int16_t{1} : int16_t{0}});
    case 117:
        // One loader for each full 25 of strength, and at least one: strength 10 gives 1, and both
        // 50 and 60 give 2.
        return Value(static_cast<int16_t>(std::max(1.0, std::floor(s / 25))));
    default:
        return Value(int16_t{0});
    }
}

// The base for volume and cost too. A stone at drive 80 weighs 40 lbs, takes 40 / 100 = 0.4 of
// volume and costs 4; a bolt at drive 15 weighs 0.3 lbs and costs 3.
double muscleWPS(const Component& c) {
    return drive(c) * (throwsStones(c) ? 0.5 : 0.02);
}
Value getMuscleWPS(const Component& c) {
    return Value(static_cast<float>(muscleWPS(c)));
}
Value getMuscleVPS(const Component& c) {
    return Value(static_cast<float>(muscleWPS(c) / (throwsStones(c) ? 100.0 : 30.0)));
}
Value getMuscleCPS(const Component& c) {
    return Value(static_cast<float>(muscleWPS(c) * (throwsStones(c) ? 0.1 : 10.0)));
}

void addMuscleMembers(KindDef& k) {
    const int16_t d = k.datatype;
    k.with({
        Int("TL", 7),
        Int("Quantity", 1),
        Str("Quality", "normal"),
        Str("Mount", "normal"),
        Str("Direction", "front"),
        Str("Mechanism", "spring-powered"),
        Int("Strength", static_cast<int16_t>(d == 117   ? 50
                                             : d == 116 ? 15
                                                        : 10)),
    });
    // Only 118 holds more than one shot, and getMuscleShots reads this setting for that kind
    // alone.
    if (d == 118)
        k.with({Int("MagazineCapacity", 10)});
    k.with({
        Bool("Ruggedized"),
        Int("DR"),
        computed(Str("Malfunction"), getMuscleMalfunction),
        computed(Str("TypeDamage"), getMuscleTypeDamage),
        computed(Str("Damage"), getMuscleDamage),
        computed(Lng("halfDamage"), getMuscleHalfDamage),
        computed(Lng("MaxRange"), getMuscleMaxRange),
        computed(Lng("MinRange"), getMuscleMinRange),
        computed(Int("Accuracy"), getMuscleAccuracy),
        computed(Int("SnapShot"), getMuscleSnapShot),
        computed(Str("rof"), getMuscleRoF),
        computed(Int("Shots"), getMuscleShots),
        computed(Int("Loaders"), getMuscleLoaders),
        computed(Sng("CPS"), getMuscleCPS),
        computed(Sng("WPS"), getMuscleWPS),
        computed(Sng("VPS"), getMuscleVPS),
        // The weapon tables read every gun-family weapon under the guns'
        // names; these are the same figures, not stored twice.
        computed(Str("TypeDamage1"), getMuscleTypeDamage, Unlisted),
        computed(Str("Damage1"), getMuscleDamage, Unlisted),
        computed(Str("sRoF"), getMuscleRoF, Unlisted),
    });
}

// ---- ammunition ---------------------------------------------------------

// The weapon the ammunition sits with, when it sits with one.
const Component* weaponOf(const Component& c) {
    const Component* parent = c.engine().components().find(c.parentKey());
    // The parent can be absent, can be the ammunition itself, or can be something other than a
    // gun; all three give null. Muscle-powered weapons do not get FillAmmunitionList here, so they
    // do not count as guns.
    return parent && parent != &c && parent->has("FillAmmunitionList") ? parent : nullptr;
}

Value getAmmunitionType(const Component& c) {
    const Component* weapon = weaponOf(c);
    return Value(weapon ? weapon->text("AmmunitionType", "none") : std::string("none"));
}

// Shared by the cost, weight and volume getters. A weight of 50 over 100 shots gives 0.5; with
// zero or fewer shots the result is 0 instead of a division by zero.
float perShot(const Component& c, member::Figure f) {
    double shots = c.number("NumShots", 0);
    return shots > 0 ? static_cast<float>(c.figure(f) / shots) : 0.0f;
}
Value getAmmunitionCPS(const Component& c) {
    return Value(perShot(c, member::Cost));
}
Value getAmmunitionWPS(const Component& c) {
    return Value(perShot(c, member::Weight));
}
Value getAmmunitionVPS(const Component& c) {
    return Value(perShot(c, member::Volume));
}

} // namespace

// A gun's bore sizes it: a wider bore scales the kind's base figures.
Value getGunSizeFactor(const Component& c) {
    return Value(static_cast<float>(rules::settingRatio(c, "BoreSize")));
}

void registerGunMembers(KindTable& t) {
    t.forKinds({{116, 118}}, addMuscleMembers);
    t.forKinds({{119, 128}}, addGunMembers);
    t.forKinds({{119, 128}}, [](KindDef& k) {
        k.with({computed(Sng("SizeFactor", 1.0f), getGunSizeFactor, Unlisted)});
    });

    // Weapon bays and hardpoints: the load they are rated for, in lbs.
    t.forKinds({{108, 108}, {110, 110}}, [](KindDef& k) {
        // registerExportListMembers names the same LoadCapacity defaults for 108 and 110 but adds
        // them only where missing, so a change here should be made there as well.
        k.with({
            Int("Quantity", 1),
            Str("Direction", "front"),
            Sng("LoadCapacity", k.datatype == 108 ? 500.0f : 250.0f),
        });
    });

    // The default of 100 shots gives perShot a usable divisor from the start. The type is read
    // from the parent gun each time, so it follows a change made on the gun.
    t.forKinds({{115, 115}}, [](KindDef& k) {
        k.with({
            Int("NumShots", 100),
            Bool("Locked"),
            computed(Str("AmmunitionType"), getAmmunitionType),
            computed(Sng("CPS"), getAmmunitionCPS),
            computed(Sng("WPS"), getAmmunitionWPS),
            computed(Sng("VPS"), getAmmunitionVPS),
        });
    });
}

} // namespace corvanta
