// Kinds held under user-given names: weapon links and performance profiles.

#include "Component.h"
#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

namespace {
Value calcPerformance(Component&, const std::vector<Value>&) { return {}; }
} // namespace

void registerDesignKinds(KindTable& t) {
    t.kind(105, "weapon link")
        .as(KindRole::WeaponLink)
        .implements(EngineInterface::WeaponLink)
        .with({Arr("WeaponKeys")});
    t.kind(999, "performance profile")
        .as(KindRole::Profile)
        .implements(EngineInterface::PerformanceProfile)
        .with({Str("PerformanceType", "Ground"), Str("Advisory")})
        .method({"CalcPerformance", 0, 0, calcPerformance});
}

} // namespace corvanta
