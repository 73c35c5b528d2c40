#include "framework/driver/TestDriver.h"

#include "framework/controls/ListBox.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/StateRegistry.h"
#include "framework/private/Input.h"
#include "framework/private/KeyTracker.h"
#include "framework/private/TestDriverDump.h"
#include "framework/private/WebEngineView.h"
#include "framework/private/WindowImpl.h"
#include "framework/services/FakeServices.h"
#include "framework/text/Dates.h"
#include "framework/ui/Control.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

namespace fw {

using detail::isShowing;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

struct Path {
    std::string window, control;
    int index = -1;
};

// "Window.Control(3)"
std::optional<Path> parsePath(const std::string& text) {
    static const QRegularExpression re(R"(^([^.()\s]+)(?:\.([^.()\s]+)(?:\((\d+)\))?)?$)");
    const auto m = re.match(q(text));
    if (!m.hasMatch())
        return std::nullopt;
    Path p{m.captured(1).toStdString(), m.captured(2).toStdString(), -1};
    if (m.hasCaptured(3) && !m.captured(3).isEmpty())
        p.index = m.captured(3).toInt();
    return p;
}

// The window (or its control) is shown; with `enabled`, the control also takes clicks.
bool shownNow(const Path& p, bool enabled) {
    Window* w = Window::findOpen(p.window);
    if (!isShowing(w) || w->isOpening())
        return false;
    if (p.control.empty())
        return true;
    Control* c = w->find(p.control, p.index);
    return c && c->visibleOnScreen() && (!enabled || c->Enabled());
}

int qtKeyForChar(QChar ch) {
    switch (ch.unicode()) {
    case '\r':
    case '\n':
        return Qt::Key_Return;
    case '\t':
        return Qt::Key_Tab;
    case 3:
        return Qt::Key_Enter;
    case 8:
        return Qt::Key_Backspace;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    return ch.toUpper().unicode();
}

// Each character as a key press and release to the widget.
void typeInto(QPointer<QWidget> w, const QString& text) {
    for (const QChar ch : text) {
        if (!w)
            return;
        const bool printable = ch.isPrint();
        detail::sendKey(w, qtKeyForChar(ch),
                        printable || ch == '\r' || ch == '\t' ? QString(ch) : QString());
    }
}

// Whether a person can reach the point of the widget: inside its window and not cut off by a
// parent (a control parked outside the window is not).
bool reachable(QWidget* widget, QPoint at) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->rect().contains(at))
            return false;
        if (w->isWindow())
            return true;
        at = w->mapToParent(at);
    }
    return false;
}

// Whether a click gives the widget the focus: it takes focus by clicking, and so does the
// widget its focus goes to.
bool takesClickFocus(const QWidget* w) {
    const QWidget* proxy = w;
    while (proxy->focusProxy())
        proxy = proxy->focusProxy();
    return (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
           (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
}

// What a person's press does before the press itself arrives: the first enabled widget from the
// one under the pointer up to its window that takes focus by clicking gets the keyboard focus,
// and its window becomes the active one (stopping at a widget that already holds the focus).
// Events sent by the driver are not the system's own, so Qt does not do it for them.
void focusAsAPressDoes(QWidget* target, QPoint at) {
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(at) && takesClickFocus(w)) {
            // The focus it leaves runs the program's handlers, which may close the window.
            const QPointer<QWidget> top = w->window();
            w->setFocus(Qt::MouseFocusReason);
            if (top && !top->isActiveWindow())
                top->activateWindow();
            return;
        }
        const QWidget* holder = w->focusProxy() ? w->focusProxy() : w;
        if (w->isWindow() || holder->hasFocus())
            return;
        at = w->mapToParent(at);
    }
}

// A click as a person's, delivered to the widget under the point (a list's cells, not its frame).
void clickAt(QWidget* widget, QPoint at) {
    QWidget* target = detail::widgetAt(widget, at);
    focusAsAPressDoes(target, at);
    detail::sendClick(target, at);
}

// The engine view of a viewer (null before its first load).
detail::WebEngineView* webView(Control& viewer) {
    auto* html = dynamic_cast<HTMLViewer*>(&viewer);
    return html ? detail::webEngineViewOf(*html) : nullptr;
}

// Finds the first element the selector matches; for a click, scrolls it into view. Answers ""
// for none, "!" and the reason for a selector the page refuses, else the element's box.
QString elementQuery(const std::string& selector, bool forClick) {
    const QString quoted =
        QString::fromUtf8(QJsonDocument(QJsonArray{q(selector)}).toJson(QJsonDocument::Compact));
    return "(function () { var e; try { e = document.querySelector(" + quoted +
           "[0]); } catch (x) { return '!' + x.message; }"
           " if (!e) return '';" +
           (forClick ? QString(" e.scrollIntoView({block: 'center', inline: 'center',"
                               " behavior: 'instant'});")
                     : QString()) +
           " var r = e.getBoundingClientRect();"
           " return JSON.stringify([r.left + r.width / 2, r.top + r.height / 2, r.width,"
           " r.height]); })()";
}

// One run of a script, driven by single-shot timers from the event loop.
class ScriptRun : public std::enable_shared_from_this<ScriptRun> {
public:
    explicit ScriptRun(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    std::function<void(const TestDriver::Result&)> onFinished;
    bool finished() const { return finished_; }
    const TestDriver::Result& result() const { return result_; }

    void start() { schedule(0); }
    void abandon(const std::string& why) { finish(false, why); }

private:
    void schedule(int ms) {
        std::weak_ptr<ScriptRun> weak = shared_from_this();
        QTimer::singleShot(ms, QCoreApplication::instance(), [weak] {
            if (auto self = weak.lock())
                self->advance();
        });
    }

    void finish(bool ok, const std::string& error = {}) {
        if (finished_)
            return;
        finished_ = true;
        result_.ok = ok;
        if (!ok) {
            result_.line = int(pc_) + 1;
            result_.text = pc_ < lines_.size() ? lines_[pc_] : std::string();
            result_.error = error;
        }
        if (onFinished)
            onFinished(result_);
    }

    void advance() {
        while (!finished_) {
            if (pc_ >= lines_.size())
                return finish(true);
            const auto words = TestDriver::splitLine(lines_[pc_]);
            if (words.empty()) {
                ++pc_;
                continue;
            }
            try {
                step(words);
            } catch (const std::exception& e) {
                finish(false, e.what());
            }
            return;
        }
    }

    [[noreturn]] static void fail(const std::string& why) { throw std::runtime_error(why); }

    static int number(const std::string& s) {
        bool ok = false;
        const int n = q(s).toInt(&ok);
        if (!ok)
            fail("not a number: " + s);
        return n;
    }

    static Control& control(const std::string& path) {
        Control* c = TestDriver::findControl(path);
        if (!c)
            fail("no such control: " + path);
        if (!c->widget())
            fail("not a control on screen: " + path);
        return *c;
    }

    static Control& shownControl(const std::string& path) {
        Control& c = control(path);
        if (!c.visibleOnScreen() || !isShowing(c.window()))
            fail("not shown: " + path);
        return c;
    }

    // Moves to the next step first, so a step that opens a modal window does not hold the
    // script: the next step runs inside the modal loop.
    void next(int ms = 0) {
        ++pc_;
        waitTimer_.invalidate();
        phase_ = 0;
        ++query_;
        webAnswer_.reset();
        askedAt_ = -1;
        webOutOfReach_ = false;
        schedule(ms);
    }

    // Real time since the step began waiting: the clock service may be a moved one.
    std::int64_t waited() {
        if (!waitTimer_.isValid())
            waitTimer_.start();
        return waitTimer_.elapsed();
    }

    using Words = std::vector<std::string>;

    // A kind of step: its first word, how many words must follow it, and what runs it (with the
    // whole line's words).
    struct StepKind {
        std::string_view name;
        std::size_t minArguments;
        void (ScriptRun::*run)(const Words&);
    };

    void step(const Words& w) {
        static constexpr StepKind kSteps[] = {
            {"wait", 1, &ScriptRun::waitStep},
            {"waitfor", 1, &ScriptRun::waitShownStep},
            {"waitenabled", 1, &ScriptRun::waitShownStep},
            {"waitgone", 1, &ScriptRun::waitShownStep},
            {"waittext", 2, &ScriptRun::waitTextStep},
            {"waitstate", 2, &ScriptRun::waitStateStep},
            {"waitbox", 1, &ScriptRun::waitBoxStep},
            {"waitmessage", 1, &ScriptRun::waitMessageStep},
            {"waitfocus", 1, &ScriptRun::waitFocusStep},
            {"waitplayed", 1, &ScriptRun::waitPlayedStep},
            {"waitclipboard", 1, &ScriptRun::waitClipboardStep},
            {"waitcolor", 4, &ScriptRun::waitColourStep},
            {"waittitle", 2, &ScriptRun::waitTitleStep},
            {"waiturl", 1, &ScriptRun::waitUrlStep},
            {"click", 1, &ScriptRun::clickStep},
            {"down", 3, &ScriptRun::mouseStep},
            {"up", 3, &ScriptRun::mouseStep},
            {"move", 3, &ScriptRun::mouseStep},
            {"wheel", 2, &ScriptRun::wheelStep},
            {"type", 2, &ScriptRun::typeStep},
            {"paste", 2, &ScriptRun::pasteStep},
            {"key", 1, &ScriptRun::keyStep},
            {"menu", 1, &ScriptRun::menuStep},
            {"answer", 1, &ScriptRun::answerStep},
            {"dialog", 1, &ScriptRun::dialogStep},
            {"clipboard", 1, &ScriptRun::clipboardStep},
            {"dump", 1, &ScriptRun::dumpStep},
            {"screenshot", 2, &ScriptRun::screenshotStep},
            {"cell", 3, &ScriptRun::cellStep},
            {"edit", 4, &ScriptRun::cellStep},
            {"tick", 4, &ScriptRun::cellStep},
            {"clock", 1, &ScriptRun::clockStep},
            {"web", 3, &ScriptRun::webStep},
            {"close", 1, &ScriptRun::closeStep},
            {"quit", 0, &ScriptRun::quitStep},
        };
        const std::string& name = w[0];
        const auto kind = std::find_if(std::begin(kSteps), std::end(kSteps),
                                       [&](const StepKind& k) { return k.name == name; });
        if (kind == std::end(kSteps))
            fail("unknown step: " + name);
        if (w.size() < kind->minArguments + 1)
            fail(name + ": missing argument");
        (this->*kind->run)(w);
    }

    // A wait step: the next step once the condition holds, a failure once the limit (the
    // optional argument after `arguments` others) has passed, else another look soon.
    template <class Condition>
    void waitUntil(const Words& w, std::size_t arguments, Condition condition,
                   const std::string& what) {
        const int limit = w.size() > arguments + 1 ? number(w[arguments + 1]) : kDefaultWaitMs;
        const std::int64_t waitedMs = waited();
        if (condition())
            return next();
        if (waitedMs >= limit)
            fail("timed out waiting for " + what);
        schedule(20);
    }

    // wait MS
    void waitStep(const Words& w) { next(std::max(number(w[1]), 0)); }

    // waitfor|waitenabled|waitgone PATH [MS]
    void waitShownStep(const Words& w) {
        const std::string& cmd = w[0];
        waitUntil(
            w, 1, [&] { return present(w[1], cmd == "waitenabled") != (cmd == "waitgone"); },
            cmd == "waitgone" ? w[1] + " to go" : w[1]);
    }

    void waitTextStep(const Words& w) {
        waitUntil(
            w, 2,
            [&] {
                const Control* c = TestDriver::findControl(w[1]);
                return c && c->Text() == w[2];
            },
            "the text of " + w[1]);
    }

    void waitStateStep(const Words& w) {
        waitUntil(
            w, 2, [&] { return stateReads(w[1], w[2]); }, w[1] + " to read " + w[2]);
    }

    void waitBoxStep(const Words& w) {
        waitUntil(
            w, 1, [&] { return boxShown(w[1]); }, "the message box " + w[1]);
    }

    void waitMessageStep(const Words& w) {
        waitUntil(
            w, 1, [&] { return messageShown(w[1]); }, "a message saying " + w[1]);
    }

    void waitFocusStep(const Words& w) {
        waitUntil(
            w, 1, [&] { return hasFocus(w[1]); }, w[1] + " to have the focus");
    }

    void waitPlayedStep(const Words& w) {
        waitUntil(
            w, 1,
            [&] {
                const auto* player = controlOfKind<MoviePlayer>(w[1], "a player");
                return player && player->position() > 0;
            },
            w[1] + " to play");
    }

    void waitClipboardStep(const Words& w) {
        waitUntil(
            w, 1, [&] { return fakes().clipboard->contents.find(w[1]) != std::string::npos; },
            "the clipboard to hold " + w[1]);
    }

    // waitcolor PATH X Y RRGGBB [MS]
    void waitColourStep(const Words& w) {
        const QPoint at(number(w[2]), number(w[3]));
        const QRgb colour = hexColour(w[4]);
        waitUntil(
            w, 4,
            [&] {
                Control* c = TestDriver::findControl(w[1]);
                return c && shownColour(*c, at) == colour;
            },
            w[1] + " to show " + w[4] + " at " + w[2] + " " + w[3]);
    }

    void waitTitleStep(const Words& w) {
        waitUntil(
            w, 2,
            [&] {
                const auto* viewer = controlOfKind<HTMLViewer>(w[1], "an HTML viewer");
                return viewer && viewer->title() == w[2];
            },
            "the page title of " + w[1]);
    }

    void waitUrlStep(const Words& w) {
        waitUntil(
            w, 1, [&] { return urlShown(w[1]); }, "an address holding " + w[1]);
    }

    // click PATH [X Y]
    void clickStep(const Words& w) {
        Control& c = shownControl(w[1]);
        std::optional<int> x, y;
        if (w.size() >= 4) {
            x = number(w[2]);
            y = number(w[3]);
        }
        next();
        TestDriver::click(c, x, y);
    }

    // down|up|move PATH X Y [shift]
    void mouseStep(const Words& w) {
        const std::string& cmd = w[0];
        Control& c = shownControl(w[1]);
        const QPoint p(number(w[2]), number(w[3]));
        const auto type = cmd == "down" ? QEvent::MouseButtonPress
                          : cmd == "up" ? QEvent::MouseButtonRelease
                                        : QEvent::MouseMove;
        if (w.size() > 4 && w[4] != "shift")
            fail("unknown modifier: " + w[4]);
        const Qt::KeyboardModifiers modifiers = w.size() > 4 ? Qt::ShiftModifier : Qt::NoModifier;
        if (cmd != "move")
            detail::setDriverButtonDown(cmd == "down");
        next();
        // While the button is held the pressed control keeps the pointer, as with a person's drag.
        QPointer<QWidget> target = c.widget();
        if (cmd == "move" && !detail::driverButtonDown())
            detail::movePointer(target, p);
        if (target)
            detail::sendMouse(target, type, p, Qt::LeftButton, modifiers);
    }

    void wheelStep(const Words& w) {
        Control& c = shownControl(w[1]);
        const int dy = number(w[2]);
        next();
        detail::sendWheel(c.widget(), c.widget()->rect().center(), QPoint(0, -dy * 120));
    }

    void typeStep(const Words& w) {
        Control& c = shownControl(w[1]);
        const std::string text = w[2];
        next();
        TestDriver::type(c, text);
    }

    void pasteStep(const Words& w) {
        Control& c = shownControl(w[1]);
        const std::string text = w[2];
        next();
        TestDriver::paste(c, text);
    }

    void keyStep(const Words& w) {
        if (!detail::keyIdForName(w[1]))
            fail("unknown key: " + w[1]);
        next(170);
        TestDriver::pressKey(w[1], 150);
    }

    // menu NAME[(I)] [MS]
    void menuStep(const Words& w) {
        static const QRegularExpression itemName(R"(^([^()\s]+)(?:\((\d+)\))?$)");
        const auto m = itemName.match(q(w[1]));
        MenuItem* item = m.hasMatch()
                             ? menuBar().find(m.captured(1).toStdString(),
                                              m.captured(2).isEmpty() ? -1 : m.captured(2).toInt())
                             : nullptr;
        if (!item)
            fail("no such menu item: " + w[1]);
        // An item not available yet is waited for, as a person waits for it to come up.
        if (!item->Visible() || !item->Enabled()) {
            const int limit = w.size() > 2 ? number(w[2]) : kDefaultWaitMs;
            if (waited() >= limit)
                fail("menu item not available: " + w[1]);
            schedule(20);
            return;
        }
        next();
        chooseMenuItem(item);
    }

    void answerStep(const Words& w) {
        fakes().messageBoxes->answers.push_back(number(w[1]));
        next();
    }

    // dialog PATH|cancel
    void dialogStep(const Words& w) {
        fakes().fileDialogs->replies.push_back(w[1] == "cancel" ? std::nullopt
                                                                : std::optional<std::string>(w[1]));
        next();
    }

    void clipboardStep(const Words& w) {
        services().clipboard().setText(w[1]);
        next();
    }

    void dumpStep(const Words& w) {
        if (!TestDriver::writeDump(w[1]))
            fail("cannot write " + w[1]);
        next();
    }

    // screenshot WINDOW FILE
    void screenshotStep(const Words& w) {
        Window* win = TestDriver::findWindow(w[1]);
        if (!win)
            fail("no such window: " + w[1]);
        if (!TestDriver::screenshot(*win, w[2]))
            fail("cannot write " + w[2]);
        next();
    }

    void clockStep(const Words& w) {
        moveClock(w[1]);
        next();
    }

    void closeStep(const Words& w) {
        Window* win = TestDriver::findWindow(w[1]);
        if (!win)
            fail("no such window: " + w[1]);
        next();
        win->Close();
    }

    void quitStep(const Words&) {
        next();
        app().quit();
        if (app().quitRequested())
            finish(true);
    }

    static bool present(const std::string& path, bool enabled = false) {
        const auto p = parsePath(path);
        if (!p)
            fail("bad name: " + path);
        return shownNow(*p, enabled);
    }

    // The registered state `name` reads `expected` as the dump writes it (strings without
    // their quotes). An unknown name fails the script.
    static bool stateReads(const std::string& name, const std::string& expected) {
        const std::optional<Value> value = stateValue(name);
        if (!value)
            fail("no such state: " + name);
        return detail::stateText(*value) == expected;
    }

    // A message box with this title has been shown.
    static bool boxShown(const std::string& title) {
        const auto& shown = fakes().messageBoxes->shown;
        return std::any_of(shown.begin(), shown.end(),
                           [&](const auto& box) { return box.title == title; });
    }

    // A message box whose text holds `text` has been shown.
    static bool messageShown(const std::string& text) {
        const auto& shown = fakes().messageBoxes->shown;
        return std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
            return box.text.find(text) != std::string::npos;
        });
    }

    // The control, or a part of it, has the keyboard focus (which may come only once its window
    // has been made the active one).
    static bool hasFocus(const std::string& path) {
        const Control* c = TestDriver::findControl(path);
        const QWidget* focused = QApplication::focusWidget();
        return c && c->widget() && focused &&
               (focused == c->widget() || c->widget()->isAncestorOf(focused));
    }

    // The control at `path` as a `Kind`, null while there is none; a control of another kind
    // fails the step.
    template <class Kind>
    static const Kind* controlOfKind(const std::string& path, const std::string& kindName) {
        const Control* c = TestDriver::findControl(path);
        const auto* kind = dynamic_cast<const Kind*>(c);
        if (c && !kind)
            fail("not " + kindName + ": " + path);
        return kind;
    }

    // "RRGGBB" as a colour without its alpha.
    static QRgb hexColour(const std::string& s) {
        bool ok = false;
        const uint rgb = q(s).toUInt(&ok, 16);
        if (!ok || s.size() != 6)
            fail("not a colour RRGGBB: " + s);
        return rgb;
    }
    // The colour the control shows at `at` (its own pixels), without its alpha; none (~0u)
    // outside it.
    static QRgb shownColour(Control& c, QPoint at) {
        QWidget* widget = c.widget();
        if (!widget || !widget->rect().contains(at))
            return ~0u;
        return widget->grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0) & 0xFFFFFF;
    }

    // An address holding `text` has been given to the desktop's opener.
    static bool urlShown(const std::string& text) {
        const auto& shown = fakes().urlOpener->shown;
        return std::any_of(shown.begin(), shown.end(), [&](const std::string& url) {
            return url.find(text) != std::string::npos;
        });
    }

    static FakeServices& fakes() {
        if (!fakeServices())
            installFakeServices();
        return *fakeServices();
    }

    // cell|edit|tick LIST ROW COL [TEXT|on|off]
    void cellStep(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        if (phase_ == 2)
            return awaitEditEnd(w);
        ListBox& list = shownList(w[1]);
        const int row = number(w[2]), column = number(w[3]);
        const std::string cell = w[1] + " " + w[2] + " " + w[3];
        if (row < 0 || row >= list.ListCount() || column < 0 || column >= list.ColumnCount())
            fail("no such cell: " + cell);
        const ListBox::CellType type = list.actingCellType(row, column);
        if (cmd == "edit" && phase_ == 1)
            return typeIntoEditor(list, row, column, w[4], cell);
        if (cmd == "edit" && type != ListBox::CellType::Editable)
            fail("not an editable cell: " + cell);
        if (cmd == "tick") {
            if (w[4] != "on" && w[4] != "off")
                fail("tick: on or off, not " + w[4]);
            if (type != ListBox::CellType::CheckBox)
                fail("not a check-box cell: " + cell);
            if (list.CellCheck(row, column) == (w[4] == "on"))
                return next();
        }
        const std::optional<Point> at = list.showCell(row, column);
        if (!at || !reachable(list.widget(), QPoint(at->x, at->y)))
            fail("cell not shown: " + cell);
        if (cmd == "edit") {
            // The typing runs next, from the event loop: also inside a modal window that the
            // click opened.
            phase_ = 1;
            schedule(0);
        } else {
            next();
        }
        clickAt(list.widget(), QPoint(at->x, at->y));
    }

    // The clicked cell's editor is open: its text replaced by typing, then Return.
    void typeIntoEditor(ListBox& list, int row, int column, const std::string& text,
                        const std::string& cell) {
        QPointer<QWidget> editor = list.editorWidget();
        if (!editor || list.editedCell() != std::pair{row, column})
            fail("the cell did not open for editing: " + cell);
        if (auto* line = qobject_cast<QLineEdit*>(editor.data()))
            line->selectAll();
        // Scheduled first: it also runs inside a modal window that a key opens.
        phase_ = 2;
        schedule(20);
        typeInto(editor, q(text));
        if (editor)
            detail::sendKey(editor, Qt::Key_Return, "\r");
    }

    // The editor closes once the list has taken the edit, from the event loop: the next step
    // waits for that, a short while (a CellKeyDown that drops the Return keeps the cell in
    // editing; an edit that closes the window leaves no list).
    void awaitEditEnd(const std::vector<std::string>& w) {
        const auto* list = dynamic_cast<const ListBox*>(TestDriver::findControl(w[1]));
        if (list && list->editedCell() == std::pair{number(w[2]), number(w[3])} &&
            waited() < kEditCloseMs)
            return schedule(10);
        next();
    }

    // +SECONDS moves the clock on; "YYYY-MM-DD HH:MM:SS" sets its date and time.
    static void moveClock(const std::string& how) {
        if (!how.empty() && how[0] == '+') {
            bool ok = false;
            const qlonglong seconds = q(how.substr(1)).toLongLong(&ok);
            if (!ok || how.size() < 2 || !std::isdigit((unsigned char)how[1]) ||
                seconds > kLongestClockMove)
                fail("clock: not a number of seconds: " + how);
            movableClock().advance(seconds * 1000);
            return;
        }
        const std::optional<Date> date = Date::fromSqlDateTime(how);
        if (!date)
            fail("clock: not a date and time (YYYY-MM-DD HH:MM:SS): " + how);
        movableClock().setEpochSeconds(date->secondsSinceEpoch());
    }

    // web VIEWER click|wait "SELECTOR" [MS]
    void webStep(const std::vector<std::string>& w) {
        const std::string& action = w[2];
        if (action != "click" && action != "wait")
            fail("web: click or wait, not " + action);
        const bool click = action == "click";
        const std::string& selector = w[3];
        const int limit = w.size() > 4 ? number(w[4]) : kDefaultWaitMs;
        Control& viewer = shownControl(w[1]);
        if (!dynamic_cast<HTMLViewer*>(&viewer))
            fail("web: not an HTML viewer: " + w[1]);
        const std::int64_t waitedMs = waited();
        detail::WebEngineView* view = webView(viewer);
        QWidget* input = view ? view->input() : nullptr;
        const bool onScreen = input && !input->visibleRegion().isEmpty();
        std::string missing = "nothing matches " + selector + " in " + w[1];
        if (!view)
            missing = w[1] + " shows no page";
        else if (!onScreen)
            missing = w[1] + " is not on screen";
        else if (webOutOfReach_)
            missing = "what matches " + selector + " in " + w[1] + " cannot be clicked";
        if (webAnswer_ && onScreen) {
            const QString answer = q(*webAnswer_);
            webAnswer_.reset();
            if (answer.startsWith('!'))
                fail("web: the page refuses the selector " + selector + ": " +
                     answer.mid(1).toStdString());
            const QJsonArray box = QJsonDocument::fromJson(answer.toUtf8()).array();
            if (box.size() == 4 && !click)
                return next();
            const double zoom = view->zoom();
            const QPoint at(int(box[0].toDouble() * zoom), int(box[1].toDouble() * zoom));
            if (box.size() == 4 && box[2].toDouble() > 0 && box[3].toDouble() > 0 &&
                reachable(input, at)) {
                next();
                return detail::sendClick(input, at);
            }
            webOutOfReach_ = box.size() == 4;
        }
        if (waitedMs >= limit)
            fail("web: " + missing);
        // One question at a time; a page that went away without answering is asked again.
        if (onScreen && (askedAt_ < 0 || waitedMs - askedAt_ >= 1000)) {
            askedAt_ = waitedMs;
            const int query = ++query_;
            std::weak_ptr<ScriptRun> weak = shared_from_this();
            view->runScript(elementQuery(selector, click), true,
                            [weak, query](const QString& result) {
                                auto self = weak.lock();
                                if (self && self->query_ == query) {
                                    self->webAnswer_ = result.toStdString();
                                    self->askedAt_ = -1;
                                }
                            });
        }
        schedule(20);
    }

    static ListBox& shownList(const std::string& path) {
        auto* list = dynamic_cast<ListBox*>(&shownControl(path));
        if (!list)
            fail("not a list box: " + path);
        return *list;
    }

    static constexpr int kDefaultWaitMs = 5000;
    static constexpr int kEditCloseMs = 1000;
    // A hundred years.
    static constexpr qlonglong kLongestClockMove = 100LL * 366 * 24 * 3600;

    std::vector<std::string> lines_;
    std::size_t pc_ = 0;
    QElapsedTimer waitTimer_;
    // The part of a step that runs next (an edit types once its click has opened the editor).
    int phase_ = 0;
    // The page's answer to the latest element query (the query's number guards against late
    // answers to an earlier step), and when it was asked (-1: no question open).
    int query_ = 0;
    std::optional<std::string> webAnswer_;
    std::int64_t askedAt_ = -1;
    // The latest answer found an element, but one without size or out of the viewer's view.
    bool webOutOfReach_ = false;
    bool finished_ = false;
    TestDriver::Result result_;
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const QString& l : q(text).split(QRegularExpression("\r\n|\r|\n")))
        lines.push_back(l.toStdString());
    return lines;
}

} // namespace

std::vector<std::string> TestDriver::splitLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"') {
                quoted = false;
            } else if (ch == '\\' && i + 1 < line.size()) {
                const char e = line[++i];
                if (e == 'r')
                    word += '\r';
                else if (e == 'n')
                    word += '\n';
                else if (e == 't')
                    word += '\t';
                else if (e == 'x' && i + 2 < line.size() &&
                         std::isxdigit((unsigned char)line[i + 1]) &&
                         std::isxdigit((unsigned char)line[i + 2])) {
                    word += char(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else
                    word += e;
            } else {
                word += ch;
            }
            continue;
        }
        if (ch == '#')
            break;
        if (std::isspace((unsigned char)ch)) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (ch == '"')
            quoted = true;
        else
            word += ch;
    }
    if (inWord)
        words.push_back(word);
    return words;
}

Window* TestDriver::findWindow(const std::string& path) {
    const auto p = parsePath(path);
    return p ? Window::findOpen(p->window) : nullptr;
}

Control* TestDriver::findControl(const std::string& path) {
    const auto p = parsePath(path);
    if (!p || p->control.empty())
        return nullptr;
    Window* w = Window::findOpen(p->window);
    return w ? w->find(p->control, p->index) : nullptr;
}

bool TestDriver::isShown(const std::string& path, bool enabled) {
    const auto p = parsePath(path);
    return p && shownNow(*p, enabled);
}

void TestDriver::click(Control& control, std::optional<int> x, std::optional<int> y) {
    QWidget* w = control.widget();
    if (!w)
        return;
    const Point centre = control.clickPoint();
    QPoint at = x && y ? QPoint(*x, *y) : QPoint(centre.x, centre.y);
    QPointer<QWidget> target = w;
    // A scroll area (a list box, a text area) takes presses in the part under the pointer (its
    // rows' viewport, its heading), as a person's click arrives there.
    if (qobject_cast<QAbstractScrollArea*>(w)) {
        if (QWidget* part = w->childAt(at)) {
            at = part->mapFrom(w, at);
            target = part;
        }
    }
    focusAsAPressDoes(target, at);
    if (target)
        detail::sendMouse(target, QEvent::MouseButtonPress, at);
    if (target)
        detail::sendMouse(target, QEvent::MouseButtonRelease, at);
}

void TestDriver::type(Control& control, const std::string& text) {
    QPointer<QWidget> w = control.widget();
    if (!w)
        return;
    control.SetFocus();
    typeInto(w, q(text));
}

void TestDriver::paste(Control& control, const std::string& text) {
    QPointer<QWidget> w = control.widget();
    if (!w)
        return;
    QGuiApplication::clipboard()->setText(q(text));
    control.SetFocus();
    // The platform's paste keys, with the control character a keyboard gives for them.
    const QKeyCombination keys = QKeySequence(QKeySequence::Paste)[0];
    const QString typed = keys.key() >= Qt::Key_A && keys.key() <= Qt::Key_Z &&
                                  keys.keyboardModifiers() == Qt::ControlModifier
                              ? QString(QChar(keys.key() - Qt::Key_A + 1))
                              : QString();
    detail::sendKey(w, keys.key(), typed, keys.keyboardModifiers(), true);
}

bool TestDriver::pressKey(const std::string& name, int holdMs) {
    const auto id = detail::keyIdForName(name);
    if (!id)
        return false;
    QWidget* target = QApplication::activeWindow();
    if (!target) {
        for (Window* w : Window::openWindows())
            if (isShowing(w))
                target = w->impl()->widget;
    }
    if (!target)
        return true;
    const Qt::KeyboardModifiers mods = id->keypad ? Qt::KeypadModifier : Qt::NoModifier;
    const QString text = id->qtKey == Qt::Key_Return || id->qtKey == Qt::Key_Enter ? "\r"
                         : id->qtKey == Qt::Key_Tab                                ? "\t"
                         : id->qtKey == Qt::Key_Escape                             ? "\x1b"
                                                                                   : QString();
    QPointer<QWidget> t = target;
    detail::sendKey(t, id->qtKey, text, mods, holdMs <= 0);
    if (holdMs > 0) {
        const int key = id->qtKey;
        QTimer::singleShot(holdMs, QCoreApplication::instance(), [t, key, text, mods] {
            if (!t)
                return;
            QObject* receiver = t->windowHandle() ? static_cast<QObject*>(t->windowHandle())
                                                  : static_cast<QObject*>(t.data());
            QKeyEvent up(QEvent::KeyRelease, key, mods, text);
            QApplication::sendEvent(receiver, &up);
        });
    }
    return true;
}

namespace {

// The modal windows open now.
std::vector<Window*> openModalWindows() {
    std::vector<Window*> modal;
    for (Window* w : Window::openWindows())
        if (w->isModal())
            modal.push_back(w);
    return modal;
}

} // namespace

TestDriver::Result TestDriver::runScript(const std::string& script, int timeoutMs) {
    auto run = std::make_shared<ScriptRun>(splitLines(script));
    // A modal window that a step opened runs its own loop inside the wait below, so the wait
    // cannot end while it is open. At the time-out the modal windows the script opened are
    // closed (those open before it stay), so that the run comes back and says what held it.
    std::vector<std::weak_ptr<Window>> before;
    for (Window* w : openModalWindows())
        before.push_back(Window::handle(w));
    std::optional<std::string> heldBy;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        std::string names;
        for (Window* w : openModalWindows()) {
            const auto handle = Window::handle(w).lock();
            if (std::any_of(before.begin(), before.end(),
                            [&](const auto& b) { return b.lock() == handle; }))
                continue;
            names += (names.empty() ? "" : ", ") + w->className();
            w->closeWithoutAsking(false);
        }
        heldBy = names;
        run->abandon("the script did not end in time");
    });
    guard.start(std::max(timeoutMs, 0));
    run->start();
    if (!pumpUntil([&] { return run->finished(); }, timeoutMs) && !run->finished()) {
        Result r;
        r.ok = false;
        r.error = "the script did not end in time";
        return r;
    }
    Result r = run->result();
    if (heldBy && !heldBy->empty()) {
        r.ok = false;
        r.error = (r.error.empty() ? "the script ended" : r.error) +
                  ", and the modal window it opened was still open: " + *heldBy;
    }
    return r;
}

namespace {
std::shared_ptr<ScriptRun>& scriptFileRun() {
    static std::shared_ptr<ScriptRun> current;
    return current;
}

// The program ended by itself while the script file still had steps: the run ends with the
// program's own exit status, not the driver's.
bool& programEndedFirst() {
    static bool ended = false;
    return ended;
}
} // namespace

void TestDriver::abandonScriptFile(const std::string& why) {
    if (auto& current = scriptFileRun(); current && !current->finished()) {
        programEndedFirst() = true;
        current->abandon(why);
    }
}

void TestDriver::startScriptFile(const std::string& path) {
    auto& current = scriptFileRun();
    QFile f(q(path));
    if (!f.open(QIODevice::ReadOnly)) {
        std::cerr << "ui-script: cannot read " << path << std::endl;
        app().exitNow(2);
        return;
    }
    current = std::make_shared<ScriptRun>(splitLines(f.readAll().toStdString()));
    current->onFinished = [](const Result& r) {
        if (r.ok) {
            app().exitNow(0);
            return;
        }
        std::cerr << "ui-script: line " << r.line << ": " << r.text << ": " << r.error << std::endl;
        if (!programEndedFirst())
            app().exitNow(2);
    };
    current->start();
}

} // namespace fw
