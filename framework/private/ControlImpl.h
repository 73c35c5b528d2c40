#pragma once

// The Qt side of Control. Private to the layer.

#include "framework/private/KeyMap.h"
#include "framework/ui/Control.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace fw {

class ControlEventFilter : public QObject {
public:
    ControlEventFilter(Control* owner, QObject* parent) : QObject(parent), owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Control* owner_;
};

struct Control::Impl {
    std::string kind;
    std::string name;
    int index = -1;
    Window* window = nullptr;
    Control* parent = nullptr;
    int panel = -1;
    QPointer<QWidget> widget;
    Rect bounds; // for widgetless kinds
    bool visible = true;
    bool enabled = true;
    bool tabStop = true;
    int tabIndex = 0;
    std::string tag;
    std::string font;
    int textSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> textColor;
    std::optional<Color> backColor;
    struct Locks {
        bool left = false, top = false, right = false, bottom = false;
        int rightMargin = 0, bottomMargin = 0;
        bool any() const { return right || bottom; }
    } locks;
    PressInfo press;
    bool claimed = false;
    detail::WheelAccumulator wheelX, wheelY;
    // The menu commands the control answers, in the order registered.
    std::vector<std::pair<std::string, std::function<bool()>>> menuHandlers;

    QWidget* host() const;   // the widget window coordinates are relative to
    bool ownFont() const;    // a font, size or style set on the control itself
    QFont givenFont() const; // its own font, else its container's
    void applyFont();        // the font asked for, at the size its text fits
    void applyPalette();
    void applyLocks();
};

} // namespace fw
