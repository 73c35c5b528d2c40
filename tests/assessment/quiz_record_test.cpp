// The quiz's result record on real tracking files, for each way a save can go: what the file
// holds afterwards (the record added, or every byte as it was) and the one results box.
#include "QuizBanks.h"
#include "tracking/TrackingTest.h"

#include "assessment/Quiz.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/RadioButton.h"
#include "framework/services/FakeServices.h"
#include "framework/text/Dates.h"
#include "framework/ui/Implicit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using assessment::Quiz;

// The header starts and ends with a bar, and records follow it with no line break. That is why the
// checks can build a file's expected text by plain joining: kHeader + kOldRecord + new record.
const std::string kHeader = "|Ann|Lee|S123|B2|";
// Six fields, each closed by its own bar: title, date, time, number right, number of questions,
// percent.
const std::string kOldRecord = "Chapter 1 Practice Quiz|3/4/09|9:00 AM|8|10|80.00%|";
// 2009-03-04 10:15:30 UTC.
constexpr std::int64_t kMoment = 1236161730;
const std::string kResults =
    "You correctly answered 1 out of 2 questions.\n\nYour score is: 50.00%\n\n";
// Its first line break matters: the read-only case cuts the text there to slip the reason in after
// the first sentence.
const std::string kNotSaved = "Your data could not be saved.\n\nTo save results, insert the "
                              "media containing your tracking file or click File, Change "
                              "Tracking Options to select a tracking file.";

class QuizRecord : public TrackingTest {
protected:
    // Both the zone and the clock must be fixed, since the record carries local date and time.
    // With UTC and kMoment every record reads 3/4/09 and 10:15 AM, the seconds dropped.
    void SetUp() override {
        TrackingTest::SetUp();
        fw::Date::setTestTimeZone("UTC");
        fw::movableClock().setEpochSeconds(kMoment);
    }
    // The zone is set through a static call, so it would outlast this fixture if it were not
    // cleared here.
    void TearDown() override {
        TrackingTest::TearDown();
        fw::Date::setTestTimeZone("");
    }

    // A good tracking file, pointed at and switched on; its path.
    std::string goodFile(const std::string& name = "tracking-S123.tk3") {
        // Two settings are made here and they act apart: the pointer decides which file is
        // written, while ModGlobal::TrackFile switches saving on and is the path named in the
        // results box. Cases change one of them after this call.
        const std::string path = trackingFile(name, kHeader + kOldRecord);
        pointAt(path);
        ModGlobal::TrackFile = path;
        return path;
    }

    // Takes a two-question quiz titled `title`, one answer right and one wrong, and checks it.
    static Quiz& takeAndCheck(const std::string& title = "Chapter 2 Practice Quiz") {
        // The bank text has to be in place before the window is made. The keys are T and F and
        // both questions are answered True, so the score is 1 of 2, or 50.00%.
        ModGlobal::QuizText =
            quiztest::bankText(title, {quiztest::tf("One?", "T"), quiztest::tf("Two?", "F")});
        // A pre-test keeps the bank's order of questions.
        ModGlobal::IsPreTest = true;
        Quiz& quiz = fw::Implicit<Quiz>::get(nullptr); // no book window

        quiz.Show();
        fw::TestDriver::click(quiz.rbTrue());
        fw::TestDriver::click(quiz.btnqNext());
        fw::TestDriver::click(quiz.rbTrue());
        // This one click scores, saves and shows the results box, so callers can look at the file
        // and boxes() as soon as the function returns.
        fw::TestDriver::click(quiz.btnqCheck());
        return quiz;
    }
};

// Declared ahead because Situation's setUp takes this class by reference, while the class itself
// needs Situation as its test parameter.
class QuizRecordOutcomes;

// One way a save can go. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Situation {
    const char* name;
    // Sets the files up; gives the file whose bytes must stay or grow ("" for none).
    std::function<std::string(QuizRecordOutcomes&)> setUp;
    // Picks the expected ending of the results box. Only Saved expects the file to grow; with the
    // others a file that was given must keep its bytes.
    enum { Saved, NotSaved, ReadOnly, TrackingOff } outcome;
};

// The set-up lambdas are not members of the fixture, so the protected helpers they call are made
// public here.
class QuizRecordOutcomes : public QuizRecord, public ::testing::WithParamInterface<Situation> {
public:
    using QuizRecord::goodFile;
    using TrackingTest::pointAt;
    using TrackingTest::pointerFile;
    using TrackingTest::scratch;
};

TEST_P(QuizRecordOutcomes, TheFileAndTheResultsBox) {
    const Situation& s = GetParam();
    const std::string file = s.setUp(*this);
    const std::string before = file.empty() ? "" : readFileBytes(file);

    Quiz& quiz = takeAndCheck();

    // Set even when nothing could be written or tracking is off, so one quiz makes one attempt.
    EXPECT_TRUE(quiz.AlreadySaved);
    const std::string record = "Chapter 2 Practice Quiz|3/4/09|10:15 AM|1|2|50.00%|";
    if (s.outcome == Situation::Saved) {
        EXPECT_EQ(plainOf(file), kHeader + kOldRecord + record);
    } else if (!file.empty()) {
        EXPECT_EQ(readFileBytes(file), before) << "the file must stay byte for byte";
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Your Results");
    EXPECT_EQ(boxes()[0].code, 0);
    // A file that cannot be written: the reason follows the first line.
    const std::string notWritten = "Your data could not be saved.\n" + file +
                                   " is read-only: it was not replaced." +
                                   kNotSaved.substr(kNotSaved.find('\n'));
    // The saved line names ModGlobal.TrackFile.
    const std::string tail = s.outcome == Situation::Saved
                                 ? "Your data has been saved in:" + ModGlobal::TrackFile
                             : s.outcome == Situation::NotSaved ? kNotSaved
                             : s.outcome == Situation::ReadOnly ? notWritten
                                                                : "";
    // With tracking off the tail is empty and the box ends after the score.
    EXPECT_EQ(boxes()[0].text, kResults + tail);

    // The study guide's later scoring and saving adds nothing.
    const std::string after = file.empty() ? "" : readFileBytes(file);
    // `after` was read once the first save was over, so in the Saved case it already holds the new
    // record and a second copy would show up as a difference.
    quiz.CalculateScore();
    quiz.SaveScore();
    EXPECT_EQ(boxes().size(), 1u);
    if (!file.empty()) {
        EXPECT_EQ(readFileBytes(file), after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, QuizRecordOutcomes,
    ::testing::Values(
        Situation{"Saved", [](QuizRecordOutcomes& t) { return t.goodFile(); }, Situation::Saved},
        Situation{"SwitchedOnByATrackFileEndingInTk3WithoutADot",
                  [](QuizRecordOutcomes& t) {
                      const std::string file = t.goodFile();
                      // The ending alone, in capitals and without a dot, switches saving on. The
                      // record still goes to the pointed file, while the box names this path.
                      ModGlobal::TrackFile = "/earlier/choiceTK3";
                      return file;
                  },
                  Situation::Saved},
        Situation{"TrackFileNone",
                  [](QuizRecordOutcomes& t) {
                      const std::string file = t.goodFile();
                      // The pointer still names a good file, yet None alone keeps it from being
                      // written.
                      ModGlobal::TrackFile = "None";
                      return file;
                  },
                  Situation::TrackingOff},
        Situation{"TrackFileNoneWithoutAPointer",
                  [](QuizRecordOutcomes&) {
                      ModGlobal::TrackFile = "None";
                      return std::string();
                  },
                  Situation::TrackingOff},
        Situation{"ReadOnlyFile",
                  [](QuizRecordOutcomes& t) {
                      const std::string file = t.goodFile();
                      EXPECT_TRUE(fw::FolderItem::fromAbsolutePath(file)->setLocked(true));
                      return file;
                  },
                  Situation::ReadOnly},
        Situation{"MissingFile",
                  [](QuizRecordOutcomes& t) {
                      const std::string file = t.goodFile();
                      // Pointer and TrackFile now both name a path with nothing there. The empty
                      // result skips the byte checks, as there is no file to read.
                      fs::remove(file);
                      return std::string();
                  },
                  Situation::NotSaved},
        Situation{"PointerToAMissingFolder",
                  [](QuizRecordOutcomes&) {
                      QuizRecordOutcomes::pointAt("/no/such/volume/tracking.tk3");
                      ModGlobal::TrackFile = "/no/such/volume/tracking.tk3";
                      return std::string();
                  },
                  Situation::NotSaved},
        Situation{"DamagedFile",
                  [](QuizRecordOutcomes& t) {
                      // Stored without scrambleText, so it does not read back as a tracking file.
                      // It must be left as found, not replaced by a new one.
                      const std::string file = t.scratch.put("damaged.tk3", "not scrambled\x01");
                      QuizRecordOutcomes::pointAt(file);
                      ModGlobal::TrackFile = file;
                      return file;
                  },
                  Situation::NotSaved},
        Situation{"FileWithoutItsHeader",
                  [](QuizRecordOutcomes& t) {
                      // Properly scrambled, but the text begins with a record instead of the
                      // header. Readable text is not enough for a record to be added.
                      const std::string file =
                          t.scratch.put("noheader.tk3", ModGlobal::scrambleText(kOldRecord));
                      QuizRecordOutcomes::pointAt(file);
                      ModGlobal::TrackFile = file;
                      return file;
                  },
                  Situation::NotSaved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizRecord, TheBooksWordingAndATitleWithABar) {
    ModGlobal::msg_Quiz_YouCorrectlyAnswered = "Richtig:";
    ModGlobal::msg_Quiz_OutOf = "von";
    ModGlobal::msg_Quiz_Questions = "Fragen.";
    ModGlobal::msg_Quiz_YourScoreIs = "Ergebnis:";
    ModGlobal::msgQCYourDataSavedIn = "Gespeichert in:";
    ModGlobal::msgQCYourResults = "Ihre Ergebnisse";
    const std::string file = goodFile();

    takeAndCheck("Quiz | Chapter 2");

    // A bar inside the title would split it into two fields, so it is stored as a hyphen.
    EXPECT_EQ(plainOf(file), kHeader + kOldRecord + "Quiz - Chapter 2|3/4/09|10:15 AM|1|2|50.00%|");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Ihre Ergebnisse");
    // The book's own saved wording is followed by a space before the path; the English text
    // expected in the other tests has none.
    EXPECT_EQ(boxes()[0].text,
              "Richtig: 1 von 2 Fragen.\n\nErgebnis: 50.00%\n\nGespeichert in: " + file);
}

// The pointer names the file written; the saved line names ModGlobal.TrackFile, as the tracking
// dialogs keep the two (here set apart).
TEST_F(QuizRecord, ThePointedFileIsWrittenAndTheSavedLineNamesTheTrackFile) {
    const std::string pointed = goodFile("pointed.tk3");
    // Only writes a second file. The pointer stays on pointed.tk3, and the next line moves
    // TrackFile alone.
    const std::string other = trackingFile("other.tk3", kHeader);
    ModGlobal::TrackFile = other;

    takeAndCheck();

    EXPECT_EQ(plainOf(other), kHeader);
    EXPECT_NE(plainOf(pointed), kHeader + kOldRecord);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, kResults + "Your data has been saved in:" + other);
}

TEST_F(QuizRecord, TwoQuizzesInARunAddTwoRecords) {
    const std::string file = goodFile();
    // Closing matters: the second quiz needs a new window, as one that has already saved adds no
    // further record.
    takeAndCheck("Quiz A").Close();
    takeAndCheck("Quiz B").Close();
    EXPECT_EQ(plainOf(file), kHeader + kOldRecord + "Quiz A|3/4/09|10:15 AM|1|2|50.00%|" +
                                 "Quiz B|3/4/09|10:15 AM|1|2|50.00%|");
}

} // namespace
