/*
 * Lets the reader create, open or drop the tracking file that results are saved in. The choice
 * lives in ModGlobal (TrackFile, SaveDataFlag) and in a saved pointer to the file, and it changes
 * while the dialog is still open. OpenEvent therefore remembers the state it found, and a
 * cancelled close puts that back. Create and Open both end in makeCurrent, which writes the
 * pointer and then has LoadLastUsedData read the file back through it; OK writes and checks the
 * pointer once more before closing. CancelSave and ExitNowFlag tell CloseEvent what is left to do.
 */
#include "tracking/SelectTrackingFile.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/WebBookFetch.h"
#include "tools/Dialogs.h"
#include "tracking/TrackingData.h"
#include "tracking/TrackingFile.h"
#include "tracking/TrackingText.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/PushButton.h"
#include "framework/core/EventLoop.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

namespace tracking {

namespace {

constexpr int kWidth = 539;
constexpr int kHeight = 347;

const fw::FileType kTrackingFiles{"Tracking Files", {"tk3"}};

// A button of the dialog: disabled until the opening enables it.
void addButton(fw::Window& w, const std::string& name, fw::Rect r, const std::string& caption,
               std::function<void()> action) {
    tools::addPushButton(w, name, r, caption, std::move(action)).setEnabled(false);
}

std::string documentsPath() {
    const auto documents = fw::SpecialFolder::Documents();
    return documents ? documents->absolutePath() : std::string();
}

// Where the save dialog of a new tracking file starts.
std::string newFileFolder() {
    // The master folder is used only when the setting asks for it and it can be written to;
    // otherwise the dialog starts in Documents, or with an empty path when there is no such
    // folder.
    if (ModGlobal::DefaultTrackingDataToApp && ModGlobal::fMaster &&
        ModGlobal::fMaster->isWriteable())
        return ModGlobal::fMaster->absolutePath();
    return documentsPath();
}

// A chosen place a tracking file can be made or kept at.
std::optional<fw::FolderItem> writeableFile(const std::string& path) {
    auto item = fw::FolderItem::fromAbsolutePath(path);
    if (!item || !isWriteablePlace(*item))
        return std::nullopt;
    return item;
}

// Why Open... refuses a chosen file: a read-only file in the dialog's own words, anything else
// (a folder, a named pipe) as what it is.
std::string openRefusalText(const std::string& path) {
    const auto item = fw::FolderItem::fromAbsolutePath(path);
    const std::string reason = item ? unwriteablePlaceReason(*item) : "cannot be written";
    if (reason == kMarkedReadOnly)
        return "The file " + path + " " + reason + " and cannot be selected as a tracking file.";
    return "The file " + path + " " + reason + ": it cannot be selected as a tracking file.";
}

// The saved-folder pointer could not be written (a full or read-only per-user folder).
std::string choiceNotKeptText() {
    // The text takes in the last write error, so build it right after the failed write, before
    // another one is tried.
    return "Your choice of tracking file could not be kept: " + fw::lastWriteError();
}

const std::string kNoFileCreated = "Action cancelled. No Tracking file created.";

} // namespace

int trackingDialogTop(const fw::Rect& book, int dialogHeight, bool startUpFinished,
                      const std::string& position, int fixRes) {
    // For a book window at top 100 with height 700, a dialog 347 high and fixRes 1, this is 100 +
    // 700 - 347 - 10 = 443.
    const int nearBottom = book.top + book.height - dialogHeight - 10 * fixRes;
    if (!startUpFinished)
        return nearBottom;
    const std::string where = fw::Uppercase(position);
    if (where == "TOP")
        return book.top;
    // With the same numbers, half of the spare 353 is 176, so the top is 276.
    if (where == "CENTER")
        return book.top + static_cast<int>(fw::IntDiv(book.height - dialogHeight, 2));
    if (where == "BOTTOM")
        return nearBottom;
    // Any other position text lifts the dialog a quarter of its own height off the bottom edge:
    // 347 gives 86, so the top is 800 - 347 - 86 = 367.
    return book.top + book.height - dialogHeight - static_cast<int>(fw::IntDiv(dialogHeight, 4));
}

SelectTrackingFile::SelectTrackingFile(BookWindowLink& bookWindow)
    : fw::Window("SelectTrackingFile", fw::Frame::MovableModal), bookWindow_(bookWindow) {}

void SelectTrackingFile::Layout() {
    tools::layOutDialog(*this, {.title = "Tracking Options", .width = kWidth, .height = kHeight});
}

void SelectTrackingFile::CreateControls() {
    fw::Label& use = tools::addLabel(*this, "stUse", {17, 122, 499, 18}, "Use Tracking file for");
    use.setBold(true);
    // Hidden until LoadLastUsedData has put the real text in, so the placeholder caption is not
    // seen.
    use.setVisible(false);
    addButton(*this, "pbContinue", {346, 307, 77, 20}, "&OK", [this] { pbContinue_Action(); });
    addButton(*this, "pbCancel", {442, 307, 77, 20}, "&Cancel", [this] { pbCancel_Action(); });
    addButton(*this, "pbCreate", {208, 245, 77, 20}, "C&reate...", [this] { pbCreate_Action(); });
    addButton(*this, "pbChange", {208, 275, 77, 20}, "O&pen...", [this] { pbChange_Action(); });
    tools::addLabel(*this, "StaticText2", {17, 245, 179, 20}, "Create a new Tracking file", true);
    auto* save = add<fw::CheckBox>("cbSave");
    save->setBounds(17, 90, 148, 20);
    save->setText("Save Tracking data");
    save->onAction = [this] { cbSave_Action(); };
    auto* bar = add<fw::Canvas>("buttonbar");
    bar->setBounds(0, 0, 542, 25);
    bar->setLocks(true, true, true, false);
    bar->setAcceptFocus(false);
    bar->onMouseDown = [](int, int) { return false; };
    tools::addLabel(*this, "StaticText1", {17, 275, 179, 20}, "Open a different Tracking file",
                    true);
    tools::addLabel(*this, "stInfo", {17, 37, 499, 47},
                    "You can save the results of many activities in a Tracking file. If you would "
                    "like to save your results, make sure the Save Tracking data box contains a "
                    "check mark and the Tracking file you want to use is listed below.\r",
                    true, 0);
    auto* separator = add<fw::Line>("Separator1");
    separator->setBounds(15, 198, 504, 2);
    separator->setEnabled(false);
    tools::addLabel(*this, "stInfo2", {17, 204, 504, 29},
                    "If you would like to create a new Tracking file, use the Create button. To "
                    "select a Tracking file other than the one listed above, use the Open button.",
                    true, 0);
    tools::addLabel(*this, "stUse2", {17, 142, 499, 50}, "Use Tracking file for", true);
    // The tab order follows the order of the calls above, so moving a control's creation also
    // moves its place in that order.
    tools::tabInCreationOrder(*this);
}

void SelectTrackingFile::OpenEvent() {
    // Gives nothing when there is no book window to measure; the dialog then keeps the position it
    // has.
    const auto book = tools::bookWindowFrame(bookWindow_.bookWindowView());
    if (book)
        setLeft(tools::dialogOrigin(*book, Width(), Height(), false).x);
    ButtonsOn(true);
    if (book)
        setTop(trackingDialogTop(*book, Height(), bookWindow_.startUpFinished(),
                                 ModGlobal::TrackingDLBPosition, ModGlobal::fixRes));
    tools::swapLefts(control<fw::PushButton>("pbContinue"), control<fw::PushButton>("pbCancel"));
    fw::doEvents();
    // Must be remembered before LoadLastUsedData runs, since that clears SaveDataFlag when it
    // finds no usable file.
    OrgSaveDataFlag = ModGlobal::SaveDataFlag;
    setSaveBox(ModGlobal::SaveDataFlag);
    LoadGraphics();
    ModGlobal::CleanPause();
    control<fw::PushButton>("pbChange").setEnabled(true);
    control<fw::PushButton>("pbCreate").setEnabled(true);
    control<fw::CheckBox>("cbSave").setEnabled(true);
    LoadLastUsedData();
    // Taken after the load, so that it names the file the saved pointer led to, if there was one;
    // this is what a cancelled close goes back to.
    OrgTrackFile = ModGlobal::TrackFile;
    fw::doEvents();
    ButtonsOn(true);
    // The dialog counts as cancelled until a file is made current or OK succeeds with tracking on.
    // While ExitNowFlag is up CloseEvent changes nothing; pbCancel_Action lowers it to get the old
    // choice restored.
    ModGlobal::CancelSave = true;
    ModGlobal::ExitNowFlag = true;
}

void SelectTrackingFile::LoadLastUsedData() {
    const auto item = ModGlobal::ReadSavedFolderFile();
    ModGlobal::CleanPause();
    auto& use = control<fw::Label>("stUse");
    auto& use2 = control<fw::Label>("stUse2");
    use2.setText("");
    bool found = false;
    // A pointer may outlive its file or name a folder; both are treated like having no pointer at
    // all.
    if (item && item->exists() && !item->isDirectory()) {
        const std::string path = item->absolutePath();
        // A file that cannot be deciphered is read as an empty text, so the load goes on instead
        // of stopping here.
        const TrackingHeader header =
            readTrackingStream(ModGlobal::QVR_Decrypt(path).value_or("")).header;
        ModGlobal::TrackFile = path;
        ModGlobal::curSection = header.classSection;
        ModGlobal::curID = header.studentID;
        // Whether the file counts as a tracking file is decided by its name, not by what the
        // header held.
        found = ModGlobal::isTrackingFileName(path);
        if (found) {
            use.setText("Use Tracking file for: " + header.firstName + " " + header.lastName);
            use2.setText("Student ID: " + header.studentID + "      Class Section: " +
                         header.classSection + fw::EndOfLine() + "Location: " + path);
        }
    }
    if (!found) {
        use.setText("No Tracking file selected. Results will not be saved.");
        // Goes through the check box so that the box and SaveDataFlag are cleared together.
        setSaveBox(false);
    }
    control<fw::PushButton>("pbChange").setVisible(true);
    use.setVisible(true);
    // Drops the pointer that led nowhere, so that the next read does not follow it again.
    if (!found)
        ModGlobal::DeleteSavedFolderFile();
}

void SelectTrackingFile::CloseEvent() {
    // With the book window closed there is nothing left to bring up to date, and the code below
    // would call into it.
    if (ModGlobal::PagesIsClosed || ModGlobal::ExitNowFlag)
        return;
    settleTrackingKind();
    if (!ModGlobal::CancelSave)
        return;
    // Create or Open may have changed the flag, the file and the pointer before the reader
    // cancelled, so all three are put back. If saving was off at the opening, tracking is switched
    // off rather than returned to a file.
    ModGlobal::SaveDataFlag = OrgSaveDataFlag;
    if (OrgSaveDataFlag)
        ModGlobal::TrackFile = OrgTrackFile;
    else
        ModGlobal::switchTrackingOff();
    // Settled a second time because the call above worked on the choice that has just been undone.
    settleTrackingKind();
    // makeCurrent may have left the pointer on the abandoned file; it is rewritten from the
    // restored TrackFile when that gives a usable item.
    if (const auto item = fw::GetFolderItem(ModGlobal::TrackFile)) {
        ModGlobal::WriteSavedFolderFile(item->absolutePath());
        ModGlobal::TrackFile = item->absolutePath();
    }
}

void SelectTrackingFile::settleTrackingKind() {
    // Annotations are read again when tracking is on, since another tracking file may have become
    // current; the Web menu item is hidden only when it is off.
    if (ModGlobal::trackingOn()) {
        bookWindow_.ReadAnnotationFile();
        return;
    }
    ModGlobal::switchTrackingOff();
    if (fw::MenuItem* item = MyMenu::mnuWeb(1))
        item->setVisible(false);
}

void SelectTrackingFile::pbContinue_Action() {
    if (ModGlobal::PagesIsClosed)
        return;
    closeSendMessage();
    // An unticked box wins over a chosen file: tracking goes off here, before the tests below ask
    // whether it is on.
    if (!ModGlobal::SaveDataFlag)
        ModGlobal::switchTrackingOff();
    if (ModGlobal::trackingOn() && !ModGlobal::WriteSavedFolderFile(ModGlobal::TrackFile)) {
        // The choice cannot be kept: the dialog closes with saving off rather than asking again
        // for what cannot be done.
        fw::MsgBox(choiceNotKeptText() + fw::EndOfLine() + "Results will not be saved.");
        ModGlobal::switchTrackingOff();
    }
    if (ModGlobal::trackingOn()) {
        // Reads back through the pointer just written, which also shows whether the file can still
        // be reached. If it has gone, for instance with a removed drive, the method returns
        // without closing and the reader can choose again.
        const auto item = ModGlobal::ReadSavedFolderFile();
        ModGlobal::CleanPause();
        ModGlobal::ReadNewTrackingFields();
        if (!item || !item->exists() || item->isDirectory()) {
            fw::MsgBox("Cannot read Tracking file: " + ModGlobal::TrackFile + fw::EndOfLine() +
                       "Check that the media is correctly inserted into the drive, then try "
                       "again.");
            return;
        }
        ModGlobal::TrackFile = item->absolutePath();
        // Marks the choice as confirmed, so that closing does not bring back the earlier one.
        ModGlobal::CancelSave = false;
        showFileMenuItems(true);
    } else {
        ModGlobal::SaveDataFlag = false;
        showFileMenuItems(false);
    }
    Close();
    ModGlobal::InitialTrackingDialogComplete = true;
    ModGlobal::CleanPause();
}

void SelectTrackingFile::showFileMenuItems(bool all) {
    const int last = ModGlobal::mnuFileMax;
    // Hides the whole menu before showing what applies. The index runs downwards for the full menu
    // and upwards otherwise: with 5 items, i = 5 stands for item 5 in the first case and item 1 in
    // the second.
    for (int i = last; i >= 1; --i) {
        if (fw::MenuItem* item = MyMenu::mnuFile(all ? i : last + 1 - i))
            item->setVisible(false);
    }
    for (int i = last; i >= 1; --i) {
        fw::MenuItem* item = MyMenu::mnuFile(i);
        // Without a tracking file only item 3 comes back, and only if UseTracking is set. An index
        // that has no menu item is passed over.
        if (!item || (!all && !(i == 3 && ModGlobal::UseTracking)))
            continue;
        item->setVisible(true);
        item->setEnabled(true);
    }
}

void SelectTrackingFile::pbCancel_Action() {
    if (ModGlobal::PagesIsClosed)
        return;
    // These settings must be made before Close, because CloseEvent reads them. ExitNowFlag would
    // make it return early, and CancelSave may have been cleared by makeCurrent since the dialog
    // opened.
    ModGlobal::ExitNowFlag = false;
    setSaveBox(OrgSaveDataFlag);
    ModGlobal::CancelSave = true;
    Close();
    ModGlobal::InitialTrackingDialogComplete = true;
    ModGlobal::CleanPause();
}

void SelectTrackingFile::pbCreate_Action() {
    // The buttons stay off while the other dialogs are up, so each way out of this method has to
    // turn them on again.
    ButtonsOn(false);
    showTrackingData();
    // Empty fields after the data dialog mean there is nothing to write, so no file name is asked
    // for.
    if (ModGlobal::NewTrackingFields.empty()) {
        fw::MsgBox(kNoFileCreated);
        ButtonsOn(true);
        return;
    }
    const std::string folder = newFileFolder();
    // A current student ID of "12" suggests "tracking-12.tk3".
    const std::string suggested = "tracking-" + ModGlobal::CurStudentID + ".tk3";
    for (;;) {
        const auto chosen =
            fw::services().fileDialogs().saveFile("", folder, suggested, kTrackingFiles);
        ModGlobal::CleanPause();
        if (!chosen) {
            fw::MsgBox(kNoFileCreated);
            break;
        }
        // Letter case does not matter, so "a.TK3" passes; a name with another ending brings the
        // save dialog up again.
        if (!fw::EndsWithNoCase(*chosen, ".tk3")) {
            fw::MsgBox("Tracking file must have .tk3 extension." + fw::EndOfLine() +
                       "Please enter a tracking file name that ends with: .tk3");
            continue;
        }
        const auto file = writeableFile(*chosen);
        if (!file)
            continue;
        ModGlobal::WriteFailedFlag = false;
        if (const ModGlobal::ScrambledWrite written =
                ModGlobal::QVR_Encrypt(ModGlobal::NewTrackingFields, file->absolutePath());
            !written) {
            fw::MsgBox("The Tracking file could not be created:" + fw::EndOfLine() +
                       file->absolutePath() + fw::EndOfLine() + written.failure);
            break;
        }
        // Only reached once the file is written: makeCurrent loads it again, and a missing file
        // would switch saving off and delete the pointer.
        makeCurrent(*file);
        break;
    }
    ModGlobal::CleanPause();
    ButtonsOn(true);
}

void SelectTrackingFile::pbChange_Action() {
    ButtonsOn(false);
    // Repeats until a file that can be written is chosen or the reader cancels; cancelling leaves
    // the current file as it was.
    for (;;) {
        const auto chosen =
            fw::services().fileDialogs().openFile("", documentsPath(), {kTrackingFiles});
        ModGlobal::CleanPause();
        if (!chosen) {
            fw::MsgBox("Action cancelled. A different Tracking file was not selected.");
            break;
        }
        if (const auto file = writeableFile(*chosen)) {
            makeCurrent(*file);
            break;
        }
        fw::MsgBox(openRefusalText(*chosen));
    }
    ModGlobal::CleanPause();
    ButtonsOn(true);
}

void SelectTrackingFile::makeCurrent(const fw::FolderItem& file) {
    // The pointer comes first because LoadLastUsedData finds the file through it, not through
    // TrackFile. A failed write returns before any of the shared state has changed.
    if (!ModGlobal::WriteSavedFolderFile(file.absolutePath())) {
        // Nothing changes: the file the pointer names stays the current one.
        fw::MsgBox(choiceNotKeptText());
        return;
    }
    ModGlobal::TrackFile = file.absolutePath();
    LoadLastUsedData();
    ModGlobal::CancelSave = false;
    // Set after the load, which may have cleared the flag; choosing a file turns saving on even if
    // the box was unticked before.
    ModGlobal::SaveDataFlag = true;
    control<fw::CheckBox>("cbSave").setEnabled(true);
    setSaveBox(true);
}

void SelectTrackingFile::cbSave_Action() {
    ModGlobal::SaveDataFlag = control<fw::CheckBox>("cbSave").Value();
}

void SelectTrackingFile::setSaveBox(bool on) {
    control<fw::CheckBox>("cbSave").setValue(on);
    // Called directly so that SaveDataFlag follows the box whether or not setting the value runs
    // the box's own action.
    cbSave_Action();
}

void SelectTrackingFile::ButtonsOn(bool on) {
    for (const char* name : {"pbCancel", "pbContinue", "pbChange", "pbCreate"})
        control<fw::PushButton>(name).setEnabled(on);
}

void SelectTrackingFile::LoadGraphics() {
    const auto folder = ModGlobal::bookFolder();
    const auto file = folder ? folder->child("buttonbar.png") : std::nullopt;
    // The picture is fetched only when the book folder lacks it, the pages do not come from
    // "Local" (in any letter case) and temporary files may be written.
    if (file && !file->exists() && !fw::EqualsNoCase(ModGlobal::PageLoc, "Local") &&
        ModGlobal::WriteOKTemporary) {
        // The fetch works on this window's own transfer members, which it is handed here.
        book::WebFetchState state{WebFile, HTTPTransferStatus, StopWebDownload, SWFNotFound,
                                  CurDownLoadFile};
        book::downloadWebFile(state, ModGlobal::PageLoc, "buttonbar.png");
    }
    const auto picture = file ? file->openAsPicture() : std::nullopt;
    auto& bar = control<fw::Canvas>("buttonbar");
    // A picture that is absent or cannot be opened leaves an empty backdrop, so the dialog opens
    // without it.
    bar.setBackdrop(picture ? *picture : fw::Picture());
    bar.setLeft(0);
    bar.setWidth(Width());
}

} // namespace tracking
