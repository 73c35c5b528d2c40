#pragma once

// The link types of the link editor: what each one is called, the code it leaves for the drawing
// (ModGlobal.LinkFileExtension), the input its link text comes from, the list the book folder
// fills for it, and the link text Continue hands back. Pure rules of values; the dialog
// (GetLinkTPF) applies them to its controls.
//
// Fourteen types stand on the dialog's panel; the others are parked beyond its edge, where a type
// kept from an earlier opening can still select them.

#include "tools/BookWindowView.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// Link types 0 to 27: the indexes of the dialog's link-type buttons.
inline constexpr int kLinkTypeCount = 28;

// What a type's selection does besides setting its codes.
enum class TypeStep {
    CodeOnly,    // the codes, the manual-link text and the prompt
    OwnList,     // its own list, filled from the book folder, gets the focus
    GeneralList, // the general list (cbxSelect), filled from the glossary or the book folder
    InPlaceWeb,  // the in-place web field is emptied and gets the focus
    Nothing,     // no step of its own (not even the codes)
};

// What the selection does to the hidden manual-link field efLink.
enum class ManualLink { Keep, Clear, Set, HideAndClear, HideAndSet };

struct LinkTypeInfo {
    std::string_view caption;
    // The panel row (1 to 14, from the top), 0 for a parked type.
    int panelRow = 0;
    // The value ModGlobal.LinkFileExtension takes.
    std::string_view code;
    // The value the dialog's LinkExtension takes; nothing for a type that leaves it as it was.
    std::optional<std::string_view> linkExtension;
    // The control whose text Continue takes as the link; empty: the link text is empty.
    std::string_view input;
    TypeStep step = TypeStep::CodeOnly;
    // The list the step fills ("cbxSelect" for the general list), and the names it takes: passes
    // separated by ";", each a ","-list of lower-case endings (the last three characters of a
    // name). The general list without endings takes the glossary's terms instead.
    std::string_view list;
    std::string_view endings;
    // Whether the list leaves out the stop-flash movie.
    bool withoutStopFlash = false;
    ManualLink manualLink = ManualLink::Keep;
    std::string_view manualLinkText;
    // The prompt put into the (parked) prompt label; empty: none.
    std::string_view prompt;
};

// The type's row; the "Manual" type 0 for an index outside 0 to 27.
const LinkTypeInfo& linkTypeInfo(int linkType);

// The code a link type gives ModGlobal.LinkFileExtension (".pag", "TXT", "IPVB", ...); empty for
// types 0 and 22 and for indexes outside 0 to 27.
std::string_view linkTypeCode(int linkType);

// The in-place video list's endings: AVI names first, then WMV, then MOV.
inline constexpr std::string_view kInPlaceVideoEndings = "avi;wmv;mov";

// The movie that stops a Flash activity, which no Flash or video list offers.
inline constexpr std::string_view kStopFlashMovie = "qvr-stopflash.swf";

// Whether a name may go into a link: a plain file name without "|", CR or LF (the separators of
// a hot-link record, which it never escapes).
bool usableInLink(std::string_view name);

// The names of a folder listing (in the folder's order) that a list with these endings offers,
// pass by pass: a name matches by its last three characters, lower-cased, with or without a dot
// before them; names starting with "._" and names no link can hold are left out, and so is the
// stop-flash movie (any case) when asked.
std::vector<std::string> listedNames(const std::vector<std::string>& folderNames,
                                     std::string_view endings, bool withoutStopFlash);

// The names of a folder listing (in the folder's order) whose ending is "." and one of these
// extensions ("avi;wmv;mov"), case ignored, extension by extension; names are left out as above.
std::vector<std::string> namesWithExtensions(const std::vector<std::string>& folderNames,
                                             std::string_view extensions);

// The names of the book folder's files in the order the folder lists them; none when the folder
// is missing.
std::vector<std::string> bookFolderNames();

// The glossary's terms (column 0 of every row, in order) that a link can hold.
std::vector<std::string> glossaryTerms(const std::vector<tools::GlossaryEntry>& glossary);

// What Continue hands back in link-type mode.
struct ContinueInputs {
    std::string typed;        // the text of the type's input
    std::string titleID;      // ModGlobal.TitleID
    int currentPage = 0;      // the internal page shown
    bool answersFull = false; // question A's last answer field is in use
};
// The link text of a type: the input's text as it stands (a check button's result title after
// the book's title ID, with a default title for an empty one); empty for a type without an
// input and for an answer refused because question A has no free answer field.
std::string continueLinkText(int linkType, const ContinueInputs& inputs);

// The answer type, which question A's answer fields limit.
inline constexpr int kAnswerLinkType = 12;

} // namespace authoring
