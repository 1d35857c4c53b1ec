/*
 * Decides whether an edited property row may take its new value. validatePropertyRow picks one
 * check by the row's type, and rows of other types pass unexamined. The checks share one cancel
 * flag that they set but never clear, so the caller must start it at false.
 */
#include "PropertyGridEvents.h"

#include "common/Warnings.h"
#include "sheets/PropertyRows.h"

#include <string>

namespace corvanta {

namespace {

// Bounds of real rows, compared in single precision.
constexpr float kSmallest = 0.001f;
constexpr float kLargest = 1.0E20f;

void validateText(const Value& value, bool& cancel) {
    const std::string text = value.toString();
    for (char c : text) {
        if (c == '@' || c == '|' || c == '[' || c == ']') {
            AddWarning(2, std::string("'") + c + "' is a reserved character.");
            cancel = true;
            return;
        }
    }
}

void validateWhole(const Value& value, const std::string& key, bool& cancel) {
    const double v = value.toDouble();
    if (v < 0) {
        AddWarning(1, "This field does not accept negative numbers.  Please use positive numbers "
                      "only.");
        cancel = true;
    }
    // A Quantity of -5 fails this test as well as the one above, so it draws two warnings.
    if (key == "Quantity" && (v > 1000 || v < 1)) {
        AddWarning(1, "The Quantity field must be an integer value from 1 to 1,000.");
        cancel = true;
    }
}

void validateReal(const Value& value, const std::string& key, bool& cancel) {
    // Converted before the key is looked at, so text that is no number raises its error even for
    // the keys without limits.
    const float v = value.toSingle();
    if (key == "EmptySpace") {
        if (!(0.0f <= v && v <= kLargest)) {
            AddWarning(1, "Allowed numeric range is 0 to 1.0E20");
            cancel = true;
        }
        return;
    }
    if (key == "UserWeight" || key == "UserCost" || key == "UserVolume")
        return;
    // An entry of 0.001 narrows to the same float as kSmallest and passes; compared as a double it
    // would fall just below. The negated form also refuses NaN.
    if (!(kSmallest <= v && v <= kLargest)) {
        AddWarning(1, "Allowed numeric range is 0.001 to 1.0E20");
        cancel = true;
    }
}

} // namespace

void validatePropertyRow(const PropertyRows& grid, int16_t row, bool& cancel) {
    switch (grid.RowType(row)) {
    case RowText:
        validateText(grid.RowValue(row), cancel);
        break;
    case RowWhole:
        validateWhole(grid.RowValue(row), grid.RowKey(row), cancel);
        break;
    case RowReal:
        validateReal(grid.RowValue(row), grid.RowKey(row), cancel);
        break;
    default:
        break;
    }
}

} // namespace corvanta
