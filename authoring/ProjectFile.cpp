#include "authoring/ProjectFile.h"

#include "book/BookFolders.h"
#include "book/DescriptionNumbers.h"
#include "book/ReaderText.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

#include <algorithm>

namespace authoring {

namespace {

// ---- Lines as the text holds them ---------------------------------------------------------

// The longest keyword a project's lines are read or rewritten by.
constexpr std::size_t kLongestKeyword = std::string_view("LASTKEYTERMCHAPTER").size();

// The first field of a line as the readers see it (a leading control character dropped),
// upper-cased: the line's keyword ("" for a field too long to be any).
std::string keywordOf(std::string_view line) {
    std::string_view key = line.substr(0, line.find('|'));
    if (!key.empty() && static_cast<unsigned char>(key.front()) < 0x20)
        key.remove_prefix(1);
    return book::upperKey(key, kLongestKeyword);
}

// A line and the line end that follows it ("\r\n", "\r", "\n"; "" for a last line without one),
// with its keyword, which changes with its text only through setText.
struct TextLine {
    TextLine(std::string_view text, std::string_view end)
        : text(text), end(end), key(keywordOf(text)) {}
    void setText(std::string newText) {
        text = std::move(newText);
        key = keywordOf(text);
    }
    std::string text;
    std::string end;
    std::string key;
};

constexpr std::string_view kLineEnd = "\r\n";

// The lines of a text, split where the readers split it (CR, LF or CR LF); joined again they
// give the text byte for byte.
std::vector<TextLine> linesOf(std::string_view text) {
    std::vector<TextLine> lines;
    book::LineEndFinder lineEnds(text);
    std::size_t from = 0;
    for (std::size_t at = lineEnds.next(from); at != std::string_view::npos;
         at = lineEnds.next(from)) {
        const std::size_t endLength = lineEnds.lengthAt(at);
        lines.emplace_back(text.substr(from, at - from), text.substr(at, endLength));
        from = at + endLength;
    }
    if (from < text.size() || lines.empty())
        lines.emplace_back(text.substr(from), "");
    return lines;
}

std::string joined(const std::vector<TextLine>& lines) {
    std::size_t size = 0;
    for (const TextLine& line : lines)
        size += line.text.size() + line.end.size();
    std::string text;
    text.reserve(size);
    for (const TextLine& line : lines)
        text.append(line.text).append(line.end);
    return text;
}

// The fields of one line as the readers see them.
book::DescriptionRow fieldsOf(const std::string& line) {
    return book::descriptionRowOf(line);
}

// Gives every line of the key (upper case) the text `with`, so that whichever of them a reader
// takes, it reads the value written. False when no line has the key.
bool replaceKeyLines(std::vector<TextLine>& lines, std::string_view key, const std::string& with) {
    bool found = false;
    for (TextLine& line : lines) {
        if (line.key != key)
            continue;
        found = true;
        if (line.text != with)
            line.setText(with);
    }
    return found;
}

// A value as a field of a line: no field separator, no line break.
std::string fieldValue(std::string_view value) {
    return book::withoutCharacters(value, "|\r\n");
}

// Everything of a line after its first three fields ("" when it has no more), with the "|"
// that leads it.
std::string fieldsAfterThird(const std::string& line) {
    std::size_t at = 0;
    for (int separators = 0; separators < 3; ++separators) {
        at = line.find('|', at);
        if (at == std::string::npos)
            return "";
        ++at;
    }
    return line.substr(at - 1);
}

bool isMarkerLine(const TextLine& line) {
    if (line.end.empty() || line.key != "LASTKEYTERMCHAPTER")
        return false;
    const book::DescriptionRow fields = fieldsOf(line.text);
    return fields.size() == 2 && fields[1] == "0";
}

// The first page a chapter line is written with: at least 1, then at most the body's last page.
std::int64_t boundedFirstPage(const std::string& text, std::int64_t bodyPages) {
    std::int64_t page = book::numberInCell(text);
    if (page < 1)
        page = 1;
    if (page > bodyPages)
        page = bodyPages;
    return page;
}

void patchBookmarks(std::vector<TextLine>& lines, bool allow) {
    for (TextLine& line : lines) {
        if (line.key != "ALLOWBOOKMARKS")
            continue;
        const book::DescriptionRow fields = fieldsOf(line.text);
        const bool on = fields.size() > 1 && book::switchOn(fields[1]);
        if (on != allow)
            line.setText(allow ? "AllowBookMarks|True" : "AllowBookMarks|False");
    }
}

void patchChapters(std::vector<TextLine>& lines, const std::vector<ChapterRow>& chapters,
                   std::int64_t bodyPages) {
    const int rows = std::min(static_cast<int>(chapters.size()), kProjectChapters);
    std::vector<TextLine> added;
    for (int row = rows - 1; row >= 0; --row) {
        const ChapterRow& chapter = chapters[static_cast<std::size_t>(row)];
        const std::string number = std::to_string(row + 1);
        const std::string line = "Chap" + number + "|" + fw::Trim(fieldValue(chapter.title)) + "|" +
                                 std::to_string(boundedFirstPage(chapter.firstPage, bodyPages));
        // Only a line keyed "CHAP" and the number reads like a chapter line of that number
        // ignoring case: no other character folds to a letter of "Chap" or a digit.
        const std::string key = "CHAP" + number;
        if (chapter.enabled) {
            // Each line of the chapter keeps the fields it had after its first page.
            bool found = false;
            for (TextLine& each : lines) {
                if (each.key != key)
                    continue;
                found = true;
                std::string rewritten = line + fieldsAfterThird(each.text);
                if (rewritten != each.text)
                    each.setText(std::move(rewritten));
            }
            if (!found)
                added.emplace_back(line, kLineEnd);
            continue;
        }
        const std::string withFields = line + "|";
        std::erase_if(lines, [&](const TextLine& each) {
            return !each.end.empty() && each.key == key &&
                   (fw::EqualsNoCase(each.text, line) ||
                    fw::StartsWithNoCase(each.text, withFields));
        });
    }
    if (added.empty())
        return;
    const auto marker = std::find_if(lines.begin(), lines.end(), isMarkerLine);
    if (marker != lines.end())
        lines.insert(marker + 1, added.begin(), added.end());
}

} // namespace

// ---- The loader -------------------------------------------------------------------------------

ProjectValues readProjectText(std::string_view plainText) {
    ProjectValues values;
    values.rows = book::rowsAtEveryLineEnd(plainText);
    for (const book::DescriptionRow& row : values.rows) {
        const std::string key = book::upperKey(row[0], kLongestKeyword);
        const std::string_view value = row.size() > 1 ? std::string_view(row[1]) : "";
        if (key == "ALLOWBOOKMARKS") {
            values.allowBookMarks = book::switchOn(value);
        } else if (key == "OPENTOPAGE") {
            const std::int32_t number = book::numberInCell(value);
            values.defaultPage = std::string(value);
            values.openToPage = number >= 1 ? number : book::frontMatterOpeningPage(value);
        } else if (key == "FMPAGES") {
            values.fmPages = book::numberInCell(value);
        } else if (key == "LASTPAGE") {
            values.lastPage = book::numberInCell(value);
        } else if (key.starts_with("CHAP")) {
            const std::string digits = key.substr(4);
            const std::int32_t n = book::numberInCell(digits);
            if (n >= 1 && n <= kProjectChapters && digits == std::to_string(n))
                values.chapters[static_cast<std::size_t>(n - 1)] =
                    ProjectChapter{std::string(value), row.size() > 2 ? row[2] : std::string()};
        }
    }
    return values;
}

// ---- The rewrite ------------------------------------------------------------------------------

ProjectFields boundedProjectFields(ProjectFields fields) {
    const double lastPage = fw::Val(fields.lastPage);
    if (lastPage < fw::Val(fields.frontMatter))
        fields.frontMatter = fields.lastPage;
    const double frontMatter = fw::Val(fields.frontMatter);
    if (lastPage < fw::Val(fields.defaultPage) + frontMatter)
        fields.defaultPage = fw::Str(lastPage - frontMatter);
    return fields;
}

RewrittenProject rewriteProjectText(std::string_view plainText, const ProjectEdit& edit) {
    std::vector<TextLine> lines = linesOf(plainText);
    RewrittenProject result;
    result.fmPages = edit.fmPages;
    patchBookmarks(lines, edit.allowBookMarks);
    const std::string frontMatter = fw::Trim(fieldValue(edit.frontMatter));
    if (replaceKeyLines(lines, "FMPAGES", "FMPages|" + frontMatter))
        result.fmPages = book::numberInCell(frontMatter);
    replaceKeyLines(lines, "OPENTOPAGE", "OpenToPage|" + fieldValue(edit.defaultPage));
    patchChapters(lines, edit.chapters, static_cast<std::int64_t>(edit.lastPage) - result.fmPages);
    result.text = joined(lines);
    return result;
}

// ---- The file ---------------------------------------------------------------------------------

ProjectFileText readProjectFile(const std::optional<fw::FolderItem>& file,
                                const std::string& fileName) {
    ProjectFileText read;
    if (!file || !file->exists())
        return read;
    auto text = book::readEncipheredFile(*file, book::projectPassword(fileName));
    if (!text) {
        read.outcome = ProjectFileRead::Unreadable;
        return read;
    }
    read.outcome = ProjectFileRead::Read;
    read.text = std::move(*text);
    return read;
}

bool writeProjectFile(const fw::FolderItem& file, const std::string& fileName,
                      std::string_view plainText, std::string_view earlierEnvelope,
                      std::string& why) {
    const auto folder = file.parent();
    if (!folder || !folder->isDirectory() || !folder->isWriteable()) {
        why = (folder ? folder->absolutePath() : file.absolutePath()) + " cannot be written.";
        return false;
    }
    const fw::CipherResult envelope =
        fw::EncryptToEnvelopeLike(plainText, book::projectPassword(fileName), earlierEnvelope);
    if (!envelope.ok) {
        why = "The project could not be enciphered: " + envelope.error;
        return false;
    }
    if (!fw::writeTextFile(file.absolutePath(), envelope.data, fw::Encoding::UTF8)) {
        why = fw::lastWriteError();
        return false;
    }
    return true;
}

} // namespace authoring
