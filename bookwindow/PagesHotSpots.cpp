// The book window's hot spots: loading a page's hot-link records into the overlays, what a click
// on one does, and the authoring drawing and outlines. The work is the hot-spot code's; the
// window hands it over.
#include "bookwindow/Pages.h"

#include "app/TaggedControls.h"
#include "framework/controls/Canvas.h"
#include "hotspots/AuthoringDrawing.h"
#include "hotspots/AuthoringOutlines.h"
#include "hotspots/HotSpotClick.h"
#include "hotspots/PageHotSpots.h"

void Pages::LoadPageHotSpots() {
    hotspots::LoadPageHotSpots(*this);
}

void Pages::LoadFlashMedia() {
    hotspots::LoadFlashMedia(*this);
}

void Pages::HotSpot_MouseUp(StaticTextTag& me, int, int y) {
    hotspots::BookHotSpotActions actions(*this);
    hotspots::HotSpot_MouseUp(*this, me, y, actions);
}

void Pages::HotSpot_MouseEnter(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Finger);
}

void Pages::HotSpot_MouseExit(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Arrow);
}

void Pages::turnToPage(int page) {
    CurPage = page;
    LoadPage();
}

void Pages::showWayBack() {
    if (fw::Canvas* back = btnGoBack())
        back->setVisible(true);
}

void Pages::ARefreshAllRectangles() {
    hotspots::ARefreshAllRectangles(*this);
}

void Pages::ADrawPermRect(int left, int top, int width, int height, std::uint32_t rgb) {
    hotspots::ADrawPermRect(*this, left, top, width, height, fw::Color::fromHex(rgb));
}

bool Pages::Page_MouseDown(fw::Canvas& me, int x, int y) {
    const fw::Control::PressInfo& press = me.lastPress();
    return hotspots::Page_MouseDown(*this, x, y, {press.shift, press.contextual});
}

void Pages::Page_MouseMove(fw::Canvas&, int x, int y) {
    hotspots::Page_MouseMove(*this, x, y);
}

void Pages::Page_MouseEnter(fw::Canvas&) {
    hotspots::Page_MouseEnter(*this);
}

void Pages::tmrDrawHot_Action(fw::Timer&) {
    hotspots::tmrDrawHot_Action(*this);
}

void Pages::ProcessIPVBox(int left, int top, int width, int height) {
    hotspots::ProcessIPVBox(*this, left, top, width, height);
}
