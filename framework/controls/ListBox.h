#pragma once

// A visible list with columns: rows of text cells (stored as CellTable stores them, so cells
// past ColumnCount, such as a hidden cell 7, can be set and read), an optional heading row,
// column widths in percent, check-box and editable cells, single-row selection, no grid.
//
// A press goes first to MouseDown (true claims it: nothing else happens), then to CellClick
// (true: no selection and no check-box toggle), then the list selects the row, toggles a
// check-box cell (raising CellAction) and opens an editable cell's editor. CellAction reports
// the user's edits only, never code writes. While a cell is edited, CellKeyDown sees each key
// first (with the stored value still in the cell; true drops the key); CellLostFocus runs when
// the editing ends, never re-entered from inside itself. A heading click asks SortColumn (true:
// no sorting). MouseWheel true keeps the list from scrolling. Wraps a QTableView over an own
// model.

#include "framework/controls/CellTable.h"
#include "framework/ui/Control.h"

#include <optional>
#include <utility>

namespace fw {

class ListBox : public Control {
public:
    enum class CellType { Default = 0, Normal = 1, CheckBox = 2, Editable = 3 };

    explicit ListBox(int columns = 1);
    ~ListBox() override;

    // The visible columns (cells past them are kept, not shown).
    int ColumnCount() const;
    void setColumnCount(int columns);
    int ListCount() const;
    // The row added or inserted last, -1 when there is none or it was removed.
    int LastIndex() const;
    void AddRow(const std::string& first);
    void AddRow(const std::vector<std::string>& cells);
    void AddRow(std::vector<std::string>&& cells);
    // The same from texts held elsewhere (copied).
    void appendRow(std::span<const std::string_view> cells);
    // The same from the fields of one line held elsewhere (views into `line`, copied).
    void appendLineRow(std::string_view line, std::span<const std::string_view> cells);
    // Makes room for that many rows in all and that many more bytes of text (no row is added).
    void reserveRows(int rows, std::size_t textBytes = 0);
    // Rows at the end in one step (a long result list goes in at once); each row's cells as
    // AddRow takes them (an empty row adds a row of empty cells).
    void AddRows(const std::vector<std::vector<std::string>>& rows);
    void InsertRow(int row, const std::string& first);
    void RemoveRow(int row);
    void DeleteAllRows();
    // A row outside the list is an OutOfBoundsError; never-filled cells read "".
    std::string Cell(int row, int column) const;
    // The cell's text without a copy, valid until the list changes.
    std::string_view cellText(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    // How many cells the row holds: from there on its cells read "".
    int CellCount(int row) const;
    std::string List(int row) const { return Cell(row, 0); }

    // The selected row, -1 for none.
    int ListIndex() const;
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool on);
    // The first row shown at the top.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    bool HasHeading() const;
    void setHasHeading(bool on);
    // A heading past the visible columns is ignored.
    std::string Heading(int column) const;
    void setHeading(int column, const std::string& text);

    // Comma-separated widths: "25%" a share of the list's width, "40" pixels, "0" hides the
    // column, "" or "*" an equal share of what is left. The last column takes the rest.
    std::string ColumnWidths() const;
    void setColumnWidths(const std::string& widthsText);
    static std::vector<int> columnPixelWidths(const std::string& widthsText, int columns,
                                              int total);

    // A cell's own type wins over its column's; Default everywhere means Normal.
    CellType ColumnType(int column) const;
    void setColumnType(int column, CellType type);
    CellType CellTypeOf(int row, int column) const;
    void setCellType(int row, int column, CellType type);
    // The type the cell acts by: its own, else its column's, else Normal.
    CellType actingCellType(int row, int column) const;
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool on);
    // Opens the editor of an editable cell (another cell's editing ends first). Asked from
    // inside CellClick, the editor opens once the click has selected the row.
    void EditCell(int row, int column);
    bool isEditing() const;
    // Ends the open editing, keeping what was typed (CellAction for a changed value, then
    // CellLostFocus); nothing when no cell is edited.
    void EndEditing();
    // The row and column of the edited cell, {-1, -1} when none is.
    std::pair<int, int> editedCell() const;
    // The edited cell's editor text (its stored value changes when the editing ends).
    std::string editorText() const;

    // Row and column under a point in control coordinates, -1 for none.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;
    // Scrolls the cell into view and returns its centre in control coordinates; none when the
    // row or the column is not shown (outside the list, past ColumnCount, a hidden column).
    std::optional<Point> showCell(int row, int column);
    // The open editor (null when no cell is edited); for the layer only.
    QWidget* editorWidget() const;

    // x, y relative to the cell.
    std::function<bool(int row, int column, int x, int y)> onCellClick;
    std::function<void(int row, int column)> onCellAction;
    std::function<bool(int row, int column, const std::string& key)> onCellKeyDown;
    std::function<void(int row, int column)> onCellLostFocus;
    std::function<bool(int column)> onSortColumn;
    // x, y in control coordinates (RowFromXY finds the row).
    std::function<void(int x, int y)> onDoubleClick;
    // The selection changed, by the user or by code.
    std::function<void()> onChange;

    fw::Value dumpValue() const override { return std::int64_t(ListIndex()); }
    std::vector<std::vector<std::string>> dumpRows() const override;

    struct ListImpl;

private:
    std::unique_ptr<ListImpl> l_;
};

} // namespace fw
