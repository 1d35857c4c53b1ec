#include "Main.h"

#include "common/AppPath.h"
#include "files/ProgramSettings.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "platform/SoundPlayer.h"
#include "workspace/DesignerWindow.h"
#include "workspace/Pause.h"
#include "workspace/SplashWindow.h"
#include "workspace/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include <memory>

#include <signal.h>

namespace corvanta {

namespace {
// Held for the life of the program, so a second copy can tell.
std::unique_ptr<SingleInstance> gInstanceLock;
SoundPlayer* gSound = nullptr;
} // namespace

void releaseInstanceLock() {
    gInstanceLock.reset();
}

QString commandLinePath(const QStringList& arguments) {
    return arguments.join(' ').trimmed();
}

bool Main(const QStringList& arguments, const StartupOptions& options) {
    // A write past the user's file size limit must fail as a write error the
    // save reports, not end the program with the design unsaved.
    ::signal(SIGXFSZ, SIG_IGN);

    QString path = commandLinePath(arguments);
    // A relative path names a file from the folder the program was started
    // in; step 3 makes the program folder the current folder.
    if (!path.isEmpty())
        path = QFileInfo(path).absoluteFilePath();

    // 1. One copy per user, unless given a file to open.
    gInstanceLock = options.lockPath.isEmpty() ? std::make_unique<SingleInstance>()
                                               : std::make_unique<SingleInstance>(options.lockPath);
    if (!gInstanceLock->tryAcquire() && path.isEmpty()) {
        dialogs().messageBox("An instance of Corvanta is already running.");
        gInstanceLock.reset();
        return false;
    }

    // 2. Splash.
    auto* splash = new SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // 3. Program folder.
    setAppPath(
        (options.appPath.isEmpty() ? QCoreApplication::applicationDirPath() : options.appPath)
            .toStdString());
    QDir::setCurrent(QString::fromStdString(AppPath()));

    // 4. Settings.
    QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(0, 0);
    LoadSettings(Settings(), AppPath(), toTwips(screen.width()), toTwips(screen.height()));

    // 5. Start-up sound, not waited for.
    if (!Settings().DisableSound) {
        if (!gSound)
            gSound = new SoundPlayer(qApp);
        gSound->play(QString::fromStdString(AppPath()) + "/intro.wav");
    }

    // 6. The main window, loaded but not shown.
    auto* main = new DesignerWindow;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->loadWindow();
    QCoreApplication::processEvents();

    // 7. The command line's file, or a new design.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        main->LoadVehicle(path);
        main->FillListViewDefaults();
    } else
        main->LoadNewVehicle();

    // 8. Intro.
    if (!Settings().QuickStart) {
        Pause(1.5f);
        splash->PlayIntro();
        Pause(1.5f);
    }

    // 9. Show the main window, remove the splash.
    QCoreApplication::processEvents();
    main->show();
    splash->close();
    return true;
}

} // namespace corvanta
