#include "assessment/AssessmentWindows.h"

namespace assessment {

// Not built yet: the windows "close" at once.
void showQuiz() {}
void showTest() {}

} // namespace assessment
