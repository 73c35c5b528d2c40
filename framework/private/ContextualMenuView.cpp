/*
 * Shows a context menu that the caller's handlers build at the moment of the click. An event
 * filter on the target catches the request, lets construct fill a base item, shows its tree as a
 * QMenu and passes the item picked to action. The items belong to the base item, so it must
 * outlive both the menu and the action call.
 */
#include "framework/private/ContextualMenuView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace fw::detail {

namespace {

void fillMenu(QMenu* menu, MenuItem& parent, MenuItem*& chosen) {
    for (int i = 0; i < parent.Count(); ++i) {
        MenuItem* item = parent.Item(i);
        if (!item->Visible())
            continue;
        const QString text = QString::fromStdString(item->Text());
        // Tested before the separator, so an item with children is a submenu even when its text is
        // "-".
        if (item->Count() > 0) {
            fillMenu(menu->addMenu(text), *item, chosen);
            continue;
        }
        if (item->Text() == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setEnabled(item->Enabled());
        // Only notes the choice; the action runs after the menu has closed. The variable behind
        // chosen must outlive the menu.
        QObject::connect(action, &QAction::triggered, [&chosen, item] { chosen = item; });
    }
}

class ContextualMenuFilter : public QObject {
public:
    ContextualMenuFilter(ContextualMenuHandlers handlers, QObject* parent)
        : QObject(parent), h_(std::move(handlers)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* ce = static_cast<QContextMenuEvent*>(event);
        auto* from = qobject_cast<QWidget*>(watched);
        QPoint p = ce->pos();
        // Handlers get the point in the control's coordinates: a click at (5, 5) in a child placed
        // at (10, 20) becomes (15, 25). mapTo needs a real ancestor, hence the test.
        if (from && h_.control && from != h_.control && h_.control->isAncestorOf(from))
            p = from->mapTo(h_.control, p);
        const QPoint global = ce->globalPos();
        event->accept();
        // The base item lives through the handler calls, whatever they do to the window.
        auto base = std::make_shared<MenuItem>("ContextualMenu", "");
        h_.construct(*base, p.x(), p.y());
        if (base->Count() == 0)
            return true;
        MenuItem* chosen = nullptr;
        // Becomes null if the widget is destroyed while the menu shows. The filter is the widget's
        // child and goes with it, so h_ may not be touched then.
        QPointer<QWidget> anchor = from;
        {
            QMenu menu; // no parent: the anchor may go while the menu shows
            fillMenu(&menu, *base, chosen);
            menu.exec(global);
        }
        if (chosen && anchor)
            h_.action(*chosen);
        return true;
    }

private:
    ContextualMenuHandlers h_;
};

} // namespace

void installContextualMenu(QWidget* target, ContextualMenuHandlers handlers) {
    target->setContextMenuPolicy(Qt::DefaultContextMenu);
    target->installEventFilter(new ContextualMenuFilter(std::move(handlers), target));
}

} // namespace fw::detail
