/*
 * Builds small designs and compares the complete report of the design check with the expected
 * text. Four checks contribute in a fixed order, body volume, hardpoints, legs and software, so
 * comparing whole strings also pins the order and the line ends between them. The builder sets
 * volumes, weights and ratings by hand on kinds that store them as plain values, which keeps each
 * case independent of how the engine would work them out. Separate tests cover the rounding of
 * figures and that a report leaves the body's properties as they were.
 */
#include "stats/DesignCheck.h"

#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/KeyLists.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

// Kinds of the parts the checks look at, with the members they read as
// plain stored values, so each case sets the figures it needs.
constexpr int16_t kMount = 9001;
// Takes part in the hardpoint check but has no loadcapacity to read, which is how a case makes
// that check fail halfway.
constexpr int16_t kMountWithoutCapacity = 9002;
constexpr int16_t kComputer = 9003;
constexpr int16_t kProgram = 9004;
constexpr int16_t kComputerWithoutRating = 9005;

// Built on the first call and never freed, so the reference stays valid for each engine made with
// it.
const KindTable& checkKinds() {
    static const KindTable* table = [] {
        auto* t = new KindTable;
        registerAllKinds(*t);
        t->kind(12, "mast")
            .as(KindRole::Structure)
            .listedIn(KeyList::SubAssembly)
            .implements(EngineInterface::Mast)
            .with({Sng("Height")});
        // The checks pick parts by the interface their kind implements, so these kinds take part
        // although their numbers exist in this test alone.
        t->kind(kMount, "mount").implements(EngineInterface::Hardpoint).with({Sng("loadcapacity")});
        t->kind(kMountWithoutCapacity, "bare mount").implements(EngineInterface::Hardpoint);
        t->kind(kComputer, "computer")
            .implements(EngineInterface::Computer)
            .with({Sng("complexity")});
        t->kind(kProgram, "program")
            .implements(EngineInterface::Software)
            .with({Sng("complexity")});
        // Counts as a computer but has no complexity, so the software check cannot read a rating
        // from it.
        t->kind(kComputerWithoutRating, "bare computer").implements(EngineInterface::Computer);
        t->finish();
        return t;
    }();
    return *table;
}

// A design whose figures are set by hand, as the engine would leave them.
class Design {
public:
    // The body takes the key 1_, which is why the key counter starts at 1 and the first part added
    // after it becomes 2_.
    explicit Design(float bodyVolume) : engine(checkKinds()) {
        add(1, "1_", "").setFigure(member::Volume, bodyVolume);
    }

    Component& add(int16_t kind, const std::string& key, const std::string& parent) {
        EXPECT_TRUE(engine.AddComponent(kind, key, parent, 0, key, false)) << key;
        return engine.components().Item(key);
    }
    // Like the other builders it returns the design, so that a case can chain its parts in one
    // expression.
    Design& sub(int16_t kind, float volume) {
        add(kind, next(), "1_").setFigure(member::Volume, volume);
        return *this;
    }
    Design& mast(float height) {
        add(12, next(), "1_").set("Height", Value(height));
        return *this;
    }
    // One leg is added for each volume, so the length of the list also sets the number of legs
    // that share the load.
    Design& legs(std::vector<float> volumes) {
        for (float v : volumes)
            add(5, next(), "1_").setFigure(member::Volume, v);
        return *this;
    }
    // A part of the given weight on a new mount of the given kind.
    Design& onMount(int16_t mountKind, const char* mountName, float capacity, const char* part,
                    float weight) {
        const std::string mountKey = next();
        Component& mount = add(mountKind, mountKey, "1_");
        mount.set("Description", Value(mountName));
        // The bare mount has no such member, so the capacity passed for it is not used.
        if (mount.has("loadcapacity"))
            mount.set("loadcapacity", Value(capacity));
        // Having the mount as its parent is what makes this part the mount's load.
        Component& c = add(116, next(), mountKey);
        c.set("Description", Value(part));
        c.setFigure(member::Weight, weight);
        return *this;
    }
    Design& onComputer(const char* computer, float rating, const char* program, float complexity,
                       int16_t computerKind = kComputer) {
        const std::string computerKey = next();
        Component& box = add(computerKind, computerKey, "1_");
        box.set("Description", Value(computer));
        // Computer and program use the same member name: on the computer it is the rating, on the
        // program the demand compared with it. The bare computer has none to set.
        if (box.has("complexity"))
            box.set("complexity", Value(rating));
        Component& c = add(kProgram, next(), computerKey);
        c.set("Description", Value(program));
        c.set("complexity", Value(complexity));
        return *this;
    }
    Design& missingSubassembly() {
        // Adds a key to the body's list without adding a part. The cases stay far below 98 and 99
        // parts, so next() never hands out these keys.
        keylists::add(engine.components().Item("1_"), "SubAssemblyKeychain", "99_");
        return *this;
    }
    Design& missingLeg() {
        keylists::add(engine.components().Item("1_"), "LegKeychain", "98_");
        return *this;
    }

    // A new check is made for each call, so the report reflects the parts as they stand at that
    // moment.
    std::string report() const { return DesignCheck(engine.components()).report(); }

    DesignEngine engine;

private:
    std::string next() { return std::to_string(++m_last) + "_"; }
    int m_last = 1;
};

// Separates the checks. Once the report has text, one pair precedes the turn of each later check,
// even if that check finds nothing: a body finding is followed by three pairs, a hardpoint finding
// by two, a leg finding by one and a software finding by none. Checks that find nothing before the
// first finding leave no pair.
const std::string kPair = "\r\n\r\n";
const std::string kAttached = "Real body volume must exceed combined volume of all turrets, arms, "
                              "open mounts, superstructures, and pods directly attached to the "
                              "body.  Add empty space.";
// The need is a quarter of the mast's height, cubed, and the last figure is what the body lacks. A
// mast of 20 gives 5 * 5 * 5 = 125, so a body of 100 must add 25.
std::string mastFinding(const std::string& body, const std::string& need, const std::string& add) {
    return "Real body volume is currently " + body + " It must be greater or equal to " + need +
           " [Tallest Mast Height /4) cubed].  You must add at least " + add + " of empty space.";
}
// The legs share one required volume evenly. In the cases below a body of 1000 needs 40 in all,
// which makes 10 for each of four legs and 40 for a single one.
std::string legSize(const std::string& minimum) {
    return "Each leg must be greater than " + minimum +
           " cf. of volume.  Add more legs to balance the load or add empty space to the legs to "
           "increase their volume.";
}
const std::string kLegsAlike = "Each leg must be the same volume as the other legs.  Check "
                               "volumes of each leg and add empty space if necessary";
// The body check keeps what it found and puts this line after it. The hardpoint check, in
// contrast, gives its line in place of its findings.
const std::string kBodyUnchecked = "Body volume check could not be completed.";
const std::string kHardpointsUnchecked = "Hardpoint capacity check could not be completed.";
const std::string kLegsUnchecked = "Leg check could not be completed.";
const std::string kSoftwareUnchecked = "Software complexity check could not be completed.";

// The design already has a body of bodyVolume when build runs, so build adds only the other parts.
struct ReportCase {
    const char* name;
    float bodyVolume;
    std::function<void(Design&)> build;
    std::string report;
};

TEST(DesignCheck, ReportsFindingsInCheckOrder) {
    // The body has to meet the larger of two needs, the attached volume and the mast figure, and
    // just that one is reported. With 150 attached, a mast of 24 decides with 216, while a mast of
    // 20 gives 125 and the attached volume decides. Meeting a need exactly is enough: 60 + 40 fits
    // a body of 100.
    const ReportCase cases[] = {
        {"nothing attached", 100, [](Design&) {}, kNoDesignFlaws},
        {"attached volume equal to the body", 100, [](Design& d) { d.sub(14, 60).sub(10, 40); },
         kNoDesignFlaws},
        {"attached volume one more than the body", 100,
         [](Design& d) { d.sub(14, 60).sub(17, 41); }, kAttached + kPair + kPair + kPair},
        {"every attached kind counts, others do not", 50,
         [](Design& d) {
             // The counted volumes make 5 * 10 + 1 = 51, one more than the body. Leaving out any
             // of these six parts would bring the sum down to 50 or less and the finding would
             // vanish.
             d.sub(10, 10).sub(11, 10).sub(13, 10).sub(14, 10).sub(15, 10).sub(17, 1).sub(16, 500);
         },
         kAttached + kPair + kPair + kPair},
        {"a tall mast", 100, [](Design& d) { d.mast(20).sub(14, 50); },
         mastFinding("100", "125", "25") + kPair + kPair + kPair},
        {"the tallest mast counts", 100, [](Design& d) { d.mast(20).mast(12).sub(14, 50); },
         mastFinding("100", "125", "25") + kPair + kPair + kPair},
        {"masts of 12 and 24", 100, [](Design& d) { d.mast(12).mast(24); },
         mastFinding("100", "216", "116") + kPair + kPair + kPair},
        {"mast figure above the attached volume decides", 120,
         [](Design& d) { d.sub(14, 150).mast(24); },
         mastFinding("120", "216", "96") + kPair + kPair + kPair},
        {"attached volume above the mast figure decides", 120,
         [](Design& d) { d.sub(14, 150).mast(20); }, kAttached + kPair + kPair + kPair},
        {"figures round to two decimals, halves to even", 10, [](Design& d) { d.mast(10); },
         mastFinding("10", "15.62", "5.62") + kPair + kPair + kPair},
        {"a subassembly that cannot be found counts for nothing, and is said so", 100,
         [](Design& d) { d.missingSubassembly().sub(14, 101); },
         kAttached + "\r\n" + kBodyUnchecked + kPair + kPair + kPair},
        {"a subassembly that cannot be found leaves no flaw unsaid", 100,
         [](Design& d) { d.missingSubassembly().sub(14, 50); },
         kBodyUnchecked + kPair + kPair + kPair},
        {"legs of the minimum", 1000,
         [](Design& d) {
             // Exactly the minimum of 10 is accepted.
             d.legs({10, 10, 10, 10});
         },
         kNoDesignFlaws},
        {"one leg too small", 1000,
         [](Design& d) {
             // The leg of 9 is below the minimum of 10 and also differs from the others, so both
             // texts appear, the size first.
             d.legs({9, 10, 10, 10});
         },
         legSize("10") + " " + kLegsAlike + kPair},
        {"legs unlike", 1000,
         [](Design& d) {
             // The odd leg of 11 is still above the minimum of 10, so only the difference is
             // reported.
             d.legs({12, 12, 11, 12});
         },
         kLegsAlike + kPair},
        {"a single small leg", 1000, [](Design& d) { d.legs({9}); }, legSize("40") + " " + kPair},
        {"overloaded hardpoint", 100,
         [](Design& d) { d.onMount(kMount, "Wing hardpoint", 500, "Bomb", 600); },
         "Bomb weight exceeds the loaded capacity of Wing hardpoint . " + kPair + kPair},
        {"hardpoint loaded to capacity", 100,
         [](Design& d) { d.onMount(kMount, "Wing hardpoint", 500, "Bomb", 500); }, kNoDesignFlaws},
        {"two overloaded mounts in collection order", 100,
         [](Design& d) {
             // Findings of the same check follow each other on one line. Each ends in a blank, and
             // the pair comes after the last of them.
             d.onMount(kMount, "Bay", 500, "Rocket pod", 700)
                 .onMount(kMount, "Pylon", 250, "Torpedo", 300);
         },
         "Rocket pod weight exceeds the loaded capacity of Bay . Torpedo weight exceeds the "
         "loaded capacity of Pylon . " +
             kPair + kPair},
        {"a mount that cannot be read leaves the hardpoint check unfinished", 100,
         [](Design& d) {
             // The pylon is overloaded by 50, yet its finding is not in the report: the mount that
             // cannot be read replaces the whole result of this check.
             d.onMount(kMount, "Pylon", 250, "Torpedo", 300)
                 .onMount(kMountWithoutCapacity, "Bare", 0, "Gun", 10);
         },
         kHardpointsUnchecked + kPair + kPair},
        {"a leg that cannot be found leaves the leg check unfinished", 1000,
         [](Design& d) {
             // Two legs exist and a third is merely listed. The check then gives no verdict on the
             // legs it did find.
             d.legs({10, 10}).missingLeg();
         },
         kLegsUnchecked + kPair},
        {"a computer without a rating leaves the software check unfinished", 100,
         [](Design& d) { d.onComputer("Box", 0, "Gunner", 3, kComputerWithoutRating); },
         kSoftwareUnchecked},
        {"too complex software", 100,
         [](Design& d) { d.onComputer("Small computer", 5, "Pilot", 6); },
         "Pilot complexity exceeds the complexity rating of the Small computer its attached to. "},
        {"software as complex as its computer", 100,
         [](Design& d) { d.onComputer("Small computer", 5, "Pilot", 5); }, kNoDesignFlaws},
        {"findings of several checks", 100,
         [](Design& d) {
             // There are no legs here, so the leg check adds no text and two pairs stand between
             // the torpedo and the gunner.
             d.sub(14, 101)
                 .onMount(kMount, "Pylon", 250, "Torpedo", 300)
                 .onComputer("Box", 2, "Gunner", 3);
         },
         kAttached + kPair + "Torpedo weight exceeds the loaded capacity of Pylon . " + kPair +
             kPair +
             "Gunner complexity exceeds the complexity rating of the Box its attached to. "},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new design for each case lets the keys start at 2_ again and carries no part over.
        Design d(c.bodyVolume);
        c.build(d);
        EXPECT_EQ(d.report(), c.report);
    }
}

TEST(DesignCheck, ChecksChangeNothing) {
    Design d(100);
    // The body is too small and the pylon overloaded, so the report has findings to make while the
    // properties are watched.
    d.sub(14, 150).onMount(kMount, "Pylon", 250, "Torpedo", 300);
    const PropertyList before = d.engine.components().Item("1_").listProperties();
    d.report();
    EXPECT_EQ(d.engine.components().Item("1_").listProperties(), before);
}

TEST(DesignCheck, RoundsHalvesToEvenOnDecimalDigits) {
    // A tie goes to the even digit: 0.125 becomes 0.12 and 2.675 becomes 2.68. The second case
    // also shows that decimal digits count, since the float nearest to 2.675 lies slightly below
    // it and would give 2.67 if its binary value were rounded.
    const struct {
        float value;
        float rounded;
    } cases[] = {{15.625f, 15.62f}, {5.635f, 5.64f},   {2.675f, 2.68f}, {0.125f, 0.12f},
                 {-1.005f, -1.0f},  {99.999f, 100.0f}, {7.0f, 7.0f},    {0.001f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(DesignCheck::round2(c.value), c.rounded) << c.value;
}

} // namespace
} // namespace corvanta
