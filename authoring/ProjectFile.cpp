#include "authoring/ProjectFile.h"

#include "book/BookFolders.h"
#include "book/DescriptionNumbers.h"
#include "book/ReaderText.h"
#include "framework/AtomicFile.h"
#include "framework/PasswordCipher.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"

#include <algorithm>

namespace authoring {

namespace {

// ---- Lines as the text holds them ---------------------------------------------------------

// A line and the line end that follows it ("\r\n", "\r", "\n"; "" for a last line without one).
struct TextLine {
    std::string text;
    std::string end;
};

constexpr std::string_view kLineEnd = "\r\n";

// The lines of a text, split where the readers split it (CR, LF or CR LF); joined again they
// give the text byte for byte.
std::vector<TextLine> linesOf(std::string_view text) {
    std::vector<TextLine> lines;
    TextLine line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line.text += c;
            continue;
        }
        line.end = c;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line.end += '\n';
            ++i;
        }
        lines.push_back(std::move(line));
        line = {};
    }
    if (!line.text.empty() || lines.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string joined(const std::vector<TextLine>& lines) {
    std::string text;
    for (const TextLine& line : lines)
        text += line.text + line.end;
    return text;
}

// The fields of one line as the readers see them.
book::DescriptionRow fieldsOf(const std::string& line) {
    return book::splitEncipheredRows(line).front();
}

std::string keywordOf(const std::string& line) {
    return book::upperKey(fieldsOf(line).front());
}

// The first line whose keyword is `key` (upper case); lines.size() when none is.
std::size_t firstWithKey(const std::vector<TextLine>& lines, std::string_view key) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (keywordOf(lines[i].text) == key)
            return i;
    }
    return lines.size();
}

// Replaces the first line of the key, and every line that reads exactly like it, by `with`.
// False when no line has the key.
bool replaceKeyLine(std::vector<TextLine>& lines, std::string_view key, const std::string& with) {
    const std::size_t first = firstWithKey(lines, key);
    if (first == lines.size())
        return false;
    const std::string old = lines[first].text;
    for (TextLine& line : lines) {
        if (fw::EqualsNoCase(line.text, old))
            line.text = with;
    }
    return true;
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
    const book::DescriptionRow fields = fieldsOf(line.text);
    return !line.end.empty() && fields.size() == 2 &&
           book::upperKey(fields[0]) == "LASTKEYTERMCHAPTER" && fields[1] == "0";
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
        const book::DescriptionRow fields = fieldsOf(line.text);
        if (book::upperKey(fields[0]) != "ALLOWBOOKMARKS")
            continue;
        const bool on = fields.size() > 1 && book::switchOn(fields[1]);
        if (on != allow) {
            line.text = allow ? "AllowBookMarks|True" : "AllowBookMarks|False";
            return;
        }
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
        if (chapter.enabled) {
            const std::size_t first = firstWithKey(lines, "CHAP" + number);
            if (first == lines.size()) {
                added.push_back({line, std::string(kLineEnd)});
                continue;
            }
            const std::string old = lines[first].text;
            const std::string rewritten = line + fieldsAfterThird(old);
            for (TextLine& each : lines) {
                if (fw::EqualsNoCase(each.text, old))
                    each.text = rewritten;
            }
            continue;
        }
        std::erase_if(lines, [&line](const TextLine& each) {
            return !each.end.empty() && (fw::EqualsNoCase(each.text, line) ||
                                         fw::StartsWithNoCase(each.text, line + "|"));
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
    values.rows = book::splitEncipheredRows(book::normaliseLineEnds(plainText, "\r"));
    for (const book::DescriptionRow& row : values.rows) {
        const std::string key = book::upperKey(row[0]);
        const std::string value = row.size() > 1 ? row[1] : std::string();
        if (key == "ALLOWBOOKMARKS") {
            values.allowBookMarks = book::switchOn(value);
        } else if (key == "OPENTOPAGE") {
            const std::int32_t number = book::numberInCell(value);
            values.defaultPage = value;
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
                    ProjectChapter{value, row.size() > 2 ? row[2] : std::string()};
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
    if (replaceKeyLine(lines, "FMPAGES", "FMPages|" + frontMatter))
        result.fmPages = book::numberInCell(frontMatter);
    replaceKeyLine(lines, "OPENTOPAGE", "OpenToPage|" + fieldValue(edit.defaultPage));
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
