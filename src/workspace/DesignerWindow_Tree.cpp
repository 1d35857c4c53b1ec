// Working on the component tree: adding from the catalogue (double-click,
// Enter, drag), companion parts, moving by drag, deleting, renaming,
// reverting, copying and pasting, the tree's own events and its popup.

#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "ImageLists.h"
#include "common/CommandGuard.h"
#include "common/Error.h"
#include "engine/EngineHolder.h"
#include "files/Catalogue.h"
#include "files/ComponentFile.h"
#include "files/FileLoader.h"
#include "platform/Dialogs.h"
#include "sheets/PropertyRows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace corvanta {

namespace {

// Holds the file of a saved component. It is empty for an entry that is made from its datatype
// alone, and addCatalogueEntry tells the two apart by this.
constexpr int kListKeyRole = Qt::UserRole;
// Holds the text from which ReadListItemTag gets the entry's datatype and image.
constexpr int kListTagRole = Qt::UserRole + 1;
// Tested with > in treeDropped, so a tree of exactly 1000 nodes still takes a drop and one of 1001
// refuses it.
constexpr int kNodeLimit = 1000;
// The two formats tell a drag from the catalogue from a drag of a tree node. The format decides;
// the bytes sent with it are not read here.
const char* const kCatalogueMime = "application/x-corvanta-catalogue";
const char* const kNodeMime = "application/x-corvanta-node";

const char* const kNoKeyLeft = "No further component can be added: every component key of this "
                               "design is in use.";

// Gives null both when there is no engine and when the key is unknown, so event code can test the
// result instead of catching an Error.
Component* findComponent(const QString& key) {
    return hasDesignEngine() ? designEngine().components().find(key.toStdString()) : nullptr;
}

std::string text(const Component& c, const char* member) {
    return c.get(member).toString();
}

// A drag begins only once the pointer has moved a little, so a click does
// not start one.
bool beyondDragDistance(const QPoint& pressedAt, const QMouseEvent& e) {
    // Across and down are added up: with a start distance of 10, a move of 6 and 4 begins a drag,
    // one of 5 and 4 does not.
    return (e.position().toPoint() - pressedAt).manhattanLength() >=
           QApplication::startDragDistance();
}

} // namespace

// ---- Adding ------------------------------------------------------------

bool DesignerWindow::AddTreeNode(const QString& nodeText, int image, const QString& key, int mode) {
    // In mode 2 (double-click and Enter) the parent is the selected node; in the other modes it is
    // the node highlighted as the drop target.
    QTreeWidgetItem* relative =
        mode == 2 ? designTree->selectedNode() : designTree->dropHighlight();
    try {
        if (!relative)
            throw Error(err::TreeElementNotFound);
        // An Error thrown by addNode ends in the same handler as a missing parent: the user gets
        // the message and the caller gets false.
        designTree->addNode(ComponentTree::keyOf(relative), key, nodeText, image);
        return true;
    } catch (const Error&) {
        dialogs().messageBox("You must select a Node to add a child node\r\nIf the TreeView is "
                             "empty, you must first create a new vehicle");
        return false;
    }
}

// Index counts from 1, as the - 1 below shows. The result is left in the two SelectedCatalog
// members, which the add reads later, so this must run for the right entry before
// addEntryWithCompanions is called.
void DesignerWindow::ReadListItemTag(int index) {
    QTreeWidgetItem* entry = catalogueList->topLevelItem(index - 1);
    if (!entry)
        throw Error(err::SubscriptOutOfRange);
    auto [datatype, image] = parseCatalogTag(entry->data(0, kListTagRole).toString().toStdString());
    SelectedCatalogImage = image;
    SelectedCatalogDatatype = datatype;
}

// Stores the position of the first node without a parent, counted from 1: a root at nodes[0] gives
// 1. If there is no such node, RootNodeIndex keeps its former value.
void DesignerWindow::FindRootNodeIndex() {
    const auto& nodes = designTree->nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]->parent()) {
            RootNodeIndex = static_cast<int16_t>(i + 1);
            return;
        }
    }
}

// Adds the list's selected entry with its companion parts as one unit: a
// failure part-way (no key left, an engine failure) takes back all the add
// made, so no half-built part stays in the design. Returns the new
// component's key, or "" when the add ended.
QString DesignerWindow::addEntryWithCompanions(int mode) {
    // The two lists record what this add has made so far. They must start empty, or discardAdd
    // would also take out parts of an earlier, finished add.
    m_addedNodes.clear();
    m_addedComponents.clear();
    try {
        const QString k = addCatalogueEntry(mode);
        // Companions are made only once the main part is in, because they are placed in relation
        // to its key and its Parent.
        if (!k.isEmpty())
            AddCompanionComponents(SelectedCatalogDatatype, k);
        // The add is complete, so its parts are no longer up for removal.
        m_addedNodes.clear();
        m_addedComponents.clear();
        return k;
    } catch (const Error& e) {
        // The undo comes before the error is looked at, so the design is restored whether the
        // error ends here as a warning or goes on to the caller.
        discardAdd();
        if (e.number() != err::NoKeyLeft)
            throw;
        AddWarning(1, kNoKeyLeft);
        return {};
    } catch (...) {
        discardAdd();
        throw;
    }
}

// Takes out what the add under way made, last made first.
void DesignerWindow::discardAdd() {
    DesignEngine& engine = designEngine();
    // Companions were recorded after the part they belong to, so going backwards removes them
    // first. For a leg the order made is leg, motor, second leg, second motor, and the undo starts
    // at the second motor.
    for (auto it = m_addedComponents.rbegin(); it != m_addedComponents.rend(); ++it) {
        const std::string key = it->toStdString();
        if (const Component* c = engine.components().find(key)) {
            // The engine learns of it too, so no list of the body keeps the key.
            engine.ComponentDeleted(key, c->datatype());
            engine.components().Remove(key);
        }
    }
    for (auto it = m_addedNodes.rbegin(); it != m_addedNodes.rend(); ++it)
        if (designTree->contains(*it))
            designTree->removeNode(*it);
    m_addedNodes.clear();
    m_addedComponents.clear();
}

// The steps an add by double-click, Enter and drop share. Returns the new
// component's key, or "" when the add ended.
QString DesignerWindow::addCatalogueEntry(int mode) {
    QTreeWidgetItem* entry = catalogueList->currentItem();
    if (!entry)
        return {};
    // Running out of keys shows up here as an Error, before a node exists; addEntryWithCompanions
    // turns it into a warning.
    const QString k = NextComponentKey();
    if (!AddTreeNode(entry->text(0), SelectedCatalogImage, k, mode))
        return {};
    // Recorded before the engine is asked, so that a failure in AddComponent still gets the node
    // removed by discardAdd.
    m_addedNodes.push_back(k);
    QTreeWidgetItem* node = designTree->node(k);
    const QString p = designTree->parentKeyOf(node);
    const std::string name = node->text(0).toStdString();
    const QString file = entry->data(0, kListKeyRole).toString();
    DesignEngine& engine = designEngine();
    const std::string key = k.toStdString();
    // A saved component is placed first, then its settings restored.
    if (!engine.AddComponent(SelectedCatalogDatatype, key, p.toStdString(), SelectedCatalogImage,
                             name, !file.isEmpty())) {
        // The component was not recorded yet, so this takes out just the node.
        discardAdd();
        return {};
    }
    // From here on an undo has to remove the component as well as the node.
    m_addedComponents.push_back(k);
    if (file.isEmpty())
        return k;
    Component& c = engine.components().Item(key);
    c.set("Parent", Value(p.toStdString()));
    // Parent is set first, so that the check is made with the new part's place known. A refusal
    // takes back node and component.
    if (!c.get("LocationCheck").toBool()) {
        discardAdd();
        return {};
    }
    // Kept across the load and written back after it, so the part stays where it was put even if
    // the file carries a location of its own.
    const Value location = c.get("location");
    LoadComponentFile(engine, file.toStdString(), key, p.toStdString());
    // Looked up afresh instead of through c, so nothing here depends on the component having
    // outlived the load. If the key is gone, the settings are skipped.
    if (Component* restored = engine.components().find(key)) {
        restored->set("location", location);
        if (mode == 2) {
            restored->set("Parent", Value(p.toStdString()));
            restored->set("key", Value(key));
        }
    }
    return k;
}

// Makes the node first, then the component, recording each as soon as it exists. False means the
// engine refused and the node is gone again; an exception leaves the records in place, so that
// discardAdd can undo the whole add.
bool DesignerWindow::addCompanion(const QString& parentKey, const QString& key, int16_t datatype,
                                  const QString& nodeText, const std::string& engineName,
                                  int image) {
    designTree->addNode(parentKey, key, nodeText, image);
    m_addedNodes.push_back(key);
    // A companion the engine refuses leaves no node behind; one it fails on
    // takes the whole add back (addEntryWithCompanions).
    if (!designEngine().AddComponent(datatype, key.toStdString(), parentKey.toStdString(),
                                     static_cast<int16_t>(image), engineName, false)) {
        designTree->removeNode(key);
        // The refused node's key is the last entry, pushed just above, so the list again matches
        // what is in the tree.
        m_addedNodes.pop_back();
        return false;
    }
    m_addedComponents.push_back(key);
    return true;
}

// Called after the main part is in the engine. Datatypes without companions leave at once, before
// a key is asked for, so such a part can still be added when it takes the last free key.
void DesignerWindow::AddCompanionComponents(int16_t datatype, const QString& key) {
    if (datatype != 5 && datatype != 17 && datatype != 6 && datatype != 208 && datatype != 5036)
        return;
    DesignEngine& engine = designEngine();
    Component& s = engine.components().Item(key.toStdString());
    // The parent matters in two cases: a second wing is hung on the same parent as the first, and
    // a drivetrain finds its wing through it.
    const QString q = QString::fromStdString(text(s, "Parent"));
    // With no key left, the add the companions belong to is taken back.
    const QString k1 = NextComponentKey();
    switch (datatype) {
    case 5: {
        addCompanion(key, k1, 203, "leg motor", "leg motor", 110);
        // A list with one non-empty key means that the body has a single leg, and a second is
        // added with its own motor. With two or more keys the new leg gets its motor and nothing
        // else. The second leg goes through addCompanion, not through this method, so it does not
        // ask for a further leg.
        StringArray legs = engine.components().Item("1_").call("GetCurrentLegKeys").toArray();
        if (legs.size() != 1 || legs[0].empty())
            return;
        // The second leg hangs on the body, node and component alike.
        const QString k2 = NextComponentKey();
        if (!addCompanion("1_", k2, 5, "leg", "leg", 12))
            return;
        // This key is asked for after k2 is in use. A key counts as taken once a part holds it, so
        // asking for all keys in advance could give the same one twice.
        addCompanion(k2, NextComponentKey(), 203, "leg motor", "leg motor", 110);
        break;
    }
    case 17:
        addCompanion(key, k1, 601, "arm motor", "arm motor", 66);
        break;
    case 6:
        // The partner hangs beside the first wing, on its parent q, not beneath it.
        if (!addCompanion(q, k1, 6, "wing", "wing", 18))
            return;
        // The link is written on both wings, because DeleteComponent starts from whichever one the
        // user picked and finds the other through SiblingKey.
        s.set("SiblingKey", Value(k1.toStdString()));
        s.set("Orientation", Value("right"));
        engine.components().Item(k1.toStdString()).set("SiblingKey", Value(key.toStdString()));
        engine.components().Item(k1.toStdString()).set("Orientation", Value("left"));
        break;
    case 208: {
        // The parent is taken to be a wing, and its SiblingKey leads to the wing opposite. For
        // drivetrain D1 on wing W1 with sibling W2, the new D2 is hung on W2, then D1 and D2 are
        // linked to each other.
        const Component* wing = engine.components().find(q.toStdString());
        const QString w = wing ? QString::fromStdString(text(*wing, "SiblingKey")) : QString();
        // A wing without a partner gets no partner drivetrain.
        if (w.isEmpty() || !designTree->contains(w))
            return;
        if (!addCompanion(w, k1, 208, "ornithopter drivetrain", "ornithopter drivetrain", 110))
            return;
        engine.components().Item(k1.toStdString()).set("SiblingKey", Value(key.toStdString()));
        s.set("SiblingKey", Value(k1.toStdString()));
        break;
    }
    case 5036:
        addCompanion(key, k1, 111, "full stabilization gear", "full stabilziation gear", 140);
        break;
    default:
        break;
    }
}

// listEvent reports the press as handled, so current entry and selection are set here by hand. A
// press on empty space clears the list's selection and leaves the tree with no current node.
void DesignerWindow::cataloguePressed(QTreeWidgetItem* entry) {
    catalogueList->setCurrentItem(entry);
    if (entry)
        entry->setSelected(true);
    else
        catalogueList->clearSelection();
    designTree->setDropHighlight(nullptr);
    if (!entry)
        designTree->setCurrentItem(nullptr);
}

// The new part goes under the selected tree node, so without a selected node, or without a current
// entry, nothing happens.
void DesignerWindow::catalogueDoubleClicked() {
    QTreeWidgetItem* entry = catalogueList->currentItem();
    if (!designTree->selectedNode() || !entry)
        return;
    // indexOfTopLevelItem counts from 0 and ReadListItemTag from 1, hence the + 1.
    ReadListItemTag(catalogueList->indexOfTopLevelItem(entry) + 1);
    const QString k = addEntryWithCompanions(2);
    if (k.isEmpty())
        return;
    // Marked at once: a failure in the refresh below leaves the add in.
    unsavedChanges = true;
    // The sheet shown afterwards is the parent's, so the user can go on adding to the same node. A
    // drop, by contrast, selects the new part and shows that.
    QTreeWidgetItem* parent = designTree->selectedNode();
    parent->setExpanded(true);
    designEngine().components().Item(k.toStdString()).call("StatsUpdate");
    DisplayComponentProperties(ComponentTree::keyOf(parent));
    QCoreApplication::processEvents();
    RecalcAllStats();
}

void DesignerWindow::catalogueKeyPressed(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        catalogueDoubleClicked();
}

// Returns true when a drag is to begin. Left must be the sole button held: left and right together
// do not start one.
bool DesignerWindow::catalogueMouseMoved(Qt::MouseButtons buttons) {
    QTreeWidgetItem* entry = catalogueList->currentItem();
    if (buttons != Qt::LeftButton || !entry || !entry->isSelected()) {
        catalogueList->unsetCursor();
        return false;
    }
    // Read at the start of the drag, since the drop adds from the SelectedCatalog members and does
    // not read the entry's tag again.
    ReadListItemTag(catalogueList->indexOfTopLevelItem(entry) + 1);
    Dragging = true;
    return true;
}

bool DesignerWindow::treeMouseMoved(Qt::MouseButtons buttons) {
    if (buttons != Qt::LeftButton || !designTree->selectedNode())
        return false;
    Dragging = true;
    return true;
}

// With no drag from this window under way, the highlight stays as it is; treeDropped uses the
// highlight as its target.
void DesignerWindow::treeDraggedOver(QTreeWidgetItem* target) {
    if (Dragging)
        designTree->setDropHighlight(target);
}

// Serves both kinds of drop. A catalogue entry is added under the highlighted node; for other
// sources the node last pressed is moved there.
void DesignerWindow::treeDropped(const QString& source) {
    QTreeWidgetItem* target = designTree->dropHighlight();
    if (!target) {
        Dragging = false;
        return;
    }
    if (designTree->nodeCount() > kNodeLimit) {
        dialogs().messageBox("You have reached the maximum number of Vehicle components allowed.");
        designTree->setDropHighlight(nullptr);
        Dragging = false;
        return;
    }
    if (source == "catalogueList") {
        // Cleared before the add, so a failure in it does not leave the window believing that a
        // drag is still going on.
        Dragging = false;
        const QString k = addEntryWithCompanions(1);
        if (k.isEmpty())
            return;
        unsavedChanges = true;
        QTreeWidgetItem* node = designTree->node(k);
        designTree->selectNode(node);
        designTree->setDropHighlight(node);
        DisplayComponentProperties(k);
        setStatusText(QString::fromStdString(
            designEngine().components().Item(k.toStdString()).get("PrintOutput").toString()));
        RecalcAllStats();
        return;
    }
    // The moved node is the one recorded by treePressed when the mouse went down.
    moveNode(PressedKey, ComponentTree::keyOf(target));
}

// Moves a node by drag under the drop target, as far as the engine accepts
// the new place.
void DesignerWindow::moveNode(const QString& key, const QString& targetKey) {
    Component* c = findComponent(key);
    if (!c || !designTree->contains(key)) {
        designTree->setDropHighlight(nullptr);
        Dragging = false;
        return;
    }
    // Kept so that a refused move can be undone.
    const std::string old = text(*c, "Parent");
    // The tree goes first: if it cannot make the move, the component has not been touched and
    // there is nothing to undo.
    if (!designTree->moveNode(key, targetKey)) {
        designTree->setDropHighlight(nullptr);
        Dragging = false;
        return;
    }
    // LocationCheck is asked after this, so that it judges the new place and not the old one.
    c->set("Parent", Value(targetKey.toStdString()));
    bool moved = true;
    if (!c->get("LocationCheck").toBool()) {
        // Node and component go back together, so the tree and the engine agree on the parent
        // again.
        designTree->moveNode(key, QString::fromStdString(old));
        c->set("Parent", Value(old));
        moved = false;
    }
    designTree->setDropHighlight(nullptr);
    Dragging = false;
    // Runs for a refused move too, since Parent has been changed and changed back. The totals, the
    // sheet and the unsaved mark follow only if the part really moved.
    c->call("StatsUpdate");
    setStatusText(QString::fromStdString(c->get("PrintOutput").toString()));
    if (moved) {
        // A move changes the design like an add does.
        unsavedChanges = true;
        RecalcAllStats();
        DisplayComponentProperties(key);
    }
}

// ---- Deleting, renaming, reverting ----------------------------------------

void DesignerWindow::RemoveChildComponents(QTreeWidgetItem* node) {
    // Removes the components of the whole subtree but leaves the nodes, and the component of the
    // given node itself, to the caller. As no node goes away during the walk, the child count
    // taken at the start stays right.
    DesignEngine& engine = designEngine();
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = node->child(i);
        const std::string key = ComponentTree::keyOf(child).toStdString();
        // Read before the removal, because ComponentDeleted needs the datatype and Remove takes
        // the component away.
        const int16_t datatype = engine.components().Item(key).datatype();
        engine.ComponentDeleted(key, datatype);
        engine.components().Remove(key);
        if (child->childCount() > 0)
            RemoveChildComponents(child);
    }
}

// Removes a part with all below it, and with its partner where the design keeps the two as a pair:
// wings, drivetrains of datatype 208, and the legs of a two-legged body. A refusal by
// CanDeleteComponent leaves everything as it was.
void DesignerWindow::DeleteComponent(const QString& key) {
    DesignEngine& engine = designEngine();
    Component& body = engine.components().Item("1_");
    // Taken before anything is removed, because the number of legs decides which branch runs.
    const StringArray legs = body.call("GetCurrentLegKeys").toArray();
    if (!engine.CanDeleteComponent(key.toStdString()))
        return;
    // The deleted keys leave the design's lists together, at the end.
    DesignEngine::DeletionBatch batch(engine);
    // Must run while the node is still in the tree: the children's keys are found by walking the
    // nodes, and removeNode takes that way away.
    auto descendants = [&](const QString& k) {
        if (QTreeWidgetItem* n = designTree->node(k); n && n->childCount() > 0)
            RemoveChildComponents(n);
    };
    // This reference is good until Remove(k). That is why datatype and SiblingKey are read from it
    // beforehand.
    Component& c = engine.components().Item(key.toStdString());
    const int16_t datatype = c.datatype();
    const std::string k = key.toStdString();
    if (datatype == 6) {
        descendants(key);
        // Read now, as the link to the partner is lost with the component.
        const QString partner = QString::fromStdString(text(c, "SiblingKey"));
        designTree->removeNode(key);
        body.call("RemoveSubAssemblyKey", {Value(k)});
        engine.components().Remove(k);
        // A wing with no partner, or whose partner has already left the tree, ends the delete
        // here.
        if (partner.isEmpty() || !designTree->contains(partner))
            return;
        descendants(partner);
        designTree->removeNode(partner);
        engine.components().Remove(partner.toStdString());
        body.call("RemoveSubAssemblyKey", {Value(partner.toStdString())});
    } else if (datatype == 208) {
        descendants(key);
        const QString partner = QString::fromStdString(text(c, "SiblingKey"));
        designTree->removeNode(key);
        engine.ComponentDeleted(k, datatype);
        engine.components().Remove(k);
        if (partner.isEmpty() || !designTree->contains(partner))
            return;
        descendants(partner);
        designTree->removeNode(partner);
        const int16_t partnerType = engine.components().Item(partner.toStdString()).datatype();
        engine.ComponentDeleted(partner.toStdString(), partnerType);
        // Two keys in the list delete both legs, whichever was picked. With one key, or three, a
        // leg takes the plain branch below and goes alone.
        engine.components().Remove(partner.toStdString());
    } else if (datatype == 5 && legs.size() == 2) {
        // Both legs of a two-legged body go together, first entry first.
        for (const std::string& leg : legs) {
            const QString legKey = QString::fromStdString(leg);
            // The body's list may name a leg that has no node; it is passed over.
            if (!designTree->contains(legKey))
                continue;
            descendants(legKey);
            designTree->removeNode(legKey);
            // The loop runs over the list fetched at the start, so taking keys off the body's own
            // lists does not disturb it.
            body.call("RemoveLegKey", {Value(leg)});
            body.call("RemoveSubAssemblyKey", {Value(leg)});
            engine.components().Remove(leg);
        }
    } else {
        descendants(key);
        designTree->removeNode(key);
        engine.ComponentDeleted(k, datatype);
        engine.components().Remove(k);
    }
}

// Deletes the selected part and then brings grid, profile list and totals in line with the node
// the tree has selected afterwards.
void DesignerWindow::deleteSelected() {
    const QString key = designTree->selectedKey();
    if (key.isEmpty())
        return;
    DeleteComponent(key);
    const QString now = designTree->selectedKey();
    // propertyChanged finds its component by this Tag, so it must not go on naming the deleted
    // part.
    grid().Tag = now.toStdString();
    DisplayComponentProperties(now);
    QCoreApplication::processEvents();
    RefreshPerformanceProfileList();
    RecalcAllStats();
    unsavedChanges = true;
}

void DesignerWindow::renameSelected() {
    if (!m_treePopupOpen) {
        designTree->StartLabelEdit(designTree->selectedNode());
        return;
    }
    // From the popup, the edit starts once the popup has closed and the focus
    // is back in the tree: an editor opened while the popup lets go of the
    // keyboard loses its selected text, or (on some platforms) the edit.
    const QString key = designTree->selectedKey();
    // The queued call carries the key, not the node, and looks the node up again: by the time it
    // runs the node may be gone or another one selected, and then no edit starts.
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            if (QTreeWidgetItem* node = designTree->node(key);
                node && node == designTree->selectedNode())
                designTree->StartLabelEdit(node);
        },
        Qt::QueuedConnection);
}

// Setting cancel refuses the new text. An empty name is refused, and so is one with a reserved
// character: "arm [left]" stops at the "[" with a single warning, even though a "]" follows.
void DesignerWindow::treeLabelEdited(QTreeWidgetItem* node, const QString& newText, bool& cancel) {
    Component& c = designEngine().components().Item(ComponentTree::keyOf(node).toStdString());
    const std::string t = newText.toStdString();
    if (t.empty()) {
        AddWarning(2, "Invalid component name");
        cancel = true;
    } else {
        for (char ch : t) {
            if (ch == '@' || ch == '|' || ch == '[' || ch == ']') {
                AddWarning(2, std::string("'") + ch + "' is a reserved character.");
                cancel = true;
                break;
            }
        }
    }
    if (cancel) {
        c.set("Custom", Value(false));
        return;
    }
    unsavedChanges = true;
    // The file keeps customDescription as the part's name, so a part renamed
    // back to its standard name takes that name there too.
    c.set("Custom", Value(t != text(c, "Description")));
    // The text is stored whether or not it is the standard one. With Description "leg", the name
    // "front leg" sets Custom to true and "leg" sets it to false, each being stored here.
    c.set("customDescription", Value(t));
    c.call("StatsUpdate");
    setStatusText(QString::fromStdString(c.get("PrintOutput").toString()));
}

void DesignerWindow::revertSelected() {
    QTreeWidgetItem* node = designTree->selectedNode();
    if (!node)
        return;
    const QString key = ComponentTree::keyOf(node);
    Component& c = designEngine().components().Item(key.toStdString());
    const std::string description = text(c, "Description");
    // A revert that gives a part its standard name back changes what the
    // file keeps; one on a part that has it already changes nothing.
    const bool renames = node->text(0).toStdString() != description ||
                         text(c, "customDescription") != description || c.get("Custom").toBool();
    // The comparison above has to come before these writes, since they make the node's text and
    // customDescription equal to the description and clear Custom.
    node->setText(0, QString::fromStdString(description));
    c.set("customDescription", Value(description));
    c.set("Custom", Value(false));
    c.call("StatsUpdate");
    DisplayComponentProperties(key);
    setStatusText(QString::fromStdString(c.get("PrintOutput").toString()));
    if (renames)
        unsavedChanges = true;
}

// ---- Copy and paste ----------------------------------------------------------

// The copied component is told by a mark on its node, not by its key: a key
// freed by a delete goes to the next new part, while the node and its mark
// leave the design with the component, whatever takes it out.
void DesignerWindow::copySelected() {
    // All three lists get one blank entry first, so a copy that fails part-way does not leave the
    // keys of the previous one behind. Position i in each list belongs to the same part.
    CopySourceKeys.assign(1, QString());
    CopyNewKeys.assign(1, QString());
    CopyParentKeys.assign(1, QString());
    try {
        CopySourceKeys[0] = designTree->selectedKey();
        // Each copy raises the number, so a node marked by an earlier copy no longer matches
        // m_copyMark.
        if (QTreeWidgetItem* node = designTree->selectedNode())
            ComponentTree::setMark(node, ++m_copyMark);
    } catch (const std::exception&) {
    }
    try {
        // The key is picked now but not reserved. If another part takes it before the paste,
        // PasteComponents replaces it.
        CopyNewKeys[0] = NextComponentKey();
    } catch (const std::exception&) {
    }
}

// With the lists empty, pasteCopied returns at once.
void DesignerWindow::forgetCopy() {
    CopySourceKeys.clear();
    CopyNewKeys.clear();
    CopyParentKeys.clear();
}

// CopySourceKeys must hold an entry; pasteCopied checks this first. Suppose a part is copied with
// mark 3 and deleted, and a new part gets its key: the key is found, but the new node lacks mark
// 3, so the copy counts as gone.
bool DesignerWindow::copiedComponentPresent() const {
    const QTreeWidgetItem* node = designTree->node(CopySourceKeys[0]);
    return node && ComponentTree::markOf(node) == m_copyMark;
}

void DesignerWindow::pasteCopied() {
    if (CopySourceKeys.empty())
        return;
    if (!copiedComponentPresent()) {
        // The copied component is gone, like a deleted source.
        unsavedChanges = true;
        return;
    }
    // Compared in the handler below, to tell whether a failed paste still left a node behind.
    const int nodesBefore = designTree->nodeCount();
    try {
        // The target is read at each paste, so one copy can be pasted under several nodes in turn.
        CopyParentKeys[0] = designTree->selectedKey();
        // CopyNewKeys is changed in place. A second paste finds the first one's key in use and
        // gets a fresh one.
        PasteComponents(CopySourceKeys, CopyParentKeys, CopyNewKeys);
    } catch (const std::exception& e) {
        if (const auto* error = dynamic_cast<const Error*>(&e);
            error && error->number() == err::NoKeyLeft)
            AddWarning(1, kNoKeyLeft);
        // A source deleted since the Copy still counts as a change, and so
        // does a copy the failure left in the design.
        if (!findComponent(CopySourceKeys[0]) || designTree->nodeCount() != nodesBefore)
            unsavedChanges = true;
        return;
    }
    unsavedChanges = true;
}

// Copies the listed components; children of a source are not followed. The three lists must be of
// equal length, as one index runs through all of them. Each copy is built in order: node,
// component, place check, settings, and last the end of the restore.
void DesignerWindow::PasteComponents(const std::vector<QString>& sourceKeys,
                                     const std::vector<QString>& parentKeys,
                                     std::vector<QString>& newKeys) {
    DesignEngine& engine = designEngine();
    const FileLoader loader;
    const char* const kAborted = "Error copying node. Copy/Paste operation aborted.";
    for (size_t i = 0; i < sourceKeys.size(); ++i) {
        Component& source = engine.components().Item(sourceKeys[i].toStdString());
        const int16_t datatype = source.get("Datatype").toInteger();
        const std::string name = text(source, "customDescription");
        const int16_t image = source.get("Image").toInteger();
        // A key taken since the copy, by a component or by a profile or link
        // given that name, is replaced by a fresh one.
        for (;;) {
            // A key can be taken in two ways: by a component, which is seen here, or by another
            // node, which shows when addNode throws TreeKeyNotUnique. Both lead to a fresh key and
            // another try; other errors go on to the caller.
            if (!engine.components().contains(newKeys[i].toStdString())) {
                try {
                    designTree->addNode(parentKeys[i], newKeys[i], QString::fromStdString(name),
                                        image);
                    break;
                } catch (const Error& e) {
                    if (e.number() != err::TreeKeyNotUnique)
                        throw;
                }
            }
            const QString fresh = NextComponentKey();
            const QString taken = newKeys[i];
            for (size_t j = i; j < newKeys.size(); ++j)
                if (newKeys[j] == taken)
                    newKeys[j] = fresh;
        }
        const std::string key = newKeys[i].toStdString();
        const std::string parent = parentKeys[i].toStdString();
        bool made = false;
        try {
            // The last argument is true as for a part loaded from a file, because here too the
            // settings follow after the component is placed.
            made = engine.AddComponent(datatype, key, parent, image, name, true);
        } catch (...) {
            // Without this, a failure in the engine would leave a node that has no component.
            designTree->removeNode(newKeys[i]);
            throw;
        }
        if (!made) {
            designTree->removeNode(newKeys[i]);
            dialogs().messageBox(kAborted);
            return;
        }
        Component& copy = engine.components().Item(key);
        // Parent and key are those of the copy and are set before the place is checked.
        copy.set("Parent", Value(parent));
        copy.set("key", Value(key));
        copy.set("Datatype", Value(datatype));
        if (!copy.get("LocationCheck").toBool()) {
            // The refused copy leaves tree, engine lists and collection. Copies finished in
            // earlier rounds of the loop stay.
            designTree->removeNode(newKeys[i]);
            engine.ComponentDeleted(key, datatype);
            engine.components().Remove(key);
            dialogs().messageBox(kAborted);
            return;
        }
        // Saved here and set again after the loop, so that no setting taken from the source can
        // shift the copy's place.
        const Value location = copy.get("location");
        for (const auto& [member, value] : loader.GetProperties(source)) {
            // These members say which part this is and where it sits, so the source's values would
            // be wrong for the copy. Values that are arrays are not carried over either.
            if (member == "Location" || member == "Key" || member == "Parent" || value.isArray())
                continue;
            loader.LetProperties(copy, member, value);
        }
        copy.set("location", location);
        // Comes last, when the copy has all its settings.
        engine.FinishComponentRestore(key);
    }
}

// ---- Tree events and the popup ---------------------------------------------------

void DesignerWindow::buildPopupMenu() {
    // The window is the menu's parent and so deletes it.
    treePopupMenu = new QMenu(this);
    treePopupMenu->setObjectName("treePopupMenu");
    // The names given here are the ones setPopupEnables looks up through action(), so the two must
    // be changed together.
    auto item = [&](const QString& name, const QString& caption, std::function<void()> command,
                    bool enabled = true) {
        addCommand(treePopupMenu, name, caption, {}, std::move(command), enabled);
    };
    item("mnuNotes", "Notes", [this] { editNotes(); });
    treePopupMenu->addSeparator();
    item("mnuRename", "Rename", [this] { renameSelected(); });
    item("mnuRevert", "Revert", [this] { revertSelected(); });
    treePopupMenu->addSeparator();
    item("mnuCopy", "Copy", [this] { copySelected(); });
    item("mnuPaste", "Paste", [this] { pasteCopied(); });
    treePopupMenu->addSeparator();
    item("mnuSaveComponent", "Save Component", [this] { saveComponent(); });
    treePopupMenu->addSeparator();
    item("mnuDelete", "Delete", [this] { deleteSelected(); });
}

// Works out what the popup offers for a node. The body "1_" can be neither deleted, copied nor
// saved. Datatype 5 is in the list below and can just be deleted; 10 is not in it but is under 17,
// so it can be copied too; 111 allows all three.
void DesignerWindow::setPopupEnables(const QString& key) {
    bool canDelete = true, canSave = true, canCopy = true;
    if (key == "1_") {
        canDelete = canSave = canCopy = false;
    } else if (const Component* c = findComponent(key)) {
        const int16_t d = c->datatype();
        const bool paired = d == 5 || d == 6 || d == 7 || d == 17 || d == 203 || d == 208 ||
                            d == 316 || d == 323 || d == 601 || d == 1100;
        if (paired)
            canSave = canCopy = false;
        else if (d <= 17)
            canSave = false;
    }
    // All three are set at every call, so nothing carries over from the node pressed before.
    action("mnuDelete")->setEnabled(canDelete);
    action("mnuCopy")->setEnabled(canCopy);
    action("mnuSaveComponent")->setEnabled(canSave);
}

// Remembers the node for a possible drag: moveNode is later given this key. A press on empty space
// leaves the old key standing.
void DesignerWindow::treePressed(QTreeWidgetItem* node, Qt::MouseButton button) {
    if (node)
        PressedKey = ComponentTree::keyOf(node);
    nodePressed(node,
                button == Qt::RightButton ? std::optional<QPoint>(QCursor::pos()) : std::nullopt);
}

// Shared by the mouse and the menu key. It selects the node and shows its sheet and status text;
// the popup opens only if a position is given.
void DesignerWindow::nodePressed(QTreeWidgetItem* node, const std::optional<QPoint>& popupAt) {
    designTree->setDropHighlight(node);
    if (node) {
        const QString key = ComponentTree::keyOf(node);
        designTree->selectNode(node);
        DisplayComponentProperties(key);
        if (Component* c = findComponent(key))
            setStatusText(QString::fromStdString(c->get("PrintOutput").toString()));
        if (popupAt) {
            setPopupEnables(key);
            // True for as long as the popup is open, and put back however the block is left.
            // renameSelected reads it to decide whether the edit has to wait.
            const QScopedValueRollback<bool> open(m_treePopupOpen, true);
            // Returns when the popup closes. A command such as Delete may have removed the node by
            // then, so the code after this does not use it.
            treePopupMenu->exec(*popupAt);
        }
    } else {
        designTree->setCurrentItem(nullptr);
        designTree->clearSelection();
    }
    designTree->setDropHighlight(nullptr);
}

void DesignerWindow::treeMenuKeyPressed() {
    QTreeWidgetItem* node = designTree->selectedNode();
    if (!node)
        return;
    // Where the keyboard user is: just below the node, which stays in view.
    designTree->scrollToItem(node);
    const QRect r = designTree->visualItemRect(node);
    // The y value is held inside the viewport: for a row whose bottom is at 299 in a viewport 300
    // high, min(300, 299) gives 299.
    const QPoint below(r.left(), std::min(r.bottom() + 1, designTree->viewport()->height() - 1));
    nodePressed(node, designTree->viewport()->mapToGlobal(below));
}

// The body "1_" is kept from the Delete key here, as setPopupEnables does for the popup's Delete.
void DesignerWindow::treeKeyPressed(int key) {
    QTreeWidgetItem* node = designTree->selectedNode();
    if (!node)
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        DisplayComponentProperties(ComponentTree::keyOf(node));
    else if (key == Qt::Key_Delete && ComponentTree::keyOf(node) != "1_")
        deleteSelected();
    else if (key == Qt::Key_F2)
        renameSelected();
}

void DesignerWindow::treeCollapsed(QTreeWidgetItem* node) {
    // The body's children always stay in view.
    if (ComponentTree::keyOf(node) == "1_")
        node->setExpanded(true);
}

// Runs the whole drag: exec returns after the drop or after the drag is given up, and Dragging is
// cleared in both cases. The mime data belongs to the drag object, which Qt itself disposes of.
void DesignerWindow::startDrag(QWidget* source, const QString& mimeType, int image) {
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setData(mimeType, source->objectName().toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(ImageLists::componentPixmap(image));
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    Dragging = false;
}

bool DesignerWindow::listEvent(QObject* watched, QEvent* event) {
    // Kept between calls, since the press and the moves measured against it arrive as separate
    // events.
    static QPoint pressAt;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        pressAt = e->position().toPoint();
        QTreeWidgetItem* entry = catalogueList->itemAt(pressAt);
        runCommand("ListView1_MouseDown", [&] { cataloguePressed(entry); });
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Short moves are reported as handled, so the list does not act on them itself.
        if (!beyondDragDistance(pressAt, *e))
            return true;
        // Stays false if the command fails, and then no drag starts. The drag itself runs after
        // the command has ended, so the drop's command is not nested inside this one.
        bool drag = false;
        runCommand("ListView1_MouseMove", [&] { drag = catalogueMouseMoved(e->buttons()); });
        if (drag)
            startDrag(catalogueList, kCatalogueMime, SelectedCatalogImage);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        runCommand("ListView1_DblClick", [this] { catalogueDoubleClicked(); });
        return true;
    default:
        break;
    }
    Q_UNUSED(watched);
    return false;
}

// Returns true for events dealt with here. Keys not listed below return false and are left to the
// tree.
bool DesignerWindow::treeKeyEvent(QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        // A right press already opens the popup through treePressed, so a context menu event from
        // the mouse is not used.
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
            return false;
        // The desktop's own event for the Menu key. On X11 it comes before
        // the key's press, which then opens no second popup.
        m_menuKeyPopupShown = true;
        runCommand("TreeView1_KeyDown", [this] { treeMenuKeyPressed(); });
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    // The keypad flag is dropped so that a key pressed there counts as having no modifier.
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete ||
        (key == Qt::Key_F2 && modifiers == Qt::NoModifier)) {
        runCommand("TreeView1_KeyDown", [this, key] { treeKeyPressed(key); });
        return true;
    }
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        // Reads and clears the flag in one step: the press that follows the context menu event is
        // swallowed once, and the next press of the Menu key works again.
        if (key == Qt::Key_Menu && std::exchange(m_menuKeyPopupShown, false))
            return true;
        runCommand("TreeView1_KeyDown", [this] { treeMenuKeyPressed(); });
        return true;
    }
    return false;
}

bool DesignerWindow::treeEvent(QObject* watched, QEvent* event) {
    static QPoint pressAt;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        pressAt = e->position().toPoint();
        // Null over empty space, which treePressed takes as a press that clears the selection.
        QTreeWidgetItem* node = designTree->itemAt(pressAt);
        // A press on the expander only opens or closes the node.
        if (node && e->position().x() < designTree->visualItemRect(node).left())
            return false;
        const Qt::MouseButton button = e->button();
        runCommand("TreeView1_MouseDown", [&] { treePressed(node, button); });
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!beyondDragDistance(pressAt, *e))
            return true;
        bool drag = false;
        runCommand("TreeView1_MouseMove", [&] { drag = treeMouseMoved(e->buttons()); });
        if (drag) {
            // The picture dragged is that of the selected component; image 0 stands in when none
            // is found.
            const Component* c = findComponent(designTree->selectedKey());
            startDrag(designTree, kNodeMime, c ? c->get("Image").toInteger() : 0);
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const QMimeData* mime = e->mimeData();
        // Drags that carry neither of the two formats are not accepted.
        if (!mime->hasFormat(kCatalogueMime) && !mime->hasFormat(kNodeMime))
            return false;
        // The highlight follows the pointer and is cleared over empty space, so a drop there finds
        // no target and changes nothing.
        treeDraggedOver(designTree->itemAt(e->position().toPoint()));
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QString source =
            e->mimeData()->hasFormat(kCatalogueMime) ? "catalogueList" : "TreeView1";
        e->acceptProposedAction();
        runCommand("TreeView1_DragDrop", [&] { treeDropped(source); });
        return true;
    }
    default:
        break;
    }
    Q_UNUSED(watched);
    return false;
}

} // namespace corvanta
