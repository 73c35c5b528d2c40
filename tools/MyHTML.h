#pragma once

// The HTML window "MyHTML": a floating window that one HTML viewer, myHTMLView, fills (locked to
// all four edges, so that every size given to the window is the viewer's too). It is titled
// "TesselCD", or "TesselReader" in a book opened from a project file, and has no logic beyond
// its layout: three openers show pages in it.
//   - an HTML hot spot shows a page of the book in it, without waiting for it (the hot-spot
//     action hotspots::showHtmlPage places and titles the window itself);
//   - showPageInMyHTML: a page the program generated (the tracking report when no folder can be
//     written), modally, at the window's size, place and title as they stand;
//   - showFormInMyHTML: a form the program generated (the results submission), modally, 750
//     wide and centred on the book window; the viewer posts it itself.
// Each reuses the open window (its page replaced; its size, place and title changed only as far
// as that opener sets them) or makes a new one, which shows at once, centred over the window in
// front. Closing the window destroys it.

#include "framework/graphics/Geometry.h"
#include "framework/ui/Window.h"

#include <string>
#include <vector>

namespace fw {
class HTMLViewer;
}

namespace tools {

class BookWindowView;

class MyHTML : public fw::Window {
public:
    MyHTML();

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;

    fw::HTMLViewer& myHTMLView() const;
};

// Where the window stands for a form `height` high: 750 wide, centred on the book window both
// ways.
fw::Rect formPlace(const fw::Rect& book, int height);

// Shows page text the program generated, modally: relative addresses resolve inside
// `baseFolder`. Returns when the student has closed the window.
void showPageInMyHTML(const std::string& html, const std::string& baseFolder);

// Shows a form the program generated, modally, placed by formPlace over the book window `book`
// (null: none; the window then keeps its place). The form (and the pages its posts bring) may
// post only to `postHosts` (empty: to any host). It
// stands on no folder: a page of the disk may not reach a web address, so it could not post, and
// this one reads no file. The viewer posts the form and shows the reply itself; handlers set on
// the open window's viewer before the call (DocumentComplete to see the reply) stay. Returns
// when the student has closed the window.
void showFormInMyHTML(const BookWindowView* book, const std::string& html,
                      const std::vector<std::string>& postHosts);
// The same for the bytes of a form page written in `charset` (its fields post in it), whose
// relative addresses resolve against the web address `baseAddress` (a folder of the service the
// form posts to, so that its pictures show).
void showFormInMyHTML(const BookWindowView* book, const std::string& pageBytes,
                      const std::string& charset, const std::string& baseAddress,
                      const std::vector<std::string>& postHosts);

} // namespace tools
