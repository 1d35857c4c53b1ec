// Sheets of the body, the subassemblies, body features, cargo compartments
// and power sources.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

namespace corvanta {

namespace {

using namespace rows;

// The figures are written out because they follow an order of their own, with Minimum Volume
// between Access Space and Hit Points. The suspension row is built here for its longer caption,
// but it shows the same ImprovedSuspension member as the shared row.
Sheet bodySheet() {
    return {
        Settings(),
        TechLevel(),
        Compartmentalization(),
        yesNo("Flexibody Option", "FlexibodyOption"),
        yesNo("Improved Flexibody Suspension", "ImprovedSuspension"),
        yesNo("Lifting Body", "LiftingBody").reads("liftingbody"),
        DeckRows(DeckKeys::Body),
        SlopeRows(),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        asRead("Flotation Rating", "FloatationRating"),
        DeckStatisticsRows(),
        Cost("Body Cost"),
        Weight("Body Weight"),
        SurfaceArea("Body Surface Area"),
        Volume("Body Volume"),
        AccessSpace(),
        asRead("Minimum Volume", "MinimumVolume"),
        HitPoints(),
    };
}

// Running gear, wings and rotors.

Sheet wheelsSheet() {
    // Surface Area stands before Volume here, the reverse of plainFigures(), so the figures are
    // listed one by one. The type row is keyed "Subtype" and reads "SubType".
    return {
        Settings(),
        TechLevel(),
        list("Wheel Type", "Subtype",
             {"standard", "small", "heavy", "railway", "off-road", "retractable"})
            .reads("SubType"),
        Count("# of Wheels"),
        ImprovedSuspension(),
        RetractLocation(),
        list("Wheel Blades", "Wheelblades", {"none", "fixed", "rectractable"}),
        yesNo("Snow Tires", "Snowtires"),
        yesNo("Racing Tires", "RacingTires"),
        yesNo("Puncture Resistant", "PunctureResistant"),
        yesNo("Improved Brakes", "ImprovedBrakes"),
        yesNo("All Wheel Steering", "AllWheelSteering"),
        yesNo("Smart Wheels", "SmartWheels"),
        StructureRows(),
        Statistics(),
        Cost(),
        Weight(),
        SurfaceArea(),
        Volume(),
        HitPoints(),
    };
}

// Cost, Weight, Volume, Surface Area, Hit Points: the figures of most
// running gear and of the small subassemblies.
const Sheet& plainFigures() {
    // Built at the first call and shared by reference; a change here reaches every sheet that ends
    // with this block.
    static const Sheet block = {Cost(), Weight(), Volume(), SurfaceArea(), HitPoints()};
    return block;
}

// Cost, Weight, Access Space, Volume, Surface Area, Hit Points.
const Sheet& figuresWithAccessFirst() {
    // Differs from figuresWithAreaFirst() in order alone: both hold the same six rows, and rows
    // reach the grid in the order they are listed.
    static const Sheet block = {Cost(),   Weight(),      AccessSpace(),
                                Volume(), SurfaceArea(), HitPoints()};
    return block;
}

// Cost, Weight, Surface Area, Access Space, Volume, Hit Points.
const Sheet& figuresWithAreaFirst() {
    static const Sheet block = {Cost(),        Weight(), SurfaceArea(),
                                AccessSpace(), Volume(), HitPoints()};
    return block;
}

// Like the wheels, skids have a free count and a retract location, but no type list.
Sheet skidsSheet() {
    return {
        Settings(),        TechLevel(),     Count("# of Skids"), ImprovedSuspension(),
        RetractLocation(), StructureRows(), Statistics(),        plainFigures(),
    };
}

// Uses Tracks() instead of Count(), so the number is picked from 2 and 4 rather than entered
// freely. There is no retract location row.
Sheet tracksSheet() {
    return {
        Settings(),
        TechLevel(),
        list("Track Type", "SubType", {"tracks", "halftracks", "skitracks"}),
        Tracks(),
        ImprovedSuspension(),
        StructureRows(),
        Statistics(),
        plainFigures(),
    };
}

// Has an empty space row, unlike the wheels, skids and tracks, and therefore also a figures block
// with Access Space.
Sheet legSheet() {
    return {
        Settings(),      TechLevel(),  ImprovedSuspension(),     EmptySpace(),
        StructureRows(), Statistics(), figuresWithAccessFirst(),
    };
}

Sheet hovercraftSheet() {
    return {
        Settings(),
        TechLevel(),
        list("Hovercraft Type", "SubType", {"GEV skirt", "SEV sidewalls"}),
        StructureRows(),
        Statistics(),
        plainFigures(),
    };
}

// Access Space falls between Volume and Surface Area, an order none of the three figure blocks
// has, so the rows are listed here. WingOrientation() narrows the six general orientations to left
// and right.
Sheet wingSheet() {
    return {
        Settings(),
        TechLevel(),
        WingOrientation(),
        list("Wing Type", "SubType",
             {"standard", "STOL", "biplane", "triplane", "high agility", "flarecraft", "stub"}),
        yesNo("Controlled Instability", "ControlledInstability"),
        yesNo("Folding Wings", "Folding"),
        list("Variable Sweep Wings", "VariableSweep", {"none", "manual", "automatic"}),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        Cost(),
        Weight(),
        Volume(),
        AccessSpace(),
        SurfaceArea(),
        HitPoints(),
    };
}

// Serves four kinds, 7, 38, 39 and 40, so a row added here appears for all of them.
Sheet rotorSheet() {
    return {
        Settings(),
        TechLevel(),
        yesNo("Controlled Instability", "ControlledInstability"),
        yesNo("Folding Rotors", "Folding"),
        StructureRows(),
        Statistics(),
        plainFigures(),
    };
}

// Turrets, arms, masts and the other subassemblies and body features.

Sheet turretSheet() {
    // Rotation Space sits ahead of the shared figures as a separate row, which keeps the block
    // usable by sheets without that member. The "Rotation" choices run none, limited, full;
    // rotationTypeSheet() offers the same member in another order and under another caption.
    return {
        Settings(),
        TechLevel(),
        Count(),
        Orientation(),
        list("Rotation", "Rotation", {"none", "limited", "full"}),
        Compartmentalization(),
        SlopeRows(),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        asRead("Rotation Space", "RotationSpace"),
        figuresWithAreaFirst(),
    };
}

Sheet armSheet() {
    return {
        Settings(),
        TechLevel(),
        Orientation(),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        figuresWithAccessFirst(),
    };
}

// StructureRows() is left out on purpose of the material list: both use the member "Materials",
// and this sheet offers wood and metal in place of the six grades. Adding the block would show
// that member twice, with two different lists.
Sheet mastSheet() {
    return {
        Settings(),
        TechLevel(),
        Count("# of Masts"),
        whole("Height", "Height"),
        list("Materials", "Materials", {"wood", "metal"}),
        Statistics(),
        plainFigures(),
    };
}

// Takes the subassembly spelling of the deck keys; the body's spelling would make two deck rows
// ask for differently written member names.
Sheet superstructureSheet() {
    return {
        Settings(),
        TechLevel(),
        Orientation(),
        Compartmentalization(),
        DeckRows(DeckKeys::Subassembly),
        SlopeRows(),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        DeckStatisticsRows(),
        figuresWithAreaFirst(),
    };
}

// Has no structure block, which sets it apart from the turret sheet along with the missing slopes
// and compartmentalization.
Sheet rotationTypeSheet() {
    return {
        Settings(),
        TechLevel(),
        Count(),
        Orientation(),
        list("Rotation Type", "Rotation", {"none", "full", "limited"}),
        EmptySpace(),
        Statistics(),
        plainFigures(),
    };
}

// The same rows as quantityAndEmptySpaceSheet() plus Orientation(); a change to the common rows
// has to be made in both.
Sheet quantityAndOrientationSheet() {
    return {
        Settings(),   TechLevel(),     Count(),      Orientation(),
        EmptySpace(), StructureRows(), Statistics(), figuresWithAreaFirst(),
    };
}

Sheet quantityAndEmptySpaceSheet() {
    return {
        Settings(),
        TechLevel(),
        Count(),
        EmptySpace(),
        StructureRows(),
        Statistics(),
        figuresWithAreaFirst(),
    };
}

// SurfaceArea appears twice: above Statistics() as a plain number, and again inside plainFigures()
// with its unit. Each row reads the member anew.
Sheet retractableSurfaceSheet() {
    return {
        Settings(),
        TechLevel(),
        real("Surface Area", "SurfaceArea"),
        yesNo("Retractable?", "Retractable"),
        Count(),
        StructureRows(),
        Statistics(),
        plainFigures(),
    };
}

// Serves kinds 8 and 29. It ends with Access Space among the figures although it has no empty
// space row.
Sheet structureOnlySheet() {
    return {Settings(), TechLevel(), StructureRows(), Statistics(), figuresWithAccessFirst()};
}

Sheet techLevelOnlySheet() {
    return {Settings(), TechLevel(), Statistics(), plainFigures()};
}

// Cargo compartments and power sources.

Sheet cargoSheet() {
    // The member "Weight" is shown twice, first as the plain number "Empty Weight" and then as
    // "Compartment Weight" in pounds. There is no tech level row, and the figures leave out
    // Surface Area and Hit Points.
    return {
        Settings(),
        list("Cargo Type", "Subtype", {"standard", "hidden", "open"}).reads("SubType"),
        real("Cargo Room", "CargoSpace"),
        real("Empty Weight", "Weight"),
        real("Weight Per cf", "WeightPerCubicFoot"),
        Statistics(),
        Weight("Compartment Weight"),
        measure("Cargo Weight", "CargoWeight", " lbs"),
        Cost(),
        Volume(),
    };
}

// The last row names two members instead of one and shows Output less PowerConsumed: with 10 and 4
// it would show 6. Both members also have a row of their own, so each is read more than once.
Sheet surfacePowerSheet() {
    return {
        Settings(),
        TechLevel(),
        whole("Percent Area Covered", "PercentCovered"),
        Statistics(),
        Cost(),
        Weight(),
        measure("Power Output", "Output", " kw"),
        measure("Consumed", "PowerConsumed", " kW"),
        remaining("Remaining", "Output", "PowerConsumed", " kW"),
    };
}

// Ties each sheet to the datatype numbers it serves, the same numbers callers pass to
// DisplaySubassemblyProperties(). A sheet with several numbers, such as {14, 15}, is shared by
// those kinds. A new kind needs its number here as well as a sheet.
void subassemblySheets(SheetFamily& f) {
    f.add({1}, bodySheet());
    f.add({2}, skidsSheet());
    f.add({3}, wheelsSheet());
    f.add({4}, tracksSheet());
    f.add({5}, legSheet());
    f.add({6}, wingSheet());
    f.add({7, 38, 39, 40}, rotorSheet());
    f.add({8, 29}, structureOnlySheet());
    f.add({9}, hovercraftSheet());
    f.add({10}, superstructureSheet());
    f.add({11}, rotationTypeSheet());
    f.add({12}, mastSheet());
    f.add({13}, quantityAndOrientationSheet());
    f.add({14, 15}, turretSheet());
    f.add({16}, techLevelOnlySheet());
    f.add({17}, armSheet());
    f.add({23}, cargoSheet());
    f.add({27}, quantityAndEmptySpaceSheet());
    f.add({28}, retractableSurfaceSheet());
    f.add({37}, surfacePowerSheet());
}

} // namespace

void DisplaySubassemblyProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    // The function that fills the family is the template argument, so this family is distinct from
    // those of the other sheet files. Datatype and key go on unchecked.
    sheetFamily<subassemblySheets>().show(ctx, datatype, key);
}

} // namespace corvanta
