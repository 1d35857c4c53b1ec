// The main window shrinking step by step, as a window manager resizes it
// while the user drags its corner: 100 steps from 1300 x 950 to 648 x 526
// pixels, each laid out and painted (ResizeProbe). Once with the
// catalogue/grid bar stored past the window's right edge, so that the load
// and then every step bring it in, and once with it where the default
// layout puts it, so that no step moves a vertical bar. (Laid out, the
// first keeps the grid at its readable width and the second leaves it
// wider: the grid's painting tells most.) Counted in instructions under callgrind (the clock is too
// noisy on a shared machine; the times shown are valgrind's own and say
// nothing). The counters: instructions per step of each and their ratio.

#include "CallgrindCount.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr double kSteps = 100;

// The instructions of the probe's steps with the bar stored at `splitter2`,
// or nothing when the probe failed.
std::optional<double> instructionsOfSteps(const QString& splitter2, const QString& outFile,
                                          QString& error) {
    return corvanta::bench::callgrindInstructions(
        QStringLiteral(CORVANTA_RESIZE_PROBE), {splitter2},
        {"--collect-atstart=no", "--toggle-collect=*runResizeSteps*"}, outFile, 30,
        "the resize probe failed with the bar at " + splitter2, error);
}

void BM_ShrinkInSteps(benchmark::State& state) {
    if (QStandardPaths::findExecutable("valgrind").isEmpty()) {
        state.SkipWithError("valgrind is not installed");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir dir;
        QString error;
        const auto wide = instructionsOfSteps("30000", dir.path() + "/wide.out", error);
        const auto inside = instructionsOfSteps("6720", dir.path() + "/inside.out", error);
        if (!wide || !inside) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["bar_stored_wide_Ir_per_step"] = *wide / kSteps;
        state.counters["bar_inside_Ir_per_step"] = *inside / kSteps;
        state.counters["ratio"] = *wide / *inside;
    }
}
BENCHMARK(BM_ShrinkInSteps)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
