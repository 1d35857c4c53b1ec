// The program's own start-up, as main() runs it, from the process start to
// the main window's first paint; then the process ends. Run by the start-up
// benchmark with the program folder it prepared as its one argument (no
// command line for the program: a new design).

#include "FirstPaint.h"
#include "app/Main.h"
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "workspace/DesignerWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvanta::bench::FirstPaint firstPaint;
    QApplication::setApplicationName("Corvanta");
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);

    corvanta::QtDialogs qtDialogs;
    corvanta::setDialogs(&qtDialogs);
    if (!corvanta::Main({}, {folder, folder + "/instance.lock"}))
        return 1;
    qtDialogs.setParentWidget(corvanta::DesignerWindow::instance());
    firstPaint.endAfterFirstPaint();
}
