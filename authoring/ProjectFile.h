#pragma once

// The author's project file (".tpf") as the hot-link list reads and rewrites it: the project
// options (bookmarks, the default page, the front-matter page count, the last page) and the
// chapter lines "Chap1" to "Chap22", inside the enciphered text whose every other line belongs to
// the book description and passes through untouched.
//
// The rewrite and the loader are functions of text: reading, enciphering and writing the file
// stay apart (readProjectFile, writeProjectFile). The start-up's description reader reads the
// same file (book/BookDescription.h) under the same password and line rules.

#include "book/EncipheredDescription.h"
#include "framework/files/FolderItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

inline constexpr int kProjectChapters = 22;

// ---- The loader -------------------------------------------------------------------------------

struct ProjectChapter {
    std::string title;     // field 2
    std::string firstPage; // field 3, the printed number of the chapter's first page
};

// What a project's text says of the options and chapters; a key that no line gives stays empty,
// and of several lines with one key the last one holds.
struct ProjectValues {
    // The rows of the text as the description readers split it (one per line, "|" fields, one
    // leading control character dropped from each field).
    std::vector<book::DescriptionRow> rows;
    // "ALLOWBOOKMARKS": whether the value reads "TRUE" (any case).
    std::optional<bool> allowBookMarks;
    // "OPENTOPAGE": the value as written, and the page it opens at: its number when 1 or more,
    // else the front-matter page of a roman numeral "i" to "xx", else 1.
    std::optional<std::string> defaultPage;
    std::optional<std::int32_t> openToPage;
    // "FMPAGES" and "LASTPAGE": their numbers (0 when the value holds none).
    std::optional<std::int32_t> fmPages;
    std::optional<std::int32_t> lastPage;
    // "CHAP1" to "CHAP22", by chapter number - 1.
    std::array<std::optional<ProjectChapter>, kProjectChapters> chapters;
};

ProjectValues readProjectText(std::string_view plainText);

// ---- The rewrite ------------------------------------------------------------------------------

// The three number fields of the project options as the author left them.
struct ProjectFields {
    std::string lastPage;
    std::string frontMatter;
    std::string defaultPage;
    bool operator==(const ProjectFields&) const = default;
};
// The fields within their bounds before a rewrite: a front-matter count above the last page
// becomes the last page; a default page that, with the front matter, passes the last page becomes
// the last page less the front matter. Other texts are kept as they are.
ProjectFields boundedProjectFields(ProjectFields fields);

// One row of the chapter table: row r stands for chapter r + 1.
struct ChapterRow {
    bool enabled = false;
    std::string firstPage;
    std::string title;
};

struct ProjectEdit {
    bool allowBookMarks = false;
    std::string frontMatter; // the front-matter count's text
    std::string defaultPage; // the default page's text
    std::vector<ChapterRow> chapters;
    std::int32_t lastPage = 0; // the project's last page (bounds the chapters' first pages)
    std::int32_t fmPages = 0;  // the front-matter count in force before the rewrite
};

struct RewrittenProject {
    std::string text;
    // The front-matter count after the rewrite: the new one when the text has its line, else the
    // one in force before.
    std::int32_t fmPages = 0;
};

// The project's text with the edit applied. Lines are found by their keyword (field 1, case
// ignored, as the readers find them), never by text inside other lines, and every line that is
// not patched keeps its bytes and its line end. Of several lines with one key the readers take the
// last, so every line of a key is patched: whichever holds, it holds the value written.
// - each "AllowBookMarks" line that does not read as the check box becomes "AllowBookMarks|True"
//   or "AllowBookMarks|False"; no line is added;
// - each "FMPages" line becomes "FMPages|" and the trimmed count; each "OpenToPage" line
//   "OpenToPage|" and the default page as typed; no line is added;
// - chapters from the last row to the first: each "Chap<n>" line of an enabled chapter becomes
//   "Chap<n>|title|first page" followed by the fields it had after its first page (the sections
//   of the Contents menu); the title is trimmed and the first page bounded to
//   1 .. lastPage - fmPages. An enabled chapter without a line gets one after the marker line
//   "LastKeyTermChapter|0" (new lines in descending chapter order); a text without the marker,
//   or whose marker has no line end, gets none. A chapter that is not enabled loses each line
//   whose first three fields read like its chapter line, line end and all (a last line without a
//   line end stays).
// Values lose "|", CR and LF, which would add fields or lines. The rewrite reaches its result at
// once: applied to its own result with the same edit it changes nothing, and a text that already
// reads as the edit writes it comes back byte for byte.
RewrittenProject rewriteProjectText(std::string_view plainText, const ProjectEdit& edit);

// ---- The file ---------------------------------------------------------------------------------

enum class ProjectFileRead { Read, Missing, Unreadable };

struct ProjectFileText {
    ProjectFileRead outcome = ProjectFileRead::Missing;
    book::EncipheredText text; // when Read
};

// Reads and deciphers the project file under the password of its name (`fileName`, the name the
// start-up read it by). Missing: nothing stands at the path; Unreadable: it is no regular file,
// cannot be read, or does not decipher.
ProjectFileText readProjectFile(const std::optional<fw::FolderItem>& file,
                                const std::string& fileName);

// Enciphers the plain text under the same password (and the salt of the file read, so the key
// is not derived again) and replaces the file with it in one step. False, with the file left as
// it was and `why` set to one sentence saying why, when the folder cannot be written, the file is
// no regular file (a link out of its folder, a device) or anything fails.
bool writeProjectFile(const fw::FolderItem& file, const std::string& fileName,
                      std::string_view plainText, std::string_view earlierEnvelope,
                      std::string& why);

} // namespace authoring
