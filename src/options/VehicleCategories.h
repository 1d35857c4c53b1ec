#pragma once

#include "common/Error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// The vehicle categories file "lists/categories.txt" in the program folder:
// one line per category, the category and then its sub-categories, all
// separated by "," and taken exactly as they stand (no quotes removed, no
// blanks trimmed). An empty line ends the reading. The file is never written.
std::string categoriesFilePath();
std::string imagesFolderPath();

// The first field of every line, in file order, duplicates kept. A missing
// or unreadable file, or an empty line, ends the list without a report.
std::vector<std::string> readCategories(const std::string& path);

// The sub-categories of every line whose first field equals `category`
// exactly, in file order. A failure (a missing file, an empty line) keeps
// what was found before it and is handed back for the caller to report.
struct SubCategoryRead {
    std::vector<std::string> names;
    std::optional<Error> failure;
};
SubCategoryRead readSubCategories(const std::string& path, std::string_view category);

} // namespace corvanta
