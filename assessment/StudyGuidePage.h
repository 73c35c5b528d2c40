#pragma once

// The study guide page "study.htm" of a checked quiz or test: every question with the answer
// given and how it was scored under a head with the date, the title, the student's data (when
// the tracking file could be read) and the score; for a pre-test, what to study instead of the
// question table. Built as a list of lines from values only; writing and opening are apart
// (StudyGuideFile.h).
//
// Values from the reader or the tracking file (the reported answers, the student fields, the
// tracking path) are HTML-escaped; the book's own texts (title, questions, review topics,
// message texts) go in as the book gives them, so a question's markup renders as markup.

#include "framework/text/Dates.h"

#include <optional>
#include <string>
#include <vector>

namespace assessment {

// Whose page: the quiz window's (its message texts, a Tracking file row) or the Test window's
// (fixed English texts, a "Class Section:" row, no tracking path).
enum class StudyGuideVariant { Quiz, Test };

struct StudyGuideQuestion {
    std::string question;    // the bank's text, markup kept
    std::string answer;      // the answer as reported ("A", "True", typed text, "No answer")
    std::string scoredAs;    // the verdict's text (the book's own scored-as texts included)
    std::string reviewTopic; // the bank's review topic
    bool correct = false;    // the verdict itself: picks the pre-test sentence
};

// The student's data: the read-file case. Without it the page shows no student data.
struct StudyGuideStudent {
    std::string firstName, lastName, studentID, classSection;
    std::string trackingPath; // the quiz's Tracking file row
};

// The quiz's message texts as they stand (empty: not set). An empty label shows its built-in
// text; whether the three result texts are set also picks the score rows' form when there is no
// student data. The Test variant ignores them.
struct StudyGuideTexts {
    std::string name, studentID, section, trackingFile;
    std::string resultsCorrect, resultsPointsPossible, resultsScore;
    std::string headingQuestion, headingYourAnswer, headingScoredAs, headingReviewPage;
};

struct StudyGuideValues {
    StudyGuideVariant variant = StudyGuideVariant::Quiz;
    std::string title;
    std::vector<StudyGuideQuestion> questions;
    int totalCorrect = 0;
    int totalPossible = 0;
    std::string percentScore;
    std::optional<StudyGuideStudent> student;
    StudyGuideTexts texts;
    bool preTest = false;
    bool showPageRefs = false;
    fw::Date moment = fw::Date::fromSecondsSinceEpoch(0); // one reading: long date and time
};

// The questions of a window's parallel lists (question n at index n - 1): the texts, review
// topics, reported answers and scored-as texts, and each verdict; where `correct` has no entry
// the verdict is read from the text ("Incorrect" in any letter case, the engines' own word).
// A missing entry of the other lists is empty.
std::vector<StudyGuideQuestion> studyGuideQuestions(const std::vector<std::string>& questions,
                                                    const std::vector<std::string>& reviewTopics,
                                                    const std::vector<std::string>& answers,
                                                    const std::vector<std::string>& scoredAs,
                                                    const std::vector<bool>& correct = {});

// The page's lines, numbered from 0: the head, title and student table in the fixed lines 0-17
// (line 7 always empty, and line 16 too in the Test variant), then one row per question or the
// pre-test review, "</body>", "</html>" and one empty last line.
std::vector<std::string> studyGuideLines(const StudyGuideValues& values);

// A review topic as the pre-test sentence quotes it: two line ends in a row (CR LF, CR or LF
// each counting as one) become ".<br><br>", left to right; a single line end stays.
std::string studyReference(const std::string& reviewTopic);

// The student fields of a tracking text: one "|" off the end, then one off the start, fields
// 1-4 (missing ones empty).
StudyGuideStudent studentFromTrackingText(const std::string& text, const std::string& path);

} // namespace assessment
