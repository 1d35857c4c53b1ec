/*
 * Builds the whole export text: it sets the separators for the chosen format, writes the header,
 * then runs the table of section builders in order and closes with the author's footer and the
 * version line. The builders share one ExportContext, which must have its separators set before
 * any of them runs. Each part is caught on its own, so a failing section is missing from the
 * result while the rest stands. Design texts are escaped where they join an HTML document, except
 * for sections marked as writing their own markup. The slim format removes bracketed text once
 * everything is joined.
 */
#include "export/ExportDocument.h"

#include "common/Cp1252.h"
#include "common/MarkupEscape.h"
#include "common/NumberFormat.h"
#include "common/Version.h"
#include "engine/DesignEngine.h"
#include "export/BodySections.h"
#include "export/ComponentLists.h"
#include "export/PerformanceSections.h"
#include "export/SurfaceSections.h"
#include "export/WeaponTables.h"

#include <cmath>
#include <optional>

namespace corvanta {

namespace {

constexpr const char* kBodyKey = "1_";
constexpr const char* kCrLf = "\r\n";

// Format names are compared exactly, case included, both here and in the functions that test for
// the text formats.
bool isHtml(std::string_view format) {
    return format == "Class HTML" || format == "New HTML";
}

// A text of the design as the document writes it: in HTML it is shown, never
// taken as markup.
std::string documentText(const ExportContext& ctx, const std::string& text) {
    return ctx.html ? MarkupEscaped(text) : text;
}

// A builder's text, or nothing when it fails: a failing section is left out
// of the document without a word.
std::optional<std::string> sectionText(SectionBuilder builder, const ExportContext& ctx) {
    // Catches everything, not only std::exception, so no builder can end the export. The caller
    // can tell a failed section from one that returned "".
    try {
        return builder(ctx);
    } catch (...) {
        return std::nullopt;
    }
}

// True when the address starts with a scheme of its own ("https://...").
bool hasScheme(std::string_view url) {
    size_t colon = url.find("://");
    // Something must stand in front of "://", so a text that begins with it has no scheme.
    if (colon == std::string_view::npos || colon == 0)
        return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!alpha(url[0]))
        return false;
    // Every character before the colon must be one a scheme may contain. An address without a
    // scheme that carries another address after a "/" or "?" therefore fails here, and still gets
    // its prefix from the header.
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

// The conversion to bytes is kept apart from building the text, and the caller must pass the same
// format name to both, since HTML takes the markup form of the conversion.
std::string ExportBytes(std::string_view document, std::string_view exportFormat, bool* replaced) {
    return isHtml(exportFormat) ? cp1252::fromUtf8AsMarkup(document, replaced)
                                : cp1252::fromUtf8(document, replaced);
}

bool SetExportSeparators(ExportContext& ctx, std::string_view exportFormat) {
    if (exportFormat == "Text") {
        ctx.sectionBreak = "\r\n\r\n";
        ctx.lineBreak = kCrLf;
        ctx.slimOutput = false;
    } else if (exportFormat == "Text Slim") {
        ctx.sectionBreak = kCrLf;
        ctx.lineBreak = kCrLf;
        ctx.slimOutput = true;
    } else if (isHtml(exportFormat)) {
        ctx.sectionBreak = "<BR> <BR>\r\n\r\n";
        ctx.lineBreak = "<BR>";
        ctx.slimOutput = false;
    } else {
        // An unknown name leaves before html is set, so the context is unchanged and
        // BuildExportText returns "".
        return false;
    }
    ctx.html = isHtml(exportFormat);
    return true;
}

std::string GetHeaderOutput(const ExportContext& ctx, std::string_view exportFormat) {
    const Component& body = ctx.engine.components().Item(kBodyKey);
    // Each member is read from the body when its line is due. One that throws loses the complete
    // header, because BuildExportText takes the result only when the function returns.
    auto member = [&](const char* name) { return body.get(name).toString(); };
    auto shown = [&](const std::string& text) { return documentText(ctx, text); };
    const std::string& lb = ctx.lineBreak;

    // The author's Header is markup of the user's own and is written as it
    // stands; everything else is the design's text.
    std::string out;
    if (std::string header = member("Header"); !header.empty())
        out += header + ctx.sectionBreak;
    if (std::string name = member("NickName"); !name.empty())
        out += "Name: " + shown(name) + lb;
    if (std::string cls = member("Classname"); !cls.empty())
        out += "Class: " + shown(cls) + lb;
    if (std::string category = member("Category"); !category.empty()) {
        out += "Category: " + shown(category);
        // A subcategory is written only behind a category; without one it is not even read for
        // this line.
        if (std::string sub = member("SubCategory"); !sub.empty())
            out += "  Subcategory: " + shown(sub);
        out += lb;
    }
    if (std::string date = member("CopyrightDate"); !date.empty())
        out += "Copyright (c) " + shown(date) + lb;
    if (std::string author = member("Author"); !author.empty()) {
        out += "by " + shown(author);
        // The angle brackets are part of the text, so a page shows them too.
        if (std::string email = member("Email"); !email.empty())
            out += shown(" <" + email + ">");
        out += lb;
    }
    // The prefix is added before escaping, so the address is escaped as one text.
    if (std::string url = member("URL"); !url.empty())
        out += shown((hasScheme(url) ? "" : "http://") + url) + lb;
    // The extra line break in front sets the description off from the lines above, and the section
    // break ends the header.
    if (std::string description = member("VehicleDescription"); !description.empty())
        out += lb + shown(description) + ctx.sectionBreak;

    if (isHtml(exportFormat)) {
        std::string head = "<html><head><title>" + member("Header") + ", " +
                           shown(member("Class")) + "-class " + shown(member("Category")) + " " +
                           shown(member("SubCategory")) + "</title></head><body>" + kCrLf;
        // The page head goes in front of the finished lines. It opens the html and body elements
        // that GetFooterOutput closes, so the two must change together.
        out = head + out;
    }
    return out;
}

std::string GetAuthorFooterOutput(const ExportContext& ctx) {
    // Like the author's Header, the Footer is the user's own markup in HTML
    // and the user's own text elsewhere: written as it stands.
    std::string footer = ctx.engine.components().Item(kBodyKey).get("Footer").toString();
    // Without a footer no section break is written either, so no gap appears before the version
    // line.
    if (footer.empty())
        return {};
    return footer + ctx.sectionBreak;
}

std::string VersionLine() {
    return "Created with Corvanta " + std::to_string(kProgramVersion.major) + "." +
           std::to_string(kProgramVersion.minor) + "." + std::to_string(kProgramVersion.revision);
}

std::string GetFooterOutput(std::string_view exportFormat) {
    const std::string address(kProductAddress);
    if (exportFormat == "Text")
        return VersionLine() + kCrLf + address;
    if (exportFormat == "Text Slim")
        return VersionLine() + kCrLf + address + kCrLf;
    // The closing tags stand at the very end, so anything appended after this text would fall
    // outside the page.
    if (isHtml(exportFormat))
        return VersionLine() + "<BR>" + address + kCrLf + "</body></html>";
    return {};
}

std::string NumberWord(double value) {
    static const char* const kWords[] = {"One", "Two",   "Three", "Four", "Five",
                                         "Six", "Seven", "Eight", "Nine", "Ten"};
    // This test also guards the table below: only 1 to 10 pass, which gives the indexes 0 to 9.
    // NaN needs its own check because it compares false with both limits. So 3 gives "Three",
    // while 0 and 12 give "(0)" and "(12)".
    if (value < 1 || value > 10 || std::isnan(value))
        return "(" + fmt::plain(value) + ")";
    // A fraction within the range, such as 2.5, has no word and gives an empty text.
    if (value != std::floor(value))
        return {};
    return kWords[static_cast<int>(value) - 1];
}

std::string NumberWord(const Value& value) {
    double d = value.toDouble();
    // Figures outside the words are printed from the value itself, not from d, so a Single keeps
    // the digits of a Single. NaN passes this test and is handled by the overload for double.
    if (d < 1 || d > 10)
        return "(" + value.toString() + ")";
    return NumberWord(d);
}

std::string StripParenthesised(std::string_view text) {
    // Every "(" is written with a note of where it stands; the ")" that
    // closes it cuts the text back to there, so a group goes with all it
    // holds, nested groups included.
    std::string out;
    out.reserve(text.size());
    std::vector<size_t> open;
    for (char c : text) {
        // For "a (b (c) d) e" the brackets are noted at 2 and 5. The first ")" cuts the text to 5
        // characters and the second to 2, which leaves "a  e" with both outer blanks. A ")" with
        // nothing open is an ordinary character and stays.
        if (c == ')' && !open.empty()) {
            out.resize(open.back());
            open.pop_back();
            continue;
        }
        if (c == '(')
            open.push_back(out.size());
        out += c;
    }
    // A "(" never closed goes alone; the text after it stays. One pass, so
    // a text of many open brackets costs no more than its length.
    if (open.empty())
        return out;
    std::string kept;
    kept.reserve(out.size());
    // The offsets left in open rise from first to last, because each was noted when out was longer
    // than at the one before, so one iterator moving along with i finds them all. "a (b" has the
    // offset 2 left and becomes "a b".
    auto next = open.begin();
    for (size_t i = 0; i < out.size(); ++i) {
        if (next != open.end() && *next == i)
            ++next;
        else
            kept += out[i];
    }
    return kept;
}

// The order of this table is the order of the document. An empty heading belongs to a builder
// whose text brings its own opening words, as GetSpaceOutput does with "Space: ". The third field
// marks a builder that writes markup: its text is not escaped again, so it has to escape the
// design's texts itself. The table is built on the first call and shared by later ones.
const std::vector<ExportSection>& ExportSections() {
    static const std::vector<ExportSection> sections = {
        {"Custom Components: ", GetCustomComponentOutput},
        {"Propulsion: ", GetPropulsionOutput},
        {"Aerostatic Lift: ", GetAerostaticLiftOutput},
        {"Weaponry: ", GetWeaponryOutput},
        {"Weapon Links: ", GetWeaponLinkOutput},
        {"Weapon Accessories: ", GetWeaponAccessoryOutput},
        {"Communications: ", GetCommunicationsOutput},
        {"Sensors: ", GetSensorOutput},
        {"Audio/Visual: ", GetAudioVisualOutput},
        {"Navigation: ", GetNavigationOutput},
        {"Targeting: ", GetTargetingOutput},
        {"ECM: ", GetECMOutput},
        {"Computers: ", GetComputerOutput},
        {"Software: ", GetSoftwareOutput},
        {"Miscellaneous: ", GetMiscellaneousOutput},
        {"Vehicle Controls: ", GetVehicleControlOutput},
        {"Neural Interfaces: ", GetNeuralInterfaceOutput},
        {"Crew Stations: ", GetCrewStationOutput},
        {"Occupancy: ", GetOccupancyOutput},
        {"Accommodations: ", GetAccommodationOutput},
        {"Environmental Systems: ", GetEnvironmentalOutput},
        {"Safety Systems: ", GetSafetyOutput},
        {"Power Systems: ", GetPowerSystemOutput},
        {"Fuel: ", GetFuelOutput},
        {"", GetSpaceOutput},
        {"Surface Area: ", GetSurfaceAreaOutput},
        {"Structure: ", GetStructureOutput},
        {"Hit Points: ", GetHitPointOutput},
        {"", GetStructuralOptionsOutput},
        {"", GetArmorOutput},
        {"", GetSurfaceFeatureOutput},
        {"", GetDefensiveSurfaceOutput},
        {"", GetOtherSurfaceFeatureOutput},
        {"", GetTopDeckOutput},
        {"", GetBayAndHardpointOutput},
        {"", GetDetailsOutput},
        {"Statistics: ", GetStatisticsOutput},
        {"", GetPerformanceOutput},
        {"", GetDetailedWeaponStats, true},
    };
    return sections;
}

std::string BuildExportText(const DesignEngine& engine, const std::string& exportFormat,
                            const std::string& formatCode) {
    // The separators start empty and are filled by the next call, which also sets html and
    // slimOutput from the format name.
    ExportContext ctx{engine, formatCode, {}, {}, false};
    if (!SetExportSeparators(ctx, exportFormat))
        return {};

    std::string doc;
    try {
        doc = GetHeaderOutput(ctx, exportFormat);
    } catch (...) {
        doc.clear();
    }

    std::optional<std::string> subassemblies = sectionText(GetSubassemblyOutput, ctx);
    std::optional<std::string> hull = sectionText(GetHullFeatureOutput, ctx);
    // Both texts are needed: if either builder failed, the whole paragraph is left out. Unlike the
    // sections below, it is written with its heading even when both texts are empty.
    if (subassemblies && hull)
        doc += "Subassemblies and Body Features: " + documentText(ctx, *subassemblies + *hull) +
               ctx.sectionBreak;

    for (const ExportSection& section : ExportSections()) {
        std::optional<std::string> text = sectionText(section.builder, ctx);
        // A failed section and an empty one are treated alike: neither heading nor section break
        // is written, so the document shows no gap.
        if (text && !text->empty())
            doc += section.heading + (section.writesMarkup ? *text : documentText(ctx, *text)) +
                   ctx.sectionBreak;
    }

    try {
        doc += GetAuthorFooterOutput(ctx);
    } catch (...) {
        // A body without its footer adds nothing; the version line still ends the document.
    }
    doc += GetFooterOutput(exportFormat);
    // Done last, on the joined text, so it reaches the header, every section and the footers
    // alike.
    if (ctx.slimOutput)
        doc = StripParenthesised(doc);
    return doc;
}

} // namespace corvanta
