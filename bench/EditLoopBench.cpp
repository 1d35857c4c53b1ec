// One edit round trip of the property grid on designs of growing size:
// write by name, StatsUpdate, rebuilding the sheet, recalculating the
// vehicle and the statistics panel's texts.

#include "engine/DesignEngine.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/PropertyRows.h"
#include "sheets/SheetContext.h"
#include "stats/StatisticsPanel.h"

#include <benchmark/benchmark.h>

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
void buildDesign(DesignEngine& e, int n) {
    e.AddComponent(1, "1_", "", 44, "Body", false);
    const int16_t equipment[] = {316, 323, 1000, 1100};
    int key = 2;
    std::string turret;
    while (key <= n) {
        if ((key - 2) % 20 == 0) {
            turret = std::to_string(key) + "_";
            e.AddComponent(14, turret, "1_", 24, "turret", false);
        } else {
            const std::string k = std::to_string(key) + "_";
            e.AddComponent(equipment[key % 4], k, turret, 58, "part", false);
        }
        ++key;
    }
}

void BM_EditRoundTrip(benchmark::State& state) {
    DesignEngine engine;
    buildDesign(engine, static_cast<int>(state.range(0)));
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
BENCHMARK(BM_EditRoundTrip)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
