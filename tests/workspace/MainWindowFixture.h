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
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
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
    // Save As to a file of the test's folder, the file dialog answered with
    // it: whether the design was saved.
    bool saveAs(const QString& file) {
        script.expectSaveFile(path(file).toStdString());
        return window->saveAs();
    }
    // Open of a file of the test's folder: whether it became the design's
    // file.
    bool openFile(const QString& file) {
        script.expectOpenFile(path(file).toStdString());
        window->openVehicle();
        return window->HasFileName && window->CurrentFilePath == path(file);
    }
    // A viewer the user picked for both kinds of export, one that starts and
    // ends at once.
    static void pickViewers() {
        const QString viewer = QStandardPaths::findExecutable("true");
        ASSERT_FALSE(viewer.isEmpty());
        Settings().UseDefaultWebBrowser = false;
        Settings().HTMLBrowserPath = viewer.toStdString();
        Settings().UseDefaultTextViewer = false;
        Settings().TextViewerPath = viewer.toStdString();
    }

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
    // A click on the node of the tree, which selects it.
    void clickNode(const QString& key) {
        ComponentTree* tree = window->designTree;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->node(key)).center());
    }
    // Adds a catalogue entry of this kind under the body by double-click, as
    // the catalogue offers it; gives back its key.
    QString addUnderBody(int16_t datatype, const char* name = "part") {
        const QString key = window->NextComponentKey();
        window->catalogueList->clear();
        auto* entry = new QTreeWidgetItem(QStringList{name});
        entry->setData(0, Qt::UserRole, QString());
        entry->setData(0, Qt::UserRole + 1, QString("%1,24").arg(datatype));
        window->catalogueList->addTopLevelItem(entry);
        window->cataloguePressed(entry);
        window->designTree->selectNode(window->designTree->node("1_"));
        window->catalogueDoubleClicked();
        EXPECT_TRUE(window->designTree->contains(key));
        return key;
    }
    // The node clicked, the Rename command, `typed` into the tree's editor,
    // Enter. Started from the command, not the popup: the offscreen platform
    // takes the focus from an editor opened as a popup closes, which would
    // end the edit at once.
    void renameByCommand(const QString& key, const QString& typed) {
        renameWith(key, typed,
                   [](QLineEdit* editor, const QString& text) { QTest::keyClicks(editor, text); });
    }
    // The same with the name typed as an input method gives text, for
    // characters no key of the test's keyboard map gives.
    void renameTyping(const QString& key, const QString& name) { renameWith(key, name, typeText); }
    // Text as an input method gives it: one key event that types it all.
    static void typeText(QWidget* widget, const QString& text) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(widget, &typed);
    }
    void renameWith(const QString& key, const QString& name,
                    const std::function<void(QLineEdit*, const QString&)>& type) {
        ComponentTree* tree = window->designTree;
        clickNode(key);
        window->action("mnuRename")->trigger();
        auto* editor = tree->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        type(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the edit ends once the key is handled
        ASSERT_EQ(tree->node(key)->text(0), name);
    }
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
