/*
 * Creates one shared instance on first call and returns it by reference.
 */
#include "book/PageDisplayStandIns.h"

namespace book {

PageDisplayStandIns& pageDisplayStandIns() {
    static PageDisplayStandIns standIns;
    return standIns;
}

} // namespace book
