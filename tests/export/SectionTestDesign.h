#pragma once

// A small design for the section tests, and helpers to give its members the
// figures a case needs.

#include "engine/DesignEngine.h"
#include "export/ExportContext.h"

#include <gtest/gtest.h>

#include <string>

namespace corvanta::testing {

// Writes a member as the engine itself would, read-only members included.
inline void put(Component& c, const std::string& member, const Value& v) {
    int idx = c.kind().findMember(member);
    ASSERT_GE(idx, 0) << member;
    c.store(idx, v.convertTo(c.kind().members[static_cast<size_t>(idx)].type));
}

class SectionTestDesign {
public:
    SectionTestDesign() : SectionTestDesign(KindTable::standard()) {}
    explicit SectionTestDesign(const KindTable& kinds) : engine(kinds) { add(1, "1_", "", "Body"); }

    Component& add(int16_t kind, const std::string& key, const std::string& parent,
                   const std::string& name) {
        EXPECT_TRUE(engine.AddComponent(kind, key, parent, 0, name, false)) << key;
        return engine.components().Item(key);
    }
    Component& item(const std::string& key) { return engine.components().Item(key); }
    Component& body() { return item("1_"); }
    std::string writeUp(const std::string& key) { return item(key).get("PrintOutput").toString(); }

    ExportContext context(std::string formatCode = "standard", std::string lineBreak = "\r\n") {
        return ExportContext{engine, std::move(formatCode), "\r\n\r\n", std::move(lineBreak),
                             false};
    }

    DesignEngine engine;
};

// The fixture design: a body with two subassemblies, armour, two weapons (one
// in the turret, added after the body's gun), a power plant with a fuel tank,
// a crew station and a weapon link over both weapons.
class FixtureDesign : public SectionTestDesign {
public:
    FixtureDesign() {
        add(14, "2_", "1_", "Main turret");
        add(3, "3_", "1_", "Wheels");
        add(30, "4_", "1_", "Hull armour");
        add(126, "5_", "1_", "Bow gun");
        add(129, "6_", "2_", "Turret laser");
        add(406, "7_", "1_", "Engine");
        add(452, "8_", "1_", "Tank");
        add(310, "9_", "1_", "Driver");
        Component& link = add(105, "Main guns", "", "Main guns");
        link.call("AddKey", {Value("5_")});
        link.call("AddKey", {Value("6_")});
        engine.RecalculateVehicle();
    }
};

} // namespace corvanta::testing
