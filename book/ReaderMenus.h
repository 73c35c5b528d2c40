#pragma once

// The menus of the menu bar as the book description readers see them: a menu or item found by
// name and index, with its caption, Tag, visibility, enabling and chapter sub-items.
//
// MenuModel is a menu bar held in memory, built from the program's menu tree; it serves the
// readers until the book window shows the framework's menu bar, and the tests.

#include <memory>
#include <string>
#include <vector>

namespace book {

class MenuEntry {
public:
    virtual ~MenuEntry() = default;
    virtual std::string Text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual std::string Tag() const = 0;
    virtual void setTag(const std::string& tag) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool on) = 0;
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    // Child items (a submenu).
    virtual int Count() const = 0;
    virtual MenuEntry* Child(int position) = 0;
    // Appends a new chapter item ("mnuChap") as the last child. Each such item gets an index of
    // its own, so that looking it up by name and index leads back to it.
    virtual MenuEntry* AppendChapterItem(const std::string& text) = 0;
};

class MenuAccess {
public:
    virtual ~MenuAccess() = default;
    // The menu or item of that name (ignoring case) and index (-1: an item outside an array);
    // null when the bar has none.
    virtual MenuEntry* find(const std::string& name, int index = -1) = 0;
};

class MenuModel : public MenuAccess {
public:
    struct Node : MenuEntry {
        std::string name, text, tag;
        int index = -1;
        bool visible = true, enabled = true;
        std::vector<std::unique_ptr<Node>> children;
        MenuModel* owner = nullptr;

        std::string Text() const override { return text; }
        void setText(const std::string& t) override { text = t; }
        std::string Tag() const override { return tag; }
        void setTag(const std::string& t) override { tag = t; }
        bool Visible() const override { return visible; }
        void setVisible(bool on) override { visible = on; }
        bool Enabled() const override { return enabled; }
        void setEnabled(bool on) override { enabled = on; }
        int Count() const override { return int(children.size()); }
        MenuEntry* Child(int position) override;
        MenuEntry* AppendChapterItem(const std::string& text) override;
    };

    // File, Contents, Web Links and Help with their items, as the program builds them.
    MenuModel();
    MenuEntry* find(const std::string& name, int index = -1) override;
    // The menus in bar order.
    const std::vector<std::unique_ptr<Node>>& menus() const { return menus_; }

private:
    std::vector<std::unique_ptr<Node>> menus_;
    int nextChapterIndex_ = 23; // chapter items 0 to 22 come with the bar
};

} // namespace book
