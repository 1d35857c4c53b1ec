#include "ComponentTree.h"

#include "common/Error.h"

#include <QHeaderView>

#include <algorithm>

namespace corvanta {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
} // namespace

ComponentTree::ComponentTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("TreeView1");
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
}

void ComponentTree::setImageProvider(std::function<QIcon(int)> provider) {
    m_images = std::move(provider);
}

QTreeWidgetItem* ComponentTree::addNode(const QString& parentKey, const QString& key,
                                        const QString& text, int image) {
    if (m_byKey.contains(key))
        throw Error(err::TreeKeyNotUnique);
    QTreeWidgetItem* parentItem = nullptr;
    if (!parentKey.isEmpty()) {
        parentItem = m_byKey.value(parentKey, nullptr);
        if (!parentItem)
            throw Error(err::TreeElementNotFound);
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
    return item;
}

void ComponentTree::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_byKey.remove(keyOf(item));
    m_order.erase(std::remove(m_order.begin(), m_order.end(), item), m_order.end());
}

void ComponentTree::removeNode(const QString& key) {
    QTreeWidgetItem* item = node(key);
    if (!item)
        throw Error(err::TreeElementNotFound);
    forget(item);
    delete item;
}

void ComponentTree::removeAllNodes() {
    m_order.clear();
    m_byKey.clear();
    clear();
}

QTreeWidgetItem* ComponentTree::node(const QString& key) const { return m_byKey.value(key, nullptr); }

int ComponentTree::indexOf(const QTreeWidgetItem* item) const {
    auto it = std::find(m_order.begin(), m_order.end(), item);
    return it == m_order.end() ? 0 : static_cast<int>(it - m_order.begin()) + 1;
}

QString ComponentTree::keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

int ComponentTree::imageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : 0;
}

void ComponentTree::setImage(QTreeWidgetItem* item, int image) {
    item->setData(0, kImageRole, image);
    if (m_images)
        item->setIcon(0, m_images(image));
}

QString ComponentTree::parentKeyOf(const QTreeWidgetItem* item) const {
    return item && item->parent() ? keyOf(item->parent()) : QString();
}

QTreeWidgetItem* ComponentTree::selectedNode() const { return currentItem(); }

QString ComponentTree::selectedKey() const { return keyOf(currentItem()); }

void ComponentTree::selectNode(QTreeWidgetItem* item) {
    setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

} // namespace corvanta
