/*
 * Reads the comma-separated categories text for two lookups: the first field of each line, or the
 * remaining fields of the lines that match a category. Both go through one line walker that hands
 * over the split fields in file order, and both keep what they collected before an error stopped
 * the walk.
 */
#include "VehicleCategories.h"

#include "common/AppPath.h"
#include "common/Cp1252.h"

#include <fstream>
#include <functional>

namespace corvanta {

namespace {

// Far more than any categories file holds; a larger file is read no further.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// Empty fields are kept, so "a,,b" gives "a", "" and "b". The result has at least one element,
// which makes front() valid for both lookups.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        // After the last comma the count is npos minus start, which substr cuts to the end of the
        // line.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// Calls onFields for every line's fields until the end of the file; a
// missing file or an empty line fails.
void forEachLine(const std::string& path,
                 const std::function<void(const std::vector<std::string>&)>& onFields) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(err::FileNotFound);
    std::string bytes(static_cast<size_t>(kMaxFileBytes), '\0');
    in.read(bytes.data(), kMaxFileBytes);
    // Cuts the buffer to the bytes read, so its zero padding does not become text.
    bytes.resize(static_cast<size_t>(in.gcount()));
    const std::string text = cp1252::toUtf8(bytes);

    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line break at the very end adds no empty line, since pos then equals the text's size.
        if (line.empty())
            throw Error(err::SubscriptOutOfRange);
        onFields(splitFields(line));
    }
}

} // namespace

std::string categoriesFilePath() {
    return AppPath() + "/lists/categories.txt";
}

std::string imagesFolderPath() {
    return AppPath() + "/images";
}

std::vector<std::string> readCategories(const std::string& path) {
    std::vector<std::string> names;
    try {
        forEachLine(path, [&](const std::vector<std::string>& f) { names.push_back(f.front()); });
    } catch (const Error&) {
    }
    return names;
}

SubCategoryRead readSubCategories(const std::string& path, std::string_view category) {
    SubCategoryRead read;
    try {
        forEachLine(path, [&](const std::vector<std::string>& f) {
            if (f.front() == category)
                read.names.insert(read.names.end(), f.begin() + 1, f.end());
        });
    } catch (const Error& e) {
        read.failure = e;
    }
    return read;
}

} // namespace corvanta
