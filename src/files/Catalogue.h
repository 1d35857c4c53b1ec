#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The component catalogue: the category list files, the catalogue file of
// built-in components and the folders of saved components, all under the
// program folder and all read only here. Text comes back as UTF-8.
namespace corvanta {

// The fixed categories, in the order the category box shows them.
const std::array<std::string, 8>& catalogueCategories();

// appPath + "/lists/" + category + ".txt"
std::string categoryListPath(const std::string& appPath, const std::string& category);
// appPath + "/data/Components.txt"
std::string catalogueFilePath(const std::string& appPath);
// appPath + "/components/" + subCategory
std::string savedComponentFolder(const std::string& appPath, const std::string& subCategory);

// Every field of a sub-category list file, in file order.
// Error(FileNotFound) when the file is missing; see FieldReader::fromFile.
std::vector<std::string> readSubCategoryList(const std::string& path);

// One record of the catalogue file.
struct CatalogueRecord {
    std::string subCategory;
    int16_t datatype = 0;
    int16_t image = 0;
    int16_t unused = 0;
    std::string name;
};

// Every record of the catalogue file (five fields a record).
// Error(FileNotFound) when missing, Error(TypeMismatch) / Error(Overflow) for
// a bad number, Error(62) for an incomplete last record.
std::vector<CatalogueRecord> readCatalogueFile(const std::string& path);

// One entry of the catalogue list. A non-empty key marks a saved component
// (the full path of its file).
struct CatalogEntry {
    std::string text;
    int16_t image = 0;
    std::string key;
    std::string tag; // catalogTag(datatype, image)
    int16_t datatype = 0;
};

// The whole listing of one sub-category: the catalogue file's records whose
// first field equals subCategory exactly (letter case included), in file
// order, then the saved components of its folder, sorted by file name
// (ignoring ASCII letter case, ties by bytes). A saved component is a regular
// file whose name ends in ".cmp" in any letter case; its first line holds
// datatype, image and a third number that is read and not used. Its text is
// the file name less its last four characters, its key the file's full path.
//
// A missing folder lists nothing. A sub-category that is empty, ".", or holds
// "/", "\", ".." or NUL would name a folder other than its own under
// "components", so for it only the catalogue file's records are listed.
//
// Errors: the catalogue file missing -> Error(FileNotFound); any other
// failure (a bad number, a saved-component file without its first line)
// passes on as its Error.
std::vector<CatalogEntry> listCatalogueEntries(const std::string& appPath,
                                               const std::string& subCategory);

// As listCatalogueEntries, appending to `entries` one entry at a time, so
// that after a failure `entries` holds what was listed before it.
void appendCatalogueEntries(const std::string& appPath, const std::string& subCategory,
                            std::vector<CatalogEntry>& entries);

// The tag of an entry: decimal datatype, ",", decimal image ("12,-3").
std::string catalogTag(int16_t datatype, int16_t image);

// Reads back a tag as (datatype, image). Error(TypeMismatch) when it is not
// two whole numbers separated by a comma, Error(Overflow) out of range.
std::pair<int16_t, int16_t> parseCatalogTag(const std::string& tag);

} // namespace corvanta
