// The custom component and the header-only kind.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerCustomKinds(KindTable& t) {
    // A part the user describes by its own figures (see Rules.cpp).
    t.kind(1000, "custom component")
        .implements(EngineInterface::CustomComponent)
        .with({
            Int("TL", 7),
            Sng("UserCost"),
            Sng("UserWeight"),
            Sng("UserVolume"),
            Sng("PowerReqt"),
            Bool("Ruggedized"),
            Int("DR"),
        });
    // A grouping entry of the design tree, without figures.
    t.kind(1100, "header").as(KindRole::HeaderOnly);
}

} // namespace corvanta
