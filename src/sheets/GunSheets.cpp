// Sheets of guns and their accessories, bays, hardpoints, ammunition and
// muscle-powered weapons.

#include "SheetBuilders.h"
#include "SheetContext.h"
#include "SheetFamily.h"
#include "SheetRows.h"
#include "WeaponRows.h"
#include "engine/DesignEngine.h"

namespace corvanta {

namespace {

using namespace rows;

// Both ends count as guns: 119 and 128 return true, 118 and 129 false. gunAndAccessorySheets gives
// gunSheet to these same ten kinds, so a new gun kind has to be added in both places. Otherwise
// DisplayGunAndAccessoryProperties shows it without first clearing its advanced option.
bool isGun(int16_t datatype) {
    return datatype >= 119 && datatype <= 128;
}

// Exact texts: another letter case is not conventional.
bool isConventional(const Component& gun) {
    // The two texts compared below are also the first two choices of the Technology list in
    // gunSheet. Rewording a choice there without changing it here would make such a gun count as
    // unconventional and lose its advanced option when shown.
    const std::string tech = gun.get("technology").toString();
    return tech == "conventional smoothbore" || tech == "conventional rifled";
}

// Gives isConventional the form that onlyIf takes. The Advanced Option row is thus tied to the
// same test that decides whether the display function resets that option.
bool conventional(const SheetCall& call) {
    return isConventional(call.component);
}

// One reason is enough: kind 128 qualifies whatever its technology, and other kinds need
// "electromag" or electric loading. A gravitic gun of kind 124 gives false with Electric off and
// true with it on.
bool drawsPower(const SheetCall& call) {
    return call.datatype == 128 || call.component.get("technology").toString() == "electromag" ||
           call.component.get("Electric").toBool();
}

// The comparison is with the exact text "none", so an empty damage type still counts as a second
// damage and brings up both of its rows.
bool hasSecondDamage(const SheetCall& call) {
    return call.component.get("TypeDamage2").toString() != "none";
}

SheetRow Direction() {
    return list("Direction", "Direction", {"front", "back", "right", "left", "top", "underside"});
}
SheetRow Quality() {
    return list("Quality", "Quality",
                {"normal", "cheap", "fine (accurate)", "very fine (accurate)", "fine (reliable)"});
}
SheetRow Mounting() {
    return list("Mounting", "Mount", {"normal", "concealed"});
}

// Cost, Weight and Volume each followed by its value per shot, then the
// surface area and hit points.
const Sheet& PerShotTail() {
    // Built on the first call and kept for the life of the program, so returning a reference is
    // sound. muscleSheet and gunSheet both place this block at their end.
    static const Sheet block = {
        Cost(),        money("Cost Per Shot", "CPS"),
        Weight(),      measure("Weight Per Shot", "WPS", " lbs"),
        Volume(),      measure("Volume Per Shot", "VPS", " cf"),
        SurfaceArea(), HitPoints(),
    };
    return block;
}

const Sheet& accessorySheet() {
    static const Sheet sheet = {Statistics(), StandardTail()};
    return sheet;
}

const Sheet& shortAccessorySheet() {
    static const Sheet sheet = {Statistics(), Cost(), Weight()};
    return sheet;
}

// Bays show their whole tail; hardpoints stop after the cost.
Sheet mountSheet(bool bay) {
    // These rows are common to both mounts. The result depends on the argument, so it is built
    // anew on each call and returned by value rather than kept in a static like the fixed sheets.
    Sheet top = {
        Settings(),   Quantity(),
        Direction(),  real("Maximum Load (lbs)", "LoadCapacity").reads("loadcapacity"),
        Statistics(), Weight(),
        Cost(),
    };
    if (!bay)
        return top;
    // The bay version starts with the same rows and adds its extra figures after Cost, so a change
    // to top reaches both bays and hardpoints.
    return {top, Volume(), SurfaceArea(), HitPoints()};
}

const Sheet& ammunitionSheet() {
    // The per-shot figures stand together ahead of the tail here, while PerShotTail puts each one
    // beside its total.
    static const Sheet sheet = {
        Settings(),
        whole("# of Shots", "NumShots"),
        yesNo("Lock Ammo Settings", "Locked"),
        Statistics(),
        asRead("Ammo Type", "Ammunitiontype"),
        money("CPS", "CPS"),
        measure("WPS", "WPS", " lbs"),
        measure("VPS", "VPS", " cf"),
        StandardTail(),
    };
    return sheet;
}

const Sheet& muscleSheet() {
    // Kinds 116, 117 and 118 share this sheet. The two Mechanism rows edit the same member under
    // opposite conditions, so a kind gets exactly one of them: 117 the list with "counterweight",
    // 116 and 118 the list without it. If a kind is moved from one condition to the other, both
    // must change together, or it ends up with two Mechanism rows or none.
    static const Sheet sheet = {
        Settings(),
        TechLevelFrom(0),
        Quantity().reads("quantity"),
        Quality(),
        Mounting(),
        Direction(),
        list("Mechanism", "Mechanism", {"spring-powered", "torsion-powered", "counterweight"})
            .onlyIf(forKinds({117})),
        list("Mechanism", "Mechanism", {"spring-powered", "torsion-powered"})
            .onlyIf(exceptKinds({117})),
        whole("Strength", "Strength"),
        whole("Magazine Capacity", "MagazineCapacity").onlyIf(forKinds({118})),
        Ruggedized(),
        DR(),
        Statistics(),
        asRead("Malfunction", "Malfunction"),
        asRead("Type Damage", "TypeDamage"),
        asRead("Damage", "Damage"),
        asRead("1/2 Damage (yards)", "halfDamage"),
        asRead("Max Range (yards)", "MaxRange"),
        asRead("Min Range (yards)", "MinRange"),
        asRead("Accuracy", "Accuracy"),
        asRead("Snap Shot", "SnapShot"),
        asRead("Rate of Fire", "rof"),
        asRead("# of Shots", "Shots"),
        asRead("Reqt. Loaders", "Loaders"),
        PerShotTail(),
    };
    return sheet;
}

const Sheet& gunSheet() {
    // Declared before the sheet because the sheet's initializer uses it.
    static const Choices barrels = {"extremely short", "very short",    "short", "medium", "long",
                                    "very long",       "extremely long"};
    // One static sheet serves all ten gun kinds, because the conditions are given as tests on the
    // call and not settled while the sheet is built. Some rows are alternatives. Kind 121 takes
    // its tech level from texts and the others take TechLevelFrom(0). Kinds 126 to 128 choose
    // their rate of fire from a list, while the others show sRoF as a figure. Three rows edit
    // Cylinders under different captions, and their kinds must not overlap: 119 and 120, then 122,
    // then 123 and 128. Kinds 121 and 124 to 127 get none of the three.
    static const Sheet sheet = {
        Settings(),
        TechLevelFrom(0).onlyIf(exceptKinds({121})),
        TechLevelTextsFrom(3).onlyIf(forKinds({121})),
        Quantity().reads("quantity"),
        Quality(),
        Mounting(),
        Direction(),
        real("Bore Size", "BoreSize"),
        list("Technology", "Technology",
             {"conventional smoothbore", "conventional rifled", "electromag", "gravitic"})
            .reads("technology"),
        listFrom("Ammunition", "AmmunitionType", "FillAmmunitionList").reads("Ammunitiontype"),
        real("Operator DX + Skill", "DXPlusSkill").onlyIf(forKinds({123})),
        listFrom("Rate of Fire", "dRoF", "FillRoFList").onlyIf(forKinds({126, 127, 128})),
        list("Power Option", "PowerOption", {"normal", "low-powered", "extra-low-powered"}),
        yesNo("Recoiless", "Recoiless"),
        list("Barrel Length", "Barrel", barrels),
        list("# of Fixed Barrels", "Cylinders", numberTexts(1, 7)).onlyIf(forKinds({119, 120})),
        list("# of Cylinders", "Cylinders", numberTexts(3, 7)).onlyIf(forKinds({122})),
        list("# of Barrels", "Cylinders", numberTexts(3, 7)).onlyIf(forKinds({123, 128})),
        yesNo("Electric Loading", "Electric").onlyIf(forKinds({124, 125, 126, 127})),
        list(
            "Advanced Option", "AdvancedOption",
            {"none", "plastic-cased ammunition", "caseless", "liquid propellant", "electrothermal"})
            .reads("advancedoption")
            .onlyIf(conventional),
        yesNo("Box Magazine", "BoxMagazine").onlyIf(forKinds({121})),
        yesNo("Reputation for Quality", "Reliable"),
        Ruggedized(),
        DR(),
        Statistics(),
        PowerConsumption().onlyIf(drawsPower),
        asRead("Carriage Required", "Carriage").onlyIf(forKinds({119})),
        asRead("Malfunction", "Malfunction"),
        asRead("Type Damage 1", "TypeDamage1"),
        asRead("Damage 1", "Damage1"),
        asRead("Type Damage 2", "TypeDamage2").onlyIf(hasSecondDamage),
        asRead("Damage 2", "Damage2").onlyIf(hasSecondDamage),
        asRead("1/2 Damage (yards)", "halfDamage"),
        asRead("Max Range (yards)", "MaxRange"),
        asRead("Accuracy", "Accuracy"),
        asRead("Snap Shot", "SnapShot"),
        asRead("Rate of Fire", "sRoF").onlyIf(exceptKinds({126, 127, 128})),
        asRead("# of Shots", "Shots"),
        asRead("Reqt. Loaders", "Loaders"),
        PerShotTail(),
    };
    return sheet;
}

// Kinds 106 to 128 are listed here once each, so no entry replaces another and the order of the
// calls does not matter.
void gunAndAccessorySheets(SheetFamily& f) {
    f.add({106, 107, 111, 112, 113, 114}, accessorySheet());
    f.add({109}, shortAccessorySheet());
    f.add({108}, mountSheet(true));
    f.add({110}, mountSheet(false));
    f.add({115}, ammunitionSheet());
    f.add({116, 117, 118}, muscleSheet());
    f.add({119, 120, 121, 122, 123, 124, 125, 126, 127, 128}, gunSheet());
}

} // namespace

void DisplayGunAndAccessoryProperties(SheetContext& ctx, int16_t datatype, const std::string& key) {
    // A gun that is not conventional has no advanced option: showing its
    // sheet clears it, without marking the design changed.
    if (isGun(datatype)) {
        // Held by reference, so the set() below changes the component in the design and not a
        // copy.
        Component& gun = ctx.engine.components().Item(key);
        // This has to come before show(), so that the sheet is built from the cleared component.
        // An "electromag" gun still holding "caseless" is set to "none", while a "conventional
        // rifled" one keeps its choice.
        if (!isConventional(gun))
            gun.set("advancedoption", Value("none"));
    }
    sheetFamily<gunAndAccessorySheets>().show(ctx, datatype, key);
}

} // namespace corvanta
