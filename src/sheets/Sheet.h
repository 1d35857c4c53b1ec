#pragma once

#include "AddProperty.h"
#include "PropertyRows.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace corvanta {

class Component;

// What a row's condition may look at: the component, the kind code the
// builder was called with and, for armour, the parent's kind code.
struct SheetCall {
    Component& component;
    int16_t datatype = 0;
    int16_t parentDatatype = 0;
};

using RowCondition = std::function<bool(const SheetCall&)>;

// How a row's value is shown.
enum class Shown {
    AsRead,    // the member's value unchanged (then the unit, when there is one)
    Money,     // "$" + the value in the format "standard"
    Measure,   // the value in the format "standard" + unit (unit "" for a bare number)
    Header,    // the empty text
    Remaining, // (member - minus) in the format "standard" + unit
};

// One row of a sheet: one AddProperty call.
struct SheetRow {
    std::string caption;
    int16_t type = RowText;
    std::string key;         // the member an edit writes, or "Disabled"
    std::string member;      // the member read, when it differs from the key
    Choices choices;         // fixed choices of a list row
    std::string choicesFrom; // member or method whose list is offered after `choices`
    std::string choicesFor;  // member whose current value that method is called with
    Shown shown = Shown::AsRead;
    std::string unit;  // Measure and Remaining
    std::string minus; // Remaining: the member subtracted
    RowCondition when; // empty: the row is always added

    const std::string& readName() const { return member.empty() ? key : member; }

    // Refinements for the sheet tables.
    SheetRow reads(std::string name) const;
    SheetRow onlyIf(RowCondition condition) const;
    // The list method is called with the current value of this member.
    SheetRow listFor(std::string member) const;
};

// An ordered list of rows. A sheet may name other sheets (the shared blocks)
// among its rows; their rows are taken over in place.
class Sheet {
public:
    // One entry of a sheet table: a row, or a whole block.
    struct Part {
        Part(SheetRow row) : rows{std::move(row)} {}
        Part(const Sheet& block) : rows(block.rows()) {}
        std::vector<SheetRow> rows;
    };

    Sheet() = default;
    Sheet(std::initializer_list<Part> parts);

    const std::vector<SheetRow>& rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }

private:
    std::vector<SheetRow> m_rows;
};

// Row makers for the sheet tables.
namespace rows {

// The "Settings" and "Statistics" headers take this with their caption.
SheetRow header(std::string caption);
// Editable rows: the key is the member written and read.
SheetRow text(std::string caption, std::string key);
SheetRow yesNo(std::string caption, std::string key);
SheetRow whole(std::string caption, std::string key);
SheetRow real(std::string caption, std::string key);
SheetRow list(std::string caption, std::string key, Choices choices);
// A list row offering the list that a member or method of the component
// returns, after any fixed choices.
SheetRow listFrom(std::string caption, std::string key, std::string member, Choices before = {});
// Read-only figures (key "Disabled").
SheetRow asRead(std::string caption, std::string member);
SheetRow money(std::string caption, std::string member);
SheetRow measure(std::string caption, std::string member, std::string unit);
SheetRow bare(std::string caption, std::string member);
SheetRow remaining(std::string caption, std::string member, std::string minus, std::string unit);

// The whole numbers first..last, ascending.
Choices numbers(int first, int last);

// Conditions on the kind code the builder was called with.
RowCondition forKinds(std::initializer_list<int16_t> datatypes);
RowCondition exceptKinds(std::initializer_list<int16_t> datatypes);

} // namespace rows

} // namespace corvanta
