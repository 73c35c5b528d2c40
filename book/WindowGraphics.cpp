/*
 * Sizes the window from the cover picture, then lays out the tool bar by chaining buttons to their
 * neighbours' edges. GraphicsLoader reads the pictures and remembers a fatal failure, at which
 * loadGraphics returns, leaving what was placed so far. Null controls are passed over, though
 * required pictures are read even without their button. The order of steps matters, because a
 * position is worked out from the Left and Width that earlier steps have set.
 */
#include "book/WindowGraphics.h"

#include "app/ModGlobal.h"
#include "book/PagePlacement.h"
#include "framework/Application.h"
#include "framework/Services.h"

#include <algorithm>

namespace book {

namespace {

// The folder is looked up once for the whole load. failed_ is never reset, so after the first
// missing required picture further requests return nothing and no second message appears.
class GraphicsLoader {
public:
    explicit GraphicsLoader(PageWindow& w) : w_(w), folder_(ModGlobal::bookFolder()) {}

    bool failed() const { return failed_; }

    // A picture every book has; a missing one ends the program.
    std::optional<fw::Picture> required(const std::string& name) {
        if (failed_)
            return std::nullopt;
        auto picture = read(name);
        if (!picture) {
            failed_ = true;
            const std::string where = folder_ ? folder_->absolutePath() : ModGlobal::TitleFolder;
            fw::MsgBox("Could not read the picture " + name + " in folder " + where + "." +
                       "\nCannot continue.");
            // This only asks for the quit and then returns, so callers must still leave on the
            // empty result.
            if (auto* app = fw::Application::instance())
                app->requestQuit(1);
        }
        return picture;
    }

    // A picture a book may have: looked for in the book folder only, never fetched.
    std::optional<fw::Picture> optional(const std::string& name) {
        const auto file = folder_ ? folder_->child(name) : std::nullopt;
        // The existence test keeps an absent optional picture from reaching the download in read.
        // One that exists but cannot be opened is passed over without failing the load.
        if (failed_ || !file || !file->exists())
            return std::nullopt;
        return read(name);
    }

private:
    std::optional<fw::Picture> read(const std::string& name) {
        // Reading also leaves marks on the window: curPagename is the last name asked for, even if
        // nothing was found, and picToView the last picture opened.
        w_.curPagename = name;
        auto file = folder_ ? folder_->child(name) : std::nullopt;
        if (!file)
            return std::nullopt;
        if (!isLocalBook()) {
            w_.LocalFile = file;
            // The file is opened right after this call, so a fetched picture is seen only if
            // DownloadWebFile has written it by the time it returns.
            if (!file->exists() && ModGlobal::WriteOKTemporary && w_.DownloadWebFile)
                w_.DownloadWebFile(ModGlobal::PageLoc, name, *file);
        }
        auto picture = file->openAsPicture();
        if (picture)
            w_.picToView = std::make_shared<fw::Picture>(*picture);
        return picture;
    }

    PageWindow& w_;
    std::optional<fw::FolderItem> folder_;
    bool failed_ = false;
};

int rightEdge(const fw::Control* c) {
    return c ? c->Left() + c->Width() : 0;
}

} // namespace

bool loadGraphics(PageWindow& w) {
    // Held at 1 or more because it multiplies button widths and gaps; at 0 the buttons would have
    // no width.
    const int fixRes = std::max(ModGlobal::fixRes, 1);
    GraphicsLoader loader(w);
    const int scrollWidth = w.VScroll.width ? w.VScroll.width() : 0;

    // Cover, page canvas and window.
    if (w.Cover)
        w.Cover->setTop(0);
    const auto cover = loader.required("cover.png");
    if (!cover)
        return false;
    CoverSizingInput in;
    in.coverWidth = cover->width();
    in.coverHeight = cover->height();
    in.fixRes = fixRes;
    in.screenWidth = ModGlobal::ScreenWidth;
    in.screenHeight = ModGlobal::ScreenHeight;
    in.scrollBarWidth = scrollWidth;
    in.cropLeft = ModGlobal::PageCropLeft;
    in.cropRight = ModGlobal::PageCropRight;
    in.windowTop = w.window.Top();
    const CoverSizing s = sizeFromCover(in);
    if (w.Cover) {
        w.Cover->setLeft(s.coverLeft);
        w.Cover->setWidth(s.coverWidth);
        w.Cover->setHeight(s.coverHeight);
    }
    if (w.Page) {
        w.Page->setLeft(s.pageLeft);
        w.Page->setWidth(s.pageWidth);
        w.Page->setHeight(s.pageHeight);
    }
    w.window.setWidth(s.windowWidth);
    w.window.setHeight(s.windowHeight);
    w.MinPagesWidth = s.windowWidth;
    w.window.setBackdrop(*cover);
    // These keep the picture's own size, whereas the Cover control has the size worked out by
    // sizeFromCover.
    w.CoverHeight = cover->height();
    w.CoverWidth = cover->width();

    // Button bar.
    const auto bar = loader.required("buttonbar.png");
    if (!bar)
        return false;
    if (w.buttonbar) {
        w.buttonbar->setBackdrop(*bar);
        w.buttonbar->setLeft(w.Cover ? w.Cover->Left() : 0);
    }

    auto setPicture = [&](fw::Canvas* button, const fw::Picture& picture) {
        if (!button)
            return;
        button->setBackdrop(picture);
        // Only the width is scaled: a picture 40 wide gives 80 at fixRes 2. It must be set before
        // any placing, since neighbours are positioned by it.
        button->setWidth(picture.width() * fixRes);
    };
    auto placeAfter = [](fw::Canvas* button, const fw::Control* left) {
        if (button && left)
            button->setLeft(left->Left() + left->Width());
    };

    // Left group.
    if (const auto p = loader.optional("btnGlossary.png"); p && w.btnGlossary) {
        setPicture(w.btnGlossary, *p);
        // The left group starts at the page's edge, or at the button bar's when the page begins
        // left of the window. At fixRes 2, a page at 30 puts the glossary button at 50; a page at
        // -15 with the bar at 0 puts it at 20.
        const int base = w.Page && w.Page->Left() < 0 ? (w.buttonbar ? w.buttonbar->Left() : 0)
                                                      : (w.Page ? w.Page->Left() : 0);
        w.btnGlossary->setLeft(base + 10 * fixRes);
    }
    int annotationsLeft = 0;
    const std::pair<const char*, std::pair<fw::Canvas*, fw::Canvas*>> assessment[] = {
        {"btnQuiz.png", {w.btnQuiz, w.btnGlossary}},
        {"btnTest.png", {w.btnTest, w.btnQuiz}},
        {"btnMidterm.png", {w.btnMidterm, w.btnTest}},
        {"btnFinal.png", {w.btnFinal, w.btnMidterm}},
    };
    // The table's order is the order on screen. A button without a picture still serves as the
    // next one's neighbour, with whatever Left and Width it has at the time.
    for (const auto& [name, buttons] : assessment) {
        if (const auto p = loader.optional(name); p && buttons.first) {
            setPicture(buttons.first, *p);
            placeAfter(buttons.first, buttons.second);
            annotationsLeft = rightEdge(buttons.first);
        }
    }
    if (const auto p = loader.optional("btnAnnotations.png"); p && w.btnAnnotations) {
        setPicture(w.btnAnnotations, *p);
        w.btnAnnotations->setLeft(annotationsLeft);
        // Looked for only when the annotations button was set up, since it stands directly behind
        // that one.
        if (const auto speak = loader.optional("btnSpeak.png"); speak && w.btnSpeak) {
            setPicture(w.btnSpeak, *speak);
            placeAfter(w.btnSpeak, w.btnAnnotations);
        }
    }

    // Right group, from the cover's right edge leftwards.
    const int coverWidth = w.Cover ? w.Cover->Width() : s.coverWidth;
    auto requiredPicture = [&](fw::Canvas* button, const char* name) {
        const auto p = loader.required(name);
        if (p)
            setPicture(button, *p);
        return p.has_value();
    };
    if (!requiredPicture(w.btnNext, "btnNext.png"))
        return false;
    // Worked example at fixRes 1: with a cover 800 wide and buttons 40 wide, Next goes to 760 and
    // Prev to 720; a GoToPage button 60 wide then goes to 650, after its gap of 10.
    if (w.btnNext)
        w.btnNext->setLeft(coverWidth - w.btnNext->Width());
    if (!requiredPicture(w.btnPrev, "btnPrev.png"))
        return false;
    if (w.btnPrev && w.btnNext)
        w.btnPrev->setLeft(w.btnNext->Left() - w.btnPrev->Width());
    if (!requiredPicture(w.btnGoToPage, "btnGoToPage.png"))
        return false;
    if (w.btnGoToPage && w.btnPrev) {
        w.btnGoToPage->setLeft(w.btnPrev->Left() - w.btnGoToPage->Width() - 10 * fixRes);
        if (w.efPage)
            w.efPage->setLeft(w.btnGoToPage->Left() - w.efPage->Width());
    }
    const auto textPicture = loader.required("btnGoToPageText.png");
    if (!textPicture)
        return false;
    {
        const auto& p = textPicture;
        setPicture(w.btnGoToPageText, *p);
        ModGlobal::btnGotoPageTextGraphic = *p;
        // The label stands left of the entry field, or of the GoToPage button when there is no
        // field.
        const int fieldLeft =
            w.efPage ? w.efPage->Left() : (w.btnGoToPage ? w.btnGoToPage->Left() : 0);
        if (w.btnGoToPageText)
            w.btnGoToPageText->setLeft(fieldLeft - w.btnGoToPageText->Width() - 10 * fixRes);
    }
    if (!requiredPicture(w.btnGoBack, "btnGoBack.png"))
        return false;
    if (w.btnGoBack && w.btnGoToPageText)
        w.btnGoBack->setLeft(w.btnGoToPageText->Left() - w.btnGoBack->Width());
    if (const auto p = loader.optional("btnChirp.png"); p && w.btnChirp) {
        setPicture(w.btnChirp, *p);
        // The gap is GoBack's own width plus 20: with GoBack at 400 and 50 wide, a button 30 wide
        // goes to 300 and ends at 330. The 20 is not scaled by fixRes.
        if (w.btnGoBack)
            w.btnChirp->setLeft(w.btnGoBack->Left() - w.btnGoBack->Width() - w.btnChirp->Width() -
                                20);
    }
    // Called before the placing below, so that a width it gives btnProcess is taken into account.
    if (w.LoadProcessButton)
        w.LoadProcessButton();
    if (w.btnProcess && w.btnGoToPageText)
        w.btnProcess->setLeft(w.btnGoToPageText->Left() - w.btnProcess->Width() - 30);
    return !loader.failed();
}

} // namespace book
