#pragma once

#include "AssignmentDialog.h"

#include <functional>
#include <string>

class QLabel;
class QTreeWidget;

namespace corvanta {

// Power Consumption: which power system feeds each power consumer. The
// plants are on the left with their output and the power they have left,
// the consumers fed by the current plant in the middle, the consumers no
// plant feeds on the right; a click links or unlinks at once, on both the
// plant and the consumer of designEngine(). Nothing is recalculated.
// Messages go through dialogs().
//
// From the main window:
//     PowerAssignmentDialog power([this] { unsavedChanges = true; }, this);
//     power.exec();
class PowerAssignmentDialog : public AssignmentDialog {
    Q_OBJECT
public:
    // markDesignChanged: marks the open design as changed; called once when the
    // dialog closes after any link or unlink, however it is closed (Esc or
    // the close box).
    explicit PowerAssignmentDialog(std::function<void()> markDesignChanged,
                                   QWidget* parent = nullptr);

    // The events, as the lists raise them, with the key of the clicked row.
    void selectSystem(const std::string& key);
    void linkComponent(const std::string& key);
    void unlinkComponent(const std::string& key);
    // Writes the current plant's "Avail." from the member rows shown.
    void DisplayAvailablePower();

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
