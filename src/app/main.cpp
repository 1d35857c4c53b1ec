/*
 * Sets up Qt and the dialogs, runs the start-up sequence, then enters the event loop.
 */
#include "Main.h"

#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "workspace/DesignerWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvanta");

    corvanta::QtDialogs qtDialogs;
    // Main may show a message box early on, so the dialogs must be set first.
    corvanta::setDialogs(&qtDialogs);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!corvanta::Main(arguments))
        return 0;
    qtDialogs.setParentWidget(corvanta::DesignerWindow::instance());
    return app.exec();
}
