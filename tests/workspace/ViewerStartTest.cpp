// What the export starts to show its document: with "Use associated viewer"
// the desktop's default application for its type, found and started by the
// desktop's own rules, whatever the document is called and whether or not
// the session names a desktop; a picked viewer as it stands; and never
// anything that runs a part of the document's name or text.

#include "MainWindowFixture.h"

#include "files/ConfigureDialog.h"
#include "support/FakeDesktop.h"
#include "support/PrivateSessionBus.h"
#include "support/StandInDesktop.h"
#include "support/UnprivilegedUser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvanta;
using corvanta::testing::MainWindowTest;
using corvanta::testing::onModalDialog;
using corvanta::testing::PrivateSessionBus;
using corvanta::testing::readAll;
using corvanta::testing::ScopedEnv;
using corvanta::testing::StandInDesktop;
using corvanta::testing::UnprivilegedUser;
using corvanta::testing::waitForLogLine;
using corvanta::testing::waitUntil;
using corvanta::testing::writeFile;

namespace {

// A desktop of stand-ins: the default applications of StandInDesktop and a
// PATH that holds only stub programs. Each stub started writes its name and
// its arguments, each in brackets, as one line of started.log: "viewer" and
// "my viewer" are viewers, "ran" stands for a command that must never run,
// "xterm" is the terminal emulator (it logs itself, then runs what follows
// its "-e"); "sh" and "bash" hand on to the real shells.
class ViewerStartFixture : public MainWindowTest {
protected:
    void SetUp() override {
        env.set("PATH", path("bin"));
        MainWindowTest::SetUp();
        const std::string log = path("started.log").toStdString();
        const std::string logLine = "printf '%s' \"${0##*/}\" >> '" + log +
                                    "'\nfor a in \"$@\"; do printf ' [%s]' \"$a\" >> '" + log +
                                    "'; done\necho >> '" + log + "'\n";
        stub("viewer", logLine);
        stub("my viewer", logLine);
        stub("ran", logLine);
        stub("xterm", terminal("xterm"));
        stub("sh", "exec /bin/sh \"$@\"\n");
        stub("bash", "exec /bin/bash \"$@\"\n");
        open();
        // A design whose description is a shell command.
        component("1_").set("VehicleDescription", Value("ran; $(ran) `ran` #"));
        QDir().mkpath(path("exports"));
    }

    void stub(const QString& name, const std::string& body) {
        writeFile(path("bin/" + name), "#!/bin/sh\n" + body, true);
    }
    // A terminal emulator: logs its name, then runs what follows its "-e".
    std::string terminal(const std::string& name) const {
        return "echo " + name + " >> '" + path("started.log").toStdString() +
               "'\n[ \"$1\" = -e ] && shift\nexec \"$@\"\n";
    }
    std::string bin(const char* name) const { return path("bin/").toStdString() + name; }

    // Makes an entry the default application and waits until the desktop
    // knows it.
    std::string defaultEntry(const std::string& keys, const std::string& stem = "viewer") {
        const std::string id = desktop.setDefault(keys, stem);
        EXPECT_TRUE(StandInDesktop::followed(id)) << keys;
        return id;
    }

    // A document in the exports folder, its folders made.
    QString document(const QString& relative) {
        const QString file = path("exports/" + relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        return file;
    }

    // Exports through the menu item and gives back the lines of what was
    // started to show the document ("" when nothing was started).
    std::string exportAndSeeWhatStarts(const char* menuItem, const QString& file) {
        QFile::remove(path("started.log"));
        script.expectSaveFile(file.toStdString());
        window->action(menuItem)->trigger();
        // A message says nothing was started; otherwise wait for the viewer.
        QElapsedTimer t;
        t.start();
        auto viewerLogged = [&] {
            const std::string log = readAll(path("started.log"));
            return log.ends_with('\n') && log.find("viewer") != std::string::npos;
        };
        while (script.messages().empty() && !viewerLogged() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return readAll(path("started.log"));
    }

    // Ticks "Use associated viewer for .TXT extensions" in the configuration
    // dialog and closes it; gives back what its path button shows.
    std::string chooseTheAssociatedTextViewer() {
        Settings().UseDefaultTextViewer = false;
        Settings().TextViewerPath = "";
        QString shown;
        EXPECT_TRUE(onModalDialog<QDialog>(
            [&] { window->configure(); }, [](const QDialog&) { return true; },
            [&](QDialog& d) {
                d.findChild<QCheckBox*>("useDefaultTextViewerCheck")->click();
                shown = d.findChild<QPushButton*>("textViewerPathButton")->text();
                d.findChild<QPushButton*>("doneButton")->click();
            }));
        EXPECT_TRUE(Settings().UseDefaultTextViewer);
        return shown.toStdString();
    }

    void expectUrlFailed() {
        ASSERT_EQ(script.messages(), std::vector<std::string>{"Web Page not Opened"});
        EXPECT_EQ(script.calls().back().title, "URL Failed");
        EXPECT_EQ(script.calls().back().icon, MsgIcon::Exclamation);
    }

    ScopedEnv env;
    StandInDesktop desktop;
};

// The session is set before the desktop's library first reads it, which it
// does once per process: CTest runs each session in a process of its own.
class ViewerStartTest : public ViewerStartFixture,
                        public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        if (GetParam())
            env.set("XDG_CURRENT_DESKTOP", GetParam());
        else
            env.unset("XDG_CURRENT_DESKTOP");
        ViewerStartFixture::SetUp();
    }
};

// A session that names a desktop, and one that names none (a plain window
// manager).
INSTANTIATE_TEST_SUITE_P(Sessions, ViewerStartTest, ::testing::Values("GNOME", nullptr),
                         [](const auto& info) {
                             return std::string(info.param ? info.param : "NoDesktop");
                         });

} // namespace

TEST_P(ViewerStartTest, TheAssociatedViewerGetsEveryDocumentAsItIs) {
    struct Form {
        std::string keys;
        bool direct;        // the dialog names the program itself, not the entry
        std::string before; // what the desktop starts before the viewer
        // The file code stands inside single quotes, where the desktop's
        // quoting cancels: only a name no shell reads reaches the viewer.
        bool plainNamesOnly = false;
        const char* terminal = "xterm"; // the one terminal emulator on PATH
    };
    // Entries as desktops and users write them.
    const std::vector<Form> forms = {
        {"Exec=viewer %f", true, ""},
        {"Exec=viewer %U", true, ""},
        {"Exec=sh -c 'viewer \"$1\"' sh %f", false, ""},
        // The file code inside a quoted argument: the desktop quotes the path
        // for the shell.
        {"Exec=sh -c \"exec viewer %f\"", false, ""},
        {"Exec=sh -c 'exec viewer %f'", false, "", true},
        {"Exec=bash -c 'viewer %F'", false, "", true},
        {"Exec=viewer '%f'", true, "", true},
        {"Exec=sh -c 'exec viewer '%f", false, "", true},
        {"Exec=viewer %f\nTerminal=true", false, "xterm\n"},
        // Debian's terminal alternative, where the desktop knows no terminal.
        {"Exec=viewer %f\nTerminal=true", false, "x-terminal-emulator\n", false,
         "x-terminal-emulator"},
        // An entry that names no file is still given the document.
        {"Exec=viewer", false, ""},
    };
    // Names a shell would read as quotes, jobs, commands or options, and
    // names it reads as they stand.
    const std::vector<QString> names = {
        "Tom's designs/scout.txt",
        "R&D/scout.txt",
        "x$(ran)y/scout.txt",
        "a`ran`b/scout.txt",
        "a;ran;b/scout.txt",
        "two  blanks/scout  one.txt",
        "-scout.txt",
        "100%f done/scout.txt",
        "plain_name-1.2/scout.txt",
        "Entwürfe/scout.txt",
    };
    const QRegularExpression plain("^[\\p{L}\\p{N}/._+,:@-]+$");
    for (const Form& form : forms) {
        SCOPED_TRACE(form.keys + " with " + form.terminal);
        for (const char* emulator : {"xterm", "x-terminal-emulator"})
            QFile::remove(path("bin/") + emulator);
        stub(form.terminal, terminal(form.terminal));
        const std::string id = defaultEntry(form.keys);

        // Tools, Configure: the desktop's choice is named.
        const std::string named =
            form.direct ? bin("viewer") : StandInDesktop::entryFile(id).toStdString();
        EXPECT_EQ(chooseTheAssociatedTextViewer(), ConfigureDialog::Abbreviated(named));
        EXPECT_EQ(Settings().TextViewerPath, named);
        Settings().UseDefaultWebBrowser = true;
        Settings().HTMLBrowserPath = named;

        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            for (const char* menuItem : {"mnuText", "mnuHTML_Tables"}) {
                SCOPED_TRACE(menuItem);
                script.reset();
                const QString file =
                    document(std::string(menuItem) == "mnuText" ? name : name + ".html");
                if (form.plainNamesOnly && !plain.match(file).hasMatch()) {
                    script.expectMessage(MsgResult::Ok);
                    EXPECT_EQ(exportAndSeeWhatStarts(menuItem, file), "");
                    expectUrlFailed();
                } else {
                    EXPECT_EQ(exportAndSeeWhatStarts(menuItem, file),
                              form.before + "viewer [" + file.toStdString() + "]\n");
                    EXPECT_TRUE(script.messages().empty());
                }
            }
        }
    }
}

TEST_P(ViewerStartTest, WhereNothingCanBeStartedNothingRunsAndTheExportSaysSo) {
    struct Case {
        const char* what;
        std::string keys; // "" for no default application at all
        bool installed;   // the desktop counts the entry as an installed default
        QString name;
    };
    const std::vector<Case> cases = {
        {"no default application", "", false, "scout.txt"},
        {"a program that is not installed", "Exec=not-installed %f", false, "scout.txt"},
        {"TryExec names no installed program", "Exec=viewer %f\nTryExec=not-installed", false,
         "scout.txt"},
        // The desktop cannot start the program in the folder the entry names.
        {"a working folder that is not there",
         "Exec=viewer %f\nPath=" + path("no such folder").toStdString(), true, "scout.txt"},
        // A double quote in the name cannot be quoted inside the entry's
        // quoted argument: the desktop refuses the line.
        {"a quote the line cannot hold", "Exec=sh -c \"exec viewer %f\"", true,
         "say \"$(ran)/scout.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.keys.empty()) {
            desktop.clear();
            ASSERT_TRUE(StandInDesktop::followed(""));
        } else {
            const std::string id = desktop.setDefault(c.keys);
            ASSERT_TRUE(StandInDesktop::followed(c.installed ? id : ""));
        }
        Settings().UseDefaultTextViewer = true;
        Settings().TextViewerPath = "/usr/bin/named-before";
        script.reset();
        script.expectMessage(MsgResult::Ok);
        const QString file = document(c.name);
        EXPECT_EQ(exportAndSeeWhatStarts("mnuText", file), "");
        expectUrlFailed();
        // The document is written all the same.
        EXPECT_TRUE(QFile::exists(file));
    }

    // A terminal program where no terminal emulator is installed.
    QFile::remove(path("bin/xterm"));
    defaultEntry("Exec=viewer %f\nTerminal=true");
    script.reset();
    script.expectMessage(MsgResult::Ok);
    EXPECT_EQ(exportAndSeeWhatStarts("mnuText", document("scout.txt")), "");
    expectUrlFailed();
}

// Debian's terminal alternative where the desktop knows no terminal of its
// own. Terminals re-read what follows their "-e": this one joins it with
// blanks and reads the line again as a shell does (sakura splits it again by
// shell quoting). The viewer still gets the exact document, nothing of its
// name runs, and nothing that carried it stays behind in the runtime folder.
TEST_F(ViewerStartFixture, ATerminalThatReadsItsCommandAgainStillGetsTheExactDocument) {
    QFile::remove(path("bin/xterm"));
    stub("x-terminal-emulator",
         "echo x-terminal-emulator >> '" + path("started.log").toStdString() +
             "'\n[ \"$1\" = -e ] && shift\neval \"set -- $*\"\nexec \"$@\"\n");
    const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    auto runtimeFiles = [&] {
        return runtime.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
    };
    const QStringList before = runtimeFiles();

    const std::vector<std::string> execs = {
        "Exec=viewer %f",
        "Exec=viewer %U",
        "Exec=sh -c 'exec viewer \"$1\"' sh %f",
        "Exec=viewer",
    };
    const std::vector<QString> names = {
        "two  blanks/scout.txt",
        "Tom's designs/scout.txt",
        "say \"hi\"/scout.txt",
        "x$(ran)y `ran`/scout.txt",
    };
    for (const std::string& exec : execs) {
        SCOPED_TRACE(exec);
        const std::string entry =
            StandInDesktop::entryFile(defaultEntry(exec + "\nTerminal=true")).toStdString();
        // Text: "Use associated viewer" ticked; HTML: the entry it named, the
        // box unticked.
        Settings().UseDefaultTextViewer = true;
        Settings().TextViewerPath = entry;
        Settings().UseDefaultWebBrowser = false;
        Settings().HTMLBrowserPath = entry;
        for (const QString& name : names) {
            for (const char* menuItem : {"mnuText", "mnuHTML_Tables"}) {
                SCOPED_TRACE(name.toStdString() + " " + menuItem);
                script.reset();
                const QString file =
                    document(std::string(menuItem) == "mnuText" ? name : name + ".html");
                EXPECT_EQ(exportAndSeeWhatStarts(menuItem, file),
                          "x-terminal-emulator\nviewer [" + file.toStdString() + "]\n");
                EXPECT_TRUE(script.messages().empty());
                EXPECT_EQ(runtimeFiles(), before);
            }
        }
    }

    // A start that fails (the entry's working folder is not there) leaves
    // nothing behind either.
    defaultEntry("Exec=viewer %f\nTerminal=true\nPath=" + path("no such folder").toStdString());
    Settings().UseDefaultTextViewer = true;
    script.reset();
    script.expectMessage(MsgResult::Ok);
    EXPECT_EQ(exportAndSeeWhatStarts("mnuText", document("Tom's designs/scout.txt")), "");
    expectUrlFailed();
    EXPECT_EQ(runtimeFiles(), before);
}

// The terminal reads its one-time script by name, later: in a folder another
// user may write to, or below one they may change, they could put a script
// of their own under that name. The script goes only where no one but the
// user can change what the name leads to; elsewhere the export says the page
// was not opened and nothing starts.
TEST_F(ViewerStartFixture, TheTerminalsScriptGoesOnlyWhereNoOneElseCanReplaceIt) {
    QFile::remove(path("bin/xterm"));
    // Notes the words it was given, then runs what follows its "-e".
    const std::string terminalLog = path("terminal.log").toStdString();
    stub("x-terminal-emulator", "for a in \"$@\"; do printf '[%s]' \"$a\" >> '" + terminalLog +
                                    "'; done\n[ \"$1\" = -e ] && shift\nexec \"$@\"\n");
    // The viewer starts in a folder of its own, where a relative name of the
    // script leads nowhere.
    QDir().mkpath(path("elsewhere"));
    Settings().UseDefaultTextViewer = true;
    Settings().TextViewerPath =
        StandInDesktop::entryFile(
            defaultEntry("Exec=viewer %f\nTerminal=true\nPath=" + path("elsewhere").toStdString()))
            .toStdString();

    const bool asRoot = UnprivilegedUser::canMakeOthersFiles();
    // A folder of the test's, made with `mode` (and the owner of another user).
    auto folder = [&](const QString& name, mode_t mode, bool othersFolder = false) {
        const QString made = path(name);
        QDir().mkpath(made);
        const QByteArray file = QFile::encodeName(made);
        EXPECT_EQ(::chmod(file.constData(), mode), 0) << name.toStdString();
        if (othersFolder) {
            EXPECT_EQ(
                ::chown(file.constData(), UnprivilegedUser::kNobody, UnprivilegedUser::kNoGroup),
                0);
        }
        return made;
    };
    auto link = [&](const QString& name, const QString& to) {
        EXPECT_TRUE(QFile::link(to, path(name)));
        return path(name);
    };
    const QString cache = QFileInfo(qEnvironmentVariable("XDG_CACHE_HOME")).canonicalFilePath();
    folder("open", 0777);
    folder("tmp", 01777);

    struct Case {
        const char* what;
        std::optional<QString> runtime; // XDG_RUNTIME_DIR; none: unset
        QString scriptIn;               // where the terminal finds it; "": not started
    };
    std::vector<Case> cases = {
        {"the user's alone", folder("own-Ωмега", 0700), path("own-Ωмега")},
        {"readable by others", folder("readable", 0755), path("readable")},
        {"writable by the group", folder("group", 0770), ""},
        {"writable by everyone", folder("everyone", 0777), ""},
        {"writable by everyone, sticky as /tmp", folder("sticky", 01777), ""},
        {"the user's own below a folder everyone may change", folder("open/own", 0700), ""},
        // Others may make names there, but not take the user's away.
        {"the user's own below a sticky folder", folder("tmp/own", 0700), path("tmp/own")},
        {"a link to the user's own folder", link("to-own", path("own-Ωмега")), path("own-Ωмега")},
        {"a link to a folder everyone may write to", link("to-everyone", path("everyone")), ""},
        // A terminal may split the script's name again at blanks.
        {"a link to a folder whose name has blanks", link("to-blanks", folder("two words", 0700)),
         ""},
        {"a folder that is not there", path("not there"), ""},
        // The desktop's rules ignore a relative one: as unset, the cache
        // folder stands in.
        {"relative", QDir::current().relativeFilePath(folder("relative", 0700)), cache},
        {"unset", std::nullopt, cache},
    };
    if (asRoot)
        cases.push_back({"another user's, as under sudo -E", folder("others", 0700, true), ""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtime)
            env.set("XDG_RUNTIME_DIR", *c.runtime);
        else
            env.unset("XDG_RUNTIME_DIR");
        QFile::remove(path("terminal.log"));
        script.reset();
        const QString file = document("Ω Кириллица/scout.txt");
        if (c.scriptIn.isEmpty()) {
            script.expectMessage(MsgResult::Ok);
            EXPECT_EQ(exportAndSeeWhatStarts("mnuText", file), "");
            expectUrlFailed();
            EXPECT_EQ(readAll(path("terminal.log")), "");
        } else {
            EXPECT_EQ(exportAndSeeWhatStarts("mnuText", file),
                      "viewer [" + file.toStdString() + "]\n");
            EXPECT_TRUE(script.messages().empty());
            const QRegularExpression words(
                "^\\[-e\\]\\[/bin/sh\\]\\[" +
                QRegularExpression::escape(QFileInfo(c.scriptIn).canonicalFilePath()) +
                "/corvanta-viewer-[A-Za-z0-9]{6}\\]$");
            EXPECT_TRUE(
                words.match(QString::fromStdString(readAll(path("terminal.log")))).hasMatch())
                << readAll(path("terminal.log"));
        }
        // Nothing is left where the start was tried.
        const QString tried = c.runtime ? QFileInfo(*c.runtime).absoluteFilePath() : cache;
        EXPECT_EQ(QDir(tried).entryList({"corvanta-viewer-*"}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(ViewerStartFixture, TheSettingsDecideWhatTheExportStarts) {
    const std::string id = defaultEntry("Exec=sh -c \"exec viewer %f\"");
    const std::string entry = StandInDesktop::entryFile(id).toStdString();
    struct Case {
        const char* what;
        const char* menuItem;
        bool useDefault;
        std::string viewerPath;
        std::string started; // before the document's bracketed path
    };
    const std::vector<Case> cases = {
        // What older versions stored for "Use associated viewer": the setting
        // still means the desktop's default.
        {"associated text viewer, stored as a shell", "mnuText", true, bin("sh"), "viewer"},
        {"associated HTML viewer, stored as the opener", "mnuHTML_classic", true,
         "/usr/bin/xdg-open", "viewer"},
        // The box unticked after the desktop named an entry: the entry is
        // still started by the desktop's rules.
        {"the named entry, unticked", "mnuText", false, entry, "viewer"},
        // A path the user picked is started as it stands, the document its
        // one argument.
        {"picked text viewer", "mnuText", false, bin("my viewer"), "my viewer"},
        {"picked HTML viewer", "mnuHTML_Tables", false, bin("viewer"), "viewer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.reset();
        const bool text = std::string(c.menuItem) == "mnuText";
        const QString file = document(text ? "R&D $(ran)/scout.txt" : "R&D $(ran)/scout.html");
        (text ? Settings().UseDefaultTextViewer : Settings().UseDefaultWebBrowser) = c.useDefault;
        (text ? Settings().TextViewerPath : Settings().HTMLBrowserPath) = c.viewerPath;

        EXPECT_EQ(exportAndSeeWhatStarts(c.menuItem, file),
                  c.started + " [" + file.toStdString() + "]\n");
        EXPECT_TRUE(script.messages().empty());
    }
}

TEST_F(ViewerStartFixture, AnyDocumentOpensInTheDefaultApplicationOfItsType) {
    defaultEntry("Exec=sh -c \"exec viewer %f\"");
    const QString file = document("R&D $(ran)/notes.txt");
    writeFile(file, "Plain words.\n");
    EXPECT_GT(window->StartDoc(file), 32);
    EXPECT_EQ(waitForLogLine(path("started.log")), "viewer [" + file.toStdString() + "]\n");

    desktop.clear();
    ASSERT_TRUE(StandInDesktop::followed(""));
    QFile::remove(path("started.log"));
    EXPECT_LE(window->StartDoc(file), 32);
    EXPECT_EQ(readAll(path("started.log")), "");
}

// A session bus that has fallen silent (stopped, stuck, swapped out) holds
// neither the export nor the window: the viewer comes once the bus answers.
TEST_F(ViewerStartFixture, ASilentSessionBusHoldsNeitherTheExportNorTheWindow) {
    PrivateSessionBus bus(dir.path().toStdString());
    if (!bus.running())
        GTEST_SKIP() << "dbus-daemon is not installed";
    defaultEntry("Exec=viewer %f");
    Settings().UseDefaultTextViewer = true;
    Settings().TextViewerPath = bin("viewer");
    const QString file = document("scout.txt");

    bus.silence();
    // A watchdog wakes the bus after a long while, so a start that waits for
    // it ends the test instead of hanging it.
    std::atomic<bool> finished{false};
    std::atomic<bool> woken{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 300 && !finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            woken = true;
            bus.wake();
        }
    });

    script.expectSaveFile(file.toStdString());
    window->action("mnuText")->trigger();
    EXPECT_FALSE(woken) << "the export waited for the bus";
    bool answered = false;
    QTimer::singleShot(0, window.get(), [&] { answered = true; });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(woken) << "the window waited for the bus";
    // A document opened by itself is counted as started after a short wait.
    EXPECT_GT(window->StartDoc(file), 32);
    EXPECT_FALSE(woken) << "StartDoc waited for the bus";
    EXPECT_EQ(readAll(path("started.log")), "");

    finished = true;
    watchdog.join();
    bus.wake();
    const std::string line = "viewer [" + file.toStdString() + "]\n";
    EXPECT_TRUE(waitUntil([&] { return readAll(path("started.log")) == line + line; }))
        << readAll(path("started.log"));
    EXPECT_TRUE(script.messages().empty());
}

// An application the desktop starts through the bus, which the bus does not
// know: the export says nothing was started.
TEST_F(ViewerStartFixture, AnApplicationTheBusCannotStartIsSaidToHaveFailed) {
    PrivateSessionBus bus(dir.path().toStdString());
    if (!bus.running())
        GTEST_SKIP() << "dbus-daemon is not installed";
    defaultEntry("Exec=viewer %f\nDBusActivatable=true", "org.corvanta.Missing");
    Settings().UseDefaultTextViewer = true;
    Settings().TextViewerPath = bin("viewer");
    script.expectMessage(MsgResult::Ok);
    EXPECT_EQ(exportAndSeeWhatStarts("mnuText", document("scout.txt")), "");
    expectUrlFailed();
}
