/*
 * Turns components into the text lines of a design file and takes such lines apart again. On the
 * way out, serialize builds the header and the property lines, passing texts through storable,
 * which replaces characters the file cannot hold and reports the loss to a ReplacedTexts counter.
 * On the way in, AppendRecordLine groups lines into records and SplitPropertyLine separates a name
 * from its value. The array form written by valueText is the one SplitPropertyLine recognises, so
 * the two must change together.
 */
#include "files/RecordLines.h"

#include "common/Cp1252.h"
#include "common/NumberFormat.h"
#include "files/FileLoader.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace corvanta {

namespace {

constexpr unsigned char kLineSeparator = 0xFE;

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass the
// test.
bool isAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a text of the named property is a text of its own.
using CountsApart = std::function<bool(const std::string& property)>;

// The texts of one record that lost characters, each counted once however
// many of the record's fields and lines carry it. The texts it keeps belong
// to the record being built.
class ReplacedTexts {
public:
    // The function is kept by reference and must outlive this object. A null total switches the
    // counting off, while the replacing in storable goes on.
    ReplacedTexts(int* total, const CountsApart& countsApart)
        : m_total(total), m_countsApart(countsApart) {}

    // The property whose line is being built; null for the header line.
    void setProperty(const std::string* name) { m_property = name; }

    // A text passed over because of its property is not put in m_seen, so it still counts if it
    // turns up later under a property that does count.
    void note(std::string_view original) {
        if (!m_total || std::find(m_seen.begin(), m_seen.end(), original) != m_seen.end())
            return;
        if (m_property && m_countsApart && !m_countsApart(*m_property))
            return;
        m_seen.push_back(original);
        ++*m_total;
    }

private:
    int* m_total;
    const CountsApart& m_countsApart;
    const std::string* m_property = nullptr;
    // These are views, so a noted string has to stay alive and unchanged as long as this object.
    // They are compared by content: equal texts from different fields count once.
    std::vector<std::string_view> m_seen;
};

// The text as a design file can hold it. In a field (a header field or an
// array element) "|" would split the field, so it is replaced there too.
std::string storable(const std::string& text, bool inField, ReplacedTexts& replaced) {
    bool changed = false;
    std::string out;
    if (isAscii(text)) {
        // ASCII has the same bytes in both encodings and cannot contain the separator, so only "|"
        // in a field needs care and the conversion is skipped.
        if (!inField || text.find('|') == std::string::npos)
            return text;
        out = text;
        std::replace(out.begin(), out.end(), '|', '?');
        changed = true;
    } else {
        std::string bytes = cp1252::fromUtf8(text, &changed);
        // The search runs on the converted bytes, where character 254 is the single byte 0xFE. In
        // UTF-8 it is the pair C3 BE, and a search for 0xFE would miss it.
        for (char& c : bytes) {
            if (static_cast<unsigned char>(c) == kLineSeparator || (inField && c == '|')) {
                c = '?';
                changed = true;
            }
        }
        if (!changed)
            return text;
        out = cp1252::toUtf8(bytes);
    }
    // The original is noted, not the result: two different texts that both end up as "?" count as
    // two.
    replaced.note(text);
    return out;
}

// An array is "[" followed by "|" and the text of each element: {"a","b"} gives "[|a|b", an empty
// array "[", and an array of one empty text "[|", so the last two stay distinct.
std::string valueText(const Value& v, ReplacedTexts& replaced) {
    switch (v.type()) {
    case ValueType::Empty:
        return {};
    case ValueType::Integer:
        return fmt::recordNumber(static_cast<long long>(v.asInteger()));
    case ValueType::Long:
        return fmt::recordNumber(static_cast<long long>(v.asLong()));
    case ValueType::Single:
        return fmt::recordNumber(v.asSingle());
    case ValueType::Double:
        return fmt::recordNumber(v.asDouble());
    case ValueType::Boolean:
        return fmt::recordBoolean(v.asBool());
    case ValueType::String:
        // Outside an array "|" may stay, because the reader splits a property line at its first
        // "|" only.
        return storable(v.asString(), false, replaced);
    case ValueType::StringArray: {
        std::string out = "[";
        for (const std::string& element : v.toArray()) {
            out += '|';
            out += storable(element, true, replaced);
        }
        return out;
    }
    }
    return {};
}

// Compares whole spellings, not letters regardless of case: "KEY" matches neither "Key" nor "key".
bool isOneOf(const std::string& name, std::initializer_list<const char*> forms) {
    return std::any_of(forms.begin(), forms.end(), [&](const char* f) { return name == f; });
}

std::string headerText(const Value& v) {
    return v.type() == ValueType::String ? v.asString() : v.toString();
}

// `countsApart` is empty when every text counts.
RecordLines serialize(const PropertyList& properties, int* replacedTexts,
                      const CountsApart& countsApart) {
    // The first pass only gathers the header fields. A property not in the list leaves "" or 0,
    // and if two spellings of one name occur, the later one wins.
    std::string description, key, parent;
    int16_t datatype = 0, image = 0, selectedImage = 0;
    for (const auto& [name, value] : properties) {
        if (isOneOf(name, {"CustomDescription", "Customdescription", "customdescription"}))
            description = headerText(value);
        else if (isOneOf(name, {"Key", "key"}))
            key = headerText(value);
        else if (isOneOf(name, {"Parent", "parent"}))
            parent = headerText(value);
        else if (isOneOf(name, {"Datatype", "datatype"}))
            datatype = value.toInteger();
        else if (isOneOf(name, {"Image", "image"}))
            image = value.toInteger();
        else if (isOneOf(name, {"SelectedImage", "Selectedimage", "selectedimage"}))
            selectedImage = value.toInteger();
    }
    // Changes the header alone; a Parent property still gets its own line below with the value
    // from the list.
    if (key == "1_")
        parent = "0_";

    ReplacedTexts replaced(replacedTexts, countsApart);
    RecordLines lines;
    lines.reserve(properties.size() + 1);
    // Built before the first setProperty call, so texts replaced in the header count whatever
    // countsApart would say. All three texts are made storable as fields, since a "|" in one would
    // shift those after it.
    lines.push_back("[" + storable(description, true, replaced) + "|" +
                    storable(key, true, replaced) + "|" + storable(parent, true, replaced) + "|" +
                    fmt::recordNumber(datatype) + "|" + fmt::recordNumber(image) + "|" +
                    fmt::recordNumber(selectedImage) + "]");
    for (const auto& [name, value] : properties) {
        replaced.setProperty(&name);
        lines.push_back(name + "|" + valueText(value, replaced));
    }
    return lines;
}

} // namespace

std::vector<FileRecord>& FileRecords() {
    static std::vector<FileRecord> records;
    return records;
}

// The empty function means no property is exempt: every replaced text counts.
RecordLines SerializeComponentProperties(const PropertyList& properties, int* replacedTexts) {
    return serialize(properties, replacedTexts, {});
}

RecordLines SerializeComponentProperties(const Component& component, int* replacedTexts) {
    const KindDef& kind = component.kind();
    // A read-only text is one the component makes of its other values (its
    // PrintOutput line holds its name), so it is no text of its own.
    const CountsApart writable = [&kind](const std::string& name) {
        const int index = kind.findMember(name);
        // A name the kind does not know has no flags to look up and counts as a text of its own.
        return index < 0 || !(kind.members[static_cast<std::size_t>(index)].flags & ReadOnly);
    };
    return serialize(FileLoader().GetProperties(component), replacedTexts, writable);
}

bool AppendRecordLine(std::vector<FileRecord>& records, std::string line) {
    if (!line.empty() && line.front() == '[') {
        FileRecord record;
        // Guards the subtraction: for a lone "[" size() - 2 would wrap to a huge length. Such a
        // line still opens a record, with an empty header.
        if (line.size() >= 2)
            record.Header = line.substr(1, line.size() - 2);
        records.push_back(std::move(record));
        return true;
    }
    if (records.empty())
        return false;
    records.back().Lines.push_back(std::move(line));
    return true;
}

// Results are texts or arrays of texts; a number written by valueText comes back as a string. Name
// and value are left untouched when the result is false.
bool SplitPropertyLine(std::string_view line, std::string& name, Value& value) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos)
        return false;
    name.assign(line.substr(0, bar));
    const std::string_view rest = line.substr(bar + 1);
    if (rest == "[") {
        value = Value(StringArray{});
    } else if (rest.size() >= 2 && rest[0] == '[' && rest[1] == '|') {
        // Cuts at each "|" after the leading "[|": "[|a||b" gives "a", "" and "b". The piece after
        // the last "|" is added even when empty, so "[|" gives one empty element.
        StringArray elements;
        std::size_t start = 2;
        for (;;) {
            const std::size_t next = rest.find('|', start);
            if (next == std::string_view::npos) {
                elements.emplace_back(rest.substr(start));
                break;
            }
            elements.emplace_back(rest.substr(start, next - start));
            start = next + 1;
        }
        value = Value(std::move(elements));
    } else {
        value = Value(std::string(rest));
    }
    return true;
}

} // namespace corvanta
