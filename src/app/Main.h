#pragma once

#include <QStringList>

namespace corvanta {

// Where start-up finds the program folder and the per-user lock; the
// program uses the defaults, tests their own folders.
struct StartupOptions {
    QString appPath;  // "" : the folder of the program file
    QString lockPath; // "" : the per-user default
};

// The start-up sequence: single-instance test, splash, program folder,
// settings, start-up sound, main window, the command line's file or a new
// design, the intro, then the main window is shown. Returns false when the
// program is to end at once (another copy is running).
bool Main(const QStringList& arguments, const StartupOptions& options = {});

// Releases the single-instance lock (at exit, and between tests).
void releaseInstanceLock();

// The whole command line taken as one path, as the program has always read
// it: the arguments joined by blanks.
QString commandLinePath(const QStringList& arguments);

} // namespace corvanta
