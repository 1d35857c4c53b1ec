#pragma once

#include "common/AppPath.h"
#include "engine/EngineHolder.h"
#include "files/ProgramSettings.h"
#include "platform/ScriptedDialogs.h"
#include "sheets/PropertyRows.h"
#include "workspace/ComponentTree.h"
#include "workspace/DesignerWindow.h"
#include "workspace/Twips.h"
#include "workspace/WarningsPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace corvanta::testing {

// A file's bytes, or none when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `act` on the modal dialog of type D that `open` shows, as soon as
// `ready` says it is; `open` returns once the dialog has closed. True when
// `act` ran.
template <typename D>
bool onModalDialog(const std::function<void()>& open, const std::function<bool(const D&)>& ready,
                   const std::function<void(D&)>& act) {
    bool ran = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (ran || !d || !ready(*d))
            return;
        ran = true;
        act(*d);
    });
    timer.start();
    open();
    timer.stop();
    return ran;
}

// A main window over a program folder of its own (a copy of the catalogue
// data), with every question answered by a script.
class MainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs script;
    ScriptedDialogs::ScopedInstall install{script};
    std::unique_ptr<DesignerWindow> window;

    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path from(CORVANTA_RESOURCES_DIR);
        const fs::path to(dir.path().toStdString());
        fs::copy(from / "lists", to / "lists", fs::copy_options::recursive);
        fs::copy(from / "data", to / "data", fs::copy_options::recursive);
        setAppPath(to.string());
        LoadSettings(Settings(), AppPath(), screenTwips().width(), screenTwips().height());
    }
    void TearDown() override {
        window.reset();
        releaseDesignEngine();
        for (const DialogCall& c : script.unexpectedCalls())
            ADD_FAILURE() << c;
    }

    static QSize screenTwips() {
        QSize s = QGuiApplication::primaryScreen()->size();
        return {toTwips(s.width()), toTwips(s.height())};
    }
    QString path(const QString& relative) const { return dir.path() + "/" + relative; }

    // Loads the window as start-up does, with a new design in it.
    DesignerWindow& open(bool newDesign = true) {
        window = std::make_unique<DesignerWindow>();
        window->loadWindow();
        window->show();
        if (newDesign)
            window->LoadNewVehicle();
        return *window;
    }
    PropertyRows& grid() { return window->grid(); }
    Component& component(const char* key) { return designEngine().components().Item(key); }
    // The grid row with this key, or 0.
    int16_t rowKeyed(const std::string& key) {
        for (int16_t r = 1; r <= grid().count(); ++r)
            if (grid().RowKey(r) == key)
                return r;
        return 0;
    }
};

} // namespace corvanta::testing
