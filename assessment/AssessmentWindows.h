#pragma once

// The quiz and test windows. Each is modal: the call returns after the window has closed. The
// question bank is in ModGlobal.QuizText when they are called; `book` is the book window they
// stand over and whose keyboard polling rests meanwhile (null: none).

namespace tools {
class BookWindowView;
}

namespace assessment {

void showQuiz(tools::BookWindowView* book);
void showTest(tools::BookWindowView* book);

} // namespace assessment
