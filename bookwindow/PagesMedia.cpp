// The book window's media members: they hand their work to the media code (media/), which reaches
// the window through media::MediaHost.
#include "bookwindow/Pages.h"

#include "book/TableCells.h"
#include "media/InPlaceResults.h"
#include "media/InPlaceVideo.h"
#include "media/InPlaceWebBox.h"
#include "media/MediaStop.h"
#include "media/MovieStrip.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Timer.h"

void Pages::StopSoundVideo() {
    media::StopSoundVideo(*this);
}

void Pages::HideIPFlashViewer() {
    media::HideIPFlashViewer(*this);
}

void Pages::HideHTMLViewer() {
    media::HideHTMLViewer(*this);
}

void Pages::CloseAndSaveInPlace() {
    media::CloseAndSaveInPlace(*this);
}

void Pages::CheckExitTimer_Action(fw::Timer&) {
    media::CheckExitTimer_Action(*this);
}

// A snapshot of where the page, tool bar and scroll bar stand at the moment of the call; it does
// not follow later moves, so take a new one after the window is laid out again. A control that is
// missing leaves its members at the defaults of PageView. The tool bar's bottom is its top plus
// its height: top 5 and height 40 give 45.
media::PageView Pages::pageView() const {
    media::PageView view;
    if (const fw::Canvas* canvas = Page())
        view.page = fw::Rect{canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()};
    if (const fw::Canvas* bar = buttonbar()) {
        view.toolbarBottom = bar->Top() + bar->Height();
        view.toolbarHeight = bar->Height();
    }
    if (const fw::ScrollBar* scroll = VScroll())
        view.scrollValue = scroll->Value();
    return view;
}

void Pages::focusPage() {
    if (fw::Canvas* canvas = Page())
        canvas->SetFocus();
}

// Replaces the whole contents of lbDat. The old rows are deleted first, so repeated calls do not
// pile up, and an empty `rows` leaves the list empty.
void Pages::setRecordRows(const std::vector<std::vector<std::string>>& rows) {
    fw::ListBox* list = lbDat();
    if (!list)
        return;
    book::TableCellsOf<fw::ListBox> table(*list);
    table.DeleteAllRows();
    for (const auto& fields : rows)
        book::appendFieldsRow(table, fields);
}

void Pages::DisplayIPVideo(const std::string& fileName) {
    // Whatever is playing is stopped first; the other way round, the stop would run with the new
    // video already set up.
    StopSoundVideo();
    media::showInPlaceVideo(*this, fileName);
}

// ---- The movie strip ---------------------------------------------------------------------------

namespace {

// What `work` gives on the strip of the book window's movie player; `otherwise` when a part of the
// strip is missing.
template <typename Result, typename Work>
Result onStrip(Pages& pages, Result otherwise, Work work) {
    // The controls are looked up again for each event, and one missing control is enough to skip
    // `work` altogether.
    fw::MoviePlayer* player = pages.mp();
    fw::Slider* slider = pages.slMovie();
    fw::Timer* timer = pages.tmrVideoUpdate();
    if (!player || !slider || !timer)
        return otherwise;
    // The strip works through this adapter, so the adapter is declared first and outlives it. Both
    // end with this call: `work` must not keep a reference to the strip, and what has to last
    // between events belongs in the controls or the window.
    media::MoviePlayerStrip moviePlayer(*player);
    media::MovieStrip strip(moviePlayer, *slider, *timer, pages.SliderControlFlag);
    return work(strip);
}

} // namespace

void Pages::tmrVideoUpdate_Action(fw::Timer&) {
    // This event has no result; the true and false only give onStrip a type to return and are
    // dropped.
    onStrip(*this, false, [](media::MovieStrip& strip) {
        strip.timerTick();
        return true;
    });
}

void Pages::slMovie_ValueChanged(fw::Slider&) {
    onStrip(*this, false, [](media::MovieStrip& strip) {
        strip.sliderValueChanged();
        return true;
    });
}

bool Pages::slMovie_MouseDown(fw::Slider&, int, int) {
    // The strip's answer becomes the event's result; with an incomplete strip the result is false.
    return onStrip(*this, false, [](media::MovieStrip& strip) { return strip.sliderPressed(); });
}

bool Pages::cnStart_MouseDown(fw::Canvas&, int, int) {
    return onStrip(*this, false, [](media::MovieStrip& strip) { return strip.startPressed(); });
}

bool Pages::cnPause_MouseDown(fw::Canvas&, int, int) {
    return onStrip(*this, false, [](media::MovieStrip& strip) { return strip.pausePressed(); });
}
