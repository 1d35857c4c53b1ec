#pragma once

#include "KindTable.h"
#include "Value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvanta {

class DesignEngine;

using PropertyList = std::vector<std::pair<std::string, Value>>;

// The entries of a String array member, compared exactly.
using EntrySet = std::unordered_set<std::string>;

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
    void store(int index, Value v) { slot(index) = std::move(v); }
    // The value itself, to change in place right away.
    Value& stored(int index) { return slot(index); }

    // A String array member to change in place, with the set of its entries
    // beside it, so that a long list is searched without walking it. The set
    // is made from the array on first use, and every other write of the
    // member (set, setAt, store, stored) drops it, so it always describes the
    // array the member holds; the caller keeps the two alike as it changes
    // the array. A member that holds no array is given an empty one.
    struct IndexedArray {
        StringArray& items;
        EntrySet& entries;
    };
    IndexedArray indexedArray(int index);
    Value read(int index) const;
    const std::string& key() const { return m_values[member::Key].asString(); }
    const std::string& parentKey() const { return m_values[member::Parent].asString(); }
    float figure(member::Figure f) const;
    void setFigure(member::Figure f, float v);
    // A member's value as a number, or `fallback` when the kind lacks it or
    // the value is no number.
    double number(std::string_view name, double fallback = 0.0) const;
    // The same for the member at this position; -1 is a member the kind lacks.
    double numberAt(int index, double fallback) const;
    std::string text(std::string_view name, std::string fallback = {}) const;

private:
    // The member's value for writing: the engine notes a change and the
    // member's entry set, if any, is dropped.
    Value& slot(int index);

    const KindDef* m_kind;
    DesignEngine* m_engine;
    std::vector<Value> m_values;
    // Entry sets by member position; most components never need one.
    std::unique_ptr<std::map<int, EntrySet>> m_entrySets;
};

} // namespace corvanta
