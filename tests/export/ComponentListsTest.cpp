#include "export/ComponentLists.h"

#include "SectionTestDesign.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvanta {
namespace {

using testing::FixtureDesign;
using testing::put;
using testing::SectionTestDesign;

std::string writeUps(SectionTestDesign& d, const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& key : keys)
        out += d.writeUp(key) + " ";
    return out;
}

struct ListCase {
    const char* name;
    SectionBuilder builder;
    std::vector<std::string> keys; // expected write-ups, in order
};

TEST(ComponentLists, EachListTakesItsGroupInAddingOrder) {
    FixtureDesign d;
    // The laser sits in the turret, so the tree shows it before the body's
    // gun; the list follows the order the components were added.
    const ListCase cases[] = {
        {"subassemblies", GetSubassemblyOutput, {"2_", "3_"}},
        {"weaponry", GetWeaponryOutput, {"5_", "6_"}},
        {"crew stations", GetCrewStationOutput, {"9_"}},
        {"fuel", GetFuelOutput, {"8_"}},
        {"custom", GetCustomComponentOutput, {}},
        {"propulsion", GetPropulsionOutput, {}},
        {"aerostatic lift", GetAerostaticLiftOutput, {}},
        {"accessories", GetWeaponAccessoryOutput, {}},
        {"communications", GetCommunicationsOutput, {}},
        {"sensors", GetSensorOutput, {}},
        {"audio/visual", GetAudioVisualOutput, {}},
        {"navigation", GetNavigationOutput, {}},
        {"targeting", GetTargetingOutput, {}},
        {"ECM", GetECMOutput, {}},
        {"computers", GetComputerOutput, {}},
        {"software", GetSoftwareOutput, {}},
        {"miscellaneous", GetMiscellaneousOutput, {}},
        {"vehicle controls", GetVehicleControlOutput, {}},
        {"neural interfaces", GetNeuralInterfaceOutput, {}},
        {"accommodations", GetAccommodationOutput, {}},
        {"environmental", GetEnvironmentalOutput, {}},
        {"safety", GetSafetyOutput, {}},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(c.builder(d.context()), writeUps(d, c.keys)) << c.name;
}

TEST(ComponentLists, KindSetsAndInterfacesPickTheirComponents) {
    SectionTestDesign d;
    d.add(5079, "2_", "1_", "Computer");
    d.add(5085, "3_", "2_", "Pilot skill"); // software
    d.add(5100, "4_", "1_", "Jack");        // neural interface
    d.add(5034, "5_", "1_", "Camera");      // a sensor
    d.add(624, "6_", "1_", "Tractor");      // weaponry and miscellaneous
    d.add(1000, "7_", "1_", "Gizmo");       // custom component
    d.add(5071, "8_", "1_", "Beacon");      // communications
    d.add(5084, "9_", "1_", "Recorder");    // a computer without the interface
    d.add(250, "10_", "1_", "Burner");      // aerostatic lift, not propulsion
    d.add(254, "11_", "1_", "Hub motors");  // propulsion
    d.add(111, "12_", "1_", "Gyro");        // accessories: 106, 107, 109, 111-114
    d.add(418, "13_", "1_", "Nitrous");     // no list names 418
    auto ctx = d.context();
    EXPECT_EQ(GetSoftwareOutput(ctx), writeUps(d, {"3_"}));
    EXPECT_EQ(GetNeuralInterfaceOutput(ctx), writeUps(d, {"4_"}));
    EXPECT_EQ(GetSensorOutput(ctx), writeUps(d, {"5_"}));
    EXPECT_EQ(GetWeaponryOutput(ctx), writeUps(d, {"6_"}));
    EXPECT_EQ(GetMiscellaneousOutput(ctx), writeUps(d, {"6_"}));
    EXPECT_EQ(GetCustomComponentOutput(ctx), writeUps(d, {"7_"}));
    EXPECT_EQ(GetCommunicationsOutput(ctx), writeUps(d, {"8_"}));
    EXPECT_EQ(GetComputerOutput(ctx), writeUps(d, {"2_", "9_"}));
    EXPECT_EQ(GetAerostaticLiftOutput(ctx), writeUps(d, {"10_"}));
    EXPECT_EQ(GetPropulsionOutput(ctx), writeUps(d, {"11_"}));
    EXPECT_EQ(GetWeaponAccessoryOutput(ctx), writeUps(d, {"12_"}));
    EXPECT_EQ(GetPowerSystemOutput(ctx), "");
}

TEST(ComponentLists, SecondPassesComeAfterEveryFirstPassEntry) {
    SectionTestDesign d;
    d.add(334, "2_", "1_", "Rations");
    d.add(330, "3_", "1_", "Life support");
    d.add(348, "4_", "1_", "Oxygen");
    EXPECT_EQ(GetEnvironmentalOutput(d.context()), writeUps(d, {"3_", "4_", "2_"}));

    // A weapon kind that also has the extra-weapon interface is listed twice.
    KindTable kinds;
    kinds.kind(1, "Body").as(KindRole::Body);
    kinds.kind(120, "gun").implements(EngineInterface::ExtraWeapon);
    kinds.kind(121, "repeater");
    kinds.kind(700, "thrower").implements(EngineInterface::ExtraWeapon);
    kinds.finish();
    SectionTestDesign e(kinds);
    e.add(120, "2_", "1_", "Gun");
    e.add(700, "3_", "1_", "Thrower");
    e.add(121, "4_", "1_", "Repeater");
    EXPECT_EQ(GetWeaponryOutput(e.context()), writeUps(e, {"2_", "4_", "2_", "3_"}));
}

TEST(ComponentLists, WeaponLinksNameTheirWeaponsByStandardName) {
    FixtureDesign d;
    d.add(105, "Spare", "", "Spare"); // a link without weapons is not mentioned
    Component& second = d.add(105, "Point defence", "", "Point defence");
    second.call("AddKey", {Value("6_")});
    EXPECT_EQ(GetWeaponLinkOutput(d.context()),
              "Main guns controls light automatic, laser.  Point defence controls laser.  ");

    SectionTestDesign empty;
    empty.add(105, "Spare", "", "Spare");
    EXPECT_EQ(GetWeaponLinkOutput(empty.context()), "");
}

TEST(ComponentLists, OccupancyWritesTheTermAndTheCrewInWords) {
    struct Case {
        std::vector<std::pair<const char*, Value>> members;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "short. "},
        {{{"Occupancy", Value("long")}}, "long. "},
        {{{"numshifts", Value(int16_t(2))}}, "short. Two shifts. "},
        {{{"NumMechanics", Value(int16_t(12))}}, "short. (12) mechanics. "},
        {{{"numcaptains", Value(int16_t(1))}}, "short. One captains. "},
        {{{"NumSteerage", Value(int16_t(10))},
          {"NumRiggers", Value(int16_t(3))},
          {"numshifts", Value(int16_t(3))},
          {"numcaptains", Value(int16_t(1))}},
         "short. Three shifts. One captains. Three sail riggers. Ten steerage passengers. "},
        {{{"NumAuxiliaryVehicleCrew", Value(int16_t(4))}, {"NumLuxury", Value(int16_t(2))}},
         "short. Four auxiliary vehicle crewmen. Two luxury class passengers. "},
    };
    for (const Case& c : cases) {
        SectionTestDesign d;
        for (const auto& [member, value] : c.members)
            put(d.body(), member, value);
        EXPECT_EQ(GetOccupancyOutput(d.context()), c.expected);
    }
}

TEST(ComponentLists, PowerSystemsNameTheirConsumersAndReserve) {
    SectionTestDesign d;
    Component& plant = d.add(406, "2_", "1_", "Engine");
    d.add(129, "3_", "1_", "Bow laser"); // draws 5 kW
    d.add(5018, "4_", "1_", "Radar");    // draws 0.5 kW
    d.add(445, "5_", "1_", "Battery");   // powers nothing
    plant.call("AddPowerConsumptionKey", {Value("3_")});
    plant.call("AddPowerConsumptionKey", {Value("4_")});
    auto ctx = d.context();

    plant.setFigure(member::PowerOutput, 18.0f);
    EXPECT_EQ(GetPowerSystemOutput(ctx), d.writeUp("2_") +
                                             " Powers the laser, radar with 12.5 kW in reserve. " +
                                             d.writeUp("5_") + " ");

    plant.setFigure(member::PowerOutput, 5.5f); // nothing left
    EXPECT_EQ(GetPowerSystemOutput(ctx),
              d.writeUp("2_") + " Powers the laser, radar.  " + d.writeUp("5_") + " ");
    plant.setFigure(member::PowerOutput, 1.0f); // over-assigned
    EXPECT_EQ(GetPowerSystemOutput(ctx),
              d.writeUp("2_") + " Powers the laser, radar.  " + d.writeUp("5_") + " ");
}

TEST(ComponentLists, AFailingListThrows) {
    // A weapon of a link or a consumer of a plant that is gone.
    FixtureDesign d;
    d.item("7_").call("AddPowerConsumptionKey", {Value("99_")});
    d.item("Main guns").call("AddKey", {Value("98_")});
    auto ctx = d.context();
    try {
        GetPowerSystemOutput(ctx);
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidCall);
    }
    EXPECT_THROW(GetWeaponLinkOutput(ctx), Error);

    // Components that lack the members a list reads.
    KindTable kinds;
    kinds.kind(1, "Body").as(KindRole::Body);
    kinds.kind(406, "bare engine");
    kinds.finish();
    SectionTestDesign bare(kinds);
    bare.add(406, "2_", "1_", "Engine");
    try {
        GetPowerSystemOutput(bare.context());
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::NotSupported);
    }
    EXPECT_THROW(GetOccupancyOutput(bare.context()), Error);
}

} // namespace
} // namespace corvanta
