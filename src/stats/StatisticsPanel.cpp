/*
 * Turns the members of the body and of the performance profiles into caption texts and hands them
 * to a StatsPanelView. Two tables drive the work: kStats gives one member and its dressing for
 * each statistics caption, kLayouts gives the lines for each kind of profile. The state between
 * calls sits in the view: performance caption 0 names the profile shown, and both
 * updatePerformance and refreshList start from it. A full recalculation runs the engine first,
 * then the profiles, then the captions, since the captions show what the earlier steps left. The
 * overloads without arguments do the same on the registered view and designEngine().
 */
#include "StatisticsPanel.h"

#include "engine/ValueFormat.h"

#include "common/Error.h"
#include "common/NumberFormat.h"
#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"

#include <exception>
#include <iterator>
#include <string_view>

namespace corvanta {

namespace {

// Component key of the body, which supplies both the statistics and the list of profile names.
constexpr const char* kBodyKey = "1_";
constexpr const char* kTrapPrefix = "Error Trapped in Sub UpdatePerformanceWindow: ";

// ---- value texts ---------------------------------------------------------

// A weight in pounds as tons, keeping a Single a Single.
Value inTons(const Value& pounds) {
    // The type is tested before dividing because a division by the double 2000.0 would turn the
    // result into a Double. 5000 pounds give 2.5 either way, but the Value keeps its type for
    // standardText.
    if (pounds.type() == ValueType::Single)
        return Value(pounds.asSingle() / 2000.0f);
    return Value(pounds.toDouble() / 2000.0);
}

// ---- statistics panel ----------------------------------------------------

enum class Form { Standard, Plain, StandardTons };

// One statistics caption, built as prefix + number + suffix. The row's position in kStats is the
// label index passed to setStatCaption, so moving a row moves its caption, tool tip and reset text
// to another label.
struct StatLabel {
    const char* prefix;
    Form form;
    // Member read from the body. EmptyWeight appears in two rows, once as pounds and once through
    // StandardTons; the other mass rows read a member of their own and are not divided.
    const char* member;
    const char* suffix;
    const char* tooltip;
    // Written out in full, not derived from prefix and suffix, so a change to either has to be
    // repeated here.
    const char* reset;
};

// Mass captions: four blanks, the number, "tons" without a blank; their reset
// texts have three blanks and a blank before "tons".
const StatLabel kStats[kStatLabelCount] = {
    {"$", Form::Standard, "TotalPrice", "", "total vehicle price", "$0.00"},
    {"", Form::Plain, "StructuralHealth", " HT", "vehicle health", "0 HT"},
    {"", Form::Plain, "SizeModifier", " Size", "vehicle size modifier", "-4 Size"},
    {"", Form::Standard, "TotalVolume", " cu ft", "total vehicle volume", "0 cu ft"},
    {"", Form::Standard, "totalsurfacearea", " sq ft", "total vehicle surface area", "0.00 sq ft"},
    {"EWt: ", Form::Standard, "EmptyWeight", " lbs", "empty weight", "EWt: 0.00 lbs"},
    {"    ", Form::StandardTons, "EmptyWeight", "tons", "empty vehicle mass", "   0.00 tons"},
    {"LWt: ", Form::Standard, "LoadedWeight", " lbs", "loaded weight", "LWt: 0.00 lbs"},
    {"    ", Form::Standard, "LoadedMass", "tons", "loaded vehicle mass", "   0.00 tons"},
    {"HWt: ", Form::Standard, "HLoadedWeight", " lbs", "vehicle weight with hardpoints loaded",
     "HWt: 0.00 lbs"},
    {"    ", Form::Standard, "HLoadedMass", "tons", "vehicle mass with hardpoints loaded",
     "   0.00 tons"},
    {"SWt: ", Form::Standard, "SubmergedWeight", " lbs", "submerged weight", "SWt: 0.00 lbs"},
    {"    ", Form::Standard, "SubmergedMass", "tons", "submerged vehicle mass", "   0.00 tons"},
    {"PwO: ", Form::Standard, "TotalGeneratedPower", " kW", "total vehicle power output",
     "PwO: 0.00 kW"},
    {"PwC: ", Form::Standard, "TotalContinuousPowerConsumption", " kW",
     "total power consumption of all onboard components", "PwC: 0.00 kW"},
};

// ---- performance panel ---------------------------------------------------

// One piece of a performance line: a fixed text, or a member in the
// "standard" format (F) or as its plain text (R).
struct Piece {
    enum Kind { Text, F, R } kind;
    // The literal itself for Text, the name of the profile member to read for F and R.
    const char* text;
};
constexpr Piece T(const char* s) {
    return {Piece::Text, s};
}
constexpr Piece F(const char* m) {
    return {Piece::F, m};
}
constexpr Piece R(const char* m) {
    return {Piece::R, m};
}

// The longest lines use all five pieces, such as the one that joins aMR and aSR. A longer line
// needs a higher limit, or its initializer does not compile.
constexpr int kMaxPieces = 5;
struct Line {
    Piece pieces[kMaxPieces];
    int count;
};
// Counts the pieces from the argument list. The unused rest of the array is zero-initialized and
// so holds null texts, which is why compose must stop at count.
template <typename... P> constexpr Line L(P... p) {
    return {{p...}, sizeof...(p)};
}

// The performance lines for one PerformanceType. The count is written by hand after the lines and
// must match them: a smaller number drops the last lines from the panel, and a number above
// kPerformanceLineCount would read past the array.
struct Layout {
    const char* type;
    Line lines[kPerformanceLineCount];
    int count;
};

const Layout kLayouts[] = {
    {"Air",
     {L(T("Thrust: "), F("aMotiveThrust"), T(" lbs")),
      L(T("Static Lift: "), F("staticlift"), T(" lbs")), L(T("aDrag: "), R("aDrag")),
      L(T("aSpeed: "), F("aTopSpeed"), T(" mph")),
      L(T("Stall Speed: "), F("aStallSpeed"), T(" mph")),
      L(T("aAccel: "), F("aAcceleration"), T(" mph/s")),
      L(T("aDecel: "), F("aDeceleration"), T(" mph/s")),
      L(T("aMR: "), R("aManeuverability"), T("  "), T("aSR: "), R("aStability")),
      L(T("TakeOff Run (yrds) "), R("aTakeOffRun")), L(T("Landing Run (yrds) "), R("aLandingRun")),
      L(R("Advisory"))},
     11},
    {"Ground",
     {L(T("gSpeed:  "), F("gTopSpeed"), T(" mph")), L(T("gOffRd:  "), F("gOffRoad"), T(" mph")),
      L(T("gAccel:  "), R("gAcceleration"), T(" mph/s")),
      L(T("gDecel:  "), R("gDeceleration"), T(" mph/s")), L(T("gSR:  "), R("gStability")),
      L(T("gMR:  "), R("gManeuverability")), L(T("gP:  "), F("gPressure")),
      L(T("gPDescr:  "), R("gPressureDescription")), L(R("Advisory"))},
     9},
    {"Hovercraft",
     {L(T("Hover Alt: "), R("hHoverAltitude"), T(" feet")),
      L(T("Thrust: "), F("hMotiveThrust"), T(" lbs")),
      L(T("Static Lift: "), F("staticlift"), T(" lbs")), L(T("Speed: "), F("hTopSpeed"), T(" mph")),
      L(T("Drag: "), R("hDrag")), L(T("hAccel: "), F("hAcceleration"), T(" mph/s")),
      L(T("hDecel: "), F("hDeceleration"), T(" mph/s")), L(T("hSR: "), R("hstability")),
      L(T("hMR: "), R("hmaneuverability"), T(" g")), L(R("Advisory"))},
     10},
    {"Mag-Lev",
     {L(T("mThrust: "), F("mlMotiveThrust"), T(" lbs")),
      L(T("Static Lift: "), F("staticlift"), T(" lbs")),
      L(T("mSpeed: "), F("mlTopSpeed"), T(" mph")),
      L(T("Stall Speed: "), F("mlStallSpeed"), T(" mph")), L(T("mDrag: "), R("mlDrag")),
      L(T("mAccel: "), F("mlAcceleration"), T(" mph/s")),
      L(T("mDecel: "), F("mlDeceleration"), T(" mph/s")), L(T("mSR: "), R("mlStability")),
      L(T("mMR: "), R("mlManeuverability")), L(R("Advisory"))},
     10},
    {"Water",
     {L(T("wThrust: "), F("wTotalAquaticThrust"), T(" lbs")), L(T("wDrag: "), F("wHydroDrag")),
      L(T("wSpeed: "), F("wTopSpeed"), T(" mph")),
      L(T("Hydro Speed: "), F("wHydrofoilSpeed"), T(" mph")),
      L(T("Planing Speed: "), F("wPlaningSpeed"), T(" mph")),
      L(T("wAccel: "), F("wAcceleration"), T(" mph/s")),
      L(T("wDecel: "), F("wDeceleration"), T(" mph/s")),
      L(T("Incr Decel: "), F("wIDeceleration"), T(" mph/s")),
      L(T("wSR: "), R("wStability"), T("  "), T("wMR: "), R("wManeuverability")),
      L(T("wDraft: "), F("wDraft"), T(" feet")), L(R("Advisory"))},
     11},
    {"Submerged",
     {L(T("suThrust: "), F("suTotalAquaticThrust"), T(" lbs")), L(T("suDrag: "), R("suHydroDrag")),
      L(T("suSpeed: "), F("suTopSpeed"), T(" mph")),
      L(T("suAccel: "), F("suAcceleration"), T(" mph/s")),
      L(T("suDecel: "), F("suDeceleration"), T(" mph/s")),
      L(T("Incr Decel: "), F("suIDeceleration"), T(" mph/s")), L(T("suSR: "), R("suStability")),
      L(T("suMR: "), R("suManeuverability")), L(T("Draft: "), F("suDraft"), T(" feet")),
      L(T("Crush Depth: "), F("suCrushDepth"), T(" feet")), L(R("Advisory"))},
     11},
    {"Space",
     {L(T("Thrust: "), F("sMotiveThrust"), T(" lbs")),
      L(T("sAccel: "), F("sAccelerationG"), T(" g")),
      L(T("sAccel: "), F("sAccelerationMPH"), T(" mph/s")),
      L(T("Turn Around: "), F("sTurnAroundTime"), T(" secs")), L(T("sMR: "), F("sManeuverability")),
      L(T("Hyper: "), F("sHyperSpeed"), T(" parsecs")),
      L(T("Warp: "), F("sWarpSpeed"), T(" parsecs")), L(T("Jump? "), R("sJumpDriveable")),
      L(T("Teleport? "), R("sTeleportationDriveable")), L(R("Advisory"))},
     10},
};

// Reads the members of one line in order and joins the pieces.
std::string compose(const Component& profile, const Line& line) {
    // With gStability reading as "4", the pieces T("gSR:  ") and R("gStability") give "gSR:  4".
    // An exception from reading a member leaves the function without a partial text;
    // updatePerformance handles it.
    std::string out;
    for (int i = 0; i < line.count; ++i) {
        const Piece& p = line.pieces[i];
        switch (p.kind) {
        case Piece::Text:
            out += p.text;
            break;
        case Piece::F:
            out += standardText(profile.get(p.text));
            break;
        case Piece::R:
            out += profile.get(p.text).toString();
            break;
        }
    }
    return out;
}

// Compares the whole name, case included. Null means no layout has that type, and the caller then
// leaves the lines blank.
const Layout* layoutFor(const std::string& type) {
    for (const Layout& l : kLayouts)
        if (type == l.type)
            return &l;
    return nullptr;
}

StringArray profileNames(DesignEngine& engine) {
    return engine.components().Item(kBodyKey).call("GetCurrentPerformanceProfileKeys").toArray();
}

// A list whose first name is empty counts as no profiles too, so callers need this test and not
// just empty() before they use the names as component keys.
bool noProfiles(const StringArray& names) {
    return names.empty() || names.front().empty();
}

void reportTrapped(const std::string& description) {
    AddWarning(1, kTrapPrefix + description);
}

void refreshList(StatsPanelView& view, DesignEngine& engine, bool mayRefresh);

// mayRefresh: whether a missing profile may rebuild the list. The rebuild
// updates the panel again without that right, so a name that is listed but
// has no profile cannot send the two into a loop.
void updatePerformance(StatsPanelView& view, DesignEngine& engine, bool mayRefresh) {
    // Blanked before anything can return or fail, so no exit leaves figures of the profile shown
    // before. Caption 0 is left alone because it holds the name read next.
    for (int i = 1; i <= kPerformanceLineCount; ++i)
        view.setPerformanceCaption(i, "");
    try {
        const std::string name = view.performanceCaption(0);
        // Neither an empty caption nor the placeholder is a component key, so there is nothing to
        // look up and the lines stay blank.
        if (name.empty() || name == kNoProfilesCaption)
            return;
        const Component& profile = engine.components().Item(name);
        const Layout* layout = layoutFor(profile.get("PerformanceType").toString());
        // A type without a layout is not treated as an error: blank lines, no warning.
        if (!layout)
            return;
        // Layout lines count from 0 and captions from 1, so lines[0] goes to caption 1. Ground
        // fills captions 1 to 9 and leaves 10 and 11 blank.
        for (int i = 0; i < layout->count; ++i)
            view.setPerformanceCaption(i + 1, compose(profile, layout->lines[i]));
    } catch (const Error& e) {
        // InvalidCall is taken as the sign that the named profile is missing. Any other error, or
        // the same one during the update that follows a rebuild, ends as a warning.
        if (e.number() != err::InvalidCall || !mayRefresh) {
            reportTrapped(e.description());
            return;
        }
        // The rebuild needs its own try block: an exception thrown inside a handler is not caught
        // by the other handlers of the same try, and would leave a function that is meant to
        // report failures as warnings.
        try {
            refreshList(view, engine, false);
        } catch (const Error& again) {
            reportTrapped(again.description());
        } catch (const std::exception& again) {
            reportTrapped(again.what());
        }
    } catch (const std::exception& e) {
        reportTrapped(e.what());
    }
}

void refreshList(StatsPanelView& view, DesignEngine& engine, bool mayRefresh) {
    // The name shown is kept for the comparison with the new list. The list is cleared before the
    // names are fetched, so if fetching them fails it stays empty while caption 0 keeps its text.
    const std::string shown = view.performanceCaption(0);
    view.clearProfileList();
    const StringArray names = profileNames(engine);
    if (noProfiles(names)) {
        view.setPerformanceCaption(0, kNoProfilesCaption);
        // With the placeholder in caption 0 this call just blanks the performance lines.
        updatePerformance(view, engine, mayRefresh);
        return;
    }
    bool stillListed = false;
    for (const std::string& name : names) {
        view.addProfileToList(name);
        if (name == shown)
            stillListed = true;
    }
    // With "B" shown and the names A and B, B stays; with A and C, the panel changes to A. Caption
    // 0 has to be settled before updatePerformance, which reads the profile name from it.
    if (!stillListed)
        view.setPerformanceCaption(0, names.front());
    updatePerformance(view, engine, mayRefresh);
}

// Stands in for the main window before it exists (and in tools without one).
class : public StatsPanelView {
public:
    void setStatCaption(int, const std::string&) override {}
    void setPerformanceCaption(int, const std::string&) override {}
    // The empty name makes updatePerformance return before it looks up a profile.
    std::string performanceCaption(int) const override { return {}; }
    void clearProfileList() override {}
    void addProfileToList(const std::string&) override {}
    void setBusy(bool) override {}
} g_noView;

// Returned by reference so that setStatsPanelView can assign through it. The static pointer starts
// as null and owns nothing.
StatsPanelView*& registeredView() {
    static StatsPanelView* view = nullptr;
    return view;
}

} // namespace

// Valid indexes are 0 to 14; anything else gives an empty text instead of reading outside the
// table.
std::string statTooltip(int index) {
    if (index < 0 || index >= kStatLabelCount)
        return {};
    return kStats[index].tooltip;
}

std::string statResetText(int index) {
    if (index < 0 || index >= kStatLabelCount)
        return {};
    return kStats[index].reset;
}

// Keeps just the pointer, so the view must stay alive while it is registered. Passing null brings
// back the view that drops everything.
void setStatsPanelView(StatsPanelView* view) {
    registeredView() = view;
}

StatsPanelView& statsPanelView() {
    StatsPanelView* view = registeredView();
    return view ? *view : g_noView;
}

void RecalcAllStats(StatsPanelView& view, DesignEngine& engine) {
    view.setBusy(true);
    try {
        // The vehicle is recalculated before the names are fetched and the profiles compute, and
        // the panels come last because they display the results.
        engine.RecalculateVehicle();
        const StringArray names = profileNames(engine);
        // Without this test a list holding one empty name would lead to a lookup of a component
        // with an empty key.
        if (!noProfiles(names))
            for (const std::string& name : names)
                engine.components().Item(name).call("CalcPerformance");
        UpdateStatisticsPanel(view, engine);
        UpdatePerformanceWindow(view, engine);
    } catch (...) {
        // The busy state is released here as well as at the normal end, and the bare throw passes
        // on the original exception unchanged.
        view.setBusy(false);
        throw;
    }
    view.setBusy(false);
}

void UpdateStatisticsPanel(StatsPanelView& view, DesignEngine& engine) {
    const Component& body = engine.components().Item(kBodyKey);
    for (int i = 0; i < kStatLabelCount; ++i) {
        const StatLabel& s = kStats[i];
        Value v = body.get(s.member);
        std::string number;
        // StandardTons divides before formatting, so an EmptyWeight of 3000 shows as 3000 pounds
        // in caption 5 and as 1.5 tons in caption 6.
        switch (s.form) {
        case Form::Standard:
            number = standardText(v);
            break;
        case Form::Plain:
            number = v.toString();
            break;
        case Form::StandardTons:
            number = standardText(inTons(v));
            break;
        }
        view.setStatCaption(i, s.prefix + number + s.suffix);
    }
}

void UpdatePerformanceWindow(StatsPanelView& view, DesignEngine& engine) {
    // A call from outside may rebuild the list once; the update inside that rebuild runs with
    // false.
    updatePerformance(view, engine, true);
}

void RefreshPerformanceProfileList(StatsPanelView& view, DesignEngine& engine) {
    refreshList(view, engine, true);
}

void ResetStatisticsPanel(StatsPanelView& view) {
    view.clearProfileList();
    for (int i = 0; i < kStatLabelCount; ++i)
        view.setStatCaption(i, kStats[i].reset);
    // The placeholder in caption 0 also keeps a later UpdatePerformanceWindow from looking up a
    // profile of the former design.
    view.setPerformanceCaption(0, kNoProfilesCaption);
    for (int i = 1; i <= kPerformanceLineCount; ++i)
        view.setPerformanceCaption(i, "");
}

void RecalcAllStats() {
    RecalcAllStats(statsPanelView(), designEngine());
}
void UpdateStatisticsPanel() {
    UpdateStatisticsPanel(statsPanelView(), designEngine());
}
void UpdatePerformanceWindow() {
    UpdatePerformanceWindow(statsPanelView(), designEngine());
}
void RefreshPerformanceProfileList() {
    RefreshPerformanceProfileList(statsPanelView(), designEngine());
}
void ResetStatisticsPanel() {
    ResetStatisticsPanel(statsPanelView());
}

} // namespace corvanta
