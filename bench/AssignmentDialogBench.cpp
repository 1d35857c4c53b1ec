// Opening each assignment dialog on designs of growing size, until the
// dialog is shown with its lists filled and painted: what the user waits
// for after Ctrl+R, Ctrl+F or Ctrl+W; and in the open dialog a click on a
// candidate and one on the member it made, each until the dialog is
// painted again. Each should grow with the design, not with its square.

#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "stats/FuelAssignmentDialog.h"
#include "stats/PowerAssignmentDialog.h"
#include "stats/WeaponLinksDialog.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace corvanta;

constexpr int16_t kLaser = 129;        // a power consumer
constexpr int16_t kReactor = 428;      // a power plant
constexpr int16_t kDieselEngine = 412; // a fuel-using system
constexpr int16_t kFuelTank = 452;     // a fuel store
constexpr int16_t kAutomatic = 127;    // a weapon
constexpr int16_t kWeaponLink = 105;

std::string keyOf(int n) {
    return std::to_string(n) + "_";
}

// A fresh design with its body; parts are numbered from 2.
DesignEngine& newDesign() {
    DesignEngine& e = installDesignEngine(std::make_unique<DesignEngine>());
    e.AddComponent(1, "1_", "", 44, "Body", false);
    return e;
}

Component& part(DesignEngine& e, int n, int16_t kind, const std::string& name) {
    e.AddComponent(kind, keyOf(n), "1_", 0, name + " " + std::to_string(n), false);
    return e.components().Item(keyOf(n));
}

// Four plants and n consumers, half of them fed by the first plant: the
// members of the first plant and the candidates share the n.
void powerDesign(int n) {
    DesignEngine& e = newDesign();
    for (int p = 2; p <= 5; ++p)
        part(e, p, kReactor, "reactor");
    Component& first = e.components().Item(keyOf(2));
    for (int c = 6; c < 6 + n; ++c) {
        Component& laser = part(e, c, kLaser, "laser");
        if (c % 2 == 0) {
            first.call("AddPowerConsumptionKey", {Value(keyOf(c))});
            laser.call("AddPowerSystemKey", {Value(keyOf(2))});
        }
    }
    e.RecalculateVehicle();
}

// n fuel-using systems and ten tanks; all but the first supply the last
// system (the one current when the dialog opens).
void fuelDesign(int n) {
    DesignEngine& e = newDesign();
    for (int s = 2; s < 2 + n; ++s)
        part(e, s, kDieselEngine, "engine");
    const std::string last = keyOf(1 + n);
    part(e, 2 + n, kFuelTank, "tank");
    for (int t = 3 + n; t < 12 + n; ++t) {
        Component& tank = part(e, t, kFuelTank, "tank");
        e.components().Item(last).call("AddFuelStorageKey", {Value(keyOf(t))});
        tank.call("AddFuelUsingSystemKey", {Value(last)});
    }
    e.RecalculateVehicle();
}

// n weapons and three links; the first (current when the dialog opens)
// holds half of the weapons.
void weaponLinkDesign(int n) {
    DesignEngine& e = newDesign();
    Component& body = e.components().Item("1_");
    for (const char* name : {"Forward battery", "Aft battery", "Point defence"}) {
        e.AddComponent(kWeaponLink, name, "", 0, "", false);
        body.call("AddWeaponLinkKey", {Value(name)});
    }
    Component& forward = e.components().Item("Forward battery");
    for (int w = 2; w < 2 + n; ++w) {
        part(e, w, kAutomatic, "automatic");
        if (w % 2 == 1)
            forward.call("AddKey", {Value(keyOf(w))});
    }
    e.RecalculateVehicle();
}

void open(benchmark::State& state, const std::function<void(int)>& design,
          const std::function<std::unique_ptr<AssignmentDialog>()>& make) {
    design(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<AssignmentDialog> dialog = make();
        dialog->show();
        QApplication::processEvents();
        dialog->repaint();
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    releaseDesignEngine();
    state.SetComplexityN(state.range(0));
}

// A mouse click on a row of a list, then the dialog painted again.
void click(AssignmentDialog& dialog, AssignmentList list, QTreeWidgetItem* row) {
    QTreeWidget* view = dialog.view(list);
    view->scrollToItem(row);
    const QRect rect = view->visualItemRect(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 8, rect.center().y()));
    QApplication::processEvents();
    dialog.repaint();
}

// Links the first candidate to the current owner and takes it away again.
void clicks(benchmark::State& state, const std::function<void(int)>& design,
            const std::function<std::unique_ptr<AssignmentDialog>()>& make) {
    design(static_cast<int>(state.range(0)));
    std::unique_ptr<AssignmentDialog> dialog = make();
    dialog->show();
    QApplication::processEvents();
    QTreeWidget* members = dialog->view(AssignmentList::Members);
    for (auto _ : state) {
        const int before = members->topLevelItemCount();
        QTreeWidgetItem* candidate = dialog->view(AssignmentList::Candidates)->topLevelItem(0);
        const std::string key = AssignmentDialog::keyOf(candidate);
        click(*dialog, AssignmentList::Candidates, candidate);
        if (members->topLevelItemCount() != before + 1 ||
            AssignmentDialog::keyOf(members->topLevelItem(before)) != key) {
            state.SkipWithError("the candidate did not become a member");
            break;
        }
        click(*dialog, AssignmentList::Members, members->topLevelItem(before));
        // Another member taken away in its place would leave the count right
        // and the new member last.
        if (members->topLevelItemCount() != before ||
            (before > 0 && AssignmentDialog::keyOf(members->topLevelItem(before - 1)) == key)) {
            state.SkipWithError("the member clicked did not leave");
            break;
        }
    }
    dialog.reset();
    releaseDesignEngine();
    state.SetComplexityN(state.range(0));
}

void BM_OpenPowerDialog(benchmark::State& state) {
    open(state, powerDesign, [] { return std::make_unique<PowerAssignmentDialog>([] {}); });
}

void BM_OpenFuelDialog(benchmark::State& state) {
    open(state, fuelDesign, [] { return std::make_unique<FuelAssignmentDialog>([] {}); });
}

void BM_OpenWeaponLinksDialog(benchmark::State& state) {
    open(state, weaponLinkDesign, [] { return std::make_unique<WeaponLinksDialog>([] {}, [] {}); });
}

void BM_ClicksInPowerDialog(benchmark::State& state) {
    clicks(state, powerDesign, [] { return std::make_unique<PowerAssignmentDialog>([] {}); });
}

void BM_ClicksInFuelDialog(benchmark::State& state) {
    clicks(state, fuelDesign, [] { return std::make_unique<FuelAssignmentDialog>([] {}); });
}

void BM_ClicksInWeaponLinksDialog(benchmark::State& state) {
    clicks(state, weaponLinkDesign,
           [] { return std::make_unique<WeaponLinksDialog>([] {}, [] {}); });
}

BENCHMARK(BM_OpenPowerDialog)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OpenFuelDialog)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OpenWeaponLinksDialog)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK(BM_ClicksInPowerDialog)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClicksInFuelDialog)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClicksInWeaponLinksDialog)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
