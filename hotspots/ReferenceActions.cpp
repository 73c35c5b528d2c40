/*
 * Carries out what a clicked hot spot's Tag asks for, by handing a value drawn from the Tag to a
 * pop-up, a window, the desktop's browser, a page turn or the quiz. The definition, address and
 * message actions cut the argument out with hotLinkArgument, while the HTML and in-place actions
 * use the whole Tag as a file name. No action returns a result; what later code needs is left in
 * page.reading() or ModGlobal, so those assignments have to come before the calls that rely on
 * them.
 */
#include "hotspots/ReferenceActions.h"

#include "app/ModGlobal.h"
#include "assessment/AssessmentWindows.h"
#include "assessment/QuestionBankFile.h"
#include "book/BookFiles.h"
#include "book/ServiceAddresses.h"
#include "hotspots/HotLinkTarget.h"
#include "media/BookMediaFiles.h"
#include "media/InPlaceWebBox.h"
#include "tools/GlossaryLookup.h"
#include "tools/MyHTML.h"
#include "tools/ToolWindows.h"

#include "framework/controls/Canvas.h"
#include "framework/core/EventLoop.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"

namespace hotspots {

namespace {

// Opens an address in the desktop's browser; one the desktop refuses (not a web or mail address)
// is named in a message.
void openAddress(const std::string& address) {
    if (!fw::ShowURL(address))
        fw::MsgBox("This link could not be opened: " + fw::shownName(address));
}

} // namespace

void showDefinitionOf(HotSpotHost& page, const std::string& tag) {
    const std::string term = hotLinkArgument(tag);
    const std::string definition = tools::definitionOf(page.glossary(), term);
    if (!definition.empty())
        tools::showDefinition(page.bookWindowView(), term, definition);
    // Speech depends on the flag alone, so a term with no glossary row is still spoken although no
    // pop-up shows.
    if (ModGlobal::SpeakDefsFlag) {
        fw::Speech& speech = fw::services().speech();
        speech.stop();
        // An empty term speaks one space and leaves SpeakingFlag as it was.
        if (term.empty()) {
            speech.speak(" ", true);
        } else {
            ModGlobal::SpeakingFlag = true;
            speech.speak(term, true);
        }
        fw::doEvents();
    }
    fw::doEvents();
}

void showHtmlPage(HotSpotHost& page, const std::string& tag) {
    const auto file = media::bookFolderFile(tag);
    const std::string text = media::bookFileText(file);
    const bool videoPage = book::namesVideoSite(text);
    // A refusal by the desktop falls through, so the page then shows in the HTML window.
    if (videoPage && book::isLocalBook() && file && media::showBookFileOnDesktop(*file))
        return;

    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    fw::Window& book = page.window();
    const int barBottom = page.pageView().toolbarBottom;
    auto& window = fw::Implicit<tools::MyHTML>::get();
    window.setPlacement(fw::Placement::Default); // the place below, not centred when shown
    // A book window at left 100 and 1000 wide gives 100 + (1000 - 800) / 2 = 200. One narrower
    // than 800 makes the offset negative, and the HTML window starts left of it.
    window.setBounds(book.Left() + static_cast<int>(fw::IntDiv(book.Width() - kWidth, 2)),
                     book.Top() + barBottom + 100, kWidth, kHeight);
    window.setTitle("YouTube Video");
    window.myHTMLView().LoadPage(text, file ? file->absolutePath() : std::string());
    window.Show();
}

void openWebLink(const std::string& tag) {
    openAddress(hotLinkArgument(tag));
}

void openWordReference(const std::string& tag) {
    // Encoded before it is joined, so a space or an ampersand in the word cannot split the
    // address.
    const std::string word = fw::EncodeURLComponent(hotLinkArgument(tag));
    const std::string& address = ModGlobal::WRF_URL;
    openAddress(fw::InStr(address, "#LINK#") > 0 ? fw::ReplaceAll(address, "#LINK#", word)
                                                 : address + word);
}

void showMessage(const std::string& tag) {
    fw::MsgBox(hotLinkArgument(tag), 64, ModGlobal::TitleID);
}

void jumpToPage(HotSpotHost& page, const std::string& tag) {
    // Recorded before the turn, while CurPage is still the page being left.
    page.reading().JumpBackPage = page.reading().CurPage;
    page.showWayBack();
    const book::PageNumbering numbering = page.reading().pageNumbering();
    const int shown = pageToShow(pageJumpTarget(tag, numbering), numbering);
    if (shown < 1)
        return;
    // Raised only after the early return above, so a jump without a page to show cannot leave it
    // set.
    ModGlobal::BusyFlag = true;
    page.turnToPage(shown);
    ModGlobal::BusyFlag = false;
}

void takeQuiz(HotSpotHost& page, const std::string& tag, bool enciphered) {
    if (assessment::readQuestionBank(page.reading(), page.window(), quizBankName(tag), enciphered))
        assessment::showQuiz(page.bookWindowView());
}

void openInPlaceWeb(HotSpotHost& page, const std::string& tag) {
    // DisplayIPW is given no name, so the box file has to be in curPagename before the call.
    page.reading().curPagename = tag;
    media::DisplayIPW(page);
}

} // namespace hotspots
