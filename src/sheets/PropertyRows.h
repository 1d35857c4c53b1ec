#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvanta {

// Row types of the property grid.
enum RowTypeCode : int16_t {
    RowText = 0,
    RowYesNo = 1,
    RowList = 3,
    RowWhole = 8,
    RowReal = 10,
    RowDialog = 11,
};

struct PropertyRow {
    Value value;
    int16_t type = RowText;
    std::string caption;
    std::string key;
    bool disabled = false;
    bool category = false;
    std::vector<std::string> choices;

    friend bool operator==(const PropertyRow&, const PropertyRow&) = default;
};

// The rows of the property grid `propertyGrid`, kept as plain data so that sheets
// and the edit events run without a widget; the grid widget shows and edits
// them. Rows are numbered from 1 by the store itself; callers only pass back
// numbers the store gave them.
class PropertyRows {
public:
    // ValidateRow(row, cancel): raised with the proposed value in RowValue;
    // setting cancel refuses it. RowChanged(row): raised after a value was
    // taken, and when a dialog row is activated.
    std::function<void(int16_t row, bool& cancel)> ValidateRow;
    std::function<void(int16_t row)> RowChanged;
    // Raised whenever rows, values or the current row change, so a view can
    // follow.
    std::function<void()> Changed;

    void AddRow(const Value& value, int16_t rowType);
    int16_t LastRow() const;
    int16_t RowType(int16_t row) const;
    void setRowType(int16_t row, int16_t type);
    std::string RowCaption(int16_t row) const;
    void setRowCaption(int16_t row, const std::string& caption);
    std::string RowKey(int16_t row) const;
    void setRowKey(int16_t row, const std::string& key);
    bool RowDisabled(int16_t row) const;
    void setRowDisabled(int16_t row, bool disabled);
    bool RowIsCategory(int16_t row) const;
    void setRowIsCategory(int16_t row, bool category);
    void AddRowChoice(int16_t row, const std::string& item);
    std::vector<std::string> RowChoices(int16_t row) const;
    // Removes every row and its choices; Tag stays.
    void ClearRows();
    Value RowValue(int16_t row) const;
    // The selected row. Any number is kept as given; one outside the rows
    // selects nothing until rows with that number exist. ClearRows resets it
    // to 0 (nothing selected).
    int16_t CurrentRow() const { return m_current; }
    void setCurrentRow(int16_t row);
    long NameColumnWidth() const { return m_nameColumnWidth; }
    void setNameColumnWidth(long pixels);

    std::string Tag;

    int16_t count() const { return static_cast<int16_t>(m_rows.size()); }
    const PropertyRow& row(int16_t row) const;

    // An edit of a row: ValidateRow sees the proposed value; a refusal puts
    // the old value back and raises no RowChanged. Returns true when taken.
    // Read-only rows, headers and dialog rows are not edited this way.
    // The handlers may rebuild the rows (ClearRows and AddRow) from inside
    // either event. A ValidateRow handler that throws refuses the value too
    // (the old value is back) and the failure goes on to the caller.
    bool edit(int16_t row, const Value& proposed);
    // Activating a dialog row raises RowChanged; other rows, and read-only
    // ones, ignore it.
    void activate(int16_t row);

private:
    PropertyRow& at(int16_t row);
    const PropertyRow& at(int16_t row) const;
    void changed();

    std::vector<PropertyRow> m_rows;
    // Counts ClearRows calls, so that an edit knows whether its row is still
    // the row it started on after a handler ran.
    unsigned m_generation = 0;
    int16_t m_current = 0;
    long m_nameColumnWidth = 0;
};

} // namespace corvanta
