// Sheets of armour; some rows depend on the parent's kind (conditions see
// SheetCall::parentDatatype).

#include "SheetBuilders.h"
#include "SheetFamily.h"
#include "SheetRows.h"

#include <string>

namespace corvanta {

namespace {

using namespace rows;

// The conditions below compare this with the parent's kind code, never with the armour's own kind.
// It has the same value as BodyKind in DisplayComponentProperties.h, so the two must stay equal.
constexpr int16_t kBody = 1;

// The parent's kind comes in through DisplayArmorProperties. sheetTargetFor leaves it at 0 for the
// body component itself, so this holds only when the parent really has kind 1.
bool onBody(const SheetCall& call) {
    return call.parentDatatype == kBody;
}
bool onTurret(const SheetCall& call) {
    return call.parentDatatype == 14 || call.parentDatatype == 15;
}
// Defined as the complement of the other two, so exactly one of the three conditions holds for a
// given parent. overallArmorSheet relies on that to show one form of PD at a time.
bool elsewhere(const SheetCall& call) {
    return !onBody(call) && !onTurret(call);
}

// The facings' caption suffixes, numbers 1 to 6; the bottom only on the body.
constexpr const char* kFacings[] = {" (Right)", " (Left)", " (Front)",
                                    " (Back)",  " (Top)",  " (Bottom)"};

// One row per facing: caption stem + suffix, member stem + number.
template <typename MakeRow> Sheet facingGroup(const std::string& stem, MakeRow make) {
    Sheet group;
    for (int n = 1; n <= 6; ++n) {
        // The suffix array counts from 0 and the members from 1. With the stem "DR", n = 3 gives
        // the caption "DR (Front)" and the member DR3.
        SheetRow row = make(stem + kFacings[n - 1], std::to_string(n));
        // Number 6 is the bottom facing; for armour on another parent the group ends at number 5.
        if (n == 6)
            row = row.onlyIf(onBody);
        // The rows so far come first and the new one last, which keeps the facings in the order of
        // kFacings.
        group = Sheet{group, row};
    }
    return group;
}

// The material list comes from the component, once per build for every
// material row; the quality list is asked for with the material the row
// belongs to, as the component currently holds it.
SheetRow materialRow(std::string caption, std::string key) {
    return listFrom(std::move(caption), std::move(key), "FillMaterial");
}
SheetRow qualityRow(std::string caption, std::string key, const std::string& number) {
    return listFrom(std::move(caption), std::move(key), "FillQuality").listFor("Material" + number);
}

// The caption alone varies: complexFacingArmorSheet passes "TL", while the key and the range 1 to
// 16 stay the same.
SheetRow armorTechLevel(std::string caption = "Tech level") {
    return list(std::move(caption), "TL", numbers(1, 16));
}

// Built on the first call and then shared by reference. The complex facing sheet leaves this block
// out, because it has one material and one quality row for each facing instead.
const Sheet& materialAndQuality() {
    // The empty number makes the quality row ask for its list with the member "Material", which is
    // the key of the row above it.
    static const Sheet block = {materialRow("Material", "Material"),
                                qualityRow("Quality", "Quality", "")};
    return block;
}

const Sheet& surfaceOptions() {
    static const Sheet block = {
        list("Surface Coating", "Coating", {"none", "reflective", "retro-reflective"})
            .reads("coating"),
        yesNo("Radiation Shielding", "Radiation").reads("radiation"),
        yesNo("Thermal Superconductor", "Thermal").reads("thermal"),
        yesNo("Reactive Armor Plating", "RAP").reads("rap"),
        yesNo("Electrified", "Electrified").reads("electrified"),
    };
    return block;
}

const Sheet& costAndWeight() {
    static const Sheet block = {Cost(), Weight()};
    return block;
}

// These rows are built with whole, while the effective DR and PD groups below use asRead and so
// stand under the Statistics header.
Sheet drFacings() {
    return facingGroup("DR", [](std::string caption, const std::string& n) {
        return whole(std::move(caption), "DR" + n);
    });
}
Sheet effectiveDRFacings() {
    return facingGroup("Effective DR", [](std::string caption, const std::string& n) {
        return asRead(std::move(caption), "EffectiveDR" + n);
    });
}
Sheet pdFacings() {
    return facingGroup("PD", [](std::string caption, const std::string& n) {
        return asRead(std::move(caption), "PD" + n);
    });
}

// Uniform, open-frame and spaced armour.
Sheet plainArmorSheet() {
    return {
        Settings(),        armorTechLevel(), materialAndQuality(), surfaceOptions(),
        whole("DR", "DR"), Statistics(),     asRead("PD", "PD"),   costAndWeight(),
    };
}

// Overall armour: PD per facing on the body, without the bottom.
Sheet overallArmorSheet() {
    // Starts empty and grows by one row per pass. The loop stops at 5, so the bottom facing gets
    // no row here.
    Sheet protection;
    for (int n = 1; n <= 5; ++n)
        protection = Sheet{
            protection,
            asRead(std::string("PD") + kFacings[n - 1], "PD" + std::to_string(n)).onlyIf(onBody)};
    // The PD rows at the end exclude each other. A parent of kind 1 gives the five facing rows, 14
    // or 15 gives one row read from PD6, and another kind gives one row read from PD.
    return {
        Settings(),
        armorTechLevel(),
        materialAndQuality(),
        surfaceOptions(),
        whole("DR", "DR"),
        Statistics(),
        protection,
        asRead("PD", "PD6").onlyIf(onTurret),
        asRead("PD", "PD").onlyIf(elsewhere),
        costAndWeight(),
    };
}

Sheet facingArmorSheet() {
    return {
        Settings(),
        armorTechLevel(),
        materialAndQuality(),
        surfaceOptions(),
        drFacings(),
        Statistics(),
        asRead("Average DR", "AverageDR"),
        effectiveDRFacings(),
        pdFacings(),
        costAndWeight(),
    };
}

// Complex facing armour: material and quality per facing.
Sheet complexFacingArmorSheet() {
    Sheet materials = facingGroup("Material", [](std::string caption, const std::string& n) {
        return materialRow(std::move(caption), "Material" + n);
    });
    // The number is passed on as well as built into the key, so that the row Quality2 asks for its
    // list with Material2.
    Sheet qualities = facingGroup("Quality", [](std::string caption, const std::string& n) {
        return qualityRow(std::move(caption), "Quality" + n, n);
    });
    return {
        Settings(),
        armorTechLevel("TL"),
        surfaceOptions(),
        materials,
        qualities,
        drFacings(),
        Statistics(),
        asRead("Average DR", "AverageDR"),
        effectiveDRFacings(),
        pdFacings(),
        costAndWeight(),
    };
}

// Component and weapon armour.
Sheet componentArmorSheet() {
    return {
        Settings(),   armorTechLevel(),   materialAndQuality(), whole("DR", "DR"),
        Statistics(), asRead("PD", "PD"), costAndWeight(),
    };
}

// Together these codes are 30 to 36 and 41, the same set that isArmorKind accepts in the
// dispatcher. A kind added in one place has to be added in the other.
void armorSheets(SheetFamily& f) {
    f.add({30, 34, 35}, plainArmorSheet());
    f.add({31}, overallArmorSheet());
    f.add({32}, facingArmorSheet());
    f.add({33}, complexFacingArmorSheet());
    f.add({36, 41}, componentArmorSheet());
}

} // namespace

void DisplayArmorProperties(SheetContext& ctx, int16_t datatype, int16_t parentDatatype,
                            const std::string& key) {
    // The parent's kind is the last argument of show, after the key. The armour sheets need it for
    // onBody, onTurret and elsewhere.
    sheetFamily<armorSheets>().show(ctx, datatype, key, parentDatatype);
}

} // namespace corvanta
