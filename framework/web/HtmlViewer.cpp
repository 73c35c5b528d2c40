#include "framework/web/HtmlViewer.h"

#include "framework/desktop/DesktopUrlOpener.h"

#include "framework/private/ActivityWarmup.h"
#include "framework/private/ContentScheme.h"
#include "framework/private/FlashPlayer.h"
#include "framework/private/LooseControl.h"
#include "framework/private/PictureImage.h"
#include "framework/private/QtColor.h"
#include "framework/private/WebEngineView.h"
#include "framework/services/Services.h"
#include "framework/text/Encodings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <optional>
#include <utility>

namespace fw {

namespace {

// fscommand and ExternalInterface calls, the player giving up (info and warnings, shown); what
// the pages say (debug, off unless QT_LOGGING_RULES turns it on).
Q_LOGGING_CATEGORY(lcFlash, "tessel.flash", QtInfoMsg)

// The engine is loaded long after Qt started, on purpose (see private/WebEngineView.h); as it
// loads and sets itself up it says so ("seems to be initialized from a plugin", "must be set
// before QCoreApplication is created"). While this object lives those two expected notices are
// kept off the console; every other message goes on as before.
class LateLoadNotices {
public:
    LateLoadNotices() { previous() = qInstallMessageHandler(&filter); }
    ~LateLoadNotices() { qInstallMessageHandler(previous()); }
    LateLoadNotices(const LateLoadNotices&) = delete;
    LateLoadNotices& operator=(const LateLoadNotices&) = delete;

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg &&
            (text.contains("Qt WebEngine seems to be initialized from a plugin") ||
             text.contains("AA_ShareOpenGLContexts must be set before")))
            return;
        if (QtMessageHandler forward = previous())
            forward(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
};

// Whether the web engine library has been loaded.
bool& webEngineLibraryLoaded() {
    static bool loaded = false;
    return loaded;
}

// The web engine library: beside the executable, else the build tree's copy.
detail::MakeWebEngineView webEngineLibrary() {
    static const detail::MakeWebEngineView make = []() -> detail::MakeWebEngineView {
        QStringList places{QCoreApplication::applicationDirPath() + "/libtessel_webengine.so"};
#ifdef TESSEL_BUILD_WEB_ENGINE_LIBRARY
        places << QStringLiteral(TESSEL_BUILD_WEB_ENGINE_LIBRARY);
#endif
        QStringList problems;
        for (const QString& place : places) {
            if (!QFileInfo(place).isFile())
                continue;
            QLibrary library(place);
            if (auto make = reinterpret_cast<detail::MakeWebEngineView>(
                    library.resolve(detail::kMakeWebEngineView))) {
                webEngineLibraryLoaded() = true;
                return make;
            }
            problems << library.errorString();
        }
        qWarning().noquote() << "Web pages cannot be shown: the web engine library"
                             << (problems.isEmpty() ? "is not installed" : "cannot be loaded:")
                             << problems.join("; ");
        return nullptr;
    }();
    return make;
}

// The text of the page file at `file` when it is an HTML page that embeds Flash movies; none for
// another file.
std::optional<QByteArray> movieEmbeddingPage(const QFileInfo& file) {
    QFile page(file.absoluteFilePath());
    if (!detail::isHtmlFileName(file.fileName()) || file.size() > detail::kMaxServedPageBytes ||
        !page.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = page.read(detail::kMaxServedPageBytes);
    if (!detail::mentionsMovie(text))
        return std::nullopt;
    return text;
}

// Page bytes as UTF-8: as they are when they are UTF-8 (without a byte-order mark), else read as
// Windows-1252, as the engine reads a page that names no other character set.
// Whether page text has scripts of its own or waits for its load: such a page is loaded as
// itself, since its scripts may write into the page as it loads or wait for its load event.
bool runsScriptsOfItsOwn(const QByteArray& text) {
    const QByteArray lower = text.toLower();
    return lower.contains("<script") || lower.contains("onload");
}

QByteArray utf8PageText(const QByteArray& bytes) {
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    return QByteArray::fromStdString(
        decodeText(text, isValidUtf8(text) ? Encoding::UTF8 : Encoding::Windows1252));
}

} // namespace

std::unique_ptr<detail::WebEngineView> detail::makeWebEngineView(QWidget* host,
                                                                 WebViewHooks hooks) {
    static bool first = true;
    std::optional<LateLoadNotices> quiet;
    if (std::exchange(first, false))
        quiet.emplace();
    const MakeWebEngineView make = webEngineLibrary();
    return std::unique_ptr<WebEngineView>(make ? make(host, &hooks) : nullptr);
}

struct HTMLViewer::Impl {
    explicit Impl(HTMLViewer& owner) : owner(owner) {
        host = new QWidget;
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    ~Impl() {
        // The engine's view goes first; the host belongs to the window once the viewer is
        // placed in one.
        engine.reset();
        if (host && !host->parent())
            delete host.data();
    }

    // The engine's view, made for the first page (loading the engine library then).
    detail::WebEngineView* ensureView() {
        if (engine || !host)
            return engine.get();
        engine = detail::makeWebEngineView(host, viewHooks());
        if (engine)
            applySettings();
        return engine.get();
    }

    // An activity viewer takes over the view made ahead of need, when there is one, in place of
    // its own: its page process already holds the player.
    void adoptWarmView() {
        if (!activity || !host)
            return;
        detail::WarmView warm = detail::takeWarmActivityView(host, viewHooks(), background());
        if (!warm.view)
            return;
        engine = std::move(warm.view);
        warmHost = warm.host;
        warmPlayer = warm.ready;
        applySettings();
    }

    // What this viewer's engine view is told to do, whichever made it.
    void applySettings() {
        engine->setPostHosts(postHosts);
        engine->setClipboardAllowed(activity);
        if (const QColor colour = background(); colour.isValid())
            engine->setBackgroundColor(colour);
    }

    // The colour shown before a page's first frame: the viewer's BackColor; invalid when unset.
    QColor background() const {
        const std::optional<Color> colour = owner.BackColor();
        return colour ? detail::toQColor(*colour) : QColor();
    }

    // Serves `folder` for a load that plays movies: on the host of the page the view was made
    // with ahead of need, when it was, else on a new host.
    std::shared_ptr<detail::ServedFolder> serve(const QString& folder) {
        adoptWarmView();
        return warmHost.isEmpty() ? detail::serveFolder(folder)
                                  : detail::serveFolderOnHost(folder, std::exchange(warmHost, {}));
    }

    detail::WebViewHooks viewHooks() {
        detail::WebViewHooks hooks;
        hooks.titleChanged = [this](const QString& title) {
            owner.raise(owner.TitleChanged, title.toStdString());
        };
        hooks.loadStarted = [this] {
            loading = true;
            shownFile.clear();
        };
        hooks.loadFinished = [this](bool ok) {
            loading = false;
            if (silenced)
                return;
            // A movie that could not be played did not load, whatever its page did.
            owner.raise(owner.DocumentComplete, shownAddress().toStdString(),
                        ok && !showingFailure);
        };
        hooks.newWindow = [this](const QUrl& url) {
            const std::string address = url.toString().toStdString();
            if (owner.NewWindow)
                owner.raise(owner.NewWindow, address);
            else
                ShowURL(address);
        };
        hooks.consoleMessage = [this](const QString& message) { pageMessage(message); };
        return hooks;
    }

    // What the Flash player's prelude says about the page.
    void pageMessage(const QString& message) {
        // The player's own messages, for whoever turns "tessel.flash.debug" on.
        qCDebug(lcFlash).noquote() << "page says:" << message;
        const detail::PageMessage said = detail::parsePageMessage(message);
        using Kind = detail::PageMessage::Kind;
        switch (said.kind) {
        case Kind::Clipboard:
            // The engine let the copy through only in an activity viewer; passed on so that the
            // program's clipboard service holds what the activity left.
            if (activity)
                services().clipboard().setText(said.text.toStdString());
            return;
        case Kind::FsCommand:
            qCInfo(lcFlash).noquote() << "fscommand from" << engine->url() << ":" << said.text;
            return;
        case Kind::ExternalCall:
            qCInfo(lcFlash).noquote()
                << "ExternalInterface call from" << engine->url() << ":" << said.text;
            return;
        case Kind::Failed: {
            if (!served)
                return; // only the player's pages report this
            qCWarning(lcFlash).noquote() << "the Flash player gave up on" << said.text;
            // Shown from the event loop, unless another load came first: the page that sent
            // the message is still running.
            std::weak_ptr<detail::ServedFolder> from = served;
            const QString name = movieName.isEmpty() ? said.text : movieName;
            QTimer::singleShot(0, host, [this, from, name] {
                if (!from.expired() && from.lock() == served)
                    showFailure(name);
            });
            return;
        }
        case Kind::Warmed: // the page the view was made with ahead of need
            return;
        case Kind::None:
            return;
        }
    }

    // Plays the movie file as the whole page.
    void playMovie(const QFileInfo& file) {
        const QString name = file.fileName();
        if (detail::flashPlayerFolder().isEmpty() ||
            detail::checkMovieFile(file.absoluteFilePath()) != detail::MovieCheck::Playable) {
            showFailure(name);
            return;
        }
        auto folder = serve(file.absolutePath());
        const QColor colour = background().isValid() ? background() : QColor(Qt::white);
        const QString movie = folder->fileAddress(name).toString(QUrl::FullyEncoded);
        const QUrl page = folder->addPage(detail::moviePage(name, movie, colour));
        // A view made ahead whose player has not started yet loads the movie's page as any view.
        if (std::exchange(warmPlayer, false)) {
            showInWarmPage(
                {std::move(folder), detail::showMovieScript(movie, page, name, colour), name});
            return;
        }
        showServed(std::move(folder), page, name);
    }

    // Shows page text that plays movies, served from `folder` at `page` (its text with the
    // player's scripts put in); `text` is what the page shows, with its base element when it
    // needs one. In the page of the view made ahead of need, when its player has started.
    void showMoviePage(std::shared_ptr<detail::ServedFolder> folder, const QUrl& page,
                       const QByteArray& text) {
        if (std::exchange(warmPlayer, false)) {
            showInWarmPage({std::move(folder), detail::showPageScript(text, page), QString()});
            return;
        }
        showServed(std::move(folder), page, QString());
    }

    // Page text that plays movies, served from `folder`, its relative addresses resolving
    // beside the folder's file `baseName`.
    void showMovieText(std::shared_ptr<detail::ServedFolder> folder, const QString& baseName,
                       const QByteArray& text) {
        const QByteArray baseTag =
            text.toLower().contains("<base")
                ? QByteArray()
                : "<base href=\"" +
                      folder->fileAddress(baseName).toString(QUrl::FullyEncoded).toUtf8() + "\">";
        const QUrl address = folder->addPage(detail::withPlayerScripts(text, baseTag));
        showMoviePage(std::move(folder), address, baseTag + text);
    }

    // An HTML file that plays movies (`text`, its bytes), at its own address; in the page of the
    // view made ahead of need, when its player has started and the file runs no scripts of its
    // own, as its text beside the file (the document's address stays that page's): the player's
    // module is not loaded and compiled again. The viewer shows the file's address either way.
    void showMovieFile(const QFileInfo& file, const QByteArray& text) {
        auto folder = serve(file.absolutePath());
        const QUrl page = folder->fileAddress(file.fileName());
        if (warmPlayer && !runsScriptsOfItsOwn(text)) {
            showMovieText(std::move(folder), file.fileName(), utf8PageText(text));
            shownFile = page.toString();
            return;
        }
        showServed(std::move(folder), page, QString());
    }

    // What the page of the view made ahead of need becomes: the folder it is served from, the
    // script that turns the page into it, the movie it plays when it is a movie alone.
    struct WarmShow {
        std::shared_ptr<detail::ServedFolder> folder;
        QByteArray script;
        QString name;
    };

    // Shown in the page of the view made ahead of need, whose player has started: that page
    // becomes the movie's or the page's (its address, title, content and background), with no
    // new page to load, so the player's module is not loaded and compiled again.
    void showInWarmPage(WarmShow shown) {
        detail::WebEngineView* view = startLoad();
        if (!view)
            return;
        served = std::move(shown.folder);
        movieName = shown.name;
        std::weak_ptr<detail::ServedFolder> from = served;
        view->runScript(QString::fromUtf8(shown.script), false, [this, from](const QString&) {
            // Unless another load came first.
            if (from.expired() || from.lock() != served || silenced)
                return;
            loading = false;
            owner.raise(owner.DocumentComplete, shownAddress().toStdString(), !showingFailure);
        });
    }

    // Shows content of a served folder; `movie` names the movie it plays, when it is one.
    void showServed(std::shared_ptr<detail::ServedFolder> folder, const QUrl& page,
                    const QString& movie) {
        show(page);
        served = std::move(folder);
        movieName = movie;
    }

    // The page that stands for a movie that cannot be played.
    void showFailure(const QString& name) {
        showHtml(detail::movieFailurePage(name), QUrl());
        showingFailure = true;
    }

    // Every load starts here: what the last one served or played ends. Null when no page can be
    // shown (no engine library).
    detail::WebEngineView* startLoad() {
        adoptWarmView();
        warmHost.clear(); // a load that serves nothing leaves the warm page's host
        warmPlayer = false;
        detail::WebEngineView* view = ensureView();
        if (const QColor colour = background(); view && colour.isValid())
            view->setBackgroundColor(colour);
        givenText.clear();
        shownFile.clear();
        served.reset();
        movieName.clear();
        showingFailure = false;
        silenced = false;
        loading = view != nullptr;
        return view;
    }

    // The folder whose files a page from `url` may read: a local file's own folder, else none.
    static QString localRootOf(const QUrl& url) {
        return url.isLocalFile() ? QFileInfo(url.toLocalFile()).absolutePath() : QString();
    }

    void show(const QUrl& url) {
        if (detail::WebEngineView* view = startLoad())
            view->load(url, localRootOf(url));
    }

    void showHtml(const QString& html, const QUrl& base) {
        if (detail::WebEngineView* view = startLoad())
            view->setHtml(html, base, localRootOf(base));
    }

    // Page bytes in their own character set, on a web base (or none).
    void showBytes(const QByteArray& bytes, const QString& charset, const QUrl& base) {
        detail::WebEngineView* view = startLoad();
        if (!view)
            return;
        // The bytes go to the engine as a Base64 data URL, which it limits to 2 MB.
        if (static_cast<std::size_t>(bytes.size()) > HTMLViewer::kMaxPageBytes) {
            view->setHtml("<html><body><p>This page is too large to be shown.</p></body></html>",
                          QUrl(), QString());
            showingFailure = true;
            return;
        }
        view->setContent(bytes, "text/html;charset=" + charset.toUtf8(), base);
    }

    HTMLViewer& owner;
    QPointer<QWidget> host;
    std::unique_ptr<detail::WebEngineView> engine;
    QStringList postHosts;
    bool loading = false;
    // Set by stopMovie() until the next load, so the blank page raises no DocumentComplete.
    bool silenced = false;
    bool activity = false;
    // The folder the shown content is served from (movies), and the movie shown.
    std::shared_ptr<detail::ServedFolder> served;
    QString movieName;
    // The page shown stands for a movie that cannot be played.
    bool showingFailure = false;
    // The page text given to the last load, for the test driver's dump.
    std::string givenText;
    // The host of the page the view was made with ahead of need, until a load serves on it; and
    // whether that page's player has started, until a load leaves the page.
    QString warmHost;
    bool warmPlayer = false;
    // The address of the HTML file whose content the page made ahead of need shows, until the
    // view loads another page: the address the viewer shows, as when the file is loaded.
    QString shownFile;

    QString shownAddress() const {
        if (!shownFile.isEmpty())
            return shownFile;
        return engine ? engine->url() : QString();
    }
};

detail::WebEngineView* detail::webEngineViewOf(HTMLViewer& viewer) {
    return viewer.impl_->engine.get();
}

HTMLViewer::HTMLViewer() : Control("HTMLViewer"), impl_(std::make_unique<Impl>(*this)) {
    adopt(impl_->host);
}

HTMLViewer::~HTMLViewer() = default;

void HTMLViewer::LoadPage(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (file.suffix().compare("swf", Qt::CaseInsensitive) == 0) {
        impl_->playMovie(file);
        return;
    }
    if (const std::optional<QByteArray> page = movieEmbeddingPage(file)) {
        impl_->showMovieFile(file, *page);
        return;
    }
    impl_->show(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void HTMLViewer::LoadPage(const std::string& html, const std::string& baseFile) {
    const QFileInfo base(QString::fromStdString(baseFile));
    const QByteArray text = QByteArray::fromStdString(html);
    if (!baseFile.empty() && detail::mentionsMovie(text)) {
        // Served from the base file's folder, its relative addresses resolving there.
        impl_->showMovieText(impl_->serve(base.absolutePath()), base.fileName(), text);
        impl_->givenText = html;
        return;
    }
    impl_->showHtml(QString::fromUtf8(text),
                    baseFile.empty() ? QUrl() : QUrl::fromLocalFile(base.absoluteFilePath()));
    impl_->givenText = html;
}

void HTMLViewer::LoadPageBytes(const std::string& bytes, const std::string& charset,
                               const std::string& baseAddress) {
    const QUrl base(QString::fromStdString(baseAddress));
    const bool webBase = base.isValid() && (base.scheme() == "http" || base.scheme() == "https");
    const QString set = QString::fromStdString(charset).trimmed().toLower();
    impl_->showBytes(QByteArray::fromStdString(bytes), set, webBase ? base : QUrl());
    const bool singleByte = set == "windows-1252" || set == "cp1252";
    impl_->givenText = decodeText(bytes, singleByte ? Encoding::Windows1252 : Encoding::UTF8);
}

bool HTMLViewer::LoadURL(const std::string& url) {
    const auto accepted = DesktopUrlOpener::acceptedUrl(url);
    if (!accepted)
        return false;
    const QUrl address(QString::fromStdString(*accepted));
    if (address.scheme() == "mailto")
        return false;
    impl_->show(address);
    return true;
}

void HTMLViewer::stopMovie() {
    if (!impl_->engine)
        return;
    impl_->served.reset();
    impl_->silenced = true;
    impl_->engine->silence();
}

void HTMLViewer::edit(EditCommand command) {
    if (impl_->engine)
        impl_->engine->edit(static_cast<int>(command));
}

void HTMLViewer::setPostHosts(std::vector<std::string> hosts) {
    impl_->postHosts.clear();
    for (const std::string& host : hosts)
        impl_->postHosts << QString::fromStdString(host).toLower();
    if (impl_->engine)
        impl_->engine->setPostHosts(impl_->postHosts);
}

void HTMLViewer::setActivityViewer(bool on) {
    impl_->activity = on;
    if (impl_->engine)
        impl_->engine->setClipboardAllowed(on);
}

bool HTMLViewer::activityViewer() const {
    return impl_->activity;
}

bool HTMLViewer::isPlayableMovie(const std::string& path) {
    return detail::checkMovieFile(QString::fromStdString(path)) == detail::MovieCheck::Playable;
}

std::string HTMLViewer::flashPlayerVersion() {
    return detail::flashPlayerFolder().isEmpty() ? std::string()
                                                 : detail::flashPlayerVersion().toStdString();
}

std::string HTMLViewer::title() const {
    return impl_->engine ? impl_->engine->title().toStdString() : std::string();
}

std::string HTMLViewer::pageText() const {
    return impl_->givenText;
}

std::string HTMLViewer::url() const {
    return impl_->shownAddress().toStdString();
}

bool HTMLViewer::isLoading() const {
    return impl_->loading;
}

bool HTMLViewer::viewCreated() const {
    return impl_->engine != nullptr;
}

void HTMLViewer::warmActivityPlayerWhenIdle() {
    detail::requestActivityWarmup();
}

bool HTMLViewer::activityPlayerWarm() {
    return detail::activityWarmupReady();
}

bool HTMLViewer::activityPlayerWarming() {
    return detail::activityWarmupPending();
}

bool HTMLViewer::webEngineLoaded() {
    return webEngineLibraryLoaded();
}

std::optional<Picture> HTMLViewer::snapshot() const {
    if (!impl_->host || !impl_->host->isVisible())
        return std::nullopt;
    return pictureFromImage(impl_->host->grab().toImage());
}

bool HTMLViewer::eventsAllowed() const {
    return detail::looseControlEventsAllowed(window());
}

void HTMLViewer::windowClosed() {
    stopMovie();
}

void HTMLViewer::runScript(const std::string& script,
                           std::function<void(const std::string&)> done) {
    detail::WebEngineView* view = impl_->ensureView();
    if (!view)
        return;
    view->runScript(QString::fromStdString(script), false,
                    [done = std::move(done)](const QString& result) {
                        if (done)
                            done(result.toStdString());
                    });
}

} // namespace fw
