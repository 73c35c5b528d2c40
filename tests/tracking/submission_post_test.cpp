// The whole submission on the real web view: the student answers the instructor ID dialog and
// presses the form's Submit button, and a results service on the loopback interface receives the
// fields in order, in Windows-1252, with a digest that agrees with the tracking data once the
// shift is undone.
#include "ServiceBookWindow.h"
#include "TrackingTest.h"

#include "tools/MyHTML.h"
#include "tracking/SubmissionForm.h"
#include "tracking/SubmitTrackingData.h"

#include "framework/plugins/Md5.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/text/Encodings.h"
#include "framework/ui/Implicit.h"

#include "support/BookWindowStandIn.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kReceived =
    "<html><head><title>Received</title></head><body><p id='received'>Scorenet Server "
    "Response: Data received</p></body></html>";

// The bytes as the receiving script moves them back.
std::string unshifted(std::string bytes) {
    for (char& c : bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) - tracking::SubmissionShift) & 0xFF);
    return bytes;
}

class SubmissionPost : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        book.bookView = &standIn;
    }

    LoopbackHttpServer server;
    trackingtest::ServiceBookWindow book{server};
    support::BookWindowStandIn standIn;
};

TEST_F(SubmissionPost, TheViewerPostsTheFormThatTheServiceChecks) {
    const std::string plain = "|Jos\xc3\xa9|Lee|S 123|Lab A1|WXC101 Quiz 1|3/4/26|10:15 AM|8|10|"
                              "80.00%|WXC101Issue: Page 4|3/4/26|10:20 AM|||123|";
    pointAt(trackingFile("tracking-S123.tk3", plain));
    ASSERT_TRUE(ModGlobal::WriteSavedInstructorID("teacher@school.edu"));
    const std::string submitPath = "/aspfiles/scorenet_Check_Addressx.asp";
    server.route("/aspfiles/scorenet_QueryASP.asp", {200, "Scorenet Server Response: OK"});
    server.route("/data/teacher@school.edu.sub", {200, server.url(submitPath) + "|1\r\n"});
    server.route("/aspfiles/scorenetlogo.png", {200, "not really a picture"});
    server.route(submitPath, {200, kReceived});

    ScratchFolder dumps("submission-post");
    const std::string dump = dumps.file("form.json");
    auto reloads = std::make_shared<bool>(false);
    // Generous limits: the engine is slow to start on a loaded machine.
    const auto result =
        workModal([this, reloads] { *reloads = tracking::submitTrackingData(book); },
                  "waitenabled GetInstructorID.pbContinue 30000\n"
                  "click GetInstructorID.pbContinue\n"
                  "waitfor MyHTML.myHTMLView 30000\n"
                  "web MyHTML.myHTMLView click \"input[name=B1]\" 60000\n"
                  "web MyHTML.myHTMLView wait \"#received\" 60000\n"
                  "dump \"" +
                      dump +
                      "\"\n"
                      "close MyHTML\n",
                  170000, 150000);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(fw::Implicit<tools::MyHTML>::ifOpen(), nullptr);
    EXPECT_TRUE(*reloads);
    EXPECT_TRUE(boxes().empty());

    // The page stands on the service's folder: its logo was asked for there.
    EXPECT_GE(server.requestsFor("/aspfiles/scorenetlogo.png"), 1);
    EXPECT_NE(readFileBytes(dump).find("name=\\\"MD5String\\\""), std::string::npos);

    const auto posts = server.receivedFor(submitPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    const fw::FormFields fields = fw::DecodeFormBody(posts[0].body);
    std::vector<std::string> names;
    for (const auto& [name, value] : fields)
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"B1", "Instructor_Email", "Section_Number", "MD5String",
                                        "Student_ID", "Tracking_Data", "TrackingType"}));
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0].second, "Submit");
    EXPECT_EQ(fields[1].second, "teacher@school.edu");
    EXPECT_EQ(fields[2].second, "Lab A1"); // whole, blank and all
    EXPECT_EQ(fields[4].second, "S 123");
    EXPECT_EQ(fields[6].second, "tk2");

    // The receiving script's checks: the shift undone, the text is the tracking file's in
    // Windows-1252 (the survey record too), and the digest covers the ID and that text.
    const std::string& data = fields[5].second;
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data.front(), '|');
    EXPECT_EQ(data.back(), '|');
    const std::string text = unshifted(data.substr(1, data.size() - 2));
    EXPECT_EQ(text, fw::encodeText(plain.substr(1, plain.size() - 2), fw::Encoding::Windows1252));
    EXPECT_EQ(fields[3].second, fw::MD5Hex(fields[4].second + text));
}

} // namespace
