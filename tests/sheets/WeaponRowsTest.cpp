#include "sheets/WeaponRows.h"
#include "sheets/SheetRows.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

TEST(WeaponRowsTest, TechLevelsAreNumbersOrTextsFromTheSheetsLowestLevel) {
    for (int lowest : {0, 1, 3, 6, 8}) {
        SCOPED_TRACE(lowest);
        const SheetRow numbers = rows::TechLevelFrom(lowest);
        const SheetRow texts = rows::TechLevelTextsFrom(lowest);
        for (const SheetRow* r : {&numbers, &texts}) {
            EXPECT_EQ(r->caption, "Tech level");
            EXPECT_EQ(r->type, RowList);
            EXPECT_EQ(r->key, "TL");
            ASSERT_EQ(r->choices.size(), static_cast<size_t>(17 - lowest));
        }
        for (int i = 0; i <= 16 - lowest; ++i) {
            EXPECT_EQ(numbers.choices[i], Value(static_cast<int16_t>(lowest + i)));
            EXPECT_EQ(texts.choices[i], Value(std::to_string(lowest + i)));
        }
    }
}

TEST(WeaponRowsTest, SharedRows) {
    struct Case {
        SheetRow row;
        const char* caption;
        int16_t type;
        const char* key;
        const char* member;
        Shown shown;
        const char* unit;
    };
    const Case cases[] = {
        {rows::Quantity(), "Quantity", RowWhole, "Quantity", "Quantity", Shown::AsRead, ""},
        {rows::Ruggedized(), "Ruggedized", RowYesNo, "Ruggedized", "Ruggedized", Shown::AsRead, ""},
        {rows::DR(), "DR", RowWhole, "DR", "DR", Shown::AsRead, ""},
        {rows::PowerConsumption(), "Power Consumption", RowText, "Disabled", "PowerReqt",
         Shown::Measure, " kW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.row.caption, c.caption);
        EXPECT_EQ(c.row.type, c.type);
        EXPECT_EQ(c.row.key, c.key);
        EXPECT_EQ(c.row.readName(), c.member);
        EXPECT_EQ(c.row.shown, c.shown);
        EXPECT_EQ(c.row.unit, c.unit);
        EXPECT_TRUE(c.row.choices.empty());
    }
}

TEST(WeaponRowsTest, TheStandardTailInItsOrder) {
    const Sheet& tail = rows::StandardTail();
    const char* captions[] = {"Cost", "Weight", "Volume", "Surface Area", "Hit Points"};
    const char* members[] = {"Cost", "Weight", "Volume", "SurfaceArea", "HitPoints"};
    const Shown forms[] = {Shown::Money, Shown::Measure, Shown::Measure, Shown::Measure,
                           Shown::AsRead};
    const char* units[] = {"", " lbs", " cf", " sq ft", ""};
    ASSERT_EQ(tail.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(captions[i]);
        const SheetRow& r = tail.rows()[i];
        EXPECT_EQ(r.caption, captions[i]);
        EXPECT_EQ(r.key, "Disabled");
        EXPECT_EQ(r.readName(), members[i]);
        EXPECT_EQ(r.shown, forms[i]);
        EXPECT_EQ(r.unit, units[i]);
    }
}

} // namespace
