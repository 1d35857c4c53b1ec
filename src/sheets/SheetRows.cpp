/*
 * Builds the rows and blocks that several component sheets have in common. Functions that return a
 * SheetRow build a fresh row at each call, so a sheet can give it its own caption; functions that
 * return a Sheet build their block once, at the first call, and then hand out a reference to it.
 * No component is touched here: a row carries a caption and a member name, and SheetInterpreter
 * reads the values later, when it shows the sheet.
 */
#include "SheetRows.h"

namespace corvanta::rows {

SheetRow Settings() {
    return header("Settings");
}
SheetRow Statistics() {
    return header("Statistics");
}
SheetRow TechLevel() {
    return list("Tech level", "TL", numbers(0, 16));
}

SheetRow Orientation() {
    return list("Orientation", "Orientation",
                {"top", "underside", "front", "back", "left", "right"});
}
SheetRow WingOrientation() {
    return list("Orientation", "Orientation", {"left", "right"});
}
SheetRow Compartmentalization() {
    return list("Compartmentalization", "Compartmentalization", {"none", "heavy", "total"});
}
SheetRow EmptySpace() {
    return real("Empty Space", "EmptySpace");
}
SheetRow ImprovedSuspension() {
    return yesNo("Improved Suspension", "ImprovedSuspension");
}
SheetRow RetractLocation() {
    return list("Retract Location", "RetractLocation", {"none", "body", "body & wings"});
}
// Keyed "Quantity" but read as "quantity", the same pair Tracks() uses; the caption changes from
// sheet to sheet, the member does not.
SheetRow Count(std::string caption) {
    return whole(std::move(caption), "Quantity").reads("quantity");
}
SheetRow Tracks() {
    // The choices are 16-bit numbers, not the texts "2" and "4", unlike the worded lists around
    // this one.
    return list("# of Tracks", "Quantity", {Value(int16_t{2}), Value(int16_t{4})})
        .reads("quantity");
}

const Sheet& StructureRows() {
    static const Sheet block = {
        list("Frame Strength", "FrameStrength",
             {"super-light", "extra-light", "light", "medium", "heavy", "extra-heavy"}),
        list("Materials", "Materials",
             {"very cheap", "cheap", "standard", "expensive", "very expensive", "advanced"}),
        yesNo("Responsive", "Responsive"),
        yesNo("Robotic", "Robotic"),
        yesNo("Biomechanical", "Biomechanical"),
        yesNo("Living Metal", "LivingMetal"),
    };
    return block;
}

// The two blocks differ in two member names and in nothing else, so one lambda builds both. The
// first call builds both, whichever spelling it asks for.
const Sheet& DeckRows(DeckKeys spelling) {
    auto deck = [](const char* topDeck, const char* flightDeckOption) {
        return Sheet{
            yesNo("Top Deck", topDeck),
            whole("% Covered Deck", "PercentCovered"),
            whole("% Flight Deck", "PercentFlightDeck"),
            list("Flight Deck Option", flightDeckOption,
                 {"none", "landing pad", "angled flight deck"}),
        };
    };
    static const Sheet body = deck("Topdeck", "flightdeckoption");
    static const Sheet subassembly = deck("TopDeck", "FlightDeckOption");
    return spelling == DeckKeys::Body ? body : subassembly;
}

const Sheet& SlopeRows() {
    // Static and declared ahead of the block, whose four rows are built from this one list.
    static const Choices slopes = {"none", "30 degrees", "60 degrees"};
    // The front row is the one whose key, "slopeF", differs from the name it reads, "slopef".
    static const Sheet block = {
        list("Slope Right", "sloper", slopes),
        list("Slope Left", "slopel", slopes),
        list("Slope Front", "slopeF", slopes).reads("slopef"),
        list("Slope Back", "slopeb", slopes),
    };
    return block;
}

const Sheet& DeckStatisticsRows() {
    static const Sheet block = {
        measure("Top Deck Area", "TotalDeckArea", " sq ft"),
        measure("Flight Deck Length", "flightdecklength", " ft"),
        measure("Flight Deck Area", "FlightDeckArea", " sq ft"),
        measure("Covered Deck Area", "covereddeckarea", " sq ft"),
        money("Deck Cost", "DeckCost"),
        measure("Deck Weight", "DeckWeight", " lbs"),
    };
    return block;
}

SheetRow Cost(std::string caption) {
    return money(std::move(caption), "Cost");
}
SheetRow Weight(std::string caption) {
    return measure(std::move(caption), "Weight", " lbs");
}
SheetRow Volume(std::string caption) {
    return measure(std::move(caption), "Volume", " cf");
}
SheetRow SurfaceArea(std::string caption) {
    return measure(std::move(caption), "SurfaceArea", " sq ft");
}
SheetRow AccessSpace(std::string caption) {
    return measure(std::move(caption), "AccessSpace", " cf");
}
// Carries no unit and no figure format, unlike the rows above.
SheetRow HitPoints(std::string caption) {
    return asRead(std::move(caption), "HitPoints");
}

} // namespace corvanta::rows
