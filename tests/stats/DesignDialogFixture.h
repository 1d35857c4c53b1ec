#pragma once

// A design on the program's engine with a body, scripted answers for every
// message and input box and a record of the warnings: what the tests of
// this layer's dialogs stand on.

#include "common/Warnings.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "engine/KindTable.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvanta::testing {

class RecordingWarnings : public WarningSink {
public:
    std::vector<std::string> texts;
    void addWarning(int, const std::string& text) override { texts.push_back(text); }
};

// `Kinds` gives the kind table of the design.
template <const KindTable& (*Kinds)()> class DesignDialogFixture : public ::testing::Test {
protected:
    DesignDialogFixture() {
        installDesignEngine(std::make_unique<DesignEngine>(Kinds()));
        add(1, "1_", "", "Body");
        setWarningSink(&warnings);
    }
    ~DesignDialogFixture() override {
        setWarningSink(nullptr);
        releaseDesignEngine();
    }

    static DesignEngine& engine() { return designEngine(); }
    static Component& item(const std::string& key) { return engine().components().Item(key); }
    static Component& body() { return item("1_"); }

    static Component& add(int16_t kind, const std::string& key, const std::string& parent,
                          const std::string& name) {
        EXPECT_TRUE(engine().AddComponent(kind, key, parent, 0, name, false)) << key;
        return item(key);
    }

    // A key typed where the dialog has its focus, as a user types it.
    static void type(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = dialog.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
    }

    ScriptedDialogs answers;
    ScriptedDialogs::ScopedInstall installedAnswers{answers};
    RecordingWarnings warnings;
};

} // namespace corvanta::testing
