#include "book/ReaderState.h"

#include "app/ModGlobal.h"
#include "framework/TestDriver.h"

namespace book {

namespace {

void registerText(const char* name, const std::string* value) {
    fw::registerState(name, [value]() -> fw::Value { return *value; });
}

void registerFlag(const char* name, const bool* value) {
    fw::registerState(name, [value]() -> fw::Value { return *value; });
}

void registerNumber(const char* name, const std::int32_t* value) {
    fw::registerState(name, [value]() -> fw::Value { return std::int64_t{*value}; });
}

} // namespace

void registerReaderState() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    namespace G = ModGlobal;
    registerText("ModGlobal.BookTitle", &G::BookTitle);
    registerText("ModGlobal.TitleID", &G::TitleID);
    registerText("ModGlobal.TitleFolder", &G::TitleFolder);
    registerText("ModGlobal.PageLoc", &G::PageLoc);
    registerFlag("ModGlobal.UseTPFConfig", &G::UseTPFConfig);
    registerFlag("ModGlobal.UseTracking", &G::UseTracking);
    registerFlag("ModGlobal.ShowTrackingDialog", &G::ShowTrackingDialog);
    registerNumber("Pages.OpenToPage", &G::OpenToPage);
    registerFlag("ModGlobal.OpenToFMFlag", &G::OpenToFMFlag);
    registerNumber("ModGlobal.MaxChapter", &G::MaxChapter);
    registerNumber("ModGlobal.LastRealChapter", &G::LastRealChapter);
    registerText("ModGlobal.ScorenetSubmitURL", &G::ScorenetSubmitURL);
    registerText("ModGlobal.WRF_URL", &G::WRF_URL);
    fw::registerState("ModGlobal.TXPSearchText.Length",
                      []() -> fw::Value { return std::int64_t(G::TXPSearchText.size()); });
}

} // namespace book
