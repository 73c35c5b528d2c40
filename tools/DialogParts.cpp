/*
 * Builds small fixed dialogs and positions them on the open book window. setDialogFrame gives a
 * dialog its size, and placeOnBookWindow reads that size to work out the corner, so the frame has
 * to be set first. The two add functions create a control in the dialog and return it for further
 * settings.
 */
#include "tools/DialogParts.h"

#include "app/ModGlobal.h"

#include "framework/Strings.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"

namespace tools {

void setDialogFrame(fw::Window& dialog, const std::string& title, int width, int height,
                    std::optional<fw::Color> background) {
    dialog.setTitle(title);
    dialog.setBounds(0, 0, width, height);
    dialog.setMinSize(64, 64);
    dialog.setMaxSize(32000, 32000);
    dialog.setResizable(false);
    dialog.setCloseBox(false);
    dialog.setMinimizeBox(false);
    dialog.setBackColor(background);
    dialog.setVisible(false);
}

fw::PushButton* addPushButton(fw::Window& dialog, const std::string& name, fw::Rect place,
                              const std::string& caption, int tabIndex,
                              std::function<void()> action) {
    auto* button = dialog.add<fw::PushButton>(name);
    button->setBounds(place.left, place.top, place.width, place.height);
    button->setText(caption);
    button->setTabIndex(tabIndex);
    button->onAction = std::move(action);
    return button;
}

fw::Label* addLabel(fw::Window& dialog, const std::string& name, int index, fw::Rect place,
                    const std::string& text, bool multiline, int tabIndex) {
    auto* label = dialog.add<fw::Label>(name, index);
    label->setBounds(place.left, place.top, place.width, place.height);
    label->setText(text);
    label->setMultiline(multiline);
    label->setTextColor(fw::Color{0, 0, 0});
    label->setTabIndex(tabIndex);
    return label;
}

std::optional<fw::Rect> bookWindowBounds() {
    // The book window is looked up by name at each call, so the bounds are those it has now.
    if (const fw::Window* book = fw::Window::findOpen("Pages"))
        return book->bounds();
    return std::nullopt;
}

// With over.left 100, over.width 800 and width 360 the result is 100 + 440 / 2 = 320. A dialog
// wider than the window gives a negative half and starts left of it: width 900 gives 100 - 50 =
// 50.
int centredLeft(const fw::Rect& over, int width) {
    return over.left + static_cast<int>(fw::IntDiv(over.width - width, 2));
}

int centredTop(const fw::Rect& over, int height) {
    return over.top + static_cast<int>(fw::IntDiv(over.height - height, 2));
}

void placeOnBookWindow(fw::Window& dialog) {
    const auto book = bookWindowBounds();
    if (!book)
        return;
    dialog.setLeft(centredLeft(*book, dialog.Width()));
    dialog.setTop(ModGlobal::CenterDialogBoxes ? centredTop(*book, dialog.Height()) : book->top);
}

void swapLefts(fw::Control& a, fw::Control& b) {
    // Kept before a moves, since b needs a's old edge.
    const int left = a.Left();
    a.setLeft(b.Left());
    b.setLeft(left);
}

} // namespace tools
