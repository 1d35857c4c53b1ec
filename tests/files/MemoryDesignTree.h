#pragma once

#include "common/Error.h"
#include "files/DesignTree.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvanta {

// The component tree in memory, with the rules of the main window's tree:
// nodes numbered from 1 in the order they were added, keys unique (letter
// case counts), a missing parent refused.
class MemoryDesignTree : public DesignTree {
public:
    struct Node {
        std::string key;
        std::string text;
        int image = 0;
        int parent = 0; // index; 0 for a top-level node
        std::vector<int> children;
        bool expanded = false;
    };

    int nodeCount() const override { return static_cast<int>(m_nodes.size()); }
    std::string key(int index) const override { return node(index).key; }
    std::vector<int> children(int index) const override { return node(index).children; }
    int rootIndex() const override {
        for (int i = 1; i <= nodeCount(); ++i)
            if (node(i).parent == 0)
                return i;
        return 0;
    }
    void removeAllNodes() override {
        m_nodes.clear();
        m_byKey.clear();
    }
    void addNode(const std::string& parentKey, const std::string& key, const std::string& text,
                 int image) override {
        if (m_byKey.count(key))
            throw Error(err::TreeKeyNotUnique);
        int parent = 0;
        if (!parentKey.empty()) {
            auto it = m_byKey.find(parentKey);
            if (it == m_byKey.end())
                throw Error(err::TreeElementNotFound);
            parent = it->second;
        }
        m_nodes.push_back({key, text, image, parent, {}, false});
        const int index = nodeCount();
        m_byKey[key] = index;
        if (parent)
            m_nodes[static_cast<size_t>(parent - 1)].children.push_back(index);
    }
    void expand(const std::string& key) override {
        auto it = m_byKey.find(key);
        if (it != m_byKey.end())
            m_nodes[static_cast<size_t>(it->second - 1)].expanded = true;
    }

    const Node& node(int index) const { return m_nodes.at(static_cast<size_t>(index - 1)); }
    int indexOf(const std::string& key) const {
        auto it = m_byKey.find(key);
        return it == m_byKey.end() ? 0 : it->second;
    }
    std::string parentKey(int index) const {
        const int p = node(index).parent;
        return p ? node(p).key : std::string();
    }
    // One line per node in index order: "key<parent>text#image", for
    // comparing whole trees.
    std::string outline() const {
        std::string out;
        for (int i = 1; i <= nodeCount(); ++i)
            out += node(i).key + "<" + parentKey(i) + ">" + node(i).text + "#" +
                   std::to_string(node(i).image) + "\n";
        return out;
    }

    // The same for the shape alone: nodes sorted by key, each with its
    // children in sibling order, whatever order they were added in.
    std::string shape() const {
        std::vector<std::string> lines;
        for (int i = 1; i <= nodeCount(); ++i) {
            std::string line = node(i).key + "<" + parentKey(i) + ">" + node(i).text + "#" +
                               std::to_string(node(i).image) + ":";
            for (int child : node(i).children)
                line += " " + node(child).key;
            lines.push_back(line + "\n");
        }
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const std::string& line : lines)
            out += line;
        return out;
    }

private:
    std::vector<Node> m_nodes;
    std::unordered_map<std::string, int> m_byKey;
};

} // namespace corvanta
