#pragma once

// The application's menu bar model: one tree of items owned by the application, shown by every
// window that has a menu bar (the book window), and usable before any window exists and in
// tests. Items have a name, an index (item arrays), a caption with an "&" mnemonic, a Tag,
// Visible and Enabled; an item with children is a submenu. Look-up by name and index finds an
// item anywhere in the bar. Handlers bind by item name and receive the item; a run-time item may
// carry its own handler. A handler's false (or no handler) lets the standard action go on: the
// Quit item quits through the application's CancelClose. Rendered with QMenuBar/QMenu.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class MenuItem {
public:
    enum class Role { None, Quit };

    MenuItem(std::string name, std::string text, int index = -1);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    const std::string& Text() const { return text_; }
    void setText(std::string text);
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag);
    bool Visible() const { return visible_; }
    void setVisible(bool on);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled again before each showing of its menu (the program may then disable it).
    bool AutoEnable() const { return autoEnable_; }
    void setAutoEnable(bool on) { autoEnable_ = on; }
    // A key used with Control ("Q"), empty for none.
    const std::string& Shortcut() const { return shortcut_; }
    void setShortcut(const std::string& key);
    Role role() const { return role_; }
    void setRole(Role role) { role_ = role; }
    bool Checked() const { return checked_; }
    void setChecked(bool on);

    MenuItem* parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    // The child at position i; null outside 0..Count-1.
    MenuItem* Item(int i) const;
    MenuItem* Append(std::unique_ptr<MenuItem> item);
    MenuItem* Append(const std::string& name, const std::string& text, int index = -1);
    MenuItem* Insert(int position, std::unique_ptr<MenuItem> item);
    // Takes the child at position i out of the menu (it stays valid until the program ends, so
    // a handler holding it is safe).
    void Remove(int i);
    // The first item of that name (ignoring case) among the descendants; index -1 matches any.
    MenuItem* find(const std::string& name, int index = -1) const;

    // This item's own handler; it wins over the handler bound to the item's name.
    std::function<bool(MenuItem& item)> onAction;

private:
    void stateChanged() const;
    MenuItem* findLower(const std::string& lowerName, int index) const;
    std::string name_, text_, tag_, shortcut_;
    int index_ = -1;
    bool visible_ = true, enabled_ = true, autoEnable_ = true, checked_ = false;
    Role role_ = Role::None;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// The bar: its children are the menus (File, Edit, ...).
MenuItem& menuBar();
// Binds a handler to every item of that name (ignoring case), present and future.
void bindMenuHandler(const std::string& name, std::function<bool(MenuItem& item)> handler);
// Chooses an item as the user does: its handler, then the standard action when the handler
// returns false. Returns false when the item is missing, hidden or disabled.
bool chooseMenuItem(MenuItem* item);
// Raises EnableMenuItems (application and front window) after re-enabling AutoEnable items.
void enableMenuItems();
// Forgets the whole bar and every binding (tests).
void resetMenuBar();
// Frees the items that Remove and resetMenuBar keep alive, for a test or fuzzing run that resets
// the bar very many times and holds no item across a reset.
void releaseRemovedMenuItems();

} // namespace fw
