/*
 * Stacks several pages in a QStackedWidget and hands them out as hosts for child controls. The
 * stack holds all the state: the count and the shown index are read from it, and its
 * currentChanged signal raises onChange, also when setValue caused the switch.
 */
#include "framework/controls/PagePanel.h"

#include "framework/core/Errors.h"
#include "framework/private/EventEcho.h"

#include <QStackedWidget>

namespace fw {

namespace {
QStackedWidget* stackOf(const Control* c) {
    return static_cast<QStackedWidget*>(c->widget());
}
} // namespace

PagePanel::PagePanel(int panels) : Control("PagePanel") {
    auto* stack = new QStackedWidget;
    adopt(stack);
    setPanelCount(std::max(panels, 1));
    // Connected after the first panels are made, because adding a page to an empty stack already
    // changes its current index.
    QObject::connect(stack, &QStackedWidget::currentChanged, stack,
                     [this](int) { raise(onChange); });
}

PagePanel::~PagePanel() = default;

int PagePanel::PanelCount() const {
    return stackOf(this)->count();
}

void PagePanel::setPanelCount(int count) {
    QStackedWidget* stack = stackOf(this);
    while (stack->count() < count) {
        auto* page = new QWidget;
        stack->addWidget(page);
        // Presses and turns of the wheel over an empty part of a panel are the page panel's.
        watchAlso(page);
        detail::raiseOnce(stack, page);
    }
}

int PagePanel::Value() const {
    return stackOf(this)->currentIndex();
}

void PagePanel::setValue(int panel) {
    if (panel < 0 || panel >= PanelCount())
        throw OutOfBoundsError("PagePanel: panel " + std::to_string(panel) + " is outside the " +
                               std::to_string(PanelCount()) + " panels");
    stackOf(this)->setCurrentIndex(panel);
}

QWidget* PagePanel::childHost(int panel) const {
    QStackedWidget* stack = stackOf(this);
    if (panel < 0)
        panel = 0;
    // Asking for index 4 while there are 2 panels grows the stack to 5, so this const method has
    // to cast to add them.
    if (panel >= stack->count())
        const_cast<PagePanel*>(this)->setPanelCount(panel + 1);
    return stack->widget(panel);
}

} // namespace fw
