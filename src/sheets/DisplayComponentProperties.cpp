/*
 * Shows the property sheet of the component under a given key by turning its kind code into one of
 * the sheet builders and letting that builder fill the grid. The path runs from
 * DisplayComponentProperties through sheetTargetFor, which reads the kind codes from the engine,
 * and sheetBuilderFor, which searches an ordered table, to runSheetBuilder, which calls the chosen
 * builder. The grid in the context is the shared state: it is tagged and cleared before the
 * builder runs, and its name column is sized afterwards.
 */
#include "DisplayComponentProperties.h"

#include "PropertyRows.h"
#include "SheetBuilders.h"
#include "SheetContext.h"
#include "engine/DesignEngine.h"

#include <cmath>

namespace corvanta {

namespace {

struct DispatchLine {
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*matches)(int16_t datatype);
    SheetBuilder builder;
};

// Code 41 lies apart from the run 30 to 36. These codes are all below 100, so they would go to
// Subassembly if this test did not come first.
bool isArmorKind(int16_t d) {
    return (d >= 30 && d <= 36) || d == 41;
}

// Tested in this order; the first line that matches wins.
constexpr DispatchLine kDispatch[] = {
    {isArmorKind, SheetBuilder::Armor},
    {[](int16_t d) { return d < 100; }, SheetBuilder::Subassembly},
    {[](int16_t d) { return d <= 128; }, SheetBuilder::GunAndAccessory},
    {[](int16_t d) { return d <= 199; }, SheetBuilder::BeamAndMissile},
    {[](int16_t d) { return d <= 299; }, SheetBuilder::Propulsion},
    {[](int16_t d) { return d <= 399; }, SheetBuilder::CrewAndOccupancy},
    {[](int16_t d) { return d <= 499; }, SheetBuilder::PowerAndFuel},
    {[](int16_t d) { return d <= 699; }, SheetBuilder::MiscEquipment},
    {[](int16_t d) { return d == CustomComponentKind; }, SheetBuilder::CustomComponent},
    {[](int16_t d) { return d == HeaderOnlyKind; }, SheetBuilder::HeaderOnly},
    {[](int16_t d) { return d < 6000; }, SheetBuilder::Electronics},
};

} // namespace

SheetBuilder sheetBuilderFor(int16_t datatype) {
    // Each test gives only an upper limit and relies on the lines before it: 41 stops at Armor, 42
    // at Subassembly, and 750 passes the 699 limit and both exact matches and ends at Electronics.
    // From 6000 on no line matches.
    for (const DispatchLine& line : kDispatch)
        if (line.matches(datatype))
            return line.builder;
    return SheetBuilder::None;
}

SheetTarget sheetTargetFor(const DesignEngine& engine, const std::string& key) {
    const Components& components = engine.components();
    const Component& component = components.Item(key);
    SheetTarget target;
    // The body has no parent to look up, so its parentDatatype keeps the default 0.
    if (key != kBodyKey) {
        const Component& parent = components.Item(component.get("Parent").toString());
        target.parentDatatype = parent.get("Datatype").toInteger();
    }
    target.datatype = component.get("Datatype").toInteger();
    target.builder = sheetBuilderFor(target.datatype);
    return target;
}

void runSheetBuilder(SheetContext& ctx, const SheetTarget& t, const std::string& key) {
    // There is no default case, so a new SheetBuilder value needs a case of its own here. Armor is
    // the only builder that is given the parent's kind.
    switch (t.builder) {
    case SheetBuilder::None:
        break;
    case SheetBuilder::Armor:
        DisplayArmorProperties(ctx, t.datatype, t.parentDatatype, key);
        break;
    case SheetBuilder::Subassembly:
        DisplaySubassemblyProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::GunAndAccessory:
        DisplayGunAndAccessoryProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::BeamAndMissile:
        DisplayBeamAndMissileProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::Propulsion:
        DisplayPropulsionProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::CrewAndOccupancy:
        DisplayCrewAndOccupancyProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::PowerAndFuel:
        DisplayPowerAndFuelProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::MiscEquipment:
        DisplayMiscEquipmentProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::CustomComponent:
        DisplayCustomComponentProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::HeaderOnly:
        DisplayHeaderOnlyProperties(ctx, t.datatype, key);
        break;
    case SheetBuilder::Electronics:
        DisplayElectronicsProperties(ctx, t.datatype, key);
        break;
    }
}

void DisplayComponentProperties(SheetContext& ctx, const std::string& key) {
    if (!ctx.treeHasNodes)
        return;
    const SheetTarget target = sheetTargetFor(ctx.engine, key);
    ctx.grid.Tag = key;
    ctx.grid.ClearRows();
    runSheetBuilder(ctx, target, key);
    // Guards the division below against zero or a negative value; 15 twips per pixel is the usual
    // scale at 96 dots per inch.
    const int twipsPerPixel = ctx.twipsPerPixelX > 0 ? ctx.twipsPerPixelX : 15;
    // A grid 6000 twips wide at 15 twips per pixel gives 6000 / 30 = 200 pixels, half of its 400.
    const double pixels = static_cast<double>(ctx.gridWidthTwips) / (2.0 * twipsPerPixel);
    ctx.grid.setNameColumnWidth(std::lround(pixels));
}

} // namespace corvanta
