/*
 * Builds the rows shared by the weapon, equipment, power, crew and electronics sheets, adding to
 * those of SheetRows; rows are made anew at each call, while the closing block of figures is built
 * once.
 */
#include "WeaponRows.h"

#include "SheetRows.h"

namespace corvanta::rows {

SheetRow TechLevelFrom(int lowest) {
    return list("Tech level", "TL", numbers(lowest, 16));
}

SheetRow TechLevelTextsFrom(int lowest) {
    return list("Tech level", "TL", numberTexts(lowest, 16));
}

// Both ends are included: 3 and 5 give "3", "4", "5". A first above last gives an empty list.
Choices numberTexts(int first, int last) {
    Choices out;
    for (int n = first; n <= last; ++n)
        out.emplace_back(std::to_string(n));
    return out;
}

SheetRow Quantity() {
    return whole("Quantity", "Quantity");
}
SheetRow Ruggedized() {
    return yesNo("Ruggedized", "Ruggedized");
}
SheetRow DR() {
    return whole("DR", "DR");
}
SheetRow PowerConsumption(std::string caption) {
    return measure(std::move(caption), "PowerReqt", " kW");
}

const Sheet& StandardTail() {
    static const Sheet block = {Cost(), Weight(), Volume(), SurfaceArea(), HitPoints()};
    return block;
}

} // namespace corvanta::rows
