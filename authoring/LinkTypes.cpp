/*
 * Holds the link editor's type rules in one constant table and the text functions that work from
 * it. Lookups go through linkTypeInfo, which keeps a bad index inside the array. For the lists,
 * bookFolderNames supplies raw names, and listedNames or namesWithExtensions pick from such names
 * once the shared listable filter has dropped the unusable ones. continueLinkText turns the typed
 * input into the final link text. A row's position is its type number, so moving a row would also
 * break the constants 12 and 15 that single out two types.
 */
#include "authoring/LinkTypes.h"

#include "app/ModGlobal.h"
#include "authoring/HotList.h"
#include "framework/files/FolderItem.h"
#include "framework/text/Strings.h"

#include <array>

namespace authoring {

namespace {

constexpr std::string_view kAnswerPrompt =
    "Enter the correct answer(s), using ^ between possible correct answers.";

using enum TypeStep;
using enum ManualLink;

// By type. Columns: caption, panel row, code, LinkExtension, input, step, list, endings, without
// the stop-flash movie, manual link, its text, prompt.
const std::array<LinkTypeInfo, kLinkTypeCount> kLinkTypes{{
    {"Manual", 0, "", "", "", CodeOnly, "", "", false, Clear, "", "Enter the manual link below."},
    {"Goto Page", 1, ".pag", ".pag", "efLinkGotPage", CodeOnly, "", "", false, Keep, "", ""},
    {"Lookup in Wikipedia", 0, ".def", ".def", "", GeneralList, "cbxSelect", "", false,
     HideAndClear, "", ""},
    {"Web Link (Ctrl+V to paste)", 2, ".web", ".web", "efWebLink", CodeOnly, "", "", false, Clear,
     "", ""},
    {" Video (floating)", 5, "VID", ".avi", "cbxSelectVideo", OwnList, "cbxSelectVideo",
     "wmv,mov,m4v,swf,mp4", true, Clear, "", "Enter the video filename below."},
    {"In-place Media Trigger", 8, "IPV", ".ipv", "cbxSelectIPV", OwnList, "cbxSelectIPV",
     "ipv,ips,ipw", false, Keep, "", ""},
    {"SWF Flash (floating)", 4, "SWF", ".swf", "cbxSelectFlash", OwnList, "cbxSelectFlash", "swf",
     true, Set, "HOT", "Enter the name of the SWF file below."},
    {"In-place Web Element", 14, "IPW", ".ipw", "efIPW", InPlaceWeb, "", "", false, Clear, "", ""},
    {"KVS Anim", 0, "KVS", ".kvs", "", GeneralList, "cbxSelect", "kvs", false, HideAndSet, "HOT",
     "Enter the name of the KVS file below."},
    {"IPS Inplace Anim", 0, "IPS", ".ips", "", GeneralList, "cbxSelect", "ips", false, HideAndSet,
     "HOT", "Enter the name of the IPS file below."},
    {"LAB Lab", 0, "LAB", ".lab", "", GeneralList, "cbxSelect", "lab", false, HideAndSet, "HOT",
     "Enter the LAB file below."},
    {"QIZ Quiz", 0, "QIZ", ".qiz", "", GeneralList, "cbxSelect", "qiz,qz2", false, HideAndSet,
     "HOT", "Enter the name of the QIZ or QZ2 file below."},
    {"VizazUdavi Answer", 11, "TXT", "TXT", "efQCAAnswer", CodeOnly, "", "", false, Clear, "",
     kAnswerPrompt},
    {"VizazUdaviB", 0, "TXTB", "TXTB", "", CodeOnly, "", "", false, Clear, "", kAnswerPrompt},
    {"VizazUdaviC", 0, "TXTC", "TXTC", "", CodeOnly, "", "", false, Clear, "", kAnswerPrompt},
    {"Check VizazUdavi", 12, "CHK", "CHK", "efQCTitle", CodeOnly, "", "", false, Set,
     "VizazUdavi A", "Enter the result title for VizazUdavi A questions."},
    {"CheckQCB", 0, "CHKB", "CHKB", "", CodeOnly, "", "", false, Set, "VizazUdavi B",
     "Enter the result title for VizazUdavi B questions."},
    {"CheckQCC", 0, "CHKC", "CHKC", "", CodeOnly, "", "", false, Set, "VizazUdavi C",
     "Enter the result title for VizazUdavi C questions."},
    {"IssueAnswer", 0, "ISU", "ISU", "", CodeOnly, "", "", false, HideAndClear, "",
     "An set of Issue response buttons will be placed in the specified location."},
    {"IssueSave", 0, "SAV", "SAV", "", CodeOnly, "", "", false, HideAndClear, "",
     "This hotspot  will save Issue responses."},
    {"KeyTermsPage", 0, "KEY", "KEY", "", CodeOnly, "", "", false, HideAndSet, "KEY|0|0|0|0|-|",
     "This page will be formatted as a key terms page."},
    {"Sound", 3, "WAV", ".wav", "cbxSelectWav", OwnList, "cbxSelectWav", "wav;wma", false, Keep, "",
     "Enter the name of the WAV file below."},
    {"MIDI Audio", 0, "", std::nullopt, "cbxSelectMIDI", Nothing, "", "", false, Keep, "", ""},
    {"In-place Media Box", 7, "IPVB", ".avi", "cbxSelectIIPVBox", OwnList, "cbxSelectIIPVBox",
     "wmv,mov,m4v,swf,mp4,ipw", true, Keep, "", "Enter the video filename below."},
    {"YouTube (floating)", 6, "HTM", ".htm", "cbxYouTube", OwnList, "cbxYouTube", "htm", false, Set,
     "HOT", "Enter the name of the HTM file below."},
    {"Practice Test", 9, "QIZ", ".qiz", "cbxSelectQuiz", OwnList, "cbxSelectQuiz", "qiz,qz2", false,
     Set, "HOT", "Enter the name of the QIZ or QZ2 file below."},
    {"Web Reference", 10, ".wrf", ".wrf", "efWRF_Term", CodeOnly, "", "", false, Clear, "", ""},
    {"Message Box", 13, ".msg", ".msg", "efMsg", CodeOnly, "", "", false, Clear, "", ""},
}};

// Row 15 of the table, "Check VizazUdavi". Rows 16 and 17 are result checks too, but they name no
// input, so continueLinkText returns before it compares with this number.
constexpr int kResultTitleLinkType = 15;

// A name as the lists see it: its ending and whether it may be listed at all.
struct ListedName {
    // Points into the caller's folder listing instead of copying, so a ListedName must not outlive
    // that vector or survive a change to it.
    const std::string* name;
    std::string ending;
    bool stopFlash;
};

} // namespace

const LinkTypeInfo& linkTypeInfo(int linkType) {
    // Both ends are tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (linkType < 0 || linkType >= kLinkTypeCount)
        return kLinkTypes[0];
    return kLinkTypes[static_cast<std::size_t>(linkType)];
}

std::string_view linkTypeCode(int linkType) {
    return linkTypeInfo(linkType).code;
}

bool usableInLink(std::string_view name) {
    return fw::isPlainName(name) && name.find_first_of("|\r\n") == std::string_view::npos;
}

namespace {

// The names a list may offer at all, in the folder's order.
std::vector<ListedName> listable(const std::vector<std::string>& folderNames) {
    std::vector<ListedName> candidates;
    candidates.reserve(folderNames.size());
    for (const std::string& name : folderNames) {
        if (name.starts_with("._") || !usableInLink(name))
            continue;
        // Ending and stop-flash flag are worked out once per name here, because the callers walk
        // the candidates again for each pass. The ending is lower-cased, so "CLIP.WMV" is kept as
        // "wmv" and can be compared directly with the table's lower-case endings.
        candidates.push_back(
            {&name, fw::Lowercase(fw::Right(name, 3)), fw::EqualsNoCase(name, kStopFlashMovie)});
    }
    return candidates;
}

// Whether the name ends in "." and the extension, case ignored.
bool endsWithExtension(std::string_view name, std::string_view extension) {
    // Without this test the unsigned subtraction below would wrap for a name no longer than the
    // extension.
    if (name.size() <= extension.size())
        return false;
    // For "clip.AVI" and "avi" this is 8 - 3 - 1 = 4, the place of the dot; the rest, "AVI", then
    // matches with case ignored.
    const std::size_t dot = name.size() - extension.size() - 1;
    return name[dot] == '.' && fw::EqualsNoCase(name.substr(dot + 1), extension);
}

} // namespace

std::vector<std::string> listedNames(const std::vector<std::string>& folderNames,
                                     std::string_view endings, bool withoutStopFlash) {
    const std::vector<ListedName> candidates = listable(folderNames);
    std::vector<std::string> listed;
    // Passes set the order of the result. With "wav;wma" a folder holding b.wma, then a.wav, lists
    // a.wav first; with "wma,wav", a single pass, the folder's order stays and b.wma comes first.
    for (const std::string& pass : fw::Split(endings, ";")) {
        const std::vector<std::string> groups = fw::Split(pass, ",");
        for (const ListedName& candidate : candidates) {
            if (withoutStopFlash && candidate.stopFlash)
                continue;
            for (const std::string& group : groups) {
                // The whole three-character ending must equal the group, so an ending of any other
                // length in the table would not match a longer name.
                if (candidate.ending == group) {
                    listed.push_back(*candidate.name);
                    // One match is enough; going on would list the name twice if a pass repeated
                    // an ending. An ending repeated in a later pass would still list it again.
                    break;
                }
            }
        }
    }
    return listed;
}

std::vector<std::string> namesWithExtensions(const std::vector<std::string>& folderNames,
                                             std::string_view extensions) {
    const std::vector<ListedName> candidates = listable(folderNames);
    std::vector<std::string> listed;
    for (const std::string& extension : fw::Split(extensions, ";")) {
        for (const ListedName& candidate : candidates) {
            // Stricter than listedNames: the dot is required, so "myavi" is left out here although
            // its last three letters would match there. Extensions may have any length, and the
            // stop-flash flag is not looked at.
            if (endsWithExtension(*candidate.name, extension))
                listed.push_back(*candidate.name);
        }
    }
    return listed;
}

std::vector<std::string> bookFolderNames() {
    std::vector<std::string> names;
    // A missing folder falls through to the empty vector, so callers see the same result as for an
    // empty folder.
    if (const auto folder = ModGlobal::bookFolder()) {
        const std::vector<fw::FolderItem> items = folder->items();
        names.reserve(items.size());
        for (const fw::FolderItem& item : items)
            names.push_back(item.name());
    }
    return names;
}

std::vector<std::string> glossaryTerms(const std::vector<tools::GlossaryEntry>& glossary) {
    std::vector<std::string> terms;
    for (const tools::GlossaryEntry& entry : glossary)
        if (entry.term.find_first_of("|\r\n") == std::string::npos)
            terms.push_back(entry.term);
    return terms;
}

std::string continueLinkText(int linkType, const ContinueInputs& inputs) {
    // An index outside 0 to 27 reads as the Manual type, which has no input.
    if (linkTypeInfo(linkType).input.empty())
        return "";
    // Refusal gives the same empty text as a type without input, so the caller cannot tell the two
    // apart from the result alone.
    if (linkType == kAnswerLinkType && inputs.answersFull)
        return "";
    if (linkType == kResultTitleLinkType) {
        // Only a completely empty input gets the default title; typed blanks count as a title. On
        // page 7 with the title ID "T1", the joined text is "T1 VizazUdavis page 7".
        const std::string title =
            inputs.typed.empty() ? "VizazUdavis page " + fw::Str(inputs.currentPage) : inputs.typed;
        // Cleaning follows the joining, so the title ID passes through linkCellText as well as the
        // typed title.
        return linkCellText(inputs.titleID + " " + title);
    }
    return linkCellText(inputs.typed);
}

} // namespace authoring
