// Sheets of propulsion and aerostatic lift.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"
#include "engine/Component.h"

namespace corvanta {

namespace {

using namespace rows;

// ---- rows several of these sheets share ----------------------------------

SheetRow ruggedized() {
    return yesNo("Ruggedized", "Ruggedized");
}
// Only the caption varies; the key stays "DR", so rowingSheet's "DR per Position" edits the same
// member as the plain "DR" row.
SheetRow dr(std::string caption = "DR") {
    return whole(std::move(caption), "DR");
}
SheetRow motivePower() {
    return real("Motive Power", "MotivePower");
}
SheetRow liftEngine() {
    return yesNo("Lift Engine", "LiftEngine");
}
SheetRow vectoredThrust() {
    return yesNo("Vectored Thrust", "VectoredThrust");
}
// The editable request. The thrust the component reports is a separate read-only row,
// motiveThrust(), which reads MotiveThrust.
SheetRow desiredThrust() {
    return real("Thrust (lbs)", "DesiredThrust");
}

// A read-only figure from PowerReqt. Sheets pass another caption, such as "Power" or "Initial
// Power", but the member and the unit stay the same.
SheetRow powerConsumption(std::string caption = "Power Consumption") {
    return measure(std::move(caption), "PowerReqt", " kW");
}
SheetRow motiveThrust(std::string caption = "Motive Thrust") {
    return measure(std::move(caption), "MotiveThrust", " lbs");
}
SheetRow lift() {
    return measure("Lift", "Lift", " lbs");
}

// Cost, weight, volume, surface area and hit points, in this order.
const Sheet& standardTail() {
    // Built on the first call and then kept. Sheet::Part copies the rows out of the returned
    // reference, so a sheet that names this block owns its own rows and cannot alter the shared
    // ones.
    static const Sheet block = {Cost(), Weight(), Volume(), SurfaceArea(), HitPoints()};
    return block;
}

// What the engine generates, what it gives away and what is left.
const Sheet& powerOutputRows() {
    // The last row is computed while the sheet is shown: with Output 500 and PowerConsumed 120 it
    // shows 380, formatted and followed by " kW".
    static const Sheet block = {
        measure("Power Output", "Output", " kW"),
        measure("Consumed", "PowerConsumed", " kW"),
        remaining("Remaining", "Output", "PowerConsumed", " kW"),
    };
    return block;
}

// The settings most thrust engines begin with.
const Sheet& thrustRows() {
    // The lift-engine row has no condition here, and the order is fixed. Sheets that drop a row,
    // make one conditional or put their own in between, such as afterburnerSheet, pulseSheet and
    // burnTimeSheet, list their settings themselves.
    static const Sheet block = {
        Count(), desiredThrust(), liftEngine(), vectoredThrust(), ruggedized(), dr(),
    };
    return block;
}

// ---- motive power --------------------------------------------------------

constexpr int16_t kLegMotor = 203;

// One sheet serves several kinds, so what differs between them is decided by row conditions at
// show time. The two volume rows carry opposite conditions on the same code: kind 203 gets only
// "Volume per leg:", without a unit, and the other kinds get only Volume(). Change both lists
// together, or a kind ends up with two volume rows or none.
Sheet motivePowerSheet() {
    return {
        Settings(),
        TechLevel(),
        ruggedized(),
        motivePower(),
        dr(),
        Statistics(),
        powerConsumption(),
        Cost(),
        Weight(),
        // The leg motor shows the volume of the one leg it drives.
        bare("Volume per leg:", "Volume").onlyIf(forKinds({kLegMotor})),
        Volume().onlyIf(exceptKinds({kLegMotor})),
        SurfaceArea(),
        HitPoints(),
    };
}

// Rotor, ducted-fan and ornithopter drivetrains; the tilt rotor asks first
// whether it tilts.
Sheet liftAndThrustSheet(bool tiltRotor) {
    // Both branches are spelled as Sheet so that the conditional has one type. The tilt rotor also
    // has a different order, with Ruggedized ahead of Motive Power, so the two lists cannot be
    // merged by just adding the extra row.
    Sheet settings =
        tiltRotor ? Sheet{yesNo("Tilt Rotor?", "TiltRotor"), ruggedized(), motivePower(), dr()}
                  : Sheet{motivePower(), ruggedized(), dr()};
    // The settings block is flattened in place: for the tilt rotor the grid reads Settings, tech
    // level, Tilt Rotor?, Ruggedized, Motive Power, DR, Statistics and so on.
    return {
        Settings(), TechLevel(),    settings,           Statistics(),
        lift(),     motiveThrust(), powerConsumption(), standardTail(),
    };
}

// Ends with cost and weight. standardTail() would add volume, surface area and hit points, which
// this sheet does not show.
Sheet aerialPropellerSheet() {
    return {
        Settings(),         TechLevel(), Count(),      ruggedized(),
        motivePower(),      dr(),        Statistics(), motiveThrust(),
        powerConsumption(), Cost(),      Weight(),
    };
}

Sheet ductedFanSheet() {
    return {
        Settings(),
        TechLevel(),
        Count(),
        motivePower(),
        yesNo("Hover Fan", "HoverFan"),
        liftEngine(),
        vectoredThrust(),
        ruggedized(),
        dr(),
        Statistics(),
        motiveThrust(),
        powerConsumption(),
        standardTail(),
    };
}

// ---- water, animals, oars and sails --------------------------------------

Sheet aquaticSheet() {
    return {
        Settings(),         TechLevel(),    Count(),      ruggedized(),
        motivePower(),      dr(),           Statistics(), motiveThrust("Aquatic Motive Thrust"),
        powerConsumption(), standardTail(),
    };
}

// Land animals are rated by the power they pull with, the others by thrust.
bool isLandAnimal(const SheetCall& call) {
    // The type is tested before asString, so a SubType that is not a text counts as no land
    // animal. The comparison is exact, so the text must stay identical to the first choice of the
    // Animal Type list in animalSheet.
    const Value type = call.component.get("SubType");
    return type.type() == ValueType::String && type.asString() == "Land Animal";
}
// Defined as the plain negation so that exactly one of the Motive Power and Motive Thrust rows
// appears. Both conditions run only while the sheet is being shown, so after SubType changes the
// sheet has to be shown again for the row to switch.
bool isNoLandAnimal(const SheetCall& call) {
    return !isLandAnimal(call);
}

Sheet animalSheet() {
    return {
        Settings(),
        TechLevel(),
        list("Animal Type", "SubType", {"Land Animal", "Swimming Animal", "Flying Animal"}),
        text("Animal Description", "AnimalDescription"),
        whole("Strength per Animal", "BeastST"),
        whole("Hexes Per Animal", "Hexes"),
        Count("Number of Animals"),
        Statistics(),
        asRead("Motive Power", "MotivePower").onlyIf(isLandAnimal),
        motiveThrust().onlyIf(isNoLandAnimal),
        asRead("Total Hexes of Animals", "TotalHexes"),
        asRead("Move per Animal", "Move"),
        asRead("Speed per Animal", "Speed"),
        Cost(),
        Weight(),
    };
}

// The captions say "per Position", but the rows still edit the common count and DR members.
Sheet rowingSheet() {
    return {
        Settings(),
        TechLevel(),
        Count("# of Positions"),
        whole("Avg. ST per Position", "RowerST"),
        dr("DR per Position"),
        ruggedized(),
        Statistics(),
        motiveThrust(),
        standardTail(),
    };
}

// The tail is written out because standardTail() would add a volume row.
Sheet sailSheet() {
    return {
        Settings(),
        TechLevel(),
        list("Sail Material", "Material", {"cloth", "synthetic", "bioplas"}),
        list("Wind", "Wind",
             {"calm", "light air", "light breeze", "gentle breeze", "moderate breeze",
              "fresh breeze", "strong breeze", "gale force winds"}),
        dr(),
        Statistics(),
        motiveThrust(),
        Cost(),
        Weight(),
        SurfaceArea(),
        HitPoints(),
    };
}

// The sail's surface area is an editable setting here, so the closing figures leave SurfaceArea()
// out. The thrust comes from the member Thrust, not MotiveThrust, which is why motiveThrust() is
// not used.
Sheet solarSailSheet() {
    return {
        Settings(),
        TechLevel(),
        ruggedized(),
        real("Sail Size (sq mi)", "SurfaceArea"),
        real("AU Distance", "AUDistance"),
        dr(),
        Statistics(),
        measure("Motive Thrust", "Thrust", " lbs"),
        Cost(),
        Weight(),
        Volume(),
        HitPoints(),
    };
}

// ---- thrust engines ------------------------------------------------------

constexpr int16_t kRamjet = 228;

// Only the lift-engine row depends on the kind: 228 skips it, while 226, for instance, shows it.
// The AB rows have no condition, so they appear whatever the Afterburner setting is.
Sheet afterburnerSheet() {
    return {
        Settings(),
        TechLevel(),
        Count(),
        desiredThrust(),
        yesNo("Afterburner", "Afterburner"),
        // The ramjet has no lift-engine option.
        liftEngine().onlyIf(exceptKinds({kRamjet})),
        vectoredThrust(),
        ruggedized(),
        dr(),
        Statistics(),
        motiveThrust(),
        powerOutputRows(),
        measure("Fuel Consumption", "FuelConsumption", " gph"),
        measure("AB Thrust", "ABThrust", " lbs"),
        measure("AB Lit Fuel Consumption", "ABConsumption", " gph"),
        standardTail(),
    };
}

// The Endurance row reads FuelConsumption and labels it " yrs"; afterburnerSheet and fuelSheet
// show the same member in " gph". The unit belongs to the row, not to the member.
Sheet enduranceSheet() {
    return {
        Settings(),
        TechLevel(),
        thrustRows(),
        Statistics(),
        powerOutputRows(),
        motiveThrust(),
        measure("Endurance", "FuelConsumption", " yrs"),
        standardTail(),
    };
}

Sheet powerSheet() {
    return {
        Settings(),     TechLevel(),    thrustRows(),
        Statistics(),   motiveThrust(), powerConsumption("Power"),
        standardTail(),
    };
}

Sheet fuelSheet() {
    return {
        Settings(),
        TechLevel(),
        thrustRows(),
        Statistics(),
        motiveThrust(),
        powerConsumption(),
        measure("Fuel Consumption", "FuelConsumption", " gph"),
        standardTail(),
    };
}

// Two fuels need two members: FuelConsumption in grams per hour and FuelConsumption2 in " gph".
Sheet antimatterSheet() {
    return {
        Settings(),
        TechLevel(),
        thrustRows(),
        Statistics(),
        motiveThrust(),
        powerConsumption(),
        measure("Antimatter Fuel Consumption", "FuelConsumption", " grams per hour"),
        measure("Hydrogen Fuel Consumption", "FuelConsumption2", " gph"),
        standardTail(),
    };
}

// There is no desired thrust or vectored thrust, so thrustRows() does not fit. The closing figures
// are listed singly because their captions say "Total", to set them apart from the bomb's own
// weight, cost and volume just above.
Sheet pulseSheet() {
    return {
        Settings(),
        TechLevel(),
        Count(),
        real("Pulse Rate (bps)", "PulseRate"),
        real("Bomb Size (kt)", "BombSize"),
        whole("# of Bombs", "NumBombs"),
        liftEngine(),
        ruggedized(),
        dr(),
        Statistics(),
        motiveThrust(),
        asRead("Thrust Time (secs)", "ThrustTime"),
        asRead("Bomb Weight", "BombWeight"),
        asRead("Bomb Cost", "BombCost"),
        asRead("Bomb Volume", "BombVolume"),
        Cost("Total Cost"),
        Weight("Total Weight"),
        Volume("Total Volume"),
        SurfaceArea(),
        HitPoints(),
    };
}

// Same settings as thrustRows(), but with Burn Time between the thrust and the lift engine, hence
// the separate list.
Sheet burnTimeSheet() {
    return {
        Settings(),
        TechLevel(),
        Count(),
        desiredThrust(),
        real("Burn Time (mins)", "BurnTime"),
        liftEngine(),
        vectoredThrust(),
        ruggedized(),
        dr(),
        Statistics(),
        motiveThrust(),
        standardTail(),
    };
}

// ---- lift, capacity and transport ----------------------------------------

// One layout: the amount asked for, then the kind's own figures.
Sheet amountSheet(SheetRow amount, const Sheet& figures) {
    // The amount lands between the count and Ruggedized, and the figures between the Statistics
    // header and the standard tail. The figures may hold any number of rows: kind 245 passes
    // three, the other callers two.
    return {
        Settings(), TechLevel(),  Count(), amount,         ruggedized(),
        dr(),       Statistics(), figures, standardTail(),
    };
}

SheetRow totalCapacity(std::string caption, std::string unit) {
    return measure(std::move(caption), "capacity", std::move(unit));
}

// Lift is the key of an editable row here, whereas lift() shows the same member as a read-only
// figure.
Sheet usefulStaticLiftSheet() {
    return {
        Settings(), real("Useful Static Lift (lbs)", "Lift"), Statistics(), Cost(), Volume(),
    };
}

// Run once, by sheetFamily, to fill the table. Each code stands in one list only; if a code were
// repeated, the later add would replace the earlier sheet. A code in no list, such as 257, gets no
// rows.
void propulsionSheets(SheetFamily& f) {
    // 203 must match kLegMotor, as 228 in the afterburner list must match kRamjet; otherwise the
    // row conditions of those sheets pick the wrong rows.
    f.add({201, 202, 203, 204, 254}, motivePowerSheet());
    f.add({205, 207, 208}, liftAndThrustSheet(false));
    f.add({206}, liftAndThrustSheet(true));
    f.add({209}, aerialPropellerSheet());
    f.add({210}, ductedFanSheet());

    f.add({211, 212, 213, 214, 215, 216}, aquaticSheet());
    f.add({217, 218, 219, 220}, animalSheet());
    f.add({221}, rowingSheet());
    f.add({222, 223, 255, 256, 260}, sailSheet());
    f.add({224}, solarSailSheet());

    f.add({226, 227, 228, 229, 230}, afterburnerSheet());
    f.add({231}, enduranceSheet());
    f.add({232, 233, 234}, powerSheet());
    f.add({235, 236, 237, 238, 239, 240, 241}, fuelSheet());
    f.add({242}, antimatterSheet());
    f.add({243}, pulseSheet());
    f.add({244}, burnTimeSheet());

    // amountSheet takes the row by value, so this one stays intact for both calls that use it.
    const SheetRow desiredCapacity = real("Capacity (tons)", "DesiredCapacity");
    f.add({225}, amountSheet(real("Lift (lbs)", "DesiredLift"),
                             {measure("Total lift", "Lift", " lbs"), powerConsumption("Power")}));
    f.add({245},
          amountSheet(desiredCapacity,
                      {totalCapacity("Total Capacity", " tons"), powerConsumption("Initial Power"),
                       measure("Sustained Power", "SustainedPower", " kW")}));
    f.add({246, 248}, amountSheet(desiredCapacity, {totalCapacity("Total Capacity", " tons"),
                                                    powerConsumption("Power")}));
    f.add({247}, amountSheet(real("Warp Thrust Factor", "DesiredCapacity"),
                             {totalCapacity("Total WTF", " WTF"), powerConsumption("Power")}));
    // The key and the member read differ in the case of their first letter: the grid row carries
    // "desiredCapacity", while the value shown is read from "DesiredCapacity".
    f.add(
        {249, 258, 259},
        amountSheet(real("Max Transport Weight (lbs)", "desiredCapacity").reads("DesiredCapacity"),
                    {totalCapacity("Total Transport Weight", " lbs"), powerConsumption("Power")}));
    f.add({250}, amountSheet(real("Lift", "DesiredLift"),
                             {measure("Total Lift", "Lift", " lbs"), powerConsumption("Power")}));
    f.add({251, 252, 253}, usefulStaticLiftSheet());
}

} // namespace

// The first call builds the whole family and later calls reuse it. No parent kind is passed, so it
// is 0; the conditions in these sheets look only at the kind code and the component.
void DisplayPropulsionProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<propulsionSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
