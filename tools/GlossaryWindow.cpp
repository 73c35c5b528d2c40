/*
 * Runs the glossary window: a list of terms, a text field and the entry they select. The text
 * field is the hub: a click in the list or the Return key writes a term into it, its change
 * handler looks the text up, and ShowGlossaryEntry or showNoEntry updates the labels. Rows of the
 * list and of glossary_ share one numbering, so a match can scroll the list directly. A page
 * chosen through the link leaves in ModGlobal::PassPage.
 */
#include "tools/GlossaryWindow.h"

#include "app/ModGlobal.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "tools/DefinitionPopup.h"
#include "tools/Dialogs.h"
#include "tools/GlossaryLookup.h"

namespace tools {

namespace {

constexpr fw::Color kBlue = fw::Color::rgb(0, 0, 255);

// Return arrives as \r and the Enter key of the number pad as \x03.
bool isReturnOrEnter(const std::string& key) {
    return !key.empty() && (key[0] == '\r' || key[0] == '\x03');
}

} // namespace

Glossary::Glossary(BookWindowView* book)
    : fw::Window("Glossary", fw::Frame::MovableModal), book_(book) {
    static const bool registered = [] {
        registerWindowState<Glossary>("Glossary.curDefRow",
                                      [](const Glossary& g) { return std::int64_t(g.curDefRow); });
        registerWindowState<Glossary>("Glossary.lbDefClickFlag",
                                      [](const Glossary& g) { return g.lbDefClickFlag; });
        registerWindowState<Glossary>("Glossary.lsTerms.ScrollPosition", [](const Glossary& g) {
            return std::int64_t(g.control<fw::ListBox>("lsTerms").ScrollPosition());
        });
        return true;
    }();
    (void)registered;
}

void Glossary::Layout() {
    layOutDialog(*this, {.title = "Glossary", .width = 592, .height = 489});
}

void Glossary::CreateControls() {
    auto label = [this](const char* name, int l, int t, int w, int h, const std::string& text) {
        auto* c = add<fw::Label>(name);
        c->setBounds(l, t, w, h);
        c->setTextSize(14);
        c->setText(text);
        return c;
    };
    auto* term = label("stTerm", 11, 242, 551, 26, "");
    term->setTextColor(kBlue);
    auto* field = add<fw::TextField>("efTerm");
    field->setBounds(20, 37, 542, 23);
    field->setTextSize(14);
    field->setLimitText(50);
    field->setBorder(true);
    auto* definition = label("stDef", 20, 274, 542, 132, "Untitled");
    definition->setMultiline(true);
    auto* terms = add<fw::ListBox>("lsTerms", -1, 1);
    terms->setBounds(20, 66, 542, 173);
    terms->setTextSize(14);
    auto* close = &addPushButton(*this, "Close", {482, 419, 80, 20}, "C&lose");
    auto* pageRef = label("stPageRef", 20, 418, 450, 20, "");
    pageRef->setBold(true);
    pageRef->setTextColor(kBlue);
    auto* instruction =
        label("StaticText1", 20, 14, 542, 20,
              "Type a term in the box or click any term in the list to view a definition.");
    instruction->setTextColor(fw::Color::rgb(64, 0, 64));
    auto* search = label("stGlossarySearch", 20, 451, 552, 18, "");
    search->setTextColor(kBlue);
    search->setVisible(false);
    // Runs after the last add, since it numbers only the controls that exist by then.
    tabInCreationOrder(*this);

    // These labels have no action of their own, so a click on them puts away an open definition
    // pop-up.
    for (fw::Label* closer : {term, definition, instruction})
        closer->onMouseDown = [this](int, int) { return closeDefinitionPopup(); };
    field->onTextChange = [this] { efTerm_TextChange(); };
    terms->onCellClick = [this](int row, int, int, int) { return lsTerms_CellClick(row); };
    close->onAction = [this] { Close(); };
    pageRef->onMouseDown = [this](int, int) { return stPageRef_MouseDown(); };
    search->onMouseDown = [this](int, int) { return stGlossarySearch_MouseDown(); };
    for (fw::Label* link : {pageRef, search}) {
        link->onMouseEnter = [this] { setMouseCursor(fw::Cursor::Finger); };
        link->onMouseExit = [this] { setMouseCursor(fw::Cursor::Arrow); };
    }
}

void Glossary::OpenEvent() {
    if (book_) {
        // Polling rests while the glossary is open; CloseEvent turns it back on.
        book_->setPollTimerEnabled(false);
        glossary_ = book_->glossary();
        pages_ = book_->pageNumbering();
    }
    placeOverBookWindow(*this, book_);
    std::vector<std::vector<std::string>> terms;
    terms.reserve(glossary_.size());
    for (const GlossaryEntry& entry : glossary_)
        terms.push_back({entry.term});
    // Added in glossary_ order with no row left out, which keeps list row n equal to glossary_[n].
    // Sorting or filtering only one of them would scroll to and show the wrong terms.
    lsTerms().AddRows(terms);
    if (glossary_.empty())
        showNoEntry();
    else
        ShowGlossaryEntry(0);
    // The search line needs both a title to show and an address to open; otherwise it stays hidden
    // as created.
    if (!ModGlobal::GlossarySearchTitle.empty() && !ModGlobal::GlossarySearchURL.empty()) {
        fw::Label& search = label("stGlossarySearch");
        search.setText(ModGlobal::GlossarySearchTitle);
        search.setVisible(true);
    }
}

void Glossary::CloseEvent() {
    // Tested before book_ is used, so a closed book window is not asked to resume polling.
    if (ModGlobal::PagesIsClosed)
        return;
    if (book_)
        book_->setPollTimerEnabled(true);
}

void Glossary::ShowGlossaryEntry(int row) {
    const GlossaryEntry& entry = glossary_.at(static_cast<size_t>(row));
    label("stDef").setText(entry.definition);
    label("stTerm").setText(entry.term);
    showPageLink(row);
    shownRow_ = row;
}

void Glossary::showPageLink(int row) {
    const GlossaryEntry& entry = glossary_.at(static_cast<size_t>(row));
    fw::Label& link = label("stPageRef");
    if (!showsPageLink(entry, ModGlobal::ShowPageRefs, pages_.LastContentPage)) {
        // curDefRow keeps its earlier row here and may differ from shownRow_, so the link's click
        // handler tests visibility before it uses the row.
        link.setVisible(false);
        return;
    }
    link.setText(pageLinkText(entry.pageRefs, pages_.LastContentPage));
    curDefRow = row;
    link.setVisible(true);
}

void Glossary::showNoEntry() {
    label("stDef").setText("");
    label("stTerm").setText("");
    label("stPageRef").setVisible(false);
    // -1 tells KeyDownEvent that there is no shown entry to fall back on.
    shownRow_ = -1;
}

void Glossary::efTerm_TextChange() {
    const GlossaryMatch match = lookUpGlossary(glossary_, efTerm().Text());
    if (match.row < 0) {
        showNoEntry();
        return;
    }
    ShowGlossaryEntry(match.row);
    // A clicked term that is found whole stays where the reader saw it.
    if (!(match.whole && lbDefClickFlag))
        lsTerms().setScrollPosition(match.row);
}

bool Glossary::lsTerms_CellClick(int row) {
    if (row < 0 || row >= lsTerms().ListCount())
        return false;
    const std::string term = lsTerms().Cell(row, 0);
    // The flag is up only while setText runs the change handler, which reads it to leave the
    // scroll position alone. The look-up goes by the text, so among equal terms the first one's
    // entry is shown.
    lbDefClickFlag = true;
    efTerm().setText(term);
    lbDefClickFlag = false;
    return false;
}

bool Glossary::KeyDownEvent(const std::string& key) {
    if (!isReturnOrEnter(key))
        return false;
    // A selected list row wins over the shown entry. With nothing selected and "cel" typed,
    // shownRow_ is the row of the match, say "Cell", and the field is completed to "Cell".
    const int selected = lsTerms().ListIndex() >= 0 ? lsTerms().ListIndex() : shownRow_;
    if (selected < 0 || selected >= lsTerms().ListCount())
        return false;
    // Writing the term runs the look-up: it shows the term's entry, decides its page link and
    // scrolls the row to the top.
    efTerm().setText(lsTerms().Cell(selected, 0));
    return false;
}

bool Glossary::stPageRef_MouseDown() {
    const fw::Label& link = label("stPageRef");
    if (!link.Visible() || link.Text().empty() || curDefRow < 0 ||
        curDefRow >= static_cast<int>(glossary_.size()))
        return false;
    // Stored before Close so that the page is in place when the window goes; for the references
    // "12, 45" it is 12.
    ModGlobal::PassPage = firstPageReference(glossary_[static_cast<size_t>(curDefRow)].pageRefs);
    Close();
    return false;
}

bool Glossary::stGlossarySearch_MouseDown() {
    const std::string& prefix = ModGlobal::GlossarySearchURL;
    if (prefix.empty())
        return false;
    // The term searched is that of the shown entry, not the typed text: after "cel" it is the full
    // term found.
    const auto address = glossarySearchAddress(prefix, label("stTerm").Text());
    // A prefix that is not a web address and a failed ShowURL end in the same message.
    if (!address || !fw::ShowURL(*address))
        fw::MsgBox("The web search address \"" + prefix + "\" cannot be opened.");
    return false;
}

bool Glossary::closeDefinitionPopup() {
    closeDefinitionIfOpen();
    return false;
}

fw::TextField& Glossary::efTerm() const {
    return control<fw::TextField>("efTerm");
}

fw::ListBox& Glossary::lsTerms() const {
    return control<fw::ListBox>("lsTerms");
}

fw::Label& Glossary::label(const char* name) const {
    return control<fw::Label>(name);
}

} // namespace tools
