/*
 * Keeps a component's values in a list parallel to its kind's member table and reaches them by
 * name or position. Assignments by name go through set to setAt, which converts and checks before
 * storing; setFigure skips the checks. Both write through slot, which tells the engine of a change
 * and drops the member's entry set, while indexedArray notes the change itself because it has to
 * keep that set. Reads by name end in read, where a getter takes precedence over the stored value.
 */
#include "Component.h"

#include "DesignEngine.h"
#include "common/Error.h"

namespace corvanta {

// Kind and engine are held by pointer and must outlive the component. Values are added in member
// order, so one index serves both lists.
Component::Component(const KindDef& kind, DesignEngine& engine) : m_kind(&kind), m_engine(&engine) {
    m_values.reserve(kind.members.size());
    for (const auto& m : kind.members)
        m_values.push_back(m.initial);
}

bool Component::has(std::string_view name) const {
    return m_kind->lookup.find(name) != m_kind->lookup.end();
}

Value Component::read(int index) const {
    const MemberDef& m = m_kind->members[static_cast<size_t>(index)];
    if (m.getter)
        return m.getter(*this);
    return m_values[static_cast<size_t>(index)];
}

Value Component::get(std::string_view name) const {
    int idx = m_kind->findMember(name);
    if (idx < 0)
        throw Error(err::NotSupported);
    return read(idx);
}

void Component::set(std::string_view name, const Value& value) {
    int idx = m_kind->findMember(name);
    if (idx < 0)
        throw Error(err::NotSupported);
    setAt(idx, value);
}

void Component::setAt(int idx, const Value& value) {
    const MemberDef& m = m_kind->members[static_cast<size_t>(idx)];
    if (m.flags & ReadOnly)
        throw Error(err::ReadOnlyProperty);
    // Conversion and check come before slot, so a value that fails to convert leaves the old one
    // in place and no change noted.
    Value converted = value.convertTo(m.type);
    if (m.check)
        m.check(*this, converted);
    slot(idx) = std::move(converted);
    if (m.after)
        m.after(*this);
}

Value Component::call(std::string_view name, const std::vector<Value>& args) {
    // A method wins over a member of the same name. With arguments, a known member gives error 450
    // and an unknown name 438.
    if (const MethodDef* method = m_kind->findMethod(name)) {
        if (static_cast<int>(args.size()) < method->minArgs ||
            static_cast<int>(args.size()) > method->maxArgs)
            throw Error(err::WrongArguments);
        return method->fn(*this, args);
    }
    if (!args.empty()) {
        if (m_kind->findMember(name) >= 0)
            throw Error(err::WrongArguments);
        throw Error(err::NotSupported);
    }
    return get(name);
}

PropertyList Component::listProperties() const {
    PropertyList out;
    out.reserve(m_kind->members.size());
    for (size_t i = 0; i < m_kind->members.size(); ++i) {
        const MemberDef& m = m_kind->members[i];
        if (m.flags & Unlisted)
            continue;
        Value v;
        try {
            v = read(static_cast<int>(i));
        } catch (const Error&) {
            v = Value();
        }
        out.emplace_back(m.name, std::move(v));
    }
    return out;
}

std::vector<std::string> Component::writableMembers() const {
    std::vector<std::string> out;
    for (const auto& m : m_kind->members)
        if (!(m.flags & ReadOnly))
            out.push_back(m.name);
    return out;
}

// Reads the stored value directly, past any getter; a value that is no number counts as 0.
float Component::figure(member::Figure f) const {
    const Value& v = m_values[static_cast<size_t>(m_kind->figureIndex[f])];
    return static_cast<float>(v.isNumber() ? v.toDouble() : 0.0);
}

// Bypasses the read-only flag and the check and after hooks. A number the member's type cannot
// take is replaced by the member's initial value instead of raising an error.
void Component::setFigure(member::Figure f, float v) {
    int idx = m_kind->figureIndex[f];
    const MemberDef& m = m_kind->members[static_cast<size_t>(idx)];
    Value value(v);
    if (m.type != ValueType::Single) {
        try {
            value = value.convertTo(m.type);
        } catch (const Error&) {
            value = m.initial;
        }
    }
    slot(idx) = std::move(value);
}

Value& Component::slot(int index) {
    m_engine->noteChange();
    if (m_entrySets)
        m_entrySets->erase(index);
    return m_values[static_cast<size_t>(index)];
}

// Avoids slot, which would erase the set being returned. If the value was no array, an existing
// set is stale and goes before a new one is built. The entries reference lasts only until another
// write of the member drops the set.
Component::IndexedArray Component::indexedArray(int index) {
    m_engine->noteChange();
    Value& v = m_values[static_cast<size_t>(index)];
    if (!v.isArray()) {
        v = Value(StringArray{});
        if (m_entrySets)
            m_entrySets->erase(index);
    }
    StringArray& items = v.mutableArray();
    if (!m_entrySets)
        m_entrySets = std::make_unique<std::map<int, EntrySet>>();
    auto [it, made] = m_entrySets->try_emplace(index);
    if (made)
        it->second.insert(items.begin(), items.end());
    return {items, it->second};
}

double Component::number(std::string_view name, double fallback) const {
    return numberAt(m_kind->findMember(name), fallback);
}

double Component::numberAt(int index, double fallback) const {
    if (index < 0)
        return fallback;
    // Text is converted too; an Error from the getter or the conversion ends in the fallback.
    try {
        Value v = read(index);
        if (v.isNumber() || v.type() == ValueType::Boolean)
            return v.toDouble();
        if (v.type() == ValueType::String)
            return v.toDouble();
    } catch (const Error&) {
    }
    return fallback;
}

std::string Component::text(std::string_view name, std::string fallback) const {
    int idx = m_kind->findMember(name);
    if (idx < 0)
        return fallback;
    try {
        return read(idx).toString();
    } catch (const Error&) {
        return fallback;
    }
}

} // namespace corvanta
