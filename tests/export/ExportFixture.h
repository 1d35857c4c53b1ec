#pragma once

#include "common/Error.h"
#include "engine/DesignEngine.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"
#include "export/ExportContext.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace corvanta::testing {

// Every registered kind, changed by `change` before the table is finished:
// an engine whose kinds lack a member, or read it differently.
inline std::unique_ptr<KindTable> kindsWith(const std::function<void(KindTable&)>& change) {
    auto t = std::make_unique<KindTable>();
    registerAllKinds(*t);
    change(*t);
    t->finish();
    return t;
}

// Removes a member a kind declares (before the table is finished).
inline void dropMember(KindTable& t, int16_t code, const std::string& name) {
    auto& members = t.extend(code).members;
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const MemberDef& m) { return equalsNoCase(m.name, name); });
    ASSERT_NE(it, members.end()) << name;
    members.erase(it);
}

// Writes a member directly, read-only figures and results included, without
// any recalculation.
inline void store(Component& c, const std::string& name, const Value& v) {
    int idx = c.kind().findMember(name);
    ASSERT_GE(idx, 0) << name;
    c.store(idx, v.convertTo(c.kind().members[static_cast<size_t>(idx)].type));
}

// A design with a body "1_" named "Body", on the standard kinds or on a
// changed table.
class ExportDesign {
public:
    ExportDesign() : m_engine(std::make_unique<DesignEngine>()) { addBody(); }
    explicit ExportDesign(std::unique_ptr<KindTable> kinds)
        : m_kinds(std::move(kinds)), m_engine(std::make_unique<DesignEngine>(*m_kinds)) {
        addBody();
    }

    DesignEngine& engine() { return *m_engine; }
    Component& body() { return m_engine->components().Item("1_"); }
    Component& item(const std::string& key) { return m_engine->components().Item(key); }

    // Adds a component under the next key and returns it.
    Component& add(int16_t kind, const std::string& name, const std::string& parent = "1_") {
        std::string key = std::to_string(++m_lastKey) + "_";
        EXPECT_TRUE(m_engine->AddComponent(kind, key, parent, 0, name, false)) << kind;
        return item(key);
    }
    Component& addProfile(const std::string& name, const std::string& type) {
        EXPECT_TRUE(m_engine->AddComponent(999, name, "", 0, name, false));
        Component& p = item(name);
        p.set("PerformanceType", Value(type));
        return p;
    }

    ExportContext context(const std::string& formatCode = "standard") const {
        return ExportContext{*m_engine, formatCode, {}, {}, false};
    }

private:
    void addBody() { EXPECT_TRUE(m_engine->AddComponent(1, "1_", "", 0, "Body", false)); }

    std::unique_ptr<KindTable> m_kinds;
    std::unique_ptr<DesignEngine> m_engine;
    int m_lastKey = 1;
};

// The number of an Error a call throws; 0 when it throws none.
using corvanta::testing::errorOf;

} // namespace corvanta::testing
