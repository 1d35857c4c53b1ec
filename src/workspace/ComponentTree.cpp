/*
 * Keeps a tree widget together with two indexes over its nodes: m_byKey for lookup by key and
 * m_order for the order of adding. addNode() and removeNode() change all three together, so nodes
 * must not be added or deleted through the plain Qt calls. Positions are cached in m_positions,
 * extended on adding and rebuilt on demand after a removal. Key, image number and mark are stored
 * in the items themselves. Label edits pass through a delegate that lets AfterLabelEdit refuse the
 * new text.
 */
#include "ComponentTree.h"

#include "common/Error.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QStyledItemDelegate>

#include <algorithm>
#include <string>
#include <vector>

namespace corvanta {

namespace {
// Data roles on column 0; starting at Qt::UserRole keeps them clear of the roles Qt uses for text
// and icon.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;
// Qt lays out, paints and deletes a branch with one level of recursion per
// level, so a branch thousands of levels deep (which only a damaged or
// hostile file holds) would overflow the stack. Designs are a few levels
// deep; this is far beyond them and far within the stack.
constexpr int kMaxLevels = 1000;

// The node's level, counted from 1 for a top-level node; the count stops
// past kMaxLevels.
int levelOf(const QTreeWidgetItem* item) {
    // Stopping early bounds the walk: the result is at most 1001, which is enough to tell that the
    // limit is passed.
    int level = 0;
    for (const QTreeWidgetItem* p = item; p && level <= kMaxLevels; p = p->parent())
        ++level;
    return level;
}

// Hands the end of a label edit to the tree's AfterLabelEdit, which may keep
// the old text.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    explicit LabelEditDelegate(ComponentTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}
    // Writes the text itself rather than through the base class, so that a cancel leaves the model
    // untouched. Without a handler the text is accepted.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        bool cancel = false;
        if (m_tree->AfterLabelEdit)
            m_tree->AfterLabelEdit(m_tree->itemFromIndex(index), line->text(), cancel);
        if (!cancel)
            model->setData(index, line->text(), Qt::EditRole);
    }

private:
    ComponentTree* m_tree;
};
} // namespace

ComponentTree::ComponentTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("designTree");
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    // Labels are edited only through the Rename command.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setItemDelegate(new LabelEditDelegate(this));
}

// Takes effect from the next setImage() on; nodes already in the tree keep their icons.
void ComponentTree::setImageProvider(std::function<QIcon(int)> provider) {
    m_images = std::move(provider);
}

// All checks come before the item is created, so a refused node leaves tree and indexes unchanged.
QTreeWidgetItem* ComponentTree::addNode(const QString& parentKey, const QString& key,
                                        const QString& text, int image) {
    if (m_byKey.contains(key))
        throw Error(err::TreeKeyNotUnique);
    QTreeWidgetItem* parentItem = nullptr;
    if (!parentKey.isEmpty()) {
        parentItem = m_byKey.value(parentKey, nullptr);
        if (!parentItem)
            throw Error(err::TreeElementNotFound);
        // The child would sit one level lower: a parent at level 999 may still take one, a parent
        // at 1000 may not.
        if (levelOf(parentItem) >= kMaxLevels)
            throw Error(err::Overflow, "A branch of the tree holds at most " +
                                           std::to_string(kMaxLevels) + " levels.");
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kKeyRole, key);
    setImage(item, image);
    if (parentItem)
        parentItem->addChild(item);
    else
        addTopLevelItem(item);
    m_order.push_back(item);
    m_byKey.insert(key, item);
    // Appending shifts no other position, so a valid cache only needs the new entry: the fourth
    // node gets 4. An invalid cache is left for indexOf() to rebuild.
    if (m_positionsValid)
        m_positions.insert(item, static_cast<int>(m_order.size()));
    return item;
}

void ComponentTree::StartLabelEdit(QTreeWidgetItem* item) {
    if (!item)
        return;
    // A QTreeWidgetItem is not editable by default, and editItem() would open no editor without
    // this flag.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item, 0);
}

bool ComponentTree::isSelfOrDescendant(const QTreeWidgetItem* item, const QTreeWidgetItem* of) {
    for (const QTreeWidgetItem* p = item; p; p = p->parent())
        if (p == of)
            return true;
    return false;
}

// Only the parent changes: the item is detached without being deleted, and m_order and m_byKey are
// not touched, so pointers, keys and indexes stay valid.
bool ComponentTree::moveNode(const QString& key, const QString& newParentKey) {
    QTreeWidgetItem* item = node(key);
    QTreeWidgetItem* target = node(newParentKey);
    if (!item || !target)
        throw Error(err::TreeElementNotFound);
    // Hanging a node below itself would cut the branch off from the tree and close it into a loop.
    if (isSelfOrDescendant(target, item))
        return false;
    // Detaching the current item makes Qt pick another one, so the old choice is noted here and
    // restored after the move.
    const bool wasCurrent = currentItem() == item;
    QTreeWidgetItem* from = item->parent();
    if (from)
        from->removeChild(item);
    else
        takeTopLevelItem(indexOfTopLevelItem(item));
    target->addChild(item);
    if (wasCurrent)
        setCurrentItem(item);
    return true;
}

void ComponentTree::setDropHighlight(QTreeWidgetItem* item) {
    if (m_dropHighlight == item)
        return;
    // The old item is touched only while indexOf() still finds it in the tree.
    if (m_dropHighlight && indexOf(m_dropHighlight))
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = item;
    if (item)
        item->setBackground(0, palette().color(QPalette::Highlight).lighter(160));
}

// Takes a whole branch out of the indexes while its items still exist, since their keys and
// children are read here. An explicit stack replaces recursion, and the set lets m_order be
// filtered once instead of searched per node.
void ComponentTree::forget(QTreeWidgetItem* item) {
    // The branch leaves the index order in one pass: it may hold most of a
    // large design.
    QSet<const QTreeWidgetItem*> gone;
    std::vector<QTreeWidgetItem*> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem* n = pending.back();
        pending.pop_back();
        if (n == m_dropHighlight)
            m_dropHighlight = nullptr;
        m_byKey.remove(keyOf(n));
        gone.insert(n);
        for (int i = 0; i < n->childCount(); ++i)
            pending.push_back(n->child(i));
    }
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                 [&](const QTreeWidgetItem* n) { return gone.contains(n); }),
                  m_order.end());
    m_positionsValid = false;
}

void ComponentTree::removeNode(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item)
        throw Error(err::TreeElementNotFound);
    // Must come before the delete, which also frees every child and would leave the indexes with
    // dangling pointers.
    forget(item);
    delete item;
}

void ComponentTree::removeAllNodes() {
    // Pointers and indexes are dropped before clear() deletes the items they refer to.
    m_dropHighlight = nullptr;
    m_order.clear();
    m_positionsValid = false;
    m_byKey.clear();
    clear();
}

QTreeWidgetItem* ComponentTree::node(const QString& key) const {
    return m_byKey.value(key, nullptr);
}

int ComponentTree::indexOf(const QTreeWidgetItem* item) const {
    // Positions are looked up often (walking the tree for a save); they are
    // worked out again only after a removal shifted them.
    if (!m_positionsValid) {
        // Removed nodes would otherwise keep their old entries and be reported as present.
        m_positions.clear();
        for (size_t i = 0; i < m_order.size(); ++i)
            m_positions.insert(m_order[i], static_cast<int>(i + 1));
        m_positionsValid = true;
    }
    // Stored positions start at 1, so 0 is free to mean a null or unknown item.
    return m_positions.value(item, 0);
}

QString ComponentTree::keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

int ComponentTree::imageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : 0;
}

// Needs a real item, whereas markOf() accepts null and answers 0.
void ComponentTree::setMark(QTreeWidgetItem* item, quint64 mark) {
    item->setData(0, kMarkRole, mark);
}

quint64 ComponentTree::markOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kMarkRole).toULongLong() : 0;
}

// The number is stored even without a provider, so imageOf() works whether or not an icon was
// drawn.
void ComponentTree::setImage(QTreeWidgetItem* item, int image) {
    item->setData(0, kImageRole, image);
    if (m_images)
        item->setIcon(0, m_images(image));
}

// Empty both for a null item and for a top-level node.
QString ComponentTree::parentKeyOf(const QTreeWidgetItem* item) const {
    return item && item->parent() ? keyOf(item->parent()) : QString();
}

// Goes by Qt's current item rather than by the selection, which is why selectNode() sets both.
QTreeWidgetItem* ComponentTree::selectedNode() const {
    return currentItem();
}

QString ComponentTree::selectedKey() const {
    return keyOf(currentItem());
}

void ComponentTree::selectNode(QTreeWidgetItem* item) {
    // A null item clears the current node, after which selectedKey() is empty.
    setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

} // namespace corvanta
