#pragma once

// The link editor "Specify RuzOzeve": the modal dialog in which the author says what the
// rectangle just drawn on the page does.
//
// In link-type mode (ModGlobal.InPlaceString empty) the panel offers fourteen link types, each
// with its input beside it: a page, a web address (with Launch Browser), a media file of the book
// folder picked from its list or browsed for anywhere and copied in, a video-site clip captured
// from the clipboard into a video page, a question's answers or result title, a reference term,
// a message. A click into an input, or the focus arriving there, chooses its type; Return
// continues. In in-place mode (an in-place area was drawn) the author names the video that plays
// in the area.
//
// Continue hands the link back in ModGlobal.LinkText (the type's code stays in
// ModGlobal.LinkFileExtension, set when the type was chosen) and counts one more hot spot on the
// page; Cancel hands back an empty link. The chosen type stays in ModGlobal.GetLinkType for the
// next opening; closing redraws the page's outlines half a second later. A link never holds "|",
// CR or LF, which separate the fields of a hot-link record.

#include "authoring/LinkEditorPage.h"
#include "authoring/LinkTypes.h"

#include "framework/ui/Window.h"

#include <memory>
#include <string>
#include <string_view>

namespace fw {
class Canvas;
class ComboBox;
class Control;
class Label;
class MenuItem;
class PushButton;
class RadioButton;
class TextField;
class Timer;
} // namespace fw

namespace authoring {

class GetLinkTPF : public fw::Window, public LinkEditorPage {
public:
    GetLinkTPF();
    ~GetLinkTPF() override;

    // Link types 0 to 27 (rbLinkType's indexes).
    static constexpr int kLinkTypes = 28;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    // The chosen type's extension text (".pag", ".avi", "TXT", ...).
    std::string LinkExtension;
    // The chosen link type, whose input Continue reads.
    int LinkType = 0;
    // The video-site capture's mailbox: empty while it waits, the clipboard text it took, or
    // "Done" once the watch was stopped; and the end of its wait.
    std::string ClipResults;
    bool gotYouTubeFlag = false;

    // ---- Controls --------------------------------------------------------------------------
    fw::Canvas* cnInPlace() const;
    fw::TextField* efLink() const;
    fw::RadioButton* rbIPSel(int index) const;
    fw::Label* stPrompt12() const;
    fw::Canvas* cnLinkTypes() const;
    fw::Label* StaticText1() const;
    fw::TextField* efLinkGotPage() const;
    fw::TextField* efWebLink() const;
    fw::ComboBox* cbxSelectWav() const;
    fw::ComboBox* cbxSelectFlash() const;
    fw::ComboBox* cbxSelectIPV() const;
    fw::ComboBox* cbxSelectIIPVBox() const;
    fw::PushButton* pbBrowse(int index) const;
    fw::RadioButton* rbLinkType(int index) const;
    fw::PushButton* pbBrowser() const;
    fw::ComboBox* cbxYouTube() const;
    fw::Timer* ClipTimer() const;
    fw::ComboBox* cbxSelectVideo() const;
    fw::ComboBox* cbxSelectQuiz() const;
    fw::TextField* efQCAAnswer() const;
    fw::TextField* efQCTitle() const;
    fw::TextField* efWRF_Term() const;
    fw::TextField* efMsg() const;
    fw::TextField* efIPW() const;
    fw::Label* stPrompt() const;
    fw::ComboBox* cbxSelect() const;
    fw::PushButton* pbOK() const;
    fw::PushButton* pbCancel() const;
    fw::ComboBox* cbxSelectMIDI() const;
    // The control whose text Continue takes for a link type; null for a type without one.
    fw::Control* linkInput(int linkType) const;

    // ---- Handlers --------------------------------------------------------------------------
    // A link type chosen (by a click, or by code through select()): its codes, its list, its
    // prompt and where the author goes on.
    void rbLinkType_Action(fw::RadioButton& me);
    // The pointer left a link-type button: the focus goes to the manual-link field or the
    // general list.
    void rbLinkType_MouseExit();
    // The in-place choice: choice 0 lists the book folder's videos.
    void rbIPSel_Action(fw::RadioButton& me);
    // A Browse button: a media row's file dialog, or the video-site capture (button 7).
    void pbBrowse_Action(fw::PushButton& me);
    // Launch Browser: the typed web address, or the web search page.
    void pbBrowser_Action();
    // The clipboard poll of a video-site capture.
    void ClipTimer_Action();
    void pbOK_Action();
    void pbCancel_Action();
    // The page-number field's keys: Return and Enter continue; "O", "o", "." and the invalid
    // keys are refused.
    bool efLinkGotPage_KeyDown(const std::string& key);

    // ---- Methods ---------------------------------------------------------------------------
    // The media file dialog ("Select a media file", one type "Media" of the ";"-separated
    // extensions): opens in startFolder, else the last media folder, else Documents; the chosen
    // file is copied into the book folder (unless it is already there) and its name returned.
    // "" when cancelled, refused or not copied.
    std::string BrowseMedia(const std::string& extensions, const std::string& startFolder);
    // Empties the seven media lists (not the practice test's).
    void WipeOtherMediaSelections();
    // Ends a video-site capture: the wait ends, nothing is written, Browse 7 takes clicks again.
    void StopClipWatching();

    // Chooses a link type or in-place choice from code, as a click does: the button's handler
    // runs when the button was off; a button already on changes nothing.
    void select(fw::RadioButton* button);

private:
    bool inPlaceMode() const;
    void fillFromBookFolder(fw::ComboBox& list, std::string_view endings, bool withoutStopFlash);
    void placeGeneralListOnManualLink();
    void selectLinkTypeOf(int linkType);
    // The key handlers of the inputs: plain ones continue on Return; filtering ones also on
    // Enter and keep the book window's keys off. Both refuse "|".
    bool plainKey(const std::string& key);
    bool filteringKey(const std::string& key);
    // Pushes Continue; true when the dialog has closed (the key goes no further).
    bool continueFromKey();
    // The Cut, Copy and Paste menu of an input: on its selection, or on its whole text.
    void addClipboardMenu(fw::Control& input, bool wholeText);
    void captureVideoSiteClip();
    bool waitingForClip() const;
    void bindInputs();

    // A selection is under way: focus moves it causes choose no other type.
    bool selecting_ = false;
    // StopClipWatching ran since the capture began.
    bool clipWatchStopped_ = false;
    // Continue or Cancel was pressed: the dialog is closing with its answer.
    bool answered_ = false;
};

// Shows the link editor modally for the book window; returns once it has closed.
void showLinkEditor(AuthoringHost& page);

} // namespace authoring
