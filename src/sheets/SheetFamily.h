#pragma once

#include "Sheet.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace corvanta {

struct SheetContext;

// The sheets of one builder, by kind code. Several kinds may share a sheet.
class SheetFamily {
public:
    SheetFamily& add(std::initializer_list<int16_t> datatypes, Sheet sheet);
    // nullptr for a kind without a sheet.
    const Sheet* find(int16_t datatype) const;

    // A builder's work: looks the component up (a missing key fails with the
    // engine's error 5), then adds the rows of the kind's sheet, if it has one.
    void show(SheetContext& ctx, int16_t datatype, const std::string& key,
              int16_t parentDatatype = 0) const;

private:
    std::map<int16_t, std::shared_ptr<const Sheet>> m_sheets;
};

// The family that a fill function describes, built once on first use.
template <void (*Fill)(SheetFamily&)> const SheetFamily& sheetFamily() {
    static const SheetFamily family = [] {
        SheetFamily f;
        Fill(f);
        return f;
    }();
    return family;
}

} // namespace corvanta
