/*
 * Holds the rules on performance profiles that need no window: which motive system kinds suit a
 * performance type, how profiles are listed, recomputed and renamed in the engine, and how percent
 * texts turn into stored fractions and back. The kind rules are fixed tables of ranges. The engine
 * functions start from the body component, whose list of profile names has to agree with the
 * components held under those names.
 */
#include "PerformanceProfiles.h"

#include "common/Error.h"
#include "common/NumberFormat.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"

#include <cmath>
#include <memory>

namespace corvanta {

namespace {

constexpr const char* kBodyKey = "1_";

using Ranges = std::vector<KindRange>;

// Propulsion that drives a wheeled or skid vehicle along the ground besides
// its drivetrain: propellers, fans, animals, sails, jets and rockets.
const Ranges& groundAuxiliaries() {
    static const Ranges r = {{209, 210}, {217, 220}, {222, 223}, {226, 242},
                             {244, 244}, {255, 256}, {260, 260}};
    return r;
}

// Builds a fresh list, as the shared table must stay as it is for skids: wheels add 201 and 254 to
// it. Kind 201 is thus offered for "clsWheel" but not for "clsSkid".
Ranges wheelKinds() {
    Ranges r = {{201, 201}, {254, 254}};
    r.insert(r.end(), groundAuxiliaries().begin(), groundAuxiliaries().end());
    return r;
}

Ranges groundKinds(std::string_view cls) {
    if (cls == "clsWheel")
        return wheelKinds();
    if (cls == "clsSkid")
        return groundAuxiliaries();
    if (cls == "clsTrack")
        return {{202, 202}};
    if (cls == "clsLeg")
        return {{203, 203}};
    if (cls == "clsBody")
        return {{204, 204}};
    return {};
}

// Air craft: drivetrains, propellers, fans, sails, jets, rockets, the
// aerostatic burner (250).
const Ranges& airKinds() {
    static const Ranges r = {{205, 210}, {217, 220}, {223, 223},
                             {226, 244}, {250, 250}, {260, 260}};
    return r;
}

} // namespace

// The class matters for "Ground" alone; the other types ignore it.
Ranges candidateKinds(std::string_view type, std::string_view cls) {
    if (type == "Ground")
        return groundKinds(cls);
    if (type == "Water")
        return {{201, 204}, {209, 223}, {226, 242}, {244, 244}, {254, 256}, {260, 260}};
    if (type == "Submerged")
        return {{202, 204}, {211, 220}, {232, 242}, {244, 244}};
    if (type == "Air")
        return airKinds();
    if (type == "Mag-Lev") {
        // A copy, so that adding 225 does not reach the table that "Air" uses.
        Ranges r = airKinds();
        r.push_back({225, 225});
        return r;
    }
    if (type == "Hovercraft")
        return {{205, 210}, {217, 220}, {223, 223}, {226, 227}, {229, 244}, {250, 250}, {260, 260}};
    if (type == "Space")
        return {{224, 224}, {232, 248}};
    return {};
}

bool offersKind(std::string_view type, std::string_view cls, int16_t datatype) {
    for (const KindRange& r : candidateKinds(type, cls))
        if (r.contains(datatype))
            return true;
    return false;
}

std::string motiveAssemblyClass(const Component& assembly) {
    return assembly.kind().className;
}

StringArray profileNames(DesignEngine& engine) {
    return engine.components().Item(kBodyKey).call("GetCurrentPerformanceProfileKeys").toArray();
}

bool noProfiles(const StringArray& names) {
    return names.empty() || names.front().empty();
}

void recomputeProfiles(DesignEngine& engine) {
    // Without the check below, an empty list would have the loop look up a component under an
    // empty name.
    const StringArray names = profileNames(engine);
    if (noProfiles(names))
        return;
    for (const std::string& name : names)
        engine.components().Item(name).call("CalcPerformance");
}

void renameProfile(DesignEngine& engine, const std::string& oldName, const std::string& newName) {
    Components& components = engine.components();
    const Component& profile = components.Item(oldName);
    Component& body = components.Item(kBodyKey);
    // Refused before anything moves, so no profile is lost on the way.
    if (newName.empty())
        throw Error(err::InvalidCall);
    // A profile may keep its own name: the holder found is then the profile itself.
    if (const Component* holder = components.find(newName); holder && holder != &profile)
        throw Error(err::KeyInUse);
    // Components owns its objects, so the profile moves as a full copy.
    auto moved = std::make_unique<Component>(profile.kind(), profile.engine());
    // Copies each member by position, the old key included, which is why the new key is stored
    // only after the loop.
    for (size_t i = 0; i < profile.kind().members.size(); ++i)
        moved->store(static_cast<int>(i), profile.at(static_cast<int>(i)));
    moved->store(member::Key, Value(newName));
    body.call("RemovePerformanceProfileKey", {Value(oldName)});
    // Destroys the object that `profile` refers to, so everything needed from it must have been
    // copied by now.
    components.Remove(oldName);
    body.call("AddPerformanceProfileKey", {Value(newName)});
    components.Add(std::move(moved), newName);
}

double percentBoxNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    // A second point ends the number: "1.2.3" gives 1.2. Text without a digit, such as "-" or ".",
    // gives 0.
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    double value = 0;
    if (!digits || !fmt::parseNumber(number, value))
        return 0.0;
    return value;
}

// "75" gives 0.75; an empty box gives 0.
double percentFraction(const std::string& text) {
    return percentBoxNumber(text) / 100.0;
}

std::string percentText(double fraction) {
    return fmt::plain(fraction * 100.0);
}

bool isReservedNameCharacter(char32_t c) {
    return c == U'@' || c == U'|' || c == U'[' || c == U']';
}

} // namespace corvanta
