#pragma once

// The book window's design: the window's own settings and the table of its 195 control
// instances (68 names, ten of them control arrays), in creation order, with every design value
// the window is built from. Pure data: the window reads it when it creates its controls.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bookwindow {

// The kinds the book window's controls are made of (framework kinds and the tagged kinds).
enum class Kind {
    Canvas,
    CanvasTag,
    Label,
    StaticTextTag,
    TextField,
    EditFieldTag,
    ListBox,
    RadioButton,
    PushButton,
    HTMLViewer,
    MoviePlayer,
    PagePanel,
    ScrollBar,
    Slider,
    Rectangle,
    ImageWell,
    Line,
    Timer,
    HTTPSocket,
};

std::string_view kindName(Kind kind);

// Which panel of the page panel `ppMenu` a control lies on (directly or through its parent).
enum class Panel { Window, Cover, PageView };

// The control events that the window binds to its handlers (`<control>_<Event>`).
enum class Event {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseEnter,
    MouseExit,
    MouseWheel,
    KeyDown,
    GotFocus,
    LostFocus,
    Action,
    ValueChanged,
    CellClick,
    Error,
    DownloadComplete,
    PageReceived,
};

std::string_view eventName(Event event);

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// The design of one control instance. Geometry is in window coordinates, also for a control
// inside a parent. A value not given by the design keeps the default of its kind.
struct ControlDesign {
    Kind kind = Kind::Canvas;
    std::string className; // the window's own class ("Pages.HotSpot"), empty for a plain kind
    std::string name;      // as registered (an array member under its array's name)
    int index = -1;        // array member index; -1 for a single control
    std::string parent;    // empty: the window (or no parent at all for timers and the socket)
    int parentIndex = -1;
    Panel panel = Panel::Window;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    int tabIndex = -1; // -1: creation order decides
    bool tabStop = true;
    bool lockLeft = false;
    bool lockTop = false;
    bool lockRight = false;
    bool lockBottom = false;
    bool autoDeactivate = true;
    std::string helpTag;

    // Text of the controls that show text.
    std::string text; // caption, label text or field text
    std::string fontName = "System";
    double textSize = 0; // 0: the system's default size
    bool bold = false;
    Rgb textColor = 0x000000;

    // Canvas
    bool acceptFocus = false;
    bool acceptTabs = false;
    bool doubleBuffer = false;
    bool eraseBackground = true;
    bool useFocusRing = true;

    // Label and the tagged label
    bool selectable = false;
    bool transparent = false;
    bool multiline = false;
    int textAlign = 0;

    // Text fields
    bool border = true;
    int limitText = 0; // 0: no limit
    Rgb backColor = 0xFFFFFF;

    // List boxes
    int columnCount = 1;
    bool hasHeading = false;
    bool scrollBarVertical = true;
    bool scrollBarHorizontal = false;

    // Radio buttons
    bool checked = false;

    // Scroll bar and slider
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    int lineStep = 1;
    int pageStep = 10;
    bool liveScroll = false;

    // Page panel
    int panelCount = 0;
    int panelValue = 0;

    // Rectangle and line
    Rgb fillColor = 0xFFFFFF;
    Rgb topLeftColor = 0x000000;
    Rgb bottomRightColor = 0x000000;
    int borderWidth = 1;
    Rgb lineColor = 0x000000;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // Movie player
    bool autoResize = true;
    bool playerBorder = true;
    bool speaker = true;
    bool hasStep = true;
    int playerType = 0;
    int controller = 2;
    bool autoPlay = false;
    bool looping = false;
    bool palindrome = false;

    // Timer: mode 0 off, 1 single, 2 multiple; period in milliseconds
    int mode = 0;
    int period = 0;

    // HTTP socket
    std::string address;
    int port = 0;
    bool yield = false;

    // Events bound to the window's handlers, in binding order.
    std::vector<Event> events;

    bool isArrayMember() const { return index >= 0; }
    bool hasGeometry() const { return kind != Kind::Timer && kind != Kind::HTTPSocket; }
    // "HotSpot_MouseUp" for the event of this control.
    std::string handlerName(Event event) const;
};

// The window's own settings, applied before any control is made.
struct WindowDesign {
    int width = 654; // content area
    int height = 488;
    int minWidth = 64;
    int minHeight = 64;
    int maxWidth = 3000;
    int maxHeight = 3000;
    std::string title = "Pages";
    bool closeButton = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
    bool resizeable = true;
    bool liveResize = false;
    bool hasBackColor = true;
    Rgb backColor = 0xFFFFFF;
    bool visible = true;
    bool fullScreen = false;
    bool menuBarVisible = true;
};

// The ten control arrays and their sizes.
struct ArrayDesign {
    std::string_view name;
    int size;
};
std::span<const ArrayDesign> pagesArrays();

// The edit commands every HTML viewer registers and never handles.
std::span<const std::string_view> htmlViewerEditCommands();

const WindowDesign& pagesWindowDesign();

// Every control instance of the book window, in creation order (195 rows).
const std::vector<ControlDesign>& pagesLayout();

// The row of a control by name (case ignored) and index (-1 for a single control), or null.
const ControlDesign* findDesign(std::string_view name, int index = -1);

} // namespace bookwindow
