/*
 * Builds the menu bar's definitions on the first call of menuTree and returns the same constant
 * tree from then on, so later changes to captions or visibility have to be kept outside it.
 */
#include "app/MenuTree.h"

namespace app {

namespace {

std::vector<MenuItemDefinition> itemArray(const std::string& name, const std::string& captionStem,
                                          int first, int last) {
    // Both ends count: stem "Chap" with 0 to 22 gives 23 items, "Chap0" to "Chap22", all sharing
    // one name and told apart by index. A last below first gives an empty list.
    std::vector<MenuItemDefinition> items;
    for (int i = first; i <= last; ++i)
        items.push_back({name, i, captionStem + std::to_string(i)});
    return items;
}

std::vector<MenuDefinition> buildTree() {
    MenuDefinition file{"mnuFileMenu", "&File", itemArray("mnuFile", "File", 1, 6)};
    file.items.push_back({"mnuFileQuit", -1, "E&xit", true});

    MenuDefinition contents{"mnuContentsMenu", "&Contents", {{"mnuChapFM", -1, "ChapFM"}}};
    for (auto& item : itemArray("mnuChap", "Chap", 0, 22))
        contents.items.push_back(item);

    // The Help caption keeps its trailing underscore until the alternate text reader renames it.
    return {file,
            contents,
            {"mnuWebLinksMenu", "Web &Links", itemArray("mnuWeb", "Web", 1, 6)},
            {"mnuHelpMenu", "&Help_", itemArray("mnuHelp", "Help", 1, 6)}};
}

} // namespace

const std::vector<MenuDefinition>& menuTree() {
    static const std::vector<MenuDefinition> tree = buildTree();
    return tree;
}

} // namespace app
