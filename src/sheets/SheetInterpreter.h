#pragma once

#include "Sheet.h"

#include <map>
#include <string>

namespace corvanta {

class Component;
class PropertyRows;

// Turns a sheet into AddProperty calls, in order. Every row reads its value
// from the component by name anew, so a member two rows show is read twice.
// A row whose condition fails is left out. Nothing traps: a member the
// component lacks fails with the engine's error, and the rows added before it
// stay in the grid.
// A row offering a list of the component asks for the list before it reads
// its value. A list asked for without an argument is asked for once per
// build and shared by every row that offers it.
class SheetInterpreter {
public:
    static void show(PropertyRows& grid, const Sheet& sheet, const SheetCall& call);

    // The lists without an argument asked for so far in one build, by name.
    using ListsOfBuild = std::map<std::string, Value>;

    // The value a row passes to AddProperty.
    static Value rowValue(const SheetRow& row, Component& component);
    // The choices a row passes to AddProperty. A list the component answers
    // with anything but an array of texts fails with error 13 (Type mismatch).
    static Choices rowChoices(const SheetRow& row, Component& component, ListsOfBuild& lists);

    // A figure in the format "standard"; a text that is no number is kept.
    static std::string standardText(const Value& value);
    // a - b on the values as the component returns them.
    static Value difference(const Value& a, const Value& b);
};

} // namespace corvanta
