#pragma once

#include "AssignmentDialog.h"

#include <functional>
#include <string>

class QLabel;
class QTreeWidget;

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
class FuelAssignmentDialog : public AssignmentDialog {
    Q_OBJECT
public:
    // markDesignChanged: marks the open design as changed; called once when the
    // dialog closes after any link or unlink, however it is closed (Esc or
    // the close box): the assignments made stay in the design either way.
    explicit FuelAssignmentDialog(std::function<void()> markDesignChanged,
                                  QWidget* parent = nullptr);

    // The events, as the lists raise them, with the key of the clicked row.
    void selectSystem(const std::string& key);
    void linkComponent(const std::string& key);
    void unlinkComponent(const std::string& key);
    // Writes the current system's "Consumption" and "Endurance".
    void DisplaySystemConsumption();

    QLabel* systemsCaption = nullptr;
    QLabel* selectedComponentsCaption = nullptr;
    QLabel* availableComponentsCaption = nullptr;
    QTreeWidget* systemList = nullptr;
    QTreeWidget* selectedComponentList = nullptr;
    QTreeWidget* availableComponentList = nullptr;

protected:
    void activate() override;

private:
    void fillMembers();
};

} // namespace corvanta
