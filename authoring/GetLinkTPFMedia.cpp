// The link editor's media rows: Browse copies a file chosen anywhere into the book folder and
// puts its name in the row's list; the video-site row opens the site in the browser, waits for
// the author to copy a video's embed text, and keeps it in a video page of the book folder;
// Launch Browser shows the typed web address or the search page.
#include "authoring/GetLinkTPF.h"

#include "app/ModGlobal.h"
#include "authoring/HotList.h"
#include "authoring/VideoWrapperPage.h"
#include "book/ServiceAddresses.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/files/FolderItem.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"
#include "media/InPlaceBoxFile.h"

namespace authoring {

namespace {

constexpr int kCaptureButton = 7;
constexpr int kVideoPageLinkType = 24;
constexpr int kWebLinkType = 3;
constexpr const char* kDone = "Done";
// How long one turn of the capture's wait lasts before it looks at the program's state again.
constexpr int kCaptureWaitSliceMs = 500;

// A media row: its Browse button, link type, extensions, whether its dialog opens in the book
// folder, and its list.
struct MediaRow {
    int button;
    int linkType;
    const char* extensions;
    bool startsInBookFolder;
    const char* list;
};

constexpr MediaRow kMediaRows[] = {
    {0, 21, "wav;wma;mp3;mid;midi", false, "cbxSelectWav"},
    {1, 4, "wmv;mov;m4v;mp4", false, "cbxSelectVideo"},
    {3, 6, "swf", false, "cbxSelectFlash"},
    {4, 5, "ipv;ips;ipw", true, "cbxSelectIPV"},
    {5, 23, "wmv;mov;m4v;mp4;swf;ipw", false, "cbxSelectIIPVBox"},
    {8, 25, ".qiz;.qz2", false, "cbxSelectQuiz"},
};

const MediaRow* mediaRow(int button) {
    for (const MediaRow& row : kMediaRows) {
        if (row.button == button)
            return &row;
    }
    return nullptr;
}

// "wav;.wma" as the file dialog takes it: extensions without their dots.
fw::FileType mediaType(std::string_view extensions) {
    fw::FileType type{"Media", {}};
    for (std::string extension : fw::Split(extensions, ";")) {
        while (extension.starts_with("."))
            extension.erase(0, 1);
        if (!extension.empty())
            type.extensions.push_back(extension);
    }
    return type;
}

// The address Launch Browser shows for what the author typed: the search page when it names no
// address, else the address, with http:// in front when it has no scheme of its own.
std::string launchAddress(const std::string& typed) {
    if (typed.empty() || typed.find('.') == std::string::npos)
        return book::WebSearchAddress;
    if (typed.find("://") == std::string::npos && !fw::StartsWithNoCase(typed, "mailto:"))
        return "http://" + typed;
    return typed;
}

std::string capturePrompt() {
    return "When the browser is displayed, locate the YouTube video that you want to play." +
           fw::EndOfLine() + fw::EndOfLine() +
           "To link to the video, click Share, click Embed, then right-click the Embed field and "
           "click Copy.";
}

} // namespace

void GetLinkTPF::pbBrowse_Action(fw::PushButton& me) {
    const int button = me.Index();
    for (fw::ComboBox* list : {cbxSelectFlash(), cbxSelectIPV(), cbxSelectMIDI(), cbxSelectVideo(),
                               cbxSelectWav(), cbxSelectIIPVBox()})
        list->setText("");
    if (button == kCaptureButton) {
        me.setEnabled(false);
        captureVideoSiteClip();
        return;
    }
    StopClipWatching();
    cbxYouTube()->setText("");
    const MediaRow* row = mediaRow(button);
    if (!row)
        return;
    LinkType = row->linkType;
    select(rbLinkType(row->linkType));
    std::string start;
    if (row->startsInBookFolder) {
        if (const auto book = ModGlobal::bookFolder())
            start = book->absolutePath();
    }
    const std::string name = BrowseMedia(row->extensions, start);
    if (!name.empty())
        control<fw::ComboBox>(row->list).setText(name);
}

std::string GetLinkTPF::BrowseMedia(const std::string& extensions, const std::string& startFolder) {
    std::string start = startFolder;
    if (start.empty())
        start = ModGlobal::LastMediaFolder;
    if (start.empty())
        start = fw::SpecialFolder::DocumentsPath();
    const std::optional<std::string> chosen = fw::services().fileDialogs().openFile(
        "Select a media file", start, {mediaType(extensions)});
    if (!chosen)
        return "";
    const std::optional<fw::FolderItem> file = fw::FolderItem::fromAbsolutePath(*chosen);
    if (!file)
        return "";
    if (const auto folder = file->parent())
        ModGlobal::LastMediaFolder = folder->absolutePath();
    const std::string name = file->name();
    if (!usableInLink(name)) {
        fw::MsgBox("The file " + linkCellText(name) +
                   " cannot be linked: its name holds \"|\" or a line break. Rename it and "
                   "browse for it again.");
        return "";
    }
    const std::optional<fw::FolderItem> book = ModGlobal::bookFolder();
    const std::optional<fw::FolderItem> target = book ? book->child(name) : std::nullopt;
    // Already in the book folder: nothing to copy.
    if (target && target->exists() && target->isSameFileAs(*file))
        return name;
    const bool replacing = target && target->exists() && !target->isDirectory();
    if (replacing && !media::overwriteAllowed(*target))
        return "";
    const bool copied =
        target && book->isWriteable() && !target->isDirectory() && file->copyFileTo(*target);
    if (!copied) {
        fw::MsgBox("Could not copy " + name + " into the book folder.");
        return "";
    }
    return name;
}

void GetLinkTPF::WipeOtherMediaSelections() {
    for (fw::ComboBox* list : {cbxSelectFlash(), cbxSelectIPV(), cbxSelectMIDI(), cbxSelectVideo(),
                               cbxSelectWav(), cbxSelectIIPVBox(), cbxYouTube()})
        list->setText("");
}

void GetLinkTPF::StopClipWatching() {
    gotYouTubeFlag = true;
    ClipResults = kDone;
    clipWatchStopped_ = true;
    if (fw::PushButton* capture = pbBrowse(kCaptureButton))
        capture->setEnabled(true);
    ClipTimer()->setMode(fw::Timer::kOff);
}

void GetLinkTPF::ClipTimer_Action() {
    const std::string text = fw::services().clipboard().text();
    if (text.empty() || !book::namesVideoSite(text, "/"))
        return;
    ClipTimer()->setMode(fw::Timer::kOff);
    ClipResults = text;
}

bool GetLinkTPF::waitingForClip() const {
    return ClipResults.empty() && !clipWatchStopped_ && !isClosed() && !isClosing() &&
           !fw::app().quitRequested();
}

void GetLinkTPF::captureVideoSiteClip() {
    clipWatchStopped_ = false;
    LinkType = kVideoPageLinkType;
    select(rbLinkType(kVideoPageLinkType));
    fw::services().clipboard().setText("");
    ClipTimer()->setMode(fw::Timer::kMultiple);
    ClipTimer()->setEnabled(true);
    ClipResults.clear();
    fw::MsgBox(capturePrompt(), 64, "Selecting a Youtube Video");
    gotYouTubeFlag = false;
    fw::ShowURL(book::VideoSiteAddress);
    while (!gotYouTubeFlag) {
        while (waitingForClip())
            fw::pumpUntil([this] { return !waitingForClip(); }, kCaptureWaitSliceMs);
        if (ClipResults.empty() || clipWatchStopped_)
            break; // stopped, closed or quitting
        if (book::namesVideoSite(ClipResults, "/watch")) {
            // The address of the video's page, not its embed text: watch on.
            ClipResults.clear();
            ClipTimer()->setMode(fw::Timer::kMultiple);
        } else {
            gotYouTubeFlag = true;
        }
        fw::doEvents();
    }
    if (clipWatchStopped_ || isClosed() || isClosing() || ClipResults.empty() ||
        fw::EqualsNoCase(ClipResults, kDone))
        return;

    const std::optional<fw::FolderItem> book = ModGlobal::bookFolder();
    const std::string name = book ? firstFreeVideoPageName([&book](const std::string& candidate) {
        const auto item = book->child(candidate);
        return !item || item->exists();
    })
                                  : "";
    const std::optional<fw::FolderItem> page = name.empty() ? std::nullopt : book->child(name);
    const bool written = page && book->isWriteable() &&
                         fw::writeTextFile(page->absolutePath(), videoWrapperPage(ClipResults),
                                           fw::Encoding::Windows1252);
    if (!written) {
        const std::string path =
            page ? page->absolutePath()
                 : (book ? book->absolutePath() + "/" : std::string()) + "yt.htm";
        fw::MsgBox("Could not write file: " + path);
        return;
    }
    fw::MsgBox("YouTube video successfully selected!" + fw::EndOfLine() + fw::EndOfLine() +
               "You may now close the browser window.");
    cbxYouTube()->setText(name);
}

void GetLinkTPF::pbBrowser_Action() {
    StopClipWatching();
    LinkType = kWebLinkType;
    select(rbLinkType(kWebLinkType));
    fw::ShowURL(launchAddress(efWebLink()->Text()));
}

void GetLinkTPF::rbLinkType_MouseExit() {
    if (efLink()->Visible())
        efLink()->SetFocus();
    else
        cbxSelect()->SetFocus();
}

} // namespace authoring
