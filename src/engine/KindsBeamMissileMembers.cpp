// Members the beam weapon, launcher, liquid projector and warhead sheets read
// and write, added to the kinds the catalogue registers.
//
// The statistics these sheets show are stored, read-only to the user, and
// worked out again (refigure) whenever a setting they depend on is written,
// so a file load or a paste ends with the figures its settings give. A new
// component starts with the figures of its default settings. Units: yards,
// seconds, lbs, kJ, mm.
//
// Beam weapons  dice = max(1, round(kind dice * sqrt(BeamOutput))), doubled by
//               an energy drill; Damage "<dice>d", or "-<dice>" as the HT
//               penalty of the stunner, paralysis beam and neural disruptor.
//               Range factor r: close 0.25, normal 1, long 2, very long 4,
//               extreme 8; an energy drill works at 1/10 of the range.
//               halfDamage = kind 1/2D * sqrt(BeamOutput) * r, MaxRange = 2 *
//               halfDamage; vacuum figures times the kind's vacuum factor, 10
//               times more for an FTL beam. The stunner's HT7+ ranges are half
//               its HT6- ranges.
//               Accuracy = kind accuracy +1 fine (accurate), +2 very fine
//               (accurate), -1 cheap, -1 compact; SnapShot 10, 9 compact.
//               Malfunction "ver." when cheap, else "crit.".
//               Shots = whole shots of PowerCellQuantity * cell kJ /
//               BeamOutput (C 5, D 50, E 500 kJ, rechargeable alike), 0
//               without cells.
// Launchers     Shots = the tubes (Cylinders) of tube launchers, else 1;
//               Loaders = one per full 200 lbs of MaxLoad; SnapShot 15, rof 1.
// Projectors    light/medium/heavy: 1d/2d/3d, 1/2D 10/20/30, Max 40/80/120,
//               WPS 1/2/4 lbs; CPS = WPS * $/lb of the liquid (flamethrower
//               fuel 0.5, water 0.1, acid 2, foam 1). Damage type by liquid;
//               Malfunction "ver."; no loaders.
// Warheads      dice = max(1, round(Diameter / 10 * size * warhead factor /
//               BusMissiles)), size small 0.5, modest 0.75, normal 1, big 1.5,
//               huge 2; the second damage is half as many dice; a smoke
//               warhead does "-". Malfunction "ver.".
//               Endurance = 2 s per lb of MotorWeight.
//               first second of flight d1 = Speed yards, or Speed G's * 10.73 / 2
//               for a space missile; MinRange = d1 / 2.
//               MaxRange = 100 + Speed * Endurance (space: 100 + 10.73 Speed
//               Endurance^2 / 2); without a motor 100 + 10 * Speed.
//               halfDamage = MaxRange / 2.
//               Skill = guidance skill + SkillBonus - 2 cheap + 1 terminal
//               guidance + 1 mid-course update.
//               Cost and weight parts are shares of the component's Cost and
//               Weight: payload 15%, guidance 25% (12.5% cheap), motor 30% of
//               the cost; the motor weighs MotorWeight (at most the whole);
//               the warhead takes the rest.

#include "Component.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"
#include "Rules.h"
#include "common/Error.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta {

namespace {

// ---- kinds ---------------------------------------------------------------

const std::initializer_list<KindRange> kBeams = {{129, 147}, {172, 173}};
// These ranges decide which kinds get registered, while isBeam, isLauncher and isProjector below
// pick the figures for a kind. The two must agree: a code added only to this range would be given
// launcher settings but warhead figures, because figuresFor falls through to those.
const std::initializer_list<KindRange> kLaunchers = {{148, 156}};
const std::initializer_list<KindRange> kProjectors = {{174, 175}};
// Codes 163 and 167 are left out, so forKinds never adds warhead members to them.
const std::initializer_list<KindRange> kWarheads = {{157, 162}, {164, 166}, {168, 171}};

bool isIn(int16_t kind, std::initializer_list<int16_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
bool isBeam(int16_t k) {
    return (k >= 129 && k <= 147) || k == 172 || k == 173;
}
bool isLauncher(int16_t k) {
    return k >= 148 && k <= 156;
}
bool isProjector(int16_t k) {
    return k == 174 || k == 175;
}
// Decides both whether beamSettings declares EnergyDrill and whether beamFigures reads it, so a
// kind without the member is never asked for it.
bool hasDrill(int16_t k) {
    return isIn(k, {129, 135, 144, 172, 173});
}
bool hasTubes(int16_t k) {
    return isIn(k, {148, 149, 150, 154});
}
// Motor kinds get Speed, MotorWeight, SpaceMissile, Endurance and the motor cost part together.
// Several tests below build on this one, so widening it also widens speed, payload, minimum range
// and stealth.
bool hasMotor(int16_t k) {
    return k >= 168 && k <= 171;
}
bool hasTerminalGuidance(int16_t k) {
    return k == 170 || k == 171;
}
bool isGuided(int16_t k) {
    return isIn(k, {159, 162, 170, 171});
}
bool hasSpeed(int16_t k) {
    return k == 158 || k == 159 || hasMotor(k);
}
bool hasPayload(int16_t k) {
    return isIn(k, {157, 158, 159, 160, 162}) || hasMotor(k);
}
bool hasAccuracy(int16_t k) {
    return isIn(k, {157, 158, 160, 161, 168, 169});
}
bool hasHalfDamage(int16_t k) {
    return isIn(k, {157, 158, 160, 168});
}
bool hasMinRange(int16_t k) {
    return isIn(k, {157, 158, 159, 160}) || hasMotor(k);
}
bool hasStealth(int16_t k) {
    return hasPayload(k);
}

// ---- reading settings ------------------------------------------------------

// Where the figures read their settings: a component, or the defaults of the
// members being registered.
using Settings = std::function<Value(std::string_view)>;

// A setting whose read or conversion throws Error counts as 0, and so does NaN or infinity, so the
// arithmetic that follows starts from a finite number. It also turns settings held as text, such
// as BusMissiles "4", into numbers.
double num(const Settings& s, std::string_view name) {
    try {
        double d = s(name).toDouble();
        return std::isfinite(d) ? d : 0.0;
    } catch (const Error&) {
        return 0.0;
    }
}
bool flag(const Settings& s, std::string_view name) {
    try {
        return s(name).toBool();
    } catch (const Error&) {
        return false;
    }
}
std::string str(const Settings& s, std::string_view name) {
    try {
        return s(name).toString();
    } catch (const Error&) {
        return {};
    }
}

// Limiting n before llround keeps the conversion inside the range of long long and makes one die
// the minimum: 0.4 gives "1d", and 6 with the nuclear suffix gives "6dx1000".
std::string dice(double n, const char* suffix = "") {
    long long d = std::llround(std::clamp(n, 1.0, 1.0e9));
    return std::to_string(d) + "d" + suffix;
}

using Figures = std::vector<std::pair<std::string, Value>>;

// ---- beam weapons ----------------------------------------------------------

struct BeamRow {
    int16_t kind;
    const char* typeDamage;
    // The dice and the 1/2D range both grow with the square root of BeamOutput, so these columns
    // are the figures at an output of 1, which is also the setting's initial value.
    float dice;       // at 1 kJ
    float halfDamage; // yards at 1 kJ and normal range
    float vacuum;     // vacuum range factor; 0: no effect in vacuum
    int16_t accuracy;
};
constexpr BeamRow kBeamRows[] = {
    {129, "imp.", 2, 300, 10, 12},  {130, "imp.", 2, 300, 10, 12}, {131, "imp.", 2, 400, 10, 12},
    {132, "imp.", 2, 250, 20, 12},  {133, "imp.", 3, 50, 100, 12}, {134, "imp.", 3, 100, 100, 12},
    {135, "imp.", 3, 100, 5, 10},   {136, "imp.", 3, 50, 50, 10},  {137, "spcl.", 1, 20, 1, 10},
    {138, "spcl.", 1, 30, 1, 10},   {139, "cr.", 1, 50, 0, 10},    {140, "spcl.", 1, 30, 0, 10},
    {141, "imp.", 4, 100, 2, 9},    {142, "imp.", 5, 50, 2, 8},    {143, "burn", 3, 30, 2, 6},
    {144, "spcl.", 6, 100, 10, 10}, {145, "imp.", 4, 200, 1, 12},  {146, "cr.", 4, 200, 1, 10},
    {147, "spcl.", 1, 50, 1, 10},   {172, "imp.", 6, 200, 5, 12},  {173, "imp.", 6, 150, 5, 12},
};

// A kind without a row gets the first one, so the returned reference is valid for every code. A
// new beam kind therefore needs its own row, or it silently shows the figures of kind 129.
const BeamRow& beamRow(int16_t kind) {
    for (const BeamRow& r : kBeamRows)
        if (r.kind == kind)
            return r;
    return kBeamRows[0];
}

// The match is exact, including letter case, and text that is not in the list counts as normal
// range.
double rangeFactor(const std::string& range) {
    static const std::pair<const char*, double> kRanges[] = {
        {"close", 0.25}, {"normal", 1}, {"long", 2}, {"very long", 4}, {"extreme", 8}};
    for (const auto& [name, factor] : kRanges)
        if (range == name)
            return factor;
    return 1;
}

// Text that matches no entry exactly, including the initial "none", yields 0, which beamFigures
// takes to mean that there are no cells and so no shots.
double cellEnergy(const std::string& cells) {
    static const std::pair<const char*, double> kCells[] = {{"C cells", 5},   {"rC cell", 5},
                                                            {"D cells", 50},  {"rD cells", 50},
                                                            {"E cells", 500}, {"rE cells", 500}};
    for (const auto& [name, kJ] : kCells)
        if (cells == name)
            return kJ;
    return 0;
}

const char* malfunctionFor(const std::string& quality) {
    return quality == "cheap" ? "ver." : "crit.";
}

// Only the "(accurate)" variants raise accuracy; other quality texts, "normal" among them, add
// nothing. Beams and projectors share this adjustment.
int16_t qualityAccuracy(const std::string& quality) {
    if (quality == "fine (accurate)")
        return 1;
    if (quality == "very fine (accurate)")
        return 2;
    if (quality == "cheap")
        return -1;
    return 0;
}

// Worked example for kind 129 at BeamOutput 4, normal range: the square root is 2, so the dice are
// 2 * 2 = "4d", 1/2D is 300 * 2 = 600 yards, the maximum 1200, and in vacuum ten times both. With
// the energy drill it becomes "8d" at 60 and 120 yards.
Figures beamFigures(int16_t kind, const Settings& s) {
    const BeamRow& row = beamRow(kind);
    // A negative output would make the square root NaN. At 0 the damage still shows its one-die
    // minimum, while ranges and shots come out as 0.
    const double output = std::max(0.0, num(s, "BeamOutput"));
    const bool drill = hasDrill(kind) && flag(s, "EnergyDrill");
    const bool compact = flag(s, "Compact");
    const std::string quality = str(s, "Quality");

    // Rounding and the minimum of one come before the doubling, so a drill does at least 2 dice.
    double n = std::max(1.0, std::round(row.dice * std::sqrt(output))) * (drill ? 2 : 1);
    const bool htPenalty = isIn(kind, {137, 138, 147});
    // The penalty form has no "d" and bypasses dice(), so it needs its own upper limit before
    // llround. Kind 137 at BeamOutput 9 gives 1 * 3, shown as "-3".
    std::string damage =
        htPenalty ? "-" + std::to_string(std::llround(std::min(n, 1.0e9))) : dice(n);
    // Kept unrounded, because the maximum and vacuum ranges are derived from it. Each figure is
    // rounded once, when it is put in the list, so MaxRange need not be exactly twice the
    // halfDamage shown.
    double half = row.halfDamage * std::sqrt(output) * rangeFactor(str(s, "Range"));
    if (drill)
        half /= 10;
    // Kinds with a vacuum factor of 0 stay at 0 even with FTL set, since FTL only multiplies the
    // factor.
    const double vacuum = row.vacuum * (flag(s, "FTL") ? 10 : 1);
    const double energy = cellEnergy(str(s, "PowerCellType"));
    // The output test prevents a division by zero. Partial shots are dropped: 10 C cells at
    // BeamOutput 4 hold 50 kJ, and 50 / 4 = 12.5 gives 12 shots. A negative cell quantity is
    // raised to 0 when Shots is filled in below.
    const double shots = (energy > 0 && output > 0)
                             ? std::floor(num(s, "PowerCellQuantity") * energy / output)
                             : 0.0;

    // The names, value types and order in this list also define the read-only members, because
    // statistics() declares one member per entry.
    Figures f = {
        {"Malfunction", Value(malfunctionFor(quality))},
        {"TypeDamage", Value(row.typeDamage)},
        {"Damage", Value(damage)},
        {"halfDamage", Value(roundLong(half))},
        {"VacuumHalfDamage", Value(roundLong(half * vacuum))},
        {"MaxRange", Value(roundLong(2 * half))},
        {"VacuumMaxRange", Value(roundLong(2 * half * vacuum))},
        {"Accuracy",
         Value(roundInteger(row.accuracy + qualityAccuracy(quality) - (compact ? 1 : 0)))},
        {"SnapShot", Value(int16_t(compact ? 9 : 10))},
        {"Shots", Value(roundLong(std::max(0.0, shots)))},
    };
    // MaxRange is already 2 * half, so half of it is simply the 1/2D distance. Only this kind puts
    // the two extra names in the list, so only it has those members.
    if (kind == 137) {
        f.push_back({"MaxRange2", Value(roundLong(half))});
        f.push_back({"VacuumMaxRange2", Value(roundLong(half * vacuum))});
    }
    return f;
}

// ---- launchers and liquid projectors ---------------------------------------

Figures launcherFigures(int16_t kind, const Settings& s) {
    // Cylinders is read only for kinds that launcherSettings gives it to; the others count as a
    // single tube. For Loaders, a MaxLoad of 500 lbs gives floor(2.5) = 2, and the initial 100 lbs
    // gives 0.
    const double tubes = hasTubes(kind) ? std::max(0.0, num(s, "Cylinders")) : 1.0;
    return {
        {"Shots", Value(roundLong(tubes))},
        {"Loaders", Value(roundInteger(std::floor(std::max(0.0, num(s, "MaxLoad")) / 200)))},
    };
}

Figures projectorFigures(int16_t kind, const Settings& s) {
    const std::string style = str(s, "Style");
    // This step of 1 to 3 scales damage, both ranges and the amount fired. Unknown style text
    // counts as light.
    const int step = style == "heavy" ? 3 : style == "medium" ? 2 : 1;
    // Kind 174 has no AmmunitionType setting in projectorSettings, so its liquid is fixed here
    // instead of being read.
    const std::string liquid = kind == 174 ? std::string("fuel") : str(s, "AmmunitionType");
    // These starting values are the ones for water. Liquid text that matches no branch below keeps
    // them too, while foam changes only the price.
    const char* type = "spcl.";
    double pricePerLb = 0.1;
    if (liquid == "fuel") {
        type = "burn";
        pricePerLb = 0.5;
    } else if (liquid == "acid") {
        type = "cor.";
        pricePerLb = 2;
    } else if (liquid == "foam") {
        pricePerLb = 1;
    }
    // Doubles with each step: 1, 2, 4 lbs. A heavy projector firing fuel thus costs 4 * 0.5 = $2 a
    // shot.
    const float wps = static_cast<float>(1 << (step - 1));
    return {
        {"Malfunction", Value("ver.")},
        {"TypeDamage", Value(type)},
        {"Damage", Value(dice(step))},
        {"halfDamage", Value(int32_t(10 * step))},
        {"MaxRange", Value(int32_t(40 * step))},
        {"Accuracy", Value(roundInteger(3 + qualityAccuracy(str(s, "Quality"))))},
        {"SnapShot", Value(int16_t(10))},
        {"rof", Value("1")},
        {"WPS", Value(wps)},
        {"CPS", Value(static_cast<float>(wps * pricePerLb))},
        {"Loaders", Value(int16_t{0})},
    };
}

// ---- warheads --------------------------------------------------------------

struct WarheadRow {
    const char* name;
    int16_t tl; // offered from this tech level
    const char* type1;
    const char* type2;
    // Multiplies the dice. Exactly 0 marks a warhead without damage of its own, which
    // warheadFigures shows as "-".
    double factor;
    const char* suffix;
};
// The first row has two special uses: warheadRow falls back to it for unknown names, and
// offeredUpTo lists it whatever the tech level. Keep a row there that suits both.
constexpr WarheadRow kWarheadRows[] = {
    {"HE", 0, "cr. ex.", "none", 1, ""},           {"incendiary", 3, "burn", "none", 0.5, ""},
    {"fragmentation", 5, "cr. ex.", "cut", 1, ""}, {"smoke", 5, "spcl.", "none", 0, ""},
    {"HEAT", 7, "imp.", "cr. ex.", 1, ""},         {"nuclear", 7, "cr. ex.", "rad.", 1, "x1000"},
};

const WarheadRow& warheadRow(const std::string& name) {
    for (const WarheadRow& r : kWarheadRows)
        if (name == r.name)
            return r;
    return kWarheadRows[0];
}

struct GuidanceRow {
    const char* name;
    int16_t tl;
    int16_t skill;
};
// The names must match the GuidanceSystem text exactly, because warheadFigures finds the skill by
// comparing them. A name without a row leaves the guidance skill at 0.
constexpr GuidanceRow kGuidanceRows[] = {
    {"radio command", 6, 10},   {"wire", 7, 10},         {"laser homing", 7, 12},
    {"infrared homing", 7, 11}, {"radar homing", 7, 11}, {"optical homing", 8, 12},
    {"brilliant", 9, 14},
};
// The skill gain from terminal guidance is a flat 1 added in warheadFigures for any choice but
// "none", so it does not differ between these rows.
constexpr GuidanceRow kTerminalRows[] = {
    {"none", 0, 0}, {"infrared", 7, 0}, {"radar", 7, 0}, {"optical", 8, 0}, {"brilliant", 9, 0},
};

double sizeFactor(const std::string& size) {
    static const std::pair<const char*, double> kSizes[] = {
        {"small", 0.5}, {"modest", 0.75}, {"normal", 1}, {"big", 1.5}, {"huge", 2}};
    for (const auto& [name, factor] : kSizes)
        if (size == name)
            return factor;
    return 1;
}

// Standard gravity, about 32.2 ft/s², in yards: 32.2 / 3 = 10.73.
constexpr double kYardsPerSecondSquaredPerG = 10.73;

Figures warheadFigures(int16_t kind, const Settings& s) {
    const WarheadRow& w = warheadRow(str(s, "WarHead"));
    // BusMissiles is a text setting. Empty, zero or unreadable text ends up as 1 here, which keeps
    // the division below defined.
    const double count = std::max(1.0, num(s, "BusMissiles"));
    // Example: Diameter 60, size big, HE and 3 bus missiles give 60 / 10 * 1.5 * 1 / 3 = 3, shown
    // as "3d". The value stays unrounded so that the second damage can be halved from it.
    const double n = std::max(0.0, num(s, "Diameter")) / 10 * sizeFactor(str(s, "WarheadSize")) *
                     w.factor / count;
    // Needed because dice() raises 0 to one die, so a smoke warhead would otherwise show "1d".
    const bool harmless = w.factor == 0;
    const bool second = std::string_view(w.type2) != "none";

    // Damage2 is listed even when there is no second damage, as an empty string. The member
    // therefore exists for every warhead, and a switch to HEAT and back to HE clears the old text.
    // Halving is rounded separately: fragmentation at Diameter 50 gives "5d" and round(2.5) =
    // "3d".
    Figures f = {
        {"Malfunction", Value("ver.")},
        {"TypeDamage1", Value(w.type1)},
        {"Damage1", Value(harmless ? std::string("-") : dice(std::round(n), w.suffix))},
        {"TypeDamage2", Value(w.type2)},
        {"Damage2", Value(second ? dice(std::round(n / 2), w.suffix) : std::string())},
    };

    // Kinds without a Speed setting use 0, which leaves them the fixed maximum range of 100 yards.
    const double speed = hasSpeed(kind) ? std::max(0.0, num(s, "Speed")) : 0.0;
    const bool space = hasMotor(kind) && flag(s, "SpaceMissile");
    double maxRange = 100 + 10 * speed;
    if (hasMotor(kind)) {
        // The limit on the next line keeps a huge but finite double inside the range of float,
        // where the cast would otherwise be undefined. The range calculation keeps using the
        // unlimited value.
        const double endurance = 2 * std::max(0.0, num(s, "MotorWeight"));
        f.push_back({"Endurance", Value(static_cast<float>(std::min(endurance, 1.0e30)))});
        // For a space missile Speed is an acceleration in G's, so distance grows with the square
        // of time. Speed 10 and MotorWeight 5 burn for 10 s: 100 + 10 * 10 = 200 yards normally,
        // but 100 + 10.73 * 10 * 100 / 2 = 5465 in space.
        maxRange = space ? 100 + kYardsPerSecondSquaredPerG * speed * endurance * endurance / 2
                         : 100 + speed * endurance;
    }
    f.push_back({"MaxRange", Value(roundLong(maxRange))});
    if (hasMinRange(kind)) {
        // Constant acceleration covers a / 2 in the first second. Speed 10 gives 10 yards normally
        // and 53.65 for a space missile, and half of that distance becomes MinRange.
        const double firstSecond = space ? speed * kYardsPerSecondSquaredPerG / 2 : speed;
        f.push_back({"MinRange", Value(roundLong(firstSecond / 2))});
    }
    if (hasHalfDamage(kind))
        f.push_back({"halfDamage", Value(roundLong(maxRange / 2))});
    if (hasAccuracy(kind)) {
        // Holds the same kinds as hasAccuracy. A kind added only to that test would find no entry
        // here and get no Accuracy member.
        static const std::pair<int16_t, int16_t> kAccuracy[] = {{157, 2}, {158, 0}, {160, 4},
                                                                {161, 0}, {168, 7}, {169, 5}};
        for (const auto& [k, acc] : kAccuracy)
            if (k == kind)
                f.push_back({"Accuracy", Value(acc)});
    }
    if (isGuided(kind)) {
        const std::string guidance = str(s, "GuidanceSystem");
        double skill = 0;
        for (const GuidanceRow& g : kGuidanceRows)
            if (guidance == g.name)
                skill = g.skill;
        // Example for kind 170: laser homing 12, SkillBonus 1 and cheap guidance give 12 + 1 - 2 =
        // 11; a radar terminal system and mid-course update raise it to 13.
        skill += num(s, "SkillBonus") - (flag(s, "CheapGuidance") ? 2 : 0);
        if (hasTerminalGuidance(kind)) {
            const std::string terminal = str(s, "BrilliantGuidanceSystem");
            skill += (!terminal.empty() && terminal != "none" ? 1 : 0) +
                     (flag(s, "MidCourseUpdate") ? 1 : 0);
        }
        f.push_back({"Skill", Value(roundInteger(skill))});
    }
    return f;
}

// Whatever is not a beam, launcher or projector is treated as a warhead, so call this only for
// kinds in the four ranges at the top.
Figures figuresFor(int16_t kind, const Settings& s) {
    if (isBeam(kind))
        return beamFigures(kind, s);
    if (isLauncher(kind))
        return launcherFigures(kind, s);
    if (isProjector(kind))
        return projectorFigures(kind, s);
    return warheadFigures(kind, s);
}

// Works the statistics out again after a setting they depend on was written.
void refigure(Component& c) {
    // Reads the live component, whereas statistics() passes a reader over initial values. Both go
    // through figuresFor, so a new component and an edited one follow the same formulas.
    const Settings s = [&c](std::string_view name) { return c.get(name); };
    // The whole list is worked out before the first value is stored, so all figures come from one
    // state of the settings. A figure whose name the kind does not declare is skipped.
    for (auto& [name, value] : figuresFor(c.datatype(), s)) {
        int idx = c.kind().findMember(name);
        if (idx >= 0)
            c.store(idx, std::move(value));
    }
}

// Every setting that a figure function reads must be wrapped in this, otherwise writing it leaves
// the statistics at their old values. Settings without the hook, such as Mount or Stealth, enter
// no figure.
MemberDef refigured(MemberDef m) {
    m.after = refigure;
    return m;
}

// The statistics as read-only members holding what the settings give.
MemberBlock statistics(int16_t kind, const MemberBlock& settings) {
    // Sees only the block it is given, not commonSettings. A formula that started to read TL would
    // get an empty Value here at registration, although refigure could read it from the component.
    const Settings defaults = [&settings](std::string_view name) {
        for (const MemberDef& m : settings)
            if (equalsNoCase(m.name, name))
                return m.initial;
        return Value();
    };
    // Each member takes its type from the computed value, so changing a cast in a figure function
    // also changes the declared type of that member.
    MemberBlock out;
    for (auto& [name, value] : figuresFor(kind, defaults))
        out.push_back({name, value.type(), value, ReadOnly});
    return out;
}

// ---- cost and weight parts of a warhead weapon -----------------------------

constexpr float kPayloadShare = 0.15f;
constexpr float kGuidanceShare = 0.25f;
constexpr float kMotorCostShare = 0.30f;

// Any nonzero value counts as cheap and halves the share from 25% to 12.5%. Cost and weight both
// use this share.
float guidanceShare(const Component& c) {
    if (!isGuided(c.datatype()))
        return 0;
    return c.number("CheapGuidance") != 0 ? kGuidanceShare / 2 : kGuidanceShare;
}
float motorWeight(const Component& c) {
    if (!hasMotor(c.datatype()))
        return 0;
    const float w = c.figure(member::Weight);
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. A MotorWeight of 250 in a 200 lb missile counts as 200 and leaves
    // nothing for the other parts.
    return std::clamp(static_cast<float>(c.number("MotorWeight")), 0.0f, std::max(w, 0.0f));
}
float motorCostShare(const Component& c) {
    return hasMotor(c.datatype()) ? kMotorCostShare : 0;
}
float payloadShare(const Component& c) {
    return hasPayload(c.datatype()) ? kPayloadShare : 0;
}

// The part figures are computed on read instead of being stored by refigure, because they follow
// the component's Cost and Weight, which can change without one of the hooked settings being
// written.
Value getMotorCost(const Component& c) {
    return Value(c.figure(member::Cost) * motorCostShare(c));
}
Value getGuidanceCost(const Component& c) {
    return Value(c.figure(member::Cost) * guidanceShare(c));
}
Value getPayloadCost(const Component& c) {
    return Value(c.figure(member::Cost) * payloadShare(c));
}
// The warhead takes what the other shares leave, so the cost parts add up to the whole: 1 - 0.30 -
// 0.25 - 0.15 = 30% for kind 170, or 42.5% with cheap guidance.
Value getWarheadCost(const Component& c) {
    return Value(c.figure(member::Cost) *
                 (1 - motorCostShare(c) - guidanceShare(c) - payloadShare(c)));
}
// The motor's weight comes from its own setting and not from a share, so the other parts divide
// what remains. At 1000 lbs with a 200 lb motor, 800 are left: guidance 200, payload 120, warhead
// 480.
float weightAfterMotor(const Component& c) {
    return std::max(0.0f, c.figure(member::Weight) - motorWeight(c));
}
Value getGuidanceWeight(const Component& c) {
    return Value(weightAfterMotor(c) * guidanceShare(c));
}
Value getPayloadWeight(const Component& c) {
    return Value(weightAfterMotor(c) * payloadShare(c));
}
Value getWarheadWeight(const Component& c) {
    return Value(weightAfterMotor(c) * (1 - guidanceShare(c) - payloadShare(c)));
}

// A Single worked out on every read.
MemberDef computedSingle(std::string name, MemberGetter getter) {
    return computed(Sng(std::move(name)), getter);
}

// ---- choice lists ----------------------------------------------------------

template <typename Row, size_t N> Value offeredUpTo(const Component& c, const Row (&rows)[N]) {
    // Rows above the component's tech level are dropped, except that the first row is taken while
    // the list is still empty, so the choice list always has an entry. At TL 5 the guidance list
    // holds only "radio command", although that row starts at 6.
    const double tl = c.number("TL", 7);
    StringArray out;
    for (const Row& r : rows)
        if (r.tl <= tl || out.empty())
            out.push_back(r.name);
    return Value(std::move(out));
}

Value fillAmmunitionList(Component& c, const std::vector<Value>&) {
    return offeredUpTo(c, kWarheadRows);
}
Value fillGuidanceList(Component& c, const std::vector<Value>&) {
    return offeredUpTo(c, kGuidanceRows);
}
Value fillTerminalGuidanceList(Component& c, const std::vector<Value>&) {
    return offeredUpTo(c, kTerminalRows);
}

// ---- member blocks ---------------------------------------------------------

MemberBlock commonSettings() {
    // No figure function reads these, so they carry no refigure hook.
    return {Int("TL", 7), Int("Quantity", 1), Bool("Ruggedized"), Int("DR", 0)};
}

MemberBlock placementSettings() {
    // Launchers take Quality from here too, although launcherFigures does not read it; for them
    // the hook just stores the same figures again.
    return {refigured(Str("Quality", "normal")), Str("Mount", "normal"), Str("Direction", "front")};
}

MemberBlock beamSettings(int16_t kind) {
    MemberBlock b = placementSettings();
    if (hasDrill(kind))
        b.push_back(refigured(Bool("EnergyDrill")));
    // With these initial values a new beam weapon shows its row's dice and 1/2D range unchanged,
    // and 0 shots because there are no cells.
    MemberBlock more = {
        refigured(Sng("BeamOutput", 1)),     Str("rof", "1"),
        refigured(Str("Range", "normal")),   refigured(Str("PowerCellType", "none")),
        refigured(Int("PowerCellQuantity")), refigured(Bool("FTL")),
        refigured(Bool("Compact")),          Bool("Reliable"),
    };
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

MemberBlock launcherSettings(int16_t kind) {
    MemberBlock b = placementSettings();
    b.push_back(Sng("Diameter", 100));
    b.push_back(refigured(Sng("MaxLoad", 100)));
    if (hasTubes(kind))
        b.push_back(refigured(Int("Cylinders", 1)));
    return b;
}

// Constant for every launcher, so they are declared directly instead of passing through
// launcherFigures and the refigure hook.
MemberBlock launcherStatistics() {
    return {Int("SnapShot", 15, ReadOnly), Str("rof", "1", ReadOnly)};
}

MemberBlock projectorSettings(int16_t kind) {
    MemberBlock b = placementSettings();
    b.push_back(refigured(Str("Style", "light")));
    if (kind == 175)
        b.push_back(refigured(Str("AmmunitionType", "water")));
    // An ordinary writable setting here, unlike the Shots of beams and launchers, which is a
    // read-only statistic.
    b.push_back(Int("Shots", 10));
    return b;
}

// The has... and is... tests used here are the ones warheadFigures applies before reading a
// setting. Change both places together, or a formula will ask for a member the kind lacks.
MemberBlock warheadSettings(int16_t kind) {
    MemberBlock b;
    if (isGuided(kind)) {
        b.push_back(refigured(Str("GuidanceSystem", "radio command")));
        if (hasTerminalGuidance(kind))
            b.push_back(refigured(Str("BrilliantGuidanceSystem", "none")));
        b.push_back(refigured(Bool("CheapGuidance")));
        b.push_back(Bool("Compact"));
        if (hasTerminalGuidance(kind)) {
            b.push_back(refigured(Bool("MidCourseUpdate")));
            b.push_back(Bool("PopUp"));
        }
    }
    // At 60 mm the initial HE warhead of normal size comes out as "6d".
    b.push_back(refigured(Sng("Diameter", 60)));
    if (kind == 164)
        b.push_back(Sng("DetonationWeight", 100));
    if (kind == 165 || kind == 166)
        b.push_back(Bool("Parachute"));
    b.push_back(refigured(Str("WarHead", "HE")));
    b.push_back(refigured(Str("WarheadSize", "normal")));
    // Kept as text, which num() converts when the dice are divided.
    b.push_back(refigured(Str("BusMissiles", "1")));
    if (isGuided(kind))
        b.push_back(refigured(Int("SkillBonus")));
    if (hasSpeed(kind))
        b.push_back(refigured(Sng("Speed")));
    if (hasMotor(kind))
        b.push_back(refigured(Sng("MotorWeight")));
    if (hasStealth(kind))
        b.push_back(Bool("Stealth"));
    if (hasMotor(kind))
        b.push_back(refigured(Bool("SpaceMissile")));
    return b;
}

// The warhead's own cost and weight are listed only for motor kinds; guided or payload-carrying
// kinds without a motor show just those parts.
MemberBlock warheadParts(int16_t kind) {
    MemberBlock b;
    if (hasMotor(kind)) {
        b.push_back(computedSingle("MotorCost", getMotorCost));
        b.push_back(computedSingle("WarheadCost", getWarheadCost));
        b.push_back(computedSingle("WarheadWeight", getWarheadWeight));
    }
    if (isGuided(kind)) {
        b.push_back(computedSingle("GuidanceCost", getGuidanceCost));
        b.push_back(computedSingle("GuidanceWeight", getGuidanceWeight));
    }
    if (hasPayload(kind)) {
        b.push_back(computedSingle("PayloadCost", getPayloadCost));
        b.push_back(computedSingle("PayloadWeight", getPayloadWeight));
    }
    return b;
}

void addMembers(KindDef& k, const MemberBlock& settings) {
    // The order of these calls is the listing order. The statistics must be built from the same
    // block that is declared, so that their initial values match the initial settings.
    k.with(commonSettings());
    k.with(settings);
    k.with(statistics(k.datatype, settings));
}

} // namespace

void registerBeamMissileMembers(KindTable& t) {
    t.forKinds(kBeams, [](KindDef& k) {
        addMembers(k, beamSettings(k.datatype));
        // Declared here for every beam. registerAssignmentMembers adds PowerReqt only to kinds
        // that lack it, so it leaves this one alone.
        k.with({computedSingle("PowerReqt", rules::powerRequirement)});
    });
    t.forKinds(kLaunchers, [](KindDef& k) {
        addMembers(k, launcherSettings(k.datatype));
        k.with(launcherStatistics());
    });
    t.forKinds(kProjectors, [](KindDef& k) { addMembers(k, projectorSettings(k.datatype)); });
    t.forKinds(kWarheads, [](KindDef& k) {
        addMembers(k, warheadSettings(k.datatype));
        k.with(warheadParts(k.datatype));
        // Every warhead kind offers this list, while the two guidance lists go only to kinds that
        // declare the setting they fill.
        k.method(MethodDef{"FillAmmunitionList", 0, 0, fillAmmunitionList});
        if (isGuided(k.datatype))
            k.method(MethodDef{"FillGuidanceList", 0, 0, fillGuidanceList});
        if (hasTerminalGuidance(k.datatype))
            k.method(MethodDef{"FillTerminalGuidanceList", 0, 0, fillTerminalGuidanceList});
    });
}

} // namespace corvanta
