#pragma once

// The video window "Video": one movie in a modal window before the book window, a 640 x 480
// player with its own controller over a 22-pixel bar that carries the book's tool-bar picture and
// a close button at its left end. A press on the bar or the close button, or the close box,
// closes it; closing stops the movie. Placed centred across the book window it is made for and
// level with its top (centred down it too when the book asks for it, by the 550-pixel design
// height); without one, where its layout puts it. A new window after each close.

#include "framework/ui/Window.h"

#include <string>

namespace fw {
class Canvas;
class MoviePlayer;
} // namespace fw

namespace tools {
class BookWindowView;
}

namespace media {

class Video : public fw::Window {
public:
    explicit Video(const tools::BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    fw::MoviePlayer& MP1() const;
    fw::Canvas& cnbar() const;
    fw::Canvas& cnClose() const;

    // The movie file to play: opened and started once the window shows, so that the player has
    // made its picture before the movie is set.
    void playWhenShown(const std::string& path);

private:
    void startMovie();
    bool closeOnPress();
    const tools::BookWindowView* book_;
    std::string movieToStart_;
};

// Plays the movie file at `path` in the video window, over the book window `book` (null: none),
// and returns when the reader has closed it. A file that cannot be opened as a movie leaves the
// player empty; the window opens all the same.
void playInVideoWindow(const tools::BookWindowView* book, const std::string& path);

} // namespace media
