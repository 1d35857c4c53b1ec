// Members the electronics sheets read and write, added to kinds registered
// by the catalogue and structure families.
//
// Figures of our own that the sheets show (all read-only, computed on read):
// Range (communicators)  by DesiredRange: short 10, medium 100, long 1,000,
//                        very long 10,000, extreme 100,000; x3 "sensitive",
//                        x10 "very sensitive". FTL only changes the unit the
//                        sheet shows (parsecs), not the number.
// ScanRating (sensors)   round(6 log10(Range in yards)), at least 0.
// complexity (computers) 2 (small computer) .. 6 (megacomputer), +1 per two
//                        TLs above 7, +1 HighCapacity.
// IQ / DX (computers)    IQ 6 + complexity for a "sentient" configuration
//                        (+2 "genius", -2 "dumb"), else 0; DX 10 with
//                        RobotBrain, else 0.
// SkillPoints (skills)   4 + BonusSkillPoints; complexity 1 + SkillPoints / 8.
// complexity (storage)   1 + floor(log10(gigabytes)), at least 1.
// complexity (software)  fixed per program.
// PDBonus (deflector)    TL / 4, within 0..4.
// PowerReqt              the power the rules give the component, in kW.

#include "Component.h"
#include "KindData.h"
#include "KindTable.h"
#include "Rounding.h"
#include "Rules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace corvanta {

namespace {

int16_t clampInt(long v, long lo, long hi) {
    return static_cast<int16_t>(std::clamp(v, lo, hi));
}

long techLevelOf(const Component& c) {
    return roundInteger(c.number("TL", 7));
}

// ---- communicators -------------------------------------------------------

Value getCommRange(const Component& c) {
    const std::string desired = c.text("DesiredRange");
    float miles = 10;
    if (desired == "medium")
        miles = 100;
    else if (desired == "long")
        miles = 1000;
    else if (desired == "very long")
        miles = 10000;
    else if (desired == "extreme")
        miles = 100000;
    const std::string sensitivity = c.text("Sensitivity");
    if (sensitivity == "sensitive")
        miles *= 3;
    else if (sensitivity == "very sensitive")
        miles *= 10;
    return Value(miles);
}

// ---- sensors -------------------------------------------------------------

Value getScanRating(const Component& c) {
    double yards = c.number("Range", 0) * 1760.0;
    if (!(yards > 1))
        return Value(int16_t{0});
    return Value(clampInt(roundInteger(6 * std::log10(yards)), 0, 99));
}

// ---- computers -----------------------------------------------------------

long computerComplexity(const Component& c) {
    long base = 2 + (c.datatype() - 5079);
    long tl = techLevelOf(c);
    long fromTL = tl > 7 ? (tl - 7) / 2 : 0;
    long capacity = c.number("HighCapacity", 0) != 0 ? 1 : 0;
    return std::max(1L, base + fromTL + capacity);
}

Value getComputerComplexity(const Component& c) {
    return Value(clampInt(computerComplexity(c), 1, 99));
}

Value getIQ(const Component& c) {
    if (c.text("Configuration") != "sentient")
        return Value(int16_t{0});
    long iq = 6 + computerComplexity(c);
    const std::string intelligence = c.text("Intelligence");
    if (intelligence == "genius")
        iq += 2;
    else if (intelligence == "dumb")
        iq -= 2;
    return Value(clampInt(iq, 1, 99));
}

Value getDX(const Component& c) {
    return Value(static_cast<int16_t>(c.number("RobotBrain", 0) != 0 ? 10 : 0));
}

// ---- software ------------------------------------------------------------

long skillPoints(const Component& c) {
    return 4 + std::max(0L, long{roundInteger(c.number("BonusSkillPoints", 0))});
}

Value getSkillPoints(const Component& c) {
    return Value(clampInt(skillPoints(c), 0, 32767));
}

Value getSkillComplexity(const Component& c) {
    return Value(clampInt(1 + skillPoints(c) / 8, 1, 99));
}

Value getStorageComplexity(const Component& c) {
    double gigs = c.number("gigabytes", 1);
    if (!(gigs >= 10))
        return Value(int16_t{1});
    return Value(clampInt(1 + static_cast<long>(std::floor(std::log10(gigs))), 1, 99));
}

Value getProgramComplexity(const Component& c) {
    switch (c.datatype()) {
    case 5088: // autopilot
    case 5089: // targeting
    case 5094: // translation
    case 5105: // security
        return Value(int16_t{3});
    case 5104: // personality simulation
        return Value(int16_t{5});
    default: // datalink, operating system, database, IFF
        return Value(int16_t{2});
    }
}

// ---- surface features ----------------------------------------------------

Value getPDBonus(const Component& c) {
    return Value(clampInt(techLevelOf(c) / 4, 0, 4));
}

// The sheet shows the bonus with its sign, as plain text.
Value pdBonusShown(Component& c, const std::vector<Value>&) {
    return Value("+" + c.get("PDBonus").toString());
}

} // namespace

void registerElectronicsMembers(KindTable& t) {
    // What the shared rows read: tech level on every sheet, then quantity,
    // ruggedization, DR and power where the sheets show them.
    t.forKinds({{5001, 5127}}, [](KindDef& k) { k.with({Int("TL", 7)}); });
    t.forKinds({{5001, 5084}, {5097, 5103}, {5106, 5106}, {5109, 5124}},
               [](KindDef& k) { k.with({Int("Quantity", 1)}); });
    t.forKinds({{5001, 5084}, {5102, 5103}, {5106, 5106}, {5109, 5111}, {5119, 5124}},
               [](KindDef& k) { k.with({Bool("Ruggedized")}); });
    t.forKinds({{5001, 5084}, {5097, 5103}, {5106, 5106}, {5109, 5127}},
               [](KindDef& k) { k.with({Int("DR")}); });
    t.forKinds({{5001, 5084}, {5097, 5103}, {5106, 5106}, {5109, 5111}, {5119, 5127}},
               [](KindDef& k) { k.with({computed(Sng("PowerReqt"), rules::powerRequirement)}); });

    // Communicators.
    t.forKinds({{5001, 5010}, {5071, 5071}}, [](KindDef& k) {
        k.with({
            Str("DesiredRange", "short"),
            Str("Sensitivity", "normal"),
            Bool("FTL"),
            Bool("ReceiveOnly"),
            Bool("Scrambler"),
            computed(Sng("Range"), getCommRange),
        });
    });

    // Sensors: where they look, how far, how well.
    t.forKinds({{5011, 5020}, {5022, 5025}, {5034, 5034}, {5036, 5039}, {5050, 5051}, {5109, 5111}},
               [](KindDef& k) { k.with({Str("Direction", "front")}); });
    t.forKinds({{5011, 5013}}, [](KindDef& k) { k.with({Sng("Range", 1.0f)}); });
    t.forKinds({{5018, 5032}, {5050, 5051}, {5109, 5111}}, [](KindDef& k) {
        k.with({Sng("Range", 10.0f), computed(Int("ScanRating"), getScanRating)});
    });
    t.forKinds({{5014, 5014}, {5036, 5036}},
               [](KindDef& k) { k.with({Sng("Magnification", 10)}); });
    t.extend(5016).with({Sng("Magnification", 7)});
    t.extend(5017).with({Sng("Length", 5)});
    t.forKinds({{5018, 5020}, {5109, 5111}}, [](KindDef& k) { k.with({Bool("NoTargeting")}); });
    t.forKinds({{5018, 5019}, {5109, 5111}}, [](KindDef& k) {
        k.with({Str("SearchOption", "none"), Bool("FTL")});
    });
    t.extend(5020).with({Bool("ActivePassive"), Bool("DepthFinding"), Bool("DippingSonar")});
    t.extend(5021).with({Bool("DippingSonar"), Bool("TowedArray")});
    t.forKinds({{5033, 5033}, {5106, 5106}}, [](KindDef& k) { k.with({Int("Level", 1)}); });

    // Displays and navigation.
    t.forKinds({{5042, 5045}}, [](KindDef& k) { k.with({Bool("Lowlight"), Bool("Infrared")}); });
    t.extend(5048).with({Bool("Precision")});

    // Targeting and countermeasures.
    t.forKinds({{5063, 5064}}, [](KindDef& k) { k.with({Sng("Range", 1.0f)}); });
    t.forKinds({{5066, 5066}, {5068, 5069}}, [](KindDef& k) { k.with({Bool("Advanced")}); });
    t.forKinds({{5072, 5074}}, [](KindDef& k) { k.with({Int("JammerRating", 2)}); });

    // Computers.
    t.forKinds({{5079, 5083}}, [](KindDef& k) {
        k.with({
            Str("Intelligence", "normal"),
            Str("Configuration", "normal"),
            Bool("Compact"),
            Bool("Hardened"),
            Bool("HighCapacity"),
            Bool("Dedicated"),
            Bool("RobotBrain"),
            computed(Int("complexity"), getComputerComplexity),
            computed(Int("IQ"), getIQ),
            computed(Int("DX"), getDX),
        });
    });

    // Software.
    t.extend(5086).with(
        {Sng("gigabytes", 1.0f), computed(Int("complexity"), getStorageComplexity)});
    t.forKinds({{5085, 5085}, {5090, 5090}, {5092, 5093}, {5095, 5095}, {5107, 5107}},
               [](KindDef& k) {
                   k.with({
                       Int("BonusSkillPoints"),
                       computed(Int("SkillPoints"), getSkillPoints),
                       computed(Int("complexity"), getSkillComplexity),
                   });
               });
    t.forKinds({{5087, 5089}, {5091, 5091}, {5094, 5094}, {5096, 5096}, {5104, 5105}, {5108, 5108}},
               [](KindDef& k) { k.with({computed(Int("complexity"), getProgramComplexity)}); });

    // Surface features.
    t.extend(5125)
        .with({computed(Int("PDBonus"), getPDBonus)})
        .method({"PDBonusShown", 0, 0, pdBonusShown});
    t.forKinds({{5126, 5127}}, [](KindDef& k) { k.with({Int("ForceDR", 10)}); });
}

} // namespace corvanta
