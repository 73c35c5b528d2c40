/*
 * Edits plain text over several lines, with an optional length limit and with the copy, cut and
 * paste keys going through the program's clipboard service. AreaWidget measures typing, pasted or
 * dropped text and input methods against room(), and setSelText uses the same path. setText does
 * not, so the text may already be longer than the limit. Lengths and positions count QString's
 * UTF-16 units, not the bytes of a std::string.
 */
#include "framework/controls/TextArea.h"

#include "framework/private/EventEcho.h"
#include "framework/services/Services.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>
#include <limits>

namespace fw {

namespace {
class AreaWidget : public QPlainTextEdit {
public:
    int limit = 0;

    // How many characters may still come in, replacing the selection.
    qsizetype room() const {
        if (limit <= 0)
            return std::numeric_limits<qsizetype>::max();
        const QTextCursor c = textCursor();
        // Selected text counts as free because the insertion replaces it: with a limit of 10, 8
        // characters and 3 of them selected, 5 are used and 5 may come in. Text already over the
        // limit gives 0, not a negative room.
        const qsizetype used = toPlainText().size() - (c.selectionEnd() - c.selectionStart());
        return std::max<qsizetype>(limit - used, 0);
    }
    // QTextCursor gives paragraph separators for line ends.
    QString selectedPlainText() const {
        return textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
    }
    void insertLimited(QString text) {
        text.truncate(std::min(room(), text.size()));
        if (!text.isEmpty())
            insertPlainText(text);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The clipboard is the program's service (the test driver's, in tests).
        if (e->matches(QKeySequence::Paste)) {
            if (!isReadOnly())
                insertLimited(QString::fromStdString(services().clipboard().text()));
            e->accept();
            return;
        }
        if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
            services().clipboard().setText(selectedPlainText().toStdString());
            // In a read-only area a cut only copies.
            if (e->matches(QKeySequence::Cut) && !isReadOnly())
                textCursor().removeSelectedText();
            e->accept();
            return;
        }
        // Return and Enter are tested by key, since their text is a control character and not
        // printable. Backspace and the arrows do not count as inserting, so they still work when
        // the area is full.
        const bool inserts = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
                             (!e->text().isEmpty() && e->text().at(0).isPrint());
        const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (limit > 0 && inserts && !command && room() < 1) {
            e->accept(); // refused silently
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    // Qt brings drops and its own paste action here, past keyPressEvent, so the limit has to be
    // applied again.
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText() && !isReadOnly())
            insertLimited(source->text());
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        if (limit > 0 && e->commitString().size() > room()) {
            // The event is rebuilt with a shorter commit string but the same preedit text and
            // replacement range: with room for 2, a commit of 5 characters keeps the first 2.
            QInputMethodEvent cut(e->preeditString(), e->attributes());
            cut.setCommitString(e->commitString().left(room()), e->replacementStart(),
                                e->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            return;
        }
        QPlainTextEdit::inputMethodEvent(e);
    }
};
} // namespace

struct TextArea::AreaImpl {
    AreaWidget* edit = nullptr;
};

TextArea::TextArea() : Control("TextArea"), a_(std::make_unique<AreaImpl>()) {
    auto* edit = new AreaWidget;
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    a_->edit = edit;
    adopt(edit);
    // Qt delivers a scroll area's mouse events to its viewport, so watching the edit alone would
    // miss them.
    watchAlso(edit->viewport());
    detail::raiseOnce(edit, edit->viewport());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { raise(onTextChange); });
}

TextArea::~TextArea() = default;

std::string TextArea::Text() const {
    return a_->edit->toPlainText().toStdString();
}

void TextArea::setText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Setting the same text again would reset the cursor and the undo history and raise
    // onTextChange for nothing.
    if (t == a_->edit->toPlainText())
        return;
    a_->edit->setPlainText(t);
}

int TextArea::LimitText() const {
    return a_->edit->limit;
}

void TextArea::setLimitText(int limit) {
    // A lower limit does not shorten text already there; it only holds back what comes in later.
    a_->edit->limit = std::max(limit, 0);
}

bool TextArea::ReadOnly() const {
    return a_->edit->isReadOnly();
}

void TextArea::setReadOnly(bool on) {
    a_->edit->setReadOnly(on);
}

int TextArea::SelStart() const {
    return a_->edit->textCursor().selectionStart();
}

void TextArea::setSelStart(int position) {
    QTextCursor c = a_->edit->textCursor();
    // Moving the cursor without keeping the anchor drops the selection, so SelStart has to be set
    // before SelLength.
    c.setPosition(std::clamp(position, 0, int(a_->edit->toPlainText().size())));
    a_->edit->setTextCursor(c);
}

int TextArea::SelLength() const {
    const QTextCursor c = a_->edit->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextArea::setSelLength(int length) {
    QTextCursor c = a_->edit->textCursor();
    const int start = c.selectionStart();
    // The end stops at the end of the text: with 10 characters and a start of 7, a length of 5
    // selects 3.
    const int end = std::clamp(start + std::max(length, 0), 0, int(a_->edit->toPlainText().size()));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    a_->edit->setTextCursor(c);
}

std::string TextArea::SelText() const {
    return a_->edit->selectedPlainText().toStdString();
}

void TextArea::setSelText(const std::string& text) {
    a_->edit->insertLimited(QString::fromStdString(text));
}

} // namespace fw
