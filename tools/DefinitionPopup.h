#pragma once

// The definition pop-up "Defbox": one glossary term and its definition in a small window over
// the book window, opened without waiting for it (a key term clicked, a definition hot spot).
// It shows the texts exactly as the opener set them, and the first click anywhere in it closes
// it.

#include "framework/ui/Window.h"

#include <string>

namespace tools {

class BookWindowView;

class Defbox : public fw::Window {
public:
    explicit Defbox(const BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    // Places the pop-up over the book window and frees the hot-spot guard (ButtonInUse).
    void OpenEvent() override;
    // Hands curTerm and curDef to the labels.
    void ActivateEvent() override;
    bool MouseDownEvent(int x, int y) override;

    // Hands curTerm and curDef to the labels, as they stand.
    void showTexts();

    // Written by the opener before it shows the pop-up.
    std::string curTerm;
    std::string curDef;

private:
    bool closeOnClick();

    const BookWindowView* book_;
};

// Closes the pop-up when one is open; never makes one.
void closeDefinitionIfOpen();

} // namespace tools
