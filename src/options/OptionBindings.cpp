/*
 * Holds the table that ties the controls of the options dialog to body members, with a place in
 * the write order and one in the load order. makeBindings puts it together from small row builders
 * and the crew list; optionBindings builds it on the first call and keeps it for the rest of the
 * run. loadOrder and findBinding hand out pointers into that one table, so no row is copied. The
 * tech level gates are a separate list that refers to controls by name.
 */
#include "OptionBindings.h"

#include <algorithm>

namespace corvanta {

namespace {

using Entries = std::vector<std::string>;

// Lists write the text of the selected entry, so these spellings are stored values as well as
// labels. The rows copy these globals, so optionBindings() must not first be called from another
// file's static initializer, where they may not exist yet.
const Entries kLevels = {"none", "basic", "radical"};
const Entries kSurfaceUse = {"Body", "Vehicle"};

// The hull and pin boxes pass their own `as`, because what they write depends on other controls
// too; a plain box keeps State.
OptionBinding box(int w, int l, const char* control, const char* caption, const char* member,
                  WriteAs as = WriteAs::State) {
    return {w, l, control, caption, {}, ControlKind::CheckBox, member, as, {}, TextFilter::None};
}

OptionBinding option(int w, int l, const char* control, const char* caption, const char* member) {
    return {w,       l,
            control, caption,
            {},      ControlKind::OptionButton,
            member,  WriteAs::Boolean,
            {},      TextFilter::None};
}

OptionBinding list(int w, int l, const char* control, const char* caption, const char* member,
                   Entries entries) {
    return {w,
            l,
            control,
            caption,
            {},
            ControlKind::FixedList,
            member,
            WriteAs::Entry,
            std::move(entries),
            TextFilter::None};
}

// The defaults suit a line of free text. To change `kind` or `as`, a row must also spell out the
// arguments before it, as the weight rows do with Digits6, TextBox and Number.
OptionBinding text(int w, int l, const char* control, const char* caption, const char* member,
                   TextFilter filter = TextFilter::Text, ControlKind kind = ControlKind::TextBox,
                   WriteAs as = WriteAs::Text) {
    return {w, l, control, caption, {}, kind, member, as, {}, filter};
}

// The box stands between two captions, as "$", box, "per sq ft". Its digits are written as Text,
// unlike the weight boxes, which have the same six-digit filter but write a Number.
OptionBinding cost(int w, int l, const char* control, const char* before, const char* after,
                   const char* member) {
    return {w,       l,
            control, before,
            after,   ControlKind::TextBox,
            member,  WriteAs::Text,
            {},      TextFilter::Digits6};
}

// A row starts with its write and its load position, and the two are independent: chkSubmersible,
// chksealed and chkwaterproof share write 1 but load at 15, 14 and 13. optNoCatorTri has write 0
// although it stands after 7, so sorting the rows by `write` would move it to the front.
std::vector<OptionBinding> makeBindings() {
    std::vector<OptionBinding> b = {
        box(1, 15, "chkSubmersible", "Submersible Hull (TL5)", "Submersible", WriteAs::Hull),
        box(1, 14, "chksealed", "Sealed (TL5)", "Sealed", WriteAs::Hull),
        box(1, 13, "chkwaterproof", "Waterproof", "WaterProof", WriteAs::Hull),
        box(2, 29, "chkPin", "Pin", "Pin", WriteAs::Pin),
        box(3, 16, "chkSubmarine", "Submarine Lines (TL7)", "SubmarineLines"),
        box(4, 12, "chkFloatation", "Floatation Hull", "FloatationHull"),
        list(5, 18, "cboLines", "Hydro Lines", "HydrodynamicLines",
             {"none", "mediocre", "average", "fine", "very fine"}),
        option(6, 19, "optCatamaran", "Catamaran Option", "Catamaran"),
        option(7, 19, "optTrimaran", "Trimaran Option", "Trimaran"),
        option(0, 19, "optNoCatorTri", "No Options", ""),
        list(8, 20, "cboStreamlining", "Streamlining", "StreamLining",
             {"none", "fair", "good", "very good", "superior", "excellent", "radical"}),
        box(9, 17, "chkRollStabilizers", "Roll Stabilizers (TL7)", "RollStabilizers"),
        box(10, 23, "chkCamouflage", "Camouflage Paint", "Camouflage"),
        list(11, 22, "cboInfraredCloaking", "Infrared Cloacking (TL7)", "InfraredCloaking",
             kLevels),
        list(12, 24, "cboEmissionCloaking", "Emission Cloaking (TL8)", "EmissionCloaking", kLevels),
        list(13, 21, "cboSoundBaffling", "Sound Baffling (TL7)", "SoundBaffling", kLevels),
        list(14, 25, "cboStealth", "Stealth (TL7)", "Stealth", kLevels),
        box(15, 27, "chkLiquidCrystal", "Liquid Crystal Skin (TL8)", "LiquidCrystal"),
        list(16, 26, "cboChameleon", "Chameleon Systems", "Chameleon",
             {"none", "basic", "instant", "intruder"}),
        box(17, 28, "chkPsiShielding", "Psi Shielding (TL8)", "PsiShielding"),
        box(18, 30, "chkRam", "Ram (TL1)", "Ram"),
        box(19, 31, "chkBulldozer", "Bulldozer Blade (TL1)", "Bulldozer"),
        box(20, 32, "chkPlow", "Plow", "Plow"),
        box(21, 33, "chkHitch", "Hitch", "Hitch"),
        list(22, 34, "cboConvertible", "Convertible Top", "Convertible",
             {"none", "hardtop", "ragtop"}),
        box(23, 62, "chkLevitation(0)", "Magic Levitation", "bMagicLevitation"),
        box(24, 63, "chkLevitation(1)", "Antigravity Coating", "bAntigravityCoating"),
        box(25, 64, "chkLevitation(2)", "Superscience Coating", "bSuperScienceCoating"),
        cost(26, 65, "txtLevitation(0)", "Energy", "per 250 lbs Vehicle Wt.",
             "MagicLevitationEnergyCostPerPound"),
        cost(27, 66, "txtLevitation(1)", "$", "per sq ft", "AntigravityCoatingCostPerSquareFoot"),
        cost(28, 67, "txtLevitation(2)", "$", "per sq ft", "SuperScienceCoatingCostPerSquareFoot"),
        list(29, 68, "cboLevitation(1)", "", "AntigravityCoatingSurfaceAreaUseage", kSurfaceUse),
        list(30, 69, "cboLevitation(2)", "", "SuperScienceCoatingSurfaceAreaUseage", kSurfaceUse),
        text(31, 1, "txtName", "Name:", "NickName"),
        text(32, 2, "txtClass", "Class:", "Classname"),
        text(33, 3, "txtDescription", "Descript:", "VehicleDescription", TextFilter::Text,
             ControlKind::MultiLineText),
        list(34, 4, "cboQuality", "Vehicle Craftmanship:", "Quality",
             {"standard", "cheap", "fine", "very fine"}),
        text(35, 5, "txtAuthor", "Author:", "Author"),
        text(36, 6, "txtEmail", "Email:", "Email", TextFilter::Email),
        text(37, 7, "txtURL", "HTTP://", "URL"),
        text(38, 8, "txtHeader", "Header:", "Header", TextFilter::Text, ControlKind::MultiLineText),
        text(39, 9, "txtFooter", "Footer:", "Footer", TextFilter::Text, ControlKind::MultiLineText),
        text(40, 11, "txtDetails", "Details:", "Details"),
        text(41, 10, "txtVision", "Vision:", "Vision"),
        list(42, 35, "cboOccupancy", "Term:", "Occupancy", {"short", "long"}),
        box(43, 36, "chkRecommendedPayload", "Use Recommended Values", "RecommendedPayload"),
        text(44, 37, "txtPersonWeight", "Weight Per Person (lbs)", "PerPersonWeight",
             TextFilter::Digits6, ControlKind::TextBox, WriteAs::Number),
        text(45, 38, "txtCargoWeight", "Weight Per cf Cargo (lbs)", "PerCargoWeight",
             TextFilter::Digits6, ControlKind::TextBox, WriteAs::Number),
        box(46, 39, "chkRecommendedAccessSpace", "Use Recommended Values",
            "RecommendedAccessSpace"),
        list(47, 40, "cboVolume", "Volume x", "AccessSpaceVolumeMod",
             {"0", "0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2"}),
    };
    // The crew rows fill write positions 48 to 65 and load positions 41 to 58; index 3 gets 51 and
    // 44. The rows after them go on from 66 and 59 as literal numbers, so a change of kCrewCounts
    // means renumbering those too.
    for (int i = 0; i < kCrewCounts; ++i) {
        const CrewCount& c = crewCounts()[static_cast<size_t>(i)];
        b.push_back(text(48 + i, 41 + i, "", c.label, c.member, TextFilter::Crew,
                         ControlKind::TextBox, WriteAs::Number));
        // text() takes a C string, so the row is made with "" and receives its built name, such as
        // "txtCrew(3)", afterwards.
        b.back().control = crewControl(i);
    }
    // The rows in braces list their values in the field order of OptionBinding, so a field
    // inserted into the struct has to be inserted here and in the builders at the same place.
    const std::vector<OptionBinding> tail = {
        {66,
         59,
         "lblTotal",
         "Total :",
         {},
         ControlKind::Label,
         "TotalNumberCrewPassengers",
         WriteAs::Caption,
         {},
         TextFilter::None},
        {67,
         61,
         "cboNumShifts",
         "Number of Shifts",
         {},
         ControlKind::EditableList,
         "numshifts",
         WriteAs::Number,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         TextFilter::None},
        box(68, 60, "chkRecommendedCrew", "Use Recommended Sizes", "UseRecommendedCrew"),
        box(69, 70, "cboMilitary", "Military Vehicle", "MilitaryVehicle"),
        box(70, 71, "chkUseHardPointMountedWeights", "Use hardpoint mounted weapon weights ",
            "UseHardpointMountedWeights"),
        {71,
         72,
         "cboCategory",
         "Category:",
         {},
         ControlKind::EditableList,
         "Category",
         WriteAs::Text,
         {},
         TextFilter::None},
        {72,
         73,
         "cboSubCategory",
         "Sub Category:",
         {},
         ControlKind::EditableList,
         "SubCategory",
         WriteAs::Text,
         {},
         TextFilter::None},
        text(73, 74, "txtVersion", "Version:", "Version", TextFilter::Version),
        box(74, 75, "chkAutoIncrement", "Auto increment version on 'Save'", "blnAutoIncrement"),
        {75,
         76,
         "lblVehicleImageFileName",
         "",
         {},
         ControlKind::Label,
         "VehicleImageFileName",
         WriteAs::ImageName,
         {},
         TextFilter::None},
    };
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

} // namespace

const std::vector<OptionBinding>& optionBindings() {
    static const std::vector<OptionBinding> b = makeBindings();
    return b;
}

std::vector<const OptionBinding*> loadOrder() {
    std::vector<const OptionBinding*> out;
    for (const OptionBinding& b : optionBindings())
        out.push_back(&b);
    // The sort is stable because optCatamaran, optTrimaran and optNoCatorTri all have load 19;
    // this keeps them in table order, where a plain sort could return them in any order.
    std::stable_sort(out.begin(), out.end(), [](const OptionBinding* a, const OptionBinding* b) {
        return a->load < b->load;
    });
    return out;
}

// Compares the full name, case included: "chksealed" is found, "chkSealed" gives nullptr. An
// indexed control is looked up with its index, as "chkLevitation(0)".
const OptionBinding* findBinding(std::string_view control) {
    for (const OptionBinding& b : optionBindings())
        if (b.control == control)
            return &b;
    return nullptr;
}

// The position in this list is the crew index. It decides the control name and the write and load
// positions, and kUserDefinedCrew (12, the auxiliary crew) and kFirstPassenger (14, "Luxury")
// point into it, so reordering moves them all. Too few rows would still compile but leave null
// pointers at the end, from which makeBindings would then build strings.
const std::array<CrewCount, kCrewCounts>& crewCounts() {
    static const std::array<CrewCount, kCrewCounts> c = {{
        {"Captain\\Commander", "numcaptains"},
        {"Officers", "NumOfficers"},
        {"Crew Station Operator", "NumCrewStationOperators"},
        {"Weapon Loader", "NumWeaponLoaders"},
        {"Rower", "NumRowers"},
        {"Sailor", "NumSailors"},
        {"Airship Rigger", "NumRiggers"},
        {"Fuel Stoker", "NumFuelStokers"},
        {"Mechanic", "NumMechanics"},
        {"Service Crewman", "NumServiceCrewmen"},
        {"Medic", "NumMedics"},
        {"Scientist", "NumScientists"},
        {"Auxiliary Crew (user defined)", "NumAuxiliaryVehicleCrew"},
        {"Steward\\Conductor\\Porter", "NumStewards"},
        {"Luxury", "NumLuxury"},
        {"First Class", "NumFirstClass"},
        {"Second", "NumSecondClass"},
        {"Steerage passengers", "NumSteerage"},
    }};
    return c;
}

std::string crewControl(int index) {
    return "txtCrew(" + std::to_string(index) + ")";
}

// The names have to match the table's control names exactly, or findBinding gives nullptr for
// them. Each level but that of cboChameleon repeats the TL number in the control's caption, as 7
// for "Stealth (TL7)", so the two change together.
const std::vector<TechLevelGate>& techLevelGates() {
    static const std::vector<TechLevelGate> g = {
        {"cboChameleon", 8},     {"cboEmissionCloaking", 8}, {"chkLiquidCrystal", 8},
        {"chkPsiShielding", 8},  {"chkSubmarine", 7},        {"chkRollStabilizers", 7},
        {"cboSoundBaffling", 7}, {"cboInfraredCloaking", 7}, {"cboStealth", 7},
        {"chksealed", 5},        {"chkSubmersible", 5},      {"chkRam", 1},
        {"chkBulldozer", 1},
    };
    return g;
}

} // namespace corvanta
