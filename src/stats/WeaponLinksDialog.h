#pragma once

#include "AssignmentDialog.h"

#include <cstdint>
#include <functional>
#include <string>

class QPushButton;
class QTreeWidget;

namespace corvanta {

// Weapon Links Configuration: creates, fills and deletes the design's weapon
// links (kind 105, held in Components under their names and listed on the
// body). The links are on the left with their cost, the weapons of the
// current link in the middle, every weapon of the design on the right (a
// weapon may belong to any number of links). Clicks act on designEngine()
// at once. Messages and the name input box go through dialogs().
//
// Done, Esc and the close box each store the engine's total price in the
// body's TotalPrice, refresh the statistics panel and, after a change, mark
// the design as changed: the links made stay in the design however the
// dialog is closed.
//
// From the main window:
//     WeaponLinksDialog links([this] { unsavedChanges = true; },
//                             [this] { UpdateStatisticsPanel(); }, this);
//     links.exec();
class WeaponLinksDialog : public AssignmentDialog {
    Q_OBJECT
public:
    // markDesignChanged: marks the open design as changed; called once when the
    // dialog closes after any New, Delete, add or take-out.
    // updateStatisticsPanel: the main window's UpdateStatisticsPanel, run
    // whenever the dialog closes.
    WeaponLinksDialog(std::function<void()> markDesignChanged,
                      std::function<void()> updateStatisticsPanel, QWidget* parent = nullptr);

    // The events, as the controls raise them; list events with the key of
    // the clicked row.
    void selectLink(const std::string& key);
    void addWeapon(const std::string& key);
    void removeWeapon(const std::string& key);
    void newLink();    // New
    void deleteLink(); // Delete
    void finish();
    // Writes the current link's cost into its row.
    void DisplayLinkCost();

    // Whether components of a kind can be linked: kinds 116 to 175 except
    // 163 and 167.
    static bool isWeaponKind(int16_t datatype);
    // Whether a name holds a character that the design files reserve.
    static bool hasReservedCharacter(const std::string& name);

    QTreeWidget* linkList = nullptr;
    QTreeWidget* selectedWeaponList = nullptr;
    QTreeWidget* availableWeaponList = nullptr;
    QPushButton* newLinkButton = nullptr;
    QPushButton* deleteLinkButton = nullptr;
    QPushButton* doneButton = nullptr;

protected:
    void activate() override;
    void escapePressed() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The owner click's steps, without its failure handling.
    void showLink(const std::string& name);
    // The body's TotalPrice from the engine, and the statistics panel.
    void updatePrice();

    std::function<void()> m_updateStatisticsPanel;
};

} // namespace corvanta
