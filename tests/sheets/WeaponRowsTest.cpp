// The rows every weapon sheet shares, as the grid shows them: the headers,
// the tech levels each kind offers, the quantity, ruggedized, DR and power
// rows, and the statistics tail with its formats and units.

#include "KindSheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvanta;
using namespace corvanta::test;

namespace {

using Texts = std::vector<std::string>;

const Texts kFrom0 = {"0", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                      "9", "10", "11", "12", "13", "14", "15", "16"};
const Texts kFrom3 = {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};

class WeaponRowsTest : public KindSheetTest {
protected:
    // Puts known figures on a component, as the engine's recalculation would.
    void setFigures(const std::string& key) {
        Component& c = item(key);
        c.setFigure(member::Cost, 1234.5f);
        c.setFigure(member::Weight, 2.5f);
        c.setFigure(member::Volume, 0.75f);
        c.setFigure(member::SurfaceArea, 6.0f);
        c.setFigure(member::HitPoints, 7.0f);
        c.setFigure(member::PowerConsumption, 5.25f);
    }
};

} // namespace

TEST_F(WeaponRowsTest, AGunSheetShowsTheSharedRowsWithTheirFormsAndUnits) {
    const std::string key = add(128);
    Component& gun = item(key);
    gun.set("TL", Value(int16_t{9}));
    gun.set("Quantity", Value(int16_t{3}));
    gun.set("Ruggedized", Value(true));
    gun.set("DR", Value(int16_t{4}));
    // A conventional gun with one damage type: every row of its group shows
    // but the second damage pair.
    gun.set("Technology", Value("conventional rifled"));
    gun.set("AmmunitionType", Value("solid"));
    ASSERT_EQ(gun.get("TypeDamage2"), Value("none"));
    setFigures(key);
    const std::vector<ShownRow> rows = sheet(key);
    ASSERT_EQ(rows.size(), 37u);

    struct Expected {
        size_t at; // row number, from 1
        const char* caption;
        int16_t type;
        const char* key;
        Value value;
        Texts choices;
    };
    const Expected expected[] = {
        {1, " Settings", RowText, "Disabled", Value(""), {}},
        {2, " Tech level", RowList, "TL", Value(int16_t{9}), kFrom0},
        {3, " Quantity", RowWhole, "Quantity", Value(int16_t{3}), {}},
        {17, " Ruggedized", RowYesNo, "Ruggedized", Value(true), {}},
        {18, " DR", RowWhole, "DR", Value(int16_t{4}), {}},
        {19, " Statistics", RowText, "Disabled", Value(""), {}},
        {20, " Power Consumption", RowText, "Disabled", Value("5.25 kW"), {}},
        {30, " Cost", RowText, "Disabled", Value("$1,234.50"), {}},
        {32, " Weight", RowText, "Disabled", Value("2.50 lbs"), {}},
        {34, " Volume", RowText, "Disabled", Value("0.75 cf"), {}},
        {36, " Surface Area", RowText, "Disabled", Value("6.00 sq ft"), {}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.caption);
        const ShownRow& r = rows[e.at - 1];
        EXPECT_EQ(r.caption, e.caption);
        EXPECT_EQ(r.type, e.type);
        EXPECT_EQ(r.key, e.key);
        EXPECT_EQ(r.value, e.value);
        EXPECT_EQ(r.choices, e.choices);
        EXPECT_EQ(r.disabled, std::string(e.key) == "Disabled");
        EXPECT_EQ(r.category, r.caption == " Settings" || r.caption == " Statistics");
    }
    // The tail, with a per-shot row after each of cost, weight and volume.
    Texts tail;
    for (size_t i = 29; i < rows.size(); ++i)
        tail.push_back(rows[i].caption);
    EXPECT_EQ(tail, (Texts{" Cost", " Cost Per Shot", " Weight", " Weight Per Shot", " Volume",
                           " Volume Per Shot", " Surface Area", " Hit Points"}));
    EXPECT_EQ(rows.back().value, gun.get("HitPoints"));
    EXPECT_TRUE(rows.back().disabled);
}

TEST_F(WeaponRowsTest, AccessoriesShowTheStandardTailAlone) {
    for (int16_t kind : {106, 107, 111, 112, 113, 114, 109}) {
        SCOPED_TRACE(kind);
        const std::string key = add(kind);
        setFigures(key);
        const std::vector<ShownRow> rows = sheet(key);
        std::vector<std::pair<std::string, Value>> shown;
        for (const ShownRow& r : rows) {
            EXPECT_EQ(r.type, RowText);
            EXPECT_EQ(r.key, "Disabled");
            shown.emplace_back(r.caption, r.value);
        }
        std::vector<std::pair<std::string, Value>> expected = {
            {" Statistics", Value("")},
            {" Cost", Value("$1,234.50")},
            {" Weight", Value("2.50 lbs")},
        };
        if (kind != 109) {
            expected.emplace_back(" Volume", Value("0.75 cf"));
            expected.emplace_back(" Surface Area", Value("6.00 sq ft"));
            expected.emplace_back(" Hit Points", item(key).get("HitPoints"));
        }
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(rows[0].category);
    }
}

TEST_F(WeaponRowsTest, EachWeaponKindOffersItsOwnTechLevels) {
    struct Case {
        std::vector<int16_t> kinds;
        Texts offered; // empty: the sheet has no tech level row
    };
    const Case cases[] = {
        // Muscle-powered weapons and guns; kind 121 from 3.
        {{116, 117, 118, 119, 120, 122, 123, 124, 125, 126, 127, 128}, kFrom0},
        {{121}, kFrom3},
        // Beam weapons, launchers and liquid projectors.
        {{129, 137, 147, 172, 173, 148, 154, 156, 174, 175}, kFrom3},
        // Warheads: with a motor, or with a payload and no guidance, from 3.
        {{157, 158, 160, 168, 169, 170, 171}, kFrom3},
        {{159, 162, 161, 164, 165, 166}, kFrom0},
        // Accessories, bays, hardpoints and ammunition have none.
        {{106, 108, 109, 110, 115}, {}},
    };
    for (const Case& c : cases)
        for (int16_t kind : c.kinds) {
            SCOPED_TRACE(kind);
            const std::string key = add(kind);
            // A level below the range is shown as the component holds it.
            if (item(key).has("TL"))
                item(key).set("TL", Value(int16_t{1}));
            std::vector<ShownRow> rows = sheet(key);
            const ShownRow* tl = nullptr;
            for (const ShownRow& r : rows)
                if (r.key == "TL")
                    tl = &r;
            if (c.offered.empty()) {
                EXPECT_EQ(tl, nullptr);
                continue;
            }
            ASSERT_NE(tl, nullptr);
            EXPECT_EQ(tl, &rows[1]); // right after the Settings header
            EXPECT_EQ(tl->caption, " Tech level");
            EXPECT_EQ(tl->type, RowList);
            EXPECT_EQ(tl->choices, c.offered);
            EXPECT_EQ(tl->value, Value(int16_t{1}));
        }
}

TEST_F(WeaponRowsTest, TheQuantityRowFollowsTheTechLevelOnWeaponSheets) {
    for (int16_t kind : {116, 121, 128, 129, 148, 157, 161, 168, 170, 174}) {
        SCOPED_TRACE(kind);
        const std::string key = add(kind);
        item(key).set("Quantity", Value(int16_t{12}));
        const std::vector<ShownRow> rows = sheet(key);
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0].caption, " Settings");
        EXPECT_EQ(rows[2].caption, " Quantity");
        EXPECT_EQ(rows[2].type, RowWhole);
        EXPECT_EQ(rows[2].key, "Quantity");
        EXPECT_EQ(rows[2].value, Value(int16_t{12}));
        EXPECT_FALSE(rows[2].disabled);
    }
}
