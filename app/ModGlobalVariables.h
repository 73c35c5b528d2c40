#pragma once

// The list of the program's shared globals, by role: type, name and the value each holds when the
// program starts. ModGlobal.h declares them and resetToDefaults() restores them from this list, so
// a global added here is declared, reset and dumped without further edits.
//
// Folder items and pictures are declared in ModGlobal.h itself (they have no plain default).

#include <cstdint>
#include <string>
#include <vector>

namespace ModGlobal {

using StringArray = std::vector<std::string>;

// Characters refused in name, ID and page-number fields ("+" and "*" are listed twice).
inline constexpr const char* kInvalidKeys = "`^*()+=,<>?;:\\|/[]{}\"+*'";
// Characters refused in the message window's fields.
inline constexpr const char* kInvalidKeys2 = "`^*()+=,<>?;:\\|/[]{}\"#%&";
// The one character refused in the link editor's fields: the record separator.
inline constexpr const char* kInvalidKeysQC = "|";

} // namespace ModGlobal

// clang-format off

// Book identity, files and folders
#define MODGLOBAL_BOOK(X)                                                                         \
    /* The book's base name, the first entry of the title list: it names the book folder */       \
    /* inside fMaster and the book's description, configuration and file-list files; an entry */  \
    /* that names a project file keeps that file name. */                                         \
    X(std::string, TitleFolder, "")                                                               \
    /* The book's identifier (key "TITLEID"); it names the per-user bookmark and author */        \
    /* settings files and goes into tracking records and messages. */                             \
    X(std::string, TitleID, "")                                                                   \
    /* The book's title (key "TITLE"): window title, splash window, About window, reports. */     \
    X(std::string, BookTitle, "")                                                                 \
    /* Title information lines (key "TITLEINFO") for the About window. */                         \
    X(std::string, TitleInfo, "")                                                                 \
    /* Copyright lines (key "COPYRIGHTS") for the splash and About windows. */                    \
    X(std::string, Copyrights, "")                                                                \
    /* Credits lines (key "CREDITS") for the About window. */                                     \
    X(std::string, Credits, "")                                                                   \
    /* The book was opened from a project file (a title list entry ending ".tpf"): the */         \
    /* program runs as the authoring tool. */                                                     \
    X(bool, UseTPFConfig, false)                                                                  \
    /* File name of the enciphered book description or project file that was read. */             \
    X(std::string, TPFFIle, "")                                                                   \
    /* The book description or project file was read; authoring mode can be switched on only */   \
    /* while it is set. */                                                                        \
    X(bool, AuthoOKFlag, false)                                                                   \
    /* Name of the book's user configuration file: TitleFolder + ".conf". */                      \
    X(std::string, ConfigFile, "")                                                                \
    /* Where the book's files come from: "Local", or the base web address of a web-hosted */      \
    /* book (key "PAGELOC"). */                                                                   \
    X(std::string, PageLoc, "")                                                                   \
    /* Extension of the page image files (key "PAGEFILEEXTENSION"). */                            \
    X(std::string, PageFileExtension, "")                                                         \
    /* The hot-link volume exists. */                                                             \
    X(bool, VVHotLinkFlag, false)                                                                 \
    /* Highest chapter number that the chapter keys of the book description give. */              \
    X(std::int32_t, MaxChapter, 0)                                                                \
    /* Last chapter that has a key-terms file (key "LASTKEYTERMCHAPTER"). */                      \
    X(std::int32_t, LastRealChapter, 0)                                                           \
    /* Instructor annotation link per page, filled from the instructor's annotation file: */      \
    /* it ends at the last page with a link (a page past its end has none). */                    \
    X(StringArray, Annotations, )                                                                 \
    /* The whole book's search text, read from the search index file. */                          \
    X(std::string, TXPSearchText, "")                                                             \
    /* Platform name; "Mac" once CheckOS has run at the start of the book window. */              \
    X(std::string, OSType, "")                                                                    \
    /* Operating-system version name; the splash window sets "Mac". */                            \
    X(std::string, WinVersion, "")                                                                \
    /* The user's Preferences folder can be written: first place of per-user files. */            \
    X(bool, WriteOKPreferences, false)                                                            \
    /* The user's Documents folder can be written: second place of per-user files. */             \
    X(bool, WriteOKDocuments, false)                                                              \
    /* The Temporary folder can be written: needed for web downloads and deciphered temporary */  \
    /* copies. */                                                                                 \
    X(bool, WriteOKTemporary, false)                                                              \
    /* The splash window is open. */                                                              \
    X(bool, SplashVisible, false)                                                                 \
    /* Check for the Flash player at start-up; the splash window clears it; the About */          \
    /* window's information shows the Flash version only while it is set. */                      \
    X(bool, CheckForFlashFlag, false)                                                             \
    /* Flash player version that the About window's information shows while CheckForFlashFlag */  \
    /* is set; no part of the system changes it. */                                               \
    X(std::int32_t, FlashVersion, 0)                                                              \
    /* end */

// Page geometry and screen
#define MODGLOBAL_GEOMETRY(X)                                                                     \
    /* Display scale factor applied to cover, button, key-term and hot-spot geometry; the */      \
    /* book window sets 1 when it opens. */                                                       \
    X(std::int32_t, fixRes, 0)                                                                    \
    /* Top of the page canvas below the tool bar, computed when the book window opens. */         \
    X(std::int32_t, PageTopAdjustment, 0)                                                         \
    /* Correction added to the page canvas top and height; no part of the system changes it. */   \
    X(std::int32_t, MarginFix, 0)                                                                 \
    /* Vertical offset added to hot-spot positions; no part of the system changes it. */          \
    X(std::int32_t, HotSpotTopAdjustment, 0)                                                      \
    /* Pixels cut from the left of page images (key "PAGECROPLEFT"). */                           \
    X(std::int32_t, PageCropLeft, 0)                                                              \
    /* Pixels cut from the right of page images (key "PAGECROPRIGHT"). */                         \
    X(std::int32_t, PageCropRight, 0)                                                             \
    /* Usable screen width, measured when the book window fits itself to the screen and again */  \
    /* by page loading. */                                                                        \
    X(std::int32_t, ScreenWidth, 0)                                                               \
    /* Usable screen height. */                                                                   \
    X(std::int32_t, ScreenHeight, 0)                                                              \
    /* Left edge of the usable screen area. */                                                    \
    X(std::int32_t, ScreenLeft, 0)                                                                \
    /* Top edge of the usable screen area. */                                                     \
    X(std::int32_t, ScreenTop, 0)                                                                 \
    /* Smallest screen width the book needs (key "MINSCREENWIDTH"). */                            \
    X(std::int32_t, MinScreenWidth, 0)                                                            \
    /* Smallest screen height the book needs (key "MINSCREENHEIGHT"). */                          \
    X(std::int32_t, MinScreenHeight, 0)                                                           \
    /* Left of the key-term lists (key "KEYTERMSLEFT"). */                                        \
    X(std::int32_t, KeyTermsLeft, 0)                                                              \
    /* Top of the key-term lists (key "KEYTERMSTOP"). */                                          \
    X(std::int32_t, KeyTermsTop, 0)                                                               \
    /* Space kept below the key-term lists (key "KEYTERMSHEIGHTMINUS"). */                        \
    X(std::int32_t, KeyTermsHeightMinus, 0)                                                       \
    /* Computed width of the key-terms area, shared by the three lists. */                        \
    X(std::int32_t, KeyTermsWidth, 0)                                                             \
    /* Computed height of the key-term lists. */                                                  \
    X(std::int32_t, KeyTermsHeight, 0)                                                            \
    /* end */

// Reading and navigation
#define MODGLOBAL_READING(X)                                                                      \
    /* Page at which the book opens (key "OPENTOPAGE"). */                                        \
    X(std::int32_t, OpenToPage, 0)                                                                \
    /* OpenToPage is a front-matter page. */                                                      \
    X(bool, OpenToFMFlag, false)                                                                  \
    /* The reader's place is saved as a bookmark and reused (key "ALLOWBOOKMARKS"); reading a */  \
    /* project file turns it on. */                                                               \
    X(bool, AllowBookMarks, false)                                                                \
    /* Page chosen in the Search window; 0 means none. */                                         \
    X(std::int32_t, goPageNum, 0)                                                                 \
    /* Page chosen through a glossary page reference; 0 means none. */                            \
    X(std::int32_t, PassPage, 0)                                                                  \
    /* Number of variable File menu items; the book window sets 6 when it opens. */               \
    X(std::int32_t, mnuFileMax, 0)                                                                \
    /* Tool-bar buttons show tool tips (key "SHOWTOOLTIPS"). */                                   \
    X(bool, ShowToolTips, false)                                                                  \
    /* The glossary button is shown (key "GLOSSARY"). */                                          \
    X(bool, UseGlossary, false)                                                                   \
    /* Caption of the glossary's web-search link (key "GLOSSARYSEARCH", first field). */          \
    X(std::string, GlossarySearchTitle, "")                                                       \
    /* Web-search address prefix for glossary terms (key "GLOSSARYSEARCH", second field). */      \
    X(std::string, GlossarySearchURL, "")                                                         \
    /* Glossary definitions show their page references (key "SHOWPAGEREFS"). */                   \
    X(bool, ShowPageRefs, false)                                                                  \
    /* Text that the speak button reads aloud; page loading empties it. */                        \
    X(std::string, SpeakText, "")                                                                 \
    /* Text is being spoken. */                                                                   \
    X(bool, SpeakingFlag, false)                                                                  \
    /* Definitions are spoken aloud (key "SPEAKDEFS"). */                                         \
    X(bool, SpeakDefsFlag, false)                                                                 \
    /* Question bank of the current chapter's quiz: "chap" + chapter number + ".qz2"; empty */    \
    /* on pages without one. */                                                                   \
    X(std::string, btnQuizFile, "")                                                               \
    /* Question bank of the current chapter's test: "chapt" + chapter number + ".qz2"; empty */   \
    /* on pages without one. */                                                                   \
    X(std::string, btnTestFile, "")                                                               \
    /* Plain text of the question bank being opened (unscrambled or deciphered by Part */         \
    /* 1.106), handed to the quiz and test windows. */                                            \
    X(std::string, QuizText, "")                                                                  \
    /* The quiz or test being opened is a pre-test: its file name begins with "PRE-" */           \
    /* (compared in capitals). */                                                                 \
    X(bool, IsPreTest, false)                                                                     \
    /* Title handed to the options window; the Help menu sets "Options". */                       \
    X(std::string, TempTitle, "")                                                                 \
    /* end */

// Authoring
#define MODGLOBAL_AUTHORING(X)                                                                    \
    /* Authoring mode (hot-spot editing) is on; the application object refuses to quit while */   \
    /* it is set. */                                                                              \
    X(bool, AuthModeFlag, false)                                                                  \
    /* Left of the rectangle being drawn on the page in authoring mode (page pixels). */          \
    X(std::int32_t, cLeft, 0)                                                                     \
    /* Top of that rectangle. */                                                                  \
    X(std::int32_t, cTop, 0)                                                                      \
    /* Width of that rectangle. */                                                                \
    X(std::int32_t, cWidth, 0)                                                                    \
    /* Height of that rectangle. */                                                               \
    X(std::int32_t, cHeight, 0)                                                                   \
    /* A hot-spot rectangle is being drawn: set on the page's mouse-down, cleared when the */     \
    /* drawing timer has finished it. */                                                          \
    X(bool, cDrawFlag, false)                                                                     \
    /* The rectangle being drawn is an in-place box rather than a hot spot (decided at the */     \
    /* page's mouse-down). */                                                                     \
    X(bool, DrawInPlaceFlag, false)                                                               \
    /* The author kept an existing in-place box file while its box was re-drawn. */              \
    X(bool, CancelRedrawFlag, false)                                                              \
    /* Index of the selected hot spot, drawn highlighted; -1 means none. */                       \
    X(std::int32_t, CurHotSpot, 0)                                                                \
    /* Number of hot spots on the current page. */                                                \
    X(std::int32_t, curPageHotSpotCount, 0)                                                       \
    /* Name of the current page's hot-link file. */                                               \
    X(std::string, curDatFile, "")                                                                \
    /* Border width of the hot-spot outlines drawn in authoring mode; kept in the author */       \
    /* settings file. */                                                                          \
    X(std::int32_t, HotSpotBorderWidth, 2)                                                        \
    /* In-place box sizing mode; kept in the author settings file. */                             \
    X(std::int32_t, IPSizingMode, 0)                                                              \
    /* The drawing opens the older link editor (GetLink) in place of the link editor; the */      \
    /* hot-link list's "Older link editor" box, off when the program starts. */                    \
    X(bool, UseOlderLinkEditor, false)                                                            \
    /* The author settings text as last read from or written to the author settings file. */      \
    X(std::string, AuthOptions, "")                                                               \
    /* Row of the hot-link list whose rectangle the next drawing replaces; below 0 means none */ \
    /* (no re-draw is pending when the program starts). */                                        \
    X(std::int32_t, HotSpotMovingNumber, -2)                                                      \
    /* Row of the hot-link list whose re-draw is pending, for the cursor; below 0 means none. */  \
    X(std::int32_t, ReDrawingHotSpotRow, -2)                                                      \
    /* Saved left of the hot spot being redrawn from the hot-link list. */                        \
    X(std::int32_t, pleft, 0)                                                                     \
    /* Saved top of that hot spot. */                                                             \
    X(std::int32_t, ptop, 0)                                                                      \
    /* Saved width of that hot spot. */                                                           \
    X(std::int32_t, pwidth, 0)                                                                    \
    /* Saved height of that hot spot. */                                                          \
    X(std::int32_t, pheight, 0)                                                                   \
    /* Description of the in-place box just drawn, handed to the link editors. */                 \
    X(std::string, InPlaceString, "")                                                             \
    /* Link target (address, file or page) edited in the link editors and the hot-link list. */   \
    X(std::string, LinkText, "")                                                                  \
    /* File kind chosen in the link editors for an in-place link. */                              \
    X(std::string, LinkFileExtension, "")                                                         \
    /* Link type chosen in the link editors; the cover panel's Open button sets 2. */             \
    X(std::int32_t, GetLinkType, 0)                                                               \
    /* Folder last used by the link editor's media file chooser. */                               \
    X(std::string, LastMediaFolder, "")                                                           \
    /* Remembered left of the hot-link list window; below 1 means not yet placed. */              \
    X(std::int32_t, HotListLeft, 0)                                                               \
    /* Remembered top of the hot-link list window. */                                             \
    X(std::int32_t, HotListTop, 0)                                                                \
    /* end */

// Tracking and results
#define MODGLOBAL_TRACKING(X)                                                                     \
    /* Student tracking is on (key "TRACKING"). */                                                \
    X(bool, UseTracking, false)                                                                   \
    /* Ask for a tracking file at start-up (key "SHOWTRACKINGDIALOG"; also kept in the user */    \
    /* configuration). */                                                                         \
    X(bool, ShowTrackingDialog, false)                                                            \
    /* Vertical place of the tracking dialog: "TOP", "CENTER", "BOTTOM" or "DEFAULT" (key */      \
    /* "TRACKINGDLBPOSITION"). */                                                                 \
    X(std::string, TrackingDLBPosition, "")                                                       \
    /* New tracking files are proposed in the application folder (key */                          \
    /* "DEFAULTTRACKINGDATATOAPPFOLDER"). */                                                      \
    X(bool, DefaultTrackingDataToApp, false)                                                      \
    /* Absolute path of the current tracking file, or "None" when results are not saved. */       \
    X(std::string, TrackFile, "")                                                                 \
    /* Base64 text of the tracking file's path as written to the saved-folder file. */            \
    X(std::string, SavedFolder, "")                                                               \
    /* Header text of the tracking file: first name, last name, student ID and class section, */  \
    /* each with a vertical bar before it, and one more vertical bar at the end. */               \
    X(std::string, NewTrackingFields, "")                                                         \
    /* Student ID typed in the tracking-data dialog; it names a new tracking file. */             \
    X(std::string, CurStudentID, "")                                                              \
    /* Student ID of the current tracking file; sent with results and messages. */                \
    X(std::string, curID, "")                                                                     \
    /* Class section of the current tracking file; sent with results and messages. */             \
    X(std::string, curSection, "")                                                                \
    /* Results are saved to the tracking file. */                                                 \
    X(bool, SaveDataFlag, false)                                                                  \
    /* The tracking dialog was left without choosing a file. */                                   \
    X(bool, CancelSave, false)                                                                    \
    /* The start-up tracking dialog was answered, or was not needed. */                           \
    X(bool, InitialTrackingDialogComplete, false)                                                 \
    /* The last QVR_Encrypt failed to write its file; writers of tracking records clear it */     \
    /* before the call and report the failure after it. */                                        \
    X(bool, WriteFailedFlag, false)                                                               \
    /* In-page question checks also show the best answer (key "QCSHOWBESTANSWER"). */             \
    X(bool, QCShowBestAnswer, false)                                                              \
    /* Title of the back-up window: "Back Up Tracking File" or "Move Tracking File". */           \
    X(std::string, BackupTitle, "")                                                               \
    /* Explanation text of the back-up window. */                                                 \
    X(std::string, BackupInfo, "")                                                                \
    /* The back-up window was cancelled. */                                                       \
    X(bool, CancelBackup, false)                                                                  \
    /* The instructor's address at the results service; it also names the instructor's */         \
    /* annotation file. */                                                                        \
    X(std::string, InstructorID, "")                                                              \
    /* The instructor-ID dialog was cancelled. */                                                 \
    X(bool, UserCanceled, false)                                                                  \
    /* Instructor address last typed in the message window; the window shows it again when it */  \
    /* reopens. */                                                                                \
    X(std::string, curInstructor, "")                                                             \
    /* Students may send messages to the instructor (key "ALLOWSTUDENTMESSAGES"). */              \
    X(bool, AllowStudentMessages, false)                                                          \
    /* end */

// Results service and web addresses
#define MODGLOBAL_SERVICE(X)                                                                      \
    /* Address of the results service's query script (key "SCORENETQUERYURL"). */                 \
    X(std::string, ScorenetQueryURL, "")                                                          \
    /* Fallback query address (key "SCORENETQUERYURL2"). */                                       \
    X(std::string, ScorenetQueryURL2, "")                                                         \
    /* Results submission address (key "SCORENETSUBMIT"); the user configuration key */           \
    /* "SCORENETSUBMIT" replaces it. */                                                           \
    X(std::string, ScorenetSubmitURL, "")                                                         \
    /* Second submission address (key "SCORENETSUBMIT2"). */                                      \
    X(std::string, ScorenetSubmitURL2, "")                                                        \
    /* The submission address as the book description gives it, kept before the user */           \
    /* configuration replaces ScorenetSubmitURL. */                                               \
    X(std::string, ScorenetSubmitURLOriginal, "")                                                 \
    /* Address of the service's GET-form submission (key "SCORENETSUBMITGETFORM"). */             \
    X(std::string, ScorenetSubmitGetForm, "")                                                     \
    /* Kind of data chosen while a submission is prepared. */                                     \
    X(std::int32_t, ScorenetSubmitDataType, 0)                                                    \
    /* Address prefix of the word-reference hot-spot action (key "WRF_URL"). */                   \
    X(std::string, WRF_URL, "")                                                                   \
    /* end */

// Media
#define MODGLOBAL_MEDIA(X)                                                                        \
    /* Kind of video files the book uses (key "VIDEOTYPE"). */                                    \
    X(std::string, VideoType, "")                                                                 \
    /* The movie controller is shown (key "SHOWVIDEOCONTROLLER"). */                              \
    X(bool, ShowVideoController, false)                                                           \
    /* Videos play in a window of their own (user configuration key "PLAYVIDEOEXTERNAL"). */      \
    X(bool, PlayVideoExternal, false)                                                             \
    /* Videos are copied to the disk before they play (user configuration key */                  \
    /* "RUNVIDEOFROMHD"). */                                                                      \
    X(bool, RunVideoFromHDFlag, false)                                                            \
    /* Title for the activity window, set by the hot-spot action before it opens the window. */   \
    X(std::string, CurMediaTitle, "")                                                             \
    /* Movie file handed by the hot-spot action to the Video window. */                           \
    X(std::string, curMovieFile, "")                                                              \
    /* Paths of temporary video copies; the hot-spot actions append to it and the book */         \
    /* window's close deletes those copies. */                                                    \
    X(StringArray, DelVideoFiles, )                                                               \
    /* The activity window is open (its opening sets it, its closing clears it); keyboard */      \
    /* polling and the book window's minimize, activate and close handlers check it. */           \
    X(bool, FlashVidrelVisible, false)                                                            \
    /* end */

// Options
#define MODGLOBAL_OPTIONS(X)                                                                      \
    /* Dialogs centre themselves vertically on the book window as well as horizontally (key */    \
    /* "CENTERDIALOGBOXES"). */                                                                   \
    X(bool, CenterDialogBoxes, false)                                                             \
    /* Option kept in the user configuration file (key "CLOSEMODAL"); only the options window */  \
    /* uses it. */                                                                                \
    X(bool, CloseModal, false)                                                                    \
    /* end */

// Message texts
#define MODGLOBAL_MESSAGES(X)                                                                     \
    /* In-page question texts; the alternate text file may replace them. */                       \
    X(std::string, msgQCCorrectTitle, "Correct")                                                  \
    X(std::string, msgQCCorrect, "You answered this question correctly.")                         \
    X(std::string, msgQCIncorrectTitle, "Incorrect")                                              \
    X(std::string, msgQCIncorrect, "The correct answer was:")                                     \
    X(std::string, msgQCCorrectlyAnswered, "You correctly answered")                              \
    X(std::string, msgQCOutOf, "out of")                                                          \
    X(std::string, msgQCQuestions, "questions.")                                                  \
    X(std::string, msgQCYourScoreIs, "Your score is:")                                            \
    X(std::string, msgQCYourResults, "Your Results")                                              \
    X(std::string, msgQCNoTracking,                                                               \
      "Your results have not been saved. You have not selected a Tracking file or you "           \
      "have turned tracking off.")                                                                \
    X(std::string, msgQCYourDataSavedIn, "Your data has been saved in:")                          \
    /* Quiz window texts: empty unless the alternate text file sets them; the quiz window */      \
    /* uses its own wording for an empty one. */                                                  \
    X(std::string, msg_Quiz_Question, "")                                                         \
    X(std::string, msg_Quiz_Questions, "")                                                        \
    X(std::string, msg_Quiz_of, "")                                                               \
    X(std::string, msg_Quiz_OutOf, "")                                                            \
    X(std::string, msg_Quiz_True, "")                                                             \
    X(std::string, msg_Quiz_False, "")                                                            \
    X(std::string, msg_Quiz_NotAllAnswered, "")                                                   \
    X(std::string, msg_QUiz_NotAllAnsweredTitle, "")                                              \
    X(std::string, msg_Quiz_YouCorrectlyAnswered, "")                                             \
    X(std::string, msg_Quiz_YourScoreIs, "")                                                      \
    X(std::string, msg_Quiz_ReviewCorrect, "")                                                    \
    X(std::string, msg_Quiz_ReviewIncorrect, "")                                                  \
    X(std::string, msg_Quiz_ReviewOr, "")                                                         \
    X(std::string, msg_Quiz_ResultsCorrect, "")                                                   \
    /* Study guide and report texts: empty unless the alternate text file sets them. */           \
    X(std::string, msg_QuizGuide_CorrectAnswer, "")                                               \
    X(std::string, msg_QuizGuide_IncorrectAnswer, "")                                             \
    X(std::string, msg_QuizGuide_NoAnswer, "")                                                    \
    X(std::string, msg_QuizGuide_Activity, "")                                                    \
    X(std::string, msg_QuizGuide_Date, "")                                                        \
    X(std::string, msg_QuizGuide_Time, "")                                                        \
    X(std::string, msg_QuizGuide_Name, "")                                                        \
    X(std::string, msg_QuizGuide_StudentID, "")                                                   \
    X(std::string, msg_QuizGuide_Section, "")                                                     \
    X(std::string, msg_QuizGuide_TrackingFile, "")                                                \
    X(std::string, msg_QuizGuide_HeadingQuestion, "")                                             \
    X(std::string, msg_QuizGuide_HeadingYourAnswer, "")                                           \
    X(std::string, msg_QuizGuide_HeadingScoredAs, "")                                             \
    X(std::string, msg_QuizGuide_HeadingReviewPage, "")                                           \
    X(std::string, msg_QuizGuide_ResultsCorrect, "")                                              \
    X(std::string, msg_QuizGuide_ResultsPointsPossible, "")                                       \
    X(std::string, msg_QuizGuide_ResultsScore, "")                                                \
    /* end */

// Keyboard and window coordination
#define MODGLOBAL_KEYBOARD(X)                                                                     \
    /* The program is frontmost and no page is being loaded; keyboard polling acts only while */  \
    /* it is set. */                                                                              \
    X(bool, AppIsActive, false)                                                                   \
    /* Keyboard polling is paused; it takes the value of AuthModeFlag each time authoring */      \
    /* mode is switched, and the book window's open and close clear it. */                        \
    X(bool, NoKeyFlag, false)                                                                     \
    /* Which text field has the keyboard focus: 20 to 39 the first kind of answer field, 40 */    \
    /* to 59 the second, 60 to 79 the third (band start plus the field's index), 99 another */    \
    /* text field (keyboard navigation off), 0 none; keyboard polling routes keys by it. */       \
    X(std::int32_t, CurFocusControl, 0)                                                           \
    /* Result of the last keystroke filter: the typed key is to be refused. */                    \
    X(bool, KeyIsInvalid, false)                                                                  \
    /* Characters refused in name, ID and page-number fields. */                                  \
    X(std::string, Invalidkeys, kInvalidKeys)                                                     \
    /* Characters refused in the message window's fields. */                                      \
    X(std::string, InvalidKeys2, kInvalidKeys2)                                                   \
    /* The character refused in the link editor's answer, title, message and in-place fields. */  \
    X(std::string, invalidkeysQC, kInvalidKeysQC)                                                 \
    /* A hot-spot action is turning the page; the hot-spot click handler ignores clicks while */  \
    /* it is set. */                                                                              \
    X(bool, BusyFlag, false)                                                                      \
    /* Tag of the check button pressed last ("SaveIssue" for the survey's save button); */        \
    /* pressing the same button again does nothing until another page action empties it: */       \
    /* scrolling or a mouse-wheel turn, an answer field taking the focus, a mouse-down on the */  \
    /* page, a hot-spot click, loading a page's hot spots or in-place media, the definition */    \
    /* pop-up opening. */                                                                         \
    X(std::string, ButtonInUse, "")                                                               \
    /* The book window has closed; dialogs skip their book-window work. */                        \
    X(bool, PagesIsClosed, false)                                                                 \
    /* Start-up gave up: the quit flag of the start-up tracking dialog. */                        \
    X(bool, ExitNowFlag, false)                                                                   \
    /* The book window is shutting down; the media stop routines skip their work. */              \
    X(bool, ShutDownAllFlag, false)                                                               \
    /* end */

#define MODGLOBAL_ALL(X)                                                                          \
    MODGLOBAL_BOOK(X) MODGLOBAL_GEOMETRY(X) MODGLOBAL_READING(X) MODGLOBAL_AUTHORING(X)           \
    MODGLOBAL_TRACKING(X) MODGLOBAL_SERVICE(X) MODGLOBAL_MEDIA(X) MODGLOBAL_OPTIONS(X)            \
    MODGLOBAL_MESSAGES(X) MODGLOBAL_KEYBOARD(X)

// clang-format on
