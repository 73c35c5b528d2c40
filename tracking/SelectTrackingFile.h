#pragma once

// The tracking options dialog "Tracking Options": whether results are saved and to which
// tracking file. The student keeps the file it shows (OK), makes a new one (Create...), picks
// another (Open...) or leaves everything as it was (Cancel). Create... and Open... make their
// file current at once; Cancel puts back the save choice of the opening and the file current at
// its end, and points the saved-folder pointer at that file again.
//
// What each way out leaves (the opening sets CancelSave and ExitNowFlag):
//   OK, box ticked, ".tk3" file found:  TrackFile its path, SaveDataFlag on, CancelSave off,
//                                       every File menu tracking item shown
//   OK, box clear, or no ".tk3" file:   TrackFile "None" (box clear) or kept, SaveDataFlag off,
//                                       only item 3 shown (when the book uses tracking)
//   Cancel:                             ExitNowFlag off; the closing restores the earlier state
// OK and Cancel set InitialTrackingDialogComplete. Once the book window has closed, OK and
// Cancel do nothing. When OK cannot keep the choice (the saved-folder pointer cannot be written:
// a full or read-only per-user folder) it says why and closes with saving off.

#include "tracking/TrackingWindows.h"

#include "framework/files/FolderItem.h"
#include "framework/graphics/Geometry.h"
#include "framework/ui/Window.h"

#include <optional>
#include <string>

namespace tracking {

// The dialog's top edge: near the book window's bottom while its start-up runs, else by the
// book's position setting ("TOP", "CENTER", "BOTTOM"; anything else is "DEFAULT"), upper-cased
// before it is compared. Halves truncate toward zero.
int trackingDialogTop(const fw::Rect& bookWindow, int dialogHeight, bool startUpFinished,
                      const std::string& position, int fixRes);

class SelectTrackingFile : public fw::Window {
public:
    explicit SelectTrackingFile(BookWindowLink& bookWindow);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    void pbContinue_Action();
    void pbCancel_Action();
    void pbCreate_Action();
    void pbChange_Action();
    void cbSave_Action();

    // Shows the tracking file the saved-folder pointer names, with its student (or that none is
    // selected, which switches saving off and removes the pointer).
    void LoadLastUsedData();
    void LoadGraphics();
    void ButtonsOn(bool on);

    bool OrgSaveDataFlag = false;
    std::string OrgTrackFile;
    std::string HTTPTransferStatus;
    std::string WebFile;

private:
    void setSaveBox(bool on);
    void showFileMenuItems(bool all);
    // The kind check of the closing: "None" unless a ".tk3" file is current, else the
    // instructor's annotations for it.
    void settleTrackingKind();
    // Makes a chosen file current: the pointer, TrackFile, the display, saving on. A pointer
    // that cannot be written is told, and nothing changes.
    void makeCurrent(const fw::FolderItem& file);

    BookWindowLink& bookWindow_;
    bool StopWebDownload = false;
    bool SWFNotFound = false;
    std::optional<fw::FolderItem> CurDownLoadFile;
};

} // namespace tracking
