#include "files/RecordLines.h"

#include "common/Cp1252.h"
#include "common/NumberFormat.h"

#include <algorithm>

namespace corvanta {

namespace {

constexpr unsigned char kLineSeparator = 0xFE;

bool isAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text as a design file can hold it. In a field (a header field or an
// array element) "|" would split the field, so it is replaced there too.
std::string storable(const std::string& text, bool inField, int* replacedTexts) {
    bool changed = false;
    std::string out;
    if (isAscii(text)) {
        if (!inField || text.find('|') == std::string::npos)
            return text;
        out = text;
        std::replace(out.begin(), out.end(), '|', '?');
        changed = true;
    } else {
        std::string bytes = cp1252::fromUtf8(text, &changed);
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
    if (replacedTexts)
        ++*replacedTexts;
    return out;
}

std::string valueText(const Value& v, int* replacedTexts) {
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
        return storable(v.asString(), false, replacedTexts);
    case ValueType::StringArray: {
        std::string out = "[";
        for (const std::string& element : v.toArray()) {
            out += '|';
            out += storable(element, true, replacedTexts);
        }
        return out;
    }
    }
    return {};
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> forms) {
    return std::any_of(forms.begin(), forms.end(), [&](const char* f) { return name == f; });
}

std::string headerText(const Value& v) {
    return v.type() == ValueType::String ? v.asString() : v.toString();
}

} // namespace

std::vector<FileRecord>& FileRecords() {
    static std::vector<FileRecord> records;
    return records;
}

RecordLines SerializeComponentProperties(const PropertyList& properties, int* replacedTexts) {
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
    if (key == "1_")
        parent = "0_";

    RecordLines lines;
    lines.reserve(properties.size() + 1);
    lines.push_back("[" + storable(description, true, replacedTexts) + "|" +
                    storable(key, true, replacedTexts) + "|" +
                    storable(parent, true, replacedTexts) + "|" + fmt::recordNumber(datatype) +
                    "|" + fmt::recordNumber(image) + "|" + fmt::recordNumber(selectedImage) + "]");
    for (const auto& [name, value] : properties)
        lines.push_back(name + "|" + valueText(value, replacedTexts));
    return lines;
}

bool AppendRecordLine(std::vector<FileRecord>& records, std::string line) {
    if (!line.empty() && line.front() == '[') {
        FileRecord record;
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

bool SplitPropertyLine(std::string_view line, std::string& name, Value& value) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos)
        return false;
    name.assign(line.substr(0, bar));
    const std::string_view rest = line.substr(bar + 1);
    if (rest == "[") {
        value = Value(StringArray{});
    } else if (rest.size() >= 2 && rest[0] == '[' && rest[1] == '|') {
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
