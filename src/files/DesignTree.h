#pragma once

#include <string>
#include <vector>

namespace corvanta {

// The component tree as the file code sees it: one node per component of the
// design under the component's key. Nodes are numbered from 1 in the order
// they were added (their index). The main window's tree implements it; the
// file code never sees a widget.
class DesignTree {
public:
    virtual ~DesignTree() = default;

    virtual int nodeCount() const = 0;
    // Key of the node with this index (1..nodeCount()).
    virtual std::string key(int index) const = 0;
    // Indexes of the node's children in sibling order.
    virtual std::vector<int> children(int index) const = 0;
    // The first node in index order that has no parent; 0 when the tree is
    // empty.
    virtual int rootIndex() const = 0;

    virtual void removeAllNodes() = 0;
    // Adds a node as the last child of parentKey's node ("" for a top-level
    // node). Throws Error 35602 when the key is in the tree and 35601 when
    // the parent is not.
    virtual void addNode(const std::string& parentKey, const std::string& key,
                         const std::string& text, int image) = 0;
    // Shows the node's children; a key the tree lacks is ignored.
    virtual void expand(const std::string& key) = 0;
};

} // namespace corvanta
