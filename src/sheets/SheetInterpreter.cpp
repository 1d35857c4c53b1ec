/*
 * Turns a sheet into grid rows by reading a component. For each row whose condition holds, show
 * gathers the choices, works out the value and hands both to AddProperty, in sheet order. Lists
 * fetched from the component are kept for the length of one show call.
 */
#include "SheetInterpreter.h"

#include "engine/ValueFormat.h"

#include "PropertyRows.h"
#include "common/Error.h"
#include "common/NumberFormat.h"
#include "engine/Component.h"

namespace corvanta {

namespace {

// An empty value counts as whole, so it can be subtracted as a number.
bool isWholeNumber(const Value& v) {
    return v.type() == ValueType::Integer || v.type() == ValueType::Long ||
           v.type() == ValueType::Boolean || v.isEmpty();
}

// A list the component supplies must be an array of texts; offering a lone
// value as the only choice would hide the engine's fault.
Value listOfTexts(Value list) {
    if (!list.isArray())
        throw Error(err::TypeMismatch);
    return list;
}

} // namespace

std::string SheetInterpreter::standardText(const Value& value) {
    return corvanta::standardText(value);
}

// Whole numbers are subtracted as long long, so 2147483647 minus -1 gives 2147483648 instead of
// overflowing. A Double or a text on either side makes it a Double subtraction; the remaining
// types are subtracted as Single.
Value SheetInterpreter::difference(const Value& a, const Value& b) {
    if (isWholeNumber(a) && isWholeNumber(b)) {
        long long d = static_cast<long long>(a.toLong()) - b.toLong();
        return Value(static_cast<double>(d));
    }
    if (a.type() == ValueType::Double || b.type() == ValueType::Double ||
        a.type() == ValueType::String || b.type() == ValueType::String)
        return Value(a.toDouble() - b.toDouble());
    return Value(a.toSingle() - b.toSingle());
}

Value SheetInterpreter::rowValue(const SheetRow& row, Component& component) {
    switch (row.shown) {
    case Shown::Header:
        return Value("");
    // Without a unit the value keeps its own type; adding a unit turns it into text.
    case Shown::AsRead:
        // A figure shown as read may still carry a unit after it.
        if (!row.unit.empty())
            return Value(component.call(row.readName()).toString() + row.unit);
        return component.call(row.readName());
    case Shown::Money:
        return Value("$" + standardText(component.call(row.readName())));
    case Shown::Measure:
        return Value(standardText(component.call(row.readName())) + row.unit);
    case Shown::Remaining: {
        Value from = component.call(row.readName());
        Value minus = component.call(row.minus);
        return Value(standardText(difference(from, minus)) + row.unit);
    }
    }
    return Value();
}

Choices SheetInterpreter::rowChoices(const SheetRow& row, Component& component,
                                     ListsOfBuild& lists) {
    Choices out = row.choices;
    if (row.choicesFrom.empty())
        return out;
    // A list that depends on an argument is not kept in lists, which is keyed by the method name
    // alone and would return the answer for another argument.
    if (!row.choicesFor.empty()) {
        out.push_back(
            listOfTexts(component.call(row.choicesFrom, {component.call(row.choicesFor)})));
        return out;
    }
    auto it = lists.find(row.choicesFrom);
    if (it == lists.end())
        it = lists.emplace(row.choicesFrom, listOfTexts(component.call(row.choicesFrom))).first;
    // The whole array goes in as a single entry after the fixed choices.
    out.push_back(it->second);
    return out;
}

void SheetInterpreter::show(PropertyRows& grid, const Sheet& sheet, const SheetCall& call) {
    ListsOfBuild lists;
    for (const SheetRow& row : sheet.rows()) {
        if (row.when && !row.when(call))
            continue;
        // Choices and value are both read before the row is added, so a failing read adds no
        // partial row; rows added earlier stay in the grid.
        Choices choices = rowChoices(row, call.component, lists);
        Value value = rowValue(row, call.component);
        AddProperty(grid, row.caption, value, row.type, row.key, choices);
    }
}

} // namespace corvanta
