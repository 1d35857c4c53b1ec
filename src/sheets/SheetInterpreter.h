#pragma once

#include "Sheet.h"

#include <string>

namespace corvanta {

class Component;
class PropertyRows;

// Turns a sheet into AddProperty calls, in order. Every row reads its value
// from the component by name anew, so a member two rows show is read twice.
// A row whose condition fails is left out. Nothing traps: a member the
// component lacks fails with the engine's error, and the rows added before it
// stay in the grid.
class SheetInterpreter {
public:
    static void show(PropertyRows& grid, const Sheet& sheet, const SheetCall& call);

    // The value a row passes to AddProperty.
    static Value rowValue(const SheetRow& row, Component& component);
    // The choices a row passes to AddProperty.
    static Choices rowChoices(const SheetRow& row, Component& component);

    // A figure in the format "standard"; a text that is no number is kept.
    static std::string standardText(const Value& value);
    // a - b on the values as the component returns them.
    static Value difference(const Value& a, const Value& b);
};

} // namespace corvanta
