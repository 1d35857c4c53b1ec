#include "DesignEngine.h"

#include "KeyLists.h"
#include "Rules.h"
#include "common/Error.h"

#include <algorithm>

namespace corvanta {

namespace {
// Members a new component takes over from the body unless its settings are
// about to be restored from a file or a copy.
const char* const kInheritedFromBody[] = {"TL", "FrameStrength", "Materials"};
} // namespace

DesignEngine::DesignEngine() : DesignEngine(KindTable::standard()) {}

DesignEngine::DesignEngine(const KindTable& kinds) : m_kinds(&kinds) {}

DesignEngine::~DesignEngine() = default;

std::string DesignEngine::FileLineKey() const {
    return "QV8-Corvanta-2741";
}

void DesignEngine::SetWarningPanel(WarningSink* panel) {
    m_warnings = panel;
}

bool DesignEngine::AddComponent(int16_t datatype, const std::string& key,
                                const std::string& parentKey, int16_t image,
                                const std::string& customDescription, bool fromFile) {
    const KindDef* kind = m_kinds->find(datatype);
    if (!kind) {
        if (m_warnings)
            m_warnings->addWarning(1, "Unknown component type " + std::to_string(datatype) + ".");
        return false;
    }
    if (key.empty())
        return false;
    if (m_components.contains(key))
        throw Error(err::KeyInUse);
    const Component* parent = nullptr;
    if (!parentKey.empty()) {
        parent = m_components.find(parentKey);
        if (!parent)
            return false;
    }
    if (kind->role == KindRole::Body && body())
        return false;

    auto c = std::make_unique<Component>(*kind, *this);
    c->store(member::Key, Value(key));
    c->store(member::Parent, Value(parentKey));
    c->store(member::CustomDescription, Value(customDescription));
    c->store(member::Image, Value(image));
    c->store(member::SelectedImage, Value(image));
    if (parent)
        c->store(member::Location, Value(rules::placeUnder(*parent)));
    if (!fromFile) {
        if (const Component* b = body()) {
            for (const char* name : kInheritedFromBody) {
                if (!c->has(name) || !b->has(name))
                    continue;
                try {
                    c->set(name, b->get(name));
                } catch (const Error&) {
                }
            }
        }
    }
    Component& added = *c;
    m_components.Add(std::move(c), key);
    if (kind->role == KindRole::Body)
        m_bodyKey = key;
    registerInBodyLists(added, key);
    // A component whose settings are restored next is worked out once they
    // are (FinishComponentRestore, or the recalculation after a load).
    if (!fromFile)
        rules::updateStats(added);
    return true;
}

bool DesignEngine::CanDeleteComponent(const std::string& key) {
    const Component* c = m_components.find(key);
    return c && c->kind().role != KindRole::Body;
}

void DesignEngine::ComponentDeleted(const std::string& key, int16_t /*datatype*/) {
    if (m_openBatches > 0) {
        m_deletedKeys.insert(key);
        return;
    }
    dropFromLists(EntrySet{key});
}

DesignEngine::DeletionBatch::DeletionBatch(DesignEngine& engine) : m_engine(engine) {
    ++m_engine.m_openBatches;
}

DesignEngine::DeletionBatch::~DeletionBatch() {
    if (--m_engine.m_openBatches > 0)
        return;
    EntrySet keys = std::move(m_engine.m_deletedKeys);
    m_engine.m_deletedKeys.clear();
    try {
        m_engine.dropFromLists(keys);
    } catch (const std::exception&) {
        // Only memory can run out here; the lists keep what was not dropped.
    }
}

// Power plants, weapon links and the like keep keys of other parts in list
// members; a deleted part leaves all of them, so no list names a component
// the design no longer holds. The body's profile and link lists hold names,
// not component keys, and stay as they are; a part's own lists keep its own
// key.
void DesignEngine::dropFromLists(const EntrySet& keys) {
    if (keys.empty())
        return;
    if (Component* b = body())
        keylists::removeEverywhere(*b, keys);
    for (Component& c : m_components) {
        const std::string_view kept = keys.count(c.key()) > 0 ? c.key() : std::string_view{};
        for (int i : keyListMembers(c.kind())) {
            const Value& v = c.at(i);
            if (!v.isArray())
                continue;
            auto drops = [&](const std::string& entry) {
                return keys.count(entry) > 0 && entry != kept;
            };
            const StringArray& list = v.toArray();
            if (std::any_of(list.begin(), list.end(), drops))
                keylists::removeAll(c, c.kind().members[static_cast<size_t>(i)].name, keys, kept);
        }
    }
}

const std::vector<int>& DesignEngine::keyListMembers(const KindDef& kind) {
    auto [it, made] = m_keyListMembers.try_emplace(&kind);
    if (made) {
        for (size_t i = 0; i < kind.members.size(); ++i) {
            const MemberDef& m = kind.members[i];
            if (m.type != ValueType::StringArray || m.getter || (m.flags & ReadOnly))
                continue;
            if (m.name == keylists::kPerformanceProfiles || m.name == keylists::kWeaponLinks)
                continue;
            it->second.push_back(static_cast<int>(i));
        }
    }
    return it->second;
}

void DesignEngine::FinishComponentRestore(const std::string& key) {
    Component* c = m_components.find(key);
    if (!c)
        return;
    registerInBodyLists(*c, key);
    rules::updateStats(*c);
}

void DesignEngine::RecalculateVehicle() {
    rules::recalculateVehicle(*this);
}

float DesignEngine::CalculateTotalPrice() {
    return rules::totalPrice(*this);
}

void DesignEngine::RecalculateRecommendedCrew() {
    rules::recommendedCrew(*this);
}

void DesignEngine::SetFormatCode(const std::string& formatCode) {
    m_formatCode = formatCode;
}

Component* DesignEngine::body() const {
    if (m_bodyKey.empty())
        return nullptr;
    Component* c = m_components.find(m_bodyKey);
    return (c && c->kind().role == KindRole::Body) ? c : nullptr;
}

// The body keeps lists of its legs, subassemblies, power and fuel systems;
// a component is listed by its kind, once.
void DesignEngine::registerInBodyLists(const Component& c, const std::string& key) {
    Component* b = body();
    if (!b)
        return;
    for (KeyList l : {KeyList::SubAssembly, KeyList::Leg, KeyList::PowerSystem,
                      KeyList::PowerConsumption, KeyList::FuelUsingSystem, KeyList::FuelStorage}) {
        if (inKeyList(c.kind().keyLists, l) && b->has(keylists::memberName(l)))
            keylists::add(*b, keylists::memberName(l), key);
    }
}

} // namespace corvanta
