/*
 * Lets the user group the design's weapons into named links, acting on the engine's components as
 * each click arrives. activate() lists the links named by the body and settles on a current one;
 * showLink() then fills the member and candidate lists for it. The current key in m_lists is the
 * shared state: adding, removing and the cost display all work on that link, so it has to be set
 * before they run. Successful edits raise the changed flag there, and updatePrice() stores the new
 * total on the way out.
 */
#include "WeaponLinksDialog.h"

#include "common/Error.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "files/VehicleFile.h"
#include "platform/Dialogs.h"

#include <QPushButton>
#include <QTreeWidget>

#include <exception>
#include <optional>

namespace corvanta {

namespace {

const char* const kNoCurrentLink = "No weapon link is currently selected";
const char* const kNoLinkSelected = "No weapon links selected.";
const char* const kNamePrompt = "Enter Name for Weapon Link";
const char* const kInvalidName = "Weapon Link name invalid. Please enter a unique name for this "
                                 "profile using valid characters.";

constexpr int16_t kWeaponLinkKind = 105;

constexpr auto Owners = AssignmentList::Owners;
constexpr auto Members = AssignmentList::Members;
constexpr auto Candidates = AssignmentList::Candidates;

// Formats number and text on one line, so number 5 with the text "Bad call" reads "Error 5:  Bad
// call".
void showFailure(const Error& e) {
    dialogs().messageBox("Error " + std::to_string(e.number()) + ":  " + e.description(),
                         MsgButtons::Ok);
}

} // namespace

// Builds three side-by-side lists whose row clicks go straight to selectLink(), removeWeapon() and
// addWeapon(); there is no separate apply step.
WeaponLinksDialog::WeaponLinksDialog(std::function<void()> markDesignChanged,
                                     std::function<void()> updateStatisticsPanel, QWidget* parent)
    : AssignmentDialog("WeaponLinksDialog", "Weapon Links Configuration",
                       std::move(markDesignChanged), parent),
      m_updateStatisticsPanel(std::move(updateStatisticsPanel)) {
    linkList = makeList(Owners, "linkList", {{"Link", 0}, {"Cost", 0}}, 0, 0, 3435, 5340,
                        [this](const std::string& key) { selectLink(key); });
    selectedWeaponList = makeList(Members, "selectedWeaponList", {{"Selected", 0}}, 3465, 0, 2895,
                                  5340, [this](const std::string& key) { removeWeapon(key); });
    availableWeaponList = makeList(Candidates, "availableWeaponList", {{"Available", 0}}, 6390, 0,
                                   3195, 5340, [this](const std::string& key) { addWeapon(key); });
    newLinkButton = makeButton("newLinkButton", "New", 30, 5430, 1095, 420);
    deleteLinkButton = makeButton("deleteLinkButton", "Delete", 1185, 5430, 1095, 420);
    doneButton = makeButton("doneButton", "Done", 8475, 5430, 1095, 420);
    connect(newLinkButton, &QPushButton::clicked, this, [this] { newLink(); });
    connect(deleteLinkButton, &QPushButton::clicked, this, [this] { deleteLink(); });
    connect(doneButton, &QPushButton::clicked, this, [this] { finish(); });
    // Starts from an unchanged state, so opening and closing the dialog without an edit does not
    // mark the design.
    m_lists.setChanged(false);
}

// Both ends count: 116 and 175 pass, 115 and 176 do not. A link's own kind, 105, lies outside the
// range, so showLink() never offers a link as a weapon.
bool WeaponLinksDialog::isWeaponKind(int16_t datatype) {
    return datatype >= 116 && datatype <= 175 && datatype != 163 && datatype != 167;
}

// One such character anywhere is enough: "Left|Right" is refused, "Left Right" is not. newLink()
// asks this before it creates anything.
bool WeaponLinksDialog::hasReservedCharacter(const std::string& name) {
    return name.find_first_of("@|[]") != std::string::npos;
}

void WeaponLinksDialog::activate() {
    const bool listed = runCommand("Form_Activate", [this] {
        // Emptied first, so that a further activation does not list the links twice.
        m_lists.clear(Owners);
        for (const std::string& n :
             AssignmentLists::listedKeys(body().call("GetCurrentWeaponLinkKeys").toArray()))
            m_lists.addRow(Owners, {n, n, {component(n).get("Cost").toString()}});
    });
    // Without a complete link list there is no sound row to settle on, so the other lists are left
    // alone.
    if (!listed)
        return;
    try {
        const std::string current = m_lists.settleCurrentOwner();
        // With no link there is no row to show, and every list stays empty.
        const AssignmentRow& row = m_lists.row(Owners, current);
        selectRow(Owners, row.key);
        showLink(row.text);
        selectRow(Owners, row.key);
        DisplayLinkCost();
    } catch (const std::exception&) {
    }
}

// The name doubles as the link's key in Components, which is why it can be passed to Item()
// directly. Members come from the link's own key list, candidates from a pass over the whole
// design.
void WeaponLinksDialog::showLink(const std::string& name) {
    m_lists.selectOwner(name);
    m_lists.clear(Candidates);
    Components& all = designEngine().components();
    const StringArray weapons = all.Item(name).call("GetCurrentKeys").toArray();
    for (const std::string& k : AssignmentLists::listedKeys(weapons))
        m_lists.addRow(Members, {k, all.Item(k).get("customDescription").toString(), {}});
    // Candidates are not checked against the members, so a weapon already in this link appears in
    // both lists.
    for (const Component& c : all)
        if (isWeaponKind(c.datatype()))
            m_lists.addRow(Candidates,
                           {c.get("key").toString(), c.get("customDescription").toString(), {}});
    DisplayLinkCost();
}

// Column 1 is the Cost column, column 0 the link's name. With no current link, as after deleting
// it, there is no row to write and the call does nothing.
void WeaponLinksDialog::DisplayLinkCost() {
    const std::string current = m_lists.CurrentKey();
    if (current.empty())
        return;
    m_lists.setCell(Owners, current, 1, component(current).get("Cost").toString());
}

void WeaponLinksDialog::selectLink(const std::string& key) {
    runCommand("lstvLinks_ItemClick", [this, key] { showLink(m_lists.row(Owners, key).text); });
}

void WeaponLinksDialog::addWeapon(const std::string& key) {
    try {
        const std::string weaponKey =
            linkClickedCandidate(key, AssignmentLists::CandidateUse::KeepCandidate, kNoCurrentLink);
        if (weaponKey.empty())
            return;
        try {
            // The flag is raised only after AddKey has returned; if it throws, the design is not
            // marked for this click.
            component(m_lists.CurrentKey()).call("AddKey", {Value(weaponKey)});
            m_lists.setChanged(true);
        } catch (const std::exception&) {
            // The cost is shown anew all the same.
        }
        DisplayLinkCost();
    } catch (const std::exception&) {
    }
}

void WeaponLinksDialog::removeWeapon(const std::string& key) {
    // Checked before the row is touched, because the steps below need a current link to take the
    // weapon from.
    if (m_lists.CurrentKey().empty()) {
        dialogs().messageBox(kNoCurrentLink, MsgButtons::Ok);
        return;
    }
    runCommand("lstvLocal_ItemClick", [this, key] {
        // The unlinked row is kept as a copy, since its key is still needed to take the weapon out
        // of the link component.
        const AssignmentRow member = m_lists.unlinkMember(key);
        component(m_lists.CurrentKey()).call("RemoveKey", {Value(member.key)});
        m_lists.setChanged(true);
        DisplayLinkCost();
    });
}

// Tests the name in stages, cancelled or empty, reserved characters, then storability, and only
// then asks the engine for a component. The first two messages and the engine's refusal leave the
// lists as they were.
void WeaponLinksDialog::newLink() {
    const std::optional<std::string> answer = dialogs().inputBox(kNamePrompt, {}, {});
    if (!answer || answer->empty())
        return;
    const std::string name = *answer;
    if (hasReservedCharacter(name)) {
        dialogs().messageBox(kInvalidName, MsgButtons::Ok);
        return;
    }
    if (const std::string notStored = NameNotStoredMessage(name); !notStored.empty()) {
        dialogs().messageBox(notStored, MsgButtons::Ok);
        return;
    }
    try {
        bool created = false;
        try {
            created = designEngine().AddComponent(kWeaponLinkKind, name, "", 0, "", false);
        } catch (const Error& e) {
            // A name already in use is answered with the same prompt for a unique name as a plain
            // refusal; other errors go on to the outer handler, which shows their number.
            if (e.number() != err::KeyInUse)
                throw;
        }
        if (!created) {
            dialogs().messageBox(kInvalidName, MsgButtons::Ok);
            return;
        }
        // The component exists by now, so the key listed on the body refers to something
        // activate() can look up.
        body().call("AddWeaponLinkKey", {Value(name)});
        // The row starts without a cost; DisplayLinkCost() fills it once the link is current.
        m_lists.addRow(Owners, {name, name, {}});
        m_lists.setCurrentKey(name);
        showLink(name);
        selectRow(Owners, name);
        DisplayLinkCost();
        m_lists.setChanged(true);
    } catch (const Error& e) {
        showFailure(e);
    } catch (const std::exception& e) {
        showFailure(Error(err::InvalidCall, e.what()));
    }
}

void WeaponLinksDialog::deleteLink() {
    const QList<QTreeWidgetItem*> selected = linkList->selectedItems();
    if (selected.isEmpty()) {
        dialogs().messageBox(kNoLinkSelected, MsgButtons::Ok);
        return;
    }
    const std::string key = keyOf(selected.front());
    try {
        // Copied out of the row because the name is still needed after removeRow() below.
        const std::string name = m_lists.row(Owners, key).text;
        if (dialogs().messageBox("Are you sure you want to delete weapon link '" + name + "' ?",
                                 MsgButtons::YesNo) != MsgResult::Yes)
            return;
        // The body drops the key before the component goes, so it does not list a link that has
        // already been removed.
        body().call("RemoveWeaponLinkKey", {Value(name)});
        designEngine().components().Remove(name);
        // Selection and current item are cleared before the row goes, so Qt does not move them to
        // a neighbouring link that a second Delete would then hit.
        linkList->clearSelection();
        linkList->setCurrentItem(nullptr);
        m_lists.removeRow(Owners, key);
        // Deleting a link other than the current one leaves the current one in place. Otherwise
        // the key becomes empty, which DisplayLinkCost() and removeWeapon() test for.
        if (name == m_lists.CurrentKey())
            m_lists.setCurrentKey({});
        m_lists.setChanged(true);
    } catch (const std::exception&) {
        // What was done before the failure stays.
    }
}

// The price is stored before the panel is refreshed, so a panel that reads TotalPrice sees the new
// value. The callback may be empty, and calling an empty std::function would throw.
void WeaponLinksDialog::updatePrice() {
    DesignEngine& engine = designEngine();
    body().set("TotalPrice", Value(engine.CalculateTotalPrice()));
    if (m_updateStatisticsPanel)
        m_updateStatisticsPanel();
}

// Accepts only when the price step succeeded; after a failure the dialog stays open, unlike with
// the close box.
void WeaponLinksDialog::finish() {
    if (runCommand("cmdDone_Click", [this] { updatePrice(); }))
        accept();
}

void WeaponLinksDialog::escapePressed() {
    finish();
}

void WeaponLinksDialog::closeEvent(QCloseEvent* event) {
    // The close box always closes; a price that cannot be worked out is
    // reported and the change is handed over all the same.
    if (isVisible())
        runCommand("Form_QueryUnload", [this] { updatePrice(); });
    AssignmentDialog::closeEvent(event);
}

} // namespace corvanta
