// What the export starts to show its document: the desktop's default
// application for its type, started by its entry's own Exec line, when "Use
// associated viewer" is chosen, whether or not the session names a desktop; a
// typed viewer as it stands; and never anything that runs the document's
// text.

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

// A session that names a desktop, and one that names none (a plain window
// manager).
const std::vector<const char*> kSessions = {"GNOME", nullptr};

// A desktop of stubs: a user and a system data folder, and a PATH that holds
// only stub programs. Each viewer stub started writes its name and its
// arguments, each in brackets, as one line of started.log; the stubs "sh" and
// "env" only hand on to the real programs, so what a wrapper entry finally
// starts is what the log shows.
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
        stub("sh", "exec /bin/sh \"$@\"\n");
        stub("env", "exec /usr/bin/env \"$@\"\n");
        // The desktop names viewer.desktop for text and for HTML.
        stub("xdg-mime", "[ \"$1 $2\" = 'query default' ] && echo viewer.desktop\n");
        open();
        // A design whose description is a shell command.
        component("1_").set("VehicleDescription",
                            Value("echo ran > '" + path("ran").toStdString() + "' #"));
        QDir().mkpath(path("exports"));
    }

    void session(const char* desktop) {
        if (desktop)
            env.set("XDG_CURRENT_DESKTOP", desktop);
        else
            env.unset("XDG_CURRENT_DESKTOP");
    }
    void stub(const QString& name, const std::string& body) {
        writeFile(path("bin/" + name), "#!/bin/sh\n" + body, true);
    }
    // The desktop's default entry; `keys` are its lines after Name.
    void desktopEntry(const std::string& keys) {
        writeFile(path("share/applications/viewer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Viewer\n" + keys + "\n");
    }
    std::string bin(const char* name) const { return path("bin/").toStdString() + name; }

    // Exports through the menu item and gives back the line of what was
    // started to show the document ("" when nothing was started).
    std::string exportAndSeeWhatStarts(const char* menuItem, const QString& document) {
        QFile::remove(path("started.log"));
        script.expectSaveFile(document.toStdString());
        window->action(menuItem)->trigger();
        // A message says nothing was started; otherwise wait for the line.
        QElapsedTimer t;
        t.start();
        while (script.messages().empty() && !readAll(path("started.log")).ends_with('\n') &&
               t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return readAll(path("started.log"));
    }

    ScopedEnv env;
};

} // namespace

TEST_F(ViewerStartTest, TheAssociatedViewerGetsTheDocumentInEitherSession) {
    // Desktop entries as desktops ship them: a shell wrapper, an environment
    // wrapper, a plain program and a quoted path.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Exec=sh -c \"prog \\\\\"$1\\\\\"\" sh %f", "prog"},
        {"Exec=env VIEWER_MODE=1 prog %f", "prog"},
        {"Exec=prog %f", "prog"},
        {"Exec=\"" + bin("my viewer") + "\" %U", "my viewer"},
    };
    // A document name that a shell would read as commands (which would log a
    // line of their own) and an Exec line as a field code.
    const QString document = path("exports/scout's \"$(prog ran)\" %f;.txt");
    for (const char* desktop : kSessions) {
        session(desktop);
        for (const auto& [keys, viewer] : entries) {
            SCOPED_TRACE(std::string(desktop ? desktop : "no desktop") + ": " + keys);
            QFile::remove(path("ran"));
            script.reset();
            desktopEntry(keys);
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
            // The dialog names the desktop's opener for the desktop's choice.
            EXPECT_EQ(Settings().TextViewerPath, bin("xdg-open"));
            EXPECT_EQ(shown.toStdString(), ConfigureDialog::Abbreviated(bin("xdg-open")));

            // The viewer itself receives the document, as its one argument.
            EXPECT_EQ(exportAndSeeWhatStarts("mnuText", document),
                      viewer + " [" + document.toStdString() + "]\n");
            EXPECT_FALSE(QFile::exists(path("ran")));
            EXPECT_TRUE(script.messages().empty());
        }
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
        {"associated text viewer, stored as a shell", "mnuText", true, bin("sh"), "prog"},
        {"associated HTML viewer, stored as env", "mnuHTML_Tables", true, bin("env"), "prog"},
        {"associated HTML viewer", "mnuHTML_classic", true, bin("xdg-open"), "prog"},
        // A path the user picked is started as it stands, the document its
        // one argument.
        {"typed text viewer", "mnuText", false, bin("my viewer"), "my viewer"},
        {"typed HTML viewer", "mnuHTML_Tables", false, bin("prog"), "prog"},
    };
    desktopEntry("Exec=sh -c \"prog \\\\\"$1\\\\\"\" sh %f");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("ran"));
        const bool text = std::string(c.menuItem) == "mnuText";
        const QString document =
            path(text ? "exports/scout $(prog ran).txt" : "exports/scout $(prog ran).html");
        (text ? Settings().UseDefaultTextViewer : Settings().UseDefaultWebBrowser) = c.useDefault;
        (text ? Settings().TextViewerPath : Settings().HTMLBrowserPath) = c.viewerPath;

        EXPECT_EQ(exportAndSeeWhatStarts(c.menuItem, document),
                  c.started + " [" + document.toStdString() + "]\n");
        EXPECT_FALSE(QFile::exists(path("ran")));
        EXPECT_TRUE(script.messages().empty());
    }
}

TEST_F(ViewerStartTest, EachKindOfEntryIsStartedByItsRules) {
    const std::string entryFile = path("share/applications/viewer.desktop").toStdString();
    const std::string exports = path("exports").toStdString();
    struct Case {
        std::string keys;
        std::string started; // before the document's bracketed path; "" for nothing
    };
    const std::vector<Case> cases = {
        // A local document goes where a URL may stand, as its plain path.
        {"Exec=prog --view %u", "prog [--view]"},
        {"Exec=prog %i %c %k %F\nIcon=viewer-icon",
         "prog [--icon] [viewer-icon] [Viewer] [" + entryFile + "]"},
        // An entry that names no file still gets the document.
        {"Exec=prog", "prog"},
        // The program starts in the entry's folder when it names one.
        {"Exec=sh -c \"prog \\\\\"$PWD\\\\\" \\\\\"$1\\\\\"\" sh %f\nPath=" + exports,
         "prog [" + exports + "]"},
        // This launcher speaks no D-Bus: the Exec line kept for it is used.
        {"Exec=prog %f\nDBusActivatable=true", "prog"},
        // A terminal, or D-Bus alone, is the desktop's business.
        {"Exec=prog %f\nTerminal=true", "xdg-open"},
        {"DBusActivatable=true", "xdg-open"},
        // Not installed: nothing is started, and the export says so.
        {"Exec=prog %f\nTryExec=not-installed", ""},
        {"Exec=not-installed %f", ""},
        // A program that cannot be executed starts nothing either.
        {"Exec=broken %f", ""},
    };
    writeFile(path("bin/broken"), "#!/nonexistent/interpreter\n", true);
    Settings().UseDefaultTextViewer = true;
    Settings().TextViewerPath = bin("xdg-open");
    const QString document = path("exports/scout.txt");
    for (const char* desktop : kSessions) {
        session(desktop);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(desktop ? desktop : "no desktop") + ": " + c.keys);
            script.reset();
            desktopEntry(c.keys);
            if (c.started.empty())
                script.expectMessage(MsgResult::Ok);
            const std::string started = exportAndSeeWhatStarts("mnuText", document);
            if (c.started.empty()) {
                EXPECT_EQ(started, "");
                ASSERT_EQ(script.messages(), std::vector<std::string>{"Web Page not Opened"});
                EXPECT_EQ(script.calls().back().title, "URL Failed");
                EXPECT_EQ(script.calls().back().icon, MsgIcon::Exclamation);
            } else {
                EXPECT_EQ(started, c.started + " [" + document.toStdString() + "]\n");
                EXPECT_TRUE(script.messages().empty());
            }
        }
    }
    // A terminal entry with no opener to hand it to opens nothing.
    QFile::remove(path("bin/xdg-open"));
    desktopEntry("Exec=prog %f\nTerminal=true");
    script.reset();
    script.expectMessage(MsgResult::Ok);
    EXPECT_EQ(exportAndSeeWhatStarts("mnuText", document), "");
    EXPECT_EQ(script.messages(), std::vector<std::string>{"Web Page not Opened"});
}
