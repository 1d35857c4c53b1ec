/*
 * Turns the catalogue file and the folders of saved components into the entries of one
 * sub-category's listing. appendCatalogueEntries first streams the catalogue file through
 * readRecord and keeps the matching records; then, if isOwnFolderName accepts the name,
 * appendSavedComponents adds an entry for each ".cmp" file of the folder. Both push finished
 * entries straight into the caller's vector, so an Error thrown partway leaves the earlier ones
 * there. Apart from the fixed category names nothing is cached, so each listing reads the disk
 * anew.
 */
#include "files/Catalogue.h"

#include "common/Cp1252.h"
#include "common/Error.h"
#include "files/FieldReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace corvanta {

namespace {

namespace fs = std::filesystem;

// Only the first line of a saved-component file is read, and only this much
// of it: its numbers come first.
constexpr std::size_t kMaxFirstLineBytes = 64 * 1024;

// The char8_t view makes std::filesystem take the bytes as UTF-8; from plain char they would be
// read in the platform's narrow encoding, which on Windows need not be UTF-8.
fs::path toFsPath(const std::string& utf8) {
    return fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string fromFsName(const fs::path& name) {
    const std::u8string u8 = name.u8string();
    return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length test comes first because name.size() - 4 is unsigned and would wrap around for a
// shorter name.
bool hasCmpExtension(const std::string& name) {
    static constexpr char kExt[] = ".cmp";
    if (name.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (asciiLower(name[name.size() - 4 + i]) != kExt[i]) {
            return false;
        }
    }
    return true;
}

// Orders by the lowered names and lets the bytes decide when neither is smaller: "a.cmp" comes
// before "B.cmp", and "B.cmp" before "b.cmp" because 'B' is the smaller byte. Without that tie
// rule, names differing only in case could come out of std::sort in either order.
bool lessByName(const std::string& a, const std::string& b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                     [](char x, char y) { return asciiLower(x) < asciiLower(y); });
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                     [](char x, char y) { return asciiLower(x) < asciiLower(y); });
    return less || (!greater && a < b);
}

// Whether the name, appended to the components folder, names a folder
// directly inside it.
bool isOwnFolderName(const std::string& name) {
    // The explicit length 3 keeps the NUL among the refused characters; a view of the literal
    // alone would end before it.
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

CatalogueRecord readRecord(FieldReader& reader) {
    CatalogueRecord record;
    record.subCategory = reader.nextField();
    record.datatype = reader.nextInteger();
    record.image = reader.nextInteger();
    record.unused = reader.nextInteger();
    record.name = reader.nextField();
    return record;
}

// The first line of a file, without its line end; "" for an empty file.
std::string readFirstLine(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error(err::FileNotFound);
    }
    std::string line;
    char c = 0;
    // The size is tested before in.get, so a line longer than the bound is cut there without an
    // error.
    while (line.size() < kMaxFirstLineBytes && in.get(c) && c != '\r' && c != '\n') {
        line.push_back(c);
    }
    if (in.bad()) {
        throw Error(err::FileNotFound);
    }
    return line;
}

void appendSavedComponents(const std::string& appPath, const std::string& subCategory,
                           std::vector<CatalogEntry>& entries) {
    const std::string folder = savedComponentFolder(appPath, subCategory);
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(toFsPath(folder), ec);
    // A missing folder (or anything else that cannot be listed) lists nothing.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        std::string name = fromFsName(it->path().filename());
        if (hasCmpExtension(name)) {
            names.push_back(std::move(name));
        }
    }
    // Directory iteration has no defined order, so the names are gathered and sorted before the
    // first file is opened.
    std::sort(names.begin(), names.end(), lessByName);

    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        FieldReader reader(cp1252::toUtf8(readFirstLine(toFsPath(path))));
        CatalogEntry entry;
        entry.datatype = reader.nextInteger();
        entry.image = reader.nextInteger();
        // The third number has no place in the entry, but reading it still checks it: a bad one
        // raises an Error just as the first two would.
        reader.nextInteger();
        // "Pump.CMP" has 8 characters, so the text is its first 4, "Pump".
        entry.text = name.substr(0, name.size() - 4);
        entry.key = path;
        entry.tag = catalogTag(entry.datatype, entry.image);
        entries.push_back(std::move(entry));
    }
}

} // namespace

const std::array<std::string, 8>& catalogueCategories() {
    static const std::array<std::string, 8> categories = {
        "Subassemblies",
        "Armor",
        "Propulsion & Lift",
        "Weaponry",
        "Instruments and Electronics",
        "Miscellaneous Equipment",
        "Manned Vehicle Components",
        "Power and Fuel",
    };
    return categories;
}

std::string categoryListPath(const std::string& appPath, const std::string& category) {
    return appPath + "/lists/" + category + ".txt";
}

std::string catalogueFilePath(const std::string& appPath) {
    return appPath + "/data/Components.txt";
}

std::string savedComponentFolder(const std::string& appPath, const std::string& subCategory) {
    return appPath + "/components/" + subCategory;
}

std::vector<std::string> readSubCategoryList(const std::string& path) {
    FieldReader reader = FieldReader::fromFile(path);
    std::vector<std::string> names;
    while (!reader.atEnd()) {
        names.push_back(reader.nextField());
    }
    return names;
}

std::vector<CatalogueRecord> readCatalogueFile(const std::string& path) {
    FieldReader reader = FieldReader::fromFile(path);
    std::vector<CatalogueRecord> records;
    // The end is tested between records, not between fields, so a record cut short fails inside
    // readRecord instead of being returned half filled.
    while (!reader.atEnd()) {
        records.push_back(readRecord(reader));
    }
    return records;
}

void appendCatalogueEntries(const std::string& appPath, const std::string& subCategory,
                            std::vector<CatalogEntry>& entries) {
    FieldReader reader = FieldReader::fromFile(catalogueFilePath(appPath));
    while (!reader.atEnd()) {
        // Records of other sub-categories are parsed in full before they are skipped, so a bad
        // number in one of them ends this listing too.
        CatalogueRecord record = readRecord(reader);
        if (record.subCategory != subCategory) {
            continue;
        }
        CatalogEntry entry;
        entry.text = std::move(record.name);
        entry.image = record.image;
        entry.datatype = record.datatype;
        entry.tag = catalogTag(record.datatype, record.image);
        entries.push_back(std::move(entry));
    }
    if (isOwnFolderName(subCategory)) {
        appendSavedComponents(appPath, subCategory, entries);
    }
}

std::vector<CatalogEntry> listCatalogueEntries(const std::string& appPath,
                                               const std::string& subCategory) {
    std::vector<CatalogEntry> entries;
    appendCatalogueEntries(appPath, subCategory, entries);
    return entries;
}

std::string catalogTag(int16_t datatype, int16_t image) {
    return std::to_string(datatype) + "," + std::to_string(image);
}

// Splits at the first comma: "12,-3" gives 12 and -3, while "1,2,3" hands "2,3" to toInteger as
// the image, which is no whole number.
std::pair<int16_t, int16_t> parseCatalogTag(const std::string& tag) {
    const std::size_t comma = tag.find(',');
    if (comma == std::string::npos) {
        throw Error(err::TypeMismatch);
    }
    const std::string_view text(tag);
    return {FieldReader::toInteger(text.substr(0, comma)),
            FieldReader::toInteger(text.substr(comma + 1))};
}

} // namespace corvanta
