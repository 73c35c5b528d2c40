// The submission command's road up to the form: each way out with its message, what it leaves in
// the global module, and whether the annotations are read again afterwards.
#include "ServiceBookWindow.h"
#include "TrackingTest.h"

#include "tools/MyHTML.h"
#include "tracking/SubmitTrackingData.h"

#include "framework/core/EventLoop.h"
#include "framework/files/TextStreams.h"
#include "framework/ui/Implicit.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Continue opens disabled until the field is seen to hold text, so the script waits for it to be
// enabled. SetUp's saved ID fills the field, and nothing has to be typed.
constexpr const char* kContinue = "waitenabled GetInstructorID.pbContinue\n"
                                  "click GetInstructorID.pbContinue\n";
// Cancel does not depend on what the field holds, so waiting for the field to appear is enough.
constexpr const char* kCancel = "waitfor GetInstructorID.efInstructorID\n"
                                "click GetInstructorID.pbCancel\n";

struct ExitCase {
    const char* name;
    // The tracking file's plain text; nullptr: the pointer names a folder that is not there.
    const char* tracking;
    const char* dialog; // the script that works the instructor ID dialog, "" when none opens
    std::deque<bool> answers;
    const char* getForm;
    // The whole text of the one box expected; empty means that no box may appear.
    std::string message;
    // The return value expected from submitTrackingData. In the cases below it is true exactly
    // where a server answered.
    bool reloads;
};

class SubmissionExit : public TrackingTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // The instructor ID dialog opens with this ID, which lets kContinue accept it without
        // typing.
        ASSERT_TRUE(ModGlobal::WriteSavedInstructorID("teacher@school.edu"));
    }
    // Must stay declared before the book: members are built in this order, and the book is built
    // from the server and destroyed before it.
    LoopbackHttpServer server;
    trackingtest::ServiceBookWindow book{server};
};

TEST_P(SubmissionExit, SaysWhyAndStops) {
    const ExitCase& c = GetParam();
    if (c.tracking) {
        ModGlobal::TrackFile = trackingFile("tracking-S1.tk3", c.tracking);
        pointAt(ModGlobal::TrackFile);
    } else {
        // The global and the pointer name different paths on purpose: the message expected names
        // this one, not the pointer's target.
        ModGlobal::TrackFile = "/media/removed/tracking-S1.tk3";
        pointAt(scratch.file("not-mounted/tracking-S1.tk3"));
    }
    book.answers = c.answers;
    ModGlobal::ScorenetSubmitGetForm = c.getForm;
    // Accepting the instructor ID dialog sets this to false, so a case without a dialog can check
    // that it is still true.
    ModGlobal::UserCanceled = true;
    // The lambda below takes its own copy of the pointer, so the flag lives as long as the lambda
    // does, even past this test body.
    auto reloads = std::make_shared<bool>(false);
    // An empty script means the submission has to stop before the dialog. It is then called
    // directly, since there is no modal window to work.
    if (*c.dialog) {
        const auto result =
            workModal([&, reloads] { *reloads = tracking::submitTrackingData(book); }, c.dialog);
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    } else {
        *reloads = tracking::submitTrackingData(book);
        EXPECT_TRUE(ModGlobal::UserCanceled) << "the instructor ID dialog was not to open";
    }
    EXPECT_EQ(*reloads, c.reloads);
    if (c.message.empty()) {
        EXPECT_TRUE(boxes().empty());
    } else {
        // An assertion rather than an expectation, because the next line indexes the first box.
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, c.message);
    }
    // Each of these ways out ends before the form, so no window of it may be left open.
    EXPECT_EQ(fw::Implicit<tools::MyHTML>::ifOpen(), nullptr);
}

// Expected messages use the framework's own line ending. As a std::string it can also be joined to
// literals with +.
const std::string kEol = fw::EndOfLine();

// The names in the incomplete-data message are put in even when empty, which shows in the blanks.
// "|Ann||S1|A1|" gives "Ann" and two blanks before "using"; "|" alone leaves three blanks after
// "student", and "ID" and "section" are each followed by two.
INSTANTIATE_TEST_SUITE_P(
    Exits, SubmissionExit,
    ::testing::Values(
        ExitCase{"TheFileIsNotThere",
                 nullptr,
                 "",
                 {},
                 "",
                 "Cannot read Tracking data from: /media/removed/tracking-S1.tk3" + kEol +
                     "Check that the media is correctly inserted into the drive and try again.",
                 false},
        ExitCase{"OnlyWhiteSpace", " \r\n\t ", "", {}, "", "No tracking data available.", false},
        ExitCase{"Cancelled", "|Ann|Lee|S1|A1|", kCancel, {}, "", "", false},
        ExitCase{"NoServerAnswers",
                 "|Ann|Lee|S1|A1|",
                 kContinue,
                 {false, false},
                 "",
                 "Neither the primary Scorenet server nor the backup server responded "
                 "correctly. Your data could not be submitted at this time." +
                     kEol + "Please try again later..." + kEol + kEol +
                     "Alternatively, you can send your Tracking File to your instructor as an "
                     "e-mail attachment.",
                 false},
        ExitCase{"AnEmptyLastName",
                 "|Ann||S1|A1|Quiz|d|t|1|1|1|",
                 kContinue,
                 {false, true},
                 "",
                 "Tracking data for student Ann  using ID S1 from section A1 is incomplete and "
                 "cannot be sent.",
                 true},
        ExitCase{"ASingleBar",
                 "|",
                 kContinue,
                 {false, true},
                 "",
                 "Tracking data for student   using ID  from section  is incomplete and cannot "
                 "be sent.",
                 true},
        ExitCase{"ACustomForm",
                 "|Ann|Lee|S1|A1|",
                 kContinue,
                 {false, true},
                 "get.asp",
                 "Custom submit forms not yet supported.",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The query's reply is cut at its limit, which the message names; the backup is asked once.
TEST_F(SubmissionExit, AQueryReplyWithoutEndIsCutAndSaidWithTheLimit) {
    ModGlobal::TrackFile = trackingFile("tracking-S1.tk3", "|Ann|Lee|S1|A1|");
    pointAt(ModGlobal::TrackFile);
    // Without end, at a pace a network keeps (a chunk a millisecond).
    server.route("/aspfiles/scorenet_QueryASP.asp", HttpRoute::endless(65536, 1));
    // The backup has to fail as well, or the submission would go on and the primary's cut reply
    // would not be reported.
    server.route("/backup/scorenet_QueryASP.asp", {404, "<html>not found</html>"});
    ModGlobal::ScorenetQueryURL2 = server.url("/backup/scorenet_QueryASP.asp");
    // The backup's answer comes at once; a loaded machine may still take a while to fetch it.
    book.timer.setPeriod(10000);
    // Starts at the opposite of the expected result, so that false can only come from the call.
    bool reloads = true;
    const auto result = workModal([&] { reloads = tracking::submitTrackingData(book); }, kContinue);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_FALSE(reloads);
    ASSERT_EQ(boxes().size(), 1u);
    // The same text as in the NoServerAnswers case, followed by a blank line and the reason for
    // the primary server. The backup's 404 adds no line of its own.
    EXPECT_EQ(boxes()[0].text,
              "Neither the primary Scorenet server nor the backup server responded correctly. "
              "Your data could not be submitted at this time." +
                  kEol + "Please try again later..." + kEol + kEol +
                  "Alternatively, you can send your Tracking File to your instructor as an e-mail "
                  "attachment." +
                  kEol + kEol +
                  "Primary server: The service's reply was larger than 64 KB, the most the "
                  "program takes from it.");
    // One request to each address: a reply that was cut is not asked for again.
    EXPECT_EQ(server.requestsFor("/aspfiles/scorenet_QueryASP.asp"), 1);
    EXPECT_EQ(server.requestsFor("/backup/scorenet_QueryASP.asp"), 1);
}

TEST_F(SubmissionExit, WithoutATrackingFilePointerThereIsNoData) {
    // No pointer has been written, so the call returns before any dialog opens and needs no
    // script.
    EXPECT_FALSE(tracking::submitTrackingData(book));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "No tracking data available.");
}

TEST_F(SubmissionExit, ASubmissionWhileATransferWaitsIsRefused) {
    pointAt(trackingFile("tracking-S1.tk3", "|Ann|Lee|S1|A1|"));
    // The hold lasts until the end of the test body. A name before :: is looked up only among
    // namespaces and types, so the fixture's member called book does not get in the way.
    const book::WebTransferHold other;
    EXPECT_FALSE(tracking::submitTrackingData(book));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, tracking::kTransferUnderWay);
    // The refusal comes before any server is asked.
    EXPECT_TRUE(book.queries.empty());
}

TEST_F(SubmissionExit, TheHeaderReachesTheGlobalsInWindows1252) {
    // The empty last name stops the submission as incomplete, yet the globals are already filled
    // by then. The ID holds a Chinese character, which Windows-1252 lacks.
    pointAt(trackingFile("tracking-S1.tk3", "|J\xc3\xb6rg||S\xe5\xbc\xa0 1|B \xc3\xa9|"));
    book.answers = {false, true};
    const auto result = workModal([&] { tracking::submitTrackingData(book); }, kContinue);
    ASSERT_TRUE(result.ok) << result.error;
    // The character without a Windows-1252 equivalent becomes one question mark, not one for each
    // of its three UTF-8 bytes. The accented letter in the section below has an equivalent and
    // stays, still written as UTF-8.
    EXPECT_EQ(ModGlobal::curID, "S? 1");
    EXPECT_EQ(ModGlobal::curSection, "B \xc3\xa9");
    EXPECT_EQ(ModGlobal::InstructorID, "teacher@school.edu");
}

// The primary server answers, but no address to submit to is known: said, not posted nowhere.
TEST_F(SubmissionExit, NoAddressToSubmitToIsSaid) {
    pointAt(trackingFile("tracking-S1.tk3", "|Ann|Lee|S1|A1|"));
    // The primary answers at once, so no second answer for the backup is needed.
    book.answers = {true};
    ModGlobal::ScorenetSubmitURLOriginal.clear();
    auto reloads = std::make_shared<bool>(false);
    const auto result =
        workModal([&, reloads] { *reloads = tracking::submitTrackingData(book); }, kContinue);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(*reloads);
    ASSERT_EQ(boxes().size(), 1u);
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(boxes()[0].text.rfind("Your tracking data cannot be submitted", 0), 0u);
    // Both files were asked for; the submit file's absence means data type 1.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/data/teacher@school.edu.ann",
                                                           "/data/teacher@school.edu.sub"}));
    EXPECT_EQ(ModGlobal::ScorenetSubmitDataType, 1);
}

} // namespace
