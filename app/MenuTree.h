#pragma once

// The program's menu bar as built at start-up: four menus of placeholder items that the book
// description fills in, hides or shows when the book window opens.

#include <string>
#include <vector>

namespace app {

struct MenuItemDefinition {
    std::string name;
    int index = -1; // position in its item array; -1 for an item that is not in an array
    std::string caption;
    bool quitItem = false;
};

struct MenuDefinition {
    std::string name;
    std::string caption;
    std::vector<MenuItemDefinition> items;
};

// File, Contents, Web Links and Help, in that order.
const std::vector<MenuDefinition>& menuTree();

} // namespace app
