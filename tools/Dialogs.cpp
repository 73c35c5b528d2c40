#include "tools/Dialogs.h"

#include "app/ModGlobal.h"
#include "framework/Control.h"
#include "framework/Strings.h"
#include "framework/Window.h"
#include "framework/controls/PushButton.h"
#include "tools/BookWindowView.h"

namespace tools {

namespace {

int centred(int start, int outer, int inner) {
    return start + static_cast<int>(fw::IntDiv(outer - inner, 2));
}

} // namespace

void layOutDialog(fw::Window& dialog, const std::string& title, int width, int height,
                  bool closeBox, bool minimizeBox) {
    dialog.setTitle(title);
    dialog.setBounds(0, 0, width, height);
    dialog.setBackColor(fw::Color::rgb(255, 255, 255));
    dialog.setCloseBox(closeBox);
    dialog.setMinimizeBox(minimizeBox);
    dialog.setResizable(false);
    dialog.setVisible(false);
}

fw::PushButton& addPushButton(fw::Window& dialog, const std::string& name, const fw::Rect& where,
                              const std::string& caption) {
    auto* button = dialog.add<fw::PushButton>(name);
    button->setBounds(where.left, where.top, where.width, where.height);
    button->setText(caption);
    return *button;
}

fw::Point dialogOrigin(const fw::Rect& book, int width, int height, bool centreVertically) {
    return {centred(book.left, book.width, width),
            centreVertically ? centred(book.top, book.height, height) : book.top};
}

fw::Point aboutOrigin(const fw::Rect& book, int width, int height) {
    return {centred(book.left, book.width, width),
            static_cast<int>(fw::IntDiv(book.top + book.height - height, 2))};
}

void placeOverBookWindow(fw::Window& dialog) {
    const BookWindowView* book = bookWindowView();
    if (!book)
        return;
    const fw::Point at =
        dialogOrigin(book->frame(), dialog.Width(), dialog.Height(), ModGlobal::CenterDialogBoxes);
    dialog.setLeft(at.x);
    dialog.setTop(at.y);
}

void orderDialogButtons(fw::Control& proceed, fw::Control& cancel) {
    if (ModGlobal::OSType != "Mac")
        return;
    const int left = proceed.Left();
    proceed.setLeft(cancel.Left());
    cancel.setLeft(left);
}

} // namespace tools
