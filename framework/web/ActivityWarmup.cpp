#include "framework/private/ActivityWarmup.h"

#include "framework/private/ContentScheme.h"
#include "framework/private/FlashPlayer.h"
#include "framework/ui/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace fw::detail {

namespace {

// The size of the hidden view; a viewer that takes it over gives it its own.
constexpr int kWarmWidth = 800;
constexpr int kWarmHeight = 600;

class ActivityWarmup : public QObject {
public:
    static ActivityWarmup& instance() {
        // Kept to the end of the process; its view goes with the windows (Window::destroyAll).
        static auto* warmup = new ActivityWarmup;
        return *warmup;
    }

    void request(int quietMs) {
        if (view_ || QCoreApplication::closingDown() || !qApp)
            return;
        if (!watching_) {
            watching_ = true;
            qApp->installEventFilter(this);
            quiet_.start();
        }
        // The shorter wait holds: a page with activities asks for the view while the longer wait
        // after a viewer took the last one over may still run.
        quietMs_ = quietMs_ > 0 ? std::min<qint64>(quietMs_, quietMs) : quietMs;
        checkSoon();
    }

    WarmView take(QWidget* host, WebViewHooks hooks, const QColor& background) {
        if (!view_)
            return {};
        view_->moveTo(host, std::move(hooks));
        if (background.isValid())
            view_->setBackgroundColor(background);
        WarmView taken{std::move(view_), served_ ? served_->host() : QString(), ready_};
        forgetView();
        request(kRewarmQuietMs);
        return taken;
    }

    bool ready() const { return view_ && ready_; }
    bool pending() const { return watching_ || (view_ && !ready_); }

private:
    ActivityWarmup() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        Window::atDestroyAll(&forgetAll);
    }

    // Presses, keys and wheel turns start the quiet time again.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            quiet_.restart();
            break;
        default:
            break;
        }
        return false;
    }

    void checkSoon() {
        const qint64 left = quietMs_ - quiet_.elapsed();
        timer_.start(int(std::clamp<qint64>(left, 10, quietMs_)));
    }

    void check() {
        if (!watching_)
            return;
        if (quiet_.elapsed() < quietMs_ || QApplication::mouseButtons() != Qt::NoButton ||
            QApplication::activePopupWidget()) {
            checkSoon();
            return;
        }
        stopWatching();
        if (!QCoreApplication::closingDown())
            make();
    }

    void stopWatching() {
        timer_.stop();
        if (watching_ && qApp)
            qApp->removeEventFilter(this);
        watching_ = false;
        quietMs_ = 0;
    }

    // The hidden view, loading the page that starts the player.
    void make() {
        if (flashPlayerFolder().isEmpty())
            return;
        host_ = new QWidget;
        host_->resize(kWarmWidth, kWarmHeight);
        auto* layout = new QVBoxLayout(host_);
        layout->setContentsMargins(0, 0, 0, 0);
        WebViewHooks hooks;
        hooks.consoleMessage = [this](const QString& message) {
            const PageMessage said = parsePageMessage(message);
            if (said.kind == PageMessage::Kind::Warmed)
                ready_ = true; // also when the player could not start: the engine is warm
        };
        view_ = makeWebEngineView(host_, std::move(hooks));
        if (!view_) {
            forgetView();
            return;
        }
        served_ = serveFolder(QString());
        view_->load(served_->addPage(warmPage()), QString());
    }

    // Lets go of the view (taken over, or gone) and what served its page.
    void forgetView() {
        view_.reset();
        served_.reset();
        delete host_.data();
        ready_ = false;
    }

    static void forgetAll() {
        ActivityWarmup& warmup = instance();
        warmup.stopWatching();
        warmup.forgetView();
    }

    QTimer timer_;
    QElapsedTimer quiet_;
    qint64 quietMs_ = 0;
    bool watching_ = false;
    QPointer<QWidget> host_;
    std::unique_ptr<WebEngineView> view_;
    std::shared_ptr<ServedFolder> served_;
    bool ready_ = false;
};

} // namespace

void requestActivityWarmup(int quietMs) {
    ActivityWarmup::instance().request(quietMs);
}

WarmView takeWarmActivityView(QWidget* host, WebViewHooks hooks, const QColor& background) {
    return ActivityWarmup::instance().take(host, std::move(hooks), background);
}

bool activityWarmupReady() {
    return ActivityWarmup::instance().ready();
}

bool activityWarmupPending() {
    return ActivityWarmup::instance().pending();
}

} // namespace fw::detail
