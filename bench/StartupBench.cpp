// Start-up to the first window, as the user waits for it after starting the
// program with Quick Start on and sound off: the program's own start-up
// (StartupProbe) beside a bare Qt main window with the same menus and
// toolbar (BareWindowProbe), each a whole process from its start to the
// first paint of its main window, counted in instructions under callgrind
// (the clock is too noisy on a shared machine; the times shown are
// valgrind's own and say nothing). The counters: instructions of each,
// their ratio, and what the bare window costs more when it also loads the
// desktop library (GIO) the program loads at start; the sound library loads
// only with the first sound.

#include "CallgrindCount.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// The program folder the program starts from: its data as the build has
// it, and settings with Quick Start on and sound off, made on this screen
// so the stored window comes back without a question.
bool prepareProgramFolder(const QString& folder) {
    const QDir data(QStringLiteral(CORVANTA_PROGRAM_DIR));
    for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == QLatin1String("WOX.ini") || entry == QLatin1String("corvanta"))
            continue;
        if (!QFile::link(data.absoluteFilePath(entry), folder + "/" + entry))
            return false;
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QFile ini(folder + "/WOX.ini");
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[Display]\r\nDesktopX=" + QByteArray::number(screen.width() * 15) +
              "\r\nDesktopY=" + QByteArray::number(screen.height() * 15) +
              "\r\n[Config]\r\nQuickStart=-1\r\nDisableSound=-1\r\n");
    return true;
}

// The instructions of one whole run of a probe, or nothing when it failed.
std::optional<double> instructionsOf(const QString& probe, const QStringList& arguments,
                                     const QString& outFile, QString& error) {
    return corvanta::bench::callgrindInstructions(probe, arguments, {}, outFile, 10,
                                                  probe + " did not reach its first window", error);
}

void BM_StartupToFirstWindow(benchmark::State& state) {
    if (QStandardPaths::findExecutable("valgrind").isEmpty()) {
        state.SkipWithError("valgrind is not installed");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/program";
        QString error;
        if (!QDir().mkpath(folder) || !prepareProgramFolder(folder)) {
            state.SkipWithError("cannot prepare the program folder");
            return;
        }
        const auto program = instructionsOf(QStringLiteral(CORVANTA_STARTUP_PROBE), {folder},
                                            dir.path() + "/program.out", error);
        const auto bare = instructionsOf(QStringLiteral(CORVANTA_BARE_WINDOW_PROBE), {},
                                         dir.path() + "/bare.out", error);
        const auto libraries = instructionsOf(QStringLiteral(CORVANTA_BARE_WINDOW_LIBRARIES_PROBE),
                                              {}, dir.path() + "/libraries.out", error);
        if (!program || !bare || !libraries) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["program_Ir"] = *program;
        state.counters["bare_window_Ir"] = *bare;
        state.counters["ratio"] = *program / *bare;
        // What loading the desktop library at start costs.
        state.counters["early_libraries_Ir"] = *libraries - *bare;
    }
}
BENCHMARK(BM_StartupToFirstWindow)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
