// One edit of the property grid on designs of growing size, as the user
// waits for it: the body's tech level changed with the keyboard in the real
// main window (Enter opens the editor, Down or Up picks the next level,
// Enter takes it), the value written, StatsUpdate, the sheet rebuilt, the
// vehicle recalculated, the panels filled and what changed painted again.
// Beside it the floor of the same edit without any window: the engine, the
// sheet's rows and the panel's texts alone.

#include "MemoryDesignTree.h"
#include "NullProgress.h"
#include "common/AppPath.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "files/ProgramSettings.h"
#include "files/VehicleFile.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/PropertyRows.h"
#include "sheets/SheetContext.h"
#include "stats/StatisticsPanel.h"
#include "workspace/DesignerWindow.h"
#include "workspace/PropertyGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace corvanta;

class NullView : public StatsPanelView {
public:
    void setStatCaption(int, const std::string& c) override { benchmark::DoNotOptimize(c); }
    void setPerformanceCaption(int i, const std::string& c) override {
        if (i == 0)
            m_caption = c;
    }
    std::string performanceCaption(int) const override { return m_caption; }
    void clearProfileList() override {}
    void addProfileToList(const std::string&) override {}
    void setBusy(bool) override {}

private:
    std::string m_caption = "(no profiles exist)";
};

// A body with turrets, each holding a mix of equipment: n components in all.
void buildDesign(DesignEngine& e, DesignTree& tree, int n) {
    auto add = [&](int16_t kind, const std::string& key, const std::string& parent,
                   const std::string& text, int16_t image) {
        e.AddComponent(kind, key, parent, image, text, false);
        tree.addNode(parent, key, text, image);
    };
    add(1, "1_", "", "Body", 44);
    const int16_t equipment[] = {316, 323, 1000, 1100};
    std::string turret;
    for (int key = 2; key <= n; ++key) {
        const std::string k = std::to_string(key) + "_";
        if ((key - 2) % 20 == 0) {
            turret = k;
            add(14, k, "1_", "turret", 24);
        } else {
            add(equipment[key % 4], k, turret, "part", 58);
        }
    }
    e.RecalculateVehicle();
}

int16_t rowKeyed(const PropertyRows& rows, const std::string& key) {
    for (int16_t r = 1; r <= rows.count(); ++r)
        if (rows.RowKey(r) == key)
            return r;
    return 0;
}

// Lets the window finish what the last command queued, painting what it
// changed, as the event loop does.
void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// The same, then the whole window painted: a window just opened.
void settleAndPaint(QWidget& window) {
    settle();
    window.repaint();
}

// The program's folder of a run of its own (the catalogue data and a saved
// design of n components) and the main window with that design open.
class OpenDesign {
public:
    explicit OpenDesign(int n) {
        namespace fs = std::filesystem;
        const fs::path from(CORVANTA_RESOURCES_DIR);
        const fs::path to(m_folder.path().toStdString());
        fs::copy(from / "lists", to / "lists", fs::copy_options::recursive);
        fs::copy(from / "data", to / "data", fs::copy_options::recursive);
        setAppPath(to.string());
        const QSize screen = QGuiApplication::primaryScreen()->size();
        LoadSettings(Settings(), AppPath(), screen.width() * 15, screen.height() * 15);
        const std::string file = (to / "design.veh").string();
        {
            DesignEngine engine;
            MemoryDesignTree tree;
            buildDesign(engine, tree, n);
            NullProgress progress;
            SaveVehicleFile(file, engine, tree, progress);
        }
        window = std::make_unique<DesignerWindow>();
        window->loadWindow();
        window->show();
        QApplication::setActiveWindow(window.get());
        loaded = window->LoadVehicle(QString::fromStdString(file));
        settleAndPaint(*window);
    }
    ~OpenDesign() {
        window.reset();
        releaseDesignEngine();
        QApplication::processEvents();
    }

    std::unique_ptr<DesignerWindow> window;
    bool loaded = false;

private:
    QTemporaryDir m_folder;
};

// One edit as the user makes it: Enter opens the tech level's editor, Down
// or Up picks the next level, Enter takes it; then what changed is painted.
// Kept out of line so that the instructions of an edit can be counted,
// where the clock is noisy:
//   valgrind --tool=callgrind --toggle-collect='*editOnce*'
//       --callgrind-out-file=edit.out build/bench/bench_edit_loop
//       --benchmark_filter='EditRoundTrip/1000$' --benchmark_min_time=3
//   callgrind_annotate --tree=calling --inclusive=yes edit.out | grep '> .*editOnce'
// shows the instructions of all edits and how many there were ("(40x)").
[[gnu::noinline]] const char* editOnce(DesignerWindow& window, int16_t tl, bool up) {
    PropertyGrid* grid = window.propertyGrid;
    const std::string before = grid->rows().RowValue(tl).toString();
    QTest::keyClick(grid, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == grid)
        return "Enter opened no editor";
    QTest::keyClick(editor, up ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    if (grid->rows().RowValue(tl).toString() == before)
        return "the edit did not take";
    return nullptr;
}

void BM_EditRoundTrip(benchmark::State& state) {
    OpenDesign design(static_cast<int>(state.range(0)));
    PropertyGrid* grid = design.window->propertyGrid;
    const int16_t tl = rowKeyed(grid->rows(), "TL");
    if (!design.loaded || tl == 0) {
        state.SkipWithError("the design did not open with the body's sheet");
        return;
    }
    grid->setFocus();
    grid->rows().setCurrentRow(tl);
    settleAndPaint(*design.window);
    bool up = true;
    for (auto _ : state) {
        if (const char* failed = editOnce(*design.window, tl, up)) {
            state.SkipWithError(failed);
            break;
        }
        up = !up;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditRoundTrip)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_EditFloor_WithoutWindow(benchmark::State& state) {
    DesignEngine engine;
    MemoryDesignTree tree;
    buildDesign(engine, tree, static_cast<int>(state.range(0)));
    PropertyRows grid;
    NullView view;
    SheetContext ctx{grid, engine, true, 2715};
    Component& body = engine.components().Item("1_");
    int16_t tl = 7;
    for (auto _ : state) {
        tl = tl == 7 ? 8 : 7;
        body.set("TL", Value(tl));
        body.call("StatsUpdate");
        DisplayComponentProperties(ctx, "1_");
        RecalcAllStats(view, engine);
        benchmark::DoNotOptimize(grid.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditFloor_WithoutWindow)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
