// Every text shows whole in the windows that hold a web view: the HTML window (the reader help
// page of orientation page O-1) and the activity window (the fronts activity of printed page 15),
// on a copy of the sample book (TextFitRun.h).
#include "TextFitRun.h"

#include <gtest/gtest.h>

namespace {

using TextFitWebRoad = TextFitRun;

} // namespace

TEST_F(TextFitWebRoad, TheHtmlAndActivityWindowsShowEveryTextWhole) {
    script = bookOpenSteps() + "type Pages.efPage \"O-1\\r\"\n" + pageShownSteps(5) +
             "click Pages.HotSpot(3)\nwaitfor MyHTML 10000\n";
    dumpFor("html", {"MyHTML"});
    script += "close MyHTML\nwaitgone MyHTML\ntype Pages.efPage \"15\\r\"\n" + pageShownSteps(21) +
              "click Pages.HotSpot(0)\nwaitfor FlashVidrel.HTMLV 30000\n";
    dumpFor("activity", {"FlashVidrel"});
    script += "close FlashVidrel\nwaitgone FlashVidrel\n";
    runAndCheck("web.script");
}
