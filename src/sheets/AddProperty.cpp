#include "AddProperty.h"

#include "PropertyRows.h"
#include "common/Error.h"
#include "common/NumberFormat.h"

namespace corvanta {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when digits follow it ("2E" reads as 2).
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double out = 0.0;
    if (!fmt::parseNumber(text.substr(start, i - start), out))
        throw Error(err::Overflow);
    return out;
}

void AddProperty(PropertyRows& grid, const std::string& caption, const Value& value,
                 int16_t rowType, const std::string& key, const Choices& choices) {
    if (rowType == RowReal)
        grid.AddRow(Value(leadingNumber(value.toString())), RowReal);
    else
        grid.AddRow(value, rowType);
    const int16_t row = grid.LastRow();
    grid.setRowType(row, rowType);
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
