// The header-only entry and the custom component.

#include "DisplayComponentProperties.h"
#include "SheetBuilders.h"
#include "SheetContext.h"
#include "SheetFamily.h"
#include "SheetInterpreter.h"
#include "SheetRows.h"
#include "engine/DesignEngine.h"

namespace corvanta {

namespace {

using namespace rows;

// A sheet with a single header row reads no member, so it can be shown for a component whatever
// members it has.
const Sheet& headerOnlySheet() {
    static const Sheet sheet = {Settings()};
    return sheet;
}

// The tech level list is written out because it starts at 3, while the shared TechLevel() starts
// at 0. Rows above Statistics() show what the user enters, rows below it the resulting figures.
void customComponentSheets(SheetFamily& f) {
    f.add({CustomComponentKind}, {
                                     Settings(),
                                     list("Tech level", "TL", numbers(3, 16)),
                                     real("User Cost", "UserCost"),
                                     real("User Weight", "UserWeight"),
                                     real("User Volume", "UserVolume"),
                                     real("Power Consumption", "PowerReqt"),
                                     yesNo("Ruggedized", "Ruggedized"),
                                     whole("DR", "DR"),
                                     Statistics(),
                                     Cost(),
                                     Weight(),
                                     Volume(),
                                     SurfaceArea(),
                                     HitPoints(),
                                 });
}

} // namespace

void DisplayHeaderOnlyProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    // The lookup comes before any row is added, so a key it fails on leaves the grid as it was.
    // The datatype is not checked here, just passed on.
    Component& component = ctx.engine.components().Item(key);
    SheetInterpreter::show(ctx.grid, headerOnlySheet(), SheetCall{component, datatype});
}

void DisplayCustomComponentProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    // Any other kind returns before the family is asked, leaving the grid untouched.
    if (datatype != CustomComponentKind)
        return;
    sheetFamily<customComponentSheets>().show(ctx, datatype, key);
}

} // namespace corvanta
