#pragma once

#include "SystemAssignmentDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace corvanta {

// Fuel Configuration: which fuel stores supply each fuel-using system. The
// systems are on the left with their consumption and endurance, the stores
// of the current system in the middle, every store of the design on the
// right (a store may supply any number of systems); a click links or
// unlinks at once, on both the system and the store of designEngine().
// Nothing is recalculated. Messages go through dialogs().
//
// From the main window:
//     FuelAssignmentDialog fuel([this] { unsavedChanges = true; }, this);
//     fuel.exec();
class FuelAssignmentDialog : public SystemAssignmentDialog {
    Q_OBJECT
public:
    // markDesignChanged: marks the open design as changed; called once when the
    // dialog closes after any link or unlink, however it is closed (Esc or
    // the close box): the assignments made stay in the design either way.
    explicit FuelAssignmentDialog(std::function<void()> markDesignChanged,
                                  QWidget* parent = nullptr);

    // Writes the current system's "Consumption" and "Endurance".
    void DisplaySystemConsumption();

protected:
    void activate() override;
    std::vector<std::string> systemFigures(const Component& system) const override;
    std::vector<std::string> componentFigures(const Component& store) const override;
    void showFigures() override { DisplaySystemConsumption(); }
};

} // namespace corvanta
