#pragma once

// The HTML window "MyHTML": a floating window that one HTML viewer, myHTMLView, fills (locked to
// all four edges). Its openers set its size, place and title and load a page into the viewer;
// the tracking report (when no folder can be written) and the results submission form show it
// modally. Titled "TesselCD", or "TesselReader" in a book opened from a project file.

#include "framework/Window.h"

#include <string>

namespace fw {
class HTMLViewer;
}

namespace tools {

class MyHTML : public fw::Window {
public:
    MyHTML();

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;

    fw::HTMLViewer& myHTMLView() const;
};

// Shows page text in the HTML window (the open one, or a new one) modally: relative addresses
// resolve inside `baseFolder`. Returns when the student has closed the window.
void showPageInMyHTML(const std::string& html, const std::string& baseFolder);

} // namespace tools
