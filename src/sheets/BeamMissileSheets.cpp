// Sheets of beam weapons, launchers, liquid projectors, rockets, missiles,
// torpedoes, bombs and mines.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"
#include "WeaponRows.h"
#include "engine/Component.h"

namespace corvanta {

namespace {

using namespace rows;

// ---- rows several of these sheets share ------------------------------------

// Quality, mounting and facing of a beam weapon, launcher or projector.
const Sheet& PlacementRows() {
    // Shared by the beam, launcher and projector sheets, so a change to a choice list here shows
    // in all three.
    static const Sheet block = {
        list("Quality", "Quality",
             {"normal", "cheap", "fine (accurate)", "very fine (accurate)", "fine (reliable)"}),
        list("Mounting", "Mount", {"normal", "concealed"}),
        list("Direction", "Direction", {"front", "back", "right", "left", "top", "underside"}),
    };
    return block;
}

// The last six rows of the launcher and projector sheets.
const Sheet& LauncherTail() {
    // The Loaders row stands between weight and volume, which is why these sheets list their
    // closing rows here instead of using StandardTail.
    static const Sheet block = {
        Cost(), Weight(), asRead("Loaders", "Loaders"), Volume(), SurfaceArea(), HitPoints(),
    };
    return block;
}

// The warhead's kind, size and number.
const Sheet& WarheadRows() {
    // The first row is keyed "Warhead" but reads "WarHead"; the two spellings differ in case, so
    // keep both when editing.
    static const Sheet block = {
        listFrom("Warhead", "Warhead", "FillAmmunitionList").reads("WarHead"),
        list("Warhead Size", "WarheadSize", {"small", "modest", "normal", "big", "huge"}),
        list("# of Warheads", "BusMissiles", numberTexts(1, 10)),
    };
    return block;
}

// The second damage pair shows only when the warhead has a second damage type;
// the comparison is exact, so "None" still shows it.
bool hasSecondDamage(const SheetCall& call) {
    // Asked of the component for each call, so the same sheet can show one or two damage pairs
    // depending on its current warhead.
    return call.component.get("TypeDamage2").toString() != "none";
}

// Both rows of the second pair carry the same condition and therefore appear or vanish together.
const Sheet& DamageRows() {
    static const Sheet block = {
        asRead("Malfunction", "Malfunction"),
        asRead("Type Damage 1", "TypeDamage1"),
        asRead("Damage 1", "Damage1"),
        asRead("Type Damage 2", "TypeDamage2").onlyIf(hasSecondDamage),
        asRead("Damage 2", "Damage2").onlyIf(hasSecondDamage),
    };
    return block;
}

// The same member is set by the "Space Fairing?" row of the rocket and guided missile sheets, so
// that setting decides which speed row they show.
bool isSpaceMissile(const SheetCall& call) {
    return call.component.get("SpaceMissile").toBool();
}

// The motor-driven kinds give the speed in G's once they are space-faring.
const Sheet& MotorSpeedRow() {
    // Both rows are bound to the member Speed and their conditions are opposites, so exactly one
    // of them is shown. Only the caption, and with it the unit, changes; nothing here converts the
    // number.
    static const Sheet block = {
        real("Speed (yds per sec)", "Speed").onlyIf([](const SheetCall& c) {
            return !isSpaceMissile(c);
        }),
        real("G's", "Speed").onlyIf(isSpaceMissile),
    };
    return block;
}

// For warheads whose sheets have no "Space Fairing?" row: the depth charge and the glide bomb. The
// caption is the same as that of the first row in MotorSpeedRow.
SheetRow PlainSpeedRow() {
    return real("Speed (yds per sec)", "Speed");
}

// Used by the guided bombs only. guidedMissileSheet writes the same three rows out, because its
// terminal guidance row has to stand between the first and the second.
const Sheet& GuidanceRows() {
    static const Sheet block = {
        listFrom("Guidance System", "GuidanceSystem", "FillGuidanceList"),
        yesNo("Cheap Guidance System", "CheapGuidance"),
        yesNo("Compact Guidance System", "Compact"),
    };
    return block;
}

SheetRow DiameterRow() {
    return real("Diameter", "Diameter");
}
SheetRow StealthRow() {
    return yesNo("Stealth", "Stealth");
}
SheetRow SkillBonusRow() {
    return whole("Skill Bonus", "SkillBonus");
}

// Closes the sheets whose costs and weights are split into parts. Those sheets list their own cost
// and weight rows first, so only the three remaining rows are shared.
const Sheet& TailAfterParts() {
    static const Sheet block = {Volume(), SurfaceArea(), HitPoints()};
    return block;
}

// ---- beam weapons ------------------------------------------------------------

Choices cyclicRates() {
    // Fifteen rates slower than one per second come first, from slowest to fastest, and the
    // numbers from 1 to 20 are appended after them, so the list rises throughout.
    Choices out = {"1/14400", "1/7200", "1/4800", "1/3600", "1/2400", "1/1200", "1/600", "1/300",
                   "1/150",   "1/60",   "1/30",   "1/15",   "1/8",    "1/4",    "1/2"};
    // Inside this function the local name hides the row helper whole, which therefore cannot be
    // called here.
    Choices whole = numberTexts(1, 20);
    out.insert(out.end(), whole.begin(), whole.end());
    return out;
}

Sheet beamSheet() {
    // The five conditions are made once, when the sheet is built, and tell apart the kinds that
    // share it. htPenalty and damage list the same codes and are opposites, as are htSplit and
    // plainRange; change both lists of a pair together or a row will be doubled or lost.
    const RowCondition drill = forKinds({129, 135, 144, 172, 173});
    const RowCondition htPenalty = forKinds({137, 138, 147});
    const RowCondition damage = exceptKinds({137, 138, 147});
    const RowCondition htSplit = forKinds({137});
    const RowCondition plainRange = exceptKinds({137});
    // Kind 137 shows the HT penalty and four maximum range rows, split at HT6- and HT7+. Kind 138
    // shows the HT penalty but only the two plain range rows, and kind 129 shows Damage with the
    // plain ranges. The HT penalty and Damage rows read the same member, as do the HT6- and the
    // plain range rows. The member rof also appears twice, as the Cyclic Rate list and as the Rate
    // of Fire figure.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        PlacementRows(),
        yesNo("Energy Drill", "EnergyDrill").onlyIf(drill),
        real("Beam Output", "BeamOutput"),
        list("Cyclic Rate", "rof", cyclicRates()),
        list("Range", "Range", {"close", "normal", "long", "very long", "extreme"}),
        list("Power Cells", "PowerCellType",
             {"none", "C cells", "rC cell", "D cells", "rD cells", "E cells", "rE cells"}),
        whole("# Power Cells", "PowerCellQuantity"),
        yesNo("FTL Beam?", "FTL"),
        yesNo("Compact", "Compact"),
        yesNo("Reputation for Quality", "Reliable"),
        Ruggedized(),
        DR(),
        Statistics(),
        PowerConsumption(),
        asRead("Malfunction", "Malfunction"),
        asRead("Type Damage", "TypeDamage"),
        asRead("HT penalty", "Damage").onlyIf(htPenalty),
        asRead("Damage", "Damage").onlyIf(damage),
        asRead("1/2 Damage (yards)", "halfDamage"),
        asRead("Vacuum 1/2 Damage (yards)", "VacuumHalfDamage"),
        asRead("Max Range at HT6- (yards)", "MaxRange").onlyIf(htSplit),
        asRead("Max Range at HT7+ (yards)", "MaxRange2").onlyIf(htSplit),
        asRead("Vacuum Max Range at HT6- (yards)", "VacuumMaxRange").onlyIf(htSplit),
        asRead("Vacuum Max Range at HT7+ (yards)", "VacuumMaxRange2").onlyIf(htSplit),
        asRead("Max Range (yards)", "MaxRange").onlyIf(plainRange),
        asRead("Vacuum Max Range (yards)", "VacuumMaxRange").onlyIf(plainRange),
        asRead("Accuracy", "Accuracy"),
        asRead("Snap Shot", "SnapShot"),
        asRead("Rate of Fire", "rof"),
        asRead("# of Shots", "Shots"),
        StandardTail(),
    };
}

// ---- launchers and liquid projectors -----------------------------------------

Sheet launcherSheet() {
    // The sheet serves kinds 148 to 156, but the number of tubes, kept in the member Cylinders, is
    // asked for only with 148, 149, 150 and 154.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        PlacementRows(),
        DiameterRow(),
        real("Maximum Load (lbs)", "MaxLoad"),
        whole("# of Tubes", "Cylinders").onlyIf(forKinds({148, 149, 150, 154})),
        Ruggedized(),
        DR(),
        Statistics(),
        asRead("Snap Shot", "SnapShot"),
        asRead("Rate of Fire", "rof"),
        asRead("# of Shots", "Shots"),
        LauncherTail(),
    };
}

Sheet projectorSheet() {
    // The member Shots has two rows, one among the settings and one among the statistics. The
    // ammunition list is limited to kind 175, so kind 174 goes straight from style to shots; its
    // key and the name it reads differ in the case of one letter.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        PlacementRows(),
        list("Style", "Style", {"light", "medium", "heavy"}),
        list("Type of Ammo", "AmmunitionType", {"water", "acid", "foam"})
            .reads("Ammunitiontype")
            .onlyIf(forKinds({175})),
        whole("# of Shots", "Shots"),
        Ruggedized(),
        DR(),
        Statistics(),
        asRead("Malfunction", "Malfunction"),
        asRead("Type Damage", "TypeDamage"),
        asRead("Damage", "Damage"),
        asRead("1/2 Damage (yards)", "halfDamage"),
        asRead("Max Range (yards)", "MaxRange"),
        asRead("Accuracy", "Accuracy"),
        asRead("Snap Shot", "SnapShot"),
        asRead("Rate of Fire", "rof"),
        asRead("# of Shots", "Shots"),
        asRead("Cost Per Shot", "CPS"),
        asRead("Weight Per Shot", "WPS"),
        LauncherTail(),
    };
}

// ---- warheads with a motor -----------------------------------------------------

Sheet rocketSheet() {
    // The motor, warhead and payload have cost rows of their own, so the usual Cost and Weight
    // rows are captioned as totals here. The half damage range is shown for kind 168 and left out
    // for 169, the other kind with this sheet.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        DiameterRow(),
        WarheadRows(),
        MotorSpeedRow(),
        real("Motor Weight", "MotorWeight"),
        StealthRow(),
        yesNo("Space Fairing?", "SpaceMissile"),
        Ruggedized(),
        DR(),
        Statistics(),
        DamageRows(),
        asRead("Accuracy", "Accuracy"),
        asRead("Endurance (seconds)", "Endurance"),
        asRead("1/2 Damage (yards)", "halfDamage").onlyIf(forKinds({168})),
        asRead("Max Range (yards)", "MaxRange"),
        asRead("Min Range (yards)", "MinRange"),
        money("Motor Cost", "MotorCost"),
        money("Warhead Cost", "WarheadCost"),
        measure("Warhead Weight", "WarheadWeight", " lbs"),
        money("Payload Cost", "PayloadCost"),
        measure("Payload Weight", "PayloadWeight", " lbs"),
        Cost("Total Cost"),
        Weight("Total Weight"),
        TailAfterParts(),
    };
}

Sheet guidedMissileSheet() {
    // Has the motor, warhead and payload rows of the rocket sheet and adds guidance: the guidance
    // settings come before the diameter, and the guidance system's cost and weight stand between
    // those of the warhead and the payload. Skill takes the place that accuracy has on the rocket
    // sheet.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        listFrom("Guidance System", "GuidanceSystem", "FillGuidanceList"),
        listFrom("Terminal Guidance", "BrilliantGuidanceSystem", "FillTerminalGuidanceList"),
        yesNo("Cheap Guidance System", "CheapGuidance"),
        yesNo("Compact Guidance System", "Compact"),
        yesNo("Mid-Course Update", "MidCourseUpdate"),
        yesNo("Pop-Up", "Popup").reads("PopUp"),
        DiameterRow(),
        WarheadRows(),
        SkillBonusRow(),
        MotorSpeedRow(),
        real("Motor Weight", "MotorWeight"),
        StealthRow(),
        yesNo("Space Fairing?", "SpaceMissile"),
        Ruggedized(),
        DR(),
        Statistics(),
        DamageRows(),
        asRead("Skill", "Skill"),
        asRead("Endurance (seconds)", "Endurance"),
        asRead("Max Range (yards)", "MaxRange"),
        asRead("Min Range (yards)", "MinRange"),
        money("Motor Cost", "MotorCost"),
        money("Warhead Cost", "WarheadCost"),
        measure("Warhead Weight", "WarheadWeight", " lbs"),
        money("Guidance System Cost", "GuidanceCost"),
        measure("Guidance System Weight", "GuidanceWeight", " lbs"),
        money("Payload Cost", "PayloadCost"),
        measure("Payload Weight", "PayloadWeight", " lbs"),
        Cost("Total Cost"),
        Weight("Total Weight"),
        TailAfterParts(),
    };
}

// ---- warheads with a payload ---------------------------------------------------

Sheet bombSheet() {
    // Here the usual Cost and Weight rows carry the warhead captions, while the rows captioned
    // plainly "Cost" and "Weight" show the payload members. Check the member, not the caption,
    // before moving one of them.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        DiameterRow(),
        WarheadRows(),
        StealthRow(),
        Ruggedized(),
        DR(),
        Statistics(),
        DamageRows(),
        asRead("Accuracy", "Accuracy"),
        asRead("1/2 Damage (yards)", "halfDamage"),
        asRead("Min Range (yards)", "MinRange"),
        Cost("Warhead Cost"),
        Weight("Warhead Weight"),
        money("Cost", "PayloadCost"),
        measure("Weight", "PayloadWeight", " lbs"),
        TailAfterParts(),
    };
}

Sheet depthChargeSheet() {
    // Differs from the bomb sheet by its speed row and by the order at the end: both costs come
    // first, then both weights, where the bomb sheet keeps each cost next to its weight.
    return {
        Settings(),
        TechLevelFrom(3),
        Quantity(),
        DiameterRow(),
        WarheadRows(),
        PlainSpeedRow(),
        StealthRow(),
        Ruggedized(),
        DR(),
        Statistics(),
        DamageRows(),
        asRead("Accuracy", "Accuracy"),
        asRead("1/2 Damage (yards)", "halfDamage"),
        asRead("Min Range (yards)", "MinRange"),
        Cost("Warhead Cost"),
        money("Payload Cost", "PayloadCost"),
        Weight("Warhead Weight"),
        measure("Payload Weight", "PayloadWeight", " lbs"),
        TailAfterParts(),
    };
}

// The glide bomb (159) and, without speed and minimum range, the guided bomb
// (162).
Sheet guidedBombSheet(bool glides) {
    // The flag is captured by value because the condition is kept in the returned sheet and is
    // called after this function has ended. It ignores the call and gives a fixed answer, so one
    // row list serves both bombs: with false, the speed and minimum range rows stay hidden.
    const RowCondition glide = [glides](const SheetCall&) { return glides; };
    return {
        Settings(),
        TechLevelFrom(0),
        Quantity(),
        GuidanceRows(),
        DiameterRow(),
        WarheadRows(),
        SkillBonusRow(),
        PlainSpeedRow().onlyIf(glide),
        StealthRow(),
        Ruggedized(),
        DR(),
        Statistics(),
        DamageRows(),
        asRead("Skill", "Skill"),
        asRead("Min Range (yards)", "MinRange").onlyIf(glide),
        Cost("Warhead Cost"),
        money("Guidance System Cost", "GuidanceCost"),
        money("Payload Cost", "PayloadCost"),
        Weight("Warhead Weight"),
        measure("Guidance System Weight", "GuidanceWeight", " lbs"),
        measure("Payload Weight", "PayloadWeight", " lbs"),
        TailAfterParts(),
    };
}

// ---- plain warheads --------------------------------------------------------------

Sheet plainWarheadSheet(const Sheet& options, bool accuracy) {
    // Fixed when the sheet is built, like the glide condition above; the copy of the flag must
    // outlive this function.
    const RowCondition shown = [accuracy](const SheetCall&) { return accuracy; };
    // The caller's rows go between the diameter and the warhead. Kind 161 passes an empty sheet,
    // which adds no row there, and is the one kind that asks for accuracy.
    return {
        Settings(),
        TechLevelFrom(0),
        Quantity(),
        DiameterRow(),
        options,
        WarheadRows(),
        Ruggedized(),
        DR(),
        Statistics(),
        DamageRows(),
        asRead("Accuracy", "Accuracy").onlyIf(shown),
        Cost("Warhead Cost"),
        Weight("Warhead Weight"),
        TailAfterParts(),
    };
}

// Each code is listed once. The forKinds and exceptKinds lists inside the sheets name codes
// registered here for the same sheet, so when a kind is moved to another sheet, those conditions
// have to be looked at too.
void beamAndMissileSheets(SheetFamily& f) {
    f.add({129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139,
           140, 141, 142, 143, 144, 145, 146, 147, 172, 173},
          beamSheet());
    f.add({148, 149, 150, 151, 152, 153, 154, 155, 156}, launcherSheet());
    f.add({174, 175}, projectorSheet());
    f.add({168, 169}, rocketSheet());
    f.add({170, 171}, guidedMissileSheet());
    f.add({157, 160}, bombSheet());
    f.add({158}, depthChargeSheet());
    // The sheet function runs twice with opposite flags and gives two separate sheets, so the
    // fixed conditions of 159 and 162 do not affect each other.
    f.add({159}, guidedBombSheet(true));
    f.add({162}, guidedBombSheet(false));
    f.add({161}, plainWarheadSheet({}, true));
    f.add({164}, plainWarheadSheet({real("Detonation Weight", "DetonationWeight")}, false));
    f.add({165, 166}, plainWarheadSheet({yesNo("Parachute Mine?", "Parachute")}, false));
    // 163, 167 and 176 to 199 have no sheet: the grid stays empty.
}

} // namespace

void DisplayBeamAndMissileProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<beamAndMissileSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
