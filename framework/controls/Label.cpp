/*
 * Maps the text, wrapping, alignment and fill of a static text onto a QLabel. Calls that touch the
 * widget check it first, so without one the text reads as empty and setters keep only their own
 * fields. Changes of text or wrapping end in fitText, since both alter the room needed.
 */
#include "framework/controls/Label.h"

#include <QLabel>

namespace fw {

namespace {
QLabel* label(const Control* c) {
    return static_cast<QLabel*>(c->widget());
}
} // namespace

Label::Label() : Control("Label") {
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAutoFillBackground(false);
    adopt(l);
}

std::string Label::Text() const {
    return label(this) ? label(this)->text().toStdString() : std::string();
}

void Label::setText(const std::string& text) {
    if (label(this))
        label(this)->setText(QString::fromStdString(text));
    fitText();
}

void Label::setMultiline(bool on) {
    if (label(this))
        label(this)->setWordWrap(on);
    fitText();
}

bool Label::Multiline() const {
    return label(this) && label(this)->wordWrap();
}

// Keeps the number as given; a value other than kCenter or kRight is shown as left.
void Label::setAlignment(int align) {
    align_ = align;
    const Qt::Alignment h = align == kCenter  ? Qt::AlignHCenter
                            : align == kRight ? Qt::AlignRight
                                              : Qt::AlignLeft;
    if (label(this))
        label(this)->setAlignment(h | Qt::AlignTop);
}

int Label::Alignment() const {
    return align_;
}

void Label::setTransparent(bool on) {
    transparent_ = on;
    // The fill is the inverse of the flag: transparent means no background is painted.
    if (label(this))
        label(this)->setAutoFillBackground(!on);
}

bool Label::Transparent() const {
    return transparent_;
}

} // namespace fw
