/*
 * Builds the study guide's HTML as a list of lines. The top of the page has fixed positions:
 * studyGuideLines fills the frame, and a quiz or test helper writes the student and score lines by
 * number. After the results header, lines are appended: one table row per question, or a sentence
 * and rule for each question of a pre-test. Many fragments leave a tag or cell open for the next
 * one to finish, so they must be joined in the given order.
 */
#include "assessment/StudyGuidePage.h"

#include "tracking/TrackingText.h"

#include "framework/files/TextStreams.h"
#include "framework/text/HtmlText.h"
#include "framework/text/Strings.h"

namespace assessment {

namespace {

constexpr int kHeaderLine = 17;

// These strings are built from one another at start-up in the order they stand here, so each must
// stay below the ones it uses.
const std::string kQuote = "\"";
// This opens a row and a cell but leaves the cell's tag unfinished; whatever is joined to it must
// bring the remaining attributes and the closing bracket. kValueCell is left open in the same way.
const std::string kLabelCell = "<TR><TD WIDTH=" + kQuote + "44%" + kQuote;
const std::string kValueCell = "</TD><TD WIDTH=" + kQuote + "56%" + kQuote;
const std::string kOpenLabelCell = kLabelCell + "VALIGN=TOP>";
const std::string kEmptyLabelCell = kLabelCell + "VALIGN=TOP></TD>";
const std::string kRule = "<hr style=" + kQuote + "width: 100%; height: 2px;" + kQuote + "><br>";
const std::string kBold = "<span style=" + kQuote + "font-weight: bold;" + kQuote + ">";

const char* const kIntroduction =
    "To assess your knowlege of the topics covered in each section, you were asked the "
    "questions listed below. These questions are representative of the topics covered in the "
    "chapter, but  quizzes and exams might  include questions on additional topics.<br><br>";

// The text, or its built-in form when it is empty.
std::string orBuiltIn(const std::string& text, const char* builtIn) {
    return text.empty() ? builtIn : text;
}

// A row of the student table: fills the open label cell, adds the value cell and opens the next
// row's label cell (or, for the last row, leaves an empty one that ends the table).
std::string chainedRow(const std::string& label, const std::string& value, bool last = false) {
    return "<P>" + label + kValueCell + "VALIGN=TOP><P>" + value + "</TD></TR>" +
           (last ? kEmptyLabelCell : kOpenLabelCell);
}

// A score row of a page without student data (the quiz's form): whether its message text is
// set changes the value cell's start and the line's end.
std::string scoreRow(const std::string& text, const char* builtIn, const std::string& value,
                     const char* valueStartSet, const char* endBuiltIn, const char* endSet) {
    // Each score row is judged by its own text, so a page can have one row in the set form and the
    // next in the built-in form.
    const bool set = !text.empty();
    return kLabelCell + "VALIGN=TOP><P>" + (set ? text : builtIn) + kValueCell +
           (set ? valueStartSet : "VALIGN=TOP><P>") + value + (set ? endSet : endBuiltIn);
}

// The column headings after the choice between book and built-in text, so resultsHeader needs no
// rule of its own for quiz and test pages.
struct Headings {
    std::string question, yourAnswer, scoredAs, reviewPage;
};

std::string resultsHeader(const StudyGuideValues& values, const Headings& headings) {
    const std::string table = "<TABLE BORDER=" + std::string(values.preTest ? "0" : "1") +
                              " width=" + kQuote + "571" + kQuote +
                              " ><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 18 HEIGHT = 15>";
    // A pre-test lists its questions as sentences, so its table has no border and only one empty
    // heading cell.
    if (values.preTest)
        return table + "</TH></TR>";
    std::string line = table + "#</TH><TH  WIDTH = 253 HEIGHT = 15>" + headings.question +
                       "</TH><TH WIDTH = 94 HEIGHT = 15>" + headings.yourAnswer +
                       "</TH><TH WIDTH = 77 HEIGHT = 15>" + headings.scoredAs;
    // This column and the matching cell in questionRow depend on the same flag. They have to
    // change together, or rows and headings would differ in their number of cells.
    if (values.showPageRefs)
        line += "</TH><TH WIDTH = 95 HEIGHT = 15>" + headings.reviewPage;
    return line + "</TH></TR>";
}

// The answer is escaped so that characters such as < appear as the student typed them. The
// question and the review topic go in as they stand, so markup in them takes effect on the page.
std::string questionRow(int number, const StudyGuideQuestion& q, bool showPageRefs) {
    const std::string cell = "</TD><TD WIDTH = 75 HEIGHT = 15>";
    std::string row = "<TR ALIGN=LEFT VALIGN=BOTTOM><TD WIDTH = 25 HEIGHT = 15>" +
                      std::to_string(number) + "</TD><TD  WIDTH = 300 HEIGHT = 15>" + q.question +
                      cell + fw::HTMLEscape(q.answer) + cell + q.scoredAs;
    if (showPageRefs)
        row += cell + q.reviewTopic;
    return row + "</TD></TR>";
}

// Chooses the wording by the correct flag, not by the verdict text, and ends with the review topic
// as studyReference formats it.
std::string preTestSentence(const StudyGuideQuestion& q) {
    const std::string reference = studyReference(q.reviewTopic);
    if (!q.correct)
        return "Your answer to this question was " + kBold +
               " incorrect</span>. You should carefully study " + reference;
    return "Your" + kBold +
           "  correct</span> answer to this question indicates that you already have some "
           "background knowledge of the material in " +
           reference;
}

// Lines 9 to 16 of the quiz's page.
void quizStudentAndScore(const StudyGuideValues& values, std::vector<std::string>& lines) {
    const StudyGuideTexts& t = values.texts;
    const std::string correct = std::to_string(values.totalCorrect);
    const std::string possible = std::to_string(values.totalPossible);
    const std::string score = values.percentScore;
    const std::string table = "<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=1 WIDTH=397>";
    if (const auto& s = values.student) {
        lines[9] = table + kOpenLabelCell;
        lines[10] = chainedRow(orBuiltIn(t.name, "Name:"),
                               fw::HTMLEscape(s->firstName + " " + s->lastName));
        lines[11] = chainedRow(orBuiltIn(t.studentID, "Student ID:"), fw::HTMLEscape(s->studentID));
        lines[12] = chainedRow(orBuiltIn(t.section, "Section:"), fw::HTMLEscape(s->classSection));
        lines[13] = chainedRow(orBuiltIn(t.trackingFile, "Tracking file:"),
                               fw::HTMLEscape(s->trackingPath));
        lines[14] = chainedRow(orBuiltIn(t.resultsCorrect, "Correct:"), correct);
        lines[15] = chainedRow(orBuiltIn(t.resultsPointsPossible, "Points Possible:"), possible);
        lines[16] = chainedRow(orBuiltIn(t.resultsScore, "Score:"), score, true);
        return;
    }
    // Without a student only the table is opened here, because each scoreRow brings its own row
    // and label cell, unlike chainedRow.
    lines[9] = table;
    // Placeholders for the student's rows, which keep the score rows at fixed line numbers.
    lines[10] = lines[11] = lines[12] = "<P>";
    // The two forms differ in where an extra row is opened: after Correct in the built-in form,
    // but after Points Possible in the set form.
    lines[13] = scoreRow(t.resultsCorrect, "Correct:", correct, "VALIGN=TOP>", "</TD></TR><TR>",
                         "</TD></TR>");
    lines[14] = scoreRow(t.resultsPointsPossible, "Points Possible:", possible, "VALIGN=TOP><P>",
                         "</TD></TR>", "</TD></TR><TR>");
    lines[15] =
        scoreRow(t.resultsScore, "Score:", score, "VALIGN=TOP><P>", "</TD></TR>", "</TD></TR>");
    lines[16] = kEmptyLabelCell;
}

// Lines 9 to 15 of the test's page (16 stays empty).
void testStudentAndScore(const StudyGuideValues& values, std::vector<std::string>& lines) {
    lines[9] = "<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=1 WIDTH=397>" + kOpenLabelCell;
    if (const auto& s = values.student) {
        lines[10] = chainedRow("Name:", fw::HTMLEscape(s->firstName + " " + s->lastName));
        lines[11] = chainedRow("Student ID:", fw::HTMLEscape(s->studentID));
        lines[12] = chainedRow("Class Section:", fw::HTMLEscape(s->classSection));
    } else {
        lines[10] = lines[11] = lines[12] = "<P>";
    }
    lines[13] = chainedRow("Correct:", std::to_string(values.totalCorrect));
    lines[14] = chainedRow("Points Possible:", std::to_string(values.totalPossible));
    lines[15] = chainedRow("Score:", values.percentScore, true);
}

} // namespace

// Joins the parallel lists into one entry per question. The questions list sets the count: shorter
// lists are filled up with empty texts, and surplus entries in the others are ignored.
std::vector<StudyGuideQuestion> studyGuideQuestions(const std::vector<std::string>& questions,
                                                    const std::vector<std::string>& reviewTopics,
                                                    const std::vector<std::string>& answers,
                                                    const std::vector<std::string>& scoredAs,
                                                    const std::vector<bool>& correct) {
    const auto at = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i] : std::string();
    };
    std::vector<StudyGuideQuestion> out;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string verdict = at(scoredAs, i);
        // If the correct list is too short, the verdict decides: anything but "Incorrect", in any
        // letter case, counts as correct, an empty verdict included. With three questions and two
        // flags, only the third is judged this way.
        out.push_back({questions[i], at(answers, i), verdict, at(reviewTopics, i),
                       i < correct.size() ? correct[i] : !fw::EqualsNoCase(verdict, "Incorrect")});
    }
    return out;
}

std::vector<std::string> studyGuideLines(const StudyGuideValues& values) {
    const bool quiz = values.variant == StudyGuideVariant::Quiz;
    // Gives 19 entries, 0 to 18: the fixed top, the results header at 17 and one empty entry for
    // the first appended line.
    std::vector<std::string> lines(kHeaderLine + 2);
    lines[0] = "<html>";
    lines[1] = "<head>";
    lines[2] = "<title>" + values.title + "</title>";
    // The meta tag is joined to the title's entry with a line end, so that quiz and test pages
    // keep the same numbering.
    if (quiz)
        lines[2] += fw::EndOfLine() + "<meta http-equiv=" + kQuote + "Content-Type" + kQuote +
                    " content=" + kQuote + "text/html; charset=UTF-8" + kQuote + "/>";
    lines[3] = "</head>";
    lines[4] = "<body>";
    lines[5] = "<TABLE><TR><TH><TD align=left width=500><SMALL>" + values.moment.longDate() +
               "</SMALL></TD><TD align=right><SMALL>" + values.moment.longTime() +
               "</SMALL></TD></TR></TABLE>";
    lines[6] =
        "<TABLE BORDER=0><TR ALIGN=LEFT VALIGN=BOTTOM><TH WIDTH = 625 HEIGHT = 20></TH></TR>";
    // Entry 7 is not filled and stays an empty line in both kinds of page.
    lines[8] = "<TR><TD align=center><big>" + values.title + "</big></TD></TR></TABLE><br>";
    if (quiz)
        quizStudentAndScore(values, lines);
    else
        testStudentAndScore(values, lines);

    const StudyGuideTexts& t = values.texts;
    // Only a quiz page can show the book's headings; a test page has the built-in ones whatever
    // the texts hold.
    const Headings headings = quiz
                                  ? Headings{orBuiltIn(t.headingQuestion, "Question"),
                                             orBuiltIn(t.headingYourAnswer, "Your Answer"),
                                             orBuiltIn(t.headingScoredAs, "Scored As"),
                                             orBuiltIn(t.headingReviewPage, "Review Page")}
                                  : Headings{"Question", "Your Answer", "Scored As", "Review Page"};
    lines[kHeaderLine] = resultsHeader(values, headings);

    // From here on each line goes after the last one placed, and the list keeps one empty entry
    // beyond it.
    std::size_t next = kHeaderLine + 1;
    // The first call finds 19 entries with next at 18, grows the list to 20 and fills entry 18. A
    // page with two question rows places four lines, 18 to 21, and ends with 23 entries, the last
    // of them empty.
    const auto place = [&](std::string line) {
        if (lines.size() <= next + 1)
            lines.emplace_back();
        lines[next++] = std::move(line);
    };
    if (values.preTest) {
        place("<P>" + kRule);
        place(kIntroduction);
        place(kRule);
        // Each pre-test question takes three entries: its text, the sentence on the answer and a
        // rule. Numbers on the page start at 1, the index at 0.
        for (std::size_t i = 0; i < values.questions.size(); ++i) {
            const StudyGuideQuestion& q = values.questions[i];
            place("<P>" + kBold + " Question: " + std::to_string(i + 1) + ": " + q.question +
                  "</span>");
            place("<br><br> " + preTestSentence(q));
            place("<P>" + kRule);
        }
    } else {
        for (std::size_t i = 0; i < values.questions.size(); ++i)
            place(questionRow(static_cast<int>(i + 1), values.questions[i], values.showPageRefs));
    }
    place("</body>");
    place("</html>");
    return lines;
}

// Replaces two line ends in a row by a full stop and two breaks, and copies everything else,
// single line ends included. "Page 10", two line ends and "Page 12" become "Page 10.<br><br>Page
// 12". Of three line ends in a row, the first two are replaced and the third is kept.
std::string studyReference(const std::string& reviewTopic) {
    // The length of the line end at `at`: 2 for CR LF, 1 for CR or LF, 0 for none.
    const auto lineEnd = [&](std::size_t at) -> std::size_t {
        if (at >= reviewTopic.size())
            return 0;
        // CR LF counts as one line end of length 2. Counted as two, a single Windows line end
        // would look like a blank line and be replaced.
        if (reviewTopic[at] == '\r')
            return at + 1 < reviewTopic.size() && reviewTopic[at + 1] == '\n' ? 2 : 1;
        return reviewTopic[at] == '\n' ? 1 : 0;
    };
    std::string out;
    for (std::size_t at = 0; at < reviewTopic.size();) {
        const std::size_t first = lineEnd(at);
        const std::size_t second = first ? lineEnd(at + first) : 0;
        if (first && second) {
            out += ".<br><br>";
            at += first + second;
        } else {
            // An ordinary character is copied by itself, so at grows by at least 1 in each round
            // and the loop ends.
            const std::size_t take = first ? first : 1;
            out.append(reviewTopic, at, take);
            at += take;
        }
    }
    return out;
}

// Uses only the header of the tracking text; the records after it play no part. The path is not
// checked, just carried along for the page's tracking file row.
StudyGuideStudent studentFromTrackingText(const std::string& text, const std::string& path) {
    const tracking::TrackingHeader header = tracking::readTrackingStream(text).header;
    return {header.firstName, header.lastName, header.studentID, header.classSection, path};
}

} // namespace assessment
