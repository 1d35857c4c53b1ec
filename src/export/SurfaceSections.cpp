/*
 * Writes the descriptive sections on a design's surface, decks, bays, notes and statistics, mostly
 * as short phrases run together. A builder reads options from the body, from components picked by
 * datatype number, or from both, and collects the phrases in a local string. Where a section has a
 * title, it goes in front only once something has been collected. The order of the statements is
 * the order of the phrases in the document, and the builders share no state with each other.
 */
#include "export/SurfaceSections.h"

#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "engine/ValueFormat.h"
#include "export/SectionHelpers.h"

#include <string_view>

namespace corvanta {

namespace {

using sections::bodyOf;
using sections::isChosen;
using sections::isSet;
using sections::text;

constexpr const char* kCrLf = "\r\n";

// Negative values count as present too; only zero means there is nothing to show.
bool isPresent(const Component& c, std::string_view member) {
    return c.get(member).toDouble() != 0;
}

std::string figure(const Component& c, std::string_view member, const std::string& code) {
    return formatCodeText(c.get(member), code);
}

// Keeps a title from standing alone: with no phrases collected the result is "", which marks the
// section as having nothing to write.
std::string titled(const char* title, const std::string& body) {
    return body.empty() ? std::string() : title + body;
}

} // namespace

// The phrases end in a period and a space, so the next one can follow without a check for what
// came before. Body options come first, then the texts of separate components, then the last three
// body options.
std::string GetSurfaceFeatureOutput(const ExportContext& ctx) {
    const Component& body = bodyOf(ctx);
    std::string out;
    // Sealed takes precedence: a body with both options set is described as sealed, and WaterProof
    // is not even read.
    if (isSet(body, "Sealed"))
        out += "sealed. ";
    else if (isSet(body, "WaterProof"))
        out += "waterproofed. ";
    if (isSet(body, "Camouflage"))
        out += "camouflage. ";
    // The option's own text leads the phrase, so an InfraredCloaking of "Basic" gives "Basic
    // infrared cloaking. ". The suffix brings the space between them. The entries must all deduce
    // to the same pair type, or the list does not compile.
    for (auto [member, suffix] :
         {std::pair{"InfraredCloaking", " infrared cloaking. "},
          std::pair{"EmissionCloaking", " emission cloaking. "},
          std::pair{"SoundBaffling", " sound baffling. "}, std::pair{"Stealth", " stealth. "}})
        if (isChosen(body, member))
            out += text(body, member) + suffix;
    if (isSet(body, "LiquidCrystal"))
        out += "liquid crystal skin. ";
    if (isChosen(body, "Chameleon"))
        out += text(body, "Chameleon") + " chameleon system. ";
    if (isSet(body, "PsiShielding"))
        out += "Psi Shielding. ";
    if (isSet(body, "liftingbody"))
        out += "Lifting Body. ";
    if (isSet(body, "FlexibodyOption"))
        out += "Flexibody. ";
    // These components describe themselves. Their PrintOutput is added as it stands, with no
    // separator, so any spacing has to come from that text.
    for (const Component& c : ctx.engine.components())
        if (c.datatype() >= 5125 && c.datatype() <= 5127)
            out += text(c, "PrintOutput");
    if (isSet(body, "bMagicLevitation"))
        out += "Magic Levitation. ";
    if (isSet(body, "bAntigravityCoating"))
        out += "Antigravity Coating. ";
    if (isSet(body, "bSuperScienceCoating"))
        out += "Super Science Coating. ";
    return titled("Surface Features: ", out);
}

// Covers components of datatype 30 to 35, both ends included. One with electrified and radiation
// set, a coating of "none" and a parent described as "Turret" adds " On Turret: electrified,
// radiation shielding.".
std::string GetDefensiveSurfaceOutput(const ExportContext& ctx) {
    std::string out;
    for (const Component& c : ctx.engine.components()) {
        if (c.datatype() < 30 || c.datatype() > 35)
            continue;
        std::string features;
        for (auto [member, name] :
             {std::pair{"rap", "reactive armor"}, std::pair{"electrified", "electrified"},
              std::pair{"thermal", "thermal superconductor armor"},
              std::pair{"radiation", "radiation shielding"}}) {
            if (isSet(c, member)) {
                // The comma goes in front of a feature that has a predecessor, so the list never
                // starts or ends with one.
                if (!features.empty())
                    features += ", ";
                features += name;
            }
        }
        if (isChosen(c, "coating")) {
            if (!features.empty())
                features += ", ";
            features += text(c, "coating") + " coating";
        }
        // Leaving here, before the lookup below, means a component without features needs no valid
        // Parent.
        if (features.empty())
            continue;
        // Parent holds a component key. The place named in the text is the parent's Description,
        // not that of the component carrying the features.
        const Component& parent = ctx.engine.components().Item(text(c, "Parent"));
        out += " On " + text(parent, "Description") + ": " + features + ".";
    }
    return titled("Defensive Surface Features: ", out);
}

std::string GetOtherSurfaceFeatureOutput(const ExportContext& ctx) {
    const Component& body = bodyOf(ctx);
    std::string out;
    if (isChosen(body, "Convertible"))
        out += text(body, "Convertible") + ". ";
    if (isSet(body, "Ram"))
        out += "Ram. ";
    if (isSet(body, "Bulldozer"))
        out += "Bulldozer. ";
    if (isSet(body, "Plow"))
        out += "Plow. ";
    if (isSet(body, "Hitch"))
        out += "Hitch. ";
    if (isChosen(body, "Pin"))
        out += text(body, "Pin") + " pin. ";
    // The tire phrases are written per component of datatype 3, so two of them with snow tires
    // give the phrase twice.
    for (const Component& c : ctx.engine.components()) {
        if (c.datatype() != 3)
            continue;
        if (isChosen(c, "Wheelblades"))
            out += text(c, "Wheelblades") + " wheelblades. ";
        if (isSet(c, "snowtires"))
            out += "Snow tires. ";
        if (isSet(c, "racingtires"))
            out += "Racing tires. ";
        if (isSet(c, "PunctureResistant"))
            out += "Puncture resistant tires. ";
    }
    return titled("Other Surface Features: ", out);
}

// Looks at components of datatype 1 or 10 that have TopDeck set. Covered area and flight deck are
// independent, and either may appear without the other.
std::string GetTopDeckOutput(const ExportContext& ctx) {
    const std::string& code = ctx.formatCode;
    std::string out;
    for (const Component& c : ctx.engine.components()) {
        if (c.datatype() != 1 && c.datatype() != 10)
            continue;
        if (!isSet(c, "TopDeck"))
            continue;
        std::string deck;
        if (isPresent(c, "covereddeckarea"))
            deck += figure(c, "covereddeckarea", code) + "sq ft covered";
        if (isPresent(c, "FlightDeckArea")) {
            std::string option = text(c, "flightdeckoption");
            // The option "none" still describes a flight deck, because the area is not zero; it
            // just gets the general name. Another option's text replaces that name.
            std::string name = option == "none" ? "flight deck" : option;
            std::string area = figure(c, "FlightDeckArea", code);
            deck += deck.empty() ? area + "sq ft " : ", " + area + " sq ft ";
            deck += name + " with a length of " + figure(c, "flightdecklength", code) + " ft";
        }
        // A deck with both areas at zero is left out, so no "On" phrase appears without figures.
        if (!deck.empty())
            out += " On " + text(c, "Description") + ": " + deck + ".";
    }
    return titled("Top Deck: ", out);
}

// Collects both kinds in one pass, so each list keeps component order. Loads are summed in single
// precision and formatted once at the end: bays of 500 and 250 give one total of 750.
std::string GetBayAndHardpointOutput(const ExportContext& ctx) {
    std::string bays, hardpoints;
    float bayLoad = 0, hardpointLoad = 0;
    for (const Component& c : ctx.engine.components()) {
        if (c.datatype() == 108) {
            bays += text(c, "PrintOutput") + " ";
            bayLoad += c.get("loadcapacity").toSingle();
        } else if (c.datatype() == 110) {
            hardpoints += text(c, "PrintOutput") + " ";
            hardpointLoad += c.get("loadcapacity").toSingle();
        }
    }
    // Tests the list and not the load, so bays with a capacity of 0 are still written. The space
    // added after the last entry separates it from the total.
    if (!bays.empty())
        bays = "Weapon bays: " + bays + "Total weapon bay load " +
               fmt::withFormatCode(bayLoad, ctx.formatCode) + " lbs.";
    if (!hardpoints.empty())
        hardpoints = "Hardpoints: " + hardpoints + "Total hardpoint load " +
                     fmt::withFormatCode(hardpointLoad, ctx.formatCode) + " lbs.";
    // Two line breaks leave a blank line between the paragraphs, and they are written only when
    // both exist.
    if (!bays.empty() && !hardpoints.empty())
        return bays + kCrLf + kCrLf + hardpoints;
    // Covers the remaining cases: the one paragraph there is, or "" when there are neither bays
    // nor hardpoints.
    return bays.empty() ? hardpoints : bays;
}

// Both notes are the design's own texts, copied as stored. An empty one is left out together with
// its label.
std::string GetDetailsOutput(const ExportContext& ctx) {
    const Component& body = bodyOf(ctx);
    std::string out;
    std::string details = text(body, "Details");
    if (!details.empty())
        out = "Details: " + details;
    std::string vision = text(body, "Vision");
    if (!vision.empty())
        out += kCrLf + std::string("Vision: ") + vision;
    return out;
}

// Payload and submerged weight are skipped at zero; the other entries are written whatever their
// value. Size modifier and HT are shown as plain text and do not follow the format code.
std::string GetStatisticsOutput(const ExportContext& ctx) {
    const Component& body = bodyOf(ctx);
    const std::string& code = ctx.formatCode;
    std::string out = "Empty weight " + figure(body, "EmptyWeight", code) + " lbs., ";
    if (isPresent(body, "UsualInternalPayload"))
        out += "Internal payload " + figure(body, "UsualInternalPayload", code) + " lbs., ";
    out += "Loaded weight " + figure(body, "LoadedWeight", code) + " lbs., ";
    if (isPresent(body, "SubmergedWeight"))
        out += "Submerged weight " + figure(body, "SubmergedWeight", code) + " lbs., ";
    out += "Volume " + figure(body, "TotalVolume", code) + " cf. ";
    out += "Size modifier " + text(body, "SizeModifier") + ". ";
    out += "Cost $" + figure(body, "TotalPrice", code) + ". ";
    out += "HT " + text(body, "StructuralHealth");
    return out;
}

} // namespace corvanta
