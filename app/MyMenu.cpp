#include "app/MyMenu.h"

#include "app/MenuTree.h"

#include "framework/ui/Menu.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// The highest index among the items of that name anywhere under the item.
int highestIndex(const fw::MenuItem& item, const std::string& name) {
    int highest = -1;
    for (int i = 0; i < item.Count(); ++i) {
        const fw::MenuItem& child = *item.Item(i);
        if (child.Name() == name)
            highest = std::max(highest, child.Index());
        highest = std::max(highest, highestIndex(child, name));
    }
    return highest;
}

fw::MenuItem* singleItem(const char* name) {
    return MyMenu::instance().find(name);
}

// Items first, first + 1, ... of the array of that name: each the first that bears its index
// (none for an index below 0).
// The items of the arrays the bar is built with sit directly in their menus: found there in one
// walk, without a walk through every chapter's sub-items (a book may have thousands).
void findArrayItems(const char* name, int first, std::span<fw::MenuItem*> items) {
    std::fill(items.begin(), items.end(), nullptr);
    const std::string_view wanted(name);
    const fw::MenuItem& bar = MyMenu::instance();
    std::size_t missing = items.size();
    for (int m = 0; m < bar.Count() && missing > 0; ++m) {
        const fw::MenuItem& menu = *bar.Item(m);
        for (int i = 0; i < menu.Count(); ++i) {
            fw::MenuItem* item = menu.Item(i);
            const std::int64_t at = std::int64_t(item->Index()) - first;
            if (item->Index() >= 0 && at >= 0 && std::uint64_t(at) < items.size() &&
                !items[std::size_t(at)] && item->Name() == wanted) {
                items[std::size_t(at)] = item;
                --missing;
            }
        }
    }
    for (std::size_t at = 0; at < items.size() && missing > 0; ++at) {
        if (const int index = first + static_cast<int>(at); !items[at] && index >= 0) {
            items[at] = bar.find(name, index);
            --missing;
        }
    }
}

fw::MenuItem* arrayItem(const char* name, int index) {
    fw::MenuItem* item = nullptr;
    findArrayItems(name, index, std::span<fw::MenuItem*>(&item, 1));
    return item;
}

} // namespace

fw::MenuItem& MyMenu::instance() {
    fw::MenuItem& bar = fw::menuBar();
    // The File menu comes first once the bar is built.
    if (bar.Count() == 0 || bar.Item(0)->Name() != "mnuFileMenu")
        build(bar);
    return bar;
}

void MyMenu::build(fw::MenuItem& bar) {
    for (const app::MenuDefinition& menuDefinition : app::menuTree()) {
        fw::MenuItem* menu = bar.Append(menuDefinition.name, menuDefinition.caption);
        for (const app::MenuItemDefinition& itemDefinition : menuDefinition.items) {
            fw::MenuItem* item =
                menu->Append(itemDefinition.name, itemDefinition.caption, itemDefinition.index);
            item->setAutoEnable(true);
            if (itemDefinition.quitItem)
                item->setRole(fw::MenuItem::Role::Quit);
        }
    }
}

fw::MenuItem* MyMenu::mnuFileMenu() {
    return singleItem("mnuFileMenu");
}

fw::MenuItem* MyMenu::mnuFileQuit() {
    return singleItem("mnuFileQuit");
}

fw::MenuItem* MyMenu::mnuContentsMenu() {
    return singleItem("mnuContentsMenu");
}

fw::MenuItem* MyMenu::mnuChapFM() {
    return singleItem("mnuChapFM");
}

fw::MenuItem* MyMenu::mnuWebLinksMenu() {
    return singleItem("mnuWebLinksMenu");
}

fw::MenuItem* MyMenu::mnuHelpMenu() {
    return singleItem("mnuHelpMenu");
}

fw::MenuItem* MyMenu::mnuChap(int index) {
    return arrayItem("mnuChap", index);
}

fw::MenuItem* MyMenu::mnuFile(int index) {
    return arrayItem("mnuFile", index);
}

fw::MenuItem* MyMenu::mnuWeb(int index) {
    return arrayItem("mnuWeb", index);
}

fw::MenuItem* MyMenu::mnuHelp(int index) {
    return arrayItem("mnuHelp", index);
}

void MyMenu::arrayItems(const char* name, int first, std::span<fw::MenuItem*> items) {
    findArrayItems(name, first, items);
}

int MyMenu::highestChapterIndex() {
    return highestIndex(instance(), "mnuChap");
}

std::unique_ptr<fw::MenuItem> MyMenu::newChapterItem() {
    static int lastIssued = 22;
    lastIssued = std::max(lastIssued, highestChapterIndex()) + 1;
    auto item = std::make_unique<fw::MenuItem>("mnuChap", "Chap22", lastIssued);
    item->setAutoEnable(true);
    return item;
}
