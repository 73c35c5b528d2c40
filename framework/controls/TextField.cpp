/*
 * Wraps a one-line Qt edit whose user input passes through a validator holding the length limit
 * and the mask. User edits reach onTextChange through the textEdited signal, while setText raises
 * it itself. The accessors that use the line edit check widget() first: without one, getters
 * return an empty value and setters do nothing. Replacing the selection goes through setText, so
 * it raises the same event and is not validated.
 */
#include "framework/controls/TextField.h"

#include "framework/private/ContextualMenuView.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QValidator>

namespace fw {

namespace {

// Typing and pasting only: QLineEdit does not validate setText, so texts the program sets are
// never cut.
class FieldValidator : public QValidator {
public:
    int limit = 0;
    QRegularExpression mask;

    State validate(QString& input, int&) const override {
        // With a limit of 3, three UTF-16 units pass and a fourth is refused.
        if (limit > 0 && input.size() > limit)
            return Invalid;
        // Partial input needs no Intermediate state, because the mask pattern itself matches every
        // prefix.
        if (mask.pattern().isEmpty() || mask.match(input).hasMatch())
            return Acceptable;
        return Invalid;
    }
};

// A pattern that accepts every prefix of the mask: "##" -> ^(?:\d(?:\d)?)?$
QString maskPattern(const std::string& mask) {
    QString pattern;
    for (char ch : mask) {
        const QString one =
            ch == '#' ? QStringLiteral("\\d") : QRegularExpression::escape(QString(QChar(ch)));
        // Each group stays open so that the next one nests inside it: a character can match only
        // after all those before it. "#-" accepts "", "4" and "4-", but not "-".
        pattern += "(?:" + one;
    }
    for (std::size_t i = 0; i < mask.size(); ++i)
        pattern += ")?";
    return "^" + pattern + "$";
}

} // namespace

struct TextField::FieldImpl {
    QLineEdit* edit = nullptr;
    FieldValidator* validator = nullptr;
    std::string mask;
};

TextField::TextField() : Control("TextField"), f_(std::make_unique<FieldImpl>()) {
    f_->edit = new QLineEdit;
    f_->validator = new FieldValidator;
    // setValidator takes no ownership; as a child, the validator is deleted with the edit.
    f_->validator->setParent(f_->edit);
    f_->edit->setValidator(f_->validator);
    // textEdited is not emitted for setText, so a change by code is not raised twice.
    QObject::connect(f_->edit, &QLineEdit::textEdited, [this] { raise(onTextChange); });
    adopt(f_->edit);
    detail::installContextualMenu(
        f_->edit,
        {[this](MenuItem& base, int x, int y) { raise(onConstructContextualMenu, base, x, y); },
         [this](MenuItem& item) { raise(onContextualMenuAction, item); }, f_->edit});
}

TextField::~TextField() = default;

std::string TextField::Text() const {
    return widget() ? f_->edit->text().toStdString() : std::string();
}

void TextField::setText(const std::string& text) {
    if (!widget())
        return;
    {
        // The block ends with this scope, so the edit's signals work again before the handler
        // runs.
        const QSignalBlocker quiet(f_->edit);
        f_->edit->setText(QString::fromStdString(text));
    }
    raise(onTextChange);
}

int TextField::LimitText() const {
    return f_->validator->limit;
}

void TextField::setLimitText(int limit) {
    f_->validator->limit = std::max(limit, 0);
}

const std::string& TextField::Mask() const {
    return f_->mask;
}

void TextField::setMask(const std::string& mask) {
    f_->mask = mask;
    // A default expression has an empty pattern, which validate() takes as no mask.
    f_->validator->mask =
        mask.empty() ? QRegularExpression() : QRegularExpression(maskPattern(mask));
}

void TextField::setPassword(bool on) {
    if (widget())
        f_->edit->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setReadOnly(bool on) {
    if (widget())
        f_->edit->setReadOnly(on);
}

bool TextField::ReadOnly() const {
    return widget() && f_->edit->isReadOnly();
}

void TextField::setBorder(bool on) {
    if (widget())
        f_->edit->setFrame(on);
}

void TextField::setAlignment(int align) {
    if (widget())
        f_->edit->setAlignment(align == 1   ? Qt::AlignHCenter
                               : align == 2 ? Qt::AlignRight
                                            : Qt::AlignLeft);
}

int TextField::SelStart() const {
    if (!widget())
        return 0;
    // selectionStart() is -1 when nothing is selected, hence the cursor position.
    return f_->edit->hasSelectedText() ? f_->edit->selectionStart() : f_->edit->cursorPosition();
}

void TextField::setSelStart(int position) {
    // Moving the cursor drops the selection, so set the start before the length.
    if (widget())
        f_->edit->setCursorPosition(std::clamp(position, 0, int(f_->edit->text().size())));
}

int TextField::SelLength() const {
    return widget() ? int(f_->edit->selectedText().size()) : 0;
}

void TextField::setSelLength(int length) {
    if (widget())
        f_->edit->setSelection(SelStart(), std::max(length, 0));
}

std::string TextField::SelText() const {
    return widget() ? f_->edit->selectedText().toStdString() : std::string();
}

void TextField::setSelText(const std::string& text) {
    if (!widget())
        return;
    QString all = f_->edit->text();
    // Read before setText, which clears the selection and moves the cursor.
    const int start = SelStart();
    all.replace(start, SelLength(), QString::fromStdString(text));
    setText(all.toStdString());
    // Counted in UTF-16 units, not UTF-8 bytes: "é" inserted at 2 puts the cursor at 3, not 4.
    f_->edit->setCursorPosition(start + int(QString::fromStdString(text).size()));
}

} // namespace fw
