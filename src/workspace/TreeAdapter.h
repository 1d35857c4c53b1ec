/*
 * Presents the component tree through the interface the file code works with, converting strings
 * and indexes on the way and keeping no copy of the nodes.
 */
#pragma once

#include "files/DesignTree.h"

namespace corvanta {

class ComponentTree;

// The component tree as the file code sees it.
class TreeAdapter : public DesignTree {
public:
    explicit TreeAdapter(ComponentTree& tree) : m_tree(tree) {}
    int nodeCount() const override;
    std::string key(int index) const override;
    std::vector<int> children(int index) const override;
    int rootIndex() const override;
    void removeAllNodes() override;
    void addNode(const std::string& parentKey, const std::string& key, const std::string& text,
                 int image) override;
    void expand(const std::string& key) override;

private:
    // Held by reference and not owned, so the tree must outlive the adapter.
    ComponentTree& m_tree;
};

} // namespace corvanta
