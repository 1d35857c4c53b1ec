// Main of the benchmarks that measure windows: one QApplication on the
// offscreen platform, so the windows are real, painted and measured, but
// never shown on the desktop that runs the benchmarks.

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// What the offscreen platform says of every window; nothing about the code.
void dropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_previousHandler = qInstallMessageHandler(dropOffscreenNoise);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
