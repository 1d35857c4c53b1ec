/*
 * Writes the export's component lists. Most builders are a set of kind ranges or an engine
 * interface handed to one shared pass, which appends the write-up of each component that matches,
 * in the design's own order. Weapon links and power systems also ask the component for a key list
 * and look up each key's description, and the occupancy text reads the body alone. Nothing is
 * caught here: a missing member or key leaves the builder as an exception, and the caller drops
 * that section.
 */
#include "export/ComponentLists.h"

#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "export/ExportDocument.h"

#include <initializer_list>

namespace corvanta {

namespace {

constexpr const char* kBodyKey = "1_";

// One match is enough, so ranges may stand in any order; a single kind is written as a range with
// equal ends.
bool inSet(int16_t kind, std::initializer_list<KindRange> set) {
    for (const KindRange& r : set)
        if (r.contains(kind))
            return true;
    return false;
}

// The blank behind each write-up is what separates it from the next one, so callers can join lists
// without adding a separator.
void appendWriteUp(std::string& out, const Component& c) {
    out += c.get("PrintOutput").toString();
    out += ' ';
}

// One pass over the design: the write-up of every component the test picks.
template <typename Pick> void appendPicked(std::string& out, const ExportContext& ctx, Pick pick) {
    for (const Component& c : ctx.engine.components())
        if (pick(c))
            appendWriteUp(out, c);
}

std::string byKinds(const ExportContext& ctx, std::initializer_list<KindRange> set) {
    std::string out;
    appendPicked(out, ctx, [&](const Component& c) { return inSet(c.datatype(), set); });
    return out;
}

std::string byInterface(const ExportContext& ctx, EngineInterface i) {
    std::string out;
    appendPicked(out, ctx, [&](const Component& c) { return c.implements(i); });
    return out;
}

// A key list as a component returns it; an empty array counts as "no keys".
StringArray keysOf(Component& c, const char* method) {
    return c.call(method).toArray();
}

// "No keys" may arrive as an array without elements or as one whose first element is "". The first
// test must stay first, because front() on an empty array is undefined.
bool holdsNoKeys(const StringArray& keys) {
    return keys.empty() || keys.front().empty();
}

// "<Description>, <Description>" of the components under the keys.
std::string descriptionsOf(const ExportContext& ctx, const StringArray& keys) {
    std::string out;
    for (const std::string& key : keys) {
        out += ctx.engine.components().Item(key).get("Description").toString();
        out += ", ";
    }
    out.resize(out.size() - 2);
    return out;
}

} // namespace

std::string GetSubassemblyOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{2, 17}, {27, 28}, {38, 40}});
}

std::string GetCustomComponentOutput(const ExportContext& ctx) {
    return byInterface(ctx, EngineInterface::CustomComponent);
}

std::string GetPropulsionOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{201, 249}, {254, 256}, {258, 260}});
}

std::string GetAerostaticLiftOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{250, 253}});
}

std::string GetWeaponryOutput(const ExportContext& ctx) {
    std::string out = byKinds(ctx, {{116, 162}, {164, 166}, {168, 175}, {624, 624}});
    // A second pass, so components picked by the interface stand behind all those picked by kind,
    // even if they were added to the design earlier.
    out += byInterface(ctx, EngineInterface::ExtraWeapon);
    return out;
}

std::string GetWeaponLinkOutput(const ExportContext& ctx) {
    std::string out;
    for (Component& link : ctx.engine.components()) {
        if (!link.implements(EngineInterface::WeaponLink))
            continue;
        // A link without weapons is skipped before anything is written, so no sentence is left
        // without an ending. For a link with key "L1" and weapons described as "Cannon" and
        // "Laser" the text is "L1 controls Cannon, Laser.  ".
        StringArray weapons = keysOf(link, "GetCurrentKeys");
        if (holdsNoKeys(weapons))
            continue;
        out += link.get("key").toString();
        out += " controls ";
        out += descriptionsOf(ctx, weapons);
        out += ".  ";
    }
    return out;
}

std::string GetWeaponAccessoryOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{106, 107}, {109, 109}, {111, 114}});
}

std::string GetCommunicationsOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5001, 5010}, {5071, 5071}});
}

std::string GetSensorOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5011, 5034}, {5036, 5039}, {5050, 5051}, {5106, 5106}, {5109, 5111}});
}

std::string GetAudioVisualOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5040, 5045}});
}

std::string GetNavigationOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5048, 5048}, {5052, 5058}});
}

std::string GetTargetingOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5059, 5065}, {5102, 5103}});
}

std::string GetECMOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5066, 5066}, {5068, 5069}, {5072, 5078}, {5119, 5124}});
}

std::string GetComputerOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{5079, 5084}});
}

std::string GetSoftwareOutput(const ExportContext& ctx) {
    return byInterface(ctx, EngineInterface::Software);
}

std::string GetMiscellaneousOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{601, 637}, {639, 641}, {645, 653}, {655, 657}, {659, 685}});
}

std::string GetVehicleControlOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{301, 304}, {308, 308}, {346, 347}});
}

std::string GetNeuralInterfaceOutput(const ExportContext& ctx) {
    return byInterface(ctx, EngineInterface::NeuralInterface);
}

std::string GetCrewStationOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{310, 312}, {314, 315}});
}

std::string GetOccupancyOutput(const ExportContext& ctx) {
    struct Count {
        const char* member;
        const char* text;
    };
    static const Count kCounts[] = {
        {"numcaptains", " captains. "},
        {"NumOfficers", " officers. "},
        {"NumCrewStationOperators", " crew station operators. "},
        {"NumWeaponLoaders", " weapon loaders. "},
        {"NumRowers", " rowers. "},
        {"NumSailors", " sailors. "},
        {"NumRiggers", " sail riggers. "},
        {"NumFuelStokers", " fuel stokers. "},
        {"NumMechanics", " mechanics. "},
        {"NumServiceCrewmen", " service crewmen. "},
        {"NumMedics", " medics. "},
        {"NumScientists", " scientists. "},
        {"NumAuxiliaryVehicleCrew", " auxiliary vehicle crewmen. "},
        {"NumStewards", " stewards. "},
        {"NumLuxury", " luxury class passengers. "},
        {"NumFirstClass", " first class passengers. "},
        {"NumSecondClass", " second class passengers. "},
        {"NumSteerage", " steerage passengers. "},
    };
    const Component& body = ctx.engine.components().Item(kBodyKey);
    std::string crew;
    // Shifts are named only above one; a single shift is the plain case and adds nothing.
    Value shifts = body.get("numshifts");
    if (shifts.toDouble() > 1)
        crew += NumberWord(shifts) + " shifts. ";
    // The table's order is the order of the text, and zero counts are left out. Three medics give
    // "Three medics. ", and twelve give "(12) medics. " because NumberWord has words up to ten
    // only.
    for (const Count& count : kCounts) {
        Value v = body.get(count.member);
        if (v.toDouble() > 0)
            crew += NumberWord(v) + count.text;
    }
    // The body's Occupancy text opens the section even when no crew is counted, which is why this
    // section is not left out for being empty.
    return body.get("Occupancy").toString() + ". " + crew;
}

std::string GetAccommodationOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{317, 322}, {325, 329}, {345, 345}, {349, 350}});
}

std::string GetEnvironmentalOutput(const ExportContext& ctx) {
    // Two passes over the design put kind 334 last; one set holding every range would mix it in by
    // adding order.
    std::string out = byKinds(ctx, {{330, 333}, {335, 335}, {348, 348}});
    out += byKinds(ctx, {{334, 334}});
    return out;
}

std::string GetSafetyOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{336, 339}, {341, 343}});
}

std::string GetPowerSystemOutput(const ExportContext& ctx) {
    std::string out;
    for (Component& plant : ctx.engine.components()) {
        if (!inSet(plant.datatype(),
                   {{37, 37}, {401, 414}, {416, 417}, {419, 433}, {435, 449}, {474, 480}}))
            continue;
        appendWriteUp(out, plant);
        // The write-up is already in the text at this point, so a plant that powers nothing is
        // still listed, without the "Powers the" sentence.
        StringArray consumers = keysOf(plant, "GetCurrentConsumptionSystemKeys");
        if (holdsNoKeys(consumers))
            continue;
        out += "Powers the ";
        out += descriptionsOf(ctx, consumers);
        // Both figures are taken as Single before they are subtracted, so the reserve prints as a
        // Single. An Output of 500 with 350 consumed ends the sentence with " with 150 kW in
        // reserve. ", while a plant used to its limit or beyond gets only the full stop.
        float reserve = plant.get("Output").toSingle() - plant.get("PowerConsumed").toSingle();
        // The sentence ends with a blank so the next write-up does not run on.
        if (reserve > 0)
            out += " with " + fmt::plain(reserve) + " kW in reserve. ";
        else
            out += ".  ";
    }
    return out;
}

std::string GetFuelOutput(const ExportContext& ctx) {
    return byKinds(ctx, {{450, 457}, {473, 473}});
}

} // namespace corvanta
