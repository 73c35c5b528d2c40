// The book window's pictures and first size (LoadGraphics): the cover ("cover.png"), the button
// bar ("buttonbar.png") and the tool-bar buttons ("<button name>.png"), laid out in a left group
// from the page's left edge and a right group from the cover's right edge.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/BookFolders.h"
#include "book/PagePlacement.h"
#include "bookwindow/ControlSteps.h"
#include "bookwindow/ToolbarLayout.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/services/Services.h"

#include <algorithm>
#include <utility>

using bookwindow::moveLeft;
using bookwindow::widthOf;

namespace {

void setButtonPicture(fw::Canvas* button, const fw::Picture& picture, int fixRes) {
    if (!button)
        return;
    button->setBackdrop(picture);
    button->setWidth(picture.width() * fixRes);
}

} // namespace

// One book picture: it becomes the picture last loaded (picToView); a web-hosted book's picture is
// taken from its cached copy (LocalFile), fetched first when missing.
std::optional<fw::Picture> Pages::readBookPicture(const std::string& name) {
    curPagename = name;
    book::WebFetchState fetch = webFetch();
    const auto file = book::locateBookFile(name, fetch);
    if (!book::isLocalBook())
        LocalFile = file;
    auto picture = file ? file->openAsPicture() : std::nullopt;
    if (picture)
        picToView = std::make_shared<fw::Picture>(*picture);
    return picture;
}

// Loads every picture and lays the window out. A required picture that is missing or no PNG
// ("cover.png", "buttonbar.png", "btnNext.png", "btnPrev.png", "btnGoToPage.png",
// "btnGoToPageText.png", "btnGoBack.png") is fatal: a message names the file and its folder and
// the program quits with status 1.
void Pages::LoadGraphics() {
    const int fixRes = std::max(ModGlobal::fixRes, 1);
    const auto folder = ModGlobal::bookFolder();
    bool failed = false;
    // A picture every book has; a missing one ends the program.
    const auto required = [&](const std::string& name) -> std::optional<fw::Picture> {
        if (failed)
            return std::nullopt;
        auto picture = readBookPicture(name);
        // A fetch that the program's end cut short is no missing picture.
        if (!picture && (windowGone() || fw::app().quitRequested()))
            failed = true;
        if (!picture && !failed) {
            failed = true;
            const std::string where = folder ? folder->absolutePath() : ModGlobal::TitleFolder;
            fw::MsgBox("Could not read the picture " + name + " in folder " + where + "." +
                       "\nCannot continue.");
            if (auto* app = fw::Application::instance())
                app->requestQuit(1);
        }
        return picture;
    };
    // A picture a book may have: looked for in the book folder only, never fetched.
    const auto optional = [&](const std::string& name) -> std::optional<fw::Picture> {
        const auto file = folder ? folder->child(name) : std::nullopt;
        if (failed || !file || !file->exists())
            return std::nullopt;
        return readBookPicture(name);
    };

    // Cover, page canvas and window.
    fw::Canvas* cover = Cover();
    fw::Canvas* page = Page();
    fw::Canvas* bar = buttonbar();
    const fw::ScrollBar* scroll = VScroll();
    if (cover)
        cover->setTop(0);
    const auto coverPicture = required("cover.png");
    if (!coverPicture)
        return;
    book::CoverSizingInput in;
    in.coverWidth = coverPicture->width();
    in.coverHeight = coverPicture->height();
    in.fixRes = fixRes;
    in.screenWidth = ModGlobal::ScreenWidth;
    in.screenHeight = ModGlobal::ScreenHeight;
    in.scrollBarWidth = scroll ? scroll->Width() : 0;
    in.cropLeft = ModGlobal::PageCropLeft;
    in.cropRight = ModGlobal::PageCropRight;
    in.windowTop = Top();
    const book::CoverSizing s = book::sizeFromCover(in);
    if (cover) {
        cover->setLeft(s.coverLeft);
        cover->setWidth(s.coverWidth);
        cover->setHeight(s.coverHeight);
    }
    if (page) {
        page->setLeft(s.pageLeft);
        page->setWidth(s.pageWidth);
        page->setHeight(s.pageHeight);
    }
    setWidth(s.windowWidth);
    setHeight(s.windowHeight);
    MinPagesWidth = s.windowWidth;
    // The window's backdrop, which the first page load clears, and the cover panel's own, which
    // shows the cover until the book is opened.
    setBackdrop(*coverPicture);
    if (cover)
        cover->setBackdrop(*coverPicture);
    CoverHeight = coverPicture->height();
    CoverWidth = coverPicture->width();
    bookFilesReadAgain(); // a bulk book's frames take the cover's size

    // Button bar.
    const auto barPicture = required("buttonbar.png");
    if (!barPicture)
        return;
    if (bar) {
        bar->setBackdrop(*barPicture);
        bar->setLeft(cover ? cover->Left() : 0);
    }

    // Left group: each button after its left neighbour as that one stands now, found or not.
    fw::Canvas* glossary = btnGlossary();
    if (const auto p = optional("btnGlossary.png"); p && glossary) {
        setButtonPicture(glossary, *p, fixRes);
        glossary->setLeft(bookwindow::openingGlossaryLeft(page ? page->Left() : 0,
                                                          bar ? bar->Left() : 0, fixRes));
    }
    int annotationsLeft = 0; // the right edge of the last assessment button found
    const std::pair<const char*, std::pair<fw::Canvas*, fw::Canvas*>> assessment[] = {
        {"btnQuiz.png", {btnQuiz(), glossary}},
        {"btnTest.png", {btnTest(), btnQuiz()}},
        {"btnMidterm.png", {btnMidterm(), btnTest()}},
        {"btnFinal.png", {btnFinal(), btnMidterm()}},
    };
    for (const auto& [name, buttons] : assessment) {
        const auto& [button, neighbour] = buttons;
        if (const auto p = optional(name); p && button) {
            setButtonPicture(button, *p, fixRes);
            if (neighbour)
                button->setLeft(neighbour->Left() + neighbour->Width());
            annotationsLeft = button->Left() + button->Width();
        }
    }
    fw::Canvas* annotations = btnAnnotations();
    if (const auto p = optional("btnAnnotations.png"); p && annotations) {
        setButtonPicture(annotations, *p, fixRes);
        annotations->setLeft(annotationsLeft);
        if (const auto speak = optional("btnSpeak.png"); speak && btnSpeak()) {
            setButtonPicture(btnSpeak(), *speak, fixRes);
            btnSpeak()->setLeft(annotations->Left() + annotations->Width());
        }
    }

    // Right group, from the cover's right edge leftwards.
    const std::pair<const char*, fw::Canvas*> navigation[] = {
        {"btnNext.png", btnNext()},         {"btnPrev.png", btnPrev()},
        {"btnGoToPage.png", btnGoToPage()}, {"btnGoToPageText.png", btnGoToPageText()},
        {"btnGoBack.png", btnGoBack()},
    };
    for (const auto& [name, button] : navigation) {
        const auto p = required(name);
        if (!p)
            return;
        setButtonPicture(button, *p, fixRes);
        if (button == btnGoToPageText())
            ModGlobal::btnGotoPageTextGraphic = *p;
    }
    placeNavigationGroup(0, cover ? cover->Width() : s.coverWidth, fixRes);
    if (const auto p = optional("btnChirp.png"); p && btnChirp()) {
        setButtonPicture(btnChirp(), *p, fixRes);
        if (fw::Canvas* back = btnGoBack())
            chirpHomeLeft_ =
                bookwindow::chirpLeft(back->Left(), back->Width(), btnChirp()->Width());
    }
    LoadProcessButton();
    placeRightGroup();
}

// The process button shows the picture of the mode: "btnProcess.png" while authoring,
// "btnProcess2.png" while reading. Both are optional: a picture that is missing or no PNG leaves
// the button as it was. The picture is read from the book folder, also for a web-hosted book
// (never fetched).
void Pages::LoadProcessButton() {
    curPagename = ModGlobal::AuthModeFlag ? "btnProcess.png" : "btnProcess2.png";
    const auto folder = ModGlobal::bookFolder();
    const auto file = folder ? folder->child(curPagename) : std::nullopt;
    if (!book::isFile(file))
        return;
    if (!book::isLocalBook())
        LocalFile = file;
    const std::optional<fw::Picture> picture = file->openAsPicture();
    if (!picture)
        return;
    picToView = std::make_shared<fw::Picture>(*picture);
    setButtonPicture(btnProcess(), *picture, std::max(ModGlobal::fixRes, 1));
}
