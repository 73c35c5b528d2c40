/*
 * Puts the program's windows on top of Qt: a Window holds the state and the controls, a
 * WindowWidget turns Qt events into calls of the window's virtual handlers, and a ContentWidget
 * below the menu bar paints and takes the mouse. Handlers run through guarded(). A window is
 * constructed, adopted into g_windows, built and shown; finishClose() only marks and hides it, and
 * purgeClosedWindows() destroys it later, when no handler runs. Code still on the stack can thus
 * go on using a window that has just closed.
 */
#include "framework/ui/Window.h"

#include "framework/core/Application.h"
#include "framework/core/Errors.h"
#include "framework/core/EventLoop.h"
#include "framework/core/Guard.h"
#include "framework/private/ControlImpl.h"
#include "framework/private/CursorShape.h"
#include "framework/private/KeyMap.h"
#include "framework/private/MenuView.h"
#include "framework/private/PictureImpl.h"
#include "framework/private/WindowImpl.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <map>

namespace fw {

namespace {

// Owns the adopted windows in creation order, which findOpen() relies on to return the newest.
// Closed windows stay in it until the purge, so walks over it test isClosed().
std::vector<std::shared_ptr<Window>> g_windows;

// A function-local static exists from the first call on, so a callback can be registered even
// while other statics are still being initialised.
std::vector<void (*)()>& forgetters() {
    static std::vector<void (*)()> list;
    return list;
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && EqualsNoCase(a, b);
}

// Closed windows are destroyed from the event loop once no handler runs, so a handler that
// closed its own window (or runs a modal loop over it) can still finish; so are their widgets,
// so that a handler whose wait let the window close still finds its controls' widgets (hidden)
// when the wait ends.
void purgeClosedWindows() {
    // If a handler is running after all, the purge is queued again instead of pulling a window
    // from under it.
    if (dispatchDepth() > 0) {
        detail::whenNoHandlerRuns(&purgeClosedWindows);
        return;
    }
    // Widgets go first, in a pass of their own. A window that somebody still holds through a
    // shared pointer survives the erase below, but without its widget.
    for (const auto& w : g_windows) {
        if (w->isClosed())
            delete w->impl()->widget.data();
    }
    std::erase_if(g_windows, [](const std::shared_ptr<Window>& w) { return w->isClosed(); });
}

void schedulePurge() {
    detail::whenNoHandlerRuns(&purgeClosedWindows);
}

// CustomizeWindowHint turns off Qt's default title bar hints, so a frame gets just the buttons
// listed for it. The last return serves a value outside the enum.
Qt::WindowFlags flagsFor(Frame frame) {
    switch (frame) {
    case Frame::Document:
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint;
    case Frame::Floating:
        return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    case Frame::PlainBox:
        return Qt::Tool | Qt::FramelessWindowHint;
    case Frame::MovableModal:
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::CustomizeWindowHint;
    case Frame::Modal:
        return Qt::Dialog | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

} // namespace

// ----- ContentWidget

ContentWidget::ContentWidget(Window* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    // Without tracking, Qt sends move events only while a button is down, and MouseMoveEvent would
    // miss plain hovering.
    setMouseTracking(true);
}

// Paints from back to front: colour, backdrop, then the window's own PaintEvent on top. While
// events are not allowed, the first two are still drawn, so the window keeps its background.
void ContentWidget::paintEvent(QPaintEvent*) {
    Window::Impl& d = *owner_->impl();
    QPainter p(this);
    if (d.backColor)
        p.fillRect(rect(), QColor(d.backColor->red, d.backColor->green, d.backColor->blue));
    if (!d.backdrop.isNull())
        p.drawImage(0, 0, d.backdrop.impl()->image);
    if (d.eventsAllowed()) {
        Graphics g = graphicsWith(p, width(), height());
        guarded([&] { owner_->PaintEvent(g); });
    }
}

void ContentWidget::mousePressEvent(QMouseEvent* e) {
    if (!owner_->impl()->eventsAllowed())
        return;
    const QPoint p = e->position().toPoint();
    // Remembers whether the window took the press; mouseReleaseEvent passes on the release only
    // then.
    claimed_ = guarded([&] { return owner_->MouseDownEvent(p.x(), p.y()); });
}

void ContentWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (!claimed_)
        return;
    // Cleared before the test below, so that a release which comes while events are off still ends
    // the press.
    claimed_ = false;
    if (!owner_->impl()->eventsAllowed())
        return;
    const QPoint p = e->position().toPoint();
    guarded([&] { owner_->MouseUpEvent(p.x(), p.y()); });
}

void ContentWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!owner_->impl()->eventsAllowed())
        return;
    const QPoint p = e->position().toPoint();
    guarded([&] { owner_->MouseMoveEvent(p.x(), p.y()); });
}

// ----- WindowWidget

WindowWidget::WindowWidget(Window* owner, Frame frame)
    : QDialog(nullptr, flagsFor(frame)), owner_(owner), content_(new ContentWidget(owner, this)) {
    // Lets the window itself hold the keyboard focus, which focusNoControl() depends on.
    setFocusPolicy(Qt::StrongFocus);
    setSizeGripEnabled(false);
    resize(300, 200);
}

void WindowWidget::setMenuBarWidget(QMenuBar* bar) {
    menuBar_ = bar;
    layoutChildren();
}

int WindowWidget::menuBarHeight() const {
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

// Gives the menu bar the top strip and the content the rest. With a widget 400 high and a bar of
// 22, the content starts at y 22 and is 378 high; a widget shorter than the bar gives a content
// height of 0, not a negative one.
void WindowWidget::layoutChildren() {
    const int mb = menuBarHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), mb);
    content_->setGeometry(0, mb, width(), std::max(height() - mb, 0));
}

// QDialog's own version would hide the dialog at once. Going through Close() gives
// CancelCloseEvent its say, and the loop of a modal exec() ends only when the widget is really
// hidden. reject() and accept() are redirected for the same reason.
void WindowWidget::done(int r) {
    setResult(r);
    owner_->Close();
}

void WindowWidget::reject() {
    owner_->Close();
}

void WindowWidget::accept() {
    owner_->Close();
}

bool WindowWidget::event(QEvent* e) {
    Window::Impl& d = *owner_->impl();
    // The active flag makes the handlers run on changes only, also when the fallback in
    // showEvent() has already reported the activation. It follows the real state even while events
    // are not allowed.
    if (e->type() == QEvent::WindowActivate && !d.active) {
        d.active = true;
        if (d.eventsAllowed())
            guarded([&] { owner_->ActivateEvent(); });
    } else if (e->type() == QEvent::WindowDeactivate && d.active) {
        d.active = false;
        if (d.eventsAllowed())
            guarded([&] { owner_->DeactivateEvent(); });
    }
    return QDialog::event(e);
}

void WindowWidget::closeEvent(QCloseEvent* e) {
    Window::Impl& d = *owner_->impl();
    if (d.closing || d.closed) {
        e->accept();
        return;
    }
    // Qt must not close the widget itself: if nothing objects, finishClose() hides it, and
    // otherwise it stays as it is.
    e->ignore();
    d.requestClose(true);
}

void WindowWidget::keyPressEvent(QKeyEvent* e) {
    // Not QDialog's: Escape must not close the window behind the program's back.
    Window::Impl& d = *owner_->impl();
    const std::string key = detail::keyString(*e);
    if (!key.empty() && d.eventsAllowed() && guarded([&] { return owner_->KeyDownEvent(key); })) {
        e->accept();
        return;
    }
    e->ignore();
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutChildren();
    Window::Impl& d = *owner_->impl();
    d.applyLocks();
    // Resized is raised once the user stops dragging.
    if (d.resizeDebounce)
        d.resizeDebounce->start();
}

void WindowWidget::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    Window::Impl& d = *owner_->impl();
    // Moves to the place last reported raise nothing, and those made while hidden are not
    // recorded. The position is stored before the handler runs, so a repeated event for the same
    // place during it stays silent.
    if (d.eventsAllowed() && isVisible() && pos() != d.reportedPos) {
        d.reportedPos = pos();
        guarded([&] { owner_->MovedEvent(); });
    }
}

void WindowWidget::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    Window::Impl& d = *owner_->impl();
    if (!d.eventsAllowed())
        return;
    // Compares the states before and after. Going from normal to minimised raises Minimize, from
    // normal to maximised raises Maximize, and Restore needs both flags to be gone. Minimised is
    // tested first, so it wins when both flags are newly set.
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    const Qt::WindowStates now = windowState();
    guarded([&] {
        if ((now & Qt::WindowMinimized) && !(old & Qt::WindowMinimized))
            owner_->MinimizeEvent();
        else if ((now & Qt::WindowMaximized) && !(old & Qt::WindowMaximized))
            owner_->MaximizeEvent();
        else if (!(now & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
                 (old & (Qt::WindowMinimized | Qt::WindowMaximized)))
            owner_->RestoreEvent();
    });
}

void WindowWidget::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Some platforms (offscreen) do not activate shown windows reliably.
    QPointer<WindowWidget> self(this);
    // Waits for the event loop to come round, so that a regular activation can arrive first; it
    // sets active and makes this a no-op. The window may also have been hidden, closed or
    // destroyed by then, or another one may be active, hence the tests.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isVisible())
            return;
        Window::Impl& d = *self->owner_->impl();
        if (d.active || !d.eventsAllowed())
            return;
        if (QApplication::activeWindow() && QApplication::activeWindow() != self)
            return;
        d.active = true;
        guarded([&] { self->owner_->ActivateEvent(); });
    });
}

// ----- Window::Impl

void Window::Impl::applySizeLimits() {
    if (!widget)
        return;
    const int mb = widget->menuBarHeight();
    if (!resizable) {
        widget->setFixedSize(widget->width(), widget->height());
        return;
    }
    widget->setMinimumSize(minSize.width(), minSize.height() + mb);
    widget->setMaximumSize(maxSize.width(), std::min(maxSize.height() + mb, QWIDGETSIZE_MAX));
}

// Reached both from setBounds() and from the debounce timer. Comparing with reportedSize lets only
// the first of them raise Resized for a given size: after setBounds() has reported, the timer that
// the same resize started finds nothing new.
void Window::Impl::reportResize() {
    if (!widget || !eventsAllowed())
        return;
    const QSize now(owner->Width(), owner->Height());
    if (now == reportedSize)
        return;
    reportedSize = now;
    guarded([&] { owner->ResizedEvent(); });
}

void Window::Impl::applyLocks() {
    for (auto& c : controls)
        c->impl()->applyLocks();
}

void Window::Impl::placeOnFirstShow() {
    if (placed || !widget)
        return;
    placed = true;
    const Rect screen = services().screen().available();
    QRect area(screen.left, screen.top, screen.width, screen.height);
    if (placement == Placement::ParentWindow) {
        // There is no break, so the last match in creation order counts: the newest other visible
        // window.
        for (Window* w : openWindows())
            if (w != owner && w->Visible() && w->impl()->widget)
                area = w->impl()->widget->geometry();
    }
    if (placement == Placement::Default)
        return;
    const int mb = widget->menuBarHeight();
    // Centres the widget in the area: 300 by 200 on a 1920 by 1080 screen at (0, 0) lands at (810,
    // 440). A widget 1200 high would get y -60, so y is held at the top of the area to keep the
    // title bar side in reach.
    const int w = widget->width(), h = widget->height();
    const int x = area.x() + (area.width() - w) / 2;
    const int y = area.y() + (area.height() - h) / 2;
    widget->setGeometry(x, std::max(y, area.y()), w, h);
    (void)mb;
}

// Returns whether the window is closed afterwards. The order matters: a frame close without a
// close box is refused before the program is asked, and the application's veto, which also
// concerns only frame closes, comes after the window's own. A call made during CloseEvent returns
// false and changes nothing.
bool Window::Impl::requestClose(bool fromFrame) {
    if (closed || closing)
        return closed;
    if (fromFrame && !closeBox)
        return false;
    if (owner->askCancelClose(false))
        return false;
    if (fromFrame && Application::instance() &&
        Application::instance()->vetoesClosingLastWindow(owner))
        return false;
    finishClose(false);
    return true;
}

// CloseEvent runs while the controls are still live, and closing stops a Close() inside it from
// starting over. Only then is the window marked closed and its controls shut down. Nothing is
// deleted here, since the caller may be a handler of this very window.
void Window::Impl::finishClose(bool /*appQuitting*/) {
    if (closed || closing)
        return;
    closing = true;
    guarded([&] { owner->CloseEvent(); });
    closing = false;
    closed = true;
    visible = false;
    for (auto& c : controls)
        guarded([&] { c->windowClosed(); });
    if (widget)
        widget->hide();
    // Comes after closed is set, so openWindows() no longer lists this window when the application
    // is told.
    if (Application* a = Application::instance())
        a->windowClosed();
    schedulePurge();
}

// ----- Window

Window::Window(std::string className, Frame frame) : d_(std::make_unique<Impl>()) {
    d_->owner = this;
    d_->className = std::move(className);
    d_->frame = frame;
    d_->widget = new WindowWidget(this, frame);
    // The widget is the timer's parent and the context of its connection, so both end with the
    // widget and reportResize() is not called for a destroyed one.
    d_->resizeDebounce = new QTimer(d_->widget);
    d_->resizeDebounce->setSingleShot(true);
    // Each resizeEvent starts the 100 ms afresh: resizes at 0, 40 and 80 ms give one report, at
    // about 180 ms.
    d_->resizeDebounce->setInterval(100);
    QObject::connect(d_->resizeDebounce, &QTimer::timeout, d_->widget,
                     [this] { d_->reportResize(); });
    d_->widget->layoutChildren();
    d_->applySizeLimits();
}

// The controls are cleared by hand so that their destructors run while impl() is still valid, and
// after the widget has taken its child widgets with it.
Window::~Window() {
    delete d_->widget.data();
    d_->controls.clear();
}

const std::string& Window::className() const {
    return d_->className;
}
Frame Window::frame() const {
    return d_->frame;
}

int Window::Left() const {
    return d_->widget ? d_->widget->geometry().x() : 0;
}
// The content starts below the bar: a widget at y 100 with a bar of 22 has its Top at 122.
// setBounds() subtracts the same height again.
int Window::Top() const {
    return d_->widget ? d_->widget->geometry().y() + d_->widget->menuBarHeight() : 0;
}
int Window::Width() const {
    return d_->widget ? d_->widget->width() : 0;
}
int Window::Height() const {
    return d_->widget ? d_->widget->height() - d_->widget->menuBarHeight() : 0;
}
Rect Window::bounds() const {
    return {Left(), Top(), Width(), Height()};
}
void Window::setLeft(int left) {
    setBounds(left, Top(), Width(), Height());
}
void Window::setTop(int top) {
    setBounds(Left(), top, Width(), Height());
}
void Window::setWidth(int width) {
    setBounds(Left(), Top(), width, Height());
}
void Window::setHeight(int height) {
    setBounds(Left(), Top(), Width(), height);
}

// Takes content coordinates, clamps the size to the limits and adds the menu bar for the widget.
// The single setters above pass the other three values through unchanged.
void Window::setBounds(int left, int top, int width, int height) {
    if (!d_->widget)
        return;
    const int mb = d_->widget->menuBarHeight();
    width = std::clamp(width, d_->minSize.width(), d_->maxSize.width());
    height = std::clamp(height, d_->minSize.height(), d_->maxSize.height());
    // The widget is pinned to its old size, and setGeometry() would be held to that.
    // applySizeLimits() below pins it again at the new one.
    if (!d_->resizable) {
        d_->widget->setMinimumSize(0, 0);
        d_->widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // setGeometry places the content, not the frame, where asked (move() would place the frame).
    d_->widget->setGeometry(left, top - mb, width, height + mb);
    d_->widget->layoutChildren();
    d_->applySizeLimits();
    d_->applyLocks();
    // Bounds set on a visible window count as its placement. Set while hidden, they leave placed
    // alone, so the first show may still move the window as its Placement says, keeping the size.
    d_->placed = d_->placed || d_->widget->isVisible();
    d_->reportResize();
}

void Window::setMinSize(int width, int height) {
    d_->minSize = QSize(std::max(width, 0), std::max(height, 0));
    d_->applySizeLimits();
}
void Window::setMaxSize(int width, int height) {
    d_->maxSize = QSize(width, height);
    d_->applySizeLimits();
}
void Window::setResizable(bool on) {
    d_->resizable = on;
    if (d_->widget && on) {
        d_->widget->setMinimumSize(0, 0);
        d_->widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    d_->applySizeLimits();
}
// The flag is stored besides the hint because requestClose() tests it: a frame close that comes
// without the button, such as from a keyboard shortcut, is refused too.
void Window::setCloseBox(bool on) {
    d_->closeBox = on;
    if (d_->widget)
        d_->widget->setWindowFlag(Qt::WindowCloseButtonHint, on);
}
void Window::setMinimizeBox(bool on) {
    if (d_->widget)
        d_->widget->setWindowFlag(Qt::WindowMinimizeButtonHint, on);
}
void Window::setPlacement(Placement placement) {
    d_->placement = placement;
}

std::string Window::Title() const {
    return d_->widget ? d_->widget->windowTitle().toStdString() : std::string();
}
void Window::setTitle(const std::string& title) {
    if (d_->widget)
        d_->widget->setWindowTitle(QString::fromStdString(title));
}
std::optional<Color> Window::BackColor() const {
    return d_->backColor;
}
// repaint() draws a visible window before it returns, while the update() in setBackdrop() waits
// for the event loop. Refresh() chooses between the two by its argument.
void Window::setBackColor(std::optional<Color> color) {
    d_->backColor = color;
    if (d_->content())
        d_->content()->repaint();
}
void Window::setBackdrop(const Picture& picture) {
    d_->backdrop = picture;
    if (d_->content())
        d_->content()->update();
}
const Picture& Window::Backdrop() const {
    return d_->backdrop;
}
void Window::setMouseCursor(Cursor cursor) {
    d_->cursor = cursor;
    if (d_->widget)
        d_->widget->setCursor(qtCursor(cursor));
}
Cursor Window::MouseCursor() const {
    return d_->cursor;
}

void Window::setHasMenuBar(bool on) {
    if (on == d_->hasMenuBar || !d_->widget)
        return;
    // Taken before the bar changes, because Top() and Height() depend on it. Setting the bounds
    // again keeps the content in place: content at y 100 and 400 high gets, with a bar of 22, a
    // widget at y 78 that is 422 high.
    const Rect keep = bounds();
    d_->hasMenuBar = on;
    if (on) {
        d_->widget->setMenuBarWidget(detail::makeMenuBarView(d_->widget, this));
    } else {
        delete d_->widget->menuBarWidget();
        d_->widget->setMenuBarWidget(nullptr);
    }
    setBounds(keep.left, keep.top, keep.width, keep.height);
}
bool Window::hasMenuBar() const {
    return d_->hasMenuBar;
}

bool Window::Visible() const {
    return d_->visible && !d_->closed;
}
// While the window builds, this only records the wish; build() acts on it after OpenEvent, so no
// half-made window appears.
void Window::setVisible(bool on) {
    if (d_->building || !d_->widget) {
        d_->visible = on;
        return;
    }
    on ? Show() : Hide();
}
bool Window::isModal() const {
    return d_->widget && d_->widget->isModal();
}
bool Window::isBuilding() const {
    return d_->building;
}
bool Window::isOpening() const {
    return d_->opening;
}
bool Window::isClosing() const {
    return d_->closing;
}
bool Window::isClosed() const {
    return d_->closed;
}
bool Window::isActive() const {
    return d_->active;
}

// Returns at once, also for the modal frames; only ShowModal() waits. Closed windows cannot be
// shown again.
void Window::Show() {
    if (d_->closed || !d_->widget)
        return;
    d_->visible = true;
    d_->placeOnFirstShow();
    // Qt applies a change of modality only when a window is shown, so it is set while the widget
    // is hidden. ShowModal() hides a visible widget first for the same reason.
    if ((d_->frame == Frame::MovableModal || d_->frame == Frame::Modal) && !d_->widget->isVisible())
        d_->widget->setModal(true);
    d_->widget->show();
    if (QGuiApplication::platformName() != "offscreen")
        d_->widget->raise();
    d_->widget->activateWindow();
}

void Window::ShowModal() {
    if (d_->closed || !d_->widget)
        return;
    // Kept alive while the nested loop runs, even if it closes meanwhile.
    std::shared_ptr<Window> self = handle(this).lock();
    if (d_->widget->isVisible())
        d_->widget->hide();
    d_->visible = true;
    d_->placeOnFirstShow();
    d_->widget->setWindowModality(Qt::ApplicationModal);
    QPointer<WindowWidget> w = d_->widget;
    // Runs a nested event loop until the widget is hidden, by Hide() or by a close. Anything may
    // happen meanwhile, so the state is read again afterwards, through a QPointer that turns null
    // if the widget is gone.
    w->exec();
    if (!d_->closed)
        d_->visible = w && w->isVisible();
}

void Window::Hide() {
    d_->visible = false;
    if (d_->widget)
        d_->widget->hide();
}

void Window::Close() {
    d_->requestClose(false);
}

void Window::Refresh(bool eraseBackground) {
    for (auto& c : d_->controls)
        guarded([&] { c->windowRefreshed(); });
    if (d_->content()) {
        if (eraseBackground)
            d_->content()->repaint();
        else
            d_->content()->update();
    }
}

void Window::SetFocus() {
    if (!d_->widget || d_->closed)
        return;
    d_->widget->activateWindow();
    focusNoControl();
}

// A window without a focus widget that becomes active gives the focus to its first control;
// one whose focus widget is the window itself keeps it there.
void Window::focusNoControl() {
    if (!d_->widget || d_->closed)
        return;
    // In an inactive window, focusWidget() is the child that would take the focus on activation,
    // so that one is cleared too.
    if (QWidget* f = d_->widget->focusWidget())
        f->clearFocus();
    d_->widget->setFocus(Qt::OtherFocusReason);
}

void Window::Minimize() {
    if (d_->widget)
        d_->widget->showMinimized();
}
void Window::Maximize() {
    if (d_->widget)
        d_->widget->showMaximized();
}
void Window::Restore() {
    if (d_->widget)
        d_->widget->showNormal();
}

// The window owns the control before attach() runs. The raw pointer stays good when the vector
// grows, since only the unique_ptrs move.
void Window::attachControl(std::unique_ptr<Control> control, const std::string& name, int index) {
    Control* raw = control.get();
    d_->controls.push_back(std::move(control));
    raw->attach(this, name, index);
}

// Results are kept under the exact spelling asked for, so "List" and "list" make two entries for
// one control. A miss is not kept, so a control added later is found.
Control* Window::find(const std::string& name, int index) const {
    const std::pair<std::string, int> key{name, index};
    if (const auto it = d_->found.find(key); it != d_->found.end())
        return it->second;
    Control* found = search(name, index);
    // The lowest-indexed member found for no index can give way to one added later.
    if (found && (index >= 0 || found->Index() < 0))
        d_->found.emplace(key, found);
    return found;
}

// With index -1 a plain control wins wherever it stands in the list; failing that, members 3, 1
// and 2 give 1. If two controls share name and index, the one created first is returned.
Control* Window::search(const std::string& name, int index) const {
    Control* best = nullptr;
    for (const auto& c : d_->controls) {
        if (!sameName(c->Name(), name))
            continue;
        if (index >= 0) {
            if (c->Index() == index)
                return c.get();
            continue;
        }
        if (c->Index() < 0)
            return c.get();
        if (!best || c->Index() < best->Index())
            best = c.get();
    }
    return best;
}

std::vector<Control*> Window::members(const std::string& name) const {
    std::vector<Control*> out;
    for (const auto& c : d_->controls)
        if (sameName(c->Name(), name) && c->Index() >= 0)
            out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(),
                     [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return out;
}

std::vector<Control*> Window::controls() const {
    std::vector<Control*> out;
    for (const auto& c : d_->controls)
        out.push_back(c.get());
    return out;
}

Control* Window::focusedControl() const {
    // The control of the focus widget itself, else of its nearest ancestor (a combo box holds
    // its entry field; a panel holds the controls placed in it).
    for (const QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget()) {
        for (const auto& c : d_->controls) {
            if (c->widget() == f)
                return c.get();
        }
        // Stops at the top-level widget, so the focus in a separate window parented to a control
        // does not count as that control's.
        if (f->isWindow())
            break;
    }
    return nullptr;
}

// Groups the controls by parent, sorts each group by TabIndex with ties in creation order, and
// walks the tree depth first. A panel with index 0 that holds two fields, beside a button with
// index 1, gives panel, fields, button; the panel drops out if it takes no focus.
void Window::applyTabOrder() {
    std::map<const Control*, std::vector<Control*>> children;
    for (const auto& c : d_->controls)
        if (c->widget())
            children[c->Parent()].push_back(c.get());
    for (auto& [parent, list] : children)
        std::stable_sort(list.begin(), list.end(),
                         [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    std::vector<QWidget*> chain;
    std::function<void(const Control*)> walk = [&](const Control* parent) {
        // operator[] adds an empty list for a control without children. std::map keeps references
        // valid when it grows, so the outer loops over their lists can go on.
        for (Control* c : children[parent]) {
            if (c->widget()->focusPolicy() != Qt::NoFocus)
                chain.push_back(c->widget());
            walk(c);
        }
    };
    walk(nullptr);
    // Each call places the second widget after the first, so the pairs must be linked from the
    // front.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window::build() {
    d_->building = true;
    // A window whose building fails (a missing picture, a bad control) is reported and never
    // opens: no Open, no showing, its controls inert.
    const bool built = guarded([&] {
        Layout();
        CreateControls();
        applyTabOrder();
        return true;
    });
    d_->building = false;
    // Sizes set by Layout() and CreateControls() become the starting point, so they raise no
    // Resized of their own later.
    if (d_->widget)
        d_->reportedSize = QSize(Width(), Height());
    // CloseEvent runs for such a window although OpenEvent never did, so a handler must cope with
    // controls that were not made.
    if (!built)
        d_->finishClose(false);
    if (d_->closed)
        return;
    d_->opening = true;
    guarded([&] { OpenEvent(); });
    d_->opening = false;
    // OpenEvent may have closed the window or made it invisible; then it stays off the screen.
    if (!d_->closed && d_->visible)
        Show();
}

bool Window::askCancelClose(bool appQuitting) {
    if (d_->closed || d_->closing)
        return false;
    return guarded([&] { return CancelCloseEvent(appQuitting); });
}

// Goes straight to finishClose(): CancelCloseEvent is not asked and a missing close box does not
// matter.
void Window::closeWithoutAsking(bool appQuitting) {
    d_->finishClose(appQuitting);
}

// Returns a copy of the list, so a caller may open or close windows while walking it.
std::vector<Window*> Window::openWindows() {
    std::vector<Window*> out;
    for (const auto& w : g_windows)
        if (!w->isClosed())
            out.push_back(w.get());
    return out;
}

Window* Window::findOpen(const std::string& className) {
    for (auto it = g_windows.rbegin(); it != g_windows.rend(); ++it)
        if (!(*it)->isClosed() && sameName((*it)->className(), className))
            return it->get();
    return nullptr;
}

bool Window::anyVisible() {
    for (const auto& w : g_windows)
        if (!w->isClosed() && w->d_->widget && w->d_->widget->isVisible())
            return true;
    return false;
}

// Must come before build(): a ShowModal() called from OpenEvent keeps its window alive through
// handle(), which finds adopted windows only.
void Window::adopt(std::shared_ptr<Window> window) {
    g_windows.push_back(std::move(window));
}

// Compares addresses and never dereferences the argument. A null or unknown pointer yields an
// empty handle.
std::weak_ptr<Window> Window::handle(const Window* window) {
    for (const auto& w : g_windows)
        if (w.get() == window)
            return w;
    return {};
}

void Window::destroyAll() {
    // Emptying the global list first means that code run by the teardown finds no open windows
    // through the look-ups. Neither CancelCloseEvent nor CloseEvent is raised here.
    auto windows = std::move(g_windows);
    g_windows.clear();
    // Widgets and timers go now, while the application still exists.
    for (const auto& w : windows) {
        w->d_->closed = true;
        for (auto& c : w->d_->controls)
            guarded([&] { c->windowClosed(); });
        delete w->d_->widget.data();
    }
    // The callbacks run while the windows still exist, so pointers to them are dropped before they
    // dangle.
    for (auto forget : forgetters())
        forget();
    windows.clear();
}

// Registering the same function twice has no effect, so it is called once per destroyAll().
void Window::atDestroyAll(void (*forget)()) {
    if (std::find(forgetters().begin(), forgetters().end(), forget) == forgetters().end())
        forgetters().push_back(forget);
}

// For window "Pages", name "List" and index 2 the message is "Pages.List(2) does not exist"; a
// negative index leaves out the brackets. Being defined here, it spares the templates in the
// header from needing the error types.
void Window::throwMissing(const std::string& className, const std::string& name, int index) {
    throw NilObjectError(className + "." + name +
                         (index >= 0 ? "(" + std::to_string(index) + ")" : "") + " does not exist");
}

void Window::throwWrongKind(const std::string& name) {
    throw TypeMismatchError(name + " is not of the expected kind");
}

} // namespace fw
