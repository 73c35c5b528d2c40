#pragma once

// The activity window "FlashVidrel": a floating window whose HTML viewer plays a Flash activity a
// hot spot started, and which waits for the activity's result. From its opening to its closing
// ModGlobal.FlashVidrelVisible is set (the book window's keys rest, and the book window closes it
// when it minimises or closes). Opening empties the clipboard; from then on its timer reads the
// clipboard every second, and a clipboard results record ("QVR...", no ".kvs") is recorded
// (CloseAndSave), which closes the window. Every close takes one more look at the clipboard, so
// a result left just before the reader (or the book window) closes it is still filed.
//
// The viewer is an activity viewer: the movie's own copy to the clipboard reaches the program.
// A movie plays only while its viewer is shown, so the window shows while the activity runs (the
// reader works in it, and closes it to go back to the book). An activity that cannot be played
// says so in the viewer ("This activity could not be played: " and its name) and ends the
// watch: nothing is taken from the clipboard for it.

#include "framework/graphics/Geometry.h"
#include "framework/ui/Window.h"

#include <optional>
#include <string>

namespace fw {
class HTMLViewer;
class ScrollBar;
} // namespace fw

namespace tools {
class BookWindowView;
}

namespace media {

class FlashVidrel : public fw::Window {
public:
    // Placed over the book window `book` (null: none).
    explicit FlashVidrel(const tools::BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;
    // While its activity runs the window shows, and its scroll bar, when shown, takes the keys.
    void ActivateEvent() override;
    void ResizedEvent() override;

    fw::HTMLViewer& HTMLV() const;
    fw::ScrollBar& vscroll() const;

    // Takes what the activity left on the clipboard, records a result and tells the student,
    // then closes the window (a request made while it closes changes nothing).
    void CloseAndSave();
    // Whether the window still waits for its activity's result.
    bool watching() const;

    // The wheel over the scroll bar moves it a line a turn (the viewer follows); the turn goes
    // on to what lies under it.
    bool vscroll_MouseWheel(int x, int y, int deltaX, int deltaY);

private:
    void CheckExitTimer_Action();
    // The activity will leave no result: the clipboard is not watched or taken any more.
    void endWatch();
    const tools::BookWindowView* book_;
    bool watching_ = true;
};

// The activity window (made when there is none) with its viewer `width` x `height` (the window
// one pixel larger each way for a book opened from a project file), placed over the book window
// `book` (null: where it stands), shown, and playing the page or movie at `path`; until its first
// frame the window shows `background` (the book window's BackColor; white when unset).
void showActivity(const tools::BookWindowView* book, const std::string& path, int width, int height,
                  std::optional<fw::Color> background = std::nullopt);
// The same, playing page text whose addresses (its movie's among them) resolve beside the file
// `baseFile`.
void showActivityPage(const tools::BookWindowView* book, const std::string& html,
                      const std::string& baseFile, int width, int height,
                      std::optional<fw::Color> background = std::nullopt);

} // namespace media
