/*
 * Keeps one tree of menu items and a table of handlers keyed by lower-case name, and mirrors the
 * tree into the QMenuBar of each live view. A change to the tree's shape or to a shortcut
 * schedules a rebuild of the views, while a change of caption or state is copied to them at once.
 * A click goes from the Qt action to chooseMenuItem, which tries the focused control, then a
 * handler, then quitting. Views and handlers hold raw item pointers, so items taken out are parked
 * in g_removed instead of being freed.
 */
#include "framework/ui/Menu.h"

#include "framework/core/Application.h"
#include "framework/core/Guard.h"
#include "framework/private/MenuView.h"
#include "framework/text/Strings.h"
#include "framework/ui/Control.h"
#include "framework/ui/Window.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>

namespace fw {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The name equals the lower-case name, ignoring case, without a copy (a look-up compares every
// item of a bar that may hold thousands).
bool sameName(const std::string& name, const std::string& lowerName) {
    // Only the first argument is lowered here, so the second must already be lower case: "Quit"
    // matches "quit", but "quit" does not match "Quit".
    return name.size() == lowerName.size() &&
           std::equal(name.begin(), name.end(), lowerName.begin(), [](char a, char b) {
               return char(std::tolower(static_cast<unsigned char>(a))) == b;
           });
}

std::unique_ptr<MenuItem> g_bar;
std::vector<std::unique_ptr<MenuItem>> g_removed;
// Keys are lower case; bindMenuHandler and chooseMenuItem both lower the name before they touch
// the map.
std::map<std::string, std::function<bool(MenuItem&)>> g_handlers;

} // namespace

MenuItem::MenuItem(std::string name, std::string text, int index)
    : name_(std::move(name)), text_(std::move(text)), index_(index) {}

MenuItem::~MenuItem() = default;

// An item in no menu is shown by no view: one made whole before it joins a menu costs the views
// nothing until it joins.
void MenuItem::stateChanged() const {
    if (parent_)
        detail::menuStateChanged();
}

void MenuItem::setText(std::string text) {
    text_ = std::move(text);
    stateChanged();
}
void MenuItem::setTag(std::string tag) {
    // No view shows the tag, so none is told.
    tag_ = std::move(tag);
}
void MenuItem::setVisible(bool on) {
    visible_ = on;
    stateChanged();
}
void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    stateChanged();
}
void MenuItem::setShortcut(const std::string& key) {
    shortcut_ = key;
    // This needs a rebuild because sync never touches shortcuts; only fill sets them.
    detail::menuModelChanged();
}
void MenuItem::setChecked(bool on) {
    checked_ = on;
    stateChanged();
}

MenuItem* MenuItem::Item(int i) const {
    return i >= 0 && i < Count() ? children_[i].get() : nullptr;
}

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> item) {
    return Insert(Count(), std::move(item));
}

MenuItem* MenuItem::Append(const std::string& name, const std::string& text, int index) {
    return Append(std::make_unique<MenuItem>(name, text, index));
}

MenuItem* MenuItem::Insert(int position, std::unique_ptr<MenuItem> item) {
    // Out-of-range positions go to the nearest end: with three children, -5 becomes 0 and 10
    // becomes 3. The item itself must not be null.
    position = std::clamp(position, 0, Count());
    item->parent_ = this;
    MenuItem* raw = item.get();
    children_.insert(children_.begin() + position, std::move(item));
    detail::menuModelChanged();
    return raw;
}

void MenuItem::Remove(int i) {
    if (i < 0 || i >= Count())
        return;
    // The item moves out before its slot is erased, since views still point to it until their
    // deferred rebuild runs. Its children stay with it.
    g_removed.push_back(std::move(children_[i]));
    g_removed.back()->parent_ = nullptr;
    children_.erase(children_.begin() + i);
    detail::menuModelChanged();
}

MenuItem* MenuItem::find(const std::string& name, int index) const {
    return findLower(lower(name), index);
}

MenuItem* MenuItem::findLower(const std::string& lowerName, int index) const {
    // The search is depth first: a child is tested before its own descendants, and those before
    // the next sibling. The item searched from is never a match itself.
    for (const auto& c : children_) {
        if ((index < 0 || c->index_ == index) && sameName(c->name_, lowerName))
            return c.get();
        if (MenuItem* inner = c->findLower(lowerName, index))
            return inner;
    }
    return nullptr;
}

MenuItem& menuBar() {
    if (!g_bar)
        g_bar = std::make_unique<MenuItem>("MenuBar", "");
    return *g_bar;
}

void bindMenuHandler(const std::string& name, std::function<bool(MenuItem& item)> handler) {
    g_handlers[lower(name)] = std::move(handler);
}

namespace {
// The control that holds the keyboard focus in the active window answers a command it registered
// under the item's name first.
bool focusedControlHandles(const MenuItem& item) {
    for (Window* w : Window::openWindows()) {
        if (!w->isActive())
            continue;
        // The first active window decides: if nothing in it has the focus, no further window is
        // asked.
        const Control* focused = w->focusedControl();
        return focused && focused->menuCommand(item.Name());
    }
    return false;
}
} // namespace

bool chooseMenuItem(MenuItem* item) {
    if (!item || !item->Visible() || !item->Enabled())
        return false;
    // A hidden or disabled ancestor blocks the choice too, even when the item's own flags are on.
    for (MenuItem* p = item->parent(); p; p = p->parent())
        if (!p->Visible() || !p->Enabled())
            return false;
    bool handled = focusedControlHandles(*item);
    const auto bound = g_handlers.find(lower(item->Name()));
    // At most one of the two handlers runs: when the item's own returns false, the bound one is
    // not tried and only the Quit step can follow.
    if (!handled && item->onAction) {
        auto handler = item->onAction;
        handled = guarded([&] { return handler(*item); });
    } else if (!handled && bound != g_handlers.end()) {
        // The copy keeps the function alive if the handler binds its name again or resets the bar,
        // either of which changes g_handlers.
        auto handler = bound->second;
        handled = guarded([&] { return handler(*item); });
    }
    if (!handled && item->role() == MenuItem::Role::Quit)
        if (Application* a = Application::instance())
            a->quit();
    return true;
}

namespace {
void autoEnable(MenuItem& item) {
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem* c = item.Item(i);
        // Only leaves are enabled again; a submenu keeps the state the program gave it, though its
        // children are still visited.
        if (c->AutoEnable() && c->Count() == 0)
            c->setEnabled(true);
        autoEnable(*c);
    }
}
} // namespace

void enableMenuItems() {
    // The re-enabling comes first, so that whatever the application and then the windows disable
    // stays disabled when the menu opens.
    autoEnable(menuBar());
    if (Application* a = Application::instance(); a && a->onEnableMenuItems)
        guarded(a->onEnableMenuItems);
    for (Window* w : Window::openWindows())
        if (w->hasMenuBar())
            guarded([&] { w->EnableMenuItemsEvent(); });
}

void resetMenuBar() {
    if (g_bar)
        g_removed.push_back(std::move(g_bar));
    g_handlers.clear();
    detail::menuModelChanged();
}

void releaseRemovedMenuItems() {
    // Views must have rebuilt since the last removal or reset, because until then their actions_
    // still point to these items.
    g_removed.clear();
}

// ----- the views

namespace detail {

namespace {

class MenuBarView : public QMenuBar {
public:
    MenuBarView(QWidget* parent) : QMenuBar(parent) { rebuild(); }

    void scheduleRebuild() {
        // A burst of changes costs one rebuild: ten Append calls in a row start one timer, which
        // fires when control returns to the event loop.
        if (pending_)
            return;
        pending_ = true;
        // With the view as the timer's context, the call is dropped if the view is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            rebuild();
        });
    }

    void rebuild() {
        clear();
        actions_.clear();
        const MenuItem& bar = menuBar();
        for (int i = 0; i < bar.Count(); ++i) {
            MenuItem* item = bar.Item(i);
            QMenu* menu = addMenu(QString::fromStdString(item->Text()));
            actions_.emplace_back(menu->menuAction(), item);
            // Top-level menus are enough here, as enableMenuItems walks the whole tree, submenus
            // included.
            QObject::connect(menu, &QMenu::aboutToShow, [] { enableMenuItems(); });
            fill(menu, item);
        }
        // Building sets only captions and shortcuts; visibility, enabling and ticks come from this
        // call.
        sync();
    }

    // Captions and states follow the model without rebuilding (a menu may be open).
    void sync() {
        for (auto& [action, item] : actions_) {
            if (!action)
                continue;
            if (item->Text() != "-")
                action->setText(QString::fromStdString(item->Text()));
            action->setVisible(item->Visible());
            action->setEnabled(item->Enabled());
            // An unticked item is not checkable, so Qt does not tick it on a click; the tick comes
            // from the model.
            action->setCheckable(item->Checked());
            action->setChecked(item->Checked());
        }
    }

private:
    void fill(QMenu* menu, MenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            MenuItem* item = parent->Item(i);
            // An item with children gets no triggered connection and no shortcut: it only opens
            // its submenu.
            if (item->Count() > 0) {
                QMenu* sub = menu->addMenu(QString::fromStdString(item->Text()));
                actions_.emplace_back(sub->menuAction(), item);
                fill(sub, item);
                continue;
            }
            QAction* a = item->Text() == "-"
                             ? menu->addSeparator()
                             : menu->addAction(QString::fromStdString(item->Text()));
            if (!item->Shortcut().empty())
                a->setShortcut(
                    QKeySequence(QString("Ctrl+") + QString::fromStdString(item->Shortcut())));
            QObject::connect(a, &QAction::triggered, [item] { chooseMenuItem(item); });
            actions_.emplace_back(a, item);
        }
    }

    bool pending_ = false;
    std::vector<std::pair<QPointer<QAction>, MenuItem*>> actions_;
};

std::vector<QPointer<MenuBarView>>& views() {
    // The pointers are weak because the Qt parent owns each view; they turn null when it is
    // destroyed, and makeMenuBarView prunes them.
    static std::vector<QPointer<MenuBarView>> v;
    return v;
}

} // namespace

QMenuBar* makeMenuBarView(QWidget* parent, Window*) {
    auto* view = new MenuBarView(parent);
    std::erase_if(views(), [](const QPointer<MenuBarView>& p) { return p.isNull(); });
    views().push_back(view);
    return view;
}

void menuModelChanged() {
    for (auto& v : views())
        if (v)
            v->scheduleRebuild();
}

void menuStateChanged() {
    for (auto& v : views())
        if (v)
            v->sync();
}

} // namespace detail
} // namespace fw
