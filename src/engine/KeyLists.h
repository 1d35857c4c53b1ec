#pragma once

#include "Component.h"
#include "EngineInterface.h"
#include "Value.h"

#include <string>
#include <string_view>

namespace corvanta {

// The body keeps its key lists as String array members ("LegKeychain"...),
// so they are stored with the design. An empty list is the one element "".
// Keys compare exactly. Look-ups go through the member's entry set
// (Component::indexedArray), so they cost the same however long the list.
namespace keylists {

inline constexpr const char* kPerformanceProfiles = "PerformanceProfileKeychain";
inline constexpr const char* kWeaponLinks = "WeaponLinkKeychain";

// The member that holds a kind-driven list.
const char* memberName(KeyList list);

StringArray get(const Component& body, std::string_view member);
// Appends key unless the list holds it already.
void add(Component& body, std::string_view member, const std::string& key);
// Drops every entry equal to key; the last one leaves the list as { "" }.
void remove(Component& body, std::string_view member, const std::string& key);
// Drops every entry that is one of keys, except `kept`, in one walk over
// the list.
void removeAll(Component& body, std::string_view member, const EntrySet& keys,
               std::string_view kept = {});
// Drops component keys from every kind-driven list (not from the
// profile and weapon-link lists, which hold names).
void removeEverywhere(Component& body, const EntrySet& keys);

bool isEmpty(const StringArray& list);

} // namespace keylists
} // namespace corvanta
