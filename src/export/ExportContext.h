#pragma once

#include <string>

namespace corvanta {

class DesignEngine;

// What every section builder of an export reads: the design, the number
// format of the figures, and the separators the export's format set.
struct ExportContext {
    const DesignEngine& engine;
    std::string formatCode = "standard"; // the FormatCode setting
    std::string sectionBreak;
    std::string lineBreak;
    bool slimOutput = false;
    // The document is HTML: the design's texts are escaped where they join
    // it, so a builder that writes markup of its own (the weapon tables'
    // line breaks) escapes its texts itself.
    bool html = false;
};

// A section builder: the section's text, "" when it has nothing to say. It
// may throw (a member the engine lacks, a missing key): the document then
// leaves the whole section out.
using SectionBuilder = std::string (*)(const ExportContext&);

} // namespace corvanta
