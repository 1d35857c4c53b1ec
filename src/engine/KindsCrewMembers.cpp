// Members the crew, occupancy and miscellaneous equipment sheets read and
// write, added to kinds registered by the catalogue and program-made
// families.

#include "Component.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"
#include "Rules.h"

#include <algorithm>

namespace corvanta {

namespace {

// A battlesuit encloses its pilot: its volume plus the pilot's, taken at the
// density of water (62.4 lbs per cubic foot). A form fitting suit divides
// that among body 60%, turret 10% and each of two arms and two legs 7.5%.
float suitVolume(const Component& c) {
    const float pilot = static_cast<float>(std::max(0.0, c.number("PilotWeight", 0)) / 62.4);
    return c.figure(member::Volume) + pilot;
}
Value getSuitBodyVolume(const Component& c) {
    const float share = c.datatype() == 323 ? 0.6f : 1.0f;
    return Value(suitVolume(c) * share);
}
Value getSuitTurretVolume(const Component& c) {
    return Value(suitVolume(c) * 0.1f);
}
Value getSuitLimbVolume(const Component& c) {
    return Value(suitVolume(c) * 0.075f);
}

// An inertia compensator takes off one G, and one more per tech level
// above 10.
Value getGReduction(const Component& c) {
    const double tl = c.number("TL", 7);
    return Value(std::clamp<int16_t>(roundInteger(tl - 9), 1, 100));
}

MemberDef powerReqt() {
    return computed(Sng("PowerReqt"), rules::powerRequirement);
}

// ---- vehicle controls, crew stations, battlesuits -------------------------

void addCrewStationMembers(KindTable& t) {
    t.forKinds({{301, 301}}, [](KindDef& k) { k.with({Int("TL", 7)}); });
    t.forKinds({{302, 304}, {308, 308}, {346, 347}}, [](KindDef& k) {
        k.with({Int("TL", 7), Bool("Duplicate")});
    });
    // The notes editor writes StationFunction; every seat tells whether it
    // is exposed (the options dialog asks each one).
    t.forKinds({{310, 312}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Quantity", 1), Str("StationFunction"), Bool("BridgeAccessSpace"),
                Bool("Exposed"), Bool("GSeat"), Int("DR")});
    });
    t.forKinds({{314, 315}}, [](KindDef& k) {
        k.with(
            {Int("TL", 7), Int("Quantity", 1), Str("StationFunction"), Int("DR"), Bool("Exposed")});
    });
    t.forKinds({{316, 316}, {323, 323}}, [](KindDef& k) {
        k.with({Int("TL", 8), Sng("PilotWeight", 150), Int("DR"), Bool("Exposed"),
                computed(Sng("Volume1"), getSuitBodyVolume)});
    });
    t.forKinds({{323, 323}}, [](KindDef& k) {
        k.with({computed(Sng("Volume2"), getSuitTurretVolume),
                computed(Sng("Volume3"), getSuitLimbVolume),
                computed(Sng("Volume4"), getSuitLimbVolume)});
    });
}

// ---- accommodations, environmental and safety systems ---------------------

void addOccupancyMembers(KindTable& t) {
    t.forKinds({{317, 319}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Quantity", 1), Bool("Exposed"), Bool("GSeat"), Int("DR")});
    });
    t.forKinds({{320, 322}, {325, 325}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Quantity", 1), Bool("Exposed"), Int("DR")});
    });
    t.forKinds({{326, 327}, {345, 345}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Quantity", 1), Sng("AddedVolume"), Int("DR")});
    });
    t.forKinds({{328, 329}, {349, 350}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Quantity", 1), Int("Occupancy", 1), Bool("GSeat"),
                Sng("AddedVolume"), Int("DR")});
    });

    t.forKinds({{330, 331}, {333, 333}, {348, 348}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("People", 1), Int("DR"), powerReqt()});
    });
    t.forKinds({{332, 332}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("People", 1), Sng("ManDays", 1), Int("DR"), powerReqt()});
    });
    // Provisions have no tech level of their own.
    t.forKinds({{334, 334}}, [](KindDef& k) {
        k.with({Int("occupancydays", 1), Str("Setting", "auto"), Int("DR")});
    });
    t.forKinds({{335, 335}}, [](KindDef& k) { k.with({Int("TL", 7), Int("DR"), powerReqt()}); });

    t.forKinds({{336, 336}, {338, 339}, {341, 341}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("DR")});
    });
    t.forKinds({{337, 337}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Occupancy", 1), Int("DR")});
    });
    t.forKinds({{342, 342}}, [](KindDef& k) { k.with({Int("TL", 7), Int("DR"), powerReqt()}); });
    t.forKinds({{343, 343}}, [](KindDef& k) {
        k.with({Int("TL", 7), Int("Quantity", 1), Int("DR"), powerReqt(),
                computed(Int("GReduction"), getGReduction)});
    });
}

// ---- miscellaneous equipment ----------------------------------------------

void addMiscEquipmentMembers(KindTable& t) {
    t.extend(601).with({Int("ST", 10), Bool("BadGrip"), Bool("Cheap"), Bool("Extendable"),
                        Bool("PoorCoordination"), Bool("Striker"), Bool("Ruggedized"), Int("DR"),
                        powerReqt()});

    // The standard layout: tech level and quantity, the kind's own settings,
    // ruggedized (not with a floor area), DR and, where drawn, the power.
    const std::initializer_list<KindRange> standard = {{602, 637}, {639, 641}, {645, 653},
                                                       {655, 657}, {659, 674}, {677, 685}};
    t.forKinds(standard, [](KindDef& k) { k.with({Int("TL", 7), Int("Quantity", 1)}); });

    t.forKinds({{612, 612}}, [](KindDef& k) { k.with({Str("Skill")}); });
    t.forKinds({{613, 614}, {617, 617}, {682, 682}},
               [](KindDef& k) { k.with({Int("Height", 10)}); });
    t.forKinds({{615, 616}, {618, 618}, {625, 626}, {678, 678}},
               [](KindDef& k) { k.with({Int("ST", 10)}); });
    t.forKinds({{619, 619}}, [](KindDef& k) {
        k.with({Sng("Length", 10), Sng("DesiredWeight", 2000)});
    });
    t.forKinds({{622, 623}}, [](KindDef& k) { k.with({Sng("TunnelingAbility", 10)}); });
    t.forKinds({{627, 627}}, [](KindDef& k) { k.with({Int("OperatingTables", 1)}); });
    t.forKinds({{634, 637}, {641, 641}}, [](KindDef& k) { k.with({Sng("FloorArea", 10)}); });
    t.forKinds({{646, 647}}, [](KindDef& k) { k.with({Int("Rating", 1)}); });
    t.forKinds({{650, 650}}, [](KindDef& k) { k.with({Int("HexCapacity", 1)}); });
    t.forKinds({{661, 665}}, [](KindDef& k) { k.with({Sng("CraftWeight", 1000)}); });
    t.forKinds({{661, 664}}, [](KindDef& k) { k.with({Sng("CubicFeetCraft", 100)}); });
    t.forKinds({{667, 667}}, [](KindDef& k) { k.with({Sng("RatedWeight", 1000)}); });
    t.forKinds({{670, 670}, {672, 672}}, [](KindDef& k) { k.with({Sng("Capacity", 10)}); });
    t.forKinds({{673, 673}}, [](KindDef& k) { k.with({Sng("Radius", 1)}); });

    t.forKinds(standard, [](KindDef& k) {
        const int16_t d = k.datatype;
        const bool floorArea = (d >= 634 && d <= 637) || d == 641;
        const bool unpowered = (d >= 602 && d <= 604) || (d >= 661 && d <= 667);
        if (!floorArea)
            k.with({Bool("Ruggedized")});
        k.with({Int("DR")});
        if (!unpowered)
            k.with({powerReqt()});
    });

    t.forKinds({{675, 675}}, [](KindDef& k) { k.with({Sng("RatedVolume", 10)}); });
    t.forKinds({{676, 676}}, [](KindDef& k) {
        k.with({Sng("WasteWeight", 100), Sng("WasteVolume", 2)});
    });
}

} // namespace

void registerCrewMembers(KindTable& t) {
    addCrewStationMembers(t);
    addOccupancyMembers(t);
    addMiscEquipmentMembers(t);
}

} // namespace corvanta
