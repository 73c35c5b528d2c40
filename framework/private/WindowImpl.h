#pragma once

// The Qt side of Window: the top-level dialog widget and its content area. Private to the layer.

#include "framework/ui/Control.h"
#include "framework/ui/Window.h"

#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <map>
#include <string>
#include <utility>

namespace fw {

class WindowWidget;

// The content area: paints the back colour, the backdrop and the window's Paint event; takes the
// presses on the bare window.
class ContentWidget : public QWidget {
public:
    ContentWidget(Window* owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    Window* owner_;
    bool claimed_ = false;
};

class WindowWidget : public QDialog {
public:
    WindowWidget(Window* owner, Frame frame);
    ContentWidget* content() const { return content_; }
    void setMenuBarWidget(QMenuBar* bar);
    QMenuBar* menuBarWidget() const { return menuBar_; }
    int menuBarHeight() const;
    void layoutChildren();

    void done(int r) override;
    void reject() override;
    void accept() override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Window* owner_;
    ContentWidget* content_;
    QPointer<QMenuBar> menuBar_;
};

struct Window::Impl {
    Window* owner = nullptr;
    std::string className;
    Frame frame = Frame::Document;
    QPointer<WindowWidget> widget;
    std::vector<std::unique_ptr<Control>> controls;
    // What find returned for a name as asked and an index, kept when no control added later can
    // change it (controls are only ever added): a single control, or an array's member by index.
    std::map<std::pair<std::string, int>, Control*, std::less<>> found;
    bool building = false;
    bool opening = false;
    bool closing = false;
    bool closed = false;
    bool placed = false;
    bool visible = true;
    bool active = false;
    bool closeBox = true;
    bool resizable = true;
    bool hasMenuBar = false;
    Placement placement = Placement::Default;
    std::optional<Color> backColor;
    Picture backdrop;
    Cursor cursor = Cursor::Arrow;
    QSize minSize{64, 64};
    QSize maxSize{32000, 32000};
    QSize reportedSize;
    QPoint reportedPos;
    QTimer* resizeDebounce = nullptr;

    bool eventsAllowed() const { return !building && !closed; }
    ContentWidget* content() const { return widget ? widget->content() : nullptr; }
    void applySizeLimits();
    void reportResize();
    void applyLocks();
    void placeOnFirstShow();
    // Asks CancelClose unless told not to; true when the window closed.
    bool requestClose(bool fromFrame);
    void finishClose(bool appQuitting);
};

} // namespace fw
