#include "framework/web/HtmlViewer.h"

#include "framework/desktop/DesktopUrlOpener.h"

#include "framework/Services.h"
#include "framework/private/ContentScheme.h"
#include "framework/private/FlashPlayer.h"
#include "framework/private/LooseControl.h"
#include "framework/private/PictureImage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWidget>

namespace fw {

namespace {

// fscommand and ExternalInterface calls, the player giving up (info and warnings, shown); what
// the pages say (debug, off unless QT_LOGGING_RULES turns it on).
Q_LOGGING_CATEGORY(lcFlash, "tessel.flash", QtInfoMsg)

// setHtml() passes the text as a percent-encoded data URL, which the engine limits to 2 MB;
// text that could grow past it (up to three times its UTF-8 size) goes through a file.
constexpr qsizetype InlineHtmlLimit = 600 * 1024;

// The one profile of every viewer: kept in memory only, locked down for book content.
QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(qApp); // no storage name: nothing is kept on disk
        detail::installContentScheme(*profile);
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
    }
    return profile;
}

QString escapeHtml(const QString& text) {
    return text.toHtmlEscaped();
}

// Guards what a page may fetch: local files only inside the folder of the content the program
// loaded, and form posts only to the allowed hosts (when any are named).
class RequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() && !insideLocalRoot(url.toLocalFile())) {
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
        if (localRoot.isEmpty())
            return false;
        return clean == localRoot || clean.startsWith(localRoot + '/');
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

// Whether the page file at `file` embeds Flash movies.
bool pageEmbedsMovie(const QFileInfo& file) {
    QFile page(file.absoluteFilePath());
    return detail::isHtmlFileName(file.fileName()) && file.size() <= detail::kMaxServedPageBytes &&
           page.open(QIODevice::ReadOnly) && detail::mentionsMovie(page.readAll());
}

} // namespace

struct HTMLViewer::Impl {
    explicit Impl(HTMLViewer& owner) : owner(owner) {
        host = new QWidget;
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        inputForwarder = std::make_unique<PageInputForwarder>(
            [this]() -> QWidget* { return view ? view->focusProxy() : nullptr; });
        host->installEventFilter(inputForwarder.get());
    }

    ~Impl() {
        // No script result is handed over from here on. The page goes before the request
        // filter it uses; the host belongs to the window once the viewer is placed in one.
        alive.reset();
        if (host)
            host->removeEventFilter(inputForwarder.get());
        delete view.data();
        if (host && !host->parent())
            delete host.data();
    }

    QWebEngineView* ensureView() {
        if (view)
            return view;
        view = new QWebEngineView(host);
        auto* page = new ViewerPage(
            sharedProfile(), view,
            [this](const QUrl& url) {
                const std::string address = url.toString().toStdString();
                if (owner.NewWindow)
                    owner.raise(owner.NewWindow, address);
                else
                    ShowURL(address);
            },
            [this](const QString& message) { pageMessage(message); });
        page->setUrlRequestInterceptor(&requestFilter);
        page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, activity);
        view->setPage(page);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        host->layout()->addWidget(view);
        QObject::connect(page, &QWebEnginePage::titleChanged, view, [this](const QString& title) {
            owner.raise(owner.TitleChanged, title.toStdString());
        });
        QObject::connect(page, &QWebEnginePage::loadStarted, view, [this] { loading = true; });
        QObject::connect(page, &QWebEnginePage::loadFinished, view, [this](bool ok) {
            loading = false;
            if (silenced)
                return;
            // A movie that could not be played did not load, whatever its page did.
            owner.raise(owner.DocumentComplete, view->url().toString().toStdString(),
                        ok && !showingFailure);
        });
        return view;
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
            qCInfo(lcFlash).noquote()
                << "fscommand from" << view->url().toString() << ":" << said.text;
            return;
        case Kind::ExternalCall:
            qCInfo(lcFlash).noquote()
                << "ExternalInterface call from" << view->url().toString() << ":" << said.text;
            return;
        case Kind::Failed: {
            if (!served)
                return; // only the player's pages report this
            qCWarning(lcFlash).noquote() << "the Flash player gave up on" << said.text;
            // Shown from the event loop, unless another load came first: the page that sent
            // the message is still running.
            std::weak_ptr<detail::ServedFolder> from = served;
            const QString name = movieName.isEmpty() ? said.text : movieName;
            QTimer::singleShot(0, view, [this, from, name] {
                if (!from.expired() && from.lock() == served)
                    showFailure(name);
            });
            return;
        }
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
        auto folder = detail::serveFolder(file.absolutePath());
        const QUrl page = folder->addPage(
            detail::moviePage(name, folder->fileAddress(name).toString(QUrl::FullyEncoded)));
        showServed(std::move(folder), page, name);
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

    // Local files the page may use: those in `folder` and below (none for an empty folder).
    void setLocalRoot(const QString& folder) {
        requestFilter.localRoot =
            folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        requestFilter.extraFile.clear();
    }

    // Every load starts here: what the last one served or played ends.
    QWebEngineView* startLoad(const QString& localRoot) {
        QWebEngineView* v = ensureView();
        setLocalRoot(localRoot);
        served.reset();
        movieName.clear();
        showingFailure = false;
        silenced = false;
        v->page()->setAudioMuted(false);
        loading = true;
        return v;
    }

    // Pages of the program's scheme (movies) start with their sound, as the activities expect;
    // other pages wait for a click, as the profile has it.
    void setSchemeContent(QWebEngineView* v, bool scheme) {
        QWebEngineSettings* settings = v->page()->settings();
        if (scheme)
            settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        else
            settings->resetAttribute(QWebEngineSettings::PlaybackRequiresUserGesture);
    }

    void show(const QUrl& url) {
        QWebEngineView* v =
            startLoad(url.isLocalFile() ? QFileInfo(url.toLocalFile()).absolutePath() : QString());
        setSchemeContent(v, url.scheme() == detail::kContentScheme);
        v->load(url);
    }

    void showHtml(const QString& html, const QUrl& base) {
        QWebEngineView* v = startLoad(
            base.isLocalFile() ? QFileInfo(base.toLocalFile()).absolutePath() : QString());
        setSchemeContent(v, false);
        if (html.toUtf8().size() <= InlineHtmlLimit) {
            v->setHtml(html, base);
            return;
        }
        // Too long for the engine's data URL: written to a private file beside nothing else,
        // with a base element so relative addresses still resolve against `base`.
        if (!scratch)
            scratch = std::make_unique<QTemporaryDir>();
        const QString path = scratch->filePath(QString("page%1.htm").arg(++scratchPages));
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
            v->setHtml("<html><body><p>This page cannot be shown.</p></body></html>");
            return;
        }
        requestFilter.extraFile = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        v->load(QUrl::fromLocalFile(path));
    }

    HTMLViewer& owner;
    QPointer<QWidget> host;
    QPointer<QWebEngineView> view;
    RequestFilter requestFilter;
    std::unique_ptr<PageInputForwarder> inputForwarder;
    std::unique_ptr<QTemporaryDir> scratch;
    int scratchPages = 0;
    bool loading = false;
    // Set by stopMovie() until the next load, so the blank page raises no DocumentComplete.
    bool silenced = false;
    bool activity = false;
    // The folder the shown content is served from (movies), and the movie shown.
    std::shared_ptr<detail::ServedFolder> served;
    QString movieName;
    // The page shown stands for a movie that cannot be played.
    bool showingFailure = false;
    // Script results are handed over only while the viewer lives.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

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
    if (pageEmbedsMovie(file)) {
        auto folder = detail::serveFolder(file.absolutePath());
        const QUrl page = folder->fileAddress(file.fileName());
        impl_->showServed(std::move(folder), page, QString());
        return;
    }
    impl_->show(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void HTMLViewer::LoadPage(const std::string& html, const std::string& baseFile) {
    const QFileInfo base(QString::fromStdString(baseFile));
    const QByteArray text = QByteArray::fromStdString(html);
    if (!baseFile.empty() && detail::mentionsMovie(text)) {
        // Served from the base file's folder, its relative addresses resolving there.
        auto folder = detail::serveFolder(base.absolutePath());
        const QByteArray baseTag =
            text.toLower().contains("<base")
                ? QByteArray()
                : "<base href=\"" +
                      folder->fileAddress(base.fileName()).toString(QUrl::FullyEncoded).toUtf8() +
                      "\">";
        const QUrl address = folder->addPage(detail::withPlayerScripts(text, baseTag));
        impl_->showServed(std::move(folder), address, QString());
        return;
    }
    impl_->showHtml(QString::fromUtf8(text),
                    baseFile.empty() ? QUrl() : QUrl::fromLocalFile(base.absoluteFilePath()));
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
    if (!impl_->view)
        return;
    impl_->served.reset();
    impl_->silenced = true;
    impl_->view->page()->setAudioMuted(true);
    impl_->view->setHtml(QString());
}

void HTMLViewer::edit(EditCommand command) {
    if (!impl_->view)
        return;
    static constexpr QWebEnginePage::WebAction actions[] = {
        QWebEnginePage::Cut,       QWebEnginePage::Copy, QWebEnginePage::Paste,
        QWebEnginePage::SelectAll, QWebEnginePage::Undo, QWebEnginePage::Redo};
    impl_->view->page()->triggerAction(actions[static_cast<int>(command)]);
}

void HTMLViewer::setPostHosts(std::vector<std::string> hosts) {
    impl_->requestFilter.postHosts.clear();
    for (const std::string& host : hosts)
        impl_->requestFilter.postHosts.insert(QString::fromStdString(host).toLower());
}

void HTMLViewer::setActivityViewer(bool on) {
    impl_->activity = on;
    if (impl_->view)
        impl_->view->page()->settings()->setAttribute(
            QWebEngineSettings::JavascriptCanAccessClipboard, on);
}

bool HTMLViewer::activityViewer() const {
    return impl_->activity;
}

std::string HTMLViewer::flashPlayerVersion() {
    return detail::flashPlayerFolder().isEmpty() ? std::string()
                                                 : detail::flashPlayerVersion().toStdString();
}

std::string HTMLViewer::title() const {
    return impl_->view ? impl_->view->title().toStdString() : std::string();
}

std::string HTMLViewer::url() const {
    return impl_->view ? impl_->view->url().toString().toStdString() : std::string();
}

bool HTMLViewer::isLoading() const {
    return impl_->loading;
}

bool HTMLViewer::viewCreated() const {
    return impl_->view != nullptr;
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
    QWebEngineView* v = impl_->ensureView();
    // The engine may answer after the viewer is gone (at exit): then nobody is told.
    std::weak_ptr<int> alive = impl_->alive;
    v->page()->runJavaScript(QString::fromStdString(script),
                             [alive, done = std::move(done)](const QVariant& result) {
                                 if (done && !alive.expired())
                                     done(result.toString().toStdString());
                             });
}

} // namespace fw
