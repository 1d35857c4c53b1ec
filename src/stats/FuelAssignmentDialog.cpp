#include "FuelAssignmentDialog.h"

#include "engine/ValueFormat.h"

#include "common/NumberFormat.h"
#include "engine/Component.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QTreeWidget>

#include <exception>

namespace corvanta {

namespace {

const char* const kNoSystem = "No fuel using system is currently selected in the left most column";

constexpr auto Owners = AssignmentList::Owners;
constexpr auto Members = AssignmentList::Members;
constexpr auto Candidates = AssignmentList::Candidates;

AssignmentRow storeRow(const std::string& key, const Component& store) {
    return {key,
            store.get("Description").toString(),
            {store.get("capacity").toString(), store.get("Fuel").toString()}};
}

} // namespace

FuelAssignmentDialog::FuelAssignmentDialog(std::function<void()> markDesignChanged, QWidget* parent)
    : AssignmentDialog("FuelAssignmentDialog", "Fuel Configuration", std::move(markDesignChanged),
                       parent) {
    systemsCaption = makeCaption("Systems", 30, 60, 3930);
    selectedComponentsCaption = makeCaption("Selected Components", 3990, 60, 2610);
    availableComponentsCaption = makeCaption("Available Components", 6630, 60, 2955);
    systemList =
        makeList(Owners, "systemList", {{"System", 110}, {"Consumption", 65}, {"Endurance", 65}},
                 30, 360, 3930, 5590, [this](const std::string& key) { selectSystem(key); });
    selectedComponentList =
        makeList(Members, "selectedComponentList", {{"Component", 0}, {"Capcty", 55}, {"Fuel", 55}},
                 3990, 360, 2610, 5590, [this](const std::string& key) { unlinkComponent(key); });
    availableComponentList = makeList(
        Candidates, "availableComponentList", {{"Component", 0}, {"Capcty", 55}, {"Fuel", 55}},
        6630, 360, 2955, 5590, [this](const std::string& key) { linkComponent(key); });
}

void FuelAssignmentDialog::activate() {
    m_lists.setChanged(false);
    // Each system's figures are written as its row is added, so the last
    // system is current when the list is complete.
    const bool listed = runCommand("Form_Activate", [this] {
        for (const std::string& k :
             AssignmentLists::listedKeys(body().call("GetCurrentFuelUsingSystemKeys").toArray())) {
            const Component& system = component(k);
            m_lists.addRow(Owners, {system.get("key").toString(),
                                    system.get("Description").toString(),
                                    {system.get("FuelConsumption").toString()}});
            m_lists.setCurrentKey(k);
            DisplaySystemConsumption();
        }
    });
    if (!listed)
        return;
    try {
        const std::string current = m_lists.settleCurrentOwner();
        if (!current.empty()) {
            selectRow(Owners, current);
            fillMembers();
        }
        for (const std::string& k :
             AssignmentLists::listedKeys(body().call("GetCurrentFuelStorageKeys").toArray())) {
            const Component& store = component(k);
            m_lists.addRow(Candidates, storeRow(store.get("key").toString(), store));
        }
    } catch (const std::exception&) {
        // The lists stay as far as they were filled.
    }
}

void FuelAssignmentDialog::fillMembers() {
    const StringArray stores =
        component(m_lists.CurrentKey()).call("GetCurrentFuelStorageKeys").toArray();
    for (const std::string& k : AssignmentLists::listedKeys(stores))
        m_lists.addRow(Members, storeRow(k, component(k)));
}

void FuelAssignmentDialog::DisplaySystemConsumption() {
    const std::string current = m_lists.CurrentKey();
    if (current.empty())
        return;
    const Component& system = component(current);
    m_lists.setCell(Owners, current, 1, standardText(system.get("FuelConsumption")) + " gph");
    m_lists.setCell(Owners, current, 2, standardText(system.get("Endurance")) + " hrs");
}

void FuelAssignmentDialog::selectSystem(const std::string& key) {
    runCommand("lstvSystem_ItemClick", [this, key] {
        m_lists.selectOwner(m_lists.row(Owners, key).key);
        fillMembers();
        DisplaySystemConsumption();
    });
}

void FuelAssignmentDialog::linkComponent(const std::string& key) {
    try {
        const std::string storeKey =
            linkClickedCandidate(key, AssignmentLists::CandidateUse::KeepCandidate, kNoSystem);
        if (storeKey.empty())
            return;
        const std::string systemKey = m_lists.CurrentKey();
        component(systemKey).call("AddFuelStorageKey", {Value(storeKey)});
        component(storeKey).call("AddFuelUsingSystemKey", {Value(systemKey)});
        DisplaySystemConsumption();
        m_lists.setChanged(true);
    } catch (const std::exception&) {
        // What was done before the failure stays.
    }
}

void FuelAssignmentDialog::unlinkComponent(const std::string& key) {
    runCommand("lstvLocal_ItemClick", [this, key] {
        const AssignmentRow member = m_lists.unlinkMember(key);
        const std::string systemKey = m_lists.CurrentKey();
        component(systemKey).call("RemoveFuelStorageKey", {Value(member.key)});
        component(member.key).call("RemoveFuelUsingSystemKey", {Value(systemKey)});
        DisplaySystemConsumption();
        m_lists.setChanged(true);
    });
}

} // namespace corvanta
