#pragma once

#include "engine/Component.h"
#include "engine/Value.h"

#include <string>

namespace corvanta {

// Lists a component's properties with their values and sets one property by
// name: the records of vehicle and saved-component files are made from the
// list and put back through the setter.
class FileLoader {
public:
    // The readable properties that take no argument and return a plain value
    // (number, text, Boolean, text array), in the order the component's kind
    // declares them. A property whose read fails is listed with an empty Value.
    PropertyList GetProperties(const Component& component) const;

    // Sets the property named memberID (any letter case) to value, converted to
    // the property's type. Every failure (no such member, read-only, a value the
    // property refuses) is ignored and changes nothing.
    void LetProperties(Component& component, const std::string& memberID, const Value& value) const;
};

} // namespace corvanta
