#pragma once

#include "export/ExportContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class DesignEngine;
class Value;

// The write-up of the open design: header block, the sections in their fixed
// order, the author's footer and the version footer. exportFormat is one of
// "Text", "Text Slim", "Class HTML" and "New HTML", compared exactly; any
// other name gives "".
// Figures of the sections use formatCode. A section whose builder fails is
// left out whole, heading included; nothing is reported. In the HTML formats
// every text of the design is escaped, so a page never runs what a shared
// design holds; only the author's Header and Footer are written as markup.
std::string BuildExportText(const DesignEngine& engine, const std::string& exportFormat,
                            const std::string& formatCode = "standard");

// The bytes a document of this format is written as: Windows-1252 in both
// kinds; a character the code page lacks is "?" in text and a numeric
// character reference in HTML, which a page shows as the character itself.
// `replaced`, when given, says whether a "?" was written.
std::string ExportBytes(std::string_view document, std::string_view exportFormat,
                        bool* replaced = nullptr);

// Sets the section break, line break and slimline switch of a format; false
// (and nothing changed) for a name that is none of the four.
bool SetExportSeparators(ExportContext& ctx, std::string_view exportFormat);

// The header block from the body "1_", with the HTML head in front of it for
// the two HTML formats. Throws when the body or one of its members is missing.
std::string GetHeaderOutput(const ExportContext& ctx, std::string_view exportFormat);

// The author's Footer from the body "1_" followed by the section break, or ""
// when the body's Footer is empty. Throws when the body or its Footer is
// missing.
std::string GetAuthorFooterOutput(const ExportContext& ctx);

// The footer of a format: the version line and the product's web address.
std::string GetFooterOutput(std::string_view exportFormat);
// "Created with Corvanta 1.5.2".
std::string VersionLine();
// The product's web address written into every footer.
inline constexpr std::string_view kProductAddress = "https://corvanta.example/";

// A count as a word: "One" to "Ten" for the whole numbers 1 to 10, the
// plain number in brackets below 1 or above 10 ("(12)"), "" for a fraction
// between 1 and 10.
std::string NumberWord(double value);
std::string NumberWord(const Value& value);

// The slimline post-processing: removes each bracketed group with its
// brackets, nested groups inside it included ("(a (b) c) d" gives " d"). A
// ")" that closes nothing stays; a "(" that is never closed is dropped alone.
std::string StripParenthesised(std::string_view text);

// One of the further sections of the document, after the first: its heading
// ("" for a section that carries its own titles) and its builder. A builder
// that writes markup escapes the design's texts itself; every other
// section's text is escaped as it joins an HTML document.
struct ExportSection {
    const char* heading;
    SectionBuilder builder;
    bool writesMarkup = false;
};
// The further sections in document order.
const std::vector<ExportSection>& ExportSections();

} // namespace corvanta
