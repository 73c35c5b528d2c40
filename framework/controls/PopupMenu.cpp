/*
 * Keeps a list of text rows in a QComboBox, which holds both the rows and the chosen index;
 * nothing is cached beside it. Row numbers are checked here before they reach Qt. A change of the
 * chosen row comes back through currentIndexChanged, which refits the text and raises onChange
 * whether the user or code caused it.
 */
#include "framework/controls/PopupMenu.h"

#include "framework/core/Errors.h"
#include "framework/text/Strings.h"

#include <QComboBox>

namespace fw {

struct PopupMenu::PopupImpl {
    QComboBox* box = nullptr;
};

PopupMenu::PopupMenu() : PopupMenu("PopupMenu", false) {}

PopupMenu::PopupMenu(std::string kind, bool editable)
    : Control(std::move(kind)), p_(std::make_unique<PopupImpl>()) {
    auto* box = new QComboBox;
    box->setEditable(editable);
    box->setFocusPolicy(Qt::StrongFocus);
    p_->box = box;
    adopt(box);
    // The text shown is the chosen row's: fitted before the program hears of the change.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [this](int) {
        fitText();
        raise(onChange);
    });
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::checkRow(int row, const char* what) const {
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsError(std::string(what) + ": row " + std::to_string(row) +
                               " is outside the list of " + std::to_string(ListCount()) + " rows");
}

// Qt chooses the first row added to an empty box by itself, so this call can raise onChange.
void PopupMenu::AddRow(const std::string& text) {
    p_->box->addItem(QString::fromStdString(text));
}

void PopupMenu::InsertRow(int row, const std::string& text) {
    // Inserting allows one index more than the other calls: with 3 rows, row 3 appends, though
    // checkRow would refuse it.
    if (row < 0 || row > ListCount())
        checkRow(row, "InsertRow");
    p_->box->insertItem(row, QString::fromStdString(text));
}

void PopupMenu::RemoveRow(int row) {
    checkRow(row, "RemoveRow");
    p_->box->removeItem(row);
}

void PopupMenu::DeleteAllRows() {
    p_->box->clear();
}

int PopupMenu::ListCount() const {
    return p_->box->count();
}

std::string PopupMenu::List(int row) const {
    checkRow(row, "List");
    return p_->box->itemText(row).toStdString();
}

int PopupMenu::ListIndex() const {
    return p_->box->currentIndex();
}

void PopupMenu::setListIndex(int row) {
    if (row != -1)
        checkRow(row, "ListIndex");
    p_->box->setCurrentIndex(row);
}

std::string PopupMenu::Text() const {
    return p_->box->currentText().toStdString();
}

void PopupMenu::setText(const std::string& text) {
    // With rows Blue, Red and RED, the text "red" chooses row 1 and the search stops there.
    // onChange runs only if that row was not chosen already.
    for (int i = 0; i < ListCount(); ++i)
        if (EqualsNoCase(List(i), text)) {
            setListIndex(i);
            return;
        }
    setListIndex(-1);
}

Value PopupMenu::dumpValue() const {
    return std::int64_t(ListIndex());
}

std::vector<std::vector<std::string>> PopupMenu::dumpRows() const {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < ListCount(); ++i)
        rows.push_back({List(i)});
    return rows;
}

} // namespace fw
