/*
 * Implements the common part of the program's controls: each wraps a Qt widget and keeps its own
 * copy of the settings in an Impl. Setters store the value first and then pass it to the widget if
 * there is one, so a control can be set up before it has any. The usual order is adopt, which ties
 * the widget and its event filter to the control, then attach, which puts it into a window.
 * Positions are given in coordinates of the window's content, even for a control nested in
 * another. Changes of font or size end in a new fitting of the text, and Qt events come back
 * through the filter as the control's own handlers.
 */
#include "framework/ui/Control.h"

#include "framework/core/EventLoop.h"
#include "framework/private/ControlImpl.h"
#include "framework/private/PictureImpl.h"
#include "framework/private/TextFitting.h"
#include "framework/private/WindowImpl.h"
#include "framework/text/Strings.h"
#include "framework/ui/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace fw {

namespace {
// Focus events being delivered now: a focus change asked from inside one is queued.
int g_focusEventDepth = 0;

QColor qcolor(Color c) {
    return QColor(c.red, c.green, c.blue);
}
} // namespace

// ----- the event filter that turns Qt events into the control's events

bool ControlEventFilter::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the event from the widget, and false lets the widget handle it too.
    Control::Impl& d = *owner_->impl();
    QWidget* w = d.widget;
    if (!w)
        return false;
    // A filter set by watchAlso gets positions relative to the inner widget; they are mapped to
    // the control's own widget, so handlers see one coordinate system.
    auto local = [&](QPointF p) {
        auto* from = qobject_cast<QWidget*>(watched);
        const QPoint q = p.toPoint();
        return from && from != w ? from->mapTo(w, q) : q;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A disabled control takes no presses, and none reach what lies under it.
        if (!w->isEnabled()) {
            event->accept();
            return true;
        }
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = local(me->position());
        // Filled in before the handler is raised, so that onMouseDown can ask lastPress() about
        // this very press.
        d.press.shift = me->modifiers() & Qt::ShiftModifier;
        d.press.contextual =
            me->button() == Qt::RightButton ||
            (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ControlModifier));
        // A handler that returns true claims the press: the widget does not see it, and the moves
        // and the release that follow belong to the control as well.
        const bool claimed = owner_->raise(owner_->onMouseDown, p.x(), p.y());
        if (claimed) {
            d.claimed = true;
            return true;
        }
        // With the Keep policy the widget is denied even an unclaimed press, but `claimed` stays
        // false and no onMouseUp follows.
        return owner_->pressPolicy() == Control::PressPolicy::Keep;
    }
    case QEvent::MouseButtonRelease: {
        // onMouseUp is raised only after a claimed press. Any other release goes to the widget,
        // except when it is disabled.
        if (!d.claimed)
            return !w->isEnabled();
        // Cleared before the handler runs, so events handled from inside onMouseUp no longer count
        // as part of this press.
        d.claimed = false;
        const QPoint p = local(static_cast<QMouseEvent*>(event)->position());
        owner_->raise(owner_->onMouseUp, p.x(), p.y());
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint p = local(static_cast<QMouseEvent*>(event)->position());
        owner_->raise(owner_->onMouseMove, p.x(), p.y());
        // The handler's answer is not used. The widget misses moves only while a claimed press is
        // held, which keeps it from starting a selection or drag of its own.
        return d.claimed;
    }
    case QEvent::Enter:
        owner_->raise(owner_->onMouseEnter);
        return false;
    case QEvent::Leave:
        owner_->raise(owner_->onMouseExit);
        return false;
    case QEvent::Wheel: {
        if (!w->isEnabled())
            return true;
        // Without a handler the widget scrolls in its own way, and nothing is added to the
        // collected wheel steps.
        if (!owner_->onMouseWheel)
            return false;
        auto* we = static_cast<QWheelEvent*>(event);
        const int dx = d.wheelX.add(we->angleDelta().x());
        const int dy = d.wheelY.add(we->angleDelta().y());
        if (dx == 0 && dy == 0)
            return true; // part of a line: wait for the rest
        const QPoint p = local(we->position());
        return owner_->raise(owner_->onMouseWheel, p.x(), p.y(), dx, dy);
    }
    case QEvent::KeyPress: {
        // Keys for which keyString gives no text stay with the toolkit. For the others the handler
        // decides by its answer whether the widget still gets the key.
        const std::string key = detail::keyString(*static_cast<QKeyEvent*>(event));
        if (key.empty())
            return false;
        return owner_->raise(owner_->onKeyDown, key);
    }
    case QEvent::Resize:
        // A size given by the toolkit itself (the program's own sizes are fitted as set).
        if (watched == w)
            d.applyFont();
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A counter and not a flag, because one focus event can lead to another before it ends;
        // SetFocus queues its work while the count is above 0.
        ++g_focusEventDepth;
        owner_->raise(event->type() == QEvent::FocusIn ? owner_->onGotFocus : owner_->onLostFocus);
        --g_focusEventDepth;
        return false;
    }
    default:
        return false;
    }
}

// ----- Control::Impl

QWidget* Control::Impl::host() const {
    // Null until the control is in a window that has its content widget; callers treat that as not
    // placed yet.
    return window && window->impl()->content() ? window->impl()->content() : nullptr;
}

// Any single setting is enough, so a control that is merely bold no longer follows its container's
// font.
bool Control::Impl::ownFont() const {
    return !font.empty() || textSize > 0 || bold || italic || underline;
}

// The font asked for, before any fitting: the control's own, else that of the parent widget, else
// the application's.
QFont Control::Impl::givenFont() const {
    if (ownFont())
        return fontFor(font, textSize, bold, italic, underline);
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    return parent ? parent->font() : QApplication::font();
}

void Control::Impl::applyFont() {
    if (!widget)
        return;
    const QFont given = givenFont();
    // Fitting starts from the given font and not from the widget's present one, so text made
    // smaller for a narrow box is not taken as the wanted size when the box grows again.
    const QFont fitting = detail::fittingFont(*widget, given, kSmallestTextSize);
    // Setting a default QFont clears WA_SetFont, and the widget then follows later changes of its
    // container's font. When fitting had to change the font, the result is set on the widget even
    // though the control has none of its own.
    if (!ownFont() && fitting == given) {
        // A control without a font of its own takes its container's.
        if (widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(QFont());
        return;
    }
    // Set only when it changes: a new font restyles the widget.
    if (!widget->testAttribute(Qt::WA_SetFont) || widget->font() != fitting)
        widget->setFont(fitting);
}

void Control::Impl::applyPalette() {
    if (!widget)
        return;
    // Starts from the application's palette each time, so a colour that has been taken back
    // returns to the default and does not linger from the last call.
    QPalette pal = QApplication::palette(widget);
    // Widgets draw their text with different palette roles, so the colour goes into all three; the
    // same holds for the background roles below.
    if (textColor)
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, qcolor(*textColor));
    if (backColor)
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, qcolor(*backColor));
    widget->setPalette(pal);
    if (backColor)
        widget->setAutoFillBackground(true);
}

// Moves or stretches the widget so that its distance to the locked right and bottom edges of its
// parent stays what setBounds recorded. In a parent 400 wide, with x 10 and a right margin of 20,
// locking both sides gives a width of 370; locking only the right moves a widget 100 wide to x
// 280.
void Control::Impl::applyLocks() {
    if (!widget || !locks.any() || !widget->parentWidget())
        return;
    const QSize room = widget->parentWidget()->size();
    QRect g = widget->geometry();
    if (locks.right) {
        if (locks.left)
            g.setWidth(std::max(room.width() - g.x() - locks.rightMargin, 0));
        else
            g.moveLeft(room.width() - g.width() - locks.rightMargin);
    }
    if (locks.bottom) {
        if (locks.top)
            g.setHeight(std::max(room.height() - g.y() - locks.bottomMargin, 0));
        else
            g.moveTop(room.height() - g.height() - locks.bottomMargin);
    }
    // Set on the widget directly and not through setBounds, which would record new margins. A
    // parent too small for the margins clips the size to 0, and the old margins must survive that
    // for when it grows again.
    widget->setGeometry(g);
    applyFont(); // the text fitted to the new size
}

// ----- Control

Control::Control(std::string kind) : d_(std::make_unique<Impl>()) {
    d_->kind = std::move(kind);
}

// The widget and its event filters point back to the control: they go with it (a window that
// closes has already deleted its widgets, so this only matters for a control dropped alone).
Control::~Control() {
    delete d_->widget.data();
}

// Mouse tracking makes Qt send moves while no button is held; without it onMouseMove would come
// only during a drag. Call this before attach, which moves into the window only a widget that is
// already known.
void Control::adopt(QWidget* widget) {
    d_->widget = widget;
    widget->setMouseTracking(true);
    widget->installEventFilter(new ControlEventFilter(this, widget));
}

// For widgets inside the control's own one: Qt sends mouse and key events to the inner widget
// first, where the filter on the outer one does not see them.
void Control::watchAlso(QWidget* inner) {
    inner->setMouseTracking(true);
    inner->installEventFilter(new ControlEventFilter(this, inner));
}

void Control::attach(Window* window, std::string name, int index) {
    d_->window = window;
    d_->name = std::move(name);
    d_->index = index;
    if (d_->widget && d_->host()) {
        // Qt hides a widget when its parent changes, so the stored visibility is applied again
        // afterwards.
        d_->widget->setParent(d_->host());
        d_->widget->setVisible(d_->visible);
    }
    // Comes last, when the window, name, index and the widget's parent are in place.
    attached();
}

const std::string& Control::kind() const {
    return d_->kind;
}
const std::string& Control::Name() const {
    return d_->name;
}
int Control::Index() const {
    return d_->index;
}
Window* Control::window() const {
    return d_->window;
}
Control* Control::Parent() const {
    return d_->parent;
}
int Control::panel() const {
    return d_->panel;
}
QWidget* Control::widget() const {
    return d_->widget;
}
// Here the panel number makes no difference: children go straight into the widget.
QWidget* Control::childHost(int) const {
    return d_->widget;
}

// The widget's real place in window content coordinates; without a widget or host, the last bounds
// that were set. A child at (10, 5) in a container at (100, 50) gives (110, 55). Mapping is done
// only when the host is an ancestor, as mapTo requires.
Rect Control::bounds() const {
    QWidget* w = d_->widget;
    QWidget* host = d_->host();
    if (!w || !host)
        return d_->bounds;
    const QPoint p = w->parentWidget() == host || !host->isAncestorOf(w)
                         ? w->pos()
                         : w->parentWidget()->mapTo(host, w->pos());
    return {p.x(), p.y(), w->width(), w->height()};
}
int Control::Left() const {
    return bounds().left;
}
int Control::Top() const {
    return bounds().top;
}
int Control::Width() const {
    return bounds().width;
}
int Control::Height() const {
    return bounds().height;
}
void Control::setLeft(int left) {
    // The other three values come from the widget as it stands, so a size changed by locks or by
    // the toolkit is kept and not reset to the last one set.
    const Rect r = bounds();
    setBounds(left, r.top, r.width, r.height);
}
void Control::setTop(int top) {
    const Rect r = bounds();
    setBounds(r.left, top, r.width, r.height);
}
void Control::setWidth(int width) {
    const Rect r = bounds();
    setBounds(r.left, r.top, width, r.height);
}
void Control::setHeight(int height) {
    const Rect r = bounds();
    setBounds(r.left, r.top, r.width, height);
}

// The counterpart of bounds(): takes window content coordinates, maps them into the parent widget
// and clips negative sizes to 0.
void Control::setBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    d_->bounds = {left, top, width, height};
    QWidget* w = d_->widget;
    if (!w)
        return;
    QWidget* host = d_->host();
    QWidget* pw = w->parentWidget();
    QPoint p(left, top);
    if (host && pw && pw != host && host->isAncestorOf(pw))
        p = pw->mapFrom(host, p);
    w->setGeometry(p.x(), p.y(), width, height);
    // Each explicit placement renews the margins that applyLocks keeps. In a parent 400 wide, x 10
    // and width 370 record a right margin of 20.
    if (d_->locks.any() && pw) {
        d_->locks.rightMargin = pw->width() - (p.x() + width);
        d_->locks.bottomMargin = pw->height() - (p.y() + height);
    }
    fitText();
}

bool Control::Visible() const {
    return d_->visible;
}
// Stores the wish of the program. Visible() returns this even while a container around the control
// is hidden; visibleOnScreen() takes the containers into account.
void Control::setVisible(bool on) {
    d_->visible = on;
    if (d_->widget)
        d_->widget->setVisible(on);
}
bool Control::visibleOnScreen() const {
    QWidget* host = d_->host();
    if (!d_->visible || !d_->widget || !host)
        return false;
    // Asks whether the widget would show if the host did, so a hidden container in between gives
    // false, while a window that is not open yet does not.
    return d_->widget->isVisibleTo(host);
}
bool Control::Enabled() const {
    return d_->enabled;
}
void Control::setEnabled(bool on) {
    d_->enabled = on;
    if (d_->widget) {
        d_->widget->setEnabled(on);
        // Qt hands a disabled widget's presses to its parent; ours keeps them.
        d_->widget->setAttribute(Qt::WA_NoMousePropagation, !on);
    }
}
int Control::TabIndex() const {
    return d_->tabIndex;
}
void Control::setTabIndex(int index) {
    d_->tabIndex = index;
    // While the window is being built only the number is stored, which spares sorting the order
    // again for each control.
    if (d_->window && !d_->window->isBuilding())
        d_->window->applyTabOrder();
}
bool Control::TabStop() const {
    return d_->tabStop;
}
void Control::setTabStop(bool on) {
    d_->tabStop = on;
    // Turning the tab stop off takes the control out of the Tab order only; a click can still give
    // it the focus.
    if (d_->widget)
        d_->widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

const std::string& Control::Tag() const {
    return d_->tag;
}
void Control::setTag(const std::string& tag) {
    d_->tag = tag;
}

void Control::addMenuHandler(const std::string& command, std::function<bool()> handler) {
    auto& handlers = d_->menuHandlers;
    // Keeps one handler for each command, ignoring case. A second one replaces the first but keeps
    // its place in the list and the spelling used first.
    const auto known = std::find_if(handlers.begin(), handlers.end(),
                                    [&](const auto& h) { return EqualsNoCase(h.first, command); });
    if (known != handlers.end())
        known->second = std::move(handler);
    else
        handlers.emplace_back(command, std::move(handler));
}

std::vector<std::string> Control::menuHandlers() const {
    std::vector<std::string> commands;
    for (const auto& h : d_->menuHandlers)
        commands.push_back(h.first);
    return commands;
}

// Returns false when the command has no handler here; otherwise the answer is what raising the
// handler gives.
bool Control::menuCommand(const std::string& command) const {
    for (const auto& h : d_->menuHandlers)
        if (EqualsNoCase(h.first, command))
            return raise(h.second);
    return false;
}

// A control without text reads as empty and ignores a text that is set.
std::string Control::Text() const {
    return {};
}
void Control::setText(const std::string&) {}

std::string Control::TextFont() const {
    return d_->font;
}
void Control::setTextFont(const std::string& name) {
    d_->font = name;
    d_->applyFont();
}
int Control::TextSize() const {
    return d_->textSize;
}
void Control::setTextSize(int pixels) {
    // 0 means no size of its own, the same as ownFont() reads it, so negative sizes end up there.
    d_->textSize = std::max(pixels, 0);
    d_->applyFont();
}
bool Control::Bold() const {
    return d_->bold;
}
void Control::setBold(bool on) {
    d_->bold = on;
    d_->applyFont();
}
bool Control::Italic() const {
    return d_->italic;
}
void Control::setItalic(bool on) {
    d_->italic = on;
    d_->applyFont();
}
bool Control::Underline() const {
    return d_->underline;
}
void Control::setUnderline(bool on) {
    d_->underline = on;
    d_->applyFont();
}
std::optional<Color> Control::TextColor() const {
    return d_->textColor;
}
void Control::setTextColor(std::optional<Color> color) {
    d_->textColor = color;
    d_->applyPalette();
}
std::optional<Color> Control::BackColor() const {
    return d_->backColor;
}
void Control::setBackColor(std::optional<Color> color) {
    if (color == d_->backColor)
        return; // the same colour again changes nothing (overlays are emptied on every page)
    d_->backColor = color;
    d_->applyPalette();
}

void Control::fitText() {
    d_->applyFont();
}

// Measures the text in the font now on the widget and reports it beside the size asked for; `size`
// and `givenSize` differ when fitting has changed the font. Gives nothing without a widget or when
// measureText has no result.
std::optional<Control::TextFit> Control::textFit() const {
    QWidget* w = d_->widget;
    if (!w)
        return std::nullopt;
    const std::optional<detail::TextMeasure> m = detail::measureText(*w, w->font());
    if (!m)
        return std::nullopt;
    TextFit fit;
    fit.text = m->text.toStdString();
    fit.textWidth = m->need.width();
    fit.textHeight = m->need.height();
    fit.roomWidth = m->room.width();
    fit.roomHeight = m->room.height();
    fit.size = detail::pixelSizeOf(w->font());
    fit.givenSize = detail::pixelSizeOf(d_->givenFont());
    fit.scrolls = m->scrolls;
    return fit;
}

// The flags must be stored before setBounds runs, since it records margins only when a lock is
// set.
void Control::setLocks(bool left, bool top, bool right, bool bottom) {
    d_->locks.left = left;
    d_->locks.top = top;
    d_->locks.right = right;
    d_->locks.bottom = bottom;
    const Rect r = bounds();
    setBounds(r.left, r.top, r.width, r.height); // takes the margins
}

// Moves the control into a panel of another one, or back to the window's content when `parent` is
// null, without changing its place in the window.
void Control::setParent(Control* parent, int panel) {
    if (parent == this)
        return;
    // Read before the move, while the old parent still defines the position. A control at (110,
    // 55) put into a container at (100, 50) ends up at (10, 5) inside it, through the setBounds at
    // the end, which also takes the lock margins from the new parent.
    const Rect r = bounds();
    d_->parent = parent;
    d_->panel = panel;
    QWidget* target = parent ? parent->childHost(panel) : d_->host();
    if (d_->widget && target && d_->widget->parentWidget() != target) {
        d_->widget->setParent(target);
        d_->widget->setVisible(d_->visible);
    }
    setBounds(r.left, r.top, r.width, r.height);
}

// Does nothing for a control that is hidden, has no widget or sits in a closed window.
void Control::SetFocus() {
    if (!d_->widget || !visibleOnScreen() || (d_->window && d_->window->isClosed()))
        return;
    if (g_focusEventDepth > 0) {
        // The destructor deletes the widget, so an empty `w` also covers a control that is gone by
        // the time the queued call runs. The call goes through SetFocus again, which repeats the
        // checks on visibility and window.
        QPointer<QWidget> w = d_->widget;
        defer([this, w] {
            if (w)
                SetFocus();
        });
        return;
    }
    QWidget* top = d_->widget->window();
    // Qt gives keyboard focus only within the active window; in another one setFocus would just
    // note the widget for later.
    if (top && !top->isActiveWindow())
        top->activateWindow();
    d_->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const {
    return d_->widget && d_->widget->hasFocus();
}
void Control::Refresh() {
    if (d_->widget)
        d_->widget->update();
}
void Control::bringToFront() {
    if (d_->widget)
        d_->widget->raise();
}
void Control::sendToBack() {
    if (d_->widget)
        d_->widget->lower();
}
void Control::stackUnder(Control* other) {
    // Qt can stack a widget only under a sibling, so both controls need the same parent widget.
    if (d_->widget && other && other->widget())
        d_->widget->stackUnder(other->widget());
}

// Refers to the live record, which the next press overwrites; copy it to keep it.
const Control::PressInfo& Control::lastPress() const {
    return d_->press;
}

// The middle of the control in its own coordinates: 100 by 20 gives (50, 10).
Point Control::clickPoint() const {
    return {Width() / 2, Height() / 2};
}

Value Control::dumpValue() const {
    return {};
}
std::vector<std::vector<std::string>> Control::dumpRows() const {
    return {};
}

// False as well for a control that has not been attached to a window yet.
bool Control::eventsAllowed() const {
    const Window* w = d_->window;
    return w && !w->isBuilding() && !w->isClosed();
}

} // namespace fw
