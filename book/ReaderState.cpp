#include "book/ReaderState.h"

#include "app/ModGlobal.h"

namespace book {

namespace {

std::string flag(bool on) {
    return on ? "True" : "False";
}

} // namespace

std::vector<std::pair<std::string, std::string>> readerState(const BookWindowView& pages) {
    namespace G = ModGlobal;
    return {
        {"ModGlobal.BookTitle", G::BookTitle},
        {"ModGlobal.TitleID", G::TitleID},
        {"ModGlobal.TitleFolder", G::TitleFolder},
        {"ModGlobal.PageLoc", G::PageLoc},
        {"ModGlobal.UseTPFConfig", flag(G::UseTPFConfig)},
        {"ModGlobal.UseTracking", flag(G::UseTracking)},
        {"ModGlobal.ShowTrackingDialog", flag(G::ShowTrackingDialog)},
        {"Pages.OpenToPage", std::to_string(G::OpenToPage)},
        {"ModGlobal.OpenToFMFlag", flag(G::OpenToFMFlag)},
        {"ModGlobal.MaxChapter", std::to_string(G::MaxChapter)},
        {"ModGlobal.LastRealChapter", std::to_string(G::LastRealChapter)},
        {"ModGlobal.ScorenetSubmitURL", G::ScorenetSubmitURL},
        {"ModGlobal.WRF_URL", G::WRF_URL},
        {"Pages.LastPage", std::to_string(pages.LastPage)},
        {"Pages.FMPages", std::to_string(pages.FMPages)},
        {"Pages.LastContentPage", std::to_string(pages.LastContentPage)},
        {"Pages.OrientationPageStart", std::to_string(pages.OrientationPageStart)},
        {"Pages.ScorenetDataFolder", pages.ScorenetDataFolder},
        {"Pages.ScorenetSubmitFolder", pages.ScorenetSubmitFolder},
    };
}

} // namespace book
