#pragma once

// A window of the program: a top-level QDialog whose content area holds the controls (and, in
// the book window, the application's menu bar above it). Program windows derive from Window,
// override the events they handle and make their controls in CreateControls(). Windows are
// made by makeWindow<T>() or Implicit<T>; the layer owns them.

#include "framework/graphics/Font.h"
#include "framework/graphics/Geometry.h"
#include "framework/graphics/Picture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Control;

enum class Frame {
    Document,     // title bar, close box, movable, resizable when allowed
    Floating,     // a tool window above its parent
    PlainBox,     // a borderless floating window (the splash)
    MovableModal, // a dialog with a title bar; ShowModal or Show
    Modal,        // a dialog without a title bar
};

enum class Placement { Default, MainScreen, ParentWindow };

class Window {
public:
    // className names the window for look-ups and the test driver ("Pages").
    explicit Window(std::string className, Frame frame = Frame::Document);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& className() const;
    Frame frame() const;

    // The content area (without frame and menu bar) in screen coordinates.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    Rect bounds() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);
    // Limits of the content size; the defaults are 64 and 32000.
    void setMinSize(int width, int height);
    void setMaxSize(int width, int height);
    void setResizable(bool on);
    // Without a close box, closing from the window frame is refused.
    void setCloseBox(bool on);
    void setMinimizeBox(bool on);
    void setPlacement(Placement placement);

    std::string Title() const;
    void setTitle(const std::string& title);
    std::optional<Color> BackColor() const;
    void setBackColor(std::optional<Color> color);
    // Drawn unscaled at (0, 0) under the controls; a null picture clears it.
    void setBackdrop(const Picture& picture);
    const Picture& Backdrop() const;
    void setMouseCursor(Cursor cursor);
    Cursor MouseCursor() const;
    // Shows the application's menu bar above the content area.
    void setHasMenuBar(bool on);
    bool hasMenuBar() const;
    bool FullScreen() const { return false; }

    // Before the window is built: whether it shows when its Open has run (default true).
    bool Visible() const;
    void setVisible(bool on);
    bool isModal() const;
    bool isBuilding() const;
    // Opening: its Open event is running (a window may show itself from there and go on).
    bool isOpening() const;
    // Closing: its Close event is running. Closed: Close has finished; the window is gone from
    // the screen and its controls are inert.
    bool isClosing() const;
    bool isClosed() const;
    bool isActive() const;

    void Show();
    // Shows the window modally and returns when it has closed or hidden.
    void ShowModal();
    void Hide();
    // Asks CancelClose, then raises Close and hides the window; its widgets are destroyed once
    // no handler runs (a handler waiting meanwhile finds its controls inert, never gone).
    void Close();
    // Repaints; clears what was drawn on the canvases' ink layers.
    void Refresh(bool eraseBackground = true);
    // Gives the window the keyboard focus (also when no control takes it).
    void SetFocus();
    // No control keeps the keyboard focus: the window itself holds it whenever it is active, so
    // that showing or activating it focuses none of its controls (it is not activated here).
    void focusNoControl();
    void Minimize();
    void Maximize();
    void Restore();

    // Makes a control of kind T (constructor arguments args) and registers it under name and
    // index (-1: not a member of a control array). No handler of it runs while the window builds.
    template <class T, class... Args>
    T* add(const std::string& name, int index = -1, Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        attachControl(std::move(control), name, index);
        return raw;
    }
    // By name, ignoring case; index -1 finds the plain control, else the member with the lowest
    // index. A missing name or index yields null.
    Control* find(const std::string& name, int index = -1) const;
    // Like find, but checked: NilObjectError when missing, TypeMismatchError for another kind.
    template <class T> T& control(const std::string& name, int index = -1) const;
    template <class T> T* controlIf(const std::string& name, int index = -1) const;
    // The members of a control array, by index.
    std::vector<Control*> members(const std::string& name) const;
    // Every control, in creation order.
    std::vector<Control*> controls() const;
    Control* focusedControl() const;
    // Orders keyboard focus by each control's TabIndex (per parent, parents first).
    void applyTabOrder();

    // Events; handlers run inside the exception boundary.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void OpenEvent() {}
    // True vetoes the close.
    virtual bool CancelCloseEvent(bool /*appQuitting*/) { return false; }
    virtual void CloseEvent() {}
    virtual void ResizedEvent() {}
    virtual void MovedEvent() {}
    virtual void ActivateEvent() {}
    virtual void DeactivateEvent() {}
    virtual void MinimizeEvent() {}
    virtual void MaximizeEvent() {}
    virtual void RestoreEvent() {}
    virtual void PaintEvent(Graphics& /*g*/) {}
    // Presses on the bare window (content coordinates). True: MouseUp follows.
    virtual bool MouseDownEvent(int /*x*/, int /*y*/) { return false; }
    virtual void MouseUpEvent(int /*x*/, int /*y*/) {}
    virtual void MouseMoveEvent(int /*x*/, int /*y*/) {}
    // Keys that the focused control leaves; true drops the key.
    virtual bool KeyDownEvent(const std::string& /*key*/) { return false; }
    virtual void EnableMenuItemsEvent() {}

    // The windows that are not closed, in creation order; the newest open window of a class.
    static std::vector<Window*> openWindows();
    static Window* findOpen(const std::string& className);
    static bool anyVisible();
    // Registers a window made by makeWindow or Implicit; the layer keeps it until it closes.
    static void adopt(std::shared_ptr<Window> window);
    static std::weak_ptr<Window> handle(const Window* window);
    // Destroys every window (the application's end, or between tests).
    static void destroyAll();
    // Called by destroyAll (the implicit instances forget theirs).
    static void atDestroyAll(void (*forget)());

    // Runs Layout, CreateControls and Open, then shows the window when Visible.
    void build();
    // The quit protocol of the application.
    bool askCancelClose(bool appQuitting);
    void closeWithoutAsking(bool appQuitting);

    struct Impl;
    Impl* impl() const { return d_.get(); }

private:
    void attachControl(std::unique_ptr<Control> control, const std::string& name, int index);
    // find's walk over every control, without what it kept.
    Control* search(const std::string& name, int index) const;
    [[noreturn]] static void throwMissing(const std::string& className, const std::string& name,
                                          int index);
    [[noreturn]] static void throwWrongKind(const std::string& name);
    std::unique_ptr<Impl> d_;
};

template <class T> T* Window::controlIf(const std::string& name, int index) const {
    return dynamic_cast<T*>(find(name, index));
}

template <class T> T& Window::control(const std::string& name, int index) const {
    Control* c = find(name, index);
    if (!c)
        throwMissing(className(), name, index);
    T* t = dynamic_cast<T*>(c);
    if (!t)
        throwWrongKind(name);
    return *t;
}

// Makes a window of class T, builds it (Layout, CreateControls, Open) and shows it when visible.
// The layer owns it: once it has closed and no handler runs any more, it is destroyed, so keep
// the pointer only while it is open (or hold Window::handle(w) to see it go).
template <class T, class... Args> T* makeWindow(Args&&... args) {
    auto window = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = window.get();
    Window::adopt(window);
    raw->build();
    return raw;
}

} // namespace fw
