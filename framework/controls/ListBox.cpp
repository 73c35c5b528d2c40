/*
 * Implements a list of rows and columns on a QTableView, with the data in a CellTable that
 * ListModel reads on demand. ListImpl is the shared state: model, delegate and view all point to
 * it and raise the control's events through it. Changes from code go to the table and are then
 * announced by the model; a user's click goes through ListView::press, and typed text returns
 * through the delegate to userEdit. Operations that move rows end the open editor first, because
 * the edited cell is remembered by row and column number.
 */
#include "framework/controls/ListBox.h"

#include "framework/core/Errors.h"
#include "framework/private/EventEcho.h"
#include "framework/private/KeyMap.h"
#include "framework/text/Strings.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <map>

namespace fw {

namespace {
// What a cell keeps beside its text (CellTable marks): its own type and its check mark.
constexpr int kTypeMask = 0x3;
// Bits 0 and 1 of a mark hold the cell's own type and bit 2 its check, so 0x5 is type value 1 with
// the check set.
constexpr int kChecked = 0x4;
// Columns a list lays out one by one, its header painting as it goes.
constexpr int kFewColumns = 32;

class ListModel;
class ListView;
class CellDelegate;
} // namespace

// State shared by the control, the model, the delegate and the view. It must outlive the view,
// whose destructor writes to it, and everything that needs the view has to test the pointer for
// null first.
struct ListBox::ListImpl {
    ListBox* owner = nullptr;
    CellTable table;
    int columns = 1;
    std::vector<std::string> headings;
    std::map<int, CellType> columnTypes;
    std::string widths;
    bool heading = false;
    bool sortAscending = true;
    int sortedColumn = -1;
    // The model outlives the view (the window deletes its widgets before its controls).
    std::unique_ptr<QAbstractTableModel> modelOwner;
    ListModel* model = nullptr;
    // Null once the window has deleted the view.
    ListView* view = nullptr;
    // The open editor and its cell.
    QPointer<QLineEdit> editor;
    int editRow = -1, editColumn = -1;
    // A click is being handled: editors asked for open after it.
    int clickDepth = 0;
    std::optional<std::pair<int, int>> pendingEdit;
    bool inLostFocus = false;

    explicit ListImpl(int cols) : table(cols), columns(std::max(cols, 1)) {}

    // Resolves the type a cell acts with: its own type wins, then the column's entry, then Normal.
    // A cell left at Default in a column set to CheckBox therefore acts as a check box.
    CellType typeOf(int row, int column) const {
        const auto own = CellType(table.mark(row, column) & kTypeMask);
        if (own != CellType::Default)
            return own;
        const auto it = columnTypes.find(column);
        return it == columnTypes.end() ? CellType::Normal : it->second;
    }
    void checkColumn(int column) const {
        if (column < 0)
            throw OutOfBoundsError("ListBox: column " + std::to_string(column) + " is negative");
    }

    // Events, raised through the owner (the exception boundary, no handlers while building).
    bool cellClick(int r, int c, int x, int y) {
        return owner->raise(owner->onCellClick, r, c, x, y);
    }
    void cellAction(int r, int c) { owner->raise(owner->onCellAction, r, c); }
    bool cellKeyDown(int r, int c, const std::string& key) {
        return owner->raise(owner->onCellKeyDown, r, c, key);
    }
    // The flag stops nesting: a handler that itself causes another editor to close gets no second
    // CellLostFocus while the first is still running.
    void cellLostFocus(int r, int c) {
        if (inLostFocus)
            return;
        inLostFocus = true;
        owner->raise(owner->onCellLostFocus, r, c);
        inLostFocus = false;
    }
    bool sortColumn(int c) { return owner->raise(owner->onSortColumn, c); }
    void doubleClick(int x, int y) { owner->raise(owner->onDoubleClick, x, y); }
    // Without a view no Change is raised, which keeps selection signals quiet while the widgets
    // are being torn down.
    void changed() {
        if (view)
            owner->raise(owner->onChange);
    }

    // The user's edit of a cell, from its editor.
    void userEdit(int row, int column, const std::string& text);
    void toggleCheck(int row, int column);
    void openEditor(int row, int column);
    void applyWidths();
    void endEditing();
};

namespace {

// Presents the CellTable to Qt without a copy of its own. Table changes made elsewhere must be
// followed by cellChanged, or wrapped in removing or resetting, or the view goes on showing old
// content.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(ListBox::ListImpl* d) : d_(d) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : d_->table.ListCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : d_->columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int r = index.row(), c = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(d_->table.Cell(r, c));
        // Only cells that act as check boxes answer this role; an empty result makes the view draw
        // no box.
        if (role == Qt::CheckStateRole && d_->typeOf(r, c) == ListBox::CellType::CheckBox)
            return (d_->table.mark(r, c) & kChecked) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section < int(d_->headings.size()) ? QString::fromStdString(d_->headings[section])
                                                  : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The view refuses to open an editor on a cell without this flag, so it has to agree with
        // the type test in openEditor.
        if (d_->typeOf(index.row(), index.column()) == ListBox::CellType::Editable)
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Code changes of the table, told to the view.
    void cellChanged(int row, int column) {
        // The table may be given a cell beyond the shown columns; it is stored, but there is
        // nothing to repaint.
        if (column < d_->columns) {
            const QModelIndex i = index(row, column);
            emit dataChanged(i, i);
        }
    }
    void rowsAdded(int first, int last) {
        beginInsertRows({}, first, last);
        endInsertRows();
    }
    // The table row is removed between the begin and end calls, as Qt requires: views and
    // selections adjust their stored indexes around that moment. The callback must not throw, or
    // the removal stays open.
    template <class F> void removing(int row, F&& f) {
        beginRemoveRows({}, row, row);
        f();
        endRemoveRows();
    }
    // For changes too broad to describe row by row. The view then drops its selection without a
    // selectionChanged signal, so no Change is raised for it.
    template <class F> void resetting(F&& f) {
        beginResetModel();
        f();
        endResetModel();
    }
    void headingsChanged() { emit headerDataChanged(Qt::Horizontal, 0, d_->columns - 1); }

private:
    ListBox::ListImpl* d_;
};

// Makes the line edit for a cell, offers its keys to the program and carries the result back. The
// editor and its cell are recorded in the shared state, where closeEditor clears them again.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(ListBox::ListImpl* d, QObject* parent) : QStyledItemDelegate(parent), d_(d) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        d_->editor = e;
        d_->editRow = index.row();
        d_->editColumn = index.column();
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        d_->userEdit(index.row(), index.column(),
                     static_cast<QLineEdit*>(editor)->text().toStdString());
    }

protected:
    // Offers each key to CellKeyDown before the editor sees it; a true result swallows the key.
    // Keys without a name in keyString skip the handler and go to the default processing, as do
    // accepted ones, which is where Qt handles keys such as Tab and Escape.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == d_->editor) {
            const std::string key = detail::keyString(*static_cast<QKeyEvent*>(event));
            if (!key.empty()) {
                // A guarded pointer, because the handler may close or delete this editor; it is
                // compared with the current one afterwards.
                QPointer<QLineEdit> editor = d_->editor;
                const bool drop = d_->cellKeyDown(d_->editRow, d_->editColumn, key);
                // The handler moved the editing elsewhere: this editor has had its key.
                if (drop || !editor || d_->editor != editor)
                    return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    ListBox::ListImpl* d_;
};

// Replaces the mouse handling of QTableView, so that the program's CellClick decides first whether
// a press selects, toggles or edits. Base press and release handling never run.
class ListView : public QTableView {
public:
    explicit ListView(ListBox::ListImpl* d) : d_(d) {}
    // The model and selection go after the view: they must not raise events then.
    ~ListView() override { d_->view = nullptr; }

    // Ends the open editing, keeping what was typed.
    void finishEditing() {
        // Order matters: commitData stores the text and may raise CellAction through userEdit,
        // then closeEditor removes the editor and raises CellLostFocus.
        if (QWidget* e = d_->editor) {
            commitData(e);
            closeEditor(e, QAbstractItemDelegate::NoHint);
        }
    }
    void layoutNow() { updateGeometries(); }
    QPoint toViewport(int x, int y) const { return viewport()->mapFrom(this, QPoint(x, y)); }

protected:
    void mousePressEvent(QMouseEvent* e) override { press(e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { press(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Moves with a button held are dropped, so dragging never extends or changes the
        // selection.
        if (e->buttons() == Qt::NoButton)
            QTableView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        // Cell and editor are read and cleared before the base call, since closing can move the
        // focus and come back here. A second call then finds no current editor, and CellLostFocus
        // is raised once, with the old cell. A handler that opens another editor also starts from
        // a clean record.
        const bool current = editor && editor == d_->editor;
        const int row = d_->editRow, column = d_->editColumn;
        if (current) {
            d_->editor = nullptr;
            d_->editRow = d_->editColumn = -1;
        }
        QPointer<ListView> self = this;
        QTableView::closeEditor(editor, hint);
        // The row may have been removed meanwhile; then there is no cell left to report.
        if (current && self && row < d_->table.ListCount())
            d_->cellLostFocus(row, column);
    }
    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        // Percentages and shared widths depend on the viewport width, so they are worked out again
        // after each resize.
        d_->applyWidths();
    }
    void changeEvent(QEvent* e) override {
        QTableView::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            fitRowHeight();
    }

public:
    // Rows as tall as the text needs.
    void fitRowHeight() { verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4); }

private:
    // Handles single and double clicks. CellClick gets the position inside the cell: a click at y
    // = 47 on a cell starting at 40 passes 7. If it returns true, selection, toggling and
    // automatic editing are skipped, but an edit requested by the handler still opens. DoubleClick
    // comes last, in coordinates of the whole view.
    void press(QMouseEvent* e, bool twice) {
        e->accept();
        const QPoint pos = e->position().toPoint();
        const QModelIndex index = indexAt(pos);
        QPointer<ListView> self = this;
        if (index.isValid() && e->button() == Qt::LeftButton) {
            const QRect cell = visualRect(index);
            const int row = index.row(), column = index.column();
            // While this count is above zero EditCell only records its request, so the editor
            // opens after the selection has settled.
            ++d_->clickDepth;
            const bool handled = d_->cellClick(row, column, pos.x() - cell.x(), pos.y() - cell.y());
            // The handler may have deleted the view, and with it this object, so no member may be
            // touched after that.
            if (!self)
                return;
            --d_->clickDepth;
            if (!handled && row < d_->table.ListCount()) {
                // The row was under the pointer: selecting it never scrolls the list, also when
                // CellClick has scrolled it elsewhere.
                const bool autoScrolling = hasAutoScroll();
                setAutoScroll(false);
                selectionModel()->setCurrentIndex(model()->index(row, column),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
                setAutoScroll(autoScrolling);
                // The second press of a double click does not toggle, as the first already did. An
                // edit the handler asked for takes precedence over the clicked cell.
                const ListBox::CellType type = d_->typeOf(row, column);
                if (type == ListBox::CellType::CheckBox && !twice)
                    d_->toggleCheck(row, column);
                else if (type == ListBox::CellType::Editable && !d_->pendingEdit)
                    d_->pendingEdit = std::pair{row, column};
            }
            if (auto edit = d_->pendingEdit) {
                // Cleared before opening, because openEditor ends the previous editing, whose
                // handlers may record a request of their own.
                d_->pendingEdit.reset();
                if (self && edit->first < d_->table.ListCount())
                    d_->openEditor(edit->first, edit->second);
            }
        }
        if (twice && self) {
            const QPoint p = viewport()->mapTo(this, pos);
            d_->doubleClick(p.x(), p.y());
        }
    }

    ListBox::ListImpl* d_;
};

} // namespace

// Stores what the user typed and then raises CellAction. Unchanged text raises nothing, and a row
// that no longer exists is ignored.
void ListBox::ListImpl::userEdit(int row, int column, const std::string& text) {
    if (row >= table.ListCount() || table.Cell(row, column) == text)
        return;
    table.setCell(row, column, text);
    model->cellChanged(row, column);
    cellAction(row, column);
}

void ListBox::ListImpl::toggleCheck(int row, int column) {
    // The exclusive or flips only the check bit: 0x5 becomes 0x1 and back, with the type left
    // alone. Unlike setCellCheck, this raises CellAction.
    table.setMark(row, column, table.mark(row, column) ^ kChecked);
    model->cellChanged(row, column);
    cellAction(row, column);
}

// Opens the editor on a shown, editable cell; other cells are ignored. If that cell is already
// being edited it only gets the focus back, so typed text and cursor stay. Otherwise the previous
// editing is finished first, since one editor at most is tracked.
void ListBox::ListImpl::openEditor(int row, int column) {
    if (column >= columns || typeOf(row, column) != CellType::Editable)
        return;
    const QModelIndex index = model->index(row, column);
    if (editor && editRow == row && editColumn == column) {
        editor->setFocus();
        return;
    }
    if (!view)
        return;
    view->finishEditing();
    view->scrollTo(index);
    view->edit(index);
}

void ListBox::ListImpl::endEditing() {
    if (view)
        view->finishEditing();
}

// Turns the stored width text into section sizes for the current viewport. It has to run again
// after a change of width text, column count or viewport size.
void ListBox::ListImpl::applyWidths() {
    if (!view)
        return;
    const std::vector<int> w = columnPixelWidths(widths, columns, view->viewport()->width());
    QHeaderView* header = view->horizontalHeader();
    // While the header paints, each resize counts every column's position again: a list of many
    // columns would take the square of their number. With the header's updates off a resize only
    // records the size, and the view lays the columns out once when it next repaints. (A list
    // of a few columns keeps its header as it is: no repaint more than it asked for.)
    const bool manyColumns = columns > kFewColumns;
    // The earlier state is remembered and restored, in case updates were already off.
    const bool updating = header->updatesEnabled();
    if (manyColumns)
        header->setUpdatesEnabled(false);
    for (int c = 0; c < columns; ++c) {
        // A width of 0 hides the column, and a later positive width shows it again.
        header->setSectionHidden(c, w[c] == 0);
        if (w[c] > 0)
            header->resizeSection(c, w[c]);
    }
    if (manyColumns)
        header->setUpdatesEnabled(updating);
}

// Works out one width per column from entries separated by commas: pixels, a percentage of the
// total, or "*" or nothing for a share of the rest. "50,20%,*" at a total of 200 gives 50, 40 and
// 110. Surplus entries are ignored and absent ones count as "*". Negative numbers become 0.
std::vector<int> ListBox::columnPixelWidths(const std::string& widthsText, int columns, int total) {
    columns = std::max(columns, 0);
    total = std::max(total, 0);
    std::vector<std::string> entries = Split(widthsText, ",");
    std::vector<std::optional<int>> given(columns);
    for (int c = 0; c < columns && c < int(entries.size()); ++c) {
        const std::string e = Trim(entries[c]);
        if (e.empty() || e == "*")
            continue;
        const double v = std::max(Val(e), 0.0);
        given[c] = e.back() == '%' ? int(std::floor(total * v / 100.0)) : int(v);
    }
    int used = 0, open = 0;
    for (const auto& g : given) {
        used += g.value_or(0);
        open += g ? 0 : 1;
    }
    // When the given widths already exceed the total nothing is left, so the open columns get 0
    // and applyWidths hides them.
    const int rest = std::max(total - used, 0);
    std::vector<int> widths(columns);
    int shared = 0;
    for (int c = 0, seen = 0; c < columns; ++c) {
        if (given[c]) {
            widths[c] = *given[c];
            continue;
        }
        ++seen;
        // The last open column takes the rounding remainder: three of them sharing 100 get 33, 33
        // and 34. The division is reached only with at least one open column.
        widths[c] = seen == open ? rest - shared : rest / open;
        shared += widths[c];
    }
    // Every width given: the last shown column still reaches the right edge.
    if (open == 0)
        for (int c = columns - 1; c >= 0; --c)
            if (widths[c] > 0) {
                // Columns of width 0 are passed over: "50,0" at a total of 100 gives 100 and 0.
                widths[c] += rest;
                break;
            }
    return widths;
}

// ----- ListBox

ListBox::ListBox(int columns) : Control("ListBox"), l_(std::make_unique<ListImpl>(columns)) {
    l_->owner = this;
    auto* view = new ListView(l_.get());
    l_->view = view;
    l_->model = new ListModel(l_.get());
    // The model is owned here and not by the view, as setModel takes no ownership; the delegate
    // below is a child of the view and goes with it.
    l_->modelOwner.reset(l_->model);
    view->setModel(l_->model);
    view->setItemDelegate(new CellDelegate(l_.get(), view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt starts no editing by itself; editors open only through openEditor.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->verticalHeader()->hide();
    view->fitRowHeight();
    QHeaderView* header = view->horizontalHeader();
    header->hide();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    adopt(view);
    watchAlso(view->viewport());
    detail::raiseOnce(view, view->viewport());
    // A true result from SortColumn means the program did the sorting. Otherwise a click on the
    // sorted column reverses the order and another column starts ascending: clicks on 2, 2, 0 sort
    // ascending, descending, ascending. Editing ends first because its row may move.
    QObject::connect(header, &QHeaderView::sectionClicked, view, [this](int column) {
        if (l_->sortColumn(column))
            return;
        l_->sortAscending = column == l_->sortedColumn ? !l_->sortAscending : true;
        l_->sortedColumn = column;
        l_->endEditing();
        l_->model->resetting([&] { l_->table.sortBy(column, l_->sortAscending); });
    });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the wrong one.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [this] { l_->changed(); });
    l_->applyWidths();
}

ListBox::~ListBox() {
    // The view's destructor clears the pointer, so a view the window deleted earlier is null here
    // and the delete does nothing.
    delete l_->view; // it must not outlive what it shows
}

int ListBox::ColumnCount() const {
    return l_->columns;
}

void ListBox::setColumnCount(int columns) {
    columns = std::max(columns, 1);
    if (columns == l_->columns)
        return;
    l_->endEditing();
    // Both counts change inside one reset, so the view never asks for columns while they disagree.
    l_->model->resetting([&] {
        l_->columns = columns;
        l_->table.setColumnCount(columns);
    });
    l_->applyWidths();
}

int ListBox::ListCount() const {
    return l_->table.ListCount();
}

int ListBox::LastIndex() const {
    return l_->table.LastIndex();
}

void ListBox::AddRow(const std::string& first) {
    AddRow(std::vector<std::string>{first});
}

void ListBox::AddRow(const std::vector<std::string>& cells) {
    AddRow(std::vector<std::string>(cells));
}

void ListBox::AddRow(std::vector<std::string>&& cells) {
    l_->table.AddRow(std::move(cells));
    l_->model->rowsAdded(ListCount() - 1, ListCount() - 1);
}

void ListBox::appendRow(std::span<const std::string_view> cells) {
    l_->table.appendRow(cells);
    l_->model->rowsAdded(ListCount() - 1, ListCount() - 1);
}

void ListBox::appendLineRow(std::string_view line, std::span<const std::string_view> cells) {
    l_->table.appendLineRow(line, cells);
    l_->model->rowsAdded(ListCount() - 1, ListCount() - 1);
}

void ListBox::AddRows(const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty())
        return;
    // The whole batch is announced once: with 5 rows present, adding 3 reports rows 5 to 7. An
    // empty entry still makes a row, with one empty text.
    const int first = ListCount();
    for (const auto& cells : rows) {
        if (cells.empty())
            l_->table.AddRow(std::string());
        else
            l_->table.AddRow(cells);
    }
    l_->model->rowsAdded(first, ListCount() - 1);
}

void ListBox::InsertRow(int row, const std::string& first) {
    if (row < ListCount())
        l_->endEditing(); // the edited cell's row would move
    l_->table.InsertRow(row, first);
    l_->model->rowsAdded(row, row);
}

void ListBox::RemoveRow(int row) {
    // This comes before the removal is announced, since an exception between begin and end would
    // leave the model half changed.
    l_->table.Cell(row, 0); // checks the row
    l_->endEditing();       // the edited cell's row would move or go
    l_->model->removing(row, [&] { l_->table.RemoveRow(row); });
}

void ListBox::DeleteAllRows() {
    l_->endEditing();
    l_->model->resetting([&] { l_->table.DeleteAllRows(); });
}

std::string ListBox::Cell(int row, int column) const {
    return l_->table.Cell(row, column);
}

void ListBox::reserveRows(int rows, std::size_t textBytes) {
    l_->table.reserveRows(rows, textBytes);
}

std::string_view ListBox::cellText(int row, int column) const {
    return l_->table.cellText(row, column);
}

int ListBox::CellCount(int row) const {
    return l_->table.CellCount(row);
}

void ListBox::setCell(int row, int column, const std::string& text) {
    l_->table.setCell(row, column, text);
    l_->model->cellChanged(row, column);
}

int ListBox::ListIndex() const {
    if (!l_->view)
        return -1;
    // Reads the selection and not Qt's current index, which can stay on a row after
    // clearSelection.
    const QModelIndexList rows = l_->view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setListIndex(int row) {
    if (!l_->view)
        return;
    QItemSelectionModel* sel = l_->view->selectionModel();
    if (row == -1) {
        sel->clearSelection();
        return;
    }
    l_->table.Cell(row, 0); // checks the row
    sel->setCurrentIndex(l_->model->index(row, 0),
                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBox::Selected(int row) const {
    l_->table.Cell(row, 0);
    return l_->view && l_->view->selectionModel()->isRowSelected(row, {});
}

// Selecting replaces the previous row, as only one can be selected; deselecting a row that is not
// selected leaves the selection as it is.
void ListBox::setSelected(int row, bool on) {
    if (on)
        setListIndex(row);
    else if (Selected(row))
        setListIndex(-1);
}

int ListBox::ScrollPosition() const {
    return l_->view ? l_->view->verticalScrollBar()->value() : 0;
}

void ListBox::setScrollPosition(int row) {
    if (!l_->view)
        return;
    // The scroll bar's range may lag behind rows just added, and setValue would cut the position
    // to the old range. Scrolling goes by item, so the value is a row number.
    l_->view->layoutNow();
    l_->view->verticalScrollBar()->setValue(std::max(row, 0));
}

bool ListBox::HasHeading() const {
    return l_->heading;
}

void ListBox::setHasHeading(bool on) {
    l_->heading = on;
    if (l_->view)
        l_->view->horizontalHeader()->setVisible(on);
    l_->applyWidths();
}

std::string ListBox::Heading(int column) const {
    return column >= 0 && column < int(l_->headings.size()) ? l_->headings[column] : std::string();
}

void ListBox::setHeading(int column, const std::string& text) {
    if (column < 0 || column >= l_->columns)
        return;
    // The list of headings grows only as far as needed, with empty texts in the gap: setting
    // column 3 first creates entries 0 to 3.
    if (column >= int(l_->headings.size()))
        l_->headings.resize(column + 1);
    l_->headings[column] = text;
    l_->model->headingsChanged();
}

std::string ListBox::ColumnWidths() const {
    return l_->widths;
}

void ListBox::setColumnWidths(const std::string& widthsText) {
    l_->widths = widthsText;
    l_->applyWidths();
}

ListBox::CellType ListBox::ColumnType(int column) const {
    const auto it = l_->columnTypes.find(column);
    return it == l_->columnTypes.end() ? CellType::Default : it->second;
}

// Only a negative column is refused; a type may be set before its column exists. The reset makes
// the view read the whole column again.
void ListBox::setColumnType(int column, CellType type) {
    l_->checkColumn(column);
    l_->model->resetting([&] { l_->columnTypes[column] = type; });
}

ListBox::CellType ListBox::CellTypeOf(int row, int column) const {
    return CellType(l_->table.mark(row, column) & kTypeMask);
}

void ListBox::setCellType(int row, int column, CellType type) {
    const int mark = l_->table.mark(row, column);
    // Replaces the type bits and keeps the check: mark 0x6 with type value 1 becomes 0x5.
    l_->table.setMark(row, column, (mark & ~kTypeMask) | int(type));
    l_->model->cellChanged(row, column);
}

ListBox::CellType ListBox::actingCellType(int row, int column) const {
    return l_->typeOf(row, column);
}

bool ListBox::CellCheck(int row, int column) const {
    return l_->table.mark(row, column) & kChecked;
}

void ListBox::setCellCheck(int row, int column, bool on) {
    const int mark = l_->table.mark(row, column);
    l_->table.setMark(row, column, on ? (mark | kChecked) : (mark & ~kChecked));
    l_->model->cellChanged(row, column);
}

// Checks the cell at once, even during a click, so a bad position fails in the caller and not
// later when the editor opens.
void ListBox::EditCell(int row, int column) {
    l_->table.Cell(row, column); // checks the cell
    if (l_->clickDepth > 0) {
        l_->pendingEdit = std::pair{row, column};
        return;
    }
    l_->openEditor(row, column);
}

bool ListBox::isEditing() const {
    return l_->editor != nullptr;
}

void ListBox::EndEditing() {
    l_->endEditing();
}

std::pair<int, int> ListBox::editedCell() const {
    return l_->editor ? std::pair{l_->editRow, l_->editColumn} : std::pair{-1, -1};
}

std::string ListBox::editorText() const {
    return l_->editor ? l_->editor->text().toStdString() : std::string();
}

int ListBox::RowFromXY(int x, int y) const {
    if (!l_->view)
        return -1;
    // The point is relative to the control, while rowAt counts from the viewport, below any
    // heading: if that starts 20 pixels down, y = 30 is looked up as 10. No row there gives -1.
    return l_->view->rowAt(l_->view->toViewport(x, y).y());
}

int ListBox::ColumnFromXY(int x, int y) const {
    if (!l_->view)
        return -1;
    return l_->view->columnAt(l_->view->toViewport(x, y).x());
}

// Scrolls the cell into view and returns its centre relative to the control. Cells out of range,
// in a hidden column or without a visible size give nullopt. The layout is brought up to date
// first, so that scrolling and the rectangle reflect recent changes.
std::optional<Point> ListBox::showCell(int row, int column) {
    ListView* view = l_->view;
    if (!view || row < 0 || row >= ListCount() || column < 0 || column >= l_->columns ||
        view->horizontalHeader()->isSectionHidden(column))
        return std::nullopt;
    view->layoutNow();
    const QModelIndex index = l_->model->index(row, column);
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    if (cell.isEmpty())
        return std::nullopt;
    const QPoint centre = view->viewport()->mapTo(view, cell.center());
    return Point{centre.x(), centre.y()};
}

QWidget* ListBox::editorWidget() const {
    return l_->editor;
}

std::vector<std::vector<std::string>> ListBox::dumpRows() const {
    return l_->table.allRows();
}

} // namespace fw
