/*
 * Finds a book's description, stores it as rows of cells and applies it to the reader's global
 * state and menus. ReadBookAtStartUp loads the title list and takes the folder name from it;
 * loadDescription then hides menus, finds the plain or enciphered text and hands it to
 * applyDescription. There a first pass takes the title ID and last page, a second applies the
 * keyword rows, and the completing steps fill in defaults. The steps share ModGlobal, pages.state
 * and pages.lbDat, so their order matters. LoadDAT repeats the reading for a title list already
 * loaded.
 */
#include "book/BookDescription.h"

#include "book/AltMenuFile.h"
#include "book/UserConfiguration.h"
#include "book/WebFileList.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookFolders.h"
#include "book/DescriptionKeywords.h"
#include "book/DescriptionNumbers.h"
#include "book/EncipheredDescription.h"
#include "book/ReaderText.h"
#include "book/ServiceAddresses.h"
#include "framework/services/Services.h"
#include "framework/text/Encodings.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

#include <array>

namespace book {

namespace {

bool isBlank(const std::string& line) {
    return fw::Trim(line).empty();
}

// ---- Locating and reading the description ---------------------------------------------------

// A description found: its text and the form it came in.
struct FoundDescription {
    std::string text;
    DescriptionForm form = DescriptionForm::Plain;
};

// The plain text of an enciphered description or project file; nothing when the file does not
// read or does not decipher with the form's password (a wrong password is never read as rows).
std::optional<std::string> decipherDescription(const fw::FolderItem& file) {
    // The folder name is the input to either password. At start-up a project's name still ends in
    // ".tpf" here, because ReadBookAtStartUp cuts the ending only after the reading.
    const std::string password = ModGlobal::UseTPFConfig
                                     ? projectPassword(ModGlobal::TitleFolder)
                                     : descriptionPassword(ModGlobal::TitleFolder);
    auto text = readEncipheredFile(file, password);
    if (!text)
        return std::nullopt;
    return std::move(text->plain);
}

// Missing and Unusable are kept apart for the problem text: either no file is there, or one is
// there that cannot be read or deciphered.
enum class DescriptionSource { Read, Missing, Unusable };

DescriptionSource findEncipheredDescription(BookReading& pages, FoundDescription& found) {
    const std::string name =
        ModGlobal::UseTPFConfig ? ModGlobal::TitleFolder : ModGlobal::TitleFolder + ".inx";
    // Set before the file is looked for, so that the messages name the file tried last.
    pages.state.curPagename = name;
    const auto candidate = applicationFolder().child(name);
    if (!candidate)
        return DescriptionSource::Missing;
    // Both globals are set before the existence test, so they name the expected file even when it
    // is missing.
    ModGlobal::TPFFilePath = candidate;
    ModGlobal::TPFFIle = name;
    if (!isFile(candidate))
        return DescriptionSource::Missing;
    auto plain = decipherDescription(*candidate);
    if (!plain)
        return DescriptionSource::Unusable;
    found = FoundDescription{std::move(*plain), DescriptionForm::Enciphered};
    return DescriptionSource::Read;
}

// The plain description when it exists, else the enciphered one; `problem` says why none was
// found.
DescriptionSource findDescription(BookReading& pages, FoundDescription& found,
                                  std::string& problem) {
    const auto plain = applicationFolder().child(pages.state.curPagename);
    DescriptionSource source = DescriptionSource::Missing;
    // The enciphered form is tried only when there is no plain file. A plain file that exists but
    // does not read is Unusable; there is no falling back from it.
    if (!isFile(plain)) {
        source = findEncipheredDescription(pages, found);
    } else if (auto bytes = fileBytes(plain)) {
        found = FoundDescription{std::move(*bytes), DescriptionForm::Plain};
        source = DescriptionSource::Read;
    } else {
        source = DescriptionSource::Unusable;
    }
    if (source == DescriptionSource::Unusable)
        problem = "the description " + pages.state.curPagename + " cannot be read or deciphered";
    else if (source == DescriptionSource::Missing && ModGlobal::UseTPFConfig)
        problem = "neither " + ModGlobal::TitleFolder + ".dat nor the project file " +
                  ModGlobal::TitleFolder + " is there";
    else if (source == DescriptionSource::Missing)
        problem = "neither " + ModGlobal::TitleFolder + ".dat nor " + ModGlobal::TitleFolder +
                  ".inx is there";
    return source;
}

// ---- The reading's steps ------------------------------------------------------------------

void hideMenusBeforeReading(BookReading& pages) {
    if (fw::MenuItem* contents = MyMenu::mnuContentsMenu())
        contents->setVisible(false);
    // A LastPage of 0 means that no earlier reading gave a page count. Later readings skip this
    // block and keep the chapter items and the minimum window size as they are.
    if (pages.state.LastPage == 0) {
        if (fw::MenuItem* frontMatter = MyMenu::mnuChapFM())
            frontMatter->setVisible(false);
        for (int i = 0; i <= 22; ++i) {
            if (fw::MenuItem* chapter = MyMenu::mnuChap(i)) {
                chapter->setVisible(false);
                chapter->setEnabled(false);
            }
        }
        if (fw::MenuItem* syllabus = MyMenu::mnuWeb(1))
            syllabus->setVisible(false);
        ModGlobal::MinScreenWidth = 800;
        ModGlobal::MinScreenHeight = 600;
    }
    if (fw::MenuItem* saveAsText = MyMenu::mnuFile(6))
        saveAsText->setText("Save Tracking Data as Text...");
    // Unlike the block above, this runs at every reading. mnuFileMax bounds the loop and must be
    // set beforehand, as ReadBookAtStartUp does.
    for (int i = 1; i <= ModGlobal::mnuFileMax; ++i) {
        if (fw::MenuItem* item = MyMenu::mnuFile(i))
            item->setVisible(false);
    }
    for (int i = 1; i <= 6; ++i) {
        if (fw::MenuItem* item = MyMenu::mnuWeb(i))
            item->setVisible(false);
        if (fw::MenuItem* item = MyMenu::mnuHelp(i))
            item->setVisible(false);
    }
}

// Exactly one title naming a plain name inside the application folder; otherwise no
// description is read, and `problem` says why.
bool titleListNamesOneBook(BookReading& pages, std::string& problem) {
    const int titles = pages.lbTitles.ListCount();
    if (titles == 0) {
        fw::MsgBox("No titles found", 0, "Title List");
        // An empty table has several causes, told apart from the outside in: no folder, a list
        // without titles, or no list at all.
        if (!applicationFolder().isDirectory())
            problem = "there is no such folder";
        else if (isFile(applicationFolder().child("titles.dat")))
            problem = "its title list (titles.dat) names no book";
        else
            problem = "it has no title list (titles.dat)";
        return false;
    }
    if (titles > 1) {
        fw::MsgBox("Multiple titles found", 0, "Title List");
        problem = "its title list (titles.dat) names more than one book";
        return false;
    }
    // The name is about to be joined with a file ending and looked up in the application folder,
    // so it has to be a plain name and not a path.
    if (!fw::isPlainName(ModGlobal::TitleFolder)) {
        problem = "its title list (titles.dat) names \"" + ModGlobal::TitleFolder +
                  "\", which is not the name of a book in that folder";
        return false;
    }
    // findDescription looks for this name first; it is set only when all the checks above have
    // passed.
    pages.state.curPagename = ModGlobal::TitleFolder + ".dat";
    return true;
}

// The keyword each row's first cell names (null for none), looked up once for both passes.
std::vector<const DescriptionKeyword*> rowKeywords(const BookReading& pages) {
    // Entry i belongs to row i. Rows without a keyword keep a null entry, since leaving them out
    // would shift all later rows.
    std::vector<const DescriptionKeyword*> keywords;
    keywords.reserve(static_cast<std::size_t>(pages.lbDat.ListCount()));
    for (int row = 0; row < pages.lbDat.ListCount(); ++row)
        keywords.push_back(descriptionKeyword(pages.lbDat.cellText(row, 0)));
    return keywords;
}

// Stores the description's rows in lbDat, each line's fields as `cutFields` cuts them, and adds
// the keyword of each row's first field to the rows' keywords as the row is stored.
template <class CutFields>
void storeRows(BookReading& pages, std::string_view text, FinalLineEnd finalLineEnd,
               std::vector<const DescriptionKeyword*>& keywords, CutFields&& cutFields) {
    // The keyword is looked up while the line's fields are at hand, one entry for each line cut,
    // which keeps the list parallel to the rows of lbDat. A line without fields is looked up as an
    // empty name.
    appendLineRows(pages.lbDat, text, finalLineEnd,
                   [&](std::string_view line, std::vector<std::string_view>& fields) {
                       cutFields(line, fields);
                       keywords.push_back(descriptionKeyword(fields.empty() ? "" : fields[0]));
                   });
}

// Takes the title ID and the last page ahead of the other rows, because they may stand anywhere in
// the description while the second pass needs the page limit from its first row. If a keyword is
// repeated, its last row counts; a LASTPAGE cell that gives no page count sets 0.
void firstPass(BookReading& pages, const std::vector<const DescriptionKeyword*>& keywords) {
    // The rows are matched by comparing pointers, which relies on descriptionKeyword giving the
    // same entry for the same keyword each time. The two lookups are made once and kept.
    static const DescriptionKeyword* const titleID = descriptionKeyword("TITLEID");
    static const DescriptionKeyword* const lastPage = descriptionKeyword("LASTPAGE");
    for (int row = 0; row < pages.lbDat.ListCount(); ++row) {
        const DescriptionKeyword* keyword = keywords[static_cast<std::size_t>(row)];
        if (!keyword)
            continue;
        if (keyword == titleID)
            ModGlobal::TitleID = pages.lbDat.Cell(row, 1);
        else if (keyword == lastPage)
            pages.state.LastPage = lastPageInCell(pages.lbDat.cellText(row, 1)).value_or(0);
    }
}

void secondPass(DescriptionReading& reading,
                const std::vector<const DescriptionKeyword*>& keywords) {
    // The smaller of the two counts keeps both indexes in range should the lists ever differ in
    // length.
    const int rows = std::min(reading.pages.lbDat.ListCount(), static_cast<int>(keywords.size()));
    // The loop counter lives in the reading itself, so applyDescriptionRow learns from it which
    // row to apply. Code that changed reading.row there would move this loop.
    for (reading.row = 0; reading.row < rows; ++reading.row) {
        if (const DescriptionKeyword* keyword = keywords[static_cast<std::size_t>(reading.row)])
            applyDescriptionRow(reading, *keyword);
    }
}

// A project takes all its addresses from the functions called here, replacing what was set before.
// Any other book keeps the two folders it already has, and only empty ones are filled in.
void settleServiceAddresses(BookReading& pages) {
    if (ModGlobal::UseTPFConfig) {
        ModGlobal::ScorenetQueryURL = resultsQueryScript();
        ModGlobal::ScorenetSubmitURL = resultsAddressCheckScript();
        pages.state.ScorenetDataFolder = resultsDataFolder();
        pages.state.ScorenetSubmitFolder = resultsScriptFolder();
        // Copied after ScorenetSubmitURL has its new value; copied earlier, it would hold the
        // previous address.
        ModGlobal::ScorenetSubmitURLOriginal = ModGlobal::ScorenetSubmitURL;
        ModGlobal::ScorenetQueryURL2 = backupQueryScript();
        return;
    }
    if (pages.state.ScorenetDataFolder.empty())
        pages.state.ScorenetDataFolder = publisherDataFolder();
    if (pages.state.ScorenetSubmitFolder.empty())
        pages.state.ScorenetSubmitFolder = publisherScriptFolder();
}

// Keeps WRF_URL only when it begins with "http" and does not contain the encyclopedia's address.
// One that contains it is cut back to that plain address, and an empty or other value is replaced
// by it.
void settleWordReferenceAddress() {
    const std::string encyclopedia = encyclopediaAddress();
    std::string& address = ModGlobal::WRF_URL;
    if (address.empty() || !fw::StartsWithNoCase(address, "http") ||
        fw::InStr(address, encyclopedia) > 0)
        address = encyclopedia;
}

// Orientation pages start with chapter 1 when the book names no orientation start and the
// chapter read last has more than two sub-items.
void orientationFromChapterOne(DescriptionReading& reading) {
    BookReading& pages = reading.pages;
    if (ModGlobal::MaxChapter < 2)
        return;
    fw::MenuItem* lastChapter = MyMenu::mnuChap(reading.lastChapter);
    fw::MenuItem* chapterOne = MyMenu::mnuChap(1);
    if (!lastChapter || !chapterOne || lastChapter->Count() <= 2 ||
        pages.state.OrientationPageStart != 0)
        return;
    // The front matter is added to the page in the tag: page 1 with 12 front matter pages gives
    // 13. A tag that gives no page leaves the start at 0.
    if (const auto page = pageInCell(chapterOne->Tag(), reading.pageLimit))
        pages.state.OrientationPageStart = *page + pages.state.FMPages;
}

void completeSettings(DescriptionReading& reading) {
    BookReading& pages = reading.pages;
    if (ModGlobal::PageFileExtension.empty())
        ModGlobal::PageFileExtension = "pag";
    // This default must come before the test of PageLoc below, where an empty value would count as
    // not local and have the ".lst" file read.
    if (ModGlobal::PageLoc.empty())
        ModGlobal::PageLoc = "Local";
    ModGlobal::ConfigFile = ModGlobal::TitleFolder + ".conf";
    // The annotations reach the last page with a link (the annotation file sets them); none past
    // the book's last page stays.
    if (ModGlobal::Annotations.size() > size_t(std::max(0, pages.state.LastPage)) + 1)
        ModGlobal::Annotations.resize(size_t(std::max(0, pages.state.LastPage)) + 1);
    // Zero stands for "not given": the content then runs to the book's last page.
    if (pages.state.LastContentPage == 0)
        pages.state.LastContentPage = pages.state.LastPage;
    ModGlobal::CloseModal = true;
    ReadOptionalConfigFile(pages);
    if (!fw::EqualsNoCase(ModGlobal::PageLoc, "Local"))
        ReadOptionalLSTFile(pages, ModGlobal::TitleFolder + ".lst");
    pages.windowTitle = ModGlobal::BookTitle.empty() ? "New Project" : ModGlobal::BookTitle;
    orientationFromChapterOne(reading);
    settleServiceAddresses(pages);
    settleWordReferenceAddress();
    // Chapters past the book's last are hidden, not removed, so that a later reading of a
    // rewritten project file can show them again.
    std::array<fw::MenuItem*, 23> chapters{};
    // Fetches items 0 to 22 in one call. An entry can be null, hence the test in the loop.
    MyMenu::arrayItems("mnuChap", 0, chapters);
    // With a highest chapter of 10, items 11 to 22 are hidden; with 22, the loop does not run.
    for (int k = reading.highestChapter + 1; k <= 22; ++k) {
        if (fw::MenuItem* chapter = chapters[static_cast<std::size_t>(k)]) {
            chapter->setVisible(false);
            chapter->setEnabled(false);
        }
    }
    // loadDescription sets UseTracking to false before each reading, so the File menu is hidden
    // unless the reading has turned tracking on.
    if (!ModGlobal::UseTracking) {
        if (fw::MenuItem* fileMenu = MyMenu::mnuFileMenu())
            fileMenu->setVisible(false);
    }
}

// Ends every reading, a failed one too. The cover adjustment is added only now, because the passes
// and completing steps work with the page count without it. The alternate texts come last so that
// they replace captions set during the reading.
void closeReading(BookReading& pages) {
    pages.state.LastPage += pages.state.DeductCoverFromLastPage;
    Read_AltMenuFile();
}

} // namespace

void readTitleList(BookReading& pages, std::string_view bytes) {
    auto lines = linesOf(std::string(bytes), fw::Encoding::UTF8OrMacRoman);
    // Only blank lines at the end are dropped. One between titles still becomes a row, and so
    // counts as a title when titleListNamesOneBook checks the number.
    while (!lines.empty() && isBlank(lines.back()))
        lines.pop_back();
    for (const auto& line : lines)
        appendFieldsRow(pages.lbTitles, lineFields(line, "\t"));
}

void LoadTitles(BookReading& pages) {
    // Emptied before the file is looked for, so that no titles of an earlier list remain when
    // there is none to read.
    pages.lbTitles.DeleteAllRows();
    pages.state.curPagename = "titles.dat";
    if (const auto bytes = fileBytes(applicationFolder().child(pages.state.curPagename)))
        readTitleList(pages, *bytes);
}

namespace {

// The empty string for no rows is what tells loadDescription to show no message box.
std::string ignoredRowsNotice(const std::vector<std::string>& rows) {
    if (rows.empty())
        return "";
    std::string notice = "These rows of the book description are ignored: their pixels lie past "
                         "what a window can show (at most " +
                         fw::Str(fw::kMaxPixelExtent) + " either way):";
    for (const std::string& row : rows)
        notice += fw::EndOfLine() + row;
    return notice;
}

} // namespace

// May be called with rows already in lbDat: their keywords are looked up first, so that the
// keyword list and the table still match by index once the new rows are appended.
std::string applyDescription(BookReading& pages, std::string_view text, DescriptionForm form) {
    // The rows the table held before (none when the reading emptied it), then the description's.
    std::vector<const DescriptionKeyword*> keywords = rowKeywords(pages);
    if (form == DescriptionForm::Plain) {
        // Decoded as a whole: no MacRoman byte but CR and LF decodes to a line end. ASCII text
        // reads as it is.
        std::string decoded;
        // This view points into either text or decoded, so decoded is declared outside the branch
        // to outlive it.
        std::string_view rows = text;
        if (!fw::isAsciiText(text)) {
            decoded = fw::decodeText(text, fw::Encoding::MacRoman);
            rows = decoded;
        }
        storeRows(pages, rows, FinalLineEnd::EndsLastLine, keywords,
                  [](std::string_view line, std::vector<std::string_view>& fields) {
                      cutLineFields(line, "|", fields);
                  });
    } else {
        // Every line end form ends a row: the rows are those of the same text written plainly.
        storeRows(pages, text, FinalLineEnd::StartsEmptyLine, keywords, cutDescriptionFields);
    }
    firstPass(pages, keywords);
    DescriptionReading reading{pages};
    // Taken after the first pass has set LastPage and before closeReading adds the cover
    // adjustment, so pages are checked against the count the description gives.
    reading.pageLimit = pages.state.LastPage;
    // Both defaults are set before the second pass; set after it, they would overwrite whatever a
    // row had chosen.
    ModGlobal::ShowTrackingDialog = true;
    ModGlobal::DefaultTrackingDataToApp = true;
    secondPass(reading, keywords);
    completeSettings(reading);
    return ignoredRowsNotice(reading.ignoredPixelRows);
}

namespace {

// One whole reading; `problem` says why no description was read.
bool loadDescription(BookReading& pages, std::string& problem) {
    // Cleared before anything is looked up, so a reading that finds no description does not leave
    // the texts and flags of an earlier one.
    ModGlobal::TitleInfo.clear();
    ModGlobal::Copyrights.clear();
    ModGlobal::Credits.clear();
    ModGlobal::UseTracking = false;
    ModGlobal::AuthoOKFlag = false;
    hideMenusBeforeReading(pages);
    pages.lbDat.DeleteAllRows();

    FoundDescription found;
    // The title check must run first, because it sets the name findDescription looks up. When it
    // fails, no description file is opened and its problem text stands.
    const bool read = titleListNamesOneBook(pages, problem) &&
                      findDescription(pages, found, problem) == DescriptionSource::Read;
    std::string notice;
    if (read) {
        ModGlobal::AuthoOKFlag = true;
        notice = applyDescription(pages, found.text, found.form);
    }
    closeReading(pages);
    // Shown only after closeReading, so the menus and the page count are settled before the box
    // waits for the user.
    if (!notice.empty())
        fw::MsgBox(notice);
    return read;
}

} // namespace

// Drops the problem text and gives only the outcome. Unlike the start-up, it neither reloads the
// titles nor checks the title ID and the page count.
bool LoadDAT(BookReading& pages) {
    std::string problem;
    return loadDescription(pages, problem);
}

bool ReadBookAtStartUp(BookReading& pages, std::string* problem) {
    ModGlobal::mnuFileMax = 6;
    LoadTitles(pages);
    // Takes the first title's first cell even when there are several titles; loadDescription then
    // refuses such a list.
    ModGlobal::TitleFolder = pages.lbTitles.ListCount() > 0 ? pages.lbTitles.Cell(0, 0) : "";
    // Must be settled before loadDescription, which chooses the file name, the password and the
    // service addresses by this flag.
    if (fw::EndsWithNoCase(ModGlobal::TitleFolder, ".tpf"))
        ModGlobal::UseTPFConfig = true;
    std::string why;
    const bool read = loadDescription(pages, why);
    const std::string description = pages.state.curPagename;
    // Cut only now, because the project file is looked up under its full name; "Biology.tpf"
    // becomes "Biology". The length test keeps the subtraction from wrapping around when the flag
    // was already set and the name is shorter.
    if (ModGlobal::UseTPFConfig && ModGlobal::TitleFolder.size() >= 4)
        ModGlobal::TitleFolder.resize(ModGlobal::TitleFolder.size() - 4);
    // A description that was read can still be unusable. LastPage already includes the cover
    // adjustment here, since closeReading has run.
    if (read && ModGlobal::TitleID.empty())
        why = "its description " + description + " gives no TITLEID";
    else if (read && !usablePageCount(pages.state.LastPage))
        why = "its description " + description + " gives no LASTPAGE of 1 to " +
              std::to_string(kMaxLastPage) + " pages";
    // Each failed reading leaves a problem text, so an empty one means that the book opened.
    if (why.empty())
        return true;
    fw::MsgBox(kConfigurationMessage);
    if (problem)
        *problem = why;
    return false;
}

// Puts the problem in mid-sentence and adds the full stop, which is why the problem texts begin in
// lower case and end without one.
std::string bookNotOpenedNotice(const std::string& folder, const std::string& problem) {
    return "MacTesselReader: cannot open a book from the folder " + folder + ": " + problem +
           ".\nName the folder that holds the book's titles.dat with --app-folder DIR or the "
           "environment variable TESSEL_APP_FOLDER (see --help).\n";
}

} // namespace book
