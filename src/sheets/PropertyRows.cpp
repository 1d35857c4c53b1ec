/*
 * Keeps the rows of a property grid in order, numbered from 1, and tells its listeners when they
 * change. The row methods reach a row through at(), which throws for a number outside 1 to the row
 * count, and the setters then raise Changed. A user's edit goes through edit(), which stores the
 * proposed value, asks ValidateRow, and either puts the old value back or raises Changed and then
 * RowChanged. Handlers may rebuild the rows while they run, so a generation counter, raised by
 * ClearRows, shows whether a row number still means the same row.
 */
#include "PropertyRows.h"

#include "common/Error.h"

#include <limits>
#include <utility>

namespace corvanta {

void PropertyRows::AddRow(const Value& value, int16_t rowType) {
    // Row numbers are 16-bit: the last one must still fit.
    if (m_rows.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw Error(err::Overflow);
    PropertyRow added;
    added.value = value;
    added.type = rowType;
    m_rows.push_back(std::move(added));
    changed();
}

int16_t PropertyRows::LastRow() const {
    return count();
}

int16_t PropertyRows::RowType(int16_t row) const {
    return at(row).type;
}

void PropertyRows::setRowType(int16_t row, int16_t type) {
    at(row).type = type;
    changed();
}

std::string PropertyRows::RowCaption(int16_t row) const {
    return at(row).caption;
}

void PropertyRows::setRowCaption(int16_t row, const std::string& caption) {
    at(row).caption = caption;
    changed();
}

std::string PropertyRows::RowKey(int16_t row) const {
    return at(row).key;
}

void PropertyRows::setRowKey(int16_t row, const std::string& key) {
    at(row).key = key;
    changed();
}

bool PropertyRows::RowDisabled(int16_t row) const {
    return at(row).disabled;
}

void PropertyRows::setRowDisabled(int16_t row, bool disabled) {
    at(row).disabled = disabled;
    changed();
}

bool PropertyRows::RowIsCategory(int16_t row) const {
    return at(row).category;
}

void PropertyRows::setRowIsCategory(int16_t row, bool category) {
    at(row).category = category;
    changed();
}

void PropertyRows::AddRowChoice(int16_t row, const std::string& item) {
    at(row).choices.push_back(item);
    changed();
}

std::vector<std::string> PropertyRows::RowChoices(int16_t row) const {
    return at(row).choices;
}

void PropertyRows::ClearRows() {
    // Raised even if the list is rebuilt to the same length, so an edit() in progress can tell the
    // new rows from the old.
    ++m_generation;
    m_rows.clear();
    // Rows start at 1, so 0 means that no row is current.
    m_current = 0;
    changed();
}

Value PropertyRows::RowValue(int16_t row) const {
    return at(row).value;
}

void PropertyRows::setCurrentRow(int16_t row) {
    // Setting the same row again raises nothing, so a Changed handler that does so does not call
    // itself without end.
    if (row == m_current)
        return;
    m_current = row;
    changed();
}

void PropertyRows::setNameColumnWidth(long pixels) {
    if (pixels == m_nameColumnWidth)
        return;
    m_nameColumnWidth = pixels;
    changed();
}

const PropertyRow& PropertyRows::row(int16_t row) const {
    return at(row);
}

bool PropertyRows::edit(int16_t row, const Value& proposed) {
    {
        // The reference lives in its own block, so it cannot be used after a handler has run.
        const PropertyRow& target = at(row);
        if (target.disabled || target.category || target.type == RowDialog)
            return false;
    }
    // The handlers may clear and rebuild the rows: hold no reference across
    // them, and put the old value back only into the row it was taken from.
    Value old = at(row).value;
    const unsigned generation = m_generation;
    // If validation cleared the list and built five new rows, row 3 exists but the generation
    // differs, so the old value is not written into it.
    auto restore = [&] {
        if (m_generation == generation && row <= count())
            m_rows[row - 1].value = std::move(old);
    };
    // Stored before validation, so a handler that reads RowValue sees the proposed value.
    m_rows[row - 1].value = proposed;

    bool cancel = false;
    if (ValidateRow) {
        auto handler = ValidateRow; // the handler may replace itself
        try {
            handler(row, cancel);
        } catch (...) {
            // A handler that throws counts as a refusal: the old value returns before the error
            // goes on to the caller.
            restore();
            throw;
        }
    }
    if (cancel) {
        restore();
        return false;
    }
    // A validation handler that removed the row leaves nothing to take.
    if (row > count())
        return false;
    // The grid is notified before RowChanged, whose handler may rebuild the rows; nothing here
    // touches them afterwards.
    changed();
    if (RowChanged) {
        auto handler = RowChanged;
        handler(row);
    }
    return true;
}

void PropertyRows::activate(int16_t row) {
    const PropertyRow& target = at(row);
    // The counterpart of edit(), which refuses dialog rows. No value is changed here; the
    // RowChanged handler is told that the row was activated.
    if (target.type != RowDialog || target.disabled || target.category)
        return;
    if (RowChanged) {
        auto handler = RowChanged;
        handler(row);
    }
}

PropertyRow& PropertyRows::at(int16_t row) {
    if (row < 1 || row > count())
        throw Error(err::SubscriptOutOfRange);
    return m_rows[row - 1];
}

const PropertyRow& PropertyRows::at(int16_t row) const {
    if (row < 1 || row > count())
        throw Error(err::SubscriptOutOfRange);
    return m_rows[row - 1];
}

void PropertyRows::changed() {
    if (Changed) {
        // Called through a copy, so a handler that replaces or clears Changed does not destroy
        // itself while running.
        auto handler = Changed;
        handler();
    }
}

} // namespace corvanta
