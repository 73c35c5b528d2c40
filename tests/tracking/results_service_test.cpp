// The results service: the availability query against a service on the loopback interface, the
// fall-back to the backup server, the instructor's files and what the submit file says.
#include "ServiceBookWindow.h"
#include "TrackingTest.h"

#include "book/ServiceAddresses.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs the results service code against an HTTP server inside the test process and checks the
// verdicts, the time taken and the globals left behind. A query waits for its verdict and leaves
// it in the book window's ServerResponse, with the reason for a failure beside it. The server
// check then chooses the primary or the backup server, and the instructor's files settle the
// submit address and data type in ModGlobal. Reading a submit file works on its text alone and is
// tested without a server.
constexpr int kQueryPeriodMs = 1500;

class ResultsService : public TrackingTest {
protected:
    // Runs the query of `path` and gives its milliseconds.
    long long timedQuery(const std::string& path) {
        // A steady clock does not jump when the system time is set, so the difference is the real
        // wait. The query returns only when it has ended.
        const auto start = Clock::now();
        book.query(server.url(path));
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    }

    // Declared before the book window, which is built from it: members are made in this order and
    // destroyed in reverse, so the server outlives the book.
    LoopbackHttpServer server;
    trackingtest::ServiceBookWindow book{server, kQueryPeriodMs};
};

// ---- The query
// -----------------------------------------------------------------------------------

struct QueryCase {
    // Becomes the end of the test's name through the generator at the instantiation, so it must be
    // unique in its list and hold only letters, digits or underscores. The other case lists here
    // follow the same rule.
    const char* name;
    HttpRoute route;
    const char* verdict;
    bool atOnce; // ends before the time-out
    // Why the service was not found, as the messages add it ("" when it answered).
    const char* problem = "";
};

// Shared by a reset connection, a reply that is not HTTP and one cut short: the message does not
// tell them apart.
constexpr const char* kLost = "The service could not be reached: the connection was lost.";
// The period is 1500 ms, and the message gives it in whole seconds, so 1.5 comes out as 2.
constexpr const char* kSilent = "The service did not answer within 2 seconds.";

// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface, which adds no second one.
class ResultsServiceQuery : public ResultsService,
                            public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ResultsServiceQuery, EndsWithOKOrError) {
    const QueryCase& c = GetParam();
    server.route("/aspfiles/scorenet_QueryASP.asp", c.route);
    // A leftover value, so that a query which never sets its verdict cannot pass.
    book.ServerResponse = "left over";
    const long long ms = timedQuery("/aspfiles/scorenet_QueryASP.asp");
    EXPECT_EQ(book.ServerResponse, c.verdict);
    EXPECT_EQ(book.ServiceProblem, c.problem);
    // The time-out timer must be off however the query ended, or it could fire into a later one.
    EXPECT_EQ(book.timer.Mode(), fw::Timer::kOff);
    // With a period of 1500 ms, a reply that decides must end the query in under 1200 ms, and one
    // that does not must hold it for at least 1400. The margins leave room for a slow machine and
    // for timer grain.
    if (c.atOnce)
        EXPECT_LT(ms, kQueryPeriodMs - 300);
    else
        EXPECT_GE(ms, kQueryPeriodMs - 100);
    EXPECT_LT(ms, kQueryPeriodMs + 5000); // whatever arrives, the wait ends
    // An empty form, posted once, whatever the reply.
    const auto asked = server.receivedFor("/aspfiles/scorenet_QueryASP.asp");
    // One request even after a broken connection shows that the query is not repeated.
    ASSERT_EQ(asked.size(), 1u);
    for (const ReceivedRequest& request : asked) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, "");
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    }
}

// The verdict follows the text, not the status: a 500 page with the success text counts as OK, and
// a 200 page with another text is an Error. The text may stand anywhere in the page and in any
// case. An empty page decides nothing, so that query runs until the time-out.
INSTANTIATE_TEST_SUITE_P(
    Replies, ResultsServiceQuery,
    ::testing::Values(
        QueryCase{"TheSuccessText", {200, "Scorenet Server Response: OK"}, "OK", true},
        QueryCase{"TheSuccessTextInsideAPageInAnyCase",
                  {200, "<html><body><p>Status</p>\r\nscorenet server response: ok\r\n</body>"},
                  "OK",
                  true},
        QueryCase{"AnErrorPageThatSaysIt", {500, "Scorenet Server Response: OK"}, "OK", true},
        QueryCase{"OtherText", {200, "Scorenet Server Response: busy"}, "Error", true},
        QueryCase{"NotFound", {404, "<html>not found</html>"}, "Error", true},
        QueryCase{"ABrokenConnection", HttpRoute::reset(), "Error", true, kLost},
        QueryCase{"NotHttp", HttpRoute::garbage(), "Error", true, kLost},
        QueryCase{"ACutOffReply", HttpRoute::truncated(500, "Scorenet"), "Error", true, kLost},
        QueryCase{"AnEmptyPageWaitsForTheTimeOut", {200, ""}, "Error", false, kSilent},
        QueryCase{"NoReply", HttpRoute::stall(), "Error", false, kSilent},
        // A reply without end is cut at the limit, and one that trickles on is cut at the time-out.
        QueryCase{"AnEndlessReply", HttpRoute::endless(), "Error", true,
                  "The service's reply was larger than 64 KB, the most the program takes from it."},
        QueryCase{"ATricklingReply", HttpRoute::endless(1, 100), "Error", false, kSilent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsService, ARefusedConnectionEndsTheQueryAtOnce) {
    const auto start = Clock::now();
    // A port that the test's own server freed: nothing listens there.
    std::string address;
    {
        // Lives only in this block: its destructor frees the port before the query runs, while the
        // copied address stays usable. The fixture's own server keeps running on another port.
        LoopbackHttpServer gone;
        address = gone.url("/aspfiles/scorenet_QueryASP.asp");
    }
    book.query(address);
    EXPECT_EQ(book.ServerResponse, "Error");
    // A refused connection is also told apart in the transfer status, which the verdict alone
    // would not show.
    EXPECT_EQ(book.HTTPTransferStatus, "Socket Error: 104");
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kQueryPeriodMs - 300));
}

TEST_F(ResultsService, AReplyAfterTheTimeOutIsDropped) {
    // The reply comes about 2000 ms after the request, 500 ms after the query has given up.
    server.route("/late",
                 HttpRoute::delayed(kQueryPeriodMs + 500, 200, "Scorenet Server Response: OK"));
    server.route("/now", {200, "nothing to say"});
    book.query(server.url("/late"));
    EXPECT_EQ(book.ServerResponse, "Error");
    // The condition is never true, so this handles events for the full 1200 ms. Together with the
    // 1500 ms of the query that makes 2700, well past the reply at 2000.
    fw::pumpUntil([] { return false; }, 1200); // the late reply's moment passes
    EXPECT_EQ(book.ServerResponse, "Error");
    // The next query hears only its own reply.
    book.query(server.url("/now"));
    // The reply to /now lacks the success text, so OK here could only have come from the late
    // reply.
    EXPECT_EQ(book.ServerResponse, "Error");
    // Ending in under 1200 ms shows that its own reply ended the query and not the time-out.
    EXPECT_LT(timedQuery("/now"), kQueryPeriodMs - 300);
}

TEST_F(ResultsService, AQueryWaitsForNoOtherTransfer) {
    server.route("/q", {200, "Scorenet Server Response: OK"});
    // Holds the transfer slot until the test ends. The query must then fail without sending
    // anything, rather than wait for the slot, which would never come free here.
    const book::WebTransferHold other;
    book.query(server.url("/q"));
    EXPECT_EQ(book.ServerResponse, "Error");
    EXPECT_EQ(server.requestsFor("/q"), 0);
}

// ---- The server check
// ----------------------------------------------------------------------------

TEST_F(ResultsService, ThePrimaryServersQueryAddressIsDerivedOnceAndKept) {
    // Preset verdicts, used up in the order of the queries. Each of the two checks below needs
    // one, as the primary server answers both times.
    book.answers = {true, true};
    EXPECT_EQ(tracking::checkResultsService(book).answered, tracking::ServerAnswered::Primary);
    const std::string derived = server.url("/aspfiles/scorenet_QueryASP.asp");
    EXPECT_EQ(ModGlobal::ScorenetQueryURL, derived);
    // The query address was derived from the first folder and stored in ModGlobal, so a changed
    // folder no longer matters: both queries go to the same address.
    book.submitFolder = "http://elsewhere.example/";
    tracking::checkResultsService(book);
    EXPECT_EQ(book.queries, (std::vector<std::string>{derived, derived}));
}

TEST_F(ResultsService, TheBackupServerTakesTheResultsWithItsBuiltInAddresses) {
    ModGlobal::ScorenetSubmitURL = "http://book.example/submitx.asp";
    // The primary query fails and the backup query succeeds.
    book.answers = {false, true};
    const tracking::ServerCheck check = tracking::checkResultsService(book);
    EXPECT_EQ(check.answered, tracking::ServerAnswered::Backup);
    EXPECT_EQ(check.backupSubmitAddress, book::backupSubmitScript());
    EXPECT_EQ(book.queries.back(), book::backupQueryScript());
    // The backup's address replaces the book's own in the global as well as in the returned check,
    // so a later submission goes there.
    EXPECT_EQ(ModGlobal::ScorenetSubmitURL, book::backupSubmitScript());
    EXPECT_EQ(ModGlobal::ScorenetSubmitDataType, 1);
    // Choosing the backup server fetches no instructor's files.
    EXPECT_TRUE(book.fetched.empty());

    // The book's own backup addresses, when it gives them; neither answering.
    ModGlobal::ScorenetQueryURL2 = "http://b.example/q.asp";
    ModGlobal::ScorenetSubmitURL2 = "http://b.example/s.asp";
    // Neither server answers, yet the last query shows that the book's own backup address was used
    // in place of the built-in one.
    book.answers = {false, false};
    EXPECT_EQ(tracking::checkResultsService(book).answered, tracking::ServerAnswered::Neither);
    EXPECT_EQ(book.queries.back(), "http://b.example/q.asp");
}

// ---- The submit file
// -----------------------------------------------------------------------------

struct SubmitFileCase {
    const char* name;
    const char* text;
    // Holds nothing when the text gives no usable web address, which is different from an empty
    // address.
    std::optional<std::string> address;
    int dataType;
};

class SubmitFileText : public ::testing::TestWithParam<SubmitFileCase> {};

TEST_P(SubmitFileText, GivesAddressAndDataType) {
    const SubmitFileCase& c = GetParam();
    // Takes only the text, so these cases need no server and touch no globals.
    const tracking::SubmitFile file = tracking::readSubmitFile(c.text);
    EXPECT_EQ(file.address, c.address);
    EXPECT_EQ(file.dataType, c.dataType);
}

// The type is the number after the first bar: 2.9 is cut to 2, and a missing number or one like
// abc gives 0. A carriage return ends the first line, so in OnlyTheFirstLineCounts the 2 is not
// seen and the type is 0. Text that is no http or https address gives no address and type 1, but
// an empty text gives type 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, SubmitFileText,
    ::testing::Values(
        SubmitFileCase{"TypeZero", "http://r.example/s.asp|0", "http://r.example/s.asp", 0},
        SubmitFileCase{"TypeTwo", "http://r.example/s.asp|2", "http://r.example/s.asp", 2},
        SubmitFileCase{"TypeOneAndALineEnd", "http://r.example/s.asp|1\r\n",
                       "http://r.example/s.asp", 1},
        SubmitFileCase{"AnAddressAndALineEnd", "http://r.example/s.asp\n", "http://r.example/s.asp",
                       0},
        SubmitFileCase{"OnlyTheFirstLineCounts", "https://r.example/s.asp\r|2",
                       "https://r.example/s.asp", 0},
        SubmitFileCase{"FurtherFieldsAndAFraction", "http://r.example/s.asp|2.9|x",
                       "http://r.example/s.asp", 2},
        SubmitFileCase{"NoNumber", "http://r.example/s.asp|abc", "http://r.example/s.asp", 0},
        SubmitFileCase{"AServerPage", "<html><body>Not Found</body></html>", std::nullopt, 1},
        SubmitFileCase{"Empty", "", std::nullopt, 0},
        SubmitFileCase{"NotAWebAddress", "ftp://r.example/s.asp|0", std::nullopt, 1},
        SubmitFileCase{"AScript", "javascript:alert(1)|0", std::nullopt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The instructor's files
// ----------------------------------------------------------------------

struct FilesCase {
    const char* name;
    HttpRoute sub;
    // Empty when the reply gives no address; the test then expects ScorenetSubmitURLOriginal.
    std::string address; // "" for the book's own
    int dataType;
};

class InstructorFiles : public ResultsService, public ::testing::WithParamInterface<FilesCase> {
protected:
    void SetUp() override {
        ResultsService::SetUp();
        ModGlobal::InstructorID = "teacher@school.edu";
        // Differs from the current address two lines down, so going back to the book's original
        // can be told from leaving the address as it was.
        ModGlobal::ScorenetSubmitURLOriginal = "http://book.example/aspfiles/checkx.asp";
        ModGlobal::ScorenetSubmitURL = "http://user-config.example/s.asp";
        ModGlobal::ScorenetSubmitDataType = 2; // what an earlier submission left
    }
};

TEST_P(InstructorFiles, SettleTheSubmitAddressAndDataType) {
    const FilesCase& c = GetParam();
    server.route("/data/teacher@school.edu.sub", c.sub);
    // A copy that an earlier submission left is never read.
    ASSERT_TRUE(fw::writeTextFile((temporary() / "teacher@school.edu.sub").string(),
                                  "http://stale.example/s.asp|0", fw::Encoding::UTF8));
    tracking::fetchInstructorFiles(book);
    EXPECT_EQ(ModGlobal::ScorenetSubmitURL,
              c.address.empty() ? ModGlobal::ScorenetSubmitURLOriginal : c.address);
    EXPECT_EQ(ModGlobal::ScorenetSubmitDataType, c.dataType);
    // Both files are asked for once, the annotations before the submit file, whatever the replies
    // are.
    EXPECT_EQ(book.fetched, (std::vector<std::string>{server.url("/data/teacher@school.edu.ann"),
                                                      server.url("/data/teacher@school.edu.sub")}));
}

// Only a complete reply with status 200 is read. The 404, the 500 and the cut-off reply carry a
// well-formed address, yet they end with the book's original address and type 1. An empty 200 page
// also keeps the original address, but gives type 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, InstructorFiles,
    ::testing::Values(
        FilesCase{
            "AnAddressAndType0", {200, "http://r.example/in.asp|0"}, "http://r.example/in.asp", 0},
        FilesCase{"AnAddressAndType1",
                  {200, "http://r.example/in.asp|1\r\n"},
                  "http://r.example/in.asp",
                  1},
        FilesCase{
            "AnAddressAlone", {200, "http://r.example/in.asp\r\n"}, "http://r.example/in.asp", 0},
        FilesCase{"Empty", {200, ""}, "", 0},
        FilesCase{"AServerPage", {200, "<html>Sorry</html>"}, "", 1},
        FilesCase{"NotAWebAddress", {200, "file:///etc/passwd|0"}, "", 1},
        FilesCase{"NotFound", {404, "http://r.example/in.asp|0"}, "", 1},
        FilesCase{"ServerError", {500, "http://r.example/in.asp|0"}, "", 1},
        FilesCase{"CutOff", HttpRoute::truncated(100, "http://r.example/in.asp|0"), "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsService, TheAnnotationFileIsReplacedOnlyByAWholeReply) {
    ModGlobal::InstructorID = "teacher@school.edu";
    const fs::path annotations = preferences() / "teacher@school.edu.ann";
    ASSERT_TRUE(fw::writeTextFile(annotations.string(), "SYLLABUS=old", fw::Encoding::UTF8));
    // An error page must not overwrite the annotations already on disk.
    server.route("/data/teacher@school.edu.ann", {404, "<html>no</html>"});
    tracking::fetchInstructorFiles(book);
    EXPECT_EQ(readFileBytes(annotations), "SYLLABUS=old");
    // Gives the same path a new reply, so the second fetch succeeds and replaces the file.
    server.route("/data/teacher@school.edu.ann", {200, "SYLLABUS=new"});
    tracking::fetchInstructorFiles(book);
    EXPECT_EQ(readFileBytes(annotations), "SYLLABUS=new");
}

TEST_F(ResultsService, AnInstructorIDGoesIntoTheAddressAsOneSegmentAndNamesOnlyPlainFiles) {
    ModGlobal::ScorenetSubmitURLOriginal = "http://book.example/s.asp";
    ModGlobal::InstructorID = "Ann Smith@x.edu";
    tracking::fetchInstructorFiles(book);
    // The space becomes %20 and the @ stays as it is. The submit file is the last one fetched,
    // hence back().
    EXPECT_EQ(book.fetched.back(), server.url("/data/Ann%20Smith@x.edu.sub"));

    // IDs with a slash, or none at all, could not name a plain file in a folder. For these nothing
    // is fetched, and the submit settings go back to the original address and type 1.
    for (const char* id : {"../teacher", "a/b@x.edu", ""}) {
        book.fetched.clear();
        ModGlobal::InstructorID = id;
        // Set to 0 in each round, so the 1 expected below must come from this call.
        ModGlobal::ScorenetSubmitDataType = 0;
        tracking::fetchInstructorFiles(book);
        EXPECT_TRUE(book.fetched.empty()) << id;
        EXPECT_EQ(ModGlobal::ScorenetSubmitURL, "http://book.example/s.asp") << id;
        EXPECT_EQ(ModGlobal::ScorenetSubmitDataType, 1) << id;
    }
    // Counted by the server itself: the two requests are those for Ann Smith, so the three refused
    // IDs sent nothing.
    EXPECT_EQ(server.requests().size(), 2u);
}

// The submission and the message window ask at one address: the book's own, else its script
// folder's query script, which then stays for the run.
TEST_F(ResultsService, OneQueryAddressForTheSubmissionAndTheMessages) {
    // With no address given, it is derived from the book's script folder and stored. With one
    // given, as in the second half, that one is returned.
    ModGlobal::ScorenetQueryURL.clear();
    EXPECT_EQ(tracking::resultsQueryAddress(book), server.url("/aspfiles/scorenet_QueryASP.asp"));
    EXPECT_EQ(ModGlobal::ScorenetQueryURL, server.url("/aspfiles/scorenet_QueryASP.asp"));
    ModGlobal::ScorenetQueryURL = "http://book.example/q.asp";
    EXPECT_EQ(tracking::resultsQueryAddress(book), "http://book.example/q.asp");
}

} // namespace
