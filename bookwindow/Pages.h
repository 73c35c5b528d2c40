#pragma once

// The book window: the reader's main window. It holds the reading state that nearly every part
// of the program shares, owns its 195 controls (built from the design table in PagesLayout), and
// carries the handlers and methods that the rest of the program fills in.

#include "app/Keys.h"
#include "assessment/QuestionHost.h"
#include "book/PageOverlays.h"
#include "book/ReadingState.h"
#include "book/WebBookFetch.h"
#include "bookwindow/PagesLayout.h"
#include "bookwindow/PagesTypes.h"
#include "framework/files/FolderItem.h"
#include "framework/net/HttpSocket.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"
#include "hotspots/HotSpotHost.h"
#include "tools/BookWindowView.h"
#include "tracking/ResultsService.h"
#include "tracking/TrackingWindows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace book {
class PageCache;
class PageSource;
struct PagePicture;
} // namespace book

class Pages : public fw::Window,
              public book::ReadingState,
              public Keys::KeyTarget,
              public tools::BookWindowView,
              public hotspots::HotSpotHost,
              public assessment::QuestionHost,
              public tracking::BookWindowLink,
              public tracking::ResultsServiceLink {
public:
    Pages();
    ~Pages() override;

    // The book window: built (layout, controls, menu bindings, then Open) on the first call and
    // returned from then on, also while its own Open runs. Once it has closed: null, and no
    // second book window is ever built.
    static Pages* instance();
    // The book window while it is open; never builds one.
    static Pages* ifOpen();
    // Lets a test build a new book window after the previous one has closed.
    static void forgetClosedWindowForTests();

    // ---- The window's own state (the reading state it shares is its book::ReadingState) -------
    std::shared_ptr<fw::Picture> picToView; // the picture the last loader loaded
    std::string Syllabus;
    bool InitialResizeDone = false;
    std::int32_t MinPagesWidth = 0;
    bool LoadComplete = false;
    // The book has been opened at a page: the page view shows, never the cover panel again.
    bool FirstPageLoaded = false;
    std::int32_t LastScreenResHorizontal = 0;
    std::optional<fw::FolderItem> OldDownloadFile;
    std::string ServerResponse;        // last page received, or "No reply"
    std::string ServiceProblem;        // why the last query found no service ("" when it answered)
    bool bookMarkFailureShown = false; // a bookmark that could not be written was reported
    bool ShowingSendMessage = false;
    bool VscrollManualFlag = false;
    bool ScrollingBusyFlag = false;
    std::int32_t VScrollOrgWidth = 0; // VScroll's width as the opening sets it

    // ---- Construction steps ------------------------------------------------------------
    // The window's settings and menu bar.
    void Layout() override;
    // Every control of the design table, in creation order; the overlays gathered; then the menu
    // bindings.
    void CreateControls() override;
    void AddMenuHandlers();

    // ---- What keyboard polling acts on (and the reference windows switch) -----------------
    void setPollTimerEnabled(bool enabled) override;
    // Authoring rests the keys (ModGlobal::NoKeyFlag): the timer's steps poll none meanwhile.
    void setKeysResting(bool resting);
    void takeFocus() override;
    ScrollState scrollState() const override;
    void setScrollValue(int value) override;
    void focusNextAnswerField() override;

    // ---- What the reference windows see ------------------------------------------------------
    fw::Rect frame() const override;
    std::vector<tools::GlossaryEntry> glossary() const override;
    book::PageNumbering pageNumbering() const override;
    std::string searchFieldText() const override;

    // ---- What the hot-spot code and the authoring windows act on ------------------------------
    fw::Window& window() override { return *this; }
    book::ReadingState& reading() override { return *this; }
    const book::ReadingState& reading() const override { return *this; }

    // ---- What the authoring windows ask of the window -----------------------------------------
    void reloadPageRecords() override { LoadPageHotSpots(); }
    void redrawOutlines() override { ARefreshAllRectangles(); }
    void redrawOutlinesSoon() override;
    void enableNavigation(bool enable) override { EnableNav(enable); }
    void readBookDescriptionAgain() override { LoadDAT(); }

    // ---- What the in-page questions act on --------------------------------------------------
    bool questionPageOpen() const override;
    // Answer field 0 to 19 of question A, B or C; null for another index.
    EditFieldTag* answerField(book::AnswerGroup group, int index) const;

    // ---- What the tracking options dialog needs -------------------------------------------
    bool startUpFinished() const override;

    // ---- What the results submission and the message window need ----------------------------
    bool serviceAnswers(const std::string& queryAddress) override;
    std::string serviceProblem() const override { return ServiceProblem; }
    std::string scorenetSubmitFolder() const override { return ScorenetSubmitFolder; }
    std::string scorenetDataFolder() const override { return ScorenetDataFolder; }
    bool fetchServiceFile(const std::string& address, const fw::FolderItem& target) override;
    void messageWindowClosed() override { ShowingSendMessage = false; }
    int currentPage() const override { return CurPage; }
    int frontMatterPages() const override { return FMPages; }

    // The controls laid over the page, gathered once the window is built (all null before).
    const book::PageOverlays& overlays() const override { return overlays_; }

    // ---- What the media code acts on (setScrollValue is keyboard polling's) -------------------
    // This window as the windows the media, hot-spot and tracking code open over it see it;
    // null once it has closed.
    tools::BookWindowView* bookWindowView() override;
    // The media controls, gathered once the window is built (all null before).
    const media::MediaControls& mediaControls() const override { return mediaControls_; }
    media::PageView pageView() const override;
    void focusPage() override;
    void setRecordRows(const std::vector<std::vector<std::string>>& rows) override;

    // ---- What the hot-spot code asks of the window ---------------------------------------------
    // The authoring drawing's controls, gathered with the overlays.
    const hotspots::DrawingControls& drawing() const override { return drawing_; }
    void showKeyTerms() override { DisplayKeyTerms(); }
    void turnToPage(int page) override;
    void showWayBack() override;

    // ---- Controls (null for an index the array does not have) -------------------------------
    fw::HTMLViewer* IP_HTML() const;
    fw::PagePanel* ppMenu() const;
    fw::Canvas* cnFlashWin() const;
    fw::HTMLViewer* IP_FlashWin() const;
    fw::MoviePlayer* mp() const;
    fw::Rectangle* recBorder() const;
    fw::Label* stMenuLink(int index) const;
    fw::ScrollBar* VScroll() const;
    fw::Timer* PollTimer() const;
    fw::HTTPSocket* HTTPSocket1() const;
    fw::Canvas* Cover() const;
    fw::Timer* ClipTimer() const;
    fw::Timer* CheckExitTimer() const;
    fw::Timer* QueryTimer() const;
    fw::Timer* tmrDrawHot() const;
    fw::Canvas* canTempPage() const;
    fw::Timer* tmrVideoUpdate() const;
    fw::Canvas* Page() const;
    fw::ListBox* lstKeyTermsA(int index) const;
    fw::ListBox* lbTitles() const;
    StaticTextTag* HotSpot(int index) const;
    CanvasTag* Issues(int index) const;
    fw::RadioButton* rbYes(int index) const;
    fw::RadioButton* rbNo(int index) const;
    fw::RadioButton* rbNotsure(int index) const;
    fw::ListBox* lbDat() const;
    EditFieldTag* txtAnswer(int index) const;
    EditFieldTag* txtAnswerB(int index) const;
    fw::Label* TIpText() const;
    EditFieldTag* txtAnswerC(int index) const;
    StaticTextTag* cmdCheck() const;
    StaticTextTag* cmdCheckB() const;
    StaticTextTag* cmdCheckC() const;
    StaticTextTag* cmdSave() const;
    fw::Rectangle* recInPlace() const;
    fw::ListBox* lbDefs() const;
    fw::Canvas* cnFlash() const;
    fw::ImageWell* iwToolBar() const;
    fw::Canvas* buttonbar() const;
    fw::PushButton* Menu() const;
    fw::PushButton* Open() const;
    fw::Canvas* btnGlossary() const;
    fw::Canvas* btnAnnotations() const;
    fw::Canvas* btnGoToPageText() const;
    fw::TextField* efPage() const;
    fw::Canvas* btnGoToPage() const;
    fw::Canvas* btnPrev() const;
    fw::Canvas* btnNext() const;
    fw::Canvas* btnGoBack() const;
    fw::Canvas* btnSpeak() const;
    fw::Canvas* btnQuiz() const;
    fw::Canvas* btnTest() const;
    fw::Canvas* btnMidterm() const;
    fw::Canvas* btnFinal() const;
    fw::Canvas* btnChirp() const;
    fw::Canvas* btnProcess() const;
    fw::TextField* tfSearch() const;
    fw::Line* linDivider() const;
    fw::ImageWell* iwTemp() const;
    fw::Canvas* cnVideoControls() const;
    fw::Slider* slMovie() const;
    fw::Canvas* cnStart() const;
    fw::Canvas* cnPause() const;
    fw::ListBox* lbVidInfo() const;
    fw::Timer* tmrMacRefresh() const;
    fw::HTMLViewer* IP_Flash() const;
    fw::HTMLViewer* IPW_Web() const;
    fw::Timer* tmrRefreshPages() const;

    // ---- Control event handlers ----------------------------------------------------------
    bool ppMenu_MouseWheel(fw::PagePanel& me, int x, int y, int deltaX, int deltaY);
    bool cnFlashWin_MouseDown(fw::Canvas& me, int x, int y);
    void VScroll_ValueChanged(fw::ScrollBar& me);
    void VScroll_GotFocus(fw::ScrollBar& me);
    bool VScroll_MouseWheel(fw::ScrollBar& me, int x, int y, int deltaX, int deltaY);
    void PollTimer_Action(fw::Timer& me);
    void HTTPSocket1_Error(fw::HTTPSocket& me, std::int32_t code);
    void HTTPSocket1_DownloadComplete(fw::HTTPSocket& me, const std::string& url,
                                      std::int32_t httpStatus, const fw::HTTPHeaders& headers,
                                      const std::string& file);
    void HTTPSocket1_PageReceived(fw::HTTPSocket& me, const std::string& url,
                                  std::int32_t httpStatus, const fw::HTTPHeaders& headers,
                                  const std::string& content);
    void ClipTimer_Action(fw::Timer& me);
    void CheckExitTimer_Action(fw::Timer& me);
    void QueryTimer_Action(fw::Timer& me);
    void tmrDrawHot_Action(fw::Timer& me);
    void tmrVideoUpdate_Action(fw::Timer& me);
    bool Page_MouseDown(fw::Canvas& me, int x, int y);
    void Page_MouseMove(fw::Canvas& me, int x, int y);
    void Page_MouseEnter(fw::Canvas& me);
    bool Page_MouseWheel(fw::Canvas& me, int x, int y, int deltaX, int deltaY);
    bool lstKeyTermsA_CellClick(fw::ListBox& me, int row, int column, int x, int y);
    void lstKeyTermsA_MouseEnter(fw::ListBox& me);
    void lstKeyTermsA_MouseExit(fw::ListBox& me);
    bool lstKeyTermsA_MouseDown(fw::ListBox& me, int x, int y);
    bool lstKeyTermsA_MouseWheel(fw::ListBox& me, int x, int y, int deltaX, int deltaY);
    bool HotSpot_MouseDown(StaticTextTag& me, int x, int y);
    void HotSpot_MouseExit(StaticTextTag& me);
    void HotSpot_MouseEnter(StaticTextTag& me);
    void HotSpot_MouseUp(StaticTextTag& me, int x, int y);
    bool HotSpot_MouseWheel(StaticTextTag& me, int x, int y, int deltaX, int deltaY);
    void txtAnswer_MouseExit(EditFieldTag& me);
    void txtAnswer_GotFocus(EditFieldTag& me);
    void txtAnswer_MouseEnter(EditFieldTag& me);
    bool txtAnswer_KeyDown(EditFieldTag& me, const std::string& key);
    void txtAnswer_LostFocus(EditFieldTag& me);
    void txtAnswerB_MouseExit(EditFieldTag& me);
    void txtAnswerB_GotFocus(EditFieldTag& me);
    void txtAnswerB_MouseEnter(EditFieldTag& me);
    bool txtAnswerB_KeyDown(EditFieldTag& me, const std::string& key);
    void txtAnswerB_LostFocus(EditFieldTag& me);
    void txtAnswerC_GotFocus(EditFieldTag& me);
    bool txtAnswerC_KeyDown(EditFieldTag& me, const std::string& key);
    void txtAnswerC_MouseEnter(EditFieldTag& me);
    void txtAnswerC_MouseExit(EditFieldTag& me);
    void txtAnswerC_LostFocus(EditFieldTag& me);
    void cmdCheck_MouseEnter(StaticTextTag& me);
    void cmdCheck_MouseExit(StaticTextTag& me);
    bool cmdCheck_MouseDown(StaticTextTag& me, int x, int y);
    void cmdCheck_MouseUp(StaticTextTag& me, int x, int y);
    bool cmdCheck_MouseWheel(StaticTextTag& me, int x, int y, int deltaX, int deltaY);
    void cmdCheckB_MouseEnter(StaticTextTag& me);
    void cmdCheckB_MouseExit(StaticTextTag& me);
    bool cmdCheckB_MouseDown(StaticTextTag& me, int x, int y);
    void cmdCheckB_MouseUp(StaticTextTag& me, int x, int y);
    bool cmdCheckB_MouseWheel(StaticTextTag& me, int x, int y, int deltaX, int deltaY);
    void cmdCheckC_MouseEnter(StaticTextTag& me);
    void cmdCheckC_MouseExit(StaticTextTag& me);
    bool cmdCheckC_MouseDown(StaticTextTag& me, int x, int y);
    void cmdCheckC_MouseUp(StaticTextTag& me, int x, int y);
    bool cmdCheckC_MouseWheel(StaticTextTag& me, int x, int y, int deltaX, int deltaY);
    void cmdSave_MouseEnter(StaticTextTag& me);
    void cmdSave_MouseExit(StaticTextTag& me);
    bool cmdSave_MouseDown(StaticTextTag& me, int x, int y);
    void cmdSave_MouseUp(StaticTextTag& me, int x, int y);
    bool cmdSave_MouseWheel(StaticTextTag& me, int x, int y, int deltaX, int deltaY);
    bool cnFlash_MouseDown(fw::Canvas& me, int x, int y);
    void buttonbar_MouseEnter(fw::Canvas& me);
    bool buttonbar_MouseDown(fw::Canvas& me, int x, int y);
    bool buttonbar_MouseWheel(fw::Canvas& me, int x, int y, int deltaX, int deltaY);
    void Menu_Action(fw::PushButton& me);
    void Open_Action(fw::PushButton& me);
    bool btnGlossary_MouseDown(fw::Canvas& me, int x, int y);
    void btnGlossary_MouseEnter(fw::Canvas& me);
    void btnGlossary_MouseExit(fw::Canvas& me);
    void btnAnnotations_MouseEnter(fw::Canvas& me);
    void btnAnnotations_MouseExit(fw::Canvas& me);
    bool btnAnnotations_MouseDown(fw::Canvas& me, int x, int y);
    bool btnGoToPageText_MouseDown(fw::Canvas& me, int x, int y);
    void btnGoToPageText_MouseUp(fw::Canvas& me, int x, int y);
    void efPage_MouseExit(fw::TextField& me);
    void efPage_MouseEnter(fw::TextField& me);
    bool efPage_MouseDown(fw::TextField& me, int x, int y);
    bool efPage_KeyDown(fw::TextField& me, const std::string& key);
    void btnGoToPage_MouseEnter(fw::Canvas& me);
    void btnGoToPage_MouseExit(fw::Canvas& me);
    bool btnGoToPage_MouseDown(fw::Canvas& me, int x, int y);
    void btnPrev_MouseEnter(fw::Canvas& me);
    void btnPrev_MouseExit(fw::Canvas& me);
    bool btnPrev_MouseDown(fw::Canvas& me, int x, int y);
    void btnNext_MouseEnter(fw::Canvas& me);
    void btnNext_MouseExit(fw::Canvas& me);
    bool btnNext_MouseDown(fw::Canvas& me, int x, int y);
    void btnGoBack_MouseEnter(fw::Canvas& me);
    void btnGoBack_MouseExit(fw::Canvas& me);
    bool btnGoBack_MouseDown(fw::Canvas& me, int x, int y);
    void btnSpeak_MouseEnter(fw::Canvas& me);
    void btnSpeak_MouseExit(fw::Canvas& me);
    bool btnSpeak_MouseDown(fw::Canvas& me, int x, int y);
    void btnQuiz_MouseEnter(fw::Canvas& me);
    void btnQuiz_MouseExit(fw::Canvas& me);
    bool btnQuiz_MouseDown(fw::Canvas& me, int x, int y);
    void btnTest_MouseEnter(fw::Canvas& me);
    void btnTest_MouseExit(fw::Canvas& me);
    bool btnTest_MouseDown(fw::Canvas& me, int x, int y);
    void btnMidterm_MouseEnter(fw::Canvas& me);
    void btnMidterm_MouseExit(fw::Canvas& me);
    bool btnMidterm_MouseDown(fw::Canvas& me, int x, int y);
    void btnFinal_MouseEnter(fw::Canvas& me);
    void btnFinal_MouseExit(fw::Canvas& me);
    bool btnFinal_MouseDown(fw::Canvas& me, int x, int y);
    void btnChirp_MouseEnter(fw::Canvas& me);
    void btnChirp_MouseExit(fw::Canvas& me);
    bool btnChirp_MouseDown(fw::Canvas& me, int x, int y);
    void btnProcess_MouseEnter(fw::Canvas& me);
    void btnProcess_MouseExit(fw::Canvas& me);
    bool btnProcess_MouseDown(fw::Canvas& me, int x, int y);
    void btnProcess_MouseUp(fw::Canvas& me, int x, int y);
    bool tfSearch_KeyDown(fw::TextField& me, const std::string& key);
    bool tfSearch_MouseDown(fw::TextField& me, int x, int y);
    bool cnVideoControls_MouseDown(fw::Canvas& me, int x, int y);
    void slMovie_ValueChanged(fw::Slider& me);
    bool slMovie_MouseDown(fw::Slider& me, int x, int y);
    bool cnStart_MouseDown(fw::Canvas& me, int x, int y);
    bool cnPause_MouseDown(fw::Canvas& me, int x, int y);
    void tmrMacRefresh_Action(fw::Timer& me);
    void tmrRefreshPages_Action(fw::Timer& me);

    // ---- Window events -------------------------------------------------------------------
    void Event_Resized();
    void Event_Open();
    void Event_Restore();
    void Event_Minimize();
    void Event_Activate();
    void Event_Maximize();
    bool Event_MouseDown(int x, int y);
    void Event_EnableMenuItems();
    void Event_Moved();
    void Event_Close();
    bool Event_CancelClose(bool appQuitting);
    void Event_Paint(fw::Graphics& g);

    // ---- Menu handlers (true: handled; all of them let the standard action go on) ------------
    bool _OptionsSelectorCreateTrackingFile_Action();
    bool _mnuChapFM_Action();
    bool _mnuFileQuit_Action();
    bool _mnuChap_Action(int index);
    bool _mnuHelp_Action(int index);
    bool _mnuFile_Action(int index);
    bool _mnuWeb_Action(int index);

    // ---- Methods ---------------------------------------------------------------------------
    void LoadPage();
    // Reads a question bank of the book folder into ModGlobal.QuizText (assessment's
    // readQuestionBank over the window's reading state).
    bool readBank(const std::string& name, bool enciphered);
    void LoadDAT();
    void LoadPageHotSpots();
    void StopSoundVideo() override;
    void LoadKeyTerms();
    void CheckKeyPress();
    // quietWhenAbsent: a file the server lacks (404) is not reported (optional files).
    void DownloadWebFile(const std::string& baseAddress, const std::string& fileName,
                         const fw::FolderItem& target, bool quietWhenAbsent = false);
    void ShowNav(bool show);
    void ReadOptionalConfigFile();
    void ShowDataLoc();
    void ReadAnnotationFile() override;
    void DisplayKeyTerms();
    void LoadChapterKeyTermList();
    void PositionNavToolBar();
    void HideHTMLViewer();
    void GetClipBoardResults();
    void DisplayTrackingData();
    void SubmitTrackingData();
    void GoToPage();
    void GoToPrevPage() override;
    void GoToNextPage() override;
    void LoadGraphics();
    void CopyTrackingFile();
    void MoveTrackingFile();
    void SetButtonFontSize();
    void CheckScreenRes();
    void ResizeDisplayToFit();
    // The fitting without its media stop, for a page load, which has stopped them at its start.
    void fitDisplay();
    void CloseAndSaveInPlace();
    void ShutDownAll();
    void GoOpenToPage();
    void CheckWebFiles();
    void EnableNav(bool enable);
    void DeleteZeroByteFiles();
    void ReadOptionalLSTFile(const std::string& fileName);
    void SaveTrackingDataAsText();
    void QueryASPScript(const std::string& address);
    void ARefreshAllRectangles();
    void ADrawPermRect(int left, int top, int width, int height, std::uint32_t rgb);
    void WriteBookMarkPage();
    void ReadBookMarkPage();
    void LoadPage_FromQVA(int page, const std::shared_ptr<fw::Picture>& frame);
    void Read_VidInfo();
    void HideIPFlashViewer();
    void WriteAuthorSettings();
    void ReadAuthorSettings();
    void LoadProcessButton();
    void ProcessIPVBox(int left, int top, int width, int height);
    void DisplayIPVideo(const std::string& fileName);
    void LoadFlashMedia();
    void SwitchbtnProcess();
    // The program ends with nobody to answer (a signal, the screen check): while authoring, the
    // page's hot links are stored without asking (a failure to standard error when `quietly`,
    // else in a message box) and authoring mode ends, so that the quit is not refused.
    void endAuthoringForQuit(bool quietly);
    void Read_AltMenuFile();
    void ReadSearchFile();
    // Hides, disables and empties the page's overlays; parks them off the page.
    void ClearHotspots();
    void MoveHotSpots();
    // The window is closing or has closed: a wait (a fetch, a message box, the media stop) let
    // its Close run. What waited then leaves the window alone: its page cache has gone and its
    // controls are inert.
    bool windowGone() const;
    // The pages kept decoded and read ahead of the reader (created on first use).
    book::PageCache& pageCache();
    // Lets the event loop run until the pages around the page shown have been read ahead.
    void waitForPagesReadAhead();
    // Whether the pages around the one shown are still to be read ahead, or being read.
    bool readingPagesAhead() const;
    // The book's files or description were read again: the page source is chosen anew and the
    // pages kept are forgotten.
    void bookFilesReadAgain();

protected:
    void LoadTitles();
    // The start-up's reading of the title list and the description (book::ReadBookAtStartUp);
    // false, with what was wrong in `problem`, when the book cannot be opened.
    bool ReadBookAtStartUp(std::string& problem);
    void TestReadWriteLocations();

    // The window events, handed to the Event_ handlers.
    void OpenEvent() override { Event_Open(); }
    bool CancelCloseEvent(bool appQuitting) override { return Event_CancelClose(appQuitting); }
    void CloseEvent() override;
    void ResizedEvent() override { Event_Resized(); }
    void MovedEvent() override { Event_Moved(); }
    void ActivateEvent() override { Event_Activate(); }
    void MinimizeEvent() override { Event_Minimize(); }
    void MaximizeEvent() override { Event_Maximize(); }
    void RestoreEvent() override { Event_Restore(); }
    void PaintEvent(fw::Graphics& g) override { Event_Paint(g); }
    bool MouseDownEvent(int x, int y) override { return Event_MouseDown(x, y); }
    void EnableMenuItemsEvent() override { Event_EnableMenuItems(); }

private:
    // The menu item whose handler runs now (a chapter sub-item reads its own Tag).
    const fw::MenuItem* chosenMenuItem = nullptr;
    // Where the book's page pictures come from: chosen on the first page load, once per book.
    std::unique_ptr<book::PageSource> pageSource_;
    std::unique_ptr<book::PageCache> pageCache_;
    book::PageOverlays overlays_;
    media::MediaControls mediaControls_;
    hotspots::DrawingControls drawing_;

    // The current page has an instructor's annotation (ModGlobal.Annotations).
    bool currentPageHasAnnotation() const;

    // Whether the keys are polled now: the poll timer runs and authoring does not rest them.
    bool keysPolled() const;
    // Makes a change to the timer or the resting keys and tells the key state when it starts or
    // stops the polling.
    void changeKeyPolling(const std::function<void()>& change);

    // Publishes the window's state to the test driver (PagesState.cpp), once.
    static void registerState();
    // Page display.
    book::PageSource& pageSource();
    // The picture of a page: kept, else read from the page source; kept for the next turns.
    book::PagePicture pagePicture(int page);
    // The pages around the page shown, read ahead on the cache's worker a moment after it shows.
    void readPagesAheadSoon();
    void readPagesAhead();
    // The page whose neighbours are to be read ahead once its moment comes (0: none).
    int readAheadPage_ = 0;
    // Starts decoding a page's picture beside the rest of its load; the size it will have, when
    // the page can be laid out first.
    std::optional<fw::Size> startPagePicture(int page);
    void layOutPage(fw::Canvas& page, fw::Size picture);
    // Next and previous shown for the page the book is open at, shown or not; neither on the
    // cover panel.
    void showPageTurnButtons();
    void placeNavigationGroup(int left, int width, int fixRes);
    // The authoring button, the search field (once the start-up shows it) and the message button,
    // right to left from the jump-back button's place, clear of one another (ToolbarLayout).
    void placeRightGroup();
    // The message button's place from the start-up (nullopt: no picture, never placed).
    std::optional<int> chirpHomeLeft_;
    // The search field's own width, which it keeps where the study buttons leave room.
    std::optional<int> searchWidth_;
    std::optional<fw::Picture> readBookPicture(const std::string& name);
    // Start-up steps (Event_Open); those returning a flag return false when the program is ending.
    void prepareControlsForOpening();
    bool readBookAtOpening();
    void findBulkFiles();
    bool fitAndShowWindow();
    bool settleTrackingFile();
    bool openAtFirstPage(bool screenTooSmall);
    void finishOpening();
    // Shell and navigation helpers.
    void showPageView();
    void widenPageToPicture();
    // While authoring, before the page is left: stores the page's hot-link list (asking whether
    // to leave without it when it cannot be stored). False: the page stays.
    bool saveHotListWhileAuthoring();
    // The two authoring switches' common steps. On (the flag already set): the hot-link list at
    // left, top, the page loaded into it, the hot spots parked. Off: the list's place remembered,
    // the list stored, the flag cleared, the answer fields emptied, the list closed and the page
    // loaded for reading; false, with nothing changed, when the author stays with a list that
    // could not be stored.
    void enterAuthoring(int left, int top);
    bool leaveAuthoring();
    void setCursor(fw::Cursor cursor);
    void hoverEnter(fw::Control& control, const char* tip);
    void hoverExit();
    bool scrollByWheel(int deltaY, bool fullAuthoringRedraw);
    bool passesTrackingCheck();
    bool confirmTimedTest();
    bool checkBank(const std::string& name, std::string& global);
    // One reading of book files over the window's lists and reading state (PagesBookReaders).
    template <class Read> void readBookFiles(Read read);
    void createControl(const bookwindow::ControlDesign& design);
    // The overlay controls of the window built (PagesBuild).
    book::PageOverlays gatherOverlays() const;
    // The media controls of the window built (PagesBuild).
    media::MediaControls gatherMediaControls() const;
    hotspots::DrawingControls gatherDrawingControls() const;
    void bindEvents(const bookwindow::ControlDesign& design, fw::Control& control);
    template <class T> T* single(const char* name) const;
    template <class T> T* member(const char* name, int index) const;
};
