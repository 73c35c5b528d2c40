#include "assessment/AssessmentWindows.h"

#include "assessment/Quiz.h"

#include "framework/Implicit.h"

namespace assessment {

void showQuiz() {
    fw::Implicit<Quiz>::get().ShowModal();
}

// Not built yet: the window "closes" at once.
void showTest() {}

} // namespace assessment
