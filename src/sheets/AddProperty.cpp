/*
 * Appends one row to a property grid, then sets its type, caption and key through the row's index,
 * and fills in the choices when it is an enabled list row.
 */
#include "AddProperty.h"

#include "PropertyRows.h"
#include "common/Error.h"
#include "common/NumberFormat.h"

namespace corvanta {


void AddProperty(PropertyRows& grid, const std::string& caption, const Value& value,
                 int16_t rowType, const std::string& key, const Choices& choices) {
    if (rowType == RowReal)
        grid.AddRow(Value(leadingNumber(value.toString())), RowReal);
    else
        grid.AddRow(value, rowType);
    const int16_t row = grid.LastRow();
    grid.setRowType(row, rowType);
    // Only the stored caption gets the leading space; the category check below compares the
    // caption as passed.
    grid.setRowCaption(row, " " + caption);
    grid.setRowKey(row, key);

    if (key == kDisabledKey) {
        grid.setRowDisabled(row, true);
        if (caption == "Settings" || caption == "Statistics")
            grid.setRowIsCategory(row, true);
        return;
    }
    if (rowType != RowList)
        return;
    // The choices "a", "", a list of "b" and "c", then "d" offer a, b and c.
    for (const Choice& choice : choices) {
        if (choice.isArray()) {
            for (const std::string& item : choice.toArray())
                if (!item.empty())
                    grid.AddRowChoice(row, item);
            break;
        }
        std::string item = choice.toString();
        if (!item.empty())
            grid.AddRowChoice(row, item);
    }
}

} // namespace corvanta
