/*
 * Keeps one set of tables, built on the first call and shared by every caller.
 */
#include "book/BookWindowStandIns.h"

namespace book {

BookWindowStandIns& bookWindowStandIns() {
    static BookWindowStandIns standIns;
    return standIns;
}

} // namespace book
