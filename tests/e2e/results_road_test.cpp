// The results road through the real program on a copy of the sample book whose results service is
// one the test runs on 127.0.0.1, as a student walks it: the sample tracking file chosen, File
// item 2 (the instructor's ID typed, the form's Submit pressed, the window closed), then the
// message window: a question and a clicker answer. The service checks what it receives as the
// real one does: the fields in order, the shift undone, the digest, the enciphered student ID.
#include "SampleBookRun.h"

#include "framework/plugins/Base64.h"
#include "framework/plugins/Md5.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/text/Encodings.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

constexpr const char* kInstructor = "teacher@school.edu";
constexpr const char* kSubmitPath = "/aspfiles/scorenet_Check_Addressx.asp";
// The sample tracking file's plain text, less its outer "|".
constexpr const char* kSampleText =
    "Ada|Lovelace|S1001|MET-101|WXC101 Check 1.3 Layers|3/4/26|10:15 AM|2|3|66.67%|WXC101Issue: "
    "Page 4|3/4/26|10:20 AM|||123|WXC101 Chapter 1 Quiz|3/5/26|9:02 AM|8|10|80.00%|WXC101 Cloud "
    "Lab|3/6/26|2:40 PM|7|10|70%|WXC101 Tissue Samples, Slide A|3/7/26|11:00 AM|5|5|100%|WXC101 "
    "Check 2.3 Clouds, Fog|3/9/26|8:45 AM|3|3|100.00%";

class ResultsRoad : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        if (HasFatalFailure())
            return;
        // Messages on, and the results service is the test's.
        const std::filesystem::path description = root / "book" / "Weather.dat";
        std::string dat = readFileBytes(description);
        const std::string off = "ALLOWSTUDENTMESSAGES|FALSE\r\n";
        ASSERT_NE(dat.find(off), std::string::npos);
        dat.replace(dat.find(off), off.size(),
                    "ALLOWSTUDENTMESSAGES|TRUE\r\n"
                    "SCORENETSUBMITFOLDER|" +
                        server.url("/aspfiles/") + "\r\nSCORENETDATAFOLDER|" +
                        server.url("/data/") + "\r\nSCORENETSUBMIT|" + server.url(kSubmitPath) +
                        "\r\n");
        ASSERT_TRUE(fw::writeTextFile(description.string(), dat, fw::Encoding::None));

        server.route("/aspfiles/scorenet_QueryASP.asp", {200, "Scorenet Server Response: OK"});
        server.route("/data/teacher@school.edu.sub", {200, server.url(kSubmitPath) + "|1\r\n"});
        server.route("/data/teacher@school.edu.ann",
                     {200, "SYLLABUS=https://www.example.org/met101/syllabus\r\n"});
        server.route(kSubmitPath, {200, "<html><head><title>Received</title></head><body><p "
                                        "id='received'>Scorenet Server Response: Data "
                                        "received</p></body></html>"});
        server.route("/aspfiles/message_Receive.asp", {200, "<html>Message: Sent</html>"});
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    LoopbackHttpServer server;
};

TEST_F(ResultsRoad, SubmitsTheTrackingFileThenSendsAQuestionAndAClickerAnswer) {
    const std::string sample = (root / "book" / "tracking-sample.tk3").string();
    const std::string script = bookOpenSteps() + chooseTrackingFileSteps(sample) +
                               // File item 2: the instructor's ID, then the form.
                               "menu mnuFile(2)\n"
                               "waitfor GetInstructorID.efInstructorID 10000\n"
                               "type GetInstructorID.efInstructorID \"teacher@school.edu\"\n"
                               "waitenabled GetInstructorID.pbContinue\n"
                               "click GetInstructorID.pbContinue\n"
                               "waitfor MyHTML.myHTMLView 30000\n"
                               "web MyHTML.myHTMLView click \"input[name=B1]\" 60000\n"
                               "web MyHTML.myHTMLView wait \"#received\" 60000\n" +
                               dumpStep("1-submitted") +
                               "close MyHTML\n"
                               "waitgone MyHTML\n" +
                               dumpStep("2-closed") +
                               // The message window: a question, then a clicker answer.
                               "click Pages.btnChirp\n"
                               "waitfor SendMessage.efMessage\n"
                               "type SendMessage.efMessage \"When is the test?\"\n"
                               "click SendMessage.pbSend\n"
                               // The text fields stay off while the notice is on its way.
                               "waitenabled SendMessage.efMessage 30000\n" +
                               dumpStep("3-question") +
                               "type SendMessage.efQNum \"123456\"\n"
                               "waitenabled SendMessage.pbAnswer(1)\n"
                               "click SendMessage.pbAnswer(1)\n"
                               "waitenabled SendMessage.efMessage 30000\n" +
                               dumpStep("4-answer") +
                               "click Pages.btnChirp\n"
                               "waitgone SendMessage\n" +
                               dumpStep("5-closed") + "quit\n";
    const ProgramOutcome outcome = run("results.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    // One post of the form, checked as the receiving script checks it.
    const auto posts = server.receivedFor(kSubmitPath);
    ASSERT_EQ(posts.size(), 1u);
    const fw::FormFields fields = fw::DecodeFormBody(posts[0].body);
    ASSERT_EQ(fields.size(), 7u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"B1", "Submit"},       {"Instructor_Email", kInstructor}, {"Section_Number", "MET-101"},
        {"MD5String", ""},      {"Student_ID", "S1001"},           {"Tracking_Data", ""},
        {"TrackingType", "tk2"}};
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].first, expected[i].first) << i;
        if (!expected[i].second.empty()) {
            EXPECT_EQ(fields[i].second, expected[i].second) << fields[i].first;
        }
    }
    std::string data = fields[5].second;
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data.front(), '|');
    EXPECT_EQ(data.back(), '|');
    data = data.substr(1, data.size() - 2);
    for (char& c : data) // the shift of an "x.asp" script undone: each byte one higher
        c = static_cast<char>((static_cast<unsigned char>(c) + 1) & 0xFF);
    EXPECT_EQ(data, kSampleText);
    EXPECT_EQ(fields[3].second, fw::MD5Hex(std::string("S1001") + data));

    const std::string submitted = dump("1-submitted");
    EXPECT_TRUE(has(submitted, "<title>Submit Tracking Data</title>")) << "the form's text";
    EXPECT_TRUE(has(submitted, "\"url\": \"" + server.url(kSubmitPath) + "\"")) << "the reply";
    EXPECT_TRUE(has(submitted, "\"Pages.ServerResponse\": \"OK\""));
    EXPECT_TRUE(has(submitted, "\"ModGlobal.ScorenetSubmitDataType\": 1"));
    // The instructor's annotations came with the submit file and are read once the window
    // closes: the syllabus item shows.
    const auto annotations = findBelow("config", "teacher@school.edu.ann");
    ASSERT_TRUE(annotations);
    EXPECT_TRUE(has(readFileBytes(*annotations), "SYLLABUS="));
    const std::regex syllabusShown(R"re("caption": "Course Syllabus",[^}]*"visible": true)re");
    EXPECT_FALSE(std::regex_search(submitted, syllabusShown));
    const std::string closedForm = dump("2-closed");
    EXPECT_FALSE(has(closedForm, "\"class\": \"MyHTML\""));
    EXPECT_TRUE(std::regex_search(closedForm, syllabusShown));

    // The question and the answer, each after a query of the address the submission derived.
    EXPECT_EQ(server.requestsFor("/aspfiles/scorenet_QueryASP.asp"), 3);
    const auto notices = server.receivedFor("/aspfiles/message_Receive.asp");
    ASSERT_EQ(notices.size(), 2u);
    const fw::FormFields question = fw::DecodeFormBody(notices[0].body);
    ASSERT_EQ(question.size(), 2u);
    EXPECT_EQ(question[0], (std::pair<std::string, std::string>{"Instructor_Email", kInstructor}));
    EXPECT_TRUE(std::regex_match(
        question[1].second,
        std::regex(R"(WXC101, FM, MET-101, \d\d/\d\d/\d{4}, \d\d:\d\d, When is the test\?)")))
        << question[1].second;
    const std::string questionDump = dump("3-question");
    EXPECT_TRUE(has(questionDump, "\"SendMessage.SendResult\": \"Your message was sent to "
                                  "teacher@school.edu.\""));
    EXPECT_TRUE(has(questionDump, "\"Pages.ShowingSendMessage\": true"));

    const fw::FormFields answer = fw::DecodeFormBody(notices[1].body);
    ASSERT_EQ(answer.size(), 2u);
    const std::string& record = answer[1].second;
    const std::string prefix = "|MET-101|123456|WXC101|";
    ASSERT_EQ(record.rfind(prefix, 0), 0u) << record;
    ASSERT_EQ(record.substr(record.size() - 3), "|B|");
    const fw::CipherResult id = fw::Decrypt(
        fw::DecodeBase64(record.substr(prefix.size(), record.size() - prefix.size() - 3)),
        kInstructor, 0);
    ASSERT_TRUE(id.ok) << id.error;
    EXPECT_EQ(id.data, "S1001");
    EXPECT_TRUE(has(dump("4-answer"), "\"SendMessage.SendResult\": \"Your answer was sent to "
                                      "teacher@school.edu.\""));

    const std::string closed = dump("5-closed");
    EXPECT_TRUE(has(closed, "\"Pages.ShowingSendMessage\": false"));
    EXPECT_FALSE(has(closed, "\"class\": \"SendMessage\""));
    EXPECT_TRUE(has(closed, "\"messages\": [\n    ]")) << "a message box was shown";
}

// The run's first notice is a question: it asks the book's own service whether it is there,
// as a submission would, and is delivered.
TEST_F(ResultsRoad, TheRunsFirstQuestionReachesTheBooksService) {
    const std::string script = bookOpenSteps() +
                               "click Pages.btnChirp\n"
                               "waitfor SendMessage.efMessage\n"
                               "type SendMessage.efInstructor \"teacher@school.edu\"\n"
                               "type SendMessage.efMessage \"Is the lab open?\"\n"
                               "click SendMessage.pbSend\n"
                               "waitenabled SendMessage.efMessage 30000\n" +
                               dumpStep("1-question") + "quit\n";
    const ProgramOutcome outcome = run("first-question.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    EXPECT_EQ(server.requestsFor("/aspfiles/scorenet_QueryASP.asp"), 1);
    const auto notices = server.receivedFor("/aspfiles/message_Receive.asp");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(has(fw::DecodeFormBody(notices[0].body).at(1).second, "Is the lab open?"));
    const std::string question = dump("1-question");
    EXPECT_TRUE(has(question, "\"SendMessage.SendResult\": \"Your message was sent to "
                              "teacher@school.edu.\""));
    EXPECT_TRUE(has(question, "\"messages\": [\n    ]")) << "a message box was shown";
}

} // namespace
