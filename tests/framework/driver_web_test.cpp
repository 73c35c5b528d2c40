// The driver's web steps against a page in an HTML viewer: waiting for an element, clicking one
// as a person does, and the dump of the viewer's address and title.
#include "DriverDump.h"
#include "FrameworkTest.h"

#include "../programs/DeskWindow.h"
#include "framework/driver/TestDriver.h"
#include "support/TestFiles.h"

namespace {

// A page whose button is far down (a click must scroll to it) and tells whether the click was a
// person's; a button that is not displayed; an element that comes late; and one that the click
// adds.
const char* const kButtonPage = R"page(<html><head><title>Ready</title></head><body>
<div style="height: 1500px">Read this first.</div>
<button id="go" onclick="pressed(event)">Go</button>
<button id="ghost" style="display: none" onclick="pressed(event)">Ghost</button>
<script>
var presses = 0;
function pressed(event) {
  presses++;
  document.title = (event.isTrusted ? 'Pressed by hand ' : 'Pressed by script ') + presses;
  var p = document.createElement('p');
  p.id = 'pressed';
  document.body.appendChild(p);
}
setTimeout(function () {
  var late = document.createElement('p');
  late.id = 'late';
  document.body.appendChild(late);
}, 300);
</script></body></html>)page";

using DriverWeb = FrameworkTest;

TEST_F(DriverWeb, WaitsForAndClicksElementsOfTheViewersPage) {
    auto* desk = fw::makeWindow<tiny::Desk>();
    ScratchFolder dir("driver-web");
    const std::string page = dir.put("page.htm", kButtonPage);
    const std::string dump = dir.file("dump.json");
    // Generous limits: the engine is slow to start on a loaded machine.
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Desk.htmPage
        type Desk.txtPage ")" + page + R"("
        click Desk.btnOpen
        web Desk.htmPage wait "#late" 60000
        web Desk.htmPage click "button#go"
        web Desk.htmPage wait "#pressed" 10000
        dump )" + dump,
                                                  120000);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(desk->viewer->title(), "Pressed by hand 1");
    const QJsonObject viewer = controlIn(readJson(dump), "Desk", "htmPage");
    EXPECT_EQ(viewer["title"].toString(), "Pressed by hand 1");
    EXPECT_EQ(viewer["url"].toString(), "file://" + QString::fromStdString(page));

    struct Case {
        std::string step, error;
    };
    for (const Case& c :
         {Case{"web Desk.htmPage click \"#nothing\" 300", "web: nothing matches #nothing"},
          Case{"web Desk.htmPage wait \"#nothing\" 300", "web: nothing matches #nothing"},
          Case{"web Desk.htmPage click \"#ghost\" 300",
               "web: what matches #ghost in Desk.htmPage cannot be clicked"},
          Case{"web Desk.htmPage wait \"p[\" 5000", "the page refuses the selector p["}}) {
        const auto failed = fw::TestDriver::runScript(c.step, 30000);
        EXPECT_FALSE(failed.ok) << c.step;
        EXPECT_NE(failed.error.find(c.error), std::string::npos) << c.step << ": " << failed.error;
    }
    EXPECT_EQ(desk->viewer->title(), "Pressed by hand 1"); // nothing more was clicked

    desk->viewer->setTop(-1000); // parked outside the window, as the book window parks its own
    const auto parked = fw::TestDriver::runScript("web Desk.htmPage click \"#go\" 300");
    EXPECT_NE(parked.error.find("web: Desk.htmPage is not on screen"), std::string::npos)
        << parked.error;
    EXPECT_EQ(desk->viewer->title(), "Pressed by hand 1");
}

} // namespace
