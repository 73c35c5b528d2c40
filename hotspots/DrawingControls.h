#pragma once

// The book window's controls that only the authoring drawing uses, gathered once when the window
// is built: the hidden rectangle that keeps the last in-place area drawn, the hidden well that
// keeps the page picture during a drag, and the drawing timer that polls the mouse button. A
// control the window does not have is null. The bundle holds no window: the pointers live as long
// as the window that filled it.

namespace fw {
class ImageWell;
class Rectangle;
class Timer;
} // namespace fw

namespace hotspots {

struct DrawingControls {
    fw::Rectangle* recInPlace{};
    fw::ImageWell* iwTemp{};
    fw::Timer* tmrDrawHot{};
};

} // namespace hotspots
