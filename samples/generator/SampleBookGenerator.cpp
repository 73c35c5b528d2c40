#include "samples/generator/SampleBookGenerator.h"

#include "samples/generator/BookPasswords.h"
#include "samples/generator/PageRenderer.h"
#include "samples/generator/SampleMedia.h"
#include "samples/generator/SampleMovies.h"
#include "samples/generator/ToolbarPictures.h"

#include "app/ModGlobal.h"
#include "book/BulkPageFile.h"
#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <map>
#include <set>

namespace samplebook {

namespace {

constexpr std::string_view kPlainSuffix = ".plain";
constexpr std::string_view kPageMarker = "%----------------------- Page ";
constexpr std::string_view kPageMarkerEnd = " -----------------------";

fw::FolderItem folderAt(const std::string& path) {
    const auto item = fw::FolderItem::fromAbsolutePath(path);
    if (!item)
        throw SourceError("not an absolute path: " + path);
    return *item;
}

fw::FolderItem childOf(const fw::FolderItem& folder, std::string_view name) {
    const auto item = folder.child(name);
    if (!item)
        throw SourceError("not a plain file name: " + std::string(name));
    return *item;
}

std::string readFile(const fw::FolderItem& file) {
    std::string bytes;
    if (!fw::readTextFile(file.absolutePath(), fw::Encoding::None, bytes))
        throw SourceError("cannot read " + file.absolutePath());
    return bytes;
}

// The folder, and any missing folder above it.
void makeFolder(const fw::FolderItem& folder) {
    if (folder.isDirectory())
        return;
    if (const auto parent = folder.parent())
        makeFolder(*parent);
    if (!folder.createAsFolder())
        throw SourceError("cannot create the folder " + folder.absolutePath());
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Whether a bank is one of the enciphered ones (midterm, final); the others are scrambled.
bool isEncipheredBank(std::string_view name) {
    return fw::StartsWithNoCase(name, "midterm.") || fw::StartsWithNoCase(name, "final.");
}

// Whether a bank is one the tool bar's test buttons open in the test window (a chapter test,
// the midterm, the final); the others (chapter quizzes, pre-tests) open in the quiz window.
bool isTestBank(std::string_view name) {
    return fw::StartsWithNoCase(name, "chapt") || isEncipheredBank(name);
}

// Removes the file at `relative` below `root` when it is there.
void removeIfPresent(const fw::FolderItem& root, const std::string& relative) {
    const auto item = fw::FolderItem::fromAbsolutePath(root.absolutePath() + "/" + relative);
    if (item && item->exists() && !item->isDirectory() && !item->remove())
        throw SourceError("cannot remove " + item->absolutePath());
}

// A quiz bank in the project layout, which a book opened from its project file reads: the title
// line, then the first question line at once (the header between them dropped).
std::string projectLayoutBank(const std::string& bank, const std::string& name) {
    const std::size_t titleEnd = bank.find("\r\n");
    const std::size_t firstSeparator = bank.find("|\r\n|");
    if (titleEnd == std::string::npos || firstSeparator == std::string::npos ||
        firstSeparator < titleEnd)
        throw SourceError(name + ": a bank is a title line, a header ending in \"|\" and records");
    return bank.substr(0, titleEnd + 2) + bank.substr(firstSeparator + 3);
}

// The number of a page's own hot-link file ("page12.dat"), or 0 for another name.
int hotLinkFilePage(std::string_view name) {
    if (!fw::StartsWithNoCase(name, "page") || !endsWith(name, ".dat") || name.size() <= 8)
        return 0;
    const std::string_view digits = name.substr(4, name.size() - 8);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<int>(fw::ValInt(digits));
}

// The bulk hot-link file of the pages' own files, in page order: each page's section headed by
// its file name and closed by an empty line.
std::string bulkHotLinkText(const std::map<int, std::pair<std::string, std::string>>& pages) {
    std::string text;
    for (const auto& [number, file] : pages) {
        const auto& [name, bytes] = file;
        if (!endsWith(bytes, "\r\n") || bytes.find("\r\n\r\n") != std::string::npos)
            throw SourceError(name + ": its records must end in CR LF, with no empty line");
        text += name + "\r\n" + bytes + "\r\n";
    }
    return text;
}

// The files of the application folder, made in memory first and written only when all of them
// could be made, so a fault in the sources leaves the folder as it was.
class BookFiles {
public:
    void text(std::string relative, std::string bytes) {
        files_.emplace_back(std::move(relative), std::move(bytes));
    }

    void picture(std::string relative, const fw::Picture& picture) {
        std::string png = picture.pngBytes();
        if (png.empty())
            throw SourceError("cannot make the picture " + relative);
        text(std::move(relative), std::move(png));
    }

    void enciphered(std::string relative, std::string_view plain, const std::string& password) {
        fw::CipherResult result = fw::EncryptToEnvelopeReproducible(plain, password);
        if (!result.ok)
            throw SourceError("cannot encipher " + relative + ": " + result.error);
        text(std::move(relative), std::move(result.data));
    }

    // Writes every file below `root` (each one whole, or not at all); returns their paths.
    std::vector<std::string> writeTo(const fw::FolderItem& root) const {
        std::vector<std::string> written;
        for (const auto& [relative, bytes] : files_) {
            fw::FolderItem item = root;
            for (const std::string& part : fw::Split(relative, "/")) {
                makeFolder(item);
                item = childOf(item, part);
            }
            if (!fw::writeTextFile(item.absolutePath(), bytes, fw::Encoding::None))
                throw SourceError("cannot write " + item.absolutePath());
            written.push_back(relative);
        }
        return written;
    }

    // Adds the files of `more`.
    void add(const BookFiles& more) {
        files_.insert(files_.end(), more.files_.begin(), more.files_.end());
    }

    // The files made so far, but those named.
    BookFiles without(const std::set<std::string>& names) const {
        BookFiles kept;
        for (const auto& file : files_) {
            if (!names.contains(file.first))
                kept.files_.push_back(file);
        }
        return kept;
    }

private:
    std::vector<std::pair<std::string, std::string>> files_;
};

// pages/pageN.txt in page order, numbered without gaps from 1.
std::vector<PageSource> readPages(const fw::FolderItem& pagesFolder) {
    std::map<int, fw::FolderItem> files;
    for (const fw::FolderItem& item : pagesFolder.items()) {
        const std::string name = item.name();
        if (!fw::StartsWithNoCase(name, "page") || !endsWith(name, ".txt"))
            continue;
        const std::string digits = name.substr(4, name.size() - 8);
        if (digits.empty() || digits.size() > 4 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            throw SourceError("pages/" + name + ": page sources are named pageNN.txt");
        files.emplace(static_cast<int>(fw::ValInt(digits)), item);
    }
    std::vector<PageSource> pages;
    int expected = 1;
    for (const auto& [number, item] : files) {
        if (number != expected)
            throw SourceError("pages/: page " + std::to_string(expected) + " has no source");
        PageSource page = parsePageSource(readFile(item), "pages/" + item.name());
        page.number = number;
        pages.push_back(std::move(page));
        ++expected;
    }
    return pages;
}

// The book folder's name: the first Tab field of the title list's first line.
std::string bookFolderName(const std::string& titles) {
    const std::vector<std::string> lines = splitLines(titles);
    const std::string folder = lines.empty() ? "" : fw::NthField(lines.front(), "\t", 1);
    if (!fw::isPlainName(folder))
        throw SourceError("app/titles.dat: the first field must name the book folder");
    return folder;
}

// The project form: the book's files, its own title list, the enciphered project file named by
// that list (the book folder's name + ".tpf"), and the process button's pictures.
BookFiles projectFiles(BookFiles files, const fw::FolderItem& projectSource,
                       const std::string& folder, const BookFonts& fonts) {
    const std::string titles = readFile(childOf(projectSource, "titles.dat"));
    const std::vector<std::string> lines = splitLines(titles);
    const std::string projectFile = lines.empty() ? "" : fw::NthField(lines.front(), "\t", 1);
    if (projectFile != folder + ".tpf")
        throw SourceError("project/titles.dat: the first field must be " + folder + ".tpf");
    files.text("titles.dat", titles);
    files.enciphered(projectFile, readFile(childOf(projectSource, projectFile + ".plain")),
                     book::projectPassword(projectFile));
    for (const ToolbarPicture& picture :
         parseToolbarList(readFile(childOf(projectSource, "toolbar.txt")), "project/toolbar.txt"))
        files.picture(folder + "/" + picture.fileName, renderToolbarPicture(picture, fonts));
    return files;
}

} // namespace

std::string buildSearchIndex(const std::vector<DescriptionRow>& description,
                             const std::vector<PageSource>& pages) {
    const int fmPages = static_cast<int>(fw::ValInt(descriptionValue(description, "FMPAGES")));
    std::vector<std::string> lines = {descriptionValue(description, "TITLE") +
                                      " -- search index (" +
                                      descriptionValue(description, "TITLEID") + ")"};
    for (const PageSource& page : pages) {
        if (page.number <= fmPages)
            continue;
        const std::string printed = std::to_string(page.number - fmPages);
        if (page.folio != printed)
            throw SourceError(page.fileName + ": body page " + printed + " has the folio \"" +
                              page.folio + "\"");
        lines.push_back(std::string(kPageMarker) + printed + std::string(kPageMarkerEnd));
        for (const PageBlock& block : page.blocks)
            lines.push_back(block.kind == PageBlock::Kind::Figure ? "Figure: " + block.text
                                                                  : plainText(block.text));
        for (const LinkBox& link : page.links)
            lines.push_back(link.label);
    }
    return fw::Join(lines, "\r\n") + "\r\n";
}

std::vector<std::string> generateSampleBook(const GeneratorOptions& options) {
    const fw::FolderItem source = folderAt(options.sourceFolder);
    const fw::FolderItem appSource = childOf(source, "app");
    const fw::FolderItem output = folderAt(options.outputFolder);

    const std::string folder = bookFolderName(readFile(childOf(appSource, "titles.dat")));
    const std::string descriptionText = readFile(childOf(appSource, folder + ".dat"));
    const std::vector<DescriptionRow> description = parseDescription(descriptionText);
    const int lastPage = static_cast<int>(fw::ValInt(descriptionValue(description, "LASTPAGE")));
    const bool coverCounts =
        fw::EqualsNoCase(descriptionValue(description, "FIRSTPAGEISCOVER"), "TRUE");
    const std::string extension = descriptionValue(description, "PAGEFILEEXTENSION");

    const std::vector<PageSource> pages = readPages(childOf(source, "pages"));
    const int expectedPages = lastPage - (coverCounts ? 1 : 0);
    if (static_cast<int>(pages.size()) != expectedPages)
        throw SourceError("pages/: " + std::to_string(pages.size()) +
                          " page sources, but LASTPAGE " + std::to_string(lastPage) +
                          " calls for " + std::to_string(expectedPages));
    const PageSource cover = parsePageSource(
        readFile(childOf(childOf(source, "pages"), "cover.txt")), "pages/cover.txt");
    const std::vector<ToolbarPicture> toolbar =
        parseToolbarList(readFile(childOf(source, "toolbar.txt")), "toolbar.txt");

    BookFiles out;
    const BookFonts fonts = loadBookFonts(options.fontFolder);
    const PageRenderer renderer(fonts);

    // The application folder's and the book folder's files: copied, or made from ".plain". The
    // pages' hot-link files go to the project form; the book gets them as its bulk hot-link file,
    // so that its readers cannot switch authoring on. The project form's quiz banks are in the
    // project layout.
    std::map<int, std::pair<std::string, std::string>> hotLinkFiles;
    BookFiles projectBanks;
    std::set<std::string> quizBanks;
    for (const fw::FolderItem& sub : {appSource, childOf(appSource, folder)}) {
        const std::string prefix = sub == appSource ? "" : folder + "/";
        for (const fw::FolderItem& item : sub.items()) {
            const std::string name = item.name();
            if (item.isDirectory() || name.front() == '.')
                continue;
            if (!prefix.empty() && hotLinkFilePage(name) > 0) {
                hotLinkFiles.emplace(hotLinkFilePage(name), std::pair(name, readFile(item)));
                continue;
            }
            if (!endsWith(name, kPlainSuffix)) {
                out.text(prefix + name, readFile(item));
                continue;
            }
            const std::string made = name.substr(0, name.size() - kPlainSuffix.size());
            if (prefix.empty() && made == "search.ndx")
                continue; // made from the pages below
            if (prefix.empty() && endsWith(made, ".tk3")) {
                // A sample tracking file: one run of text, its source's line end dropped.
                out.text(made, ModGlobal::scrambleText(fw::RTrim(readFile(item))));
                continue;
            }
            if (prefix.empty() || (!endsWith(made, ".qz2") && !endsWith(made, ".qiz")))
                throw SourceError("app/" + prefix + name + ": no rule makes " + made);
            if (isEncipheredBank(made))
                out.enciphered(prefix + made, readFile(item), questionBankPassword());
            else
                out.text(prefix + made, ModGlobal::scrambleText(readFile(item)));
            if (!isTestBank(made)) {
                quizBanks.insert(prefix + made);
                projectBanks.text(prefix + made, ModGlobal::scrambleText(projectLayoutBank(
                                                     readFile(item), "app/" + prefix + name)));
            }
        }
    }
    const std::string bulkHotLinkFile = folder + "/" + folder + ".dtx";
    out.text(bulkHotLinkFile, bulkHotLinkText(hotLinkFiles));
    out.enciphered(folder + ".inx", descriptionText, descriptionPassword(folder));
    out.enciphered("search.ndx", buildSearchIndex(description, pages), kSearchIndexPassword);

    out.picture(folder + "/cover.png", renderer.renderCover(cover));
    std::vector<std::string> pageImages;
    for (const PageSource& page : pages) {
        std::string png = renderer.renderPage(page).pngBytes();
        if (png.empty())
            throw SourceError("cannot make the picture of page " + std::to_string(page.number));
        pageImages.push_back(png);
        out.text(folder + "/page" + std::to_string(page.number) + "." + extension, std::move(png));
    }
    // The same pages as the secured bulk page-image file.
    out.text(folder + "/" + folder + ".qvs", book::bulkPageFileBytes(pageImages, true));
    for (const ToolbarPicture& picture : toolbar)
        out.picture(folder + "/" + picture.fileName, renderToolbarPicture(picture, fonts));
    // The Flash activities; the stop movie lies in both folders, where each of its users looks.
    for (SampleMovie& movie : bookFolderMovies(options.fontFolder))
        out.text(folder + "/" + movie.fileName, std::move(movie.bytes));
    out.text("qvr-stopflash.swf", stopFlashMovie());
    // The sound and the videos of the hot links.
    for (SampleMedium& medium : bookFolderMedia())
        out.text(folder + "/" + medium.fileName, std::move(medium.bytes));
    BookFiles project;
    if (!options.projectFolder.empty()) {
        std::set<std::string> notInProject = {"titles.dat", folder + ".dat", folder + ".inx",
                                              bulkHotLinkFile};
        notInProject.insert(quizBanks.begin(), quizBanks.end());
        project =
            projectFiles(out.without(notInProject), childOf(source, "project"), folder, fonts);
        project.add(projectBanks);
        for (const auto& [number, file] : hotLinkFiles)
            project.text(folder + "/" + file.first, file.second);
    }
    std::vector<std::string> written = out.writeTo(output);
    // The book's hot links are only in its bulk file: page files an earlier build wrote go.
    for (const auto& [number, file] : hotLinkFiles)
        removeIfPresent(output, folder + "/" + file.first);
    if (!options.projectFolder.empty())
        project.writeTo(folderAt(options.projectFolder));
    return written;
}

} // namespace samplebook
