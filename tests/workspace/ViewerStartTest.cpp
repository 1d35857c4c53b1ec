// What the export starts to show its document: the desktop's opener when
// "Use associated viewer" is chosen, a typed viewer as it stands, and never
// anything that runs the document's text.

#include "MainWindowFixture.h"

#include "files/ConfigureDialog.h"
#include "support/FakeDesktop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace corvanta;
using corvanta::testing::MainWindowTest;
using corvanta::testing::readAll;
using corvanta::testing::ScopedEnv;
using corvanta::testing::writeFile;

namespace {

// Runs `act` on the next modal dialog the command opens.
void onNextModalDialog(std::function<void(QDialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            act(*d);
            timer->deleteLater();
        }
    });
    timer->start();
}

// A desktop of stubs: a user and a system data folder, and a PATH that holds
// only stub programs. Each stub started writes its name and its arguments,
// each in brackets, as one line of started.log; the stubs "sh" and "env"
// first do what the real programs would, so a document handed to them has
// run by the time their line is written.
class ViewerStartTest : public MainWindowTest {
protected:
    void SetUp() override {
        env.set("XDG_DATA_HOME", path("home"));
        env.set("XDG_DATA_DIRS", path("share"));
        env.set("PATH", path("bin"));
        MainWindowTest::SetUp();
        const std::string log = "printf '%s' \"${0##*/}\" >> '" +
                                path("started.log").toStdString() +
                                "'\nfor a in \"$@\"; do printf ' [%s]' \"$a\" >> '" +
                                path("started.log").toStdString() + "'; done\necho >> '" +
                                path("started.log").toStdString() + "'\n";
        stub("xdg-open", log);
        stub("prog", log);
        stub("my viewer", log);
        stub("sh", "/bin/sh \"$@\"\n" + log);
        stub("env", "/usr/bin/env \"$@\"\n" + log);
        // The desktop names viewer.desktop for text and for HTML.
        stub("xdg-mime", "[ \"$1 $2\" = 'query default' ] && echo viewer.desktop\n");
        open();
        // A design whose description is a shell command.
        component("1_").set("VehicleDescription",
                            Value("echo ran > '" + path("ran").toStdString() + "' #"));
    }

    void stub(const QString& name, const std::string& body) {
        writeFile(path("bin/" + name), "#!/bin/sh\n" + body, true);
    }
    void desktopEntry(const std::string& exec) {
        writeFile(path("share/applications/viewer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + exec + "\n");
    }
    std::string bin(const char* name) const { return path("bin/").toStdString() + name; }

    // Exports through the menu item and gives back the line of what was
    // started to show the document ("" when nothing was started).
    std::string exportAndSeeWhatStarts(const char* menuItem, const QString& document) {
        QFile::remove(path("started.log"));
        script.expectSaveFile(document.toStdString());
        window->action(menuItem)->trigger();
        QElapsedTimer t;
        t.start();
        while (!readAll(path("started.log")).ends_with('\n') && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return readAll(path("started.log"));
    }

    ScopedEnv env;
};

} // namespace

TEST_F(ViewerStartTest, TheAssociatedViewerOpensTheDocumentThroughTheDesktop) {
    // Desktop entries as desktops ship them: a shell wrapper, an environment
    // wrapper and a plain program.
    const std::vector<std::string> entries = {
        "sh -c \"prog \\\\\"$1\\\\\"\" sh %f",
        "env VIEWER_MODE=1 prog %f",
        "prog %f",
    };
    QDir().mkpath(path("exports"));
    const QString document = path("exports/my scout.txt");
    for (const std::string& exec : entries) {
        SCOPED_TRACE(exec);
        QFile::remove(path("ran"));
        desktopEntry(exec);
        Settings().UseDefaultTextViewer = false;
        Settings().TextViewerPath = "";

        // Tools, Configure, "Use associated viewer for .TXT extensions", Done.
        QString shown;
        onNextModalDialog([&](QDialog& d) {
            d.findChild<QCheckBox*>("useDefaultTextViewerCheck")->click();
            shown = d.findChild<QPushButton*>("textViewerPathButton")->text();
            d.findChild<QPushButton*>("doneButton")->click();
        });
        window->configure();
        EXPECT_TRUE(Settings().UseDefaultTextViewer);
        // What the export starts, and what the dialog shows: the desktop's
        // opener, which applies the entry's Exec line itself.
        EXPECT_EQ(Settings().TextViewerPath, bin("xdg-open"));
        EXPECT_EQ(shown.toStdString(), ConfigureDialog::Abbreviated(bin("xdg-open")));

        EXPECT_EQ(exportAndSeeWhatStarts("mnuText", document),
                  "xdg-open [" + document.toStdString() + "]\n");
        EXPECT_FALSE(QFile::exists(path("ran")));
        EXPECT_TRUE(script.messages().empty());
    }
}

TEST_F(ViewerStartTest, TheSettingsDecideWhatTheExportStarts) {
    struct Case {
        const char* what;
        const char* menuItem;
        bool useDefault;
        std::string viewerPath;
        std::string started; // before the document's bracketed path
    };
    const std::vector<Case> cases = {
        // What an older version stored for "Use associated viewer" with a
        // shell wrapper: the setting still means the desktop's default.
        {"associated text viewer, stored as a shell", "mnuText", true, bin("sh"), "xdg-open"},
        {"associated HTML viewer, stored as env", "mnuHTML_Tables", true, bin("env"), "xdg-open"},
        {"associated HTML viewer", "mnuHTML_classic", true, bin("xdg-open"), "xdg-open"},
        // A path the user picked is started as it stands, the document its
        // one argument.
        {"typed text viewer", "mnuText", false, bin("my viewer"), "my viewer"},
        {"typed HTML viewer", "mnuHTML_Tables", false, bin("prog"), "prog"},
    };
    desktopEntry("sh -c \"prog \\\\\"$1\\\\\"\" sh %f");
    QDir().mkpath(path("exports"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("ran"));
        const bool text = std::string(c.menuItem) == "mnuText";
        const QString document = path(text ? "exports/scout $(x).txt" : "exports/scout $(x).html");
        (text ? Settings().UseDefaultTextViewer : Settings().UseDefaultWebBrowser) = c.useDefault;
        (text ? Settings().TextViewerPath : Settings().HTMLBrowserPath) = c.viewerPath;

        EXPECT_EQ(exportAndSeeWhatStarts(c.menuItem, document),
                  c.started + " [" + document.toStdString() + "]\n");
        EXPECT_FALSE(QFile::exists(path("ran")));
        EXPECT_TRUE(script.messages().empty());
    }
}
