// The web engine library (see framework/private/WebEngineView.h): one profile shared by every
// viewer, locked down for book content, the program's scheme for Flash movies, and the engine
// view of each viewer. The one part of the platform layer that includes the web engine's headers.

#include "framework/private/WebEngineView.h"

#include "framework/files/FolderItem.h"
#include "framework/private/ContentScheme.h"
#include "framework/private/FlashPlayer.h"
#include "framework/web/engine/PageFence.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace fw::detail {

namespace {

// setHtml() passes the text as a percent-encoded data URL, which the engine limits to 2 MB;
// text that could grow past it (up to three times its UTF-8 size) goes through a file.
constexpr qsizetype InlineHtmlLimit = 600 * 1024;

// Answers the program's scheme from answerRequest().
class ContentSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const ServedReply reply = answerRequest(job->requestUrl(), job->initiator());
        switch (reply.kind) {
        case ServedReply::Kind::File: {
            // The device belongs to the job and goes with it.
            auto* file = new QFile(reply.file, job);
            if (!file->open(QIODevice::ReadOnly)) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            job->reply(reply.mimeType, file);
            return;
        }
        case ServedReply::Kind::Bytes: {
            auto* buffer = new QBuffer(job);
            buffer->setData(reply.bytes);
            buffer->open(QIODevice::ReadOnly);
            job->reply(reply.mimeType, buffer);
            return;
        }
        case ServedReply::Kind::Refused:
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        case ServedReply::Kind::NotFound:
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
    }
};

// The scheme is known to the engine before its first profile is made.
void registerContentScheme() {
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    QWebEngineUrlScheme scheme(kContentScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: web pages cannot use it and its pages cannot reach remote addresses; secure: the
    // player's modules get a secure context.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// The engine's own switches, given before it starts (it reads them when its first profile is
// made), for what no request filter or content policy sees:
// - WebRTC sends nothing but through a proxy (over TCP, where one is set), so no page reaches a
//   STUN or TURN server of its choosing over UDP (pageFenceScript() takes peer connections out
//   of every page; this holds should a page keep one);
// - the features of kDisabledEngineFeatures are off for every page, frame and worker: a shared
//   worker belongs to no page, and the engine opens its WebSockets without asking any request
//   filter (a worker made from a data: address would take a page's text anywhere); WebTransport
//   sends its datagrams to any address, and the file pickers open the engine's own dialog.
void setEngineSwitches() {
    static constexpr char kNoWebRtcTraffic[] =
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    static constexpr char kDisabledFeatures[] = "--disable-blink-features=";
    QList<QByteArray> flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
    flags.removeAll(QByteArray());
    if (!flags.contains(kNoWebRtcTraffic))
        flags.push_back(kNoWebRtcTraffic);
    // The engine takes the last list of features to turn off: ours joins one given already.
    auto disabled = std::find_if(flags.rbegin(), flags.rend(), [](const QByteArray& flag) {
        return flag.startsWith(kDisabledFeatures);
    });
    if (disabled == flags.rend()) {
        flags.push_back(kDisabledFeatures);
        disabled = flags.rbegin();
    }
    QList<QByteArray> features = disabled->mid(qsizetype(sizeof kDisabledFeatures) - 1).split(',');
    features.removeAll(QByteArray());
    for (const char* feature : kDisabledEngineFeatures) {
        if (!features.contains(feature))
            features.push_back(feature);
    }
    *disabled = QByteArray(kDisabledFeatures) + features.join(',');
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}

// The addresses a page of the web has: http and https.
bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

// What book content may ask for: its own files, the program's scheme, and what the page makes
// itself; anything else is the network.
bool isBookContentAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "file" || scheme == kContentScheme || scheme == "data" || scheme == "blob" ||
           scheme == "about";
}

// The profile's filter, which sees every request of every page and of all that a page starts,
// workers among them (the engine asks no page's filter about a worker that belongs to no page),
// and decides on the request itself, whoever made it: a request of the network goes out only
// when it loads the view's page (the program's loads, a link followed) or when a web page asks for
// it. Book content, the workers it makes (from data:, blob: or its own files, whose requests may
// name no page) and pages made of data: addresses ask in their own name, never in a web page's.
class NetworkGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (isBookContentAddress(info.requestUrl()) ||
            info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
            isWebAddress(info.initiator()))
            return;
        info.block(true);
    }
};

// The one profile of every viewer: kept in memory only, locked down for book content.
QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        setEngineSwitches();
        registerContentScheme();
        profile = new QWebEngineProfile(qApp); // no storage name: nothing is kept on disk
        profile->installUrlSchemeHandler(kContentScheme, new ContentSchemeHandler(profile));
        profile->setUrlRequestInterceptor(new NetworkGuard(profile));
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // Local pages show their own pictures, and the scheme's pages load the player's files;
        // RequestFilter keeps a file's page inside its folder and refuses the scheme's pages
        // every local file.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        // Every frame of every page takes out, before its own scripts run, what no switch of
        // the engine turns off.
        QWebEngineScript fence;
        fence.setName("tessel-fence");
        fence.setSourceCode(QString::fromUtf8(pageFenceScript()));
        fence.setInjectionPoint(QWebEngineScript::DocumentCreation);
        fence.setWorldId(QWebEngineScript::MainWorld);
        fence.setRunsOnSubFrames(true);
        profile->scripts()->insert(fence);
    }
    return profile;
}

// Guards what a page may fetch, beside the profile's NetworkGuard: local files only inside the
// folder of the content the program loaded (links resolved), form posts only to the allowed hosts
// (when any are named), and nothing of the network for book content, a page whose top document is
// not a web page: no WebSocket, beacon, fetch or frame, from the page or its workers. Such a page
// may still be left for a web page, by a link.
class RequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() && !insideLocalRoot(url.toLocalFile())) {
            info.block(true);
            return;
        }
        if (!isWebAddress(info.firstPartyUrl()) &&
            info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
            !isBookContentAddress(url)) {
            info.block(true);
            return;
        }
        if (!postHosts.isEmpty() && info.requestMethod() == "POST" &&
            !postHosts.contains(url.host().toLower()))
            info.block(true);
    }

    bool insideLocalRoot(const QString& path) const {
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (!extraFile.isEmpty() && clean == extraFile)
            return true;
        return !localRoot.isEmpty() &&
               !resolvedPathInside(clean.toStdString(), localRoot.toStdString()).empty();
    }

    QString localRoot;
    // The file that holds page text too long to pass inline.
    QString extraFile;
    QSet<QString> postHosts;
};

// A page that never opens windows itself: a request for one is handed to `newWindow` with the
// address the new window would have shown.
// Its console messages go to `consoleMessage` (the Flash player's prelude talks that way).
class ViewerPage : public QWebEnginePage {
public:
    ViewerPage(QWebEngineProfile* profile, QObject* parent, std::function<void(QUrl)> newWindow,
               std::function<void(const QString&)> consoleMessage)
        : QWebEnginePage(profile, parent), newWindow_(std::move(newWindow)),
          consoleMessage_(std::move(consoleMessage)) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (consoleMessage_)
            consoleMessage_(message);
    }

    QWebEnginePage* createWindow(WebWindowType) override {
        // The engine navigates the returned page to the link's address: catch that address and
        // drop the page.
        auto* catcher = new LinkCatcher(profile(), newWindow_);
        return catcher;
    }

private:
    class LinkCatcher : public QWebEnginePage {
    public:
        LinkCatcher(QWebEngineProfile* profile, std::function<void(QUrl)> newWindow)
            : QWebEnginePage(profile), newWindow_(std::move(newWindow)) {}

    protected:
        bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
            if (!handled_) {
                handled_ = true;
                if (newWindow_)
                    newWindow_(url);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void(QUrl)> newWindow_;
        bool handled_ = false;
    };

    std::function<void(QUrl)> newWindow_;
    std::function<void(const QString&)> consoleMessage_;
};

// Presses, releases and moves sent to the viewer control itself (the test driver gives a
// person's clicks that way) reach the page under them, as a person's do: they go on to the
// engine's input widget.
class PageInputForwarder : public QObject {
public:
    explicit PageInputForwarder(std::function<QWidget*()> input) : input_(std::move(input)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        // A real press lands on the engine's widget itself; one it passed up is not sent back.
        auto* from = qobject_cast<QWidget*>(watched);
        QWidget* target = input_();
        if (forwarding_ || event->spontaneous() || !from || !target || target == from)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPointF at = target->mapFrom(from, press->position());
        QMouseEvent copy(press->type(), at, target->mapToGlobal(at), press->button(),
                         press->buttons(), press->modifiers());
        forwarding_ = true;
        QApplication::sendEvent(target, &copy);
        forwarding_ = false;
        return true;
    }

private:
    std::function<QWidget*()> input_;
    bool forwarding_ = false;
};

// The name of the script that passes an activity viewer's copies on.
constexpr char kCopyHookName[] = "tessel-copies";

QString escapeHtml(const QString& text) {
    return text.toHtmlEscaped();
}

class EngineView : public WebEngineView {
public:
    EngineView(QWidget* host, WebViewHooks hooks) : host_(host), hooks_(std::move(hooks)) {
        view_ = new QWebEngineView(host);
        auto* page = new ViewerPage(
            sharedProfile(), view_,
            [this](const QUrl& url) {
                if (hooks_.newWindow)
                    hooks_.newWindow(url);
            },
            [this](const QString& message) {
                if (hooks_.consoleMessage)
                    hooks_.consoleMessage(message);
            });
        page->setUrlRequestInterceptor(&requestFilter_);
        page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        view_->setPage(page);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        placeIn(host);
        QObject::connect(page, &QWebEnginePage::titleChanged, view_, [this](const QString& title) {
            if (hooks_.titleChanged)
                hooks_.titleChanged(title);
        });
        QObject::connect(page, &QWebEnginePage::loadStarted, view_, [this] {
            if (hooks_.loadStarted)
                hooks_.loadStarted();
        });
        QObject::connect(page, &QWebEnginePage::loadFinished, view_, [this](bool ok) {
            if (hooks_.loadFinished)
                hooks_.loadFinished(ok);
        });
        inputForwarder_ = std::make_unique<PageInputForwarder>(
            [this]() -> QWidget* { return view_ ? view_->focusProxy() : nullptr; });
        host->installEventFilter(inputForwarder_.get());
    }

    void moveTo(QWidget* host, WebViewHooks hooks) override {
        if (host_)
            host_->removeEventFilter(inputForwarder_.get());
        host_ = host;
        hooks_ = std::move(hooks);
        if (!view_ || !host)
            return;
        placeIn(host);
        host->installEventFilter(inputForwarder_.get());
    }

    void setBackgroundColor(const QColor& color) override {
        if (!view_)
            return;
        view_->page()->setBackgroundColor(color);
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Base, color);
        view_->setPalette(palette);
        view_->setAutoFillBackground(true);
    }

    ~EngineView() override {
        // No script result is handed over from here on. The page goes before the request
        // filter it uses.
        alive_.reset();
        if (host_)
            host_->removeEventFilter(inputForwarder_.get());
        delete view_.data();
    }

    // The view goes with the viewer's widget, which its window may delete first: every use
    // checks it is still there.
    void load(const QUrl& url, const QString& localRoot) override {
        if (!view_)
            return;
        startLoad(localRoot, url.scheme() == kContentScheme);
        view_->load(url);
    }

    void setHtml(const QString& html, const QUrl& base, const QString& localRoot) override {
        if (!view_)
            return;
        startLoad(localRoot, false);
        if (html.toUtf8().size() <= InlineHtmlLimit) {
            view_->setHtml(html, base);
            return;
        }
        // Too long for the engine's data URL: written to a private file beside nothing else,
        // with a base element so relative addresses still resolve against `base`.
        if (!scratch_)
            scratch_ = std::make_unique<QTemporaryDir>();
        const QString path = scratch_->filePath(QString("page%1.htm").arg(++scratchPages_));
        QString text = html;
        if (base.isValid() && !text.contains("<base", Qt::CaseInsensitive)) {
            const QString baseTag = "<base href=\"" + escapeHtml(base.toString()) + "\">";
            const qsizetype head = text.indexOf("<head>", 0, Qt::CaseInsensitive);
            if (head >= 0)
                text.insert(head + 6, baseTag);
            else
                text.prepend(baseTag);
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
            view_->setHtml("<html><body><p>This page cannot be shown.</p></body></html>");
            return;
        }
        requestFilter_.extraFile = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        view_->load(QUrl::fromLocalFile(path));
    }

    void setContent(const QByteArray& bytes, const QByteArray& mimeType,
                    const QUrl& base) override {
        if (!view_)
            return;
        startLoad(QString(), false);
        view_->setContent(bytes, QString::fromLatin1(mimeType), base);
    }

    void silence() override {
        if (!view_)
            return;
        view_->page()->setAudioMuted(true);
        view_->setHtml(QString());
    }

    void edit(int command) override {
        static constexpr QWebEnginePage::WebAction actions[] = {
            QWebEnginePage::Cut,       QWebEnginePage::Copy, QWebEnginePage::Paste,
            QWebEnginePage::SelectAll, QWebEnginePage::Undo, QWebEnginePage::Redo};
        if (view_ && command >= 0 && command < static_cast<int>(std::size(actions)))
            view_->page()->triggerAction(actions[command]);
    }

    void setPostHosts(const QStringList& hosts) override {
        requestFilter_.postHosts.clear();
        for (const QString& host : hosts)
            requestFilter_.postHosts.insert(host.toLower());
    }

    // An activity viewer's pages may write the clipboard (never read it), and what they copy is
    // passed on (copyHookScript) even where the engine would not let a script copy.
    void setClipboardAllowed(bool on) override {
        if (!view_)
            return;
        QWebEnginePage* page = view_->page();
        page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, on);
        QWebEngineScriptCollection& scripts = page->scripts();
        for (const QWebEngineScript& script : scripts.find(kCopyHookName))
            scripts.remove(script);
        if (!on)
            return;
        QWebEngineScript hook;
        hook.setName(kCopyHookName);
        hook.setSourceCode(QString::fromUtf8(copyHookScript()));
        hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
        hook.setWorldId(QWebEngineScript::MainWorld);
        hook.setRunsOnSubFrames(true);
        scripts.insert(hook);
    }

    QString title() const override { return view_ ? view_->title() : QString(); }
    QString url() const override { return view_ ? view_->url().toString() : QString(); }

    void runScript(const QString& script, bool isolated,
                   std::function<void(const QString&)> done) override {
        // The engine may answer after the viewer is gone (at exit): then nobody is told.
        if (!view_)
            return;
        std::weak_ptr<int> alive = alive_;
        view_->page()->runJavaScript(
            script, isolated ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld,
            [alive, done = std::move(done)](const QVariant& result) {
                if (done && !alive.expired())
                    done(result.toString());
            });
    }

    QWidget* view() const override { return view_; }
    QWidget* input() const override {
        return view_ && view_->focusProxy() ? view_->focusProxy() : view_.data();
    }
    double zoom() const override { return view_ ? view_->zoomFactor() : 1.0; }

private:
    // The view fills `host` (its layout's one widget).
    void placeIn(QWidget* host) {
        if (QLayout* layout = host->layout())
            layout->addWidget(view_);
        else
            view_->setParent(host);
        view_->show();
    }

    // Every load starts here: the page's local files, its sound, and whether it is the
    // program's scheme, whose pages (movies) start their sound at once, as the activities
    // expect; other pages wait for a click, as the profile has it.
    void startLoad(const QString& localRoot, bool schemeContent) {
        requestFilter_.localRoot = localRoot.isEmpty()
                                       ? QString()
                                       : QDir::cleanPath(QFileInfo(localRoot).absoluteFilePath());
        requestFilter_.extraFile.clear();
        view_->page()->setAudioMuted(false);
        QWebEngineSettings* settings = view_->page()->settings();
        if (schemeContent)
            settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        else
            settings->resetAttribute(QWebEngineSettings::PlaybackRequiresUserGesture);
    }

    QPointer<QWidget> host_;
    WebViewHooks hooks_;
    RequestFilter requestFilter_;
    QPointer<QWebEngineView> view_;
    std::unique_ptr<PageInputForwarder> inputForwarder_;
    std::unique_ptr<QTemporaryDir> scratch_;
    int scratchPages_ = 0;
    // Script results are handed over only while the view lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace

} // namespace fw::detail

namespace QtWebEngineCore {
// The engine's own set-up (the shared OpenGL context its views draw with), which it runs as Qt
// starts when it is linked into a program.
Q_DECL_IMPORT void initialize();
} // namespace QtWebEngineCore

extern "C" Q_DECL_EXPORT fw::detail::WebEngineView*
tesselMakeWebEngineView(QWidget* host, fw::detail::WebViewHooks* hooks) {
    if (!host || !hooks)
        return nullptr;
    // Loaded with the first web page, long after Qt started: the set-up runs now, so that a
    // program showing no web page never makes an OpenGL context.
    static const bool initialized = (QtWebEngineCore::initialize(), true);
    static_cast<void>(initialized);
    return new fw::detail::EngineView(host, std::move(*hooks));
}
