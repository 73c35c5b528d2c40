#include "framework/private/EventEcho.h"

#include <QKeyEvent>
#include <QPointer>

#include <optional>

namespace fw::detail {

namespace {

// An input event as the inner widget saw it. Qt hands a key the inner widget leaves to its parent
// as the same event, and a mouse or wheel event as a copy, so they are told apart by content.
struct InputMark {
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPointF global;
    int key = 0;

    static std::optional<InputMark> of(QEvent* e) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            return InputMark{e->type(), k->timestamp(), {}, k->key()};
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel: {
            auto* p = static_cast<QSinglePointEvent*>(e);
            return InputMark{e->type(), p->timestamp(), p->globalPosition(), 0};
        }
        default:
            return std::nullopt;
        }
    }
    bool operator==(const InputMark&) const = default;
};

// Notes what the inner widget sees; ahead of the outer widget's other filters, hands an echo
// of it straight to the outer widget's handling.
class SeenEvents : public QObject {
public:
    SeenEvents(QWidget* outer, QWidget* inner) : QObject(inner), outer_(outer) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const std::optional<InputMark> mark = InputMark::of(event);
        if (!mark)
            return false;
        if (watched != outer_) {
            last_ = mark;
            return false;
        }
        if (mark != last_)
            return false;
        last_.reset();
        // As Qt delivers it: an event the widget does not take travels on to the parent.
        event->accept();
        if (!static_cast<QObject*>(outer_)->event(event))
            event->ignore();
        return true;
    }

private:
    QWidget* outer_;
    std::optional<InputMark> last_;
};

} // namespace

void raiseOnce(QWidget* outer, QWidget* inner) {
    auto* seen = new SeenEvents(outer, inner);
    inner->installEventFilter(seen); // after the inner widget's watcher: it runs first
    outer->installEventFilter(seen); // after the control's own filter: it runs first
}

} // namespace fw::detail
