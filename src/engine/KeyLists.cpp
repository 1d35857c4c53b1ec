#include "KeyLists.h"

#include "Component.h"
#include "common/Error.h"

#include <algorithm>

namespace corvanta::keylists {

namespace {
const KeyList kAllKinds[] = {KeyList::SubAssembly,      KeyList::Leg,
                             KeyList::PowerSystem,      KeyList::PowerConsumption,
                             KeyList::FuelUsingSystem,  KeyList::FuelStorage};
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

bool isEmpty(const StringArray& list) { return list.empty() || (list.size() == 1 && list[0].empty()); }

StringArray get(const Component& body, std::string_view member) {
    Value v = body.get(member);
    StringArray list = v.toArray();
    if (list.empty())
        list.push_back("");
    return list;
}

namespace {
// The stored list itself: the body's lists are changed in place, so adding a
// key to a long list does not copy it.
StringArray& listOf(Component& body, std::string_view member) {
    const int idx = body.kind().findMember(member);
    if (idx < 0)
        throw Error(err::NotSupported);
    Value& v = body.stored(idx);
    if (!v.isArray())
        v = Value(StringArray{""});
    StringArray& list = v.mutableArray();
    if (list.empty())
        list.push_back("");
    return list;
}
} // namespace

void add(Component& body, std::string_view member, const std::string& key) {
    StringArray& list = listOf(body, member);
    if (isEmpty(list))
        list.clear();
    if (std::find(list.begin(), list.end(), key) == list.end())
        list.push_back(key);
}

void remove(Component& body, std::string_view member, const std::string& key) {
    StringArray& list = listOf(body, member);
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    if (list.empty())
        list.push_back("");
}

void removeEverywhere(Component& body, const std::string& key) {
    for (KeyList l : kAllKinds)
        if (body.has(memberName(l)))
            remove(body, memberName(l), key);
}

} // namespace corvanta::keylists
