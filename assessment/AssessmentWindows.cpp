#include "assessment/AssessmentWindows.h"

#include "assessment/Quiz.h"
#include "assessment/TimedTest.h"

#include "framework/ui/Implicit.h"

namespace assessment {

void showQuiz() {
    fw::Implicit<Quiz>::get().ShowModal();
}

void showTest() {
    fw::Implicit<Test>::get().ShowModal();
}

} // namespace assessment
