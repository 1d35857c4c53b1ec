#pragma once

#include "engine/Component.h"
#include "engine/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// The text form of one component: the header line
// "[description|key|parent| kind| image| selected image]" followed by one
// "Name|value" line per property, in listing order. Element 0 is the header.
using RecordLines = std::vector<std::string>;

// One record of a design file in memory.
struct FileRecord {
    // Read from a file: the header line without its first and last character.
    // Left empty when a file is written.
    std::string Header;
    // Read: the property lines in file order. Written: the header line
    // followed by the property lines.
    std::vector<std::string> Lines;
};

// The records of the design or component file last written or read. Every
// save and load fills it from the start; nothing clears it afterwards.
std::vector<FileRecord>& FileRecords();

// The record lines of one component from its property list.
//
// A text that a design file cannot hold as it is gets "?" in place of the
// offending characters: the line separator (character 254), a character
// outside Windows-1252, and "|" inside a header field or an array element
// (it would be read back as a field separator). `replacedTexts`, when given,
// is increased by the number of texts so changed, each counted once however
// many fields and lines carry it (a name is the header's first field and its
// CustomDescription line).
//
// Throws Error 13 or 6 when the kind code or an image is no 16-bit number.
RecordLines SerializeComponentProperties(const PropertyList& properties,
                                         int* replacedTexts = nullptr);
// The same from FileLoader's list of the component's properties. Its
// read-only texts are made of its other values (its PrintOutput line holds
// its name) and are not counted as texts of their own.
RecordLines SerializeComponentProperties(const Component& component, int* replacedTexts);

// Puts one line of a file being read into records: a line that begins with
// "[" opens a new record, any other line goes to the record opened last.
// False (nothing added) for a property line before the first header line.
bool AppendRecordLine(std::vector<FileRecord>& records, std::string line);

// Splits a property line into its name and value: the value is an array of
// the texts after "[|" when the text after the first "|" is "[" or begins
// with "[|" ("Name|[" is an empty array), otherwise everything after the
// first "|". False for a line without "|".
bool SplitPropertyLine(std::string_view line, std::string& name, Value& value);

} // namespace corvanta
