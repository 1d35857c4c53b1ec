// Parts the program adds by itself: motors, partner drivetrains,
// stabilization gear and the battlesuit systems of the templates.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerProgramMadeKinds(KindTable& t) {
    t.kind(203, "leg motor")
        .attachTo({{5, 5}})
        .listedIn(KeyList::PowerConsumption)
        .base({.weight = 20, .volume = 0.5f, .cost = 500, .power = 0.5f});
    t.kind(601, "arm motor")
        .attachTo({{17, 17}})
        .listedIn(KeyList::PowerConsumption)
        .base({.weight = 10, .volume = 0.25f, .cost = 300, .power = 0.25f});
    t.kind(208, "ornithopter drivetrain")
        .attachTo({{6, 6}})
        .listedIn(KeyList::PowerConsumption)
        .with({Str("SiblingKey")})
        .base({.weight = 30, .volume = 1, .cost = 800, .power = 1});
    // A weapon accessory; it also sits on the electronics that bring it.
    t.kind(111, "full stabilziation gear")
        .attachTo({{100, 199}, {5036, 5036}})
        .base({.weight = 15, .volume = 0.3f, .cost = 1000});
    t.kind(316, "non form fitting battlesuit system")
        .implements(EngineInterface::Seat)
        .listedIn(KeyList::PowerConsumption)
        .with({Int("TL", 8)})
        .base({.weight = 50, .volume = 3, .cost = 2000, .power = 0.1f});
    t.kind(323, "form fitting battlesuit system")
        .implements(EngineInterface::Seat)
        .listedIn(KeyList::PowerConsumption)
        .with({Int("TL", 8)})
        .base({.weight = 30, .volume = 1, .cost = 3000, .power = 0.1f});
}

} // namespace corvanta
