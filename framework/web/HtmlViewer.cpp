#include "framework/web/HtmlViewer.h"

#include "framework/desktop/DesktopUrlOpener.h"

#include "framework/Services.h"
#include "framework/private/LooseControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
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

// setHtml() passes the text as a percent-encoded data URL, which the engine limits to 2 MB;
// text that could grow past it (up to three times its UTF-8 size) goes through a file.
constexpr qsizetype InlineHtmlLimit = 600 * 1024;

// The one profile of every viewer: kept in memory only, locked down for book content.
QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(qApp); // no storage name: nothing is kept on disk
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // Local pages show their own pictures; RequestFilter keeps them inside their folder.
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
class ViewerPage : public QWebEnginePage {
public:
    ViewerPage(QWebEngineProfile* profile, QObject* parent, std::function<void(QUrl)> newWindow)
        : QWebEnginePage(profile, parent), newWindow_(std::move(newWindow)) {}

protected:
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
};

} // namespace

struct HTMLViewer::Impl {
    explicit Impl(HTMLViewer& owner) : owner(owner) {
        host = new QWidget;
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    ~Impl() {
        // The page goes before the request filter it uses; the host belongs to the window once
        // the viewer is placed in one.
        delete view.data();
        if (host && !host->parent())
            delete host.data();
    }

    QWebEngineView* ensureView() {
        if (view)
            return view;
        view = new QWebEngineView(host);
        auto* page = new ViewerPage(sharedProfile(), view, [this](const QUrl& url) {
            const std::string address = url.toString().toStdString();
            if (owner.NewWindow)
                owner.raise(owner.NewWindow, address);
            else
                ShowURL(address);
        });
        page->setUrlRequestInterceptor(&requestFilter);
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
            owner.raise(owner.DocumentComplete, view->url().toString().toStdString(), ok);
        });
        return view;
    }

    // Local files the page may use: those in `folder` and below (none for an empty folder).
    void setLocalRoot(const QString& folder) {
        requestFilter.localRoot =
            folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        requestFilter.extraFile.clear();
    }

    void show(const QUrl& url) {
        QWebEngineView* v = ensureView();
        setLocalRoot(url.isLocalFile() ? QFileInfo(url.toLocalFile()).absolutePath() : QString());
        silenced = false;
        v->page()->setAudioMuted(false);
        loading = true;
        v->load(url);
    }

    void showHtml(const QString& html, const QUrl& base) {
        QWebEngineView* v = ensureView();
        setLocalRoot(base.isLocalFile() ? QFileInfo(base.toLocalFile()).absolutePath() : QString());
        silenced = false;
        v->page()->setAudioMuted(false);
        loading = true;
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
    std::unique_ptr<QTemporaryDir> scratch;
    int scratchPages = 0;
    bool loading = false;
    // Set by stopMovie() until the next load, so the blank page raises no DocumentComplete.
    bool silenced = false;
};

HTMLViewer::HTMLViewer() : Control("HTMLViewer"), impl_(std::make_unique<Impl>(*this)) {
    adopt(impl_->host);
}

HTMLViewer::~HTMLViewer() = default;

void HTMLViewer::LoadPage(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (file.suffix().compare("swf", Qt::CaseInsensitive) == 0) {
        impl_->showHtml("<html><head><title>" + escapeHtml(file.fileName()) +
                            "</title></head><body><p>This Flash activity (" +
                            escapeHtml(file.fileName()) +
                            ") cannot be played here.</p></body></html>",
                        QUrl());
        return;
    }
    impl_->show(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void HTMLViewer::LoadPage(const std::string& html, const std::string& baseFile) {
    const QUrl base =
        baseFile.empty()
            ? QUrl()
            : QUrl::fromLocalFile(QFileInfo(QString::fromStdString(baseFile)).absoluteFilePath());
    impl_->showHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())), base);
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

bool HTMLViewer::eventsAllowed() const {
    return detail::looseControlEventsAllowed(window());
}

void HTMLViewer::windowClosed() {
    stopMovie();
}

void HTMLViewer::runScript(const std::string& script,
                           std::function<void(const std::string&)> done) {
    QWebEngineView* v = impl_->ensureView();
    v->page()->runJavaScript(QString::fromStdString(script),
                             [done = std::move(done)](const QVariant& result) {
                                 if (done)
                                     done(result.toString().toStdString());
                             });
}

} // namespace fw
