#pragma once

#include "Component.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvanta {

// The engine's collection of component objects, keyed by component key (or
// by name for performance profiles and weapon links). Keys match without
// regard to case, as in the collections the design files were made with;
// walking it visits the components in the order they were added.
class Components {
    using List = std::list<std::unique_ptr<Component>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Component;
        using difference_type = std::ptrdiff_t;
        using pointer = Component*;
        using reference = Component&;
        explicit const_iterator(List::const_iterator it) : m_it(it) {}
        Component& operator*() const { return **m_it; }
        Component* operator->() const { return m_it->get(); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        List::const_iterator m_it;
    };

    // The component under key; error 5 when the collection has no such key.
    Component& Item(std::string_view key) const;
    Component* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Error 457 when the key is in use.
    void Add(std::unique_ptr<Component> component, const std::string& key);
    // Error 5 when the collection has no such key.
    void Remove(std::string_view key);
    size_t Count() const { return m_list.size(); }
    void clear();
    // Counts the components added and removed.
    uint64_t changeCount() const { return m_changes; }

    const_iterator begin() const { return const_iterator(m_list.begin()); }
    const_iterator end() const { return const_iterator(m_list.end()); }

private:
    List m_list;
    std::unordered_map<std::string, List::iterator, NoCaseHash, NoCaseEqual> m_index;
    uint64_t m_changes = 0;
};

} // namespace corvanta
