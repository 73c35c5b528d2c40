#include "book/DescriptionKeywords.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookFolders.h"
#include "book/DescriptionNumbers.h"
#include "book/ReaderText.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <unordered_map>

namespace book {

struct DescriptionKeyword {
    std::function<void(DescriptionReading&)> apply;
};

namespace {

using Handler = std::function<void(DescriptionReading&)>;

// Keys compared as views, without a copy of the row's key.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>()(key);
    }
};
using HandlerTable = std::unordered_map<std::string, DescriptionKeyword, KeyHash, std::equal_to<>>;

// ---- Book settings ------------------------------------------------------------------------

// Cell 1 as text.
void addTextKey(HandlerTable& table, const std::string& key, std::string* setting) {
    table[key].apply = [setting](DescriptionReading& r) { setting->assign(r.cellText(1)); };
}

// Cell 1 as a number of pixels; a number out of bounds leaves the setting, and the reading
// notes the row.
void addPixelsKey(HandlerTable& table, const std::string& key, std::int32_t* setting) {
    table[key].apply = [key, setting](DescriptionReading& r) {
        if (const auto pixels = pixelsInCell(r.cellText(1)))
            *setting = *pixels;
        else
            r.ignoredPixelRows.push_back(key + " " + fw::Str(numberInCell(r.cellText(1))));
    };
}

// Cell 1 as a page of the book; a page outside the book leaves the setting.
void addPageKey(HandlerTable& table, const std::string& key, std::int32_t ReadingState::*setting) {
    table[key].apply = [setting](DescriptionReading& r) {
        if (const auto page = pageInCell(r.cellText(1), r.pageLimit))
            r.pages.state.*setting = *page;
    };
}

// A two-way switch stores on or off; a one-way switch only turns its setting on.
void addSwitchKey(HandlerTable& table, const std::string& key, bool* setting) {
    table[key].apply = [setting](DescriptionReading& r) { *setting = switchOn(r.cellText(1)); };
}
void addOneWaySwitchKey(HandlerTable& table, const std::string& key, bool* setting) {
    table[key].apply = [setting](DescriptionReading& r) {
        if (switchOn(r.cellText(1)))
            *setting = true;
    };
}

// The non-empty cells 1 to 7, each followed by a line end, added to the setting.
void addJoinedTextKey(HandlerTable& table, const std::string& key, std::string* setting) {
    table[key].apply = [setting](DescriptionReading& r) {
        for (int column = 1; column <= 7; ++column) {
            const std::string text = r.cell(column);
            if (!text.empty())
                *setting += text + fw::EndOfLine();
        }
    };
}

// The opening page: a page number of 1 or more, else a front-matter page by its roman numeral
// (i to xx; anything else is front-matter page 1). A page number past the book's last page
// leaves the opening page as it was.
void applyOpenToPage(DescriptionReading& r) {
    const std::string text = r.cell(1);
    const std::int32_t number = numberInCell(text);
    if (number >= 1) {
        if (const auto page = pageInCell(text, r.pageLimit))
            ModGlobal::OpenToPage = *page;
        return;
    }
    ModGlobal::OpenToPage = frontMatterOpeningPage(text);
    ModGlobal::OpenToFMFlag = true;
}

void addSettingKeys(HandlerTable& t) {
    namespace G = ModGlobal;
    addTextKey(t, "TITLE", &G::BookTitle);
    addTextKey(t, "TITLEID", &G::TitleID);
    addJoinedTextKey(t, "TITLEINFO", &G::TitleInfo);
    addJoinedTextKey(t, "COPYRIGHTS", &G::Copyrights);
    addJoinedTextKey(t, "CREDITS", &G::Credits);
    addTextKey(t, "PAGELOC", &G::PageLoc);
    addTextKey(t, "SCORENETSUBMITGETFORM", &G::ScorenetSubmitGetForm);
    t["DEFAULTTRACKINGDATATOAPPFOLDER"].apply = [](DescriptionReading& r) {
        G::DefaultTrackingDataToApp = switchOn(r.cellText(1)) || applicationFolder().isWriteable();
    };
    addTextKey(t, "PAGEFILEEXTENSION", &G::PageFileExtension);
    addTextKey(t, "WRF_URL", &G::WRF_URL);
    addSwitchKey(t, "QCSHOWBESTANSWER", &G::QCShowBestAnswer);
    addOneWaySwitchKey(t, "ALLOWBOOKMARKS", &G::AllowBookMarks);
    t["PAGEBACKCOLOR"].apply = [](DescriptionReading& r) {
        std::uint32_t rgb = 0;
        if (parseColour(r.cell(1), rgb))
            r.pages.backColor = rgb;
    };
    t["FIRSTPAGEISCOVER"].apply = [](DescriptionReading& r) {
        if (switchOn(r.cellText(1)))
            r.pages.state.DeductCoverFromLastPage = -1;
    };
    addOneWaySwitchKey(t, "SHOWPAGEREFS", &G::ShowPageRefs);
    addSwitchKey(t, "TRACKING", &G::UseTracking);
    addSwitchKey(t, "SHOWTRACKINGDIALOG", &G::ShowTrackingDialog);
    addSwitchKey(t, "ALLOWSTUDENTMESSAGES", &G::AllowStudentMessages);
    t["SHOWTESTBUTTON"].apply = [](DescriptionReading& r) {
        r.pages.state.ShowTestButton = switchOn(r.cellText(1));
    };
    addSwitchKey(t, "GLOSSARY", &G::UseGlossary);
    addSwitchKey(t, "SPEAKDEFS", &G::SpeakDefsFlag);
    t["GLOSSARYSEARCH"].apply = [](DescriptionReading& r) {
        G::GlossarySearchTitle = r.cell(1);
        G::GlossarySearchURL = r.cell(2);
    };
    addTextKey(t, "VIDEOTYPE", &G::VideoType);
    addOneWaySwitchKey(t, "SHOWVIDEOCONTROLLER", &G::ShowVideoController);
    addOneWaySwitchKey(t, "SHOWTOOLTIPS", &G::ShowToolTips);
    addSwitchKey(t, "CENTERDIALOGBOXES", &G::CenterDialogBoxes);
    t["TRACKINGDLBPOSITION"].apply = [](DescriptionReading& r) {
        G::TrackingDLBPosition = fw::Uppercase(r.cell(1));
    };
    t["OPENTOPAGE"].apply = applyOpenToPage;
    t["SCORENETSUBMIT"].apply = [](DescriptionReading& r) {
        G::ScorenetSubmitURL = r.cell(1);
        G::ScorenetSubmitURLOriginal = r.cell(1);
    };
    addTextKey(t, "SCORENETSUBMIT2", &G::ScorenetSubmitURL2);
    addTextKey(t, "SCORENETQUERYURL", &G::ScorenetQueryURL);
    addTextKey(t, "SCORENETQUERYURL2", &G::ScorenetQueryURL2);
    t["SCORENETDATAFOLDER"].apply = [](DescriptionReading& r) {
        r.pages.state.ScorenetDataFolder = r.cell(1);
    };
    t["SCORENETSUBMITFOLDER"].apply = [](DescriptionReading& r) {
        r.pages.state.ScorenetSubmitFolder = r.cell(1);
    };
    addPixelsKey(t, "PAGECROPLEFT", &G::PageCropLeft);
    addPixelsKey(t, "PAGECROPRIGHT", &G::PageCropRight);
    addPixelsKey(t, "KEYTERMSLEFT", &G::KeyTermsLeft);
    addPixelsKey(t, "KEYTERMSTOP", &G::KeyTermsTop);
    addPixelsKey(t, "KEYTERMSHEIGHTMINUS", &G::KeyTermsHeightMinus);
    addPixelsKey(t, "MINSCREENWIDTH", &G::MinScreenWidth);
    addPixelsKey(t, "MINSCREENHEIGHT", &G::MinScreenHeight);
    t["REM"].apply = [](DescriptionReading&) {};
    addPageKey(t, "CHAP1_OFFSET", &ReadingState::Chap1_Offset);
    addPageKey(t, "FMPAGES", &ReadingState::FMPages);
    t["LASTPAGE"].apply = [](DescriptionReading& r) {
        r.pages.state.LastPage = lastPageInCell(r.cellText(1)).value_or(0);
    };
}

// ---- Chapter table ------------------------------------------------------------------------

// A sub-item's index: past the chapter items 0 to 22 and every chapter item made before, so that
// looking it up by name and index leads back to it alone. The bar is searched once a reading,
// so that a chapter of many sub-items costs no more than its cells.
int freeChapterIndex(DescriptionReading& r) {
    if (r.nextSubItemIndex == 0)
        r.nextSubItemIndex = std::max(22, MyMenu::highestChapterIndex()) + 1;
    return r.nextSubItemIndex++;
}

// A sub-item cell: caption "^" page, anything after a second "^" dropped. The item is shown and
// enabled when the page lies within the book.
void addChapterSubItem(DescriptionReading& r, fw::MenuItem& chapter, std::string_view cell) {
    const std::size_t caret = cell.find('^');
    std::string_view page;
    if (caret != std::string_view::npos) {
        page = cell.substr(caret + 1);
        page = page.substr(0, page.find('^'));
    }
    // Made whole before it joins the menu: a shown menu follows one change, not five.
    auto item = std::make_unique<fw::MenuItem>("mnuChap", std::string(cell.substr(0, caret)),
                                               freeChapterIndex(r));
    const bool inBook = pageInCell(page, r.pageLimit).has_value();
    item->setTag(std::string(page));
    item->setVisible(inBook);
    item->setEnabled(inBook);
    chapter.Append(std::move(item));
}

void findMenuItems(DescriptionReading& r) {
    if (r.menuItemsFound)
        return;
    r.menuItemsFound = true;
    r.contentsMenu = MyMenu::mnuContentsMenu();
    MyMenu::arrayItems("mnuChap", 0, r.chapterItems);
}

void applyChapterRow(DescriptionReading& r, std::int32_t number) {
    findMenuItems(r);
    r.lastChapter = number;
    if (r.contentsMenu)
        r.contentsMenu->setVisible(true);
    if (number > r.highestChapter)
        r.highestChapter = number;
    ModGlobal::MaxChapter = r.highestChapter;
    fw::MenuItem* chapter = r.chapterItems[static_cast<std::size_t>(number)];
    if (!chapter)
        return;
    chapter->setText(r.cell(1));
    chapter->setTag(r.cell(2));
    chapter->setVisible(true);
    // Sub-items are made once per item, and only for a chapter that lies within the book.
    if (chapter->Count() > 0 || !pageInCell(chapter->Tag(), r.pageLimit))
        return;
    const int lastColumn =
        std::min(r.pages.lbDat.ColumnCount(), r.pages.lbDat.CellCount(r.row)) - 1;
    for (int column = 3; column <= lastColumn; ++column) {
        const std::string_view cell = r.pages.lbDat.cellText(r.row, column);
        if (!cell.empty())
            addChapterSubItem(r, *chapter, cell);
    }
}

void addChapterKeys(HandlerTable& t) {
    addPageKey(t, "LASTCONTENTPAGE", &ReadingState::LastContentPage);
    t["LASTKEYTERMCHAPTER"].apply = [](DescriptionReading& r) {
        ModGlobal::LastRealChapter = numberInCell(r.cellText(1));
    };
    t["CHAPFM"].apply = [](DescriptionReading& r) {
        if (fw::MenuItem* item = MyMenu::mnuChapFM()) {
            item->setText(r.cell(1));
            item->setTag(r.cell(2));
            item->setVisible(true);
        }
    };
    t["CHAP0"].apply = [](DescriptionReading& r) {
        fw::MenuItem* item = MyMenu::mnuChap(0);
        if (item) {
            item->setText(r.cell(1));
            item->setTag(r.cell(2));
        }
        if (fw::Uppercase(r.cell(1)) == "ORIENTATION") {
            if (const auto page = pageInCell(r.cellText(2), r.pageLimit))
                r.pages.state.OrientationPageStart = *page;
        }
        if (fw::MenuItem* contents = MyMenu::mnuContentsMenu())
            contents->setVisible(true);
        if (item) {
            item->setVisible(true);
            item->setEnabled(true);
        }
    };
    for (std::int32_t n = 1; n <= 22; ++n)
        t["CHAP" + std::to_string(n)].apply = [n](DescriptionReading& r) { applyChapterRow(r, n); };
}

// ---- Book menus ---------------------------------------------------------------------------

fw::MenuItem* bookMenuItem(DescriptionReading::BookMenuItems& menu, const char* name, int index) {
    if (!menu.found) {
        MyMenu::arrayItems(name, 1, menu.items);
        menu.found = true;
    }
    return menu.items[static_cast<std::size_t>(index - 1)];
}

void addMenuKeys(HandlerTable& t) {
    for (int i = 1; i <= 6; ++i) {
        t["FILEMENU" + std::to_string(i)].apply = [i](DescriptionReading& r) {
            if (fw::MenuItem* item = bookMenuItem(r.fileItems, "mnuFile", i))
                item->setText(r.cell(1));
        };
        // Web Links item 1 (the syllabus) is shown by whoever knows the syllabus address.
        t["WEBMENU" + std::to_string(i)].apply = [i](DescriptionReading& r) {
            if (fw::MenuItem* item = bookMenuItem(r.webItems, "mnuWeb", i)) {
                item->setText(r.cell(1));
                item->setTag(r.cell(2));
                if (i >= 2)
                    item->setVisible(true);
            }
        };
        t["HELPMENU" + std::to_string(i)].apply = [i](DescriptionReading& r) {
            if (fw::MenuItem* item = bookMenuItem(r.helpItems, "mnuHelp", i)) {
                item->setText(r.cell(1));
                item->setTag(r.cell(2));
                item->setVisible(true);
            }
        };
    }
}

const HandlerTable& handlers() {
    static const HandlerTable table = [] {
        HandlerTable t;
        addSettingKeys(t);
        addChapterKeys(t);
        addMenuKeys(t);
        return t;
    }();
    return table;
}

// The longest keyword, in bytes.
std::size_t longestKeyword() {
    static const std::size_t longest = [] {
        std::size_t most = 0;
        for (const auto& [key, keyword] : handlers())
            most = std::max(most, key.size());
        return most;
    }();
    return longest;
}

// Room for any keyword upper-cased from ASCII text.
constexpr std::size_t kKeywordRoom = 64;

// Each byte upper-cased as ASCII upper-cases it (other bytes as they are), and whether some
// keyword has each length: a key is upper-cased and told apart by length without a branch a byte.
struct AsciiKeys {
    std::array<char, 256> upper{};
    std::array<bool, kKeywordRoom + 1> keywordLength{};
};

const AsciiKeys& asciiKeys() {
    static const AsciiKeys keys = [] {
        AsciiKeys made;
        for (std::size_t c = 0; c < made.upper.size(); ++c)
            made.upper[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        for (const auto& [key, keyword] : handlers())
            made.keywordLength[std::min(key.size(), kKeywordRoom)] = true;
        return made;
    }();
    return keys;
}

} // namespace

const DescriptionKeyword* descriptionKeyword(std::string_view cell) {
    const HandlerTable& table = handlers();
    const std::size_t longest = longestKeyword();
    if (cell.size() <= longest && cell.size() <= kKeywordRoom) {
        const AsciiKeys& keys = asciiKeys();
        char upper[kKeywordRoom];
        unsigned bytes = 0;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const auto c = static_cast<unsigned char>(cell[i]);
            bytes |= c;
            upper[i] = keys.upper[c];
        }
        if (bytes < 0x80) {
            // ASCII upper-cases byte for byte, to a key of the same length.
            if (!keys.keywordLength[cell.size()])
                return nullptr;
            const auto found = table.find(std::string_view(upper, cell.size()));
            return found == table.end() ? nullptr : &found->second;
        }
    }
    const std::string key = upperKey(cell, longest);
    if (key.empty())
        return nullptr;
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

void applyDescriptionRow(DescriptionReading& reading, const DescriptionKeyword& keyword) {
    keyword.apply(reading);
}

bool parseColour(const std::string& text, std::uint32_t& rgb) {
    std::string_view digits = text;
    if (fw::StartsWithNoCase(digits, "&h") || fw::StartsWithNoCase(digits, "&c"))
        digits.remove_prefix(2);
    else if (!digits.empty() && digits.front() == '#')
        digits.remove_prefix(1);
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.size() != 6 || error != std::errc() || end != digits.data() + digits.size())
        return false;
    rgb = value;
    return true;
}

} // namespace book
