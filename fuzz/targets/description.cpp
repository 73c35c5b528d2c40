// The book description in one of its two forms, through the first pass, the keyword pass over
// every row (settings, chapter table, book menus) and the completing steps.

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/BookDescription.h"
#include "framework/ui/Menu.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <array>

namespace {

// Chapter sub-items are made once per chapter item, from the cells of its row.
int chapterSubItems() {
    std::array<fw::MenuItem*, 23> chapters{};
    MyMenu::arrayItems("mnuChap", 0, chapters);
    int items = 0;
    for (const fw::MenuItem* item : chapters) {
        if (item)
            items += item->Count();
    }
    return items;
}

} // namespace

// An input of even length is read as the plain description, one of odd length as the deciphered
// text of the enciphered one: each input is read once, and both forms see every kind of text.
FUZZ_TARGET(description) {
    const auto form =
        input.size() % 2 == 0 ? book::DescriptionForm::Plain : book::DescriptionForm::Enciphered;
    fuzz::freshProgram();
    fuzz::BookTables tables;
    fuzz::withBoundedAllocations(input.size(),
                                 [&] { book::applyDescription(tables.reading, input, form); });
    FUZZ_CHECK(tables.state.LastPage >= 0 && tables.state.FMPages >= 0);
    FUZZ_CHECK(static_cast<size_t>(chapterSubItems()) <= input.size());
    FUZZ_CHECK(tables.reading.windowTitle.has_value());
}
