/*
 * Builds the reader's menus from app::menuTree() as a tree of nodes and looks entries up by name
 * and index. Construction fills menus and their items; AppendChapterItem can then add entries
 * under a node. The tree owns every node, so the pointers handed out are borrowed.
 */
#include "book/ReaderMenus.h"

#include "app/MenuTree.h"
#include "framework/Strings.h"

namespace book {

MenuEntry* MenuModel::Node::Child(int position) {
    if (position < 0 || position >= Count())
        return nullptr;
    return children[size_t(position)].get();
}

MenuEntry* MenuModel::Node::AppendChapterItem(const std::string& itemText) {
    auto item = std::make_unique<Node>();
    item->name = "mnuChap";
    // The counter belongs to the model, not the node, so items appended under different menus
    // continue one numbering.
    item->index = owner->nextChapterIndex_++;
    item->text = itemText;
    item->owner = owner;
    children.push_back(std::move(item));
    return children.back().get();
}

MenuModel::MenuModel() {
    for (const auto& spec : app::menuTree()) {
        auto menu = std::make_unique<Node>();
        menu->name = spec.name;
        menu->text = spec.caption;
        menu->owner = this;
        for (const auto& itemSpec : spec.items) {
            auto item = std::make_unique<Node>();
            item->name = itemSpec.name;
            item->index = itemSpec.index;
            item->text = itemSpec.caption;
            item->owner = this;
            menu->children.push_back(std::move(item));
        }
        menus_.push_back(std::move(menu));
    }
}

namespace {

// Depth first: a node is tested before its children, and its whole subtree before the next
// sibling, so the first match in menu order wins.
MenuModel::Node* findIn(const std::vector<std::unique_ptr<MenuModel::Node>>& nodes,
                        const std::string& name, int index) {
    for (const auto& node : nodes) {
        if (fw::EqualsNoCase(node->name, name) && node->index == index)
            return node.get();
        if (auto* found = findIn(node->children, name, index))
            return found;
    }
    return nullptr;
}

} // namespace

MenuEntry* MenuModel::find(const std::string& name, int index) {
    return findIn(menus_, name, index);
}

} // namespace book
