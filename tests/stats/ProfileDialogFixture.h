#pragma once

// The program's design engine with a body, scripted answers for every
// message box and a record of the warnings, for the profile dialogs.

#include "DesignDialogFixture.h"
#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "engine/KindData.h"
#include "engine/KindTable.h"
#include "platform/ScriptedDialogs.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvanta::testing {

// The standard kinds; propulsion reports whether its thrust can be vectored
// where no family says so yet.
inline const KindTable& profileKinds() {
    static const KindTable* table = [] {
        auto* t = new KindTable;
        registerAllKinds(*t);
        t->forKinds({{201, 260}}, [](KindDef& k) { k.withMissing({Bool("VectoredThrust")}); });
        t->finish();
        return t;
    }();
    return *table;
}

class ProfileDialogFixture : public DesignDialogFixture<profileKinds> {
protected:
    using Base = DesignDialogFixture<profileKinds>;
    using Base::add;
    using Base::body;
    using Base::engine;
    using Base::item;

    // A listed profile, as the editor leaves it.
    static Component& addProfile(const std::string& name, const std::string& type,
                                 const std::string& assemblyKey = {}) {
        Component& p = add(999, name, "", "0");
        p.set("PerformanceType", Value(type));
        if (!assemblyKey.empty()) {
            p.set("MotiveAssemblyKey", Value(assemblyKey));
            p.set("MotiveAssembly", item(assemblyKey).get("Description"));
        }
        body().call("AddPerformanceProfileKey", {Value(name)});
        return p;
    }
    static StringArray listed() {
        return body().call("GetCurrentPerformanceProfileKeys").toArray();
    }
    static StringArray systemsOf(const std::string& profile) {
        return item(profile).call("GetCurrentKeys").toArray();
    }

    static std::vector<std::string> texts(const QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    static QListWidgetItem* entry(const QListWidget* list, const std::string& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().toStdString() == text)
                return list->item(i);
        ADD_FAILURE() << "no entry " << text;
        return nullptr;
    }
};

} // namespace corvanta::testing
