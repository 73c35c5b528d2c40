// The quiz window's button strip pictures: from the book folder, a web-hosted book's copy fetched
// into it first when missing, through the window's HTTPSocket1. A button whose picture cannot be
// had keeps its design width and shows its name, so the quiz stays usable.
#include "assessment/Quiz.h"

#include "app/ModGlobal.h"
#include "assessment/QuizButtonStrip.h"
#include "book/BookFiles.h"

#include "framework/controls/Canvas.h"
#include "framework/graphics/Picture.h"

#include <algorithm>

namespace assessment {

namespace {

// A plain face for a button without its picture: a frame and the button's name, centred.
void drawCaption(fw::Graphics& g, const std::string& caption) {
    g.setForeColor(fw::Color::rgb(0x1B, 0x3D, 0x5C));
    g.drawRect(0, 0, g.width(), g.height());
    g.setTextFont("System");
    g.setTextSize(12);
    g.setBold(true);
    const int left = std::max(0, (g.width() - g.textWidth(caption)) / 2);
    g.drawString(caption, left, (g.height() + g.textHeight()) / 2 - 3);
}

} // namespace

std::vector<int> stripButtonLefts(int barLeft, const std::vector<int>& widths, int fixRes) {
    std::vector<int> lefts;
    int left = barLeft + 10 * fixRes;
    for (const int width : widths) {
        lefts.push_back(left);
        left += width;
    }
    return lefts;
}

void Quiz::LoadGraphics() {
    const int fixRes = std::max(ModGlobal::fixRes, 1);
    book::WebFetchState fetch{WebFile, HTTPTransferStatus, stopWebDownload_, swfNotFound_,
                              downloadFile_};
    fetch.socket = &HTTPSocket1();
    const auto picture = [&fetch](const std::string& name) -> std::optional<fw::Picture> {
        const auto file = book::locateBookFile(name, fetch);
        return file ? file->openAsPicture() : std::nullopt;
    };

    fw::Canvas& bar = buttonbar();
    if (const auto strip = picture(kButtonBarPicture))
        bar.setBackdrop(*strip);
    bar.setLeft(0);
    std::vector<int> widths;
    for (const StripButton& stripButton : kStripButtons) {
        fw::Canvas& button = control<fw::Canvas>(stripButton.name);
        if (const auto face = picture(stripButton.picture)) {
            button.setBackdrop(*face);
            button.setWidth(face->width() * fixRes);
        } else {
            const std::string caption = stripButton.caption;
            button.setWidth(kDesignButtonWidth);
            button.onPaint = [caption](fw::Graphics& g) { drawCaption(g, caption); };
        }
        widths.push_back(button.Width());
    }
    const std::vector<int> lefts = stripButtonLefts(bar.Left(), widths, fixRes);
    for (std::size_t i = 0; i < kStripButtons.size(); ++i)
        control<fw::Canvas>(kStripButtons[i].name).setLeft(lefts[i]);
}

} // namespace assessment
