#pragma once

// The options window "wOptions": how this computer plays the book's videos (copied to the disk
// first, or in the system's own viewer), kept in the user configuration file
// (book/UserConfiguration.h). Opening reads the file and applies it again; Continue saves the
// settings, Reset Defaults switches both off and deletes the file, Cancel saves nothing.

#include "framework/ui/Window.h"

namespace tools {

class BookWindowView;

class wOptions : public fw::Window {
public:
    explicit wOptions(const BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;

private:
    void pbContinue_Action();
    void pbReset_Action();

    const BookWindowView* book_;
};

} // namespace tools
