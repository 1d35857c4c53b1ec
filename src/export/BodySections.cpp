/*
 * Writes the export's sections on the body and its structure by walking the design's components,
 * testing each one's kind code and joining texts made from its members. The builders share no
 * state and can be called in any order. They differ in how they fail: some wrap each piece in
 * tryPiece and go on without it, while the others let an exception out, which costs the caller the
 * whole section. List pieces are written with their separator behind them, and the last separator
 * is cut off at the end.
 */
#include "export/BodySections.h"

#include "common/NumberFormat.h"
#include "engine/DesignEngine.h"
#include "engine/ValueFormat.h"
#include "export/SectionHelpers.h"

#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace corvanta {

namespace {

using sections::isChosen;
using sections::isSet;
using sections::text;

constexpr const char* kBodyKey = "1_";
constexpr const char* kCrLf = "\r\n";

int kindOf(const Component& c) {
    return c.get("Datatype").toInteger();
}

// Both ends of a range belong to it, so {17, 17} picks the single kind 17.
bool inRanges(int kind, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges)
        if (kind >= first && kind <= last)
            return true;
    return false;
}

// Structures that have space, surface and hit points of their own.
bool isStructureKind(int kind) {
    return inRanges(kind, {{1, 17}, {27, 28}, {38, 40}});
}
// The body and the features that carry slopes and compartments.
bool isHullKind(int kind) {
    return kind == 1 || kind == 10 || kind == 14 || kind == 15;
}

// Runs one piece of a section that goes on without the piece when it fails.
template <typename F> void tryPiece(F&& piece) {
    try {
        piece();
    } catch (const std::exception&) {
    }
}

std::string structureLine(const Component& c) {
    return text(c, "Description") + " - " + text(c, "FrameStrength") + " frame" + " with " +
           text(c, "Materials") + " materials. ";
}

} // namespace

// Nothing is caught here, so one unreadable member loses the slopes and the hull options together.
// BuildExportText then drops the subassembly list too, because it writes the two as one paragraph.
std::string GetHullFeatureOutput(const ExportContext& ctx) {
    const Components& all = ctx.engine.components();
    const Component& body = all.Item(kBodyKey);
    std::string out;
    if (isSet(body, "FloatationHull"))
        out += " Floatation hull (rating " + text(body, "FloatationRating") + " lbs).";
    if (isSet(body, "SubmarineLines"))
        out += " Submarine lines.";
    if (isChosen(body, "HydrodynamicLines"))
        out += " " + text(body, "HydrodynamicLines") + " hydrodynamic lines.";
    if (isSet(body, "Catamaran"))
        out += " Catamaran.";
    if (isSet(body, "Trimaran"))
        out += " Trimaran.";
    if (isChosen(body, "StreamLining"))
        out += " " + text(body, "StreamLining") + " streamlining.";

    static const std::pair<const char*, const char*> kSides[] = {
        {"slopef", "front "}, {"slopeb", "back "}, {"slopel", "left "}, {"sloper", "right "}};
    for (const Component& c : all) {
        if (!isHullKind(kindOf(c)))
            continue;
        std::string slopes;
        for (const auto& [member, side] : kSides) {
            if (!isChosen(c, member))
                continue;
            // The comma goes in front of every side but the first. With slopef 30 and slopel 45
            // chosen, slopes becomes "front 30, left 45".
            slopes += (slopes.empty() ? "" : ", ") + std::string(side) + text(c, member);
        }
        if (!slopes.empty())
            out += " Slope on " + text(c, "Description") + ": " + slopes + ".";
    }
    return out;
}

std::string GetSpaceOutput(const ExportContext& ctx) {
    std::string cargo, access, empty;
    auto spacePiece = [&](const Component& c, const char* member) {
        Value v = c.get(member);
        // A zero volume gives no entry. Every other entry ends in ", ", and the loop at the end of
        // the function counts on those two characters.
        if (v.toDouble() == 0)
            return std::string();
        return text(c, "customDescription") + " " + formatCodeText(v, ctx.formatCode) + " cf, ";
    };
    for (const Component& c : ctx.engine.components()) {
        // A kind that cannot be read stays -1, which is in no range, so the component is passed
        // over instead of ending the section.
        int kind = -1;
        tryPiece([&] { kind = kindOf(c); });
        if (isStructureKind(kind)) {
            // Empty and access space are read in separate pieces, so a component that lacks one of
            // them still lists the other.
            tryPiece([&] { empty += spacePiece(c, "EmptySpace"); });
            tryPiece([&] { access += spacePiece(c, "AccessSpace"); });
        } else if (kind == 23) {
            tryPiece([&] { cargo += text(c, "PrintOutput") + " "; });
        }
    }
    std::string out;
    if (!cargo.empty()) {
        cargo.pop_back();
        out = "Space: " + cargo;
    }
    // Access space comes before empty space whatever order they were gathered in. The pairs hold
    // pointers, so the cut below changes the lists themselves: "Hull 12.00 cf, Pod 3.00 cf, "
    // loses its last two characters before the bracket closes.
    for (auto [list, title] : {std::pair{&access, " Access space "}, {&empty, " Empty space "}}) {
        if (list->empty())
            continue;
        list->resize(list->size() - 2);
        if (out.empty())
            out = "Space: ";
        out += std::string(title) + "(" + *list + ")" + ".";
    }
    return out;
}

std::string GetSurfaceAreaOutput(const ExportContext& ctx) {
    std::string out;
    float total = 0;
    for (const Component& c : ctx.engine.components()) {
        int kind = kindOf(c);
        // Narrower than isStructureKind: kinds 27 and 28 have hit points and space listed, but no
        // surface area.
        if (!inRanges(kind, {{1, 17}, {38, 40}}))
            continue;
        Value area = c.get("SurfaceArea");
        out += text(c, "customDescription") + " " + formatCodeText(area, ctx.formatCode) + ". ";
        // The total adds the unrounded areas, so it can differ from the sum of the printed ones:
        // three areas of 1.004 print as 1.00 each, with a total of 3.01.
        total += area.toSingle();
    }
    return out + "total " + fmt::withFormatCode(total, ctx.formatCode) + ".";
}

std::string GetStructureOutput(const ExportContext& ctx) {
    const Components& all = ctx.engine.components();
    std::string bodyLine;
    // When the body's line cannot be read, bodyLine stays empty and no structure is taken for a
    // repeat of it.
    tryPiece([&] { bodyLine = structureLine(all.Item(kBodyKey)); });
    std::string out = bodyLine;
    for (const Component& c : all) {
        tryPiece([&] {
            int kind = kindOf(c);
            if (!inRanges(kind, {{1, 10}, {13, 15}, {17, 17}, {38, 40}}))
                return;
            std::string line = structureLine(c);
            // This also drops the body itself when the walk reaches it. Lines are compared with
            // the body's only, so two other structures with equal lines are both written.
            if (line != bodyLine)
                out += " " + line;
        });
    }
    return out;
}

std::string GetHitPointOutput(const ExportContext& ctx) {
    std::string out;
    for (const Component& c : ctx.engine.components()) {
        if (!isStructureKind(kindOf(c)))
            continue;
        out += text(c, "customDescription") + " " + text(c, "HitPoints") + ", ";
    }
    // Without a body there is nothing to list, and no section.
    if (out.empty())
        return out;
    // Takes off the last ", "; the test above guarantees that it is there.
    out.resize(out.size() - 2);
    return out + ".";
}

std::string GetStructuralOptionsOutput(const ExportContext& ctx) {
    // These two flags span the whole design: wings and rotors share the first, and all the kinds
    // with a suspension share the second. Two wings with both options on give "Folding wings."
    // twice but "Controlled instability." once.
    bool instabilityWritten = false;
    bool suspensionWritten = false;
    std::string out;
    auto piece = [&](const Component& c, const char* member, const char* words) {
        tryPiece([&] {
            if (isSet(c, member))
                out += words;
        });
    };
    auto instability = [&](const Component& c) {
        tryPiece([&] {
            if (!instabilityWritten && isSet(c, "ControlledInstability")) {
                out += " Controlled instability.";
                instabilityWritten = true;
            }
        });
    };
    auto suspension = [&](const Component& c) {
        tryPiece([&] {
            if (!suspensionWritten && isSet(c, "ImprovedSuspension")) {
                out += " Improved Suspension.";
                suspensionWritten = true;
            }
        });
    };
    for (const Component& c : ctx.engine.components()) {
        int kind = -1;
        tryPiece([&] { kind = kindOf(c); });
        if (isHullKind(kind)) {
            tryPiece([&] {
                if (isChosen(c, "Compartmentalization"))
                    out += " " + text(c, "Compartmentalization") + " compartmentalization in " +
                           text(c, "customDescription") + ".";
            });
        } else if (kind == 6) {
            piece(c, "Folding", " Folding wings.");
            tryPiece([&] {
                if (isChosen(c, "VariableSweep"))
                    out += " " + text(c, "VariableSweep") + " variable sweep wings.";
            });
            instability(c);
        } else if (kind == 7 || inRanges(kind, {{38, 40}})) {
            piece(c, "Folding", " Folding rotors.");
            instability(c);
        } else if (kind == 2 || kind == 4 || kind == 5) {
            suspension(c);
        } else if (kind == 3) {
            suspension(c);
            piece(c, "ImprovedBrakes", " Improved Brakes.");
            piece(c, "AllwheelSteering", " All wheel steering.");
            piece(c, "Smartwheels", " Smart wheels.");
        }
    }
    // The heading is added last, so a design without options gives "" and the document writes no
    // section.
    return out.empty() ? out : "Structural Options: " + out;
}

std::string GetArmorOutput(const ExportContext& ctx) {
    const Components& all = ctx.engine.components();
    std::string out;
    for (const Component& c : all) {
        if (!inRanges(kindOf(c), {{30, 36}, {41, 41}}))
            continue;
        // The armour names its parent by key. A key that is not found throws and ends the section,
        // since no line can be written without the parent's description.
        const Component& parent = all.Item(text(c, "Parent"));
        out += text(parent, "customDescription") + " armor: " + text(c, "PrintOutput") + kCrLf;
    }
    return out;
}

} // namespace corvanta
