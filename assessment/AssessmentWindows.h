#pragma once

// The quiz and test windows. Each is modal: the call returns after the window has closed. The
// question bank is in ModGlobal.QuizText when they are called.

namespace assessment {

void showQuiz();
void showTest();

} // namespace assessment
