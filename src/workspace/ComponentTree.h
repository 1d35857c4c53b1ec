#pragma once

#include <QTreeWidget>

#include <functional>
#include <vector>

namespace corvanta {

// The component tree `designTree`: one node per component of the design,
// under the component's key, holding its name and image. Nodes are kept in
// the order they were added (their index, counted from 1), as the design
// files and key allocation expect.
class ComponentTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ComponentTree(QWidget* parent = nullptr);

    void setImageProvider(std::function<QIcon(int)> provider);

    // Adds a node as the last child of parentKey's node ("" for a top-level
    // node). Error 35602 when the key is in the tree, 35601 when the parent
    // is not, 6 when the branch would grow past 1000 levels.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text,
                             int image);
    // Removes the node and every node below it.
    void removeNode(const QString& key);
    void removeAllNodes();

    QTreeWidgetItem* node(const QString& key) const;
    bool contains(const QString& key) const { return node(key) != nullptr; }
    int nodeCount() const { return static_cast<int>(m_order.size()); }
    // Nodes in index order (the order they were added).
    const std::vector<QTreeWidgetItem*>& nodes() const { return m_order; }
    int indexOf(const QTreeWidgetItem* item) const; // from 1; 0 when absent

    static QString keyOf(const QTreeWidgetItem* item);
    static int imageOf(const QTreeWidgetItem* item);
    void setImage(QTreeWidgetItem* item, int image);
    // A number a command may put on a node (0 when none): it goes with the
    // node, and so leaves the tree with it, whatever removes the node.
    static void setMark(QTreeWidgetItem* item, quint64 mark);
    static quint64 markOf(const QTreeWidgetItem* item);
    QString parentKeyOf(const QTreeWidgetItem* item) const;

    QTreeWidgetItem* selectedNode() const;
    QString selectedKey() const;
    void selectNode(QTreeWidgetItem* item);

    // Moves a node (with everything below it) to the end of newParent's
    // children; its index stays. False when newParent is the node itself or
    // lies below it.
    bool moveNode(const QString& key, const QString& newParentKey);
    static bool isSelfOrDescendant(const QTreeWidgetItem* item, const QTreeWidgetItem* of);

    // The node a drag would drop onto, drawn highlighted; nullptr for none.
    QTreeWidgetItem* dropHighlight() const { return m_dropHighlight; }
    void setDropHighlight(QTreeWidgetItem* item);

    // Called when a label edit ends, before the new text is taken; setting
    // cancel keeps the old text.
    std::function<void(QTreeWidgetItem* item, const QString& newText, bool& cancel)> AfterLabelEdit;
    void StartLabelEdit(QTreeWidgetItem* item);

private:
    void forget(QTreeWidgetItem* item);

    QTreeWidgetItem* m_dropHighlight = nullptr;
    std::function<QIcon(int)> m_images;
    std::vector<QTreeWidgetItem*> m_order;
    mutable QHash<const QTreeWidgetItem*, int> m_positions;
    mutable bool m_positionsValid = false;
    QHash<QString, QTreeWidgetItem*> m_byKey;
};

} // namespace corvanta
