#pragma once

// What page display reaches of the book window `Pages`: its page, cover and tool-bar canvases,
// the reading-state properties, the scroll bar and the operations of the other parts that a page
// load calls. The book window builds one over itself for each call; tests build their own.

#include "book/BookFiles.h"

#include "framework/FolderItem.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "framework/controls/Canvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace book {

// The vertical scroll bar as page display uses it.
struct ScrollAccess {
    std::function<int()> value;
    std::function<void(int)> setValue;
    std::function<int()> width;
};

struct PageWindow {
    fw::Window& window;

    // Controls (a null one is passed over).
    fw::Canvas* Page = nullptr;
    fw::Canvas* Cover = nullptr;
    fw::Canvas* buttonbar = nullptr;
    fw::Control* efPage = nullptr;
    fw::Timer* PollTimer = nullptr;
    fw::Canvas* btnSpeak = nullptr;
    fw::Canvas* btnNext = nullptr;
    fw::Canvas* btnPrev = nullptr;
    fw::Canvas* btnGlossary = nullptr;
    fw::Canvas* btnQuiz = nullptr;
    fw::Canvas* btnTest = nullptr;
    fw::Canvas* btnMidterm = nullptr;
    fw::Canvas* btnFinal = nullptr;
    fw::Canvas* btnAnnotations = nullptr;
    fw::Canvas* btnGoToPage = nullptr;
    fw::Canvas* btnGoToPageText = nullptr;
    fw::Canvas* btnGoBack = nullptr;
    fw::Canvas* btnChirp = nullptr;
    fw::Canvas* btnProcess = nullptr;
    ScrollAccess VScroll;

    // Properties.
    std::int32_t& CurPage;
    std::int32_t& LastPage;
    std::int32_t& LeftOffset;
    std::int32_t& CoverWidth;
    std::int32_t& CoverHeight;
    std::int32_t& MinPagesWidth;
    std::int32_t& LastScreenResHorizontal;
    std::string& curPagename;
    std::shared_ptr<fw::Picture>& picToView;
    std::optional<fw::FolderItem>& LocalFile;
    bool& VscrollManualFlag;
    bool& FirstPageLoaded;
    bool& LoadComplete;
    bool& BulkPages;
    bool& SecuredBulkPages;
    std::optional<fw::FolderItem>& BulkPageFile;

    // Operations of the other parts (an unset one is passed over).
    std::function<void(bool enable)> EnableNav;
    std::function<void()> ResizeDisplayToFit;
    std::function<void()> ClearHotspots;
    std::function<void()> LoadPageHotSpots;
    std::function<void()> ARefreshAllRectangles;
    std::function<void()> LoadFlashMedia;
    std::function<void()> LoadProcessButton;
    WebFileDownload DownloadWebFile;
};

} // namespace book
