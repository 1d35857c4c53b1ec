// Sheets of the miscellaneous equipment.

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"
#include "WeaponRows.h"

#include <initializer_list>
#include <vector>

namespace corvanta {

namespace {

using namespace rows;

// Kind 601 has neither a tech level nor a quantity row, so it is laid out by hand instead of
// through standardSheet.
Sheet armMotorSheet() {
    return {
        Settings(),
        whole("ST", "ST"),
        yesNo("Bad Grip?", "BadGrip"),
        yesNo("Cheap?", "Cheap"),
        yesNo("Extendable?", "Extendable"),
        yesNo("Poor Coordination?", "PoorCoordination"),
        yesNo("Striker?", "Striker"),
        Ruggedized(),
        DR(),
        Statistics(),
        PowerConsumption(),
        StandardTail(),
    };
}

// Tech level, quantity, the kind's own rows, then ruggedized (unless the
// kind has a floor area) and DR; power consumption heads the statistics
// unless the kind draws none.
Sheet standardSheet(Sheet own = {}, bool ruggedized = true, bool power = true) {
    // An empty Sheet adds no rows. Both arms of a conditional need one type, which is why a single
    // row is wrapped in a Sheet here.
    return {
        Settings(),
        TechLevelFrom(0),
        Quantity(),
        own,
        ruggedized ? Sheet{Ruggedized()} : Sheet{},
        DR(),
        Statistics(),
        power ? Sheet{PowerConsumption()} : Sheet{},
        StandardTail(),
    };
}

// A range with first greater than last yields no codes.
struct CodeRange {
    int16_t first;
    int16_t last;
};

// Every code of the ranges, both ends included.
std::vector<int16_t> codes(std::initializer_list<CodeRange> ranges) {
    std::vector<int16_t> out;
    // The counter is an int, so it can step past last even when last is the largest int16_t. {602,
    // 604} gives 602, 603 and 604.
    for (const CodeRange& r : ranges)
        for (int code = r.first; code <= r.last; ++code)
            out.push_back(static_cast<int16_t>(code));
    return out;
}

void miscEquipmentSheets(SheetFamily& f) {
    f.add({601}, armMotorSheet());

    // The standard layout, kind by kind; the kinds with rows of their own
    // are given again below and replace these entries.
    const Sheet plain = standardSheet();
    const Sheet unpowered = standardSheet({}, true, false);
    // The gaps are deliberate input to the loop: 675 and 676 get layouts of their own at the end,
    // while 638, 642 to 644, 654 and 658 get no sheet in this function.
    for (int16_t code :
         codes({{602, 637}, {639, 641}, {645, 653}, {655, 657}, {659, 674}, {677, 685}})) {
        // Kinds 602 to 604 and 661 to 667 draw no power: 604 gets the unpowered sheet, 605 the
        // plain one.
        const bool drawsPower = !(code >= 602 && code <= 604) && !(code >= 661 && code <= 667);
        f.add({code}, drawsPower ? plain : unpowered);
    }

    // From here on, entries replace those of the loop, so these calls must stay after it.
    f.add({612}, standardSheet({text("Skill", "Skill")}));
    f.add({613, 614, 617, 682}, standardSheet({whole("Crane Height (ft)", "Height")}));
    f.add({615, 616, 618, 625, 626, 678}, standardSheet({whole("ST", "ST")}));
    f.add({619}, standardSheet({real("Length (yds)", "Length"),
                                real("Max Supported Weight", "DesiredWeight")}));
    f.add({622, 623}, standardSheet({real("Tunneling Ability Per Hour (cf)", "TunnelingAbility")}));
    f.add({627}, standardSheet({whole("# of Operating Tables", "OperatingTables")}));
    // The false drops the Ruggedized row; power consumption stays through the default.
    f.add({634, 635, 636, 637, 641}, standardSheet({real("Floor Area", "FloorArea")}, false));
    f.add({646, 647}, standardSheet({whole("# People Supported", "Rating")}));
    f.add({650}, standardSheet({whole("# Hexes", "HexCapacity")}));
    const SheetRow craftWeight = real("Total Craft Weight", "CraftWeight");
    // The replacement does not inherit from the loop's entry, so power must be switched off again
    // here and for 665 and 667. Kind 666 has no rows of its own and keeps the unpowered sheet from
    // the loop.
    f.add({661, 662, 663, 664},
          standardSheet({craftWeight, real("Cubic Feet of Craft", "CubicFeetCraft")}, true, false));
    f.add({665}, standardSheet({craftWeight}, true, false));
    f.add({667}, standardSheet({real("Rated Weight", "RatedWeight")}, true, false));
    f.add({670, 672},
          standardSheet({real("Processing Capacity (gallons)", "Capacity").reads("capacity")}));
    f.add({673}, standardSheet({real("Field Radius (mi)", "Radius")}));

    // Kinds 675 and 676 have no tech level, quantity or DR, and 675 shows no weight either.
    f.add({675}, {Settings(), real("Rated Volume", "RatedVolume"), Statistics(), Cost(), Volume()});
    f.add({676}, {Settings(), real("Waste Weight", "WasteWeight"),
                  real("Waste Volume", "WasteVolume"), Statistics(), Cost(), Weight(), Volume()});
}

} // namespace

void DisplayMiscEquipmentProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    sheetFamily<miscEquipmentSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
