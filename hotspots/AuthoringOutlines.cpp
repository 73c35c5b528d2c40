/*
 * Shows the hot-link list's rows on the authoring page, on two canvas layers.
 * ARefreshAllRectangles wipes the ink layer and rebuilds it from the rows, with rowMark choosing
 * each colour. The rubber band lives on the overlay layer, so it can change without touching the
 * ink.
 */
#include "hotspots/AuthoringOutlines.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "book/OverlayPlacement.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/graphics/Picture.h"
#include "framework/text/Strings.h"

namespace hotspots {

// Answer types are tested first and carry their group, which tells the caller to colour a field
// instead of drawing an outline.
RowMark rowMark(std::string_view kind, bool current) {
    if (const auto group = book::answerGroupOf(kind))
        return {group, fw::Color::fromHex(current ? 0xFF0000 : 0x000000)};
    if (book::recordKind(kind) == book::RecordKind::InPlaceBox)
        return {std::nullopt, current ? fw::Color::rgb(53, 253, 79) : fw::Color::rgb(1, 118, 16)};
    return {std::nullopt, current ? fw::Color::rgb(255, 0, 0) : fw::Color::fromHex(0xFFFF00)};
}

void ARefreshAllRectangles(HotSpotHost& page) {
    if (!ModGlobal::AuthModeFlag)
        return;
    // Wiped even when the list is closed, so outlines of a closed list do not linger.
    if (fw::Canvas* canvas = page.overlays().Page)
        canvas->clearInk();
    const authoring::HotList* list = authoring::hotListIfOpen();
    const fw::ListBox* hot = list ? list->lbHot() : nullptr;
    if (!hot)
        return;
    // One counter per answer group, indexed by the enum's value. Starting at -1, the first row of
    // a group gives field 0 and the third gives field 2, so row order decides which field is
    // coloured.
    int counters[3] = {-1, -1, -1};
    for (int row = 0; row < hot->ListCount(); ++row) {
        const RowMark mark = rowMark(hot->Cell(row, 1), row == ModGlobal::CurHotSpot);
        if (mark.answer) {
            const int n = ++counters[static_cast<int>(*mark.answer)];
            // Rows past the last field are counted but colour nothing.
            if (n < book::kAnswerFields) {
                if (EditFieldTag* field = page.overlays().answerField(*mark.answer, n))
                    field->setTextColor(mark.colour);
            }
            continue;
        }
        const auto cell = [hot, row](int column) {
            return book::wholePixels(fw::Val(hot->Cell(row, column)));
        };
        ADrawPermRect(page, cell(2), cell(3), cell(4), cell(5), mark.colour);
    }
}

namespace {

// Common look of outlines and band: a solid border over a faint fill that lets the page show
// through.
fw::RectShape outline(int width, int height, fw::Color colour) {
    fw::RectShape shape;
    shape.width = width;
    shape.height = height;
    shape.borderOpacity = 100;
    shape.borderColor = colour;
    shape.borderWidth = ModGlobal::HotSpotBorderWidth;
    shape.fillOpacity = 10;
    return shape;
}

} // namespace

// Adds to the ink without clearing it. The shape is placed by its middle: left 100 and width 200
// give x 200.
void ADrawPermRect(HotSpotHost& page, int left, int top, int width, int height, fw::Color colour) {
    if (fw::Canvas* canvas = page.overlays().Page)
        canvas->inkGraphics().drawObject(outline(width, height, colour), left + width / 2,
                                         top + height / 2);
}

void drawRubberBand(HotSpotHost& page, int left, int top, int width, int height) {
    fw::Canvas* canvas = page.overlays().Page;
    if (!canvas)
        return;
    // Removes the previous band first, or every mouse move would leave one behind.
    canvas->clearOverlay();
    canvas->overlayGraphics().drawObject(outline(width, height, kRubberBand), left + width / 2,
                                         top + height / 2);
}

void clearRubberBand(HotSpotHost& page) {
    if (fw::Canvas* canvas = page.overlays().Page)
        canvas->clearOverlay();
}

} // namespace hotspots
