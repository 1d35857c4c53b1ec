#pragma once

#include "AssignmentDialog.h"
#include "engine/KindTable.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class QLabel;
class QTreeWidget;

namespace corvanta {

// What the power and fuel dialogs share: the systems of the design on the
// left, the components assigned to the current system in the middle, the
// components that can be assigned on the right, each list under a bold
// caption. A click assigns or unassigns at once, recorded on both ends: the
// system lists the component and the component lists the system. A
// Description gives what tells the two apart (texts, columns, widths, the
// engine's members); a dialog adds the figures of its lists' rows.
class SystemAssignmentDialog : public AssignmentDialog {
    Q_OBJECT
public:
    // The events, as the lists raise them, with the key of the clicked row.
    void selectSystem(const std::string& key);
    void linkComponent(const std::string& key);
    void unlinkComponent(const std::string& key);

    QLabel* systemsCaption = nullptr;
    QLabel* selectedComponentsCaption = nullptr;
    QLabel* availableComponentsCaption = nullptr;
    QTreeWidget* systemList = nullptr;
    QTreeWidget* selectedComponentList = nullptr;
    QTreeWidget* availableComponentList = nullptr;

protected:
    // One list with the caption above it; left and width in twips.
    struct Pane {
        const char* caption;
        std::vector<Column> columns;
        int left;
        int width;
    };
    // A pair of the engine's methods that record or drop a key.
    struct KeyMethods {
        const char* add;
        const char* remove;
    };
    struct Description {
        const char* objectName;
        const char* caption;
        Pane systems;
        Pane selectedComponents;
        Pane availableComponents;
        // The member every row shows as its text.
        const char* textMember;
        // On the body: the keys of every system, of every component.
        const char* systemKeys;
        const char* componentKeys;
        // On a system: the keys of its components.
        const char* componentKeysOfSystem;
        KeyMethods onSystem;    // with the component's key
        KeyMethods onComponent; // with the system's key
        // TakeCandidate: a component serves one system at most; it is
        // offered only while no system lists it, leaves the candidates when
        // assigned and comes back when unassigned. KeepCandidate: every
        // component is always offered.
        AssignmentLists::CandidateUse candidateUse;
        // Shown on a candidate click while no system is current.
        const char* noSystem;
        // Whether each system's figures are written as its row is listed
        // (which leaves the last system current), rather than the current
        // system's once every list is filled.
        bool figuresWithEachSystem;
    };

    SystemAssignmentDialog(Description description, std::function<void()> markDesignChanged,
                           QWidget* parent);

    void activate() override;

    // The columns after the text of a system's row as it is listed.
    virtual std::vector<std::string> systemFigures(const Component& system) const = 0;
    // The columns after the text of a component's row.
    virtual std::vector<std::string> componentFigures(const Component& c) const = 0;
    // Writes the current system's figures, if there is a current system.
    virtual void showFigures() = 0;

private:
    AssignmentRow componentRow(const std::string& key, const Component& c) const;
    void listSystems();
    void fillMembers();
    void listCandidates();
    using KeySet = std::unordered_set<std::string, NoCaseHash, NoCaseEqual>;
    // The components some system lists already.
    KeySet keysListedBySystems();

    const Description m_description;
};

} // namespace corvanta
