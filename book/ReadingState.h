#pragma once

// The reading state of the book window as a value: the pages (the one shown, the book's last,
// the front matter, the way back), where the page image and its parked overlays lie, the file
// the window works on, the bulk-file choice, the media flags and the web fetch's fields. The
// fields keep the window's own names (the book window holds this as a base, so Pages.CurPage is
// this CurPage); the rules that read them together are written here once.

#include "book/BulkPageFile.h"
#include "book/HotLinkRecords.h"
#include "book/PageNumbering.h"
#include "book/WebBookFetch.h"
#include "framework/files/FolderItem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace book {

struct ReadingState {
    // ---- Pages ------------------------------------------------------------------------------
    std::int32_t CurPage = 0;      // the internal page shown
    std::int32_t LastPage = 0;     // the book's last internal page
    std::int32_t FMPages = 0;      // front-matter pages: printed n is internal n + FMPages
    std::int32_t JumpBackPage = 0; // the page the way-back button returns to
    std::int32_t OldPageNum = 0;   // the page a search left, for the way back
    std::int32_t LastContentPage = 0;
    std::int32_t BookMarkPage = 0;         // the page the reader's bookmark holds
    std::int32_t OrientationPageStart = 0; // orientation page n is internal page start + n
    std::int32_t Chap1_Offset = 0;
    std::int32_t DeductCoverFromLastPage = 0; // -1: the first page is a cover, left out
    // The highest answer-field index the checks visit; never changed.
    static constexpr std::int32_t txtAnswerCount = kAnswerFields - 1;

    // ---- Where the page and the parked overlays are -------------------------------------------
    std::int32_t LeftOffset = 0; // left edge of the page image (window coordinates)
    std::int32_t TopOffset = 0;  // top of the page image (window coordinates)
    std::int32_t HideMP = -1000; // top at which hidden overlays and media are parked
    std::int32_t OrgPageTop = 0; // the window's Top at the end of its start-up

    // ---- The file worked on -------------------------------------------------------------------
    std::string curPagename; // the book file being worked on; after LoadPage the page file

    // ---- What the book description sets besides the pages ---------------------------------------
    bool ShowTestButton = false;      // the tool bar shows the test button
    std::string ScorenetDataFolder;   // the results service's folder of instructors' files
    std::string ScorenetSubmitFolder; // the results service's folder of scripts

    // ---- The bulk files -----------------------------------------------------------------------
    bool BulkPages = false;        // the pages come from a bulk page file
    bool SecuredBulkPages = false; // ... and it is the secured one
    std::optional<fw::FolderItem> BulkPageFile;
    std::int32_t CoverWidth = 0; // a bulk book's frame size (its cover's)
    std::int32_t CoverHeight = 0;
    bool BulkDAT = false; // the hot links come from a bulk hot-link file
    std::optional<fw::FolderItem> BulkDATFile;

    // ---- Media flags --------------------------------------------------------------------------
    bool RunningIPSAnim = false;    // an in-place show or web box is on the page
    bool SliderControlFlag = false; // a change of the movie slider is the reader's own
    bool StopWebDownload = false;   // a media stop asked a running fetch to end
    bool SWFNotFound = false;       // the last fetch was of a Flash movie that did not arrive
    std::optional<fw::FolderItem> LocalFile; // the book-folder copy an action used last

    // ---- Web fetch ----------------------------------------------------------------------------
    std::string WebFile;            // address being fetched
    std::string HTTPTransferStatus; // "", "OK", "404", "Path error", "Socket Error: <code>"
    std::optional<fw::FolderItem> CurDownLoadFile;

    // ---- Rules --------------------------------------------------------------------------------
    // The book's bulk hot-link file, when it has one.
    std::optional<fw::FolderItem> bulkHotLinkFile() const {
        return BulkDAT ? BulkDATFile : std::nullopt;
    }
    // Which bulk page file the pages come from; and taking a new choice.
    BulkPageFileChoice pageSourceChoice() const {
        return {BulkPages, SecuredBulkPages, BulkPageFile};
    }
    void setPageSourceChoice(const BulkPageFileChoice& choice) {
        BulkPages = choice.bulkPages;
        SecuredBulkPages = choice.secured;
        BulkPageFile = choice.file;
    }
    // The fields a fetch of a web-hosted book's file reads and sets.
    WebFetchState webFetch() {
        return {WebFile, HTTPTransferStatus, StopWebDownload, SWFNotFound, CurDownLoadFile};
    }
    // The book's page numbering.
    PageNumbering pageNumbering() const {
        return {FMPages, OrientationPageStart, LastPage, LastContentPage};
    }
    // The highest answer-field index a check visits.
    static constexpr int highestAnswerIndex() { return txtAnswerCount; }
};

} // namespace book
