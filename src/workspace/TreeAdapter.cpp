/*
 * Lets file code read and rebuild the component tree through string keys and 1-based indexes, with
 * no Qt types in its calls. A reader can start at rootIndex(), follow children() downwards and
 * turn each index into a key; a loader empties the tree and adds nodes by parent key.
 */
#include "TreeAdapter.h"

#include "ComponentTree.h"
#include "common/Error.h"

#include <unordered_map>

namespace corvanta {

int TreeAdapter::nodeCount() const { return m_tree.nodeCount(); }

// Index 1 reads element 0 of nodes(); 0 and nodeCount() + 1 throw before the list is touched.
std::string TreeAdapter::key(int index) const {
    if (index < 1 || index > m_tree.nodeCount())
        throw Error(err::SubscriptOutOfRange);
    return ComponentTree::keyOf(m_tree.nodes()[static_cast<size_t>(index - 1)]).toStdString();
}

std::vector<int> TreeAdapter::children(int index) const {
    if (index < 1 || index > m_tree.nodeCount())
        throw Error(err::SubscriptOutOfRange);
    const QTreeWidgetItem* node = m_tree.nodes()[static_cast<size_t>(index - 1)];
    std::vector<int> out;
    out.reserve(static_cast<size_t>(node->childCount()));
    for (int i = 0; i < node->childCount(); ++i)
        out.push_back(m_tree.indexOf(node->child(i)));
    return out;
}

// Returns the 1-based place of the first node without a parent, or 0 when there is none, a value
// key() and children() reject.
int TreeAdapter::rootIndex() const {
    const auto& nodes = m_tree.nodes();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i]->parent())
            return static_cast<int>(i + 1);
    return 0;
}

void TreeAdapter::removeAllNodes() { m_tree.removeAllNodes(); }

void TreeAdapter::addNode(const std::string& parentKey, const std::string& key,
                          const std::string& text, int image) {
    m_tree.addNode(QString::fromStdString(parentKey), QString::fromStdString(key),
                   QString::fromStdString(text), image);
}

// An unknown key is ignored, not an error.
void TreeAdapter::expand(const std::string& key) {
    if (QTreeWidgetItem* node = m_tree.node(QString::fromStdString(key)))
        node->setExpanded(true);
}

} // namespace corvanta
