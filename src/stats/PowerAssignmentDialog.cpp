#include "PowerAssignmentDialog.h"

#include "common/NumberFormat.h"
#include "engine/Component.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QTreeWidget>

#include <exception>

namespace corvanta {

namespace {

const char* const kNoPlant = "No power system is currently selected in the left most column!";

constexpr auto Owners = AssignmentList::Owners;
constexpr auto Members = AssignmentList::Members;
constexpr auto Candidates = AssignmentList::Candidates;

std::string powerReqt(const Component& consumer) {
    return consumer.get("PowerReqt").toString();
}

StringArray consumersOf(Component& plant) {
    return plant.call("GetCurrentConsumptionSystemKeys").toArray();
}

bool holds(const StringArray& keys, const std::string& key) {
    for (const std::string& k : AssignmentLists::listedKeys(keys))
        if (equalsNoCase(k, key))
            return true;
    return false;
}

} // namespace

PowerAssignmentDialog::PowerAssignmentDialog(std::function<void()> markDesignChanged,
                                             QWidget* parent)
    : AssignmentDialog("PowerAssignmentDialog", "Power Consumption", std::move(markDesignChanged),
                       parent) {
    systemsCaption = makeCaption("Power Systems", 30, 60, 3930);
    selectedComponentsCaption = makeCaption("Selected Components", 3990, 60, 2700);
    availableComponentsCaption = makeCaption("Available Components", 6720, 60, 2865);
    systemList =
        makeList(Owners, "systemList", {{"System", 120}, {"Output", 65}, {"Avail.", 65}}, 30, 360,
                 3930, 5590, [this](const std::string& key) { selectSystem(key); });
    selectedComponentList =
        makeList(Members, "selectedComponentList", {{"Component", 0}, {"Power", 75}}, 3990, 360,
                 2700, 5590, [this](const std::string& key) { unlinkComponent(key); });
    availableComponentList =
        makeList(Candidates, "availableComponentList", {{"Component", 0}, {"Power", 75}}, 6720, 360,
                 2865, 5590, [this](const std::string& key) { linkComponent(key); });
    m_lists.setChanged(false);
}

void PowerAssignmentDialog::activate() {
    const bool listed = runCommand("Form_Activate", [this] {
        for (const std::string& k :
             AssignmentLists::listedKeys(body().call("GetCurrentPowerSystemKeys").toArray())) {
            Component& plant = component(k);
            const Value output = plant.get("Output");
            const float available = output.toSingle() - plant.get("PowerConsumed").toSingle();
            m_lists.addRow(Owners, {plant.get("key").toString(),
                                    plant.get("customDescription").toString(),
                                    {output.toString(), Value(available).toString()}});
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
        const StringArray consumers = body().call("GetCurrentPowerConsumptionKeys").toArray();
        for (const std::string& c : AssignmentLists::listedKeys(consumers)) {
            bool fed = false;
            for (const AssignmentRow& owner : m_lists.rows(Owners)) {
                if (holds(consumersOf(component(owner.key)), c)) {
                    fed = true;
                    break;
                }
            }
            if (fed)
                continue;
            const Component& consumer = component(c);
            m_lists.addRow(Candidates, {consumer.get("key").toString(),
                                        consumer.get("customDescription").toString(),
                                        {powerReqt(consumer)}});
        }
        DisplayAvailablePower();
    } catch (const std::exception&) {
        // The lists stay as far as they were filled.
    }
}

void PowerAssignmentDialog::fillMembers() {
    for (const std::string& k :
         AssignmentLists::listedKeys(consumersOf(component(m_lists.CurrentKey())))) {
        const Component& consumer = component(k);
        m_lists.addRow(Members,
                       {k, consumer.get("customDescription").toString(), {powerReqt(consumer)}});
    }
}

void PowerAssignmentDialog::DisplayAvailablePower() {
    const std::string current = m_lists.CurrentKey();
    if (current.empty())
        return;
    const float output = component(current).get("Output").toSingle();
    float sum = 0;
    for (const AssignmentRow& member : m_lists.rows(Members))
        sum = sum + component(member.key).get("PowerReqt").toSingle();
    const float available = output - sum;
    m_lists.setCell(Owners, current, 2, fmt::standard(available));
}

void PowerAssignmentDialog::selectSystem(const std::string& key) {
    runCommand("lstvSystem_ItemClick", [this, key] {
        m_lists.selectOwner(m_lists.row(Owners, key).key);
        fillMembers();
        DisplayAvailablePower();
    });
}

void PowerAssignmentDialog::linkComponent(const std::string& key) {
    try {
        const std::string consumerKey =
            linkClickedCandidate(key, AssignmentLists::CandidateUse::TakeCandidate, kNoPlant);
        if (consumerKey.empty())
            return;
        const std::string plantKey = m_lists.CurrentKey();
        component(plantKey).call("AddPowerConsumptionKey", {Value(consumerKey)});
        component(consumerKey).call("AddPowerSystemKey", {Value(plantKey)});
        DisplayAvailablePower();
        m_lists.setChanged(true);
    } catch (const std::exception&) {
        // What was done before the failure stays.
    }
}

void PowerAssignmentDialog::unlinkComponent(const std::string& key) {
    runCommand("lstvLocal_ItemClick", [this, key] {
        const AssignmentRow member = m_lists.unlinkMember(key);
        const std::string plantKey = m_lists.CurrentKey();
        component(plantKey).call("RemovePowerConsumptionKey", {Value(member.key)});
        Component& consumer = component(member.key);
        consumer.call("RemovePowerSystemKey", {Value(plantKey)});
        m_lists.addRow(Candidates, {member.key, member.text, {powerReqt(consumer)}});
        DisplayAvailablePower();
        m_lists.setChanged(true);
    });
}

} // namespace corvanta
