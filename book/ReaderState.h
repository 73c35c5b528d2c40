#pragma once

// The state the book description leaves, by name, as the test driver's dump lists it: enough
// for a reader of the dump to see that the description was read.

#include "book/BookWindowView.h"

#include <string>
#include <utility>
#include <vector>

namespace book {

// ("ModGlobal.BookTitle", "Weather and Climate"), ("Pages.LastPage", "27"), ... in a fixed
// order; switches read "True" or "False".
std::vector<std::pair<std::string, std::string>> readerState(const BookWindowView& pages);

} // namespace book
