/*
 * Turns the performance profiles among a design's components into text, one run of short phrases
 * per profile. The wording lives in a static table that pairs a type name with an ordered list of
 * items. The builder at the end finds the list for a profile and hands its items one by one to a
 * helper, which reads the member, checks the item's condition and formats the value. Changing what
 * a profile shows therefore means editing the table, as long as the existing forms and conditions
 * are enough.
 */
#include "export/PerformanceSections.h"

#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "engine/ValueFormat.h"

#include <string_view>
#include <vector>

namespace corvanta {

namespace {

// A component counts as a profile when its Datatype equals this number; the builder skips the
// others before it reads anything else from them.
constexpr int16_t kProfileKind = 999;

// A new form needs its own case in itemText, because a form without one falls out of the switch
// there and writes the words without the value.
enum class Form {
    Standard, // thousands separators, two decimals; a text passes unchanged
    Raw,      // the value's own plain text
    Nothing,  // the item's words alone
};
// Positive leaves the item out at zero or below, so a wIDeceleration of 0 writes nothing, while an
// Always item still writes its zero.
enum class When { Always, Positive, True };

// before + value of member + after, written when the condition on the
// member holds.
struct Item {
    // Items are joined with nothing between them, so the spacing and the closing period have to be
    // part of before and after.
    const char* before;
    // Read even for Form::Nothing and for items that end up left out, so the profile must have it
    // in either case.
    const char* member;
    Form form;
    const char* after;
    When when = When::Always;
};

// The name is compared exactly, case included, with the profile's PerformanceType. The items are
// written in list order.
struct PerformanceType {
    const char* name;
    std::vector<Item> items;
};

constexpr Form F = Form::Standard;
constexpr Form R = Form::Raw;

const std::vector<PerformanceType>& performanceTypes() {
    // Built on the first call and shared by later ones, so callers only ever hold a reference to
    // it.
    static const std::vector<PerformanceType> types = {
        {"Air",
         {{"Stall Speed ", "aStallSpeed", F, " mph."},
          {" Aerial motive thrust ", "aMotiveThrust", F, " lbs."},
          {" Aerodynamic drag ", "aDrag", R, "."},
          {" Top speed ", "aTopSpeed", F, " mph."},
          {" aAccel ", "aAcceleration", F, " mph/s."},
          {" aMR ", "aManeuverability", R, "."},
          {" aSR ", "aStability", R, "."},
          {" aDecel ", "aDeceleration", F, " mph/s."}}},
        {"Ground",
         {{" Speed ", "gTopSpeed", F, " mph."},
          {" gAccel ", "gAcceleration", F, " mph/s."},
          {" gDecel ", "gDeceleration", F, " mph/s."},
          {" gSR ", "gStability", R, "."},
          {" gMR ", "gManeuverability", R, "."},
          {" ", "gPressureDescription", F, " ground pressure."},
          {" Off road speed ", "gOffRoad", F, " mph."}}},
        {"Hovercraft",
         {{" Hover Altitude ", "hHoverAltitude", R, " feet."},
          {" Thrust ", "hMotiveThrust", F, " lbs."},
          {" Speed ", "hTopSpeed", F, " mph."},
          {" Drag ", "hDrag", R, "."},
          {" hAccel ", "hAcceleration", F, " mph/s."},
          {" hSR ", "hstability", R, "."},
          {" hMR ", "hmaneuverability", R, " g."},
          {" hDecel ", "hDeceleration", F, " mph/s."}}},
        {"Mag-Lev",
         {{" Thrust ", "mlMotiveThrust", F, " lbs."},
          {" Speed ", "mlTopSpeed", F, " mph."},
          {" Stall Speed ", "mlStallSpeed", F, " mph."},
          {" mDrag ", "mlDrag", R, "."},
          {" mAccel ", "mlAcceleration", F, " mph/s."},
          {" mSR ", "mlStability", R, "."},
          {" mMR ", "mlManeuverability", R, "."},
          {" mDecel ", "mlDeceleration", F, " mph/s."}}},
        {"Water",
         {{" Hydrodynamic drag ", "wHydroDrag", F, "."},
          {" Aquatic motive thrust ", "wTotalAquaticThrust", F, " lbs."},
          {" Speed ", "wTopSpeed", F, " mph."},
          {" Hydrofoil Speed ", "wHydrofoilSpeed", F, " mph."},
          {" Planing Speed ", "wPlaningSpeed", F, " mph."},
          {" wAccel ", "wAcceleration", F, " mph/s."},
          {" wMR ", "wManeuverability", R, "."},
          {" wSR  ", "wStability", R, "."},
          {" wDecel ", "wDeceleration", F, " mph/s."},
          {" Incr wDecel ", "wIDeceleration", F, " mph/s.", When::Positive},
          {" wDraft ", "wDraft", F, " feet."}}},
        {"Submerged",
         {{"suThrust ", "suTotalAquaticThrust", F, " lbs."},
          {" suDrag ", "suHydroDrag", R, "."},
          {" suSpeed ", "suTopSpeed", F, " mph."},
          {" suAccel ", "suAcceleration", F, " mph/s."},
          {" suDecel ", "suDeceleration", F, " mph/s."},
          {" Incr suDecel ", "suIDeceleration", F, " mph/s.", When::Positive},
          {" suSR ", "suStability", R, "."},
          {" suMR ", "suManeuverability", R, "."},
          {" Draft ", "suDraft", F, " feet."},
          {" Crush Depth ", "suCrushDepth", F, " feet."}}},
        {"Space",
         {{" Thrust ", "sMotiveThrust", F, " lbs."},
          {" sAccel ", "sAccelerationG", F, " g."},
          {" sAccel ", "sAccelerationMPH", F, " mph/s."},
          {" Turn Around ", "sTurnAroundTime", F, " secs."},
          {" sMR ", "sManeuverability", F, "."},
          {" Hyper ", "sHyperSpeed", F, " parsecs per day."},
          {" Warp ", "sWarpSpeed", F, " parsecs per day."},
          {" Has jump capabilities.", "sJumpDriveable", Form::Nothing, "", When::True},
          {" Has teleportation drive capabilities.", "sTeleportationDriveable", Form::Nothing, "",
           When::True}}},
    };
    return types;
}

// With the item {" aSR ", "aStability", R, "."} and a stored value of 4 the result is " aSR 4.".
// An item whose condition fails gives "", which adds nothing to the paragraph.
std::string itemText(const Component& profile, const Item& item) {
    Value v = profile.get(item.member);
    // The negated comparison also leaves out a NaN, which a test for <= 0 would let through.
    if (item.when == When::Positive && !(v.toDouble() > 0))
        return {};
    if (item.when == When::True && !v.toBool())
        return {};
    switch (item.form) {
    case Form::Standard:
        return item.before + standardText(v) + item.after;
    case Form::Raw:
        return item.before + v.toString() + item.after;
    case Form::Nothing:
        break;
    }
    // One side has to become a std::string first, since two character pointers cannot be added.
    return std::string(item.before) + item.after;
}

} // namespace

std::string GetPerformanceOutput(const ExportContext& ctx) {
    std::string out;
    for (const Component& c : ctx.engine.components()) {
        if (c.get("Datatype").toInteger() != kProfileKind)
            continue;
        const std::string type = c.get("PerformanceType").toString();
        for (const PerformanceType& t : performanceTypes()) {
            if (type != t.name)
                continue;
            out += c.get("key").toString() + ": ";
            for (const Item& item : t.items)
                out += itemText(c, item);
            break;
        }
        // Stands outside the type loop, so the paragraph is closed whether or not a type matched.
        out += "\r\n\r\n";
    }
    return out;
}

} // namespace corvanta
