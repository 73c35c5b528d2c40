#pragma once

// The base of every control: its registry identity (name, index, window), its geometry in
// WINDOW coordinates (the layer converts for nested controls), its own Visible and Enabled
// flags, tab order, fonts, colours, edge locks, and the common mouse, key and focus events.
//
// How a kind is written (framework/controls/*): derive from Control, make the Qt widget in the
// constructor and hand it over with adopt(); connect the widget's signals to raise(...) calls of
// the kind's own handlers; override Text/setText, dumpValue and dumpRows as they apply, and
// pressPolicy() for kinds that keep every press (canvases, labels). The base installs one event
// filter on the widget that turns Qt's mouse, wheel, key, enter/leave and focus events into the
// events below.

#include "framework/core/Guard.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Geometry.h"
#include "framework/graphics/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fw {

class Window;
class ControlEventFilter;

class Control {
public:
    explicit Control(std::string kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // "PushButton", "Canvas", ...
    const std::string& kind() const;
    const std::string& Name() const;
    // The index within its control array, -1 for a plain control.
    int Index() const;
    Window* window() const;
    Control* Parent() const;
    // The panel of a page panel that holds it (-1: none).
    int panel() const;

    // Window coordinates. Negative sizes become 0.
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

    // The control's own flag (a control in a hidden group still reads visible).
    bool Visible() const;
    virtual void setVisible(bool on);
    // Whether it is actually on screen in its window (own flag and every parent's).
    bool visibleOnScreen() const;
    bool Enabled() const;
    virtual void setEnabled(bool on);
    int TabIndex() const;
    void setTabIndex(int index);
    bool TabStop() const;
    void setTabStop(bool on);

    const std::string& Tag() const;
    void setTag(const std::string& tag);
    virtual std::string Text() const;
    virtual void setText(const std::string& text);

    std::string TextFont() const;
    void setTextFont(const std::string& name);
    // In pixels (the book-reader's 72-dpi points); 0 is the default size.
    int TextSize() const;
    void setTextSize(int pixels);
    bool Bold() const;
    void setBold(bool on);
    bool Italic() const;
    void setItalic(bool on);
    bool Underline() const;
    void setUnderline(bool on);
    std::optional<Color> TextColor() const;
    void setTextColor(std::optional<Color> color);
    std::optional<Color> BackColor() const;
    void setBackColor(std::optional<Color> color);

    // How the control's own text (a caption, a label, the chosen item, a field's line, a list's
    // headings) fits its box at the font it is drawn with. Where it does not fit at TextSize (a
    // place and size made for other fonts), the layer draws it at the largest size that fits,
    // down to kSmallestTextSize; a list keeps its size and only tells. Null for kinds without a
    // text of their own.
    struct TextFit {
        std::string text;  // the text measured (a list's: its most cut heading)
        int textWidth = 0; // the text's own extent at the drawn size (as wrapped, when it wraps)
        int textHeight = 0;
        int roomWidth = 0; // the room the box gives it
        int roomHeight = 0;
        int size = 0;      // the pixel size it is drawn at
        int givenSize = 0; // the pixel size asked for (TextSize, else the program's font's)
        // A field's text scrolls sideways: only a line's height must fit.
        bool scrolls = false;
        bool fits() const {
            return (scrolls || textWidth <= roomWidth) && textHeight <= roomHeight;
        }
    };
    static constexpr int kSmallestTextSize = 9;
    std::optional<TextFit> textFit() const;

    // Keeps the distance to those edges of the parent as the window resizes.
    void setLocks(bool left, bool top, bool right, bool bottom);

    // Moves the control into a container control (a group box, canvas or page panel; panel
    // picks the page panel's panel). It keeps its window coordinates. Null: the window itself.
    void setParent(Control* parent, int panel = -1);

    // Takes the keyboard focus; ignored while the control is not visible on screen. Asked from
    // inside a focus event, the hand-off happens right after it.
    void SetFocus();
    bool hasFocus() const;
    void Refresh();
    void bringToFront();
    void sendToBack();
    void stackUnder(Control* other);

    // The modifiers of the latest press on the control.
    struct PressInfo {
        bool shift = false;
        // Right button, or the left one with Control held.
        bool contextual = false;
    };
    const PressInfo& lastPress() const;

    // Common events. Coordinates are relative to the control.
    // True claims the press: MouseUp follows wherever it is released. False: the control's own
    // handling goes on (canvases and labels keep the press all the same, without MouseUp).
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;
    // With or without a button held.
    std::function<void(int x, int y)> onMouseMove;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;
    // dx, dy in lines, dy > 0 down. True: consumed; false: the usual scrolling goes on.
    std::function<bool(int x, int y, int dx, int dy)> onMouseWheel;
    // One character: "\r" Return, "\x03" keypad Enter, "\x08" Backspace, "\t" Tab, "\x1b"
    // Escape, "\x1c".."\x1f" left, right, up, down, "\x7f" Delete. True drops the key.
    std::function<bool(const std::string& key)> onKeyDown;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    // The kind's main action (a button pushed, a box clicked, a timer fired).
    std::function<void()> onAction;

    // Menu commands the control answers while it holds the keyboard focus in the active window:
    // choosing a menu item whose name is a command registered here (case ignored) runs this
    // handler before the item's own; its true means handled, its false lets the item's handling
    // go on. A command registered again replaces its handler and keeps its place.
    void addMenuHandler(const std::string& command, std::function<bool()> handler);
    // The commands registered, in the order they were first registered.
    std::vector<std::string> menuHandlers() const;
    // Runs the handler of that command (case ignored): false when there is none, when it did not
    // handle the command, or while the control takes no events.
    bool menuCommand(const std::string& command) const;

    // Where a click lands when the test driver is given no point (the centre by default).
    virtual Point clickPoint() const;

    // What the test driver's dump shows for the control.
    virtual Value dumpValue() const;
    virtual std::vector<std::vector<std::string>> dumpRows() const;

    // The control's widget (null for widgetless kinds such as Timer); for the layer only.
    QWidget* widget() const;
    // Where child controls go (a page panel returns its panel's page).
    virtual QWidget* childHost(int panel) const;

    struct Impl;
    Impl* impl() const { return d_.get(); }

protected:
    // Hands the kind's widget over to the base (once, in the kind's constructor).
    void adopt(QWidget* widget);
    // Also turns the events of an inner widget (a combo box's line edit) into this control's.
    void watchAlso(QWidget* inner);
    enum class PressPolicy { PassOn, Keep };
    virtual PressPolicy pressPolicy() const { return PressPolicy::PassOn; }
    // Whether handlers may run now: the window is not building or closed.
    virtual bool eventsAllowed() const;
    // Runs a handler when allowed, inside the exception boundary; R{} otherwise.
    template <class R, class... A, class... B>
    R raise(const std::function<R(A...)>& handler, B&&... args) const;
    // The control's text or box changed: its text is fitted again (kinds call it after a text
    // that is set or chosen; the base does after a size or font change).
    void fitText();
    // Called once the control has its window, name and index.
    virtual void attached() {}
    // The window closed: the control goes inert (a timer stops).
    virtual void windowClosed() {}
    // The window's Refresh (a canvas clears its ink layer).
    virtual void windowRefreshed() {}

private:
    friend class Window;
    friend class ControlEventFilter;
    void attach(Window* window, std::string name, int index);
    std::unique_ptr<Impl> d_;
};

template <class R, class... A, class... B>
R Control::raise(const std::function<R(A...)>& handler, B&&... args) const {
    if (!handler || !eventsAllowed()) {
        if constexpr (!std::is_void_v<R>)
            return R{};
        else
            return;
    }
    // A copy: the handler may replace itself while it runs.
    const std::function<R(A...)> call = handler;
    return guarded([&]() -> R { return call(std::forward<B>(args)...); });
}

} // namespace fw
