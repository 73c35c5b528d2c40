// The tracking report when no folder can be written: the page shows in the HTML window, which
// the report opens modally, and no file is written.
#include "TrackingTest.h"

#include "tools/MyHTML.h"
#include "tracking/TrackingReport.h"

#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST_F(TrackingTest, WithNoWriteableFolderTheReportShowsInTheHtmlWindow) {
    pointAt(trackingFile("t.tk3", "|Ann|Lee|S123|B2|Quiz 1|3/4/26|9:00 AM|8|10|80.00%|"));
    ModGlobal::TrackFile = "None";
    ModGlobal::WriteOKTemporary = false;
    ModGlobal::WriteOKPreferences = false;
    ModGlobal::WriteOKDocuments = false;

    // While the window is open (the report waits in it): what it shows, then close it.
    std::string windowTitle, pageTitle;
    int tries = 0;
    std::function<void()> look = [&] {
        fw::Window* w = fw::Window::findOpen("MyHTML");
        auto* window = dynamic_cast<tools::MyHTML*>(w);
        if (window && window->myHTMLView().title() == "Tracking Data") {
            windowTitle = window->Title();
            pageTitle = window->myHTMLView().title();
            window->Close();
            return;
        }
        if (++tries < 300)
            fw::defer(look, 100);
        else if (w)
            w->Close();
    };
    fw::defer(look, 100);
    tracking::displayTrackingData();

    EXPECT_EQ(windowTitle, "TesselCD");
    EXPECT_EQ(pageTitle, "Tracking Data");
    EXPECT_TRUE(boxes().empty());
    for (const auto& folder : {temporary(), preferences(), documents()})
        EXPECT_FALSE(fs::exists(folder / "study.htm")) << folder;
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
    EXPECT_EQ(ModGlobal::curID, "S123");
}

} // namespace
