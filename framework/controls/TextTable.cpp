#include "framework/controls/TextTable.h"

namespace fw {

TextTable::TextTable(int columns) : Control("TextTable"), table_(columns) {
    // No widget: the table is never seen, so it never shows.
    Control::setVisible(false);
}

} // namespace fw
