/*
 * Runs the program's real start-up and close inside a temporary folder and checks windows,
 * messages, files and settings. Each test prepares a settings file or a held lock, calls Main, and
 * then inspects the main window and the design engine. Dialogs are answered by a script: an
 * expected answer must be queued before the action that asks for it, and the recorded calls are
 * compared afterwards. The window, the instance lock and the engine outlive Main, so they have to
 * be released before the next start.
 */
#include "app/Main.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "files/MemoryDesignTree.h"
#include "files/NullProgress.h"
#include "files/ProgramSettings.h"
#include "files/VehicleFile.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SingleInstance.h"
#include "support/SplashPictures.h"
#include "workspace/ComponentTree.h"
#include "workspace/DesignerWindow.h"
#include "workspace/WarningsPanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace corvanta;
using corvanta::testing::samePicture;
using corvanta::testing::screenPicture;
using corvanta::testing::splashShowing;

namespace {

// What the splash window shows during start-up: each picture its picture
// area paints, in order, each once, and what the screen shows of the whole
// window when the main window appears.
class SplashOnScreen : public QObject {
public:
    // Installed on the application object, the filter sees the events of every widget, also of
    // windows that do not exist yet. It must therefore be created before Main is called.
    SplashOnScreen() { qApp->installEventFilter(this); }
    QList<QImage> areaPictures;
    QRect area; // the picture area in the window
    // Stays a null image until a main window gets its show event while the splash is still
    // visible.
    QImage lastScreen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter runs before the widget handles the event, so the pixmap read here is the one
        // about to be painted.
        if (event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("introPicture")) {
            auto* picture = static_cast<QLabel*>(watched);
            area = picture->geometry();
            const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            // A window may be repainted at any time with the same content, so only a change from
            // the last picture is recorded. A picture that came back after a different one would
            // be listed again.
            if (areaPictures.isEmpty() || areaPictures.last() != shown)
                areaPictures << shown;
        } else if (event->type() == QEvent::Show && qobject_cast<DesignerWindow*>(watched)) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("SplashWindow") && w->isVisible())
                    lastScreen = screenPicture(w);
        }
        // Only watches: returning false lets each event go on to its widget.
        return false;
    }
};

class StartupTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The script is declared before the install object that refers to it. Members are destroyed in
    // reverse order, so the installation ends while the script still exists.
    ScriptedDialogs script;
    ScriptedDialogs::ScopedInstall install{script};

    // Lock and settings live in the test's own folder, so a running copy or the settings of the
    // user cannot affect the result.
    StartupOptions options() const { return {dir.path(), dir.path() + "/instance.lock"}; }
    QString iniPath() const { return dir.path() + "/WOX.ini"; }

    // Quick start and no sound keep the tests fast and quiet; the desktop
    // recorded is this screen, so the stored layout is restored silently.
    void writeQuickIni(const QByteArray& more = {}) { writeIni(true, more); }
    // The extra text follows straight after the [Config] entries. It may thus add entries to that
    // section first and then open sections of its own.
    void writeIni(bool quickStart, const QByteArray& more = {}) {
        QSize screen = QGuiApplication::primaryScreen()->size();
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The desktop size is stored at 15 units a pixel: a screen 1920 wide is written as 28800.
        f.write("[Display]\r\nDesktopX=" + QByteArray::number(screen.width() * 15) +
                "\r\nDesktopY=" + QByteArray::number(screen.height() * 15) + "\r\n");
        f.write(QByteArray("[Config]\r\nQuickStart=") + (quickStart ? "-1" : "0") +
                "\r\nDisableSound=-1\r\n" + more);
    }
    QStringList sectionsOfIni() const {
        QStringList sections;
        QFile f(iniPath());
        if (!f.open(QIODevice::ReadOnly))
            return sections;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // Trimming takes off the carriage return left by the split at the line feed. For
            // "[Display]", nine characters long, mid(1, 7) then gives "Display".
            QByteArray t = line.trimmed();
            if (t.startsWith('[') && t.endsWith(']'))
                sections << QString::fromLatin1(t.mid(1, t.size() - 2));
        }
        return sections;
    }
    // Windows go first, as they may still use the engine. No event loop runs here, so deferred
    // deletions have to be sent by hand before the lock and the engine are released.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseInstanceLock();
        releaseDesignEngine();
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(script.unexpectedCalls().empty()) << script.unexpectedCalls().front();
    }
};

} // namespace

TEST_F(StartupTest, ASecondCopyWithoutACommandLineShowsTheMessageAndEnds) {
    // Holding the lock from the test plays the part of a copy that is already running.
    SingleInstance first(options().lockPath);
    ASSERT_TRUE(first.tryAcquire());
    script.expectMessage(MsgResult::Ok);
    EXPECT_FALSE(Main({}, options()));
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text, "An instance of Corvanta is already running.");
    EXPECT_EQ(script.calls()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(script.calls()[0].title, "");
    EXPECT_EQ(DesignerWindow::instance(), nullptr);
}

TEST_F(StartupTest, ASecondCopyWithACommandLineStartsAndAMissingFileGivesANewDesign) {
    SingleInstance first(options().lockPath);
    ASSERT_TRUE(first.tryAcquire());
    writeQuickIni();
    // The two arguments stand for one unquoted path with a blank in it, "no such file.veh", which
    // does not exist in the folder.
    ASSERT_TRUE(Main({dir.path() + "/no such", "file.veh"}, options()));
    DesignerWindow* main = DesignerWindow::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->VehicleOpen);
    EXPECT_FALSE(main->unsavedChanges);
    EXPECT_EQ(main->CurrentFilePath, "untitled");
    EXPECT_EQ(main->windowTitle(), "untitled - Corvanta");
    EXPECT_TRUE(script.calls().empty()); // no message for a missing file
    EXPECT_TRUE(designEngine().components().contains("1_"));
    EXPECT_TRUE(main->warningsPanel->text().startsWith("As your first task, set the Tech Level"));
    EXPECT_FALSE(main->statusText().isEmpty()); // the body's write-up
}

// "corvanta designs/my tank.veh" typed in a terminal: the path is taken from
// the folder the program was started in, not from the program folder.
TEST_F(StartupTest, ARelativePathOnTheCommandLineOpensTheFileFromTheStartFolder) {
    writeQuickIni();
    const QString start = dir.path() + "/work";
    ASSERT_TRUE(QDir().mkpath(start + "/designs"));
    {
        // The design is saved from an engine and tree of its own, which are gone before the
        // program starts. The turret hangs under the body, which gives the two nodes counted
        // below.
        DesignEngine engine;
        MemoryDesignTree tree;
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        tree.addNode("", "1_", "Body", 44);
        ASSERT_TRUE(engine.AddComponent(14, "2_", "1_", 24, "turret", false));
        tree.addNode("1_", "2_", "turret", 24);
        NullProgress progress;
        SaveVehicleFile((start + "/designs/my tank.veh").toStdString(), engine, tree, progress);
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start));
    const bool started = Main({"designs/my", "tank.veh"}, options());
    // The old folder is restored before the result is checked. A failed assertion would otherwise
    // leave later tests in a temporary folder that is about to be deleted.
    QDir::setCurrent(before);
    ASSERT_TRUE(started);
    DesignerWindow* main = DesignerWindow::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(script.calls().empty());
    EXPECT_EQ(main->windowTitle(), "my tank.veh - Corvanta");
    EXPECT_EQ(main->CurrentFilePath, start + "/designs/my tank.veh");
    EXPECT_TRUE(main->HasFileName);
    EXPECT_EQ(main->designTree->nodeCount(), 2);
    EXPECT_EQ(main->recentFileActions[1]->text(), start + "/designs/my tank.veh");
}

// With Quick Start the splash shows its first picture, unchanged, until the
// main window appears; without it the intro shows the notice, two pictures
// of static and one of the six vehicles, the rest of the splash unchanged.
TEST_F(StartupTest, TheSplashShowsWhatItAlwaysHasAtEachStep) {
    using corvanta::testing::fixturePicture;
    // Both starts happen within one test, so the end of the loop has to do the clean-up that
    // TearDown does only once, after the test.
    for (bool quickStart : {true, false}) {
        SCOPED_TRACE(quickStart ? "Quick Start" : "intro");
        writeIni(quickStart);
        SplashOnScreen splash;
        ASSERT_TRUE(Main({}, options()));
        ASSERT_NE(DesignerWindow::instance(), nullptr);
        const QStringList expected =
            quickStart ? QStringList{"notice"} : QStringList{"notice", "static-0", "static-1"};
        // Quick Start expects one picture. The intro expects the three listed and one vehicle,
        // four in all.
        ASSERT_EQ(splash.areaPictures.size(), expected.size() + (quickStart ? 0 : 1));
        for (int i = 0; i < expected.size(); ++i) {
            // The notice has no fixture of its own: it is the part of the whole splash picture
            // that lies in the picture area.
            const QImage want = expected[i] == "notice" ? fixturePicture("splash").copy(splash.area)
                                                        : fixturePicture(expected[i]);
            EXPECT_TRUE(samePicture(splash.areaPictures[i], want, "start-" + expected[i]));
        }
        QString last = "splash";
        // Any of the vehicles 3 to 8 will do, so the last picture is compared with each one. The
        // name found then selects the picture of the whole window; if none matches, it stays
        // "splash" and the check fails.
        if (!quickStart) {
            for (int frame = 3; frame <= 8; ++frame)
                if (splash.areaPictures.last() == fixturePicture(QString("vehicle-%1").arg(frame)))
                    last = QString("vehicle-%1").arg(frame);
            EXPECT_TRUE(last != "splash") << "the intro ends on none of the six vehicles";
        }
        EXPECT_TRUE(samePicture(splash.lastScreen,
                                last == "splash" ? fixturePicture("splash")
                                                 : splashShowing(last, splash.area),
                                "start-screen-" + last));
        EXPECT_TRUE(DesignerWindow::instance()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseInstanceLock();
        releaseDesignEngine();
    }
}

TEST_F(StartupTest, CommandLineIsOnePath) {
    // A shell splits an unquoted path at its blanks, and joining the arguments with one blank
    // restores it. No arguments give an empty path.
    EXPECT_EQ(commandLinePath({"/home/ann/My", "Tank.veh"}), "/home/ann/My Tank.veh");
    EXPECT_EQ(commandLinePath({}), "");
}

TEST_F(StartupTest, ClosingWritesTheSettingsInTheirSectionOrder) {
    // No settings file: defaults, no quick start (the intro pauses run).
    ASSERT_TRUE(Main({}, options()));
    EXPECT_FALSE(QFile::exists(iniPath())); // start-up creates no file
    DesignerWindow* main = DesignerWindow::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->close());
    // The file did not exist before, so the sections and their order come wholly from the writing
    // at close.
    EXPECT_EQ(sectionsOfIni(),
              (QStringList{"Display", "Config", "Author", "Paths", "Viewers", "Recent"}));
    EXPECT_FALSE(hasDesignEngine()); // released at unload
}

// Closes the same window three times, once for each answer. Only the last attempt may succeed, so
// the order of the steps cannot be changed.
TEST_F(StartupTest, UnsavedChangesAreNeverLostOnClose) {
    writeQuickIni();
    ASSERT_TRUE(Main({}, options()));
    DesignerWindow* main = DesignerWindow::instance();
    ASSERT_NE(main, nullptr);
    main->unsavedChanges = true;

    // Cancel keeps the window and the design.
    script.expectMessage(MsgResult::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].text, "Save changes to current vehicle?");
    EXPECT_EQ(script.calls()[0].title, "Save Confirmation");
    EXPECT_EQ(script.calls()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(script.calls()[0].icon, MsgIcon::Information);

    // Yes with the Save As dialog cancelled writes no file: the window stays.
    script.expectMessage(MsgResult::Yes);
    // An empty optional is the scripted form of a cancelled file dialog.
    script.expectSaveFile(std::nullopt);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(hasDesignEngine());

    // No closes without saving; only the settings are written.
    script.expectMessage(MsgResult::No);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(QFile::exists(iniPath()));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // The lock file is expected in the folder while the program holds the lock, so it is taken out
    // before the comparison.
    files.removeAll("instance.lock");
    EXPECT_EQ(files, QStringList{"WOX.ini"});
}

TEST_F(StartupTest, ANewDesignCarriesTheAuthorDefaults) {
    // FormatCode still belongs to [Config], since it comes before the [Author] heading.
    writeQuickIni("FormatCode=#,##0\r\n[Author]\r\nName=Ann Example\r\nEmail=ann@example.org\r\n");
    ASSERT_TRUE(Main({}, options()));
    Component& body = designEngine().components().Item("1_");
    EXPECT_EQ(body.get("Author"), Value("Ann Example"));
    EXPECT_EQ(body.get("Email"), Value("ann@example.org"));
    EXPECT_EQ(designEngine().formatCode(), "#,##0");
}

// A user's file size limit makes the system signal a write past it; the
// program must live on and report the failed save.
TEST_F(StartupTest, ASaveOverTheFileSizeLimitIsReportedAndTheProgramGoesOn) {
    writeQuickIni();
    ASSERT_TRUE(Main({}, options()));
    DesignerWindow* main = DesignerWindow::instance();
    ASSERT_NE(main, nullptr);
    main->unsavedChanges = true;
    // Emptied so that the later comparison sees the text of the failed save and nothing from
    // start-up.
    main->warningsPanel->setText(QString());
    const std::string file = (dir.path() + "/big.veh").toStdString();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, because a process without
    // privileges could not raise it again.
    rlimit small = saved;
    small.rlim_cur = 16;
    // The limit holds for the whole process, including a test report written to a file. It is
    // lifted right after the save, before any check that could end the test early.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    script.expectSaveFile(file);
    main->action("mnuSaveAs")->trigger();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(main->warningsPanel->text().toStdString(),
              "Error in mnuSaveAs_Click:  57 Device I/O error: " + file +
                  " could not be written (File too large)\r\n");
    // A failed save must leave the design marked as changed and no partial file under the chosen
    // name.
    EXPECT_TRUE(main->unsavedChanges);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
    // Cleared so that closing the window in TearDown does not ask about saving, a question the
    // script has no answer for.
    main->unsavedChanges = false;
}
