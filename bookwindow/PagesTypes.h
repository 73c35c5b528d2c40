#pragma once

// The platform and program types the book window's members name. Declared here once, so the
// book window's header needs no control headers of its own.

namespace fw {
class Canvas;
class Control;
class HTMLViewer;
class ImageWell;
class Label;
class Line;
class MoviePlayer;
class RadioButton;
class Rectangle;
class Graphics;
class HTTPSocket;
class ListBox;
class PagePanel;
class Picture;
class PushButton;
class ScrollBar;
class Slider;
class TextField;
class Timer;
} // namespace fw

class StaticTextTag;
class EditFieldTag;
class CanvasTag;
