#pragma once

// The hot-spot actions that show or turn to something of the book: a definition, an HTML page, a
// web or word-reference address, a message, a page jump, a quiz, an in-place web box. Each
// starts where the click's guards hand over (media stopped, the hot spot disabled, the wait
// cursor) and returns to the click's common exit.

#include "hotspots/HotSpotHost.h"

#include <string>

namespace hotspots {

// DEF: the argument is a glossary term; its definition (the first glossary row whose term equals
// it, case ignored) shows in the definition pop-up with the term as the Tag writes it; nothing
// shows for a term without one. With ModGlobal.SpeakDefsFlag the term is spoken.
void showDefinitionOf(HotSpotHost& page, const std::string& tag);

// HTM: the whole Tag names a page of the book folder (never fetched). A page that holds the video
// site's address (a video page) goes to the desktop's browser for a book on disk; any other page,
// and a web-hosted book's video page, shows in the HTML window: 800 x 600, centred across the
// book window, 100 pixels below the tool bar, titled "YouTube Video", its own file as its base.
void showHtmlPage(HotSpotHost& page, const std::string& tag);

// WEB: the argument is an address, opened in the desktop's browser as it stands.
void openWebLink(const std::string& tag);
// WRF: the argument is a word, percent-encoded into the book's word-reference address (in place
// of every "#LINK#", any case, or after the address when it has none).
void openWordReference(const std::string& tag);
// MSG: the argument in a message box (note icon) titled with the book's title ID.
void showMessage(const std::string& tag);

// PAG: the page the Tag names (pageJumpTarget), with the way back to the page on view.
void jumpToPage(HotSpotHost& page, const std::string& tag);

// QIZ, QZ2: the question bank the Tag names (quizBankName), read into ModGlobal.QuizText, then the
// quiz window, modal; none for a bank without text.
void takeQuiz(HotSpotHost& page, const std::string& tag, bool enciphered);

// IPW: the whole Tag names an in-place web box file, which opens over the page.
void openInPlaceWeb(HotSpotHost& page, const std::string& tag);

} // namespace hotspots
