#pragma once

#include "SheetTestSupport.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvanta::test {

// A row as a sheet table states it.
struct SheetLine {
    std::string caption;
    int16_t type = RowText;
    std::string key;
    std::vector<std::string> choices = {};
};
using SheetTable = std::vector<SheetLine>;

// The shared rows, as the grid shows them.
inline SheetLine settingsHeader() {
    return {" Settings", RowText, "Disabled"};
}
inline SheetLine statisticsHeader() {
    return {" Statistics", RowText, "Disabled"};
}
inline SheetLine techLevel(int lowest) {
    return {" Tech level", RowList, "TL", texts(lowest, 16)};
}
inline SheetLine quantity() {
    return {" Quantity", RowWhole, "Quantity"};
}
inline SheetLine ruggedized() {
    return {" Ruggedized", RowYesNo, "Ruggedized"};
}
inline SheetLine dr() {
    return {" DR", RowWhole, "DR"};
}
inline SheetLine figure(const std::string& caption) {
    return {" " + caption, RowText, "Disabled"};
}
inline SheetLine powerConsumption() {
    return figure("Power Consumption");
}
inline SheetTable standardTail() {
    return {figure("Cost"), figure("Weight"), figure("Volume"), figure("Surface Area"),
            figure("Hit Points")};
}

inline SheetTable join(std::initializer_list<SheetTable> parts) {
    SheetTable out;
    for (const SheetTable& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline void expectTable(const std::vector<ShownRow>& rows, const SheetTable& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + expected[i].caption);
        EXPECT_EQ(rows[i].caption, expected[i].caption);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].choices, expected[i].choices);
        EXPECT_EQ(rows[i].disabled, expected[i].key == "Disabled");
    }
}

// A design with a body, to which each test adds the components it shows.
class KindSheetTest : public ::testing::Test {
protected:
    DesignEngine engine;
    PropertyRows grid;
    SheetContext ctx{grid, engine, true, 6000};
    int next = 2;

    void SetUp() override { ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false)); }

    std::string add(int16_t datatype, const std::string& parent = "1_") {
        const std::string key = std::to_string(next++) + "_";
        EXPECT_TRUE(engine.AddComponent(datatype, key, parent, 0, "part", false)) << datatype;
        return key;
    }
    Component& item(const std::string& key) { return engine.components().Item(key); }
    std::vector<ShownRow> sheet(const std::string& key) {
        DisplayComponentProperties(ctx, key);
        return shownRows(grid);
    }
    std::vector<ShownRow> sheetOf(int16_t datatype, const std::string& parent = "1_") {
        return sheet(add(datatype, parent));
    }

    // Every editable row names a member of a type that fits the row, and
    // writing the shown value back is accepted.
    void expectRowsFitMembers(const std::string& key) {
        Component& c = item(key);
        for (const ShownRow& r : sheet(key)) {
            if (r.key == "Disabled")
                continue;
            SCOPED_TRACE(std::to_string(c.datatype()) + r.caption);
            ASSERT_TRUE(c.has(r.key));
            const ValueType t = c.get(r.key).type();
            switch (r.type) {
            case RowYesNo:
                EXPECT_EQ(t, ValueType::Boolean);
                break;
            case RowWhole:
                EXPECT_TRUE(t == ValueType::Integer || t == ValueType::Long);
                break;
            case RowReal:
                EXPECT_TRUE(t == ValueType::Single || t == ValueType::Double);
                break;
            case RowList:
                EXPECT_EQ(t, r.key == "TL" ? ValueType::Integer : ValueType::String);
                break;
            default:
                EXPECT_EQ(t, ValueType::String);
            }
            EXPECT_EQ(errorOf([&] { c.set(r.key, r.value); }), 0);
        }
    }
};

} // namespace corvanta::test
