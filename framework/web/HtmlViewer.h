#pragma once

// An embedded web view: loads a local file, an address, or page text with a base address; posts
// forms and follows links as a browser does; raises TitleChanged and DocumentComplete. Wraps
// QWebEngineView, created on the first load, on one shared profile that keeps nothing on disk.
// The engine is heavy: it lives in a library of its own that the first load brings in (see
// private/WebEngineView.h), so a program that shows no web page never loads it.
//
// Locked down for book content: local pages (and those of the program's scheme) read only files
// whose resolved path lies inside their folder, reach no network address (no WebSocket, fetch,
// beacon or frame, neither they nor the workers they start; only a link leads on to a web page),
// no plug-ins, no windows opened by scripts; links that ask for a new window are handed to
// NewWindow (the desktop browser). No page of any kind, nor its frames, windows or workers, has
// shared workers, peer connections (WebRTC), WebTransport, the battery, gamepads or the file
// pickers: they are taken out of the engine (web/engine/PageFence.h). Scripts may write the
// clipboard only in an activity viewer (setActivityViewer): a book activity reports its result
// that way.
//
// Flash movies (".swf") play through a WebAssembly Flash player installed beside the program:
// a movie file itself, and a book page that embeds movies (or frames one: a frame whose address
// is a movie plays it in its place, at the frame's size). They are served from their folder
// through the program's own scheme (nothing else of the disk, no network), with the player set
// for no network, autoplay, no prompts or menus. What a movie copies reaches the program's
// clipboard service; its fscommand and ExternalInterface calls are logged. A movie that cannot be
// played (a damaged file, one the player gives up on, no player installed) shows
// "This activity could not be played: <name>" instead.
// Until a page's first frame the viewer shows its BackColor when one is set (set it before the
// load), else white.
// A control kind; it works outside a window too, and its window's closing silences it.

#include "framework/graphics/Picture.h"
#include "framework/ui/Control.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class HTMLViewer;
namespace detail {
class WebEngineView;
WebEngineView* webEngineViewOf(HTMLViewer& viewer);
} // namespace detail

class HTMLViewer : public Control {
public:
    HTMLViewer();
    ~HTMLViewer() override;

    // Shows the local file at `path`: a page, or a Flash movie, which plays filling the viewer.
    void LoadPage(const std::string& path);
    // Shows page text; relative addresses in it resolve against the file `baseFile` (its
    // folder). Text of any length (the engine's own limit of 2 MB is worked around). Text that
    // embeds Flash movies plays them from that folder.
    void LoadPage(const std::string& html, const std::string& baseFile);
    // Shows the bytes of a page written in the character set `charset` ("windows-1252",
    // "utf-8"), which is also the one its forms post in. Relative addresses resolve against the
    // web address `baseAddress` (http or https; any other gives no base). Pages up to
    // kMaxPageBytes; a longer one shows "This page is too large to be shown." and its
    // DocumentComplete reports failure.
    void LoadPageBytes(const std::string& bytes, const std::string& charset,
                       const std::string& baseAddress);
    static constexpr std::size_t kMaxPageBytes = 1024 * 1024;
    // Shows an address: http and https, and the local files show-URL takes (the program's own
    // pages, the open local book's folder); "www.x.com" means http://www.x.com. False, showing
    // nothing, for any other address.
    bool LoadURL(const std::string& url);
    // Silences the viewer: blank page, sound muted until the next load.
    void stopMovie();

    // Edit commands on the page's selection or focused field.
    enum class EditCommand { Cut, Copy, Paste, SelectAll, Undo, Redo };
    void edit(EditCommand command);

    // When not empty, form posts go only to these hosts; others are blocked.
    void setPostHosts(std::vector<std::string> hosts);

    // An activity viewer plays book activities: its pages' scripts may write the clipboard (not
    // read it), and what they copy (the copy command, the clipboard's writeText) is passed to
    // the clipboard service. Off unless set; set it before the activity loads. A movie runs only
    // while its viewer is shown.
    void setActivityViewer(bool on);
    bool activityViewer() const;

    // Whether the file at `path` is a Flash movie the player can be given (a damaged or cut-short
    // file is not); such a movie shown by LoadPage(path) plays, another shows the failure page.
    static bool isPlayableMovie(const std::string& path);

    // The version of the Flash player movies play with ("0.6.0"); "" when it is not installed.
    static std::string flashPlayerVersion();

    std::string title() const;
    // The page text it was given last (LoadPage with text, LoadPageBytes), as UTF-8; "" when it
    // was given a file or an address.
    std::string pageText() const;
    // The address shown ("" before the first load).
    std::string url() const;
    bool isLoading() const;
    // Whether the engine's view exists yet.
    bool viewCreated() const;

    // Makes the web engine and the Flash player ready ahead of need, hidden, once the program has
    // had no press, key or wheel turn for a moment: a view whose page has started the player. The
    // next activity viewer to load a page takes it over in place of its own: a movie, page text
    // or an HTML file that plays movies, is then shown in the page whose player has started, by
    // script, with no page loaded; another page loads with only its own content to fetch. Another
    // view is made after a longer quiet time. Nothing while one is there or being made, or when the
    // Flash player is not installed. Never asked for, nothing is made.
    static void warmActivityPlayerWhenIdle();
    // Whether the view made ahead is there and its player has started.
    static bool activityPlayerWarm();
    // Whether it has been asked for and is not ready yet.
    static bool activityPlayerWarming();
    // Whether this program has loaded the web engine.
    static bool webEngineLoaded();

    std::function<void(const std::string& title)> TitleChanged;
    // A load ended; `ok` is false when the page could not be loaded.
    std::function<void(const std::string& url, bool ok)> DocumentComplete;
    // A link asked for a new window for `url`; without a handler the address goes to the
    // desktop browser (show-URL).
    std::function<void(const std::string& url)> NewWindow;

    // What the viewer shows now, as a picture (nullopt before it is shown); tests and
    // benchmarks look at a movie's frames this way.
    std::optional<Picture> snapshot() const;

    // Runs `script` in the page and hands its result, as text, to `done`; for tests.
    void runScript(const std::string& script, std::function<void(const std::string&)> done);

protected:
    bool eventsAllowed() const override;
    void windowClosed() override;

private:
    friend detail::WebEngineView* detail::webEngineViewOf(HTMLViewer& viewer);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
