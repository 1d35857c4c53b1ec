/*
 * Runs a dialog of three lists in which a click links a component to the current system or unlinks
 * it. The Description supplies the names of the engine methods to call, so the same code serves
 * different kinds of system, while a derived class supplies the figures. activate() fills the
 * systems first, then the current system's components, then the candidates, because each later
 * list depends on the earlier ones. The click handlers change the rows through m_lists and the
 * engine through component(), and then have the figures written again.
 */
#include "SystemAssignmentDialog.h"

#include "engine/Component.h"

#include <QLabel>
#include <QTreeWidget>

#include <exception>
#include <utility>

namespace corvanta {

namespace {

constexpr auto Owners = AssignmentList::Owners;
constexpr auto Members = AssignmentList::Members;
constexpr auto Candidates = AssignmentList::Candidates;

// Twips, as the window's.
constexpr int kCaptionTop = 60;
constexpr int kListTop = 360;
constexpr int kListHeight = 5590;

} // namespace

SystemAssignmentDialog::SystemAssignmentDialog(Description description,
                                               std::function<void()> markDesignChanged,
                                               QWidget* parent)
    : AssignmentDialog(description.objectName, description.caption, std::move(markDesignChanged),
                       parent),
      m_description(std::move(description)) {
    // Read from m_description, since the parameter has been moved from by now. The lists are
    // created empty here; filling them needs the derived class's systemFigures and
    // componentFigures, which cannot be reached from this constructor.
    const Pane& systems = m_description.systems;
    const Pane& selected = m_description.selectedComponents;
    const Pane& available = m_description.availableComponents;
    systemsCaption = makeCaption(systems.caption, systems.left, kCaptionTop, systems.width);
    selectedComponentsCaption =
        makeCaption(selected.caption, selected.left, kCaptionTop, selected.width);
    availableComponentsCaption =
        makeCaption(available.caption, available.left, kCaptionTop, available.width);
    systemList =
        makeList(Owners, "systemList", systems.columns, systems.left, kListTop, systems.width,
                 kListHeight, [this](const std::string& key) { selectSystem(key); });
    selectedComponentList = makeList(Members, "selectedComponentList", selected.columns,
                                     selected.left, kListTop, selected.width, kListHeight,
                                     [this](const std::string& key) { unlinkComponent(key); });
    availableComponentList = makeList(Candidates, "availableComponentList", available.columns,
                                      available.left, kListTop, available.width, kListHeight,
                                      [this](const std::string& key) { linkComponent(key); });
}

void SystemAssignmentDialog::activate() {
    // If listing the systems fails, nothing else is filled, as the steps below build on the system
    // rows.
    if (!runCommand("Form_Activate", [this] { listSystems(); }))
        return;
    try {
        // An empty key means no system is current. The middle list then stays empty, but the
        // candidates are still listed.
        const std::string current = m_lists.settleCurrentOwner();
        if (!current.empty()) {
            selectRow(Owners, current);
            fillMembers();
        }
        listCandidates();
        // With figuresWithEachSystem set, listSystems has already written the figures row by row.
        if (!m_description.figuresWithEachSystem)
            showFigures();
    } catch (const std::exception&) {
        // The lists stay as far as they were filled.
    }
}

// The key is passed in because the callers take it from different places: fillMembers uses the key
// the system lists, listCandidates the component's own "key" member.
AssignmentRow SystemAssignmentDialog::componentRow(const std::string& key,
                                                   const Component& c) const {
    return {key, c.get(m_description.textMember).toString(), componentFigures(c)};
}

void SystemAssignmentDialog::listSystems() {
    const StringArray keys = body().call(m_description.systemKeys).toArray();
    for (const std::string& k : AssignmentLists::listedKeys(keys)) {
        const Component& system = component(k);
        m_lists.addRow(Owners,
                       {system.get("key").toString(),
                        system.get(m_description.textMember).toString(), systemFigures(system)});
        if (m_description.figuresWithEachSystem) {
            // showFigures writes the figures of the current system, so each system has to be made
            // current before the call. With systems A and B, B is current after the loop.
            m_lists.setCurrentKey(k);
            showFigures();
        }
    }
}

// Needs a current system, whose key it uses for the lookup. It adds rows and removes none.
void SystemAssignmentDialog::fillMembers() {
    const StringArray keys =
        component(m_lists.CurrentKey()).call(m_description.componentKeysOfSystem).toArray();
    for (const std::string& k : AssignmentLists::listedKeys(keys))
        m_lists.addRow(Members, componentRow(k, component(k)));
}

// Goes by the rows of the systems list, so listSystems must have run before. A component listed by
// two systems is in the set once.
SystemAssignmentDialog::KeySet SystemAssignmentDialog::keysListedBySystems() {
    // Gathered once: asked of every system for each component, the lists
    // would be read systems x components times.
    KeySet listed;
    for (const AssignmentRow& system : m_lists.rows(Owners))
        for (const std::string& k : AssignmentLists::listedKeys(
                 component(system.key).call(m_description.componentKeysOfSystem).toArray()))
            listed.insert(k);
    return listed;
}

void SystemAssignmentDialog::listCandidates() {
    const bool oneSystemEach =
        m_description.candidateUse == AssignmentLists::CandidateUse::TakeCandidate;
    const std::vector<std::string> keys =
        AssignmentLists::listedKeys(body().call(m_description.componentKeys).toArray());
    // The systems are asked just when a component may serve one system and there are components to
    // check. Otherwise the set stays empty and every key is offered. With components A, B and C,
    // and B listed by a system, A and C become candidates.
    const KeySet taken = oneSystemEach && !keys.empty() ? keysListedBySystems() : KeySet();
    for (const std::string& k : keys) {
        if (taken.contains(k))
            continue;
        const Component& c = component(k);
        m_lists.addRow(Candidates, componentRow(c.get("key").toString(), c));
    }
}

void SystemAssignmentDialog::selectSystem(const std::string& key) {
    runCommand("lstvSystem_ItemClick", [this, key] {
        // The system must become current first: fillMembers and showFigures both work on the
        // current one.
        m_lists.selectOwner(m_lists.row(Owners, key).key);
        fillMembers();
        showFigures();
    });
}

void SystemAssignmentDialog::linkComponent(const std::string& key) {
    try {
        const std::string componentKey =
            linkClickedCandidate(key, m_description.candidateUse, m_description.noSystem);
        // An empty key means there is nothing to link, so the engine is left untouched.
        if (componentKey.empty())
            return;
        const std::string systemKey = m_lists.CurrentKey();
        // The link is recorded on both ends, each receiving the other's key. A change to one call
        // needs its counterpart, here and in unlinkComponent, or system and component would
        // disagree.
        component(systemKey).call(m_description.onSystem.add, {Value(componentKey)});
        component(componentKey).call(m_description.onComponent.add, {Value(systemKey)});
        showFigures();
        m_lists.setChanged(true);
    } catch (const std::exception&) {
        // What was done before the failure stays.
    }
}

void SystemAssignmentDialog::unlinkComponent(const std::string& key) {
    runCommand("lstvLocal_ItemClick", [this, key] {
        // The returned row is a copy that outlives the removal; its key drives both engine calls
        // and its text is used again for the candidate row.
        const AssignmentRow member = m_lists.unlinkMember(key);
        const std::string systemKey = m_lists.CurrentKey();
        component(systemKey).call(m_description.onSystem.remove, {Value(member.key)});
        Component& unassigned = component(member.key);
        unassigned.call(m_description.onComponent.remove, {Value(systemKey)});
        // Free again: back at the end of the candidates, with its figures
        // read anew.
        if (m_description.candidateUse == AssignmentLists::CandidateUse::TakeCandidate)
            m_lists.addRow(Candidates, {member.key, member.text, componentFigures(unassigned)});
        // Runs after both ends have dropped the link, so the figures are written from the new
        // state.
        showFigures();
        m_lists.setChanged(true);
    });
}

} // namespace corvanta
