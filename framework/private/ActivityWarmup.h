#pragma once

// The activity player made ahead of need (HTMLViewer::warmActivityPlayerWhenIdle): a hidden web
// view whose page has started the Flash player with an empty movie, so that the engine, its page
// process and the player's script and module are loaded before an activity needs them. The next
// activity viewer to load a page takes the view over; the load then serves its folder on the warm
// page's host, so that it stays with the page process that already holds the player. Waits on a
// single-shot Qt timer and an application event filter that notes presses, keys and wheel turns.
// Framework only (Qt types).

#include "framework/private/WebEngineView.h"

#include <QColor>
#include <QString>

#include <memory>

class QWidget;

namespace fw::detail {

// How long the program must have had no press, key or wheel turn before the view is made; after
// a viewer took the last one over, the next is made after the longer quiet time, unless the
// shorter one is asked for meanwhile.
inline constexpr int kWarmupQuietMs = 300;
inline constexpr int kRewarmQuietMs = 4000;

// Asks for the view once the program has been quiet for `quietMs`. Nothing while a view is there
// or being made, while the program ends, or when no Flash player is installed.
void requestActivityWarmup(int quietMs = kWarmupQuietMs);

// The view made ahead, the host of the served folder its page came from, and whether its player
// had started (the page offers tesselFlash then, see FlashPlayer.h).
struct WarmView {
    std::unique_ptr<WebEngineView> view;
    QString host;
    bool ready = false;
};
// The view made ahead (being made or ready), moved into `host` and telling `hooks`, its page's
// background `background` when that is valid; a null view when there is none. Asks for the next
// one after the longer quiet time.
WarmView takeWarmActivityView(QWidget* host, WebViewHooks hooks, const QColor& background);

// Whether a view is ready: its page has started the player.
bool activityWarmupReady();
// Whether a view has been asked for and is not there yet.
bool activityWarmupPending();

} // namespace fw::detail
