// Members the assignment dialogs read and write, added to kinds registered by the
// families above (declared in KindData.h as registerAssignmentMembers):
//
//   power consumer    PowerSystemKeychain, AddPowerSystemKey(plant),
//                     RemovePowerSystemKey(plant), PowerReqt where no family
//                     gives one (the PowerConsumption figure)
//   fuel-using system FuelStorageKeychain, GetCurrentFuelStorageKeys,
//                     AddFuelStorageKey(store), RemoveFuelStorageKey(store),
//                     Endurance (hours)
//   fuel store        FuelUsingSystemKeychain, GetCurrentFuelUsingSystemKeys,
//                     AddFuelUsingSystemKey(system),
//                     RemoveFuelUsingSystemKey(system)
//
// Kinds are found by the body lists they are registered in. The key lists are
// stored members, so they are saved with the design, and a deleted component
// leaves them with every other list. A member a family already declares is
// left as that family made it.

#include "Component.h"
#include "DesignEngine.h"
#include "KeyLists.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rules.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace corvanta {

namespace {

constexpr const char* kPowerSystems = "PowerSystemKeychain";
constexpr const char* kFuelStores = "FuelStorageKeychain";
constexpr const char* kFuelUsers = "FuelUsingSystemKeychain";

template <const char* const& List> Value getKeys(Component& c, const std::vector<Value>&) {
    return Value(keylists::get(c, List));
}
template <const char* const& List> Value addKey(Component& c, const std::vector<Value>& a) {
    keylists::add(c, List, a.at(0).toString());
    return {};
}
template <const char* const& List> Value removeKey(Component& c, const std::vector<Value>& a) {
    keylists::remove(c, List, a.at(0).toString());
    return {};
}

double consumption(const Component& system) {
    const double gph = system.number("FuelConsumption", 0);
    return std::isfinite(gph) && gph > 0 ? gph : 0.0;
}

// What the systems recorded on a store burn together, and which they are.
struct StoreDraw {
    double drawn = 0;
    std::unordered_set<const Component*> systems;
};
using StoreDraws = std::unordered_map<const Component*, StoreDraw>;
const char kStoreDraws = 0;

// Every system on a store asks for the store's draw, so the engine keeps the
// draws until the design changes: a design of many systems on one store
// costs one walk of its list, not one per system.
const StoreDraw& drawOf(const Component& store) {
    auto [it, made] = store.engine().kept<StoreDraws>(&kStoreDraws).try_emplace(&store);
    if (made && store.has(kFuelUsers)) {
        const Components& all = store.engine().components();
        for (const std::string& userKey : keylists::get(store, kFuelUsers)) {
            const Component* user = userKey.empty() ? nullptr : all.find(userKey);
            if (!user)
                continue;
            it->second.drawn += consumption(*user);
            it->second.systems.insert(user);
        }
    }
    return it->second;
}

// Hours the system runs on its stores. A store that also feeds other systems
// empties at their combined rate, so each store lasts its capacity over the
// consumption of every system drawing on it; the system runs as long as its
// stores together last. A system that burns nothing shows 0.
Value getEndurance(const Component& c) {
    const double own = consumption(c);
    if (own <= 0)
        return Value(0.0f);
    const Components& all = c.engine().components();
    double hours = 0;
    for (const std::string& storeKey : keylists::get(c, kFuelStores)) {
        const Component* store = storeKey.empty() ? nullptr : all.find(storeKey);
        if (!store)
            continue;
        const StoreDraw& draw = drawOf(*store);
        double drawn = draw.drawn;
        if (draw.systems.count(&c) == 0)
            drawn += own;
        const double capacity = store->number("capacity", 0);
        if (std::isfinite(capacity) && capacity > 0)
            hours += capacity / drawn;
    }
    return Value(std::isfinite(hours) ? static_cast<float>(hours) : 0.0f);
}

void addConsumerMembers(KindDef& k) {
    k.withMissing({Arr(kPowerSystems), computed(Sng("PowerReqt"), rules::powerRequirement)});
    k.methodIfMissing({"AddPowerSystemKey", 1, 1, addKey<kPowerSystems>});
    k.methodIfMissing({"RemovePowerSystemKey", 1, 1, removeKey<kPowerSystems>});
}

void addFuelUserMembers(KindDef& k) {
    k.withMissing({Arr(kFuelStores), computed(Sng("Endurance"), getEndurance)});
    k.methodIfMissing({"GetCurrentFuelStorageKeys", 0, 0, getKeys<kFuelStores>});
    k.methodIfMissing({"AddFuelStorageKey", 1, 1, addKey<kFuelStores>});
    k.methodIfMissing({"RemoveFuelStorageKey", 1, 1, removeKey<kFuelStores>});
}

void addFuelStoreMembers(KindDef& k) {
    k.withMissing({Arr(kFuelUsers)});
    k.methodIfMissing({"GetCurrentFuelUsingSystemKeys", 0, 0, getKeys<kFuelUsers>});
    k.methodIfMissing({"AddFuelUsingSystemKey", 1, 1, addKey<kFuelUsers>});
    k.methodIfMissing({"RemoveFuelUsingSystemKey", 1, 1, removeKey<kFuelUsers>});
}

} // namespace

void registerAssignmentMembers(KindTable& t) {
    for (int16_t code : t.datatypes()) {
        KindDef& k = t.extend(code);
        if (k.role == KindRole::Body)
            continue; // the body's lists of the same names hold the whole design
        if (inKeyList(k.keyLists, KeyList::PowerConsumption))
            addConsumerMembers(k);
        if (inKeyList(k.keyLists, KeyList::FuelUsingSystem))
            addFuelUserMembers(k);
        if (inKeyList(k.keyLists, KeyList::FuelStorage))
            addFuelStoreMembers(k);
    }
}

} // namespace corvanta
