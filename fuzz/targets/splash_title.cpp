// The splash window's pass over the book description's rows, in the plain form (MacRoman lines,
// "|" fields) and in the deciphered form (rows cut at every line end).

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/EncipheredDescription.h"
#include "book/TableCells.h"
#include "framework/text/Encodings.h"
#include "framework/text/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "startup/SplashTitle.h"

FUZZ_TARGET(splash_title) {
    fuzz::freshProgram();
    fuzz::withBoundedAllocations(input.size(), [&] {
        std::vector<book::DescriptionRow> plainRows;
        for (const auto& line : book::linesOf(std::string(input), fw::Encoding::MacRoman))
            plainRows.push_back(book::lineFields(line, "|"));
        app::applySplashTitleRows(plainRows);
        const std::vector<book::DescriptionRow> rows = book::rowsAtEveryLineEnd(input);
        FUZZ_CHECK(!rows.empty());
        for (const auto& row : rows)
            FUZZ_CHECK(!row.empty());
        app::applySplashTitleRows(rows);
    });
    (void)app::splashTitleTextSize(
        fw::Len(app::splashTitleText(ModGlobal::TitleID, ModGlobal::BookTitle)));
}
