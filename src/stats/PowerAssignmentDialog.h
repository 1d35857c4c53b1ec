#pragma once

#include "SystemAssignmentDialog.h"

#include <functional>
#include <string>
#include <vector>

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
class PowerAssignmentDialog : public SystemAssignmentDialog {
    Q_OBJECT
public:
    // markDesignChanged: marks the open design as changed; called once when the
    // dialog closes after any link or unlink, however it is closed (Esc or
    // the close box).
    explicit PowerAssignmentDialog(std::function<void()> markDesignChanged,
                                   QWidget* parent = nullptr);

    // Writes the current plant's "Avail." from the member rows shown.
    void DisplayAvailablePower();

protected:
    std::vector<std::string> systemFigures(const Component& plant) const override;
    std::vector<std::string> componentFigures(const Component& consumer) const override;
    void showFigures() override { DisplayAvailablePower(); }
};

} // namespace corvanta
