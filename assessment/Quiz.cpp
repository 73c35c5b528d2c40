// The quiz window's class: its layout, controls, opening and closing.
#include "assessment/Quiz.h"

#include "app/ModGlobal.h"
#include "assessment/QuizButtonStrip.h"
#include "assessment/QuizTexts.h"
#include "tools/BookWindowView.h"
#include "tools/Dialogs.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/net/HttpSocket.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"

#include <algorithm>
#include <array>
#include <optional>

namespace assessment {

namespace {

constexpr fw::Color kBlack = fw::Color::rgb(0, 0, 0);
constexpr fw::Color kWhite = fw::Color::rgb(255, 255, 255);

// The quiz's option rows: each radio button at its box's top left (the third one pixel above
// it), each text 42 right of its box's left, at its top, of its own height.
const OptionRowsDesign kQuizOptionRows = {
    .boxes = {{{20, 158, 706, 50}, {20, 211, 706, 50}, {20, 265, 706, 50}, {20, 327, 706, 50}}},
    .radios = {{{25, 158, 32, 20}, {25, 211, 32, 20}, {25, 264, 32, 20}, {25, 327, 32, 20}}},
    .texts = {{{62, 158, 654, 44}, {62, 211, 654, 46}, {62, 265, 654, 47}, {62, 327, 654, 43}}},
};
// Tab places of option boxes 1 to 4. They follow the order in which CreateControls adds the
// controls: box 1 first at 0, the other three after the topic label, which has 8.
constexpr std::array<int, 4> kBoxTabs = {0, 9, 10, 11};

// Publishes the quiz's fields under fixed names, each with a function that reads the value from
// the Quiz handed to it. The three helpers take a pointer to member, so one lambda serves all
// fields of a type; numbers are widened to 64 bits and lists go through dumpList.
void registerQuizState() {
    using tools::registerWindowState;
    const auto number = [](const char* name, std::int32_t Quiz::*field) {
        registerWindowState<Quiz>(name, [field](const Quiz& q) { return std::int64_t{q.*field}; });
    };
    const auto flag = [](const char* name, bool Quiz::*field) {
        registerWindowState<Quiz>(name, [field](const Quiz& q) { return q.*field; });
    };
    const auto texts = [](const char* name, std::vector<std::string> Quiz::*field) {
        registerWindowState<Quiz>(name, [field](const Quiz& q) { return dumpList(q.*field); });
    };
    number("Quiz.curQ", &Quiz::curQ);
    number("Quiz.qTotal", &Quiz::qTotal);
    flag("Quiz.EditOK", &Quiz::EditOK);
    flag("Quiz.AlreadyPrompted", &Quiz::AlreadyPrompted);
    flag("Quiz.AlreadySaved", &Quiz::AlreadySaved);
    number("Quiz.LastKeyASC", &Quiz::LastKeyASC);
    number("Quiz.TotalCorrect", &Quiz::TotalCorrect);
    number("Quiz.TotalPossible", &Quiz::TotalPossible);
    registerWindowState<Quiz>("Quiz.PercentScore", [](const Quiz& q) { return q.PercentScore; });
    registerWindowState<Quiz>("Quiz.QuizTitle", [](const Quiz& q) { return q.QuizTitle; });
    texts("Quiz.qyourAnswer", &Quiz::qyourAnswer);
    texts("Quiz.Scored", &Quiz::Scored);
    texts("Quiz.FAnswer", &Quiz::FAnswer);
}

// An index of -1 is passed for a label that stands alone; the accessors below look such controls
// up by name without an index. Option rows pass 1 to 4.
fw::Label* addQuizLabel(fw::Window& w, const std::string& name, int index, fw::Rect place, int size,
                        const std::string& text, bool multiline, int tab) {
    fw::Label& label = tools::addLabel(w, name, place, text, multiline, index);
    label.setTextSize(size);
    label.setTextFont("System");
    label.setTabIndex(tab);
    return &label;
}

fw::RadioButton* addQuizRadio(fw::Window& w, const std::string& name, int index, fw::Rect place,
                              const std::string& caption, int tab) {
    auto* radio = w.add<fw::RadioButton>(name, index);
    radio->setTextSize(12);
    radio->setBounds(place.left, place.top, place.width, place.height);
    radio->setTextFont("System");
    radio->setText(caption);
    radio->setTabIndex(tab);
    return radio;
}

} // namespace

// The static's initialiser runs once per program, so opening further quizzes does not register the
// names again. The comma expression gives the void call a value to initialise with.
Quiz::Quiz(tools::BookWindowView* book) : Quiz("Quiz", kQuizOptionRows, book) {
    static const bool registered = (registerQuizState(), true);
    (void)registered;
}

// Takes the class name and the option rows' places from the caller, so a window with another
// design can use the same controls and opening steps. This constructor alone registers no state.
// `book` may be null; the uses in opening and closing test for it.
Quiz::Quiz(const char* className, const OptionRowsDesign& optionRows, tools::BookWindowView* book)
    : fw::Window(className, fw::Frame::MovableModal), optionRows_(optionRows), book_(book) {}

void Quiz::Layout() {
    // Hidden until its opener shows it modally; the title becomes the bank's first line. Its
    // close box closes it, without a record before Check.
    tools::layOutDialog(*this, {.title = "Practice Test",
                                .width = 740,
                                .height = 568,
                                .closeBox = true,
                                .minimizeBox = false,
                                .background = kWhite});
}

// Builds one answer option: a box with its radio button and text as children. `index` runs from 1
// to 4 and is used unchecked to reach entry index - 1 of the design arrays; index 3 reads entry 2
// and gets the caption "&C.". The radio's and text's places are measured from the same origin as
// the box's, not from the box's corner.
void Quiz::createOptionRow(int index) {
    const auto i = static_cast<std::size_t>(index - 1);
    auto* box = add<fw::Canvas>("MCBox", index);
    const fw::Rect& place = optionRows_.boxes[i];
    box->setBounds(place.left, place.top, place.width, place.height);
    box->setTabIndex(kBoxTabs[i]);
    std::string caption = "&";
    caption += static_cast<char>('A' + index - 1);
    caption += '.';
    auto* radio = addQuizRadio(*this, "rbMC", index, optionRows_.radios[i], caption, 0);
    radio->setParent(box);
    auto* text = addQuizLabel(*this, "rbMCText", index, optionRows_.texts[i], 12, "", true, 1);
    text->setParent(box);
    // The index is captured by value, so each row's handlers go on reporting their own row after
    // this call returns.
    radio->onAction = [this, index] { rbMC_Action(index); };
    text->onMouseDown = [this, index](int, int) { return rbMCText_MouseDown(index); };
}

// Gives a strip button its pointer shapes and key handler, and a press handler that ignores the
// position. With an empty `mouseDown` the press handler is left alone, for a button that needs the
// coordinates and sets its own.
void Quiz::bindButton(fw::Canvas& button, std::function<bool()> mouseDown) {
    if (mouseDown)
        button.onMouseDown = [mouseDown](int, int) { return mouseDown(); };
    button.onMouseEnter = [this] { setMouseCursor(fw::Cursor::Finger); };
    button.onMouseExit = [this] { setMouseCursor(fw::Cursor::Arrow); };
    button.onKeyDown = [](const std::string&) { return false; };
}

// Creates every control once, with design texts as placeholders. The names given here are the ones
// the accessors at the end look up, so a name changed in one place must change in the other.
void Quiz::CreateControls() {
    createOptionRow(1);
    // This label shares its area with option row 4 (322 to 367 from the top against the box's 327
    // to 377), so it starts hidden.
    auto* comment =
        addQuizLabel(*this, "stComment", -1, {14, 322, 706, 45}, 14, "Question 1 of 10", true, 1);
    comment->setBold(true);
    comment->setVisible(false);
    addQuizLabel(*this, "stNumQ", -1, {7, 49, 713, 20}, 14, "Question 1 of 10", false, 2)
        ->setBold(true);
    addQuizLabel(*this, "stQText", -1, {14, 72, 706, 88}, 14, "Untitled", true, 3);

    auto* bar = add<fw::Canvas>("buttonbar");
    bar->setBounds(0, 0, 737, 22);
    bar->setTabIndex(4);
    bar->setLocks(true, true, true, false);
    bar->onKeyDown = [](const std::string&) { return false; };
    // One left edge for each entry of kStripButtons, in the same order. The loop runs to that
    // table's size and indexes this array unchecked, so a button added there needs an edge here.
    const std::array<int, 5> designLefts = {7, 92, 180, 268, 359};
    for (std::size_t i = 0; i < kStripButtons.size(); ++i) {
        auto* button = add<fw::Canvas>(kStripButtons[i].name);
        button->setBounds(designLefts[i], 0, kDesignButtonWidth, 22);
        button->setTabIndex(static_cast<int>(i));
        button->setParent(bar);
    }
    // The accessors find the buttons by name, so binding has to come after the loop that creates
    // them.
    bindButton(btnqClose(), [this] { return btnqClose_MouseDown(); });
    bindButton(btnqBack(), [this] { return btnqBack_MouseDown(); });
    bindButton(btnqNext(), [this] { return btnqNext_MouseDown(); });
    bindButton(btnqCheck(), [this] { return btnqCheck_MouseDown(); });
    // The Study button's click is the study guide's.
    bindButton(btnqStudy(), nullptr);
    btnqStudy().onMouseDown = [this](int x, int y) { return btnqStudy_MouseDown(x, y); };
    addSocket(
        "HTTPSocket1", [this](std::int32_t code) { HTTPSocket1_Error(code); },
        [this](std::int32_t httpStatus) { HTTPSocket1_DownloadComplete(httpStatus); });

    auto* yes = addQuizRadio(*this, "rbTrue", -1, {14, 513, 100, 20}, "&True", 5);
    auto* no = addQuizRadio(*this, "rbFalse", -1, {14, 536, 100, 20}, "&False", 6);
    yes->onAction = [this] { rbTrue_Action(); };
    no->onAction = [this] { rbFalse_Action(); };
    auto* field = add<fw::TextField>("efSA");
    field->setTextSize(12);
    field->setBounds(14, 560, 333, 25);
    field->setTextFont("System");
    field->setBorder(true);
    field->setTextColor(kBlack);
    field->setBackColor(kWhite);
    field->setTabIndex(7);
    field->onKeyDown = [this](const std::string& key) { return efSA_KeyDown(key); };
    auto* topic = addQuizLabel(*this, "stComment1", -1, {14, 379, 706, 132}, 12,
                               "Topic: Section A: Defintion of Computer", true, 8);
    topic->setVisible(false);
    for (int index = 2; index <= 4; ++index)
        createOptionRow(index);
}

// Adds a socket whose completion handler gets the HTTP status only; the other three arguments of
// DownloadComplete are dropped. The lambda owns the moved handler, because the parameter is gone
// once this method returns while the socket may still call it.
void Quiz::addSocket(const std::string& name, std::function<void(std::int32_t code)> error,
                     std::function<void(std::int32_t httpStatus)> complete) {
    auto* socket = add<fw::HTTPSocket>(name);
    socket->Error = std::move(error);
    socket->DownloadComplete =
        [complete = std::move(complete)](const std::string&, int httpStatus, const fw::HTTPHeaders&,
                                         const std::string&) { complete(httpStatus); };
}

// Runs the opening in a fixed order: settings and position, graphics, questions, then the first
// display. When takeQuestions fails it has already closed the window, and the return keeps
// question 1 from being shown out of an empty list.
void Quiz::OpenEvent() {
    beginOpening();
    LoadGraphics();
    // A book opened from its project file writes the first question right after the title.
    const BankLayout layout = ModGlobal::UseTPFConfig ? BankLayout::Project : BankLayout::Normal;
    // The quiz's rule does not depend on the title, only on isPreTest_, which beginOpening must
    // have set by now. For a bank of 12 records a pre-test asks all 12, and a quiz asks 10, the
    // smaller of 10 and 11.
    if (!takeQuestions(
            layout, [this](const std::string&) { return quizSelection(isPreTest_); },
            kNoQuestionsText))
        return;
    btnqStudy().setVisible(false);
    EditOK = true;
    // Question numbers count from 1; question() and answer() subtract one to reach the lists.
    curQ = 1;
    showFirstQuestion();
}

// Shows question 1, lets the event loop run, then shows it again. False means that the window
// closed while the loop ran, and a caller must then leave the quiz alone.
bool Quiz::showFirstQuestion() {
    ShowQuestion();
    fw::doEvents();
    if (isClosing() || isClosed())
        return false;
    // The same question again: its unknown type was said once already.
    showQuestion(false);
    // Once the window shows, the answer control can take the focus.
    const std::weak_ptr<fw::Window> self = handle(this);
    // The deferred call may run after the window is gone, so it holds a weak handle and uses
    // `this` only once the lock succeeds. The locked handle also keeps the window alive while
    // focusAnswer runs. A window that still exists but has closed is skipped.
    fw::defer([this, self] {
        if (const auto alive = self.lock(); alive && !isClosed())
            focusAnswer();
    });
    return true;
}

// Takes over what the opening needs from the globals. The pre-test flag is copied, so a later bank
// read that sets the global again does not change this quiz's selection.
void Quiz::beginOpening() {
    wording_ = quizWordingFromGlobals();
    isPreTest_ = ModGlobal::IsPreTest;
    // Stays off while the quiz is open; CloseEvent switches it on again.
    if (book_)
        book_->setPollTimerEnabled(false);
    // On the Mac the radio buttons move to their box's left edge and the texts sit two pixels
    // below its top. For row 1 of the quiz's design that is left 25 to 20 and top 158 to 160.
    if (ModGlobal::OSType == "Mac") {
        for (int i = 1; i <= 4; ++i) {
            rbMC(i).setTextFont("Arial");
            rbMCText(i).setTextFont(" Arial");
            rbMC(i).setLeft(MCBox(i).Left());
            rbMCText(i).setTop(MCBox(i).Top() + 2);
        }
    }
    placeOverBookWindow();
}

// Turns the text in ModGlobal::QuizText into this window's questions and empty answers. The title
// is cut first because `rule` receives it and may choose the limit by it. On false the message has
// been shown and the window closed, so the caller must stop opening.
bool Quiz::takeQuestions(BankLayout layout,
                         const std::function<SelectionRule(const std::string& title)>& rule,
                         const char* noQuestions) {
    const QuestionBank bank = cutQuestionBank(ModGlobal::QuizText, layout);
    QuizTitle = bank.title;
    setTitle(QuizTitle);
    fw::Random random;
    questions = selectQuestions(bank, rule(QuizTitle), random);
    qTotal = static_cast<std::int32_t>(questions.size());
    // Both lists get one entry per question, so a number valid for question() is valid for
    // answer() too.
    qyourAnswer.assign(questions.size(), std::string());
    FAnswer.assign(questions.size(), std::string());
    // A bank can hold a record and still give no question: a quiz asks at most one fewer than the
    // records, so a single record yields min(10, 0), which is 0.
    if (qTotal > 0)
        return true;
    fw::MsgBox(noQuestions);
    Close();
    return false;
}

// Hands focus and timer back to the book window. When ModGlobal::PagesIsClosed is set, book_ is
// not touched at all, since the window behind the pointer has closed.
void Quiz::CloseEvent() {
    if (ModGlobal::PagesIsClosed)
        return;
    if (book_) {
        book_->takeFocus();
        book_->setPollTimerEnabled(true);
    }
}

// Writes the same text as the completion handler below, so HTTPTransferStatus describes whichever
// event came last.
void Quiz::HTTPSocket1_Error(std::int32_t code) {
    HTTPTransferStatus = fw::HTTPSocket::errorText(code);
}

void Quiz::HTTPSocket1_DownloadComplete(std::int32_t httpStatus) {
    HTTPTransferStatus = fw::HTTPSocket::statusText(httpStatus);
}

// Without a book window frame the quiz stays where it is. The left edge is held at 0 or more, so
// an origin of -40 becomes 0; the top is used as computed.
void Quiz::placeOverBookWindow() {
    const std::optional<fw::Rect> book = tools::bookWindowFrame(book_);
    if (!book)
        return;
    const fw::Point at =
        tools::dialogOrigin(*book, Width(), Height(), ModGlobal::CenterDialogBoxes);
    setLeft(std::max(at.x, 0));
    setTop(at.y);
}

// `number` counts from 1. at() throws for a number past the end, and for 0 as well, since -1 cast
// to size_t is larger than any list.
const Question& Quiz::question(int number) const {
    return questions.at(static_cast<std::size_t>(number - 1));
}

// Returns the stored entry itself, so assigning to the result records the reader's answer. The
// reference must not be kept across takeQuestions, which refills the list.
std::string& Quiz::answer(int number) {
    return qyourAnswer.at(static_cast<std::size_t>(number - 1));
}

// These accessors look the control up at each call instead of keeping a pointer, so they may be
// used only after CreateControls has run. The indexed ones take 1 to 4, as createOptionRow
// numbered them.
fw::Canvas& Quiz::MCBox(int index) const {
    return control<fw::Canvas>("MCBox", index);
}
fw::RadioButton& Quiz::rbMC(int index) const {
    return control<fw::RadioButton>("rbMC", index);
}
fw::Label& Quiz::rbMCText(int index) const {
    return control<fw::Label>("rbMCText", index);
}
fw::Label& Quiz::stComment() const {
    return control<fw::Label>("stComment");
}
fw::Label& Quiz::stNumQ() const {
    return control<fw::Label>("stNumQ");
}
fw::Label& Quiz::stQText() const {
    return control<fw::Label>("stQText");
}
fw::Canvas& Quiz::buttonbar() const {
    return control<fw::Canvas>("buttonbar");
}
// The five strip buttons get their names from kStripButtons, so the names looked up here must
// agree with that table.
fw::Canvas& Quiz::btnqClose() const {
    return control<fw::Canvas>("btnqClose");
}
fw::Canvas& Quiz::btnqBack() const {
    return control<fw::Canvas>("btnqBack");
}
fw::Canvas& Quiz::btnqNext() const {
    return control<fw::Canvas>("btnqNext");
}
fw::Canvas& Quiz::btnqCheck() const {
    return control<fw::Canvas>("btnqCheck");
}
fw::Canvas& Quiz::btnqStudy() const {
    return control<fw::Canvas>("btnqStudy");
}
fw::RadioButton& Quiz::rbTrue() const {
    return control<fw::RadioButton>("rbTrue");
}
fw::RadioButton& Quiz::rbFalse() const {
    return control<fw::RadioButton>("rbFalse");
}
fw::TextField& Quiz::efSA() const {
    return control<fw::TextField>("efSA");
}
fw::Label& Quiz::stComment1() const {
    return control<fw::Label>("stComment1");
}
// Finds the socket by the name CreateControls passed to addSocket.
fw::HTTPSocket& Quiz::HTTPSocket1() const {
    return control<fw::HTTPSocket>("HTTPSocket1");
}

} // namespace assessment
