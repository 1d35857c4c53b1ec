#pragma once

#include "SheetTestSupport.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/SheetContext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace corvanta::test {

// A row as a sheet table states it, its caption as the grid shows it; a
// caption alone is a read-only row. A value, when given, is checked too.
struct SheetLine {
    std::string caption;
    int16_t type = RowText;
    std::string key = "Disabled";
    std::vector<std::string> choices = {};
    std::optional<Value> value = {};
};
using SheetTable = std::vector<SheetLine>;

// The shared rows, as the grid shows them.
inline SheetLine settingsHeader() {
    return {" Settings", RowText, "Disabled", {}, Value("")};
}
inline SheetLine statisticsHeader() {
    return {" Statistics", RowText, "Disabled", {}, Value("")};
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
inline SheetTable figures(std::initializer_list<const char*> captions) {
    SheetTable out;
    for (const char* c : captions)
        out.push_back(figure(c));
    return out;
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
        const SheetLine& e = expected[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + e.caption);
        const bool readOnly = e.key == "Disabled";
        EXPECT_EQ(rows[i].caption, e.caption);
        EXPECT_EQ(rows[i].type, e.type);
        EXPECT_EQ(rows[i].key, e.key);
        EXPECT_EQ(rows[i].choices, e.choices);
        EXPECT_EQ(rows[i].disabled, readOnly);
        EXPECT_EQ(rows[i].category,
                  readOnly && (e.caption == " Settings" || e.caption == " Statistics"));
        if (e.value) {
            EXPECT_EQ(rows[i].value, *e.value);
        }
    }
}

// The row with this caption (without the grid's leading blank), the which-th
// when several share it; fails the test when the sheet lacks it.
inline ShownRow row(const std::vector<ShownRow>& rows, const std::string& caption, int which = 1) {
    for (const ShownRow& r : rows)
        if (r.caption == " " + caption && --which == 0)
            return r;
    ADD_FAILURE() << "no row " << caption;
    return {};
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
    // Every kind of the list, added to the body, shows exactly the table.
    void expectSheet(const std::vector<int16_t>& kinds, const SheetTable& table) {
        for (int16_t kind : kinds) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            expectTable(sheetOf(kind), table);
        }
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
