// Sheets of power systems and fuel.

#include "SheetBuilders.h"
#include "SheetContext.h"
#include "SheetFamily.h"
#include "SheetInterpreter.h"
#include "SheetRows.h"
#include "common/Error.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"

namespace corvanta {

namespace {

using namespace rows;

// Used both to register the sheet and to pick out the kind whose engine list is tested before
// display.
constexpr int16_t kPowerPlantLink = 419;
// Names the component method that fills the Assigned Power Plants row.
// DisplayPowerAndFuelProperties calls the same method beforehand, so the test and the row cannot
// drift apart.
constexpr const char* kEngineList = "FillCombustionEngineList";

SheetRow Ruggedized() {
    return yesNo("Ruggedized", "Ruggedized");
}
SheetRow DR() {
    return whole("DR", "DR");
}

// What the plant produces, what its consumers draw and what is left.
const Sheet& PowerBudget() {
    // Remaining has no member of its own: it is given the names of the two members shown above it.
    // If either is renamed, both places must follow.
    static const Sheet block = {
        measure("Power Output", "Output", " kW"),
        measure("Consumed", "PowerConsumed", " kW"),
        remaining("Remaining", "Output", "PowerConsumed", " kW"),
    };
    return block;
}

const Sheet& StandardTail() {
    static const Sheet block = {Cost(), Weight(), Volume(), SurfaceArea(), HitPoints()};
    return block;
}

// Every power system sheet: its settings between Quantity and Ruggedized,
// its own figures around the power budget.
Sheet powerSystem(Sheet settings, Sheet leading = {}, Sheet trailing = {}) {
    // The figures follow Statistics in the order leading, power budget, trailing. A caller that
    // has only trailing figures must pass an empty {} for leading, or its rows land above the
    // budget. Empty arguments add no rows.
    return {
        Settings(),   TechLevel(), Count(),       settings, Ruggedized(),   DR(),
        Statistics(), leading,     PowerBudget(), trailing, StandardTail(),
    };
}

// The member name is a parameter because the kinds do not share one spelling: 402 to 405 and 426
// pass "DesiredOutput", and fuelChoice below builds its own row on "UnModifiedOutput".
SheetRow Output(const char* key = "DesiredOutPut") {
    return real("Output", key);
}
// Edits the same member as Output() does by default; only the caption differs, for kinds that
// store energy.
SheetRow StoredCapacity() {
    return real("Stored Capacity (kWs)", "DesiredOutPut");
}
// The choices are taken by value and moved on, so a caller's temporary list is not copied again.
SheetRow FuelType(Choices choices) {
    return list("Fuel Type", "FuelType", std::move(choices));
}
SheetRow FuelConsumption() {
    return asRead("Fuel Consumption", "FuelConsumption");
}
// A figure as the component gives it, followed by a unit: no number format.
SheetRow asReadWith(std::string caption, std::string member, std::string unit) {
    // The unit is set on the finished row because asRead takes just a caption and a member. It
    // carries its own leading space, as in " yrs" and " seconds".
    SheetRow r = asRead(std::move(caption), std::move(member));
    r.unit = std::move(unit);
    return r;
}

SheetRow Endurance() {
    return asReadWith("Endurance", "Endurance", " yrs");
}

void powerSystemSheets(SheetFamily& f) {
    // Kind 401 is set by a maximum output and an operator strength, so it has no Output() row.
    f.add({401}, powerSystem({real("Maximum Output", "MaxOutPut"),
                              whole("Combined Operator ST", "CombinedST")}));
    f.add({427, 428, 429, 430, 431, 432}, powerSystem({Output()}, {Endurance()}));
    f.add({433, 435, 436}, powerSystem({Output(), real("Cost for Magic", "MagicCost")}));
    f.add({437, 438, 439, 440}, powerSystem({Output()}));
    // Kinds 441, 442 and 443 also edit DesiredOutPut, each under the caption that suits the kind.
    f.add({441}, powerSystem({real("Power Drawn", "DesiredOutPut")}));
    f.add({442, 443}, powerSystem({real("Max Power", "DesiredOutPut")}));
    // The empty {} stands for the leading figures, so the motor strength comes after the power
    // budget.
    f.add({444},
          powerSystem({StoredCapacity(), yesNo("Powered Rewind Mechanism?", "PoweredRewinder")}, {},
                      {asRead("Rewind Motor ST", "MotorST")}));
    // Only the small cells come in standard sizes.
    f.add({445, 446, 447, 448, 449},
          powerSystem({StoredCapacity(),
                       list("Cell Type", "CellType", {"custom", "AA", "A", "B", "C", "D", "E"})
                           .reads("celltype")
                           .onlyIf(forKinds({448, 449}))}));
}

void fuelUsingSheets(SheetFamily& f) {
    f.add({402, 403, 404}, powerSystem({Output("DesiredOutput"), FuelType({"coal", "wood"})}, {},
                                       {FuelConsumption()}));
    f.add({405}, powerSystem({Output("DesiredOutput"), FuelType({"coal", "diesel fuel"})}, {},
                             {FuelConsumption()}));

    // Builds a complete sheet around a fuel list, so the kinds below differ in their fuels and in
    // nothing else. A kind with another output member or further figures cannot use it.
    auto fuelChoice = [](Choices fuels) {
        return powerSystem({real("Output", "UnModifiedOutput"), FuelType(std::move(fuels))}, {},
                           {FuelConsumption()});
    };
    f.add({406, 408, 409}, fuelChoice({"gasoline", "propane", "ethanol", "methanol"}));
    f.add({412, 413, 414, 416, 417}, fuelChoice({"diesel fuel", "propane", "ethanol", "methanol"}));
    f.add({474, 475, 476},
          fuelChoice({"gasoline", "diesel fuel", "aviation gas", "ethanol", "methanol"}));
    // With a single fuel the row is still a list, holding one choice.
    f.add({407, 410, 411, 477, 478, 479}, fuelChoice({"aviation gas"}));
    f.add({480}, fuelChoice({"hydrogen"}));

    // Shared by the two registrations below, so that engines with and without a choice of fuel
    // show the same consumption figures.
    const Sheet closedCycleFigures = {FuelConsumption(),
                                      asRead("LOX Consumption", "LOXConsumption")};
    const SheetRow closedCycle = yesNo("Closed Cycle?", "ClosedCycle");
    f.add({420, 422},
          powerSystem({Output(),
                       FuelType({"gasoline", "diesel fuel", "alcohol", "aviation gas", "jet fuel"}),
                       closedCycle},
                      {}, closedCycleFigures));
    // Same as the sheet above but without the Fuel Type row.
    f.add({421, 423, 424, 425}, powerSystem({Output(), closedCycle}, {}, closedCycleFigures));

    // The rods are read from FuelConsumption, the member that the other kinds show under Fuel
    // Consumption. A change to what that member holds therefore affects this row too.
    f.add({426}, powerSystem({Output("DesiredOutput")}, {Endurance()},
                             {asRead("Fuel Rods Installed", "FuelConsumption"),
                              asRead("Fuel Rod Added Cost", "FuelCost")}));
}

// No tech level, quantity or power budget.
void boostAndLinkSheets(SheetFamily& f) {
    // Written out in full because powerSystem would bring in the tech level, quantity and power
    // budget rows.
    f.add({418}, {
                     Settings(),
                     Ruggedized(),
                     DR(),
                     Statistics(),
                     asReadWith("Max Boost Length", "MaxBoostLength", " seconds"),
                     StandardTail(),
                 });
    // Its one setting is a list that the component itself supplies, which is why the display
    // function tests that list before showing this kind.
    f.add({kPowerPlantLink}, {
                                 Settings(),
                                 listFrom("Assigned Power Plants", "PowerPlants", kEngineList),
                                 Ruggedized(),
                                 DR(),
                                 Statistics(),
                                 StandardTail(),
                             });
}

// A store's capacity in its own unit; the stored fuel's figures stand beside
// the store's own.
void fuelStoreSheets(SheetFamily& f) {
    // These two rows go between Volume and SurfaceArea in the three sheets below. StandardTail
    // keeps those two together, so the sheets list their tail rows one by one.
    const Sheet fuelFigures = {asRead("Fuel Cost", "FuelCost"),
                               asRead("Fuel Weight", "FuelWeight")};
    f.add({450, 451}, {
                          Settings(),
                          TechLevel(),
                          real("Capacity (cubic ft.)", "Capacity"),
                          Ruggedized(),
                          DR(),
                          Statistics(),
                          Cost(),
                          Weight(),
                          Volume(),
                          fuelFigures,
                          SurfaceArea(),
                          HitPoints(),
                      });
    // Here the tail captions name the tank, to set its cost, weight and fire figure apart from
    // those of the fuel it holds. The Fuel Type row edits the member Fuel, not FuelType as the
    // engines do.
    f.add({452, 453, 454, 455, 456, 457},
          {
              Settings(),
              TechLevel(),
              real("Capacity (gallons)", "Capacity"),
              list("Fuel Type", "Fuel",
                   {"ethanol", "methanol", "aviation gas", "cadmium", "diesel", "gasoline",
                    "jet fuel", "rocket fuel", "water", "hydrogen", "metal/LOX", "oxygen (LOX)",
                    "propane/LNG"}),
              Ruggedized(),
              DR(),
              Statistics(),
              asRead("Fire", "Fire"),
              Cost("Tank Cost"),
              Weight("Tank Weight"),
              Volume("Tank Volume"),
              asRead("Fuel Fire", "FuelFire"),
              fuelFigures,
              SurfaceArea(),
              HitPoints(),
          });
    f.add({473}, {
                     Settings(),
                     TechLevel(),
                     real("Capacity (grams)", "Capacity"),
                     whole("Failsafe Points", "FailSafePoints"),
                     Ruggedized(),
                     DR(),
                     Statistics(),
                     Cost(),
                     Weight(),
                     Volume(),
                     fuelFigures,
                     SurfaceArea(),
                     HitPoints(),
                 });
}

// Kinds 401-414, 416-433, 435-457 and 473-480 have sheets; 415, 434,
// 458-472 and the rest of 400-499 have none.
void powerSheets(SheetFamily& f) {
    // The four groups have no kind in common, so none replaces another's entry and their order is
    // free. A kind added to one group must not already be in another.
    powerSystemSheets(f);
    fuelUsingSheets(f);
    boostAndLinkSheets(f);
    fuelStoreSheets(f);
}

} // namespace

void DisplayPowerAndFuelProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    // Looked up for every datatype, before any sheet is considered, since the test below needs the
    // component.
    Component& component = ctx.engine.components().Item(key);
    // The conditions run from left to right, so the engine list is requested just for kind 419 and
    // once its sheet is found. The result is tested and then dropped; nothing is handed on to
    // show().
    if (datatype == kPowerPlantLink && sheetFamily<powerSheets>().find(datatype) &&
        !component.call(kEngineList).isArray()) {
        // The engine list is asked for before the first row, so a component
        // that cannot give one leaves the grid empty.
        throw Error(err::TypeMismatch);
    }
    sheetFamily<powerSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
