// Results an outside activity leaves on the clipboard: which texts are records, how their fields
// read, and what one tick of the clip timer takes.
#include "TrackingTest.h"

#include "tracking/ClipboardResults.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The marker is the first three characters, in any case, and must stand at the very start; what
// follows it up to the first bar is free. A text with ".kvs" anywhere is refused even when the
// marker is right. Texts shorter than the marker must simply read as no record.
TEST(ClipboardRecord, OnlyATextOpenedByTheMarkerAndWithoutKvsIsARecord) {
    struct Case {
        const char* text;
        bool record;
    } cases[] = {
        {"QVR|Lab|3/4/26|9:00|10|7|70%|", true},
        {"qvrPackage|Lab|d|t|10|7|70%", true}, // the marker in any case, the rest of field 1 free
        {" QVR|Lab|d|t|10|7|70%", false},      // a leading blank
        {"\nQVR|Lab|d|t|10|7|70%", false},
        {"QVR|Lab|d|t|10|7|70%|movie.KVS", false},   // ".kvs" anywhere, any case
        {"QVRIPS|116|282|251|316|show.kvs|", false}, // the program's own hand-off record
        {"QVR|lab.kvs", false},
        {"", false},
        {"QV", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tracking::isClipboardResultsRecord(c.text), c.record) << c.text;
}

TEST(ClipboardRecord, FieldsAreTrimmedAndTheTitleTakesTheTitleID) {
    // Fields are trimmed, then the title ID and a blank go before the title, unless the title
    // already opens with the ID in any case. An empty title still gets them, giving "WXC101 ". The
    // ID "wd4x" adds nothing. Line-break characters become one blank each, so "\r\n" leaves two.
    // Fields after the score are ignored, and missing ones read as empty.
    struct Case {
        const char* text;
        const char* titleID;
        tracking::ClipboardResults read;
    } cases[] = {
        {"QVR|Cloud Lab|3/4/26|9:00 AM|10|7|70%|",
         "WXC101",
         {"WXC101 Cloud Lab", "3/4/26", "9:00 AM", "10", "7", "70%"}},
        {"QVR| wxc101 Cloud Lab |3/4/26|9:00 AM|10|7|70%|extra|fields",
         "WXC101",
         {"wxc101 Cloud Lab", "3/4/26", "9:00 AM", "10", "7", "70%"}},
        {"QVR|Cloud Lab|d|t|10|7|70%", "wd4x", {"Cloud Lab", "d", "t", "10", "7", "70%"}},
        {"QVR||d|t|10|7|70%", "WXC101", {"WXC101 ", "d", "t", "10", "7", "70%"}},
        {"QVR|Two\r\nLines|d|t| 10abc |7|70\n%",
         "WXC101",
         {"WXC101 Two  Lines", "d", "t", "10abc", "7", "70 %"}},
        {"QVR|Short", "WXC101", {"WXC101 Short", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The reader does not judge the values: "10abc" stays as it is, and whether it counts as
        // points is decided separately by hasPossiblePoints.
        const tracking::ClipboardResults r = tracking::readClipboardResults(c.text, c.titleID);
        EXPECT_EQ(r.title, c.read.title) << c.text;
        EXPECT_EQ(r.date, c.read.date) << c.text;
        EXPECT_EQ(r.time, c.read.time) << c.text;
        EXPECT_EQ(r.possible, c.read.possible) << c.text;
        EXPECT_EQ(r.correct, c.read.correct) << c.text;
        EXPECT_EQ(r.score, c.read.score) << c.text;
    }
}

TEST(ClipboardRecord, PossiblePointsMustReadAsANumberOtherThanZero) {
    // The number at the start of the text decides: "10abc" counts as 10, while "abc" and the empty
    // text give no number and "0.0" gives zero.
    struct Case {
        const char* possible;
        bool points;
    } cases[] = {{"10", true}, {"10abc", true}, {"2.5", true}, {"0", false},
                 {"", false},  {"abc", false},  {"0.0", false}};
    for (const Case& c : cases) {
        // The other fields stay empty, so the answer can rest on the possible points alone.
        tracking::ClipboardResults r;
        r.possible = c.possible;
        EXPECT_EQ(tracking::hasPossiblePoints(r), c.points) << c.possible;
    }
}

TEST(ClipboardRecord, CorrectComesBeforePossibleInTheTrackingRecord) {
    // The clipboard gives possible before correct (10, then 7), while the tracking file wants
    // correct before possible (7, then 10). Swapping them would file 10 out of 7. The title
    // already opens with the ID, so it is not put in front again.
    const auto r =
        tracking::readClipboardResults("QVR|WXC101 Lab|3/4/26|9:00 AM|10|7|70%|", "WXC101");
    EXPECT_EQ(tracking::recordText(tracking::trackingRecordOf(r)),
              "WXC101 Lab|3/4/26|9:00 AM|7|10|70%|");
    EXPECT_EQ(tracking::clipboardResultsText(r),
              "You correctly answered 7 out of 10 questions.\n\nYour score is: 70%\n\n");
}

class ClipboardTick : public TrackingTest {
protected:
    // A reference into the fake clipboard, so a test can both leave a text there and see what a
    // tick has done to it.
    std::string& clipboard() { return fakes->clipboard->contents; }
};

TEST_F(ClipboardTick, TakesARecordOnceAndLeavesOtherTexts) {
    // No text: only the pointer changes.
    auto tick = tracking::takeClipboardResults();
    EXPECT_FALSE(tick.stopTimer);
    EXPECT_TRUE(tick.arrowCursor);
    EXPECT_FALSE(tick.results);

    // Another text stays on the clipboard and the timer runs on.
    for (const char* other : {"a sentence the student copied", "QVR|movie.kvs|d|t|1|1|1"}) {
        clipboard() = other;
        tick = tracking::takeClipboardResults();
        EXPECT_FALSE(tick.stopTimer) << other;
        EXPECT_FALSE(tick.arrowCursor) << other;
        EXPECT_FALSE(tick.results) << other;
        EXPECT_EQ(clipboard(), other);
    }

    // A record without points is consumed and dropped without a word.
    clipboard() = "QVR|Lab|d|t|0|0|0%|";
    tick = tracking::takeClipboardResults();
    // The timer stops although there is no result to hand over, so a caller has to look at
    // stopTimer and results separately.
    EXPECT_TRUE(tick.stopTimer);
    EXPECT_TRUE(tick.arrowCursor);
    EXPECT_FALSE(tick.results);
    EXPECT_EQ(clipboard(), "");

    // A record is consumed once.
    clipboard() = "QVR|Lab|3/4/26|9:00 AM|10|7|70%|";
    tick = tracking::takeClipboardResults();
    EXPECT_TRUE(tick.stopTimer);
    // An assertion and not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(tick.results);
    EXPECT_EQ(tick.results->title, "WXC101 Lab");
    EXPECT_EQ(clipboard(), "");
    // The first tick emptied the clipboard, so the same record cannot be filed twice.
    EXPECT_FALSE(tracking::takeClipboardResults().results);
    // Taking a record shows no box; telling the student is left to recordClipboardResults.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ClipboardTick, RecordedResultsGoToTheTrackingFile) {
    const std::string file = trackingFile("t.tk3", "|Ann|Lee|S1|B2|");
    pointAt(file);
    ModGlobal::TrackFile = file;
    clipboard() = "QVR|Lab|3/4/26|9:00 AM|10|7|70%|";
    // Two steps, as the clip timer's results are used: one call takes the record off the
    // clipboard, the other files it and reports. The file gains 7 before 10, while the box reads
    // "7 out of 10".
    const auto tick = tracking::takeClipboardResults();
    ASSERT_TRUE(tick.results);
    tracking::recordClipboardResults(*tick.results);
    EXPECT_EQ(plainOf(file), "|Ann|Lee|S1|B2|WXC101 Lab|3/4/26|9:00 AM|7|10|70%|");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "You correctly answered 7 out of 10 questions.\n\nYour score is: "
                               "70%\n\nYour data has been saved in:\n" +
                                   file);
}

// The in-place boxes and the activity window take what an activity left: always under the title
// ID, in their own words, plain boxes for the in-place box.
class ActivityResults : public ClipboardTick {};

TEST_F(ActivityResults, TheTitleAlwaysTakesTheTitleIDAndEachWatchSpeaksItsOwnWords) {
    const std::string file = trackingFile("t.tk3", "|Ann|Lee|S1|B2|");
    pointAt(file);
    ModGlobal::TrackFile = file;
    ModGlobal::TitleID = "BIO";
    // This title already opens with the ID, yet it is filed as "BIO BIO Lab 1": the watches put
    // the ID in front without looking, unlike the clip timer's reading, which would leave the
    // title as it is.
    clipboard() = "QVR| BIO Lab 1 |3/4/09|10:15 AM| 10 |7|70%|";
    tracking::takeActivityResults(tracking::ActivityResultsWatch::InPlace);
    // A lower-case marker and no closing bar: the score still reads as 100%, and the filed record
    // gets its bar.
    clipboard() = "qvr|Lab 2|3/5/09|9:00 AM|4|4|100%";
    tracking::takeActivityResults(tracking::ActivityResultsWatch::ActivityWindow);
    EXPECT_EQ(plainOf(file), "|Ann|Lee|S1|B2|BIO BIO Lab 1|3/4/09|10:15 AM|7|10|70%|"
                             "BIO Lab 2|3/5/09|9:00 AM|4|4|100%|");
    EXPECT_EQ(clipboard(), "");
    ASSERT_EQ(boxes().size(), 2u);
    const std::string saved = "Your data has been saved in:\n" + file;
    EXPECT_EQ(boxes()[0].text,
              "You correctly answered 7 out of 10 questions.\n\nYour score is: 70%\n\n" + saved);
    EXPECT_EQ(boxes()[0].title, ""); // the in-place box's are plain
    EXPECT_EQ(boxes()[1].text,
              "You correctly answered 4 out of 4 questions.\n\nYour score is: 100%\n\n" + saved);
    EXPECT_EQ(boxes()[1].title, ModGlobal::msgQCYourResults);
}

TEST_F(ActivityResults, TrackingOffAndMissingFilesAreToldNothingIsWritten) {
    const std::string file = trackingFile("t.tk3", "|Ann|Lee|S1|B2|");
    pointAt(file);
    const std::string results =
        "You correctly answered 3 out of 5 questions.\n\nYour score is: 60%\n\n";
    // "None" turns tracking off even though the pointer still names a good file.
    ModGlobal::TrackFile = "None";
    for (const auto watch : {tracking::ActivityResultsWatch::InPlace,
                             tracking::ActivityResultsWatch::ActivityWindow}) {
        clipboard() = "QVR|Lab|d|t|5|3|60%|";
        tracking::takeActivityResults(watch);
    }
    ModGlobal::TrackFile = file;
    // TrackFile names a file that exists, but the pointer does not. The record is not saved,
    // because the pointer decides where it goes.
    pointAt(file + ".gone.tk3");
    for (const auto watch : {tracking::ActivityResultsWatch::InPlace,
                             tracking::ActivityResultsWatch::ActivityWindow}) {
        clipboard() = "QVR|Lab|d|t|5|3|60%|";
        tracking::takeActivityResults(watch);
    }
    // Checked after all four takes, so neither watch may have written in either situation.
    EXPECT_EQ(plainOf(file), "|Ann|Lee|S1|B2|");
    ASSERT_EQ(boxes().size(), 4u);
    EXPECT_EQ(boxes()[0].text, results +
                                   "Your results have not been saved. You have not selected a "
                                   "Tracking file or you have turned tracking off.\n");
    EXPECT_EQ(boxes()[1].text, results);
    EXPECT_EQ(boxes()[2].text, results +
                                   "Your data could not be saved.\n\nTo save results, insert the "
                                   "media containing your tracking file or click File, Change "
                                   "Tracking Options to select a tracking file.");
    EXPECT_EQ(boxes()[3].text, results);
}

TEST_F(ActivityResults, TextsThatAreNoResultAreDroppedOrLeft) {
    const std::string file = trackingFile("t.tk3", "|Ann|Lee|S1|B2|");
    pointAt(file);
    ModGlobal::TrackFile = file;
    // The sentence without a marker is cleared here, whereas a tick of the clip timer leaves such
    // a text alone. The hand-off record with ".kvs" stays, since it is meant for the program
    // itself and must not be lost.
    struct Case {
        const char* text;
        const char* left; // on the clipboard afterwards
    } cases[] = {
        {"QVR|Lab|d|t|0|0|0%|", ""},    // no points: taken, dropped
        {"QVR|Lab|d|t||0|0%|", ""},     // none either
        {"QVR|Lab|d|t|-3|1|x|", ""},    // negative points
        {"a sentence|d|t|5|3|60%", ""}, // no marker
        {"QVRIPS|116|282|251|316|show.kvs|", "QVRIPS|116|282|251|316|show.kvs|"}, // a hand-off
        {"", ""},
    };
    for (const Case& c : cases) {
        clipboard() = c.text;
        tracking::takeActivityResults(tracking::ActivityResultsWatch::InPlace);
        EXPECT_EQ(clipboard(), c.left) << c.text;
    }
    // Looked at once after the loop: a record filed or a box shown by any of the six texts would
    // still be visible here.
    EXPECT_EQ(plainOf(file), "|Ann|Lee|S1|B2|");
    EXPECT_TRUE(boxes().empty());
}

} // namespace
