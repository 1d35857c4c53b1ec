/*
 * Saves one component to a file of its own and restores such a file onto a component that already
 * exists. Saving builds the whole file in memory, a plain summary line and then the scrambled
 * record lines, and hands it to FileWriter in one piece. Loading skips the summary, unscrambles
 * the other lines into the shared FileRecords list and applies the properties of its first record.
 * Both directions take the line key from the engine, and a file can be read back only with the key
 * it was written with.
 */
#include "files/ComponentFile.h"

#include "common/Cp1252.h"
#include "common/Error.h"
#include "common/NumberFormat.h"
#include "common/Warnings.h"
#include "engine/DesignEngine.h"
#include "files/FileBytes.h"
#include "files/FileLoader.h"
#include "files/LineScrambler.h"
#include "files/RecordLines.h"
#include "platform/FileWriter.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace corvanta {

namespace {

// Saved components are small; the bound keeps a stray large file out of
// memory. A save refuses a file beyond it, which the catalogue could not add.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024 * 1024;

// Matched with exact letter case. Key and Parent are set from the caller's arguments after the
// property loop; the loop leaves the other three as the component has them.
const char* const kNotRestored[] = {"Parent", "Key", "Location", "ParentDatatype", "PrintOutput"};

bool isNotRestored(const std::string& name) {
    return std::any_of(std::begin(kNotRestored), std::end(kNotRestored),
                       [&](const char* n) { return name == n; });
}

// The number as the first line prints it: sign place, digits, one blank.
std::string printed(const Component& c, const char* member) {
    return fmt::recordNumber(c.get(member).toInteger()) + " ";
}

} // namespace

void SaveComponentFile(const Component& component, const std::string& path) {
    const std::string key = component.engine().FileLineKey();
    int replacedTexts = 0;

    // The summary line is plain text: a line break in the name would end it.
    // (Its characters are counted with the record's copy of the name.)
    std::string description = component.get("customDescription").toString();
    std::replace(description.begin(), description.end(), '\r', ' ');
    std::replace(description.begin(), description.end(), '\n', ' ');
    // Datatype 12 with both images 3 and the name "Pump" gives " 12  3  3 Pump".
    std::string file = printed(component, "Datatype") + printed(component, "Image") +
                       printed(component, "SelectedImage") + cp1252::fromUtf8(description) + "\r\n";

    const RecordLines lines = SerializeComponentProperties(component, &replacedTexts);
    for (const std::string& line : lines) {
        const std::string scrambled = ScrambleLine(line, key);
        // The 2 stands for the CR LF added below. Throwing here comes before replaceWith, so the
        // file at path has not been touched yet.
        if (file.size() + scrambled.size() + 2 > kMaxFileBytes)
            throw Error(err::InvalidCall,
                        "The component was not saved: its file would take more than the " +
                            fmt::grouped(static_cast<long long>(kMaxFileBytes), 0) +
                            " bytes a component file can hold. " + path + " was left unchanged.");
        file += scrambled;
        file += "\r\n";
    }
    FileWriter::replaceWith(path, file);

    if (replacedTexts > 0)
        AddWarning(1, std::to_string(replacedTexts) + (replacedTexts == 1 ? " text" : " texts") +
                          " held characters a component file cannot store; they were saved "
                          "with \"?\" in their place.");
}

void LoadComponentFile(DesignEngine& engine, const std::string& path, const std::string& key,
                       const std::string& parentKey) {
    const std::optional<std::string> bytes = filebytes::readAll(path, kMaxFileBytes);
    if (bytes)
        LoadComponentBytes(engine, *bytes, key, parentKey);
}

void LoadComponentBytes(DesignEngine& engine, std::string_view bytes, const std::string& key,
                        const std::string& parentKey) {
    try {
        const std::string lineKey = engine.FileLineKey();
        filebytes::LineReader lines(bytes);
        std::string_view line;
        auto& records = FileRecords();
        // The list is shared, so records left from an earlier load would otherwise come first and
        // be restored by records.front() below.
        records.clear();
        // Line 1 is the catalogue's summary.
        lines.next(line);
        std::size_t count = 0;
        while (lines.next(line)) {
            if (line.empty())
                continue;
            if (++count > filebytes::kMaxLines ||
                !AppendRecordLine(records, UnscrambleLine(std::string(line), lineKey)))
                return;
        }
        if (records.empty())
            return;
        // Looked up only after the whole file has been parsed, so an unreadable record line leaves
        // the component unchanged.
        Component* c = engine.components().find(key);
        if (!c)
            return;
        const FileLoader loader;
        std::string name;
        Value value;
        for (const std::string& propertyLine : records.front().Lines) {
            // A property line that cannot be split ends the restore here: the properties before it
            // stay set, but key, Parent and FinishComponentRestore are not reached.
            if (!SplitPropertyLine(propertyLine, name, value))
                return;
            if (value.isArray() || isNotRestored(name))
                continue;
            loader.LetProperties(*c, name, value);
        }
        // These follow the loop, and FinishComponentRestore comes last, so that it finds the
        // component with its restored properties and its new key and Parent.
        c->set("key", Value(key));
        c->set("Parent", Value(parentKey));
        engine.FinishComponentRestore(key);
    } catch (const std::exception&) {
        // Whatever was restored so far stays.
    }
}

} // namespace corvanta
