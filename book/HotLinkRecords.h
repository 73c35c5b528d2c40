#pragma once

// Hot-link records, the lines of a page's hot-link file: "type|left|top|width|height|link|". The
// type says what the record puts on the page (a hot spot, an answer field of question A, B or C,
// a check button, a survey box, the survey's save button, the key-term lists, an in-place box);
// the four numbers are the rectangle in page-image pixels; the link is the hot spot's target,
// the answer key or the result title. Rules shared by the page loader, the authoring outlines and
// the hot-link list.

#include "book/AnswerFields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace book {

// A page holds at most this many records: one a hot spot of the book window.
inline constexpr int kMaxPageRecords = 30;
// Survey boxes on a page (the answer fields of each question: kAnswerFields).
inline constexpr int kSurveyBoxes = 10;
// Key-term lists of the book window.
inline constexpr int kKeyTermLists = 3;

// The name of a page's hot-link file, its entry in the hot-link volume and its section header
// in the bulk hot-link file: "page" + the internal page number + ".dat".
std::string hotLinkFileName(int page);

// The cells a record keeps: the fields before the first six "|" (type, left, top, width,
// height, link) and the text after the sixth "|" up to a seventh (empty in a well-formed
// record). A field the line does not reach is empty; text is kept exactly as it stands.
inline constexpr int kRecordCells = 7;
using RecordCells = std::array<std::string, kRecordCells>;
RecordCells recordCells(std::string_view line);

// What a record's type places, by whole text with case ignored and nothing trimmed ("hot" is a
// hot spot, " HOT" is nothing).
enum class RecordKind {
    Survey,     // "ISU"
    Save,       // "SAV"
    AnswerA,    // "TXT"
    AnswerB,    // "TXTB"
    AnswerC,    // "TXTC"
    CheckA,     // "CHK"
    CheckB,     // "CHKB"
    CheckC,     // "CHKC"
    HotSpot,    // "HOT"
    KeyTerms,   // "KEY"
    InPlaceBox, // "IPVB"
    Other,
};
RecordKind recordKind(std::string_view type);

// The question whose answer field a type places ("TXT" A, "TXTB" B, "TXTC" C); nothing for
// every other type.
std::optional<AnswerGroup> answerGroupOf(std::string_view type);

} // namespace book
