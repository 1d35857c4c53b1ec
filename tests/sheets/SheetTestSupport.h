#pragma once

#include "common/Error.h"
#include "sheets/PropertyRows.h"
#include "support/ErrorOf.h"

#include <functional>
#include <string>
#include <vector>

namespace corvanta::test {

// A grid row as the user sees it.
struct ShownRow {
    std::string caption;
    int16_t type = 0;
    std::string key;
    Value value;
    bool disabled = false;
    bool category = false;
    std::vector<std::string> choices;
};

inline std::vector<ShownRow> shownRows(const PropertyRows& grid) {
    std::vector<ShownRow> out;
    for (int16_t i = 1; i <= grid.count(); ++i) {
        const PropertyRow& r = grid.row(i);
        out.push_back({r.caption, r.type, r.key, r.value, r.disabled, r.category, r.choices});
    }
    return out;
}

inline std::vector<std::string> texts(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n)
        out.push_back(std::to_string(n));
    return out;
}

// The error number a call fails with; 0 when it does not fail.
using corvanta::testing::errorOf;

} // namespace corvanta::test
