#pragma once

// In-place box files: the place on a page where a video, a packaged-media or Flash show, or a web
// page plays inside the page. One file per box in the book folder, holding one line without a
// line end, UTF-8: "kind|left|top|width|height|target|", the kind "IPV" (video box, file
// "<target stem>.ipv"), "IPS" (show box, "<target stem>.ips") or "IPW" (web box,
// "p<page><cleaned address>.ipw"). Left, top, width and height are page-canvas pixels before the
// display scale. The one writer (the authoring drawing and the re-draw of a listed box) and the
// one reader (the hot-spot actions).

#include "framework/files/FolderItem.h"
#include "framework/graphics/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

enum class InPlaceKind { Video, Show, Web };

// The name with its last three characters replaced ("lab3.kvs", "swf" gives "lab3.swf").
std::string withLastThree(std::string_view name, std::string_view letters);

// The kind by the target's last four characters, case ignored: ".WMV", ".AVI", ".MOV", ".M4V",
// ".MP4" a video box; ".KVS", ".SWF" a show box; anything else (an empty target too) a web box.
InPlaceKind inPlaceKind(std::string_view target);

// The box file's name: a video or show target with its last three characters replaced by "ipv"
// or "ips"; a web address as "p" + page + the address with "https:///" and then "http:/"
// removed and every "/" made "-", percent-encoded, + ".ipw".
std::string inPlaceBoxFileName(std::string_view target, int page);

// A video box's size by the sizing mode (0 free, 1 snap to 320 x 240 or 640 x 480 when near,
// 2 always 320 x 240, 3 always 640 x 480; others free); show and web boxes keep theirs.
fw::Rect sizedInPlaceBox(InPlaceKind kind, const fw::Rect& drawn, int sizingMode);

// The file's one line.
std::string inPlaceBoxLine(InPlaceKind kind, const fw::Rect& box, std::string_view target);

// A box as planned for a target: its kind, file name, (sized) rectangle and line.
struct InPlaceBoxPlan {
    InPlaceKind kind = InPlaceKind::Web;
    std::string fileName;
    fw::Rect box;
    std::string line;
};
InPlaceBoxPlan planInPlaceBox(std::string_view target, int page, const fw::Rect& drawn,
                              int sizingMode);

enum class BoxWrite {
    Written,  // the file holds the line
    Declined, // it existed and the author chose Cancel: it is unchanged
    Failed,   // it could not be named or written: "Could not write file: " + path was shown
              // (and why, when the write was refused or failed: a link out of the book folder,
              // a full disk)
};
// Asks "Overwrite file?" about a file of the book folder that a new one would replace; true when
// the author answers OK.
bool overwriteAllowed(const fw::FolderItem& file);

// How an existing box file is replaced: after "Overwrite file?" is answered OK (a box drawn on
// the page), or without asking (a box whose row of the hot-link list was edited).
enum class Replace { AfterAsking, WithoutAsking };
// Writes the planned box into the book folder, whole or not at all; an existing file is replaced
// as `replace` says (also when it was locked).
BoxWrite writeInPlaceBoxFile(const std::optional<fw::FolderItem>& bookFolder,
                             const InPlaceBoxPlan& plan, Replace replace = Replace::AfterAsking);

// What a box file holds.
struct InPlaceBox {
    std::string kind; // "IPV", "IPS", "IPW" as written (other text kept as it stands)
    fw::Rect box;
    std::string target;
};
// The first line of a box file ("UTF-8 when valid, else MacRoman"), split at "|"; nothing when
// the file is missing, unreadable or its line has fewer than six fields.
std::optional<InPlaceBox> readInPlaceBoxFile(const fw::FolderItem& file);
// The same of a box file's bytes.
std::optional<InPlaceBox> inPlaceBoxOfText(std::string_view bytes);

// Every line of a box file as the hot-spot actions load it into the working table: fields 1 to 6
// of each line (a field the line does not reach is empty; later ones are dropped). An empty file
// is one row of empty fields. Nothing when the file is missing or unreadable.
using InPlaceBoxRow = std::vector<std::string>;
std::optional<std::vector<InPlaceBoxRow>> readInPlaceBoxRows(const fw::FolderItem& file);
// The same of a box file's bytes.
std::vector<InPlaceBoxRow> inPlaceBoxRowsOfText(std::string_view bytes);

// The box of a working-table row: the numbers its fields 2 to 5 begin with (0 for none).
fw::Rect inPlaceBoxOf(const InPlaceBoxRow& row);

// Why a box file's first row cannot place any box, as a message says it: its box is larger than
// a window can show, or lies beyond any page (book::tooLargeToShow); "" when it can. A box of no
// size is for each kind to judge.
std::string boxPlaceProblem(const InPlaceBoxRow& row);

// Why a show box file's first row cannot place a show, as a message says it: "it names no show"
// (its sixth field is missing or empty), "its box has no size" (a width or height below 1), or
// boxPlaceProblem's words; "" when it can.
std::string showBoxProblem(const InPlaceBoxRow& row);

// What a box file that cannot place its box makes the reader see: `cannot` ("This show cannot
// be played"), then ": its box file " + the file's name + " is damaged (" + problem + ")."
std::string damagedBoxText(const std::string& cannot, const std::string& boxFile,
                           const std::string& problem);

} // namespace media
