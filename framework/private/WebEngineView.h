#pragma once

// The web engine's side of an HTML viewer. It lives in a library of its own
// (libtessel_webengine.so, built from framework/web/engine/) that the first viewer to show a page
// loads: linked into the program, the engine's libraries would be loaded and relocated, tens of
// megabytes of them, at every start-up, though most readings never show a web page. The library
// uses the rest of the platform layer from the program that loads it (executables export their
// symbols for it). Framework only (Qt types).

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace fw {
class HTMLViewer;
}

namespace fw::detail {

// What the engine tells its viewer.
struct WebViewHooks {
    std::function<void(const QString& title)> titleChanged;
    std::function<void()> loadStarted;
    // A load ended; `ok` is false when it could not be loaded.
    std::function<void(bool ok)> loadFinished;
    // A link asked for a new window for `url`.
    std::function<void(const QUrl& url)> newWindow;
    // A page's script wrote to the console (the Flash player's prelude talks that way).
    std::function<void(const QString& message)> consoleMessage;
};

// One viewer's engine: its view inside the viewer's widget, on the profile every viewer shares
// (kept in memory only, locked down for book content), and what the viewer asks of it.
class WebEngineView {
public:
    virtual ~WebEngineView() = default;

    // Loads `url`. The page may read local files only inside the folder `localRoot` ("" for
    // none); pages of the program's scheme (movies) start their sound at once, others wait for a
    // click.
    virtual void load(const QUrl& url, const QString& localRoot) = 0;
    // Shows page text whose relative addresses resolve against `base`, reading local files only
    // inside `localRoot`. Text of any length (the engine's own limit of 2 MB is worked around).
    virtual void setHtml(const QString& html, const QUrl& base, const QString& localRoot) = 0;
    // Shows page bytes of the type `mimeType` ("text/html;charset=..."), relative addresses
    // resolving against `base`; no local file may be read. Up to the engine's limit of 2 MB.
    virtual void setContent(const QByteArray& bytes, const QByteArray& mimeType,
                            const QUrl& base) = 0;
    // A blank page, sound muted until the next load.
    virtual void silence() = 0;
    // The edit command of that number (HTMLViewer::EditCommand's order).
    virtual void edit(int command) = 0;
    // When not empty, form posts go only to these hosts.
    virtual void setPostHosts(const QStringList& hosts) = 0;
    // Whether the page's scripts may write the clipboard (activity viewers).
    virtual void setClipboardAllowed(bool on) = 0;
    // The colour the view shows where its page paints nothing, and before a page's first frame.
    virtual void setBackgroundColor(const QColor& color) = 0;
    // Moves the view, with the page it shows, into `host` (a view made ahead of need, handed to
    // the viewer that needs one); from now on it tells `hooks`.
    virtual void moveTo(QWidget* host, WebViewHooks hooks) = 0;

    virtual QString title() const = 0;
    virtual QString url() const = 0;
    // Runs `script` in the page (in a world of its own when `isolated`, where the page's scripts
    // cannot see it) and hands its result as text to `done`, unless the view has gone since.
    virtual void runScript(const QString& script, bool isolated,
                           std::function<void(const QString&)> done) = 0;

    // The engine's widgets: its view, and the widget that takes its input; the page's zoom.
    virtual QWidget* view() const = 0;
    virtual QWidget* input() const = 0;
    virtual double zoom() const = 0;
};

// A new engine view in `host`; null, with a warning once, when the engine library cannot be
// loaded (the viewer then shows nothing).
std::unique_ptr<WebEngineView> makeWebEngineView(QWidget* host, WebViewHooks hooks);

// The engine view of a viewer; null before its first page (for the test driver).
WebEngineView* webEngineViewOf(HTMLViewer& viewer);

// The library's entry, by this name: makes an engine view.
using MakeWebEngineView = WebEngineView* (*)(QWidget* host, WebViewHooks* hooks);
inline constexpr char kMakeWebEngineView[] = "tesselMakeWebEngineView";

} // namespace fw::detail
