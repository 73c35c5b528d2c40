/*
 * Gets each window from fw::Implicit with the book window it stands over, then runs it modally.
 */
#include "assessment/AssessmentWindows.h"

#include "assessment/Quiz.h"
#include "assessment/TimedTest.h"

#include "framework/ui/Implicit.h"

namespace assessment {

void showQuiz(tools::BookWindowView* book) {
    fw::Implicit<Quiz>::get(book).ShowModal();
}

void showTest(tools::BookWindowView* book) {
    fw::Implicit<Test>::get(book).ShowModal();
}

} // namespace assessment
