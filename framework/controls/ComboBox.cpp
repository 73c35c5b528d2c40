/*
 * Implements a combo box whose entry text survives row changes. The four row methods run their
 * PopupMenu counterparts inside keepingText, which remembers text and index first and restores the
 * text last. The text accessors go straight to the line edit, so new text set by code or by typing
 * reaches onTextChange through the same signal.
 */
#include "framework/controls/ComboBox.h"

#include "framework/private/ContextualMenuView.h"
#include "framework/private/EventEcho.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace fw {

namespace {
QComboBox* comboOf(const Control* c) {
    return static_cast<QComboBox*>(c->widget());
}

} // namespace

ComboBox::ComboBox() : PopupMenu("ComboBox", true) {
    QComboBox* box = comboOf(this);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setCurrentIndex(-1);
    QLineEdit* edit = box->lineEdit();
    watchAlso(edit);
    detail::raiseOnce(box, edit);
    QObject::connect(edit, &QLineEdit::textChanged, box, [this] { raise(onTextChange); });
    detail::installContextualMenu(
        edit,
        {[this](MenuItem& base, int x, int y) { raise(onConstructContextualMenu, base, x, y); },
         [this](MenuItem& item) { raise(onContextualMenuAction, item); }, box});
}

template <class F> void ComboBox::keepingText(F&& change) {
    QComboBox* box = comboOf(this);
    const QString text = box->lineEdit()->text();
    const int index = box->currentIndex();
    {
        // The entry text and the chosen row are put back below; no Change for the shuffle.
        QSignalBlocker block(box);
        change();
        // A combo box that was empty may choose its first new row by itself, so -1 is set again. A
        // chosen row keeps whatever index the change gave it.
        if (index == -1)
            box->setCurrentIndex(-1);
    }
    // Written back only when it differs: setText drops the selection and moves the cursor to the
    // end.
    if (box->lineEdit()->text() != text) {
        QSignalBlocker block(box->lineEdit());
        box->lineEdit()->setText(text);
    }
}

void ComboBox::AddRow(const std::string& text) {
    keepingText([&] { PopupMenu::AddRow(text); });
}

void ComboBox::InsertRow(int row, const std::string& text) {
    keepingText([&] { PopupMenu::InsertRow(row, text); });
}

void ComboBox::RemoveRow(int row) {
    keepingText([&] { PopupMenu::RemoveRow(row); });
}

void ComboBox::DeleteAllRows() {
    keepingText([&] { PopupMenu::DeleteAllRows(); });
}

std::string ComboBox::Text() const {
    return comboOf(this)->lineEdit()->text().toStdString();
}

void ComboBox::setText(const std::string& text) {
    comboOf(this)->lineEdit()->setText(QString::fromStdString(text));
}

std::string ComboBox::SelText() const {
    return comboOf(this)->lineEdit()->selectedText().toStdString();
}

void ComboBox::setSelText(const std::string& text) {
    // Replaces the selection, or inserts at the cursor when nothing is selected.
    comboOf(this)->lineEdit()->insert(QString::fromStdString(text));
}

} // namespace fw
