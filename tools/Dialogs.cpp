/*
 * Gives dialogs a common frame and common controls and computes where they stand over the book
 * window. dialogOrigin and aboutOrigin are plain arithmetic on rectangles; placeOverBookWindow
 * feeds the first with the book's frame and the dialog's current size, so layOutDialog has to have
 * run by then. Tab places and button order are settled on controls that already exist.
 */
#include "tools/Dialogs.h"

#include "app/ModGlobal.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/text/Strings.h"
#include "framework/ui/Control.h"
#include "framework/ui/Window.h"
#include "tools/BookWindowView.h"

namespace tools {

namespace {

int centred(int start, int outer, int inner) {
    return start + static_cast<int>(fw::IntDiv(outer - inner, 2));
}

} // namespace

void layOutDialog(fw::Window& dialog, const DialogFrame& frame) {
    dialog.setTitle(frame.title);
    dialog.setBounds(0, 0, frame.width, frame.height);
    dialog.setBackColor(frame.background);
    dialog.setCloseBox(frame.closeBox);
    dialog.setMinimizeBox(frame.minimizeBox);
    dialog.setResizable(false);
    dialog.setVisible(false);
}

fw::PushButton& addPushButton(fw::Window& dialog, const std::string& name, const fw::Rect& where,
                              const std::string& caption, std::function<void()> action) {
    auto* button = dialog.add<fw::PushButton>(name);
    button->setBounds(where.left, where.top, where.width, where.height);
    button->setText(caption);
    button->onAction = std::move(action);
    return *button;
}

fw::Label& addLabel(fw::Window& dialog, const std::string& name, const fw::Rect& where,
                    const std::string& text, bool multiline, int index) {
    auto* label = dialog.add<fw::Label>(name, index);
    label->setBounds(where.left, where.top, where.width, where.height);
    label->setText(text);
    label->setMultiline(multiline);
    label->setTextColor(fw::Color::rgb(0, 0, 0));
    return *label;
}

void tabInCreationOrder(fw::Window& dialog) {
    // Numbering starts at 0 and covers the controls present now; one added after this call gets no
    // place from it.
    int tab = 0;
    for (fw::Control* c : dialog.controls())
        c->setTabIndex(tab++);
}

fw::Point dialogOrigin(const fw::Rect& over, int width, int height, bool centreVertically) {
    return {centred(over.left, over.width, width),
            centreVertically ? centred(over.top, over.height, height) : over.top};
}

fw::Point aboutOrigin(const fw::Rect& book, int width, int height) {
    return {centred(book.left, book.width, width),
            static_cast<int>(fw::IntDiv(book.top + book.height - height, 2))};
}

std::optional<fw::Rect> bookWindowFrame(const BookWindowView* book) {
    if (book)
        return book->frame();
    return std::nullopt;
}

void placeOverBookWindow(fw::Window& dialog, const BookWindowView* book) {
    const auto frame = bookWindowFrame(book);
    if (!frame)
        return;
    const fw::Point at =
        dialogOrigin(*frame, dialog.Width(), dialog.Height(), ModGlobal::CenterDialogBoxes);
    dialog.setLeft(at.x);
    dialog.setTop(at.y);
}

void swapLefts(fw::Control& a, fw::Control& b) {
    const int left = a.Left();
    a.setLeft(b.Left());
    b.setLeft(left);
}

void orderDialogButtons(fw::Control& proceed, fw::Control& cancel) {
    // A swap done twice restores the first layout, so a second call on the same buttons would undo
    // this one.
    if (ModGlobal::OSType == "Mac")
        swapLefts(proceed, cancel);
}

} // namespace tools
