// The program ended while it waits on the network, through the real program on a copy of the
// sample book made web-hosted from a server the test runs on 127.0.0.1, which holds the one reply
// the program is waiting for: a page picture fetched on a page turn, the key-term file a page
// load fetches, an activity's movie fetched when its hot spot is clicked, the results service's
// query of a submission and a message's post. Each is ended by the Quit item, by closing the book
// window and by SIGTERM; the program ends in order every time (status 0, or 143 for the signal),
// without a sanitizer's finding or a crash.
#include "EndingRoad.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Where the program waits when it is ended.
struct Situation {
    const char* name;
    // The book file taken out of the copy, so that the program fetches it; "" for none.
    const char* missingFile;
    // The address whose reply the server holds.
    const char* heldPath;
    // The script's steps from the book's opening to the wait (the tracking file's path is put
    // in for "TRACKING").
    const char* steps;
};

const Situation kSituations[] = {
    {"PageFetch", "page2.pag", "/book/page2.pag", "click Pages.btnNext\n"},
    // Printed page 6 (internal 12) lists chapter 1's key terms, read from their file.
    {"PageLoad", "ch01terms.dat", "/book/ch01terms.dat", "type Pages.efPage \"6\\r\"\n"},
    // Printed page 15 (internal 21): its first hot spot is the fronts activity.
    {"Activity", "fronts.swf", "/book/fronts.swf",
     "type Pages.efPage \"15\\r\"\n"
     "waitstate Pages.CurPage \"21\" 10000\n"
     "waitstate Pages.VscrollManualFlag \"false\" 10000\n"
     "click Pages.HotSpot(0)\n"},
    {"Submission", "", "/aspfiles/scorenet_QueryASP.asp",
     "TRACKING"
     "menu mnuFile(2)\n"
     "waitfor GetInstructorID.efInstructorID 10000\n"
     "type GetInstructorID.efInstructorID \"teacher@school.edu\"\n"
     "waitenabled GetInstructorID.pbContinue\n"
     "click GetInstructorID.pbContinue\n"},
    // The service answers the query; the post waits once the query's verdict is in.
    {"Message", "", "/aspfiles/message_Receive.asp",
     "click Pages.btnChirp\n"
     "waitfor SendMessage.efMessage\n"
     "type SendMessage.efInstructor \"teacher@school.edu\"\n"
     "type SendMessage.efMessage \"When is the test?\"\n"
     "click SendMessage.pbSend\n"
     "waitstate Pages.ServerResponse \"OK\" 30000\n"},
};

void PrintTo(const Situation& situation, std::ostream* out) {
    *out << situation.name;
}

using endingroad::EndingCase;

class EndedMidTransfer : public endingroad::EndingRoad,
                         public ::testing::WithParamInterface<std::tuple<Situation, EndingCase>> {
protected:
    void SetUp() override {
        EndingRoad::SetUp();
        if (IsSkipped())
            return;
        const fs::path description = root / "book" / "Weather.dat";
        std::string dat = readFileBytes(description);
        // The book is fetched from the server; its folder counts as filled already.
        replace(dat, "PAGELOC|Local\r\n", "PAGELOC|" + server.url("/book/") + "\r\n");
        replace(dat, "ALLOWSTUDENTMESSAGES|FALSE\r\n",
                "ALLOWSTUDENTMESSAGES|TRUE\r\nSCORENETSUBMITFOLDER|" + server.url("/aspfiles/") +
                    "\r\nSCORENETDATAFOLDER|" + server.url("/data/") + "\r\nSCORENETQUERYURL|" +
                    server.url("/aspfiles/scorenet_QueryASP.asp") + "\r\nSCORENETQUERYURL2|" +
                    server.url("/backup/scorenet_QueryASP.asp") + "\r\n");
        ASSERT_TRUE(fw::writeTextFile(description.string(), dat, fw::Encoding::None));
        ASSERT_TRUE(fw::writeTextFile((root / "book" / "Weather" / "done.dat").string(),
                                      "download complete\r\n", fw::Encoding::None));
        server.route("/aspfiles/scorenet_QueryASP.asp", {200, "Scorenet Server Response: OK"});
    }

    static void replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    // The steps that bring the program to the situation's wait.
    std::string stepsTo(const Situation& situation) const {
        std::string steps = situation.steps;
        const std::string marker = "TRACKING";
        if (steps.rfind(marker, 0) == 0)
            steps = chooseTrackingFileSteps((root / "book" / "tracking-sample.tk3").string()) +
                    steps.substr(marker.size());
        return bookOpenSteps() + steps + "waitstate Pages.WebTransferWaiting \"true\" 30000\n";
    }

    LoopbackHttpServer server;
};

TEST_P(EndedMidTransfer, EndsInOrder) {
    const auto& [situation, ending] = GetParam();
    if (*situation.missingFile)
        fs::remove(root / "book" / "Weather" / situation.missingFile);
    server.route(situation.heldPath, HttpRoute::stall());
    const std::string held = situation.heldPath;
    runAndEnd(stepsTo(situation), ending.ending,
              [this, held] { return server.requestsFor(held) == 1; });
    // Asked once, and never again on the way out.
    EXPECT_LE(server.requestsFor(held), 1);
}

INSTANTIATE_TEST_SUITE_P(WhileWaiting, EndedMidTransfer,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::ValuesIn(endingroad::kEndings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
