/*
 * Reads and edits the body's array members that hold keys. The editing functions reach the stored
 * list through listOf(), which also hands out the set of its entries. List and set must change
 * together, or later look-ups would disagree with what is stored. An emptied list gets its ""
 * element back in both.
 */
#include "KeyLists.h"

#include "Component.h"
#include "common/Error.h"

#include <algorithm>

namespace corvanta::keylists {

namespace {
const KeyList kAllKinds[] = {KeyList::SubAssembly,     KeyList::Leg,
                             KeyList::PowerSystem,     KeyList::PowerConsumption,
                             KeyList::FuelUsingSystem, KeyList::FuelStorage};
}

const char* memberName(KeyList list) {
    switch (list) {
    case KeyList::SubAssembly:
        return "SubAssemblyKeychain";
    case KeyList::Leg:
        return "LegKeychain";
    case KeyList::PowerSystem:
        return "PowerSystemKeychain";
    case KeyList::PowerConsumption:
        return "PowerConsumptionKeychain";
    case KeyList::FuelUsingSystem:
        return "FuelUsingSystemKeychain";
    case KeyList::FuelStorage:
        return "FuelStorageKeychain";
    default:
        return "";
    }
}

bool isEmpty(const StringArray& list) {
    return list.empty() || (list.size() == 1 && list[0].empty());
}

StringArray get(const Component& body, std::string_view member) {
    Value v = body.get(member);
    StringArray list = v.toArray();
    // Only the returned copy is padded; the body's stored list stays as it is.
    if (list.empty())
        list.push_back("");
    return list;
}

namespace {
// The stored list itself with the set of its entries: the body's lists are
// changed in place and searched through the set, so adding a key to a long
// list neither copies nor walks it.
Component::IndexedArray listOf(Component& body, std::string_view member) {
    const int idx = body.kind().findMember(member);
    if (idx < 0)
        throw Error(err::NotSupported);
    Component::IndexedArray list = body.indexedArray(idx);
    // A stored list with no elements is brought to the { "" } form first, so the callers meet one
    // form of empty.
    if (list.items.empty()) {
        list.items.push_back("");
        list.entries.insert("");
    }
    return list;
}

// Keeps the list's order; a list left with nothing is { "" }.
template <typename Drop> void dropWhere(Component::IndexedArray list, Drop drop) {
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(), drop), list.items.end());
    if (list.items.empty()) {
        list.items.push_back("");
        list.entries.insert("");
    }
}
} // namespace

void add(Component& body, std::string_view member, const std::string& key) {
    Component::IndexedArray list = listOf(body, member);
    // The placeholder must go before the first real key: { "" } plus "3_" becomes { "3_" }, not {
    // "", "3_" }.
    if (isEmpty(list.items)) {
        list.items.clear();
        list.entries.clear();
    }
    // The insert fails for a key already in the set, and the list is then left alone.
    if (list.entries.insert(key).second)
        list.items.push_back(key);
}

void remove(Component& body, std::string_view member, const std::string& key) {
    Component::IndexedArray list = listOf(body, member);
    // The set answers first, so a key that is not listed costs no walk over the list.
    if (list.entries.erase(key) > 0)
        dropWhere(list, [&](const std::string& entry) { return entry == key; });
}

void removeAll(Component& body, std::string_view member, const EntrySet& keys,
               std::string_view kept) {
    Component::IndexedArray list = listOf(body, member);
    dropWhere(list, [&](const std::string& entry) {
        if (keys.count(entry) == 0 || (!kept.empty() && entry == kept))
            return false;
        // The set entry goes while the string is still intact, since remove_if moves strings
        // about. For a repeated key the second erase finds nothing, but the element is still
        // dropped.
        list.entries.erase(entry);
        return true;
    });
}

void removeEverywhere(Component& body, const EntrySet& keys) {
    for (KeyList l : kAllKinds)
        if (body.has(memberName(l)))
            removeAll(body, memberName(l), keys);
}

} // namespace corvanta::keylists
