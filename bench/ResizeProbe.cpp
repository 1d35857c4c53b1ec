// The main window shrunk in 100 steps from 1300 x 950 to 648 x 526 pixels,
// each step laid out and painted as the user sees it. Run by the resize
// benchmark under callgrind, which counts only runResizeSteps. Its one
// argument is the place of the catalogue/grid bar in the settings file, in
// twips: past the window's right edge (the narrowing window brings it in at
// every step) or where the default layout has it (no step moves a vertical
// bar). It tells how often the window's form was resized and painted.

#include "common/AppPath.h"
#include "engine/EngineHolder.h"
#include "files/ProgramSettings.h"
#include "workspace/DesignerWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using namespace corvanta;

// The screen the window is laid out on: larger than the window's first size.
constexpr int kScreenWidth = 1920, kScreenHeight = 1200;
constexpr int kSteps = 100;

void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Counts the paints and resizes of one widget.
class EventCount : public QObject {
public:
    explicit EventCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0, resizes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        resizes += event->type() == QEvent::Resize;
        return false;
    }
};

// Kept apart, so that callgrind counts this and nothing else.
[[gnu::noinline]] void runResizeSteps(QWidget& window) {
    const QSize from(1300, 950), to(648, 526);
    for (int i = 1; i <= kSteps; ++i) {
        window.resize(from + (to - from) * i / kSteps);
        settle();
    }
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString screens = dir.path() + "/screens.json";
    {
        QFile f(screens);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write(QString(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1,)"
                        R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(kScreenWidth)
                    .arg(kScreenHeight)
                    .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QByteArray splitter2 = argv[1];

    namespace fs = std::filesystem;
    const fs::path from(CORVANTA_RESOURCES_DIR);
    const fs::path folder(dir.path().toStdString());
    fs::copy(from / "lists", folder / "lists", fs::copy_options::recursive);
    fs::copy(from / "data", folder / "data", fs::copy_options::recursive);
    {
        QFile ini(dir.path() + "/WOX.ini");
        if (!ini.open(QIODevice::WriteOnly))
            return 2;
        ini.write("[Display]\r\nDesktopX=" + QByteArray::number(kScreenWidth * 15) +
                  "\r\nDesktopY=" + QByteArray::number(kScreenHeight * 15) +
                  "\r\nState=0\r\nLeft=0\r\nTop=0\r\nWidth=19500\r\nHeight=14250\r\n"
                  "Splitter1=4220\r\nSplitter2=" +
                  splitter2 + "\r\nHSplitter=6500\r\n");
    }
    setAppPath(folder.string());
    LoadSettings(Settings(), AppPath(), kScreenWidth * 15, kScreenHeight * 15);
    {
        auto window = std::make_unique<DesignerWindow>();
        window->loadWindow();
        window->show();
        window->LoadNewVehicle();
        settle();
        if (window->size() != QSize(1300, 950)) {
            std::fprintf(stderr, "the window opened at %d x %d\n", window->width(),
                         window->height());
            return 1;
        }
        // What each step costs the user is one layout and one paint: the
        // form's paints and resizes are told, to be read beside the figures.
        EventCount form(window->form);
        runResizeSteps(*window);
        if (window->size() != QSize(648, 526))
            return 1;
        std::fprintf(stderr, "bar at %s: %d steps, %d resizes and %d paints of the window's form\n",
                     splitter2.constData(), kSteps, form.resizes, form.paints);
    }
    releaseDesignEngine();
    return 0;
}
