// The book window's state that the test driver's dump shows and its `waitstate` step reads: one
// table of names and getters, registered once, when the first book window is built. A getter
// reads the book window that is open and gives nothing once it has closed; the few values kept
// outside the window read the same with or without one.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/WebBookFetch.h"
#include "framework/driver/StateRegistry.h"
#include "framework/ui/Timer.h"

#include <functional>

namespace {

struct WindowValue {
    const char* name;
    std::function<fw::Value(const Pages&)> read;
};

struct OutsideValue {
    const char* name;
    fw::Value (*read)();
};

} // namespace

void Pages::registerState() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    const auto number = [](std::int32_t Pages::*field) {
        return [field](const Pages& p) -> fw::Value { return std::int64_t{p.*field}; };
    };
    const auto flag = [](bool Pages::*field) {
        return [field](const Pages& p) -> fw::Value { return p.*field; };
    };
    const auto text = [](std::string Pages::*field) {
        return [field](const Pages& p) -> fw::Value { return p.*field; };
    };
    const auto enabled = [](fw::Timer* (Pages::*timer)() const) {
        return [timer](const Pages& p) -> fw::Value {
            const fw::Timer* t = (p.*timer)();
            return t && t->Enabled();
        };
    };
    const WindowValue window[] = {
        {"Pages.CurPage", number(&Pages::CurPage)},
        {"Pages.LastPage", number(&Pages::LastPage)},
        {"Pages.FMPages", number(&Pages::FMPages)},
        {"Pages.JumpBackPage", number(&Pages::JumpBackPage)},
        {"Pages.OldPageNum", number(&Pages::OldPageNum)},
        {"Pages.PollTimer.Enabled", enabled(&Pages::PollTimer)},
        {"Pages.LastContentPage", number(&Pages::LastContentPage)},
        {"Pages.LeftOffset", number(&Pages::LeftOffset)},
        {"Pages.TopOffset", number(&Pages::TopOffset)},
        {"Pages.HTTPTransferStatus", text(&Pages::HTTPTransferStatus)},
        {"Pages.ServerResponse", text(&Pages::ServerResponse)},
        {"Pages.LoadComplete", flag(&Pages::LoadComplete)},
        {"Pages.FirstPageLoaded", flag(&Pages::FirstPageLoaded)},
        {"Pages.VscrollManualFlag", flag(&Pages::VscrollManualFlag)},
        {"Pages.BulkPages", flag(&Pages::BulkPages)},
        {"Pages.BulkDAT", flag(&Pages::BulkDAT)},
        {"Pages.RunningIPSAnim", flag(&Pages::RunningIPSAnim)},
        {"Pages.ShowingSendMessage", flag(&Pages::ShowingSendMessage)},
        {"Pages.SliderControlFlag", flag(&Pages::SliderControlFlag)},
        {"Pages.tmrVideoUpdate.Mode",
         [](const Pages& p) -> fw::Value {
             const fw::Timer* strip = p.tmrVideoUpdate();
             return std::int64_t{strip ? strip->Mode() : 0};
         }},
        {"Pages.CheckExitTimer.Enabled", enabled(&Pages::CheckExitTimer)},
        {"Pages.ClipTimer.Enabled", enabled(&Pages::ClipTimer)},
        {"Pages.StopWebDownload", flag(&Pages::StopWebDownload)},
        {"Pages.SWFNotFound", [](const Pages& p) -> fw::Value { return p.SWFNotFound; }},
        {"Pages.curPagename", text(&Pages::curPagename)},
        {"Pages.CoverWidth", number(&Pages::CoverWidth)},
        {"Pages.CoverHeight", number(&Pages::CoverHeight)},
        {"Pages.ReadingAhead", [](const Pages& p) -> fw::Value { return p.readingPagesAhead(); }},
        {"Pages.Syllabus", text(&Pages::Syllabus)},
    };
    for (const WindowValue& value : window) {
        fw::registerState(value.name, [read = value.read]() -> fw::Value {
            const Pages* p = Pages::ifOpen();
            return p ? read(*p) : fw::Value();
        });
    }
    // A web transfer (a book file's fetch, a results-service query or a message post) waits; and
    // where the program may write, which the start-up also publishes with the rest of the global
    // module.
    const OutsideValue outside[] = {
        {"Pages.WebTransferWaiting", [] { return fw::Value(book::webFetchRunning()); }},
        {"ModGlobal.WriteOKPreferences", [] { return fw::Value(ModGlobal::WriteOKPreferences); }},
        {"ModGlobal.WriteOKDocuments", [] { return fw::Value(ModGlobal::WriteOKDocuments); }},
        {"ModGlobal.WriteOKTemporary", [] { return fw::Value(ModGlobal::WriteOKTemporary); }},
    };
    for (const OutsideValue& value : outside)
        fw::registerState(value.name, value.read);
}
