/*
 * Names, composes, writes and reads back the one-line files that place media in a box on a book
 * page. For writing, planInPlaceBox settles the kind from the target first, since the name, the
 * sizing and the line all depend on it, and writeInPlaceBoxFile puts the finished plan on disk.
 * For reading, files and raw bytes alike are split into lines and go through the same two helpers,
 * one for the first line and one for all rows. Rows stay text until inPlaceBoxOf or a problem
 * check turns fields 2 to 5 into numbers.
 */
#include "media/InPlaceBoxFile.h"

#include "book/BookFolders.h"
#include "book/OverlayPlacement.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <array>

namespace media {

namespace {

// The dot is one of the four characters: "clip.mp4" gives ".MP4", while a name that ends in "mp4"
// without a dot does not count as a video.
std::string lastFourUpper(std::string_view target) {
    return fw::Uppercase(fw::Right(target, 4));
}

// "Could not write file: " + path (and why, on the next line, when that is known), and nothing
// written.
BoxWrite failed(const std::string& path, const std::string& why = {}) {
    // The message is shown here, so a caller that gets Failed has nothing left to report.
    fw::MsgBox("Could not write file: " + fw::shownName(path) +
               (why.empty() ? why : fw::EndOfLine() + why));
    return BoxWrite::Failed;
}

// Both ends are excluded: for 300 and 340 the values 301 to 339 pass.
bool between(int value, int low, int high) {
    return value > low && value < high;
}

} // namespace

// The dot survives because just three characters are cut. inPlaceBoxFileName calls this only after
// the kind has proved a dot and three letters.
std::string withLastThree(std::string_view name, std::string_view letters) {
    return fw::Left(name, fw::Len(name) - 3) + std::string(letters);
}

InPlaceKind inPlaceKind(std::string_view target) {
    // Kept in capitals because they are compared with an ending already made upper case.
    static constexpr std::array<std::string_view, 5> kVideo = {".WMV", ".AVI", ".MOV", ".M4V",
                                                               ".MP4"};
    const std::string ending = lastFourUpper(target);
    for (std::string_view video : kVideo) {
        if (ending == video)
            return InPlaceKind::Video;
    }
    if (ending == ".KVS" || ending == ".SWF")
        return InPlaceKind::Show;
    return InPlaceKind::Web;
}

std::string inPlaceBoxFileName(std::string_view target, int page) {
    switch (inPlaceKind(target)) {
    case InPlaceKind::Video:
        return withLastThree(target, "ipv");
    case InPlaceKind::Show:
        return withLastThree(target, "ips");
    case InPlaceKind::Web:
        break;
    }
    std::string cleaned = fw::ReplaceAll(target, "https:///", "");
    cleaned = fw::ReplaceAll(cleaned, "http:/", "");
    cleaned = fw::ReplaceAll(cleaned, "/", "-");
    std::string name = "p";
    // The page number gives the same address a box file of its own on each page. Video and show
    // names carry no page, so one clip has one box file.
    name += fw::Str(page);
    name += fw::EncodeURLComponent(cleaned);
    name += ".ipw";
    return name;
}

fw::Rect sizedInPlaceBox(InPlaceKind kind, const fw::Rect& drawn, int sizingMode) {
    if (kind != InPlaceKind::Video)
        return drawn;
    fw::Rect box = drawn;
    const auto setSize = [&box](int width, int height) {
        box.width = width;
        box.height = height;
    };
    switch (sizingMode) {
    // A drawn 310 x 250 becomes 320 x 240, but 310 x 270 stays as drawn, since both sides must be
    // near. A box snapped to the small size cannot also pass the second test. Left and top are
    // never moved.
    case 1:
        if (between(box.width, 300, 340) && between(box.height, 220, 260))
            setSize(320, 240);
        if (between(box.width, 620, 660) && between(box.height, 460, 500))
            setSize(640, 480);
        break;
    case 2:
        setSize(320, 240);
        break;
    case 3:
        setSize(640, 480);
        break;
    default:
        break;
    }
    return box;
}

std::string inPlaceBoxLine(InPlaceKind kind, const fw::Rect& box, std::string_view target) {
    const char* code = kind == InPlaceKind::Video  ? "IPV"
                       : kind == InPlaceKind::Show ? "IPS"
                                                   : "IPW";
    // A video box at 10, 20 of 320 x 240 for "clip.mov" gives "IPV|10|20|320|240|clip.mov|". The
    // target comes sixth, where the readers look for it.
    return std::string(code) + "|" + fw::Str(box.left) + "|" + fw::Str(box.top) + "|" +
           fw::Str(box.width) + "|" + fw::Str(box.height) + "|" + std::string(target) + "|";
}

InPlaceBoxPlan planInPlaceBox(std::string_view target, int page, const fw::Rect& drawn,
                              int sizingMode) {
    InPlaceBoxPlan plan;
    plan.kind = inPlaceKind(target);
    plan.fileName = inPlaceBoxFileName(target, page);
    // Sized before the line is composed, so that the file holds the snapped size and not the drawn
    // one.
    plan.box = sizedInPlaceBox(plan.kind, drawn, sizingMode);
    plan.line = inPlaceBoxLine(plan.kind, plan.box, target);
    return plan;
}

bool overwriteAllowed(const fw::FolderItem& file) {
    const std::string question = "File exists: " + fw::shownName(file.absolutePath()) +
                                 fw::EndOfLine() +
                                 "Click OK to overwrite the file or Cancel to abort.";
    return fw::MsgBox(question, 17, "Overwrite file?") == fw::kAnswerOK;
}

BoxWrite writeInPlaceBoxFile(const std::optional<fw::FolderItem>& bookFolder,
                             const InPlaceBoxPlan& plan, Replace replace) {
    // Put together as text first, so that a failure can name the file even when there is no book
    // folder to ask for it.
    const std::string path =
        (bookFolder ? bookFolder->absolutePath() + "/" : std::string()) + plan.fileName;
    const std::optional<fw::FolderItem> file =
        bookFolder ? bookFolder->child(plan.fileName) : std::nullopt;
    // A file can exist here only if there is a book folder, so the first test also guards the use
    // of bookFolder in the second.
    if (!file || !bookFolder->isWriteable())
        return failed(path);
    // Anything but a regular file in its place (a link out of the book folder) is left alone,
    // its lock included.
    if (const std::string refused = fw::replacementRefusalSentence(file->absolutePath());
        !refused.empty())
        return failed(file->absolutePath(), refused);
    const bool existed = file->exists();
    // Asked after the refusals above, so the author is not troubled about a file that could not be
    // replaced anyway.
    if (existed && replace == Replace::AfterAsking && !overwriteAllowed(*file))
        return BoxWrite::Declined;
    // The lock comes off only once the replacement is settled, and its old state is remembered so
    // that a failed write can put it back.
    const bool wasLocked = existed && file->isLocked();
    if (wasLocked)
        file->setLocked(false);
    // The new line replaces the file in one step: a failed write leaves the old file as it was.
    std::unique_ptr<fw::TextOutputStream> out = file->createTextFile();
    bool written = false;
    if (out) {
        out->setEncoding(fw::Encoding::UTF8);
        out->write(plan.line);
        // The answer of close decides, not the call to write: until it succeeds the line does not
        // count as written.
        written = out->close();
    }
    if (!written) {
        // Read before the lock is put back, since another file operation could change the last
        // error.
        const std::string why = fw::lastWriteError();
        if (wasLocked)
            file->setLocked(true);
        return failed(file->absolutePath(), why);
    }
    return BoxWrite::Written;
}

namespace {

std::vector<std::string> boxLines(std::string_view bytes) {
    return book::linesOf(std::string(bytes), fw::Encoding::UTF8OrMacRoman);
}

std::optional<InPlaceBox> boxOfLine(const std::string& line) {
    // The closing "|" makes a seventh, empty field, so a line written here counts seven; one
    // without that bar counts six and is accepted too.
    if (fw::CountFields(line, "|") < 6)
        return std::nullopt;
    const auto number = [&line](int n) {
        return book::wholePixels(fw::Val(fw::NthField(line, "|", n)));
    };
    return InPlaceBox{fw::NthField(line, "|", 1),
                      {number(2), number(3), number(4), number(5)},
                      fw::NthField(line, "|", 6)};
}

std::vector<InPlaceBoxRow> rowsOfLines(const std::vector<std::string>& lines) {
    std::vector<InPlaceBoxRow> rows;
    for (const std::string& line : lines) {
        InPlaceBoxRow& row = rows.emplace_back();
        // Fields count from 1 and the row from 0, so the target lands in row[5]. A short line
        // still yields six cells, which lets callers read row[5] without a size check.
        for (int n = 1; n <= 6; ++n)
            row.push_back(fw::NthField(line, "|", n));
    }
    return rows;
}

} // namespace

std::optional<InPlaceBox> inPlaceBoxOfText(std::string_view bytes) {
    // Empty bytes count as one empty line, so front() has a line to give; with too few fields, it
    // yields no box.
    return boxOfLine(boxLines(bytes).front());
}

std::vector<InPlaceBoxRow> inPlaceBoxRowsOfText(std::string_view bytes) {
    return rowsOfLines(boxLines(bytes));
}

std::optional<InPlaceBox> readInPlaceBoxFile(const fw::FolderItem& file) {
    const auto lines = book::readLines(file, fw::Encoding::UTF8OrMacRoman);
    return lines ? boxOfLine(lines->front()) : std::nullopt;
}

std::optional<std::vector<InPlaceBoxRow>> readInPlaceBoxRows(const fw::FolderItem& file) {
    const auto lines = book::readLines(file, fw::Encoding::UTF8OrMacRoman);
    if (!lines)
        return std::nullopt;
    return rowsOfLines(*lines);
}

namespace {

// The numbers a row's fields 2 to 5 begin with (0 for none), as they stand.
book::RecordRect rectOfRow(const InPlaceBoxRow& row) {
    // Columns count from 0 here, so 1 to 4 are left, top, width and height. The guard is for rows
    // built elsewhere with fewer cells.
    const auto number = [&row](std::size_t column) {
        return column < row.size() ? fw::Val(row[column]) : 0.0;
    };
    return {number(1), number(2), number(3), number(4)};
}

} // namespace

fw::Rect inPlaceBoxOf(const InPlaceBoxRow& row) {
    const book::RecordRect r = rectOfRow(row);
    return {book::wholePixels(r.left), book::wholePixels(r.top), book::wholePixels(r.width),
            book::wholePixels(r.height)};
}

std::string boxPlaceProblem(const InPlaceBoxRow& row) {
    // Judges the numbers before wholePixels has turned them into pixels, so the check sees the
    // sizes the file really states.
    return book::tooLargeToShow(rectOfRow(row));
}

std::string showBoxProblem(const InPlaceBoxRow& row) {
    // The first test that fails supplies the wording: the target, then the size, then the place.
    if (row.size() < 6 || row[5].empty())
        return "it names no show";
    const fw::Rect box = inPlaceBoxOf(row);
    if (box.width < 1 || box.height < 1)
        return "its box has no size";
    return boxPlaceProblem(row);
}

std::string damagedBoxText(const std::string& cannot, const std::string& boxFile,
                           const std::string& problem) {
    return cannot + ": its box file " + fw::shownName(boxFile) + " is damaged (" + problem + ").";
}

} // namespace media
