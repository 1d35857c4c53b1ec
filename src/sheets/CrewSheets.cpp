// Sheets of the vehicle controls, crew stations, battlesuit systems,
// accommodations, environmental and safety systems.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"
#include "WeaponRows.h"

namespace corvanta {

namespace {

using namespace rows;

// The crew station's assignment is edited in the notes editor, which the main
// window opens when this row is activated; the row shows the current text.
SheetRow Assignment() {
    // Starts as a text row bound to StationFunction; changing the type afterwards keeps that
    // caption and member.
    SheetRow r = text("Assignment", "StationFunction");
    r.type = RowDialog;
    return r;
}

Sheet vehicleControlSheet(int lowestTechLevel, bool duplicate) {
    // The settings are gathered in a sheet of their own because the number of rows depends on the
    // flag: two with the duplicate row, otherwise one. Both branches name Sheet so that the
    // conditional expression has a single type.
    Sheet settings = duplicate
                         ? Sheet{TechLevelFrom(lowestTechLevel), yesNo("Duplicate?", "Duplicate")}
                         : Sheet{TechLevelFrom(lowestTechLevel)};
    // The list ends at volume; the controls have no DR, surface area or hit point row written
    // here.
    return {Settings(), settings, Statistics(), Cost(), Weight(), Volume()};
}

Sheet fullCrewStationSheet() {
    return {
        Settings(),
        TechLevelFrom(1),
        Quantity(),
        Assignment(),
        yesNo("Bridge Access Space?", "BridgeAccessSpace"),
        yesNo("Exposed?", "Exposed"),
        yesNo("G-Seat?", "GSeat"),
        DR(),
        Statistics(),
        StandardTail(),
    };
}

Sheet shortCrewStationSheet() {
    // The full crew station sheet without its bridge access, exposed and G-seat rows.
    return {Settings(), TechLevelFrom(1), Quantity(),    Assignment(),
            DR(),       Statistics(),     StandardTail()};
}

Sheet battlesuitSheet() {
    // One volume row, read from Volume1. The form-fitting sheet reads the same member as the
    // body's volume and adds Volume2 to Volume4 for the turret, one arm and one leg.
    return {
        Settings(),
        TechLevelFrom(8),
        real("Pilot Weight", "PilotWeight"),
        DR(),
        Statistics(),
        Cost(),
        Weight(),
        measure("Volume1", "Volume1", " cf"),
        SurfaceArea(),
        HitPoints(),
    };
}

Sheet formFittingBattlesuitSheet() {
    return {
        Settings(),
        TechLevelFrom(8),
        real("Pilot Weight", "PilotWeight"),
        DR(),
        Statistics(),
        Cost(),
        Weight("Weight (w/out Pilot)"),
        measure("Body Volume", "Volume1", " cf"),
        measure("Turret Volume", "Volume2", " cf"),
        measure("Arm Volume (each)", "Volume3", " cf"),
        measure("Leg Volume (each)", "Volume4", " cf"),
        SurfaceArea(),
        HitPoints(),
    };
}

// Accommodations, environmental and safety systems: the settings between the
// tech level (if any) and DR, then the statistics before the standard tail.
Sheet occupancySheet(Sheet settings, Sheet statistics = {}) {
    // An empty statistics sheet adds nothing, so the standard tail then follows the Statistics
    // header directly. The tech level is left to the caller because kind 334 has none.
    return {Settings(), settings, DR(), Statistics(), statistics, StandardTail()};
}

// Each kind is added once, and a sheet's braces hold its settings first and its extra statistics
// second. Codes of the 300 range that are not listed, such as 305 or 340, get no sheet from this
// function.
void crewSheets(SheetFamily& f) {
    f.add({301}, vehicleControlSheet(0, false));
    f.add({302, 303, 304, 308, 346, 347}, vehicleControlSheet(1, true));
    f.add({310, 311, 312}, fullCrewStationSheet());
    f.add({314, 315}, shortCrewStationSheet());
    f.add({316}, battlesuitSheet());
    f.add({323}, formFittingBattlesuitSheet());

    // Made once and copied into the sheets of two groups, so both keep the same caption and
    // member.
    const SheetRow addedVolume = real("Added Volume", "AddedVolume");
    f.add({317, 318, 319},
          occupancySheet({TechLevelFrom(1), Quantity(), yesNo("Exposed?", "Exposed"),
                          yesNo("G-Seat?", "GSeat")}));
    f.add({320, 321, 322},
          occupancySheet({TechLevelFrom(1), Quantity(), yesNo("Exposed?", "Exposed")}));
    f.add({325}, occupancySheet({TechLevelFrom(1), Quantity()}));
    f.add({326, 327, 345}, occupancySheet({TechLevelFrom(1), Quantity(), addedVolume}));
    // The number of occupants is a setting here, with the member Occupancy; kind 337 uses the same
    // member under the caption "Max Occupancy".
    f.add({328, 329, 349, 350},
          occupancySheet({TechLevelFrom(1), Quantity(), whole("Occupancy", "Occupancy"),
                          yesNo("G-Seats?", "Gseat"), addedVolume}));

    // Shared by the two groups that follow. Kind 332 adds the man days as a real number; the other
    // kinds ask only for the number of people.
    const SheetRow people = whole("# People", "People");
    f.add({330, 331, 333, 348}, occupancySheet({TechLevelFrom(1), people}, {PowerConsumption()}));
    f.add({332}, occupancySheet({TechLevelFrom(1), people, real("# Man Days", "ManDays")},
                                {PowerConsumption()}));
    // Its list row is captioned like the header but, keyed "Setting", stays
    // an ordinary editable row.
    f.add({334}, occupancySheet({whole("# days worth", "occupancydays"),
                                 list("Settings", "Setting", {"auto", "light", "heavy"})}));
    f.add({335}, occupancySheet({TechLevelFrom(1)}, {PowerConsumption()}));

    f.add({336, 338, 339, 341}, occupancySheet({TechLevelFrom(1)}));
    f.add({337}, occupancySheet({TechLevelFrom(1), whole("Max Occupancy", "Occupancy")}));
    f.add({342}, occupancySheet({TechLevelFrom(1)}, {PowerConsumption()}));
    // The extra figures follow the order of the second braces: power consumption, then the G
    // reduction, then the standard tail.
    f.add({343}, occupancySheet({TechLevelFrom(1), Quantity()},
                                {PowerConsumption(), asRead("G reduction", "GReduction")}));
}

} // namespace

void DisplayCrewAndOccupancyProperties(SheetContext& ctx, int16_t datatype,
                                       const std::string& key) {
    sheetFamily<crewSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
