/*
 * Gives the state registry a getter for the book's opening page, which reads the global afresh at
 * each call.
 */
#include "book/ReaderState.h"

#include "app/ModGlobal.h"
#include "framework/StateRegistry.h"

namespace book {

void registerReaderState() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    fw::registerState("Pages.OpenToPage",
                      []() -> fw::Value { return std::int64_t{ModGlobal::OpenToPage}; });
}

} // namespace book
