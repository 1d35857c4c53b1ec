// Shared main of the widget tests: one QApplication for the whole program,
// created before any test runs, so tests and fixtures may create widgets and
// run event loops freely; a home of the program's own before that.
#include "TestHome.h"

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Messages a headless test machine always produces and that say nothing
// about the code under test.
void dropHeadlessNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        message == QLatin1String("This plugin does not support raise()") ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    corvanta::testing::TestHome::install();
    // Test discovery runs the program outside CTest's environment: never try
    // to open a real display unless asked to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_previousHandler = qInstallMessageHandler(dropHeadlessNoise);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
