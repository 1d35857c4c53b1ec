/*
 * Sets up the shared system assignment dialog for fuel. The Description handed to the base class
 * carries the captions, the column widths and the names of the engine calls that list, link and
 * unlink systems and stores. The overrides supply the texts of the number columns, and
 * DisplaySystemConsumption() later replaces those of the current system with formatted figures and
 * their units.
 */
#include "FuelAssignmentDialog.h"

#include "engine/Component.h"
#include "engine/ValueFormat.h"

#include <utility>

namespace corvanta {

FuelAssignmentDialog::FuelAssignmentDialog(std::function<void()> markDesignChanged, QWidget* parent)
    : SystemAssignmentDialog(
          Description{
              .objectName = "FuelAssignmentDialog",
              .caption = "Fuel Configuration",
              .systems =
                  {"Systems", {{"System", 110}, {"Consumption", 65}, {"Endurance", 65}}, 30, 3930},
              .selectedComponents = {"Selected Components",
                                     {{"Component", 0}, {"Capcty", 55}, {"Fuel", 55}},
                                     3990,
                                     2610},
              .availableComponents = {"Available Components",
                                      {{"Component", 0}, {"Capcty", 55}, {"Fuel", 55}},
                                      6630,
                                      2955},
              .textMember = "Description",
              .systemKeys = "GetCurrentFuelUsingSystemKeys",
              .componentKeys = "GetCurrentFuelStorageKeys",
              .componentKeysOfSystem = "GetCurrentFuelStorageKeys",
              .onSystem = {"AddFuelStorageKey", "RemoveFuelStorageKey"},
              .onComponent = {"AddFuelUsingSystemKey", "RemoveFuelUsingSystemKey"},
              // A store may supply any number of systems.
              .candidateUse = AssignmentLists::CandidateUse::KeepCandidate,
              .noSystem = "No fuel using system is currently selected in the left most column",
              // So the last system is current when the list is complete.
              .figuresWithEachSystem = true,
          },
          std::move(markDesignChanged), parent) {}

// Clears the changed mark before the base class activates the dialog, so that each activation
// starts out with no link or unlink counted.
void FuelAssignmentDialog::activate() {
    m_lists.setChanged(false);
    SystemAssignmentDialog::activate();
}

std::vector<std::string> FuelAssignmentDialog::systemFigures(const Component& system) const {
    // Overwritten by DisplaySystemConsumption() as soon as the row is added.
    return {system.get("FuelConsumption").toString()};
}

// The order follows the columns after the component's name: "Capcty" first, then "Fuel".
std::vector<std::string> FuelAssignmentDialog::componentFigures(const Component& store) const {
    return {store.get("capacity").toString(), store.get("Fuel").toString()};
}

// Does nothing while no system is current, as there is then no row to write to. Columns count from
// 0 and the name is column 0, so 1 is "Consumption" and 2 is "Endurance".
void FuelAssignmentDialog::DisplaySystemConsumption() {
    const std::string current = m_lists.CurrentKey();
    if (current.empty())
        return;
    const Component& system = component(current);
    m_lists.setCell(AssignmentList::Owners, current, 1,
                    standardText(system.get("FuelConsumption")) + " gph");
    m_lists.setCell(AssignmentList::Owners, current, 2,
                    standardText(system.get("Endurance")) + " hrs");
}

} // namespace corvanta
