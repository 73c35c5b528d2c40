#pragma once

// Drawing on the page while authoring. A press on the page canvas starts a rectangle (with Shift,
// in a book not opened from a project file, an in-place area), the mouse moves draw it as a red
// rubber band, and the drawing timer, polling the mouse button every 100 ms, finishes it once the
// button is up:
// - a rectangle 10 pixels or less wide or high is dropped quietly;
// - while the hot-link list has asked for a row's re-draw, the rectangle replaces that row's
//   (an in-place box row also rewrites its box file);
// - otherwise it becomes a new row of the hot-link list, whose type and link the author picks in
//   the link editor; answer fields and survey boxes show over it at once, in-place boxes get
//   their box file;
// - an in-place area goes to the link editor in in-place mode and becomes an in-place box file.
// A page holding 29 records or more takes no new one: a beep, no editor.

#include "book/HotLinkRecords.h"
#include "hotspots/HotSpotHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace hotspots {

// The press's modifiers: Shift held, a contextual click (right button, or Control with it).
struct PressKeys {
    bool shift = false;
    bool contextual = false;
};

// Always false: the canvas keeps the press, the moves come as mouse moves, the timer finds the
// release.
bool Page_MouseDown(HotSpotHost& page, int x, int y, PressKeys keys);
void Page_MouseMove(HotSpotHost& page, int x, int y);
void Page_MouseEnter(HotSpotHost& page);
void tmrDrawHot_Action(HotSpotHost& page);

// Writes the in-place box file of ModGlobal.LinkText for a rectangle drawn on the page; a video
// box is sized first and its row of the hot-link list (the re-drawn one, else the one added last)
// takes the sized rectangle. Cancel at "Overwrite file?" sets ModGlobal.CancelRedrawFlag.
void ProcessIPVBox(HotSpotHost& page, int left, int top, int width, int height);

// What a new record becomes by the link editor's type code: the list row's type and link, and
// what is shown on the page at once.
struct NewRecord {
    enum class Shows { Nothing, AnswerField, SurveyBox, InPlaceBox };
    std::string kind;
    std::string link;
    Shows shows = Shows::Nothing;
    std::optional<book::AnswerGroup> group; // the answer field's question
};
NewRecord newRecordFor(std::string_view code, std::string_view linkText);

// A page takes a new record while its hot-link list holds fewer rows than this.
inline constexpr int kMaxDrawnRecords = book::kMaxPageRecords - 1;

} // namespace hotspots
