#pragma once

// The splash window: the program's first window. It reads the book's title fields, shows the
// title and the copyright line in a small borderless window, and one second after opening hands
// over to the book window, whose start-up closes the splash.

#include "framework/ui/Window.h"

#include <functional>

namespace fw {
class Label;
class Timer;
} // namespace fw

class SplashScreen : public fw::Window {
public:
    // Only the start-up builds it (fw::Implicit<SplashScreen>::get()); whoever closes it finds it
    // open by name, so closing it never builds another.
    SplashScreen();

    // How the splash hands over to the book window: creates the book window on its first use
    // and brings it to the front. Set by the start-up once the book window exists.
    static inline std::function<void()> showBookWindow;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    fw::Timer& Timer1() const;
    fw::Label& stCopyright() const;
    fw::Label& stStatus() const;
    fw::Label& stTitle() const;

    void Timer1_Action();
    void DisplayPages();
    void CheckWindowsVersion();
    void LoadDATSplash();
};
