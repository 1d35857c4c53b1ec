#pragma once

#include "KindTable.h"
#include "Value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta {

class DesignEngine;

using PropertyList = std::vector<std::pair<std::string, Value>>;

// One component object of the design. Its members are read, written and
// called by name without regard to case; values keep their real type and an
// assignment converts as a late-bound property assignment would.
class Component {
public:
    Component(const KindDef& kind, DesignEngine& engine);

    const KindDef& kind() const { return *m_kind; }
    DesignEngine& engine() const { return *m_engine; }
    int16_t datatype() const { return m_kind->datatype; }
    bool implements(EngineInterface i) const { return hasInterface(m_kind->interfaces, i); }

    bool has(std::string_view name) const;
    // Property get. A member the kind lacks fails with error 438.
    Value get(std::string_view name) const;
    // Property put. Missing member: 438; read-only: 383; a value of the wrong
    // kind: 13 (Type mismatch) or 6 (Overflow). A refused value changes nothing.
    void set(std::string_view name, const Value& value);
    // The same for the member at a position the kind's lookup gave.
    void setAt(int index, const Value& value);
    // Calls a method, or reads a property when called without arguments.
    Value call(std::string_view name, const std::vector<Value>& args = {});

    // The readable, plain-valued members in declaration order with their
    // values; a member whose read fails is listed with an empty value.
    PropertyList listProperties() const;
    // The members an assignment may write, in declaration order.
    std::vector<std::string> writableMembers() const;

    // Fast access for the engine's own code.
    const Value& at(int index) const { return m_values[static_cast<size_t>(index)]; }
    void store(int index, Value v) { m_values[static_cast<size_t>(index)] = std::move(v); }
    Value& stored(int index) { return m_values[static_cast<size_t>(index)]; }
    Value read(int index) const;
    const std::string& key() const { return m_values[member::Key].asString(); }
    const std::string& parentKey() const { return m_values[member::Parent].asString(); }
    float figure(member::Figure f) const;
    void setFigure(member::Figure f, float v);
    // A member's value as a number, or `fallback` when the kind lacks it or
    // the value is no number.
    double number(std::string_view name, double fallback = 0.0) const;
    std::string text(std::string_view name, std::string fallback = {}) const;

private:
    const KindDef* m_kind;
    DesignEngine* m_engine;
    std::vector<Value> m_values;
};

} // namespace corvanta
