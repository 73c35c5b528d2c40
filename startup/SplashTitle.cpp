/*
 * Sorts the rows of the book description into the title fields of ModGlobal, and picks the splash
 * title's text and type size from values the caller passes in.
 */
#include "startup/SplashTitle.h"

#include "app/ModGlobal.h"

#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"

namespace app {

int splashTitleTextSize(int titleLength) {
    // Each bound belongs to the larger size: 12 characters give 32, 13 give 22, and 49 or more
    // give 8.
    if (titleLength <= 12)
        return 32;
    if (titleLength <= 24)
        return 22;
    if (titleLength <= 32)
        return 20;
    if (titleLength <= 48)
        return 14;
    return 8;
}

std::string splashTitleText(const std::string& titleID, const std::string& bookTitle) {
    return bookTitle.empty() ? titleID : bookTitle;
}

namespace {

// Starts at column 1 because column 0 holds the key. The text is appended, so cells "A", "", "B"
// add two lines after those of earlier rows.
void joinCells(std::string& target, const book::DescriptionRow& row) {
    for (size_t column = 1; column <= 7 && column < row.size(); ++column) {
        if (!row[column].empty())
            target += row[column] + fw::EndOfLine();
    }
}

} // namespace

void applySplashTitleRows(const std::vector<book::DescriptionRow>& rows) {
    for (const auto& row : rows) {
        if (row.empty())
            continue;
        const std::string key = fw::Uppercase(row[0]);
        // A row with only its key yields an empty value, so a lone "TITLE" clears BookTitle and
        // the splash falls back to TitleID.
        const std::string cell1 = row.size() > 1 ? row[1] : std::string();
        if (key == "TITLE")
            ModGlobal::BookTitle = cell1;
        else if (key == "TITLEID")
            ModGlobal::TitleID = cell1;
        else if (key == "TITLEINFO")
            joinCells(ModGlobal::TitleInfo, row);
        else if (key == "COPYRIGHTS")
            joinCells(ModGlobal::Copyrights, row);
        else if (key == "CREDITS")
            joinCells(ModGlobal::Credits, row);
    }
}

} // namespace app
