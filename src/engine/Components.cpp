/*
 * Keeps the components in an owning list, which sets the visiting order, and a map from key to
 * list position, which must be changed together with it.
 */
#include "Components.h"

#include "common/Error.h"

namespace corvanta {

Component& Components::Item(std::string_view key) const {
    Component* c = find(key);
    if (!c)
        throw Error(err::InvalidCall);
    return *c;
}

Component* Components::find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : it->second->get();
}

void Components::Add(std::unique_ptr<Component> component, const std::string& key) {
    if (m_index.find(key) != m_index.end())
        throw Error(err::KeyInUse);
    m_list.push_back(std::move(component));
    m_index.emplace(key, std::prev(m_list.end()));
    ++m_changes;
}

void Components::Remove(std::string_view key) {
    auto it = m_index.find(key);
    if (it == m_index.end())
        throw Error(err::InvalidCall);
    // The list entry goes first, while the map entry still holds its position; erased the other
    // way round, `it` would already be invalid here.
    m_list.erase(it->second);
    m_index.erase(it);
    ++m_changes;
}

void Components::clear() {
    m_index.clear();
    m_list.clear();
    ++m_changes;
}

} // namespace corvanta
