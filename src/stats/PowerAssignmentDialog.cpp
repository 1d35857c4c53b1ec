/*
 * Sets up the shared system assignment dialog for power. The Description handed to the base class
 * names the engine calls that list plants and consumers and link them in both directions. The
 * figures of a plant come from the engine at first; once it is current, DisplayAvailablePower()
 * works out its remaining power from the member rows, so the column follows each link and unlink
 * without a recalculation.
 */
#include "PowerAssignmentDialog.h"

#include "common/NumberFormat.h"
#include "engine/Component.h"

#include <utility>

namespace corvanta {

PowerAssignmentDialog::PowerAssignmentDialog(std::function<void()> markDesignChanged,
                                             QWidget* parent)
    : SystemAssignmentDialog(
          Description{
              .objectName = "PowerAssignmentDialog",
              .caption = "Power Consumption",
              .systems =
                  {"Power Systems", {{"System", 120}, {"Output", 65}, {"Avail.", 65}}, 30, 3930},
              .selectedComponents =
                  {"Selected Components", {{"Component", 0}, {"Power", 75}}, 3990, 2700},
              .availableComponents =
                  {"Available Components", {{"Component", 0}, {"Power", 75}}, 6720, 2865},
              .textMember = "customDescription",
              .systemKeys = "GetCurrentPowerSystemKeys",
              .componentKeys = "GetCurrentPowerConsumptionKeys",
              .componentKeysOfSystem = "GetCurrentConsumptionSystemKeys",
              .onSystem = {"AddPowerConsumptionKey", "RemovePowerConsumptionKey"},
              .onComponent = {"AddPowerSystemKey", "RemovePowerSystemKey"},
              // A consumer is fed by one plant at most.
              .candidateUse = AssignmentLists::CandidateUse::TakeCandidate,
              .noSystem = "No power system is currently selected in the left most column!",
              .figuresWithEachSystem = false,
          },
          std::move(markDesignChanged), parent) {
    m_lists.setChanged(false);
}

// The second figure is the output less the consumption the engine has stored: 100 with 30 consumed
// gives 70.
std::vector<std::string> PowerAssignmentDialog::systemFigures(const Component& plant) const {
    // Straight from the engine until the plant becomes current.
    const Value output = plant.get("Output");
    const float available = output.toSingle() - plant.get("PowerConsumed").toSingle();
    return {output.toString(), Value(available).toString()};
}

std::vector<std::string> PowerAssignmentDialog::componentFigures(const Component& consumer) const {
    return {consumer.get("PowerReqt").toString()};
}

void PowerAssignmentDialog::DisplayAvailablePower() {
    const std::string current = m_lists.CurrentKey();
    if (current.empty())
        return;
    // Adds up the needs of the consumers listed for the current plant: an output of 100 with
    // members of 30 and 25 leaves 45. Nothing holds the result at 0, so an overloaded plant shows
    // a negative figure.
    const float output = component(current).get("Output").toSingle();
    float sum = 0;
    for (const AssignmentRow& member : m_lists.rows(AssignmentList::Members))
        sum = sum + component(member.key).get("PowerReqt").toSingle();
    const float available = output - sum;
    m_lists.setCell(AssignmentList::Owners, current, 2, fmt::standard(available));
}

} // namespace corvanta
