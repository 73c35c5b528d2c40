#pragma once

// The hot-link target: the Tag of a hot spot, as the author wrote it in the link editor. Its last
// three characters are its type (matched without regard to case); the rest less one more
// character (the point) is its argument. Actions that name a book file use the whole Tag as the
// file name, its own extension being the type. Lengths and positions count characters.
//
// Also the page jump's reading of a target: a printed body page ("25.PAG", "4-25.PAG": the
// chapter prefix is ignored), a front-matter numeral ("iv.PAG", "7- XIV .PAG"), or an
// orientation page ("o2.PAG", "O-1.PAG").

#include "book/PageNumbering.h"
#include "media/InPlaceBoxFile.h"

#include <string>
#include <string_view>

namespace hotspots {

// The last three characters as written (the whole Tag when it is shorter).
std::string hotLinkTypeAsWritten(std::string_view tag);
// The same, upper-cased.
std::string hotLinkType(std::string_view tag);
// The Tag without its last four characters ("" for four characters or fewer).
std::string hotLinkArgument(std::string_view tag);
using media::withLastThree;

// What a click performs, by type, in the order the types are tested.
enum class HotLinkAction {
    Definition,     // DEF
    HtmlPage,       // HTM
    WebLink,        // WEB
    WordReference,  // WRF
    Message,        // MSG
    MediaPackage,   // KVS, SWF
    Lab,            // LAB
    InPlaceVideo,   // IPV
    VideoWindow,    // AVI, WMV, MOV, M4V, MP4
    InPlaceShow,    // IPS
    InPlaceWeb,     // IPW
    PageJump,       // PAG
    Quiz,           // QIZ (the text scrambler)
    EncipheredQuiz, // QZ2 (the bank cipher)
    Sound,          // WAV, WMA, MP3
    Midi,           // MID, IDI
    Copy,           // CPY
    Unsupported,    // any other type
};
HotLinkAction hotLinkAction(std::string_view type);

// The internal page a page-jump target names, before it is bounded (below 1 names no page; above
// LastPage is lowered to it by pageToShow). Rules, the first that matches:
// 1. the page text, trimmed, is a numeral from "i" to "xlviii" (any case): that internal page;
// 2. the page text starts with "o" or "O": the number after it + the orientation start, raised by
//    1 when that text is exactly "1" (o1 and o2 both name start + 2);
// 3. the text before the first "-" is exactly "o" or "O": the same with the whole page text;
// 4. otherwise the number the page text starts with (0 for none) + FMPages.
// The page text is what follows the first "-" (the whole Tag without one), less the last four
// characters. Sums with a fraction are cut toward zero and kept within the 32-bit range.
int pageJumpTarget(std::string_view tag, const book::PageNumbering& numbering);

// The page a jump loads: the target lowered to LastPage; 0 when it names no page (below 1).
int pageToShow(int target, const book::PageNumbering& numbering);

// The question bank a quiz hot spot names: the whole Tag, less a leading "UNITEXAM.EXE " (any
// case), removed once.
std::string quizBankName(std::string_view tag);

} // namespace hotspots
