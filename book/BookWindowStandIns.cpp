#include "book/BookWindowStandIns.h"

#include <iostream>

namespace book {

BookWindowStandIns& bookWindowStandIns() {
    static BookWindowStandIns standIns = [] {
        BookWindowStandIns s;
        s.showMessage = [](const std::string& text, const std::string& title) {
            std::cerr << (title.empty() ? "" : title + ": ") << text << '\n';
        };
        return s;
    }();
    return standIns;
}

} // namespace book
