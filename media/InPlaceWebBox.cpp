/*
 * Shows a web page or a book file in a box over the book page and starts the watch for a result it
 * may leave. DisplayIPW reads the box file that curPagename names, turns away a box that cannot be
 * placed, prepares the viewer, loads the address and opens the box last. An address that is
 * refused or fails to load is answered inside the box, by a small page that names it.
 */
#include "media/InPlaceWebBox.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/OverlayPlacement.h"
#include "media/BookMediaFiles.h"
#include "media/InPlaceBoxFile.h"

#include "framework/controls/Canvas.h"
#include "framework/files/FolderItem.h"
#include "framework/services/Services.h"
#include "framework/text/HtmlText.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"

#include <algorithm>

namespace media {

namespace {

// The page a refused address is shown as.
std::string refusalPage(const std::string& address) {
    // The address is text from the box file, so it is escaped to appear as written and not act as
    // markup.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
           "<body style=\"font-family:sans-serif;margin:1em\"><p>This address cannot be shown "
           "here: " +
           fw::HTMLEscape(address) + "</p></body></html>\n";
}

// Shows the box's address in the viewer, or says it cannot.
void showAddress(fw::HTMLViewer& viewer, const std::string& address) {
    // A case returns once it has loaded something; each break leads to the refusal page below.
    switch (webBoxAddressKind(address, book::isLocalBook())) {
    case WebBoxAddress::Web:
        if (viewer.LoadURL(address))
            return;
        break;
    case WebBoxAddress::BookFile:
        if (const auto file = bookFolderFile(address);
            file && file->exists() && !file->isDirectory()) {
            viewer.LoadPage(file->absolutePath());
            return;
        }
        break;
    case WebBoxAddress::Refused:
        break;
    }
    viewer.LoadPage(refusalPage(address), "");
}

} // namespace

InPlaceWebPlacement placeInPlaceWebBox(const fw::Rect& box, int fixRes, fw::Point pageOrigin,
                                       int buttonbarBottom) {
    const double s = fixRes;
    const auto whole = [](double value) { return book::wholePixels(value); };
    // The viewer's insets can exceed a small box: 15 wide at scale 2 gives 30 - 40 = -10, which
    // becomes 0.
    const auto size = [](int value) { return std::max(value, 0); };
    InPlaceWebPlacement place;
    place.frame = {whole(box.left * s + pageOrigin.x), whole(box.top * s + pageOrigin.y),
                   size(whole(box.width * s)), size(whole(box.height * s))};
    // Box 10, 20, 300 x 200 at scale 2 with the origin at 0, 50 gives a frame at 20, 90 of 600 x
    // 400 and a viewer at 22, 92 of 560 x 396, which leaves a strip of the frame uncovered at the
    // right.
    place.viewer = {whole(place.frame.left + s), whole(place.frame.top + s),
                    size(whole(box.width * s - 20 * s)), size(whole(box.height * s - 2 * s))};
    place.offPage = place.frame.top < buttonbarBottom;
    return place;
}

WebBoxAddress webBoxAddressKind(std::string_view address, bool localBook) {
    if (fw::StartsWithNoCase(address, "http://") || fw::StartsWithNoCase(address, "https://"))
        return WebBoxAddress::Web;
    // A book file must be a bare name in a local book; the colon test turns away other schemes,
    // such as "file:".
    if (localBook && fw::isPlainName(address) && address.find(':') == std::string_view::npos)
        return WebBoxAddress::BookFile;
    return WebBoxAddress::Refused;
}

void DisplayIPW(MediaHost& page) {
    page.reading().RunningIPSAnim = true;
    page.setRecordRows({});
    const auto boxFile = bookFolderFile(page.reading().curPagename);
    const auto boxRows = boxFile ? readInPlaceBoxRows(*boxFile) : std::nullopt;
    const MediaControls& controls = page.mediaControls();
    fw::HTMLViewer* viewer = controls.IP_Flash;
    if (!boxRows || !viewer || !controls.cnFlash || !page.pageView().page)
        return;
    const InPlaceBoxRow& first = boxRows->front();
    if (const std::string problem = boxPlaceProblem(first); !problem.empty()) {
        fw::MsgBox(damagedBoxText("This page cannot be shown in its box",
                                  page.reading().curPagename, problem));
        return;
    }
    page.setRecordRows(*boxRows);
    const std::string address = first[5];
    // Up to here curPagename names the box file, as the damage message needs; from now on it holds
    // the address.
    page.reading().curPagename = address;

    // Done before the load, since stopping the movie afterwards would act on the new content.
    prepareInPlaceViewer(page, *viewer);
    showAddress(*viewer, address);
    const PageView view = page.pageView();
    openInPlaceBox(page, placeInPlaceWebBox(inPlaceBoxOf(first), ModGlobal::fixRes,
                                            view.pageOrigin(), view.toolbarBottom));
}

void prepareInPlaceViewer(MediaHost& page, fw::HTMLViewer& viewer) {
    viewer.stopMovie();
    viewer.setActivityViewer(true);
    viewer.setBackColor(page.window().BackColor());
}

void openInPlaceBox(MediaHost& page, const InPlaceWebPlacement& place) {
    const MediaControls& controls = page.mediaControls();
    fw::HTMLViewer* viewer = controls.IP_Flash;
    fw::Canvas* frame = controls.cnFlash;
    if (!viewer || !frame)
        return;
    frame->setBounds(place.frame.left, place.frame.top, place.frame.width, place.frame.height);
    viewer->setBounds(place.viewer.left, place.viewer.top, place.viewer.width, place.viewer.height);
    // Comes after setBounds, which would otherwise bring the tops back. Frame and viewer keep
    // their sizes and move together.
    if (place.offPage) {
        frame->setTop(page.reading().HideMP);
        viewer->setTop(page.reading().HideMP);
    }
    // Emptied before the timer goes on, so that a record left by an earlier activity is not taken
    // as this one's result.
    fw::services().clipboard().clear();
    if (fw::Timer* timer = controls.CheckExitTimer)
        timer->setEnabled(true);
    frame->setVisible(true);
    frame->Refresh(true);
}

} // namespace media
