#pragma once

// The glossary ("defs.dat": "|"-separated fields, the term in field 2, its definition in field 3,
// page references in field 4) and the chapter key-term lists ("ch0K" or "chK" + "terms.dat": one
// term a line, split over three lists of 55 lines each).

#include "book/BookFiles.h"
#include "book/TableCells.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// Pages.LoadKeyTerms: empties the glossary table and fills it from "defs.dat" (MacRoman, one row
// a line, an empty file giving one empty row). Row cells: 0 term, 1 definition, 2 pages; fields
// past the fourth are not kept.
void loadDefinitions(TableCells& lbDefs, const std::optional<fw::FolderItem>& defsFile);
// The same on the bytes of "defs.dat" as they are.
void readDefinitions(TableCells& lbDefs, std::string_view bytes);

// A chapter item of the Contents menu as the chapter scan reads it.
struct ChapterItem {
    bool visible = false;
    std::string tag; // printed number of the chapter's first page
};

// The number of chapter items the Contents menu has (items 1 to 22).
inline constexpr int kChapterItems = 22;

// The chapter whose key terms a page shows: the last visible chapter item i (1 up to
// lastRealChapter, at most the items that exist) whose first page Val(tag) + fmPages lies
// strictly before curPage; 0 when there is none. `items[i]` is chapter item i (items[0] unused).
int keyTermChapter(const std::vector<ChapterItem>& items, int fmPages, int curPage,
                   int lastRealChapter);

// "ch07terms.dat", "ch12terms.dat" (at least two digits).
std::string keyTermFileName(int chapter);

// Pages.LoadChapterKeyTermList's filling: empties the three lists and puts lines 1-55, 56-110
// and 111-165 of the file (MacRoman) into lists 0, 1 and 2; later lines are dropped. A missing
// file leaves the lists empty.
void loadChapterKeyTerms(const std::array<TableCells*, 3>& lists,
                         const std::optional<fw::FolderItem>& termsFile);
// The same on the bytes of a key-term file as they are.
void readChapterKeyTerms(const std::array<TableCells*, 3>& lists, std::string_view bytes);

// The term a key-term line looks up: the text before its first ",", not trimmed.
std::string keyTermOf(const std::string& line);

// The first of `rows` glossary rows whose term (`termOf(row)`) equals `term`, ignoring case; -1
// when none does.
int rowOfTerm(int rows, const std::function<std::string_view(int)>& termOf, std::string_view term);

// The definition of a term in the glossary table (first row whose term equals it, ignoring
// case); "" when none does.
std::string definitionOf(const TableCells& lbDefs, const std::string& term);

// What a click on row `row` of a key-term list shows: the term before the row's first "," with its
// glossary definition; nothing when the row does not exist or the term is blank.
struct KeyTermDefinition {
    std::string term;
    std::string definition;
};
std::optional<KeyTermDefinition> keyTermClicked(const TableCells& list, int row,
                                                const TableCells& lbDefs);

// A press at `y` in a key-term list whose top is `listTop` falls under the button bar (and is
// swallowed) when it lies above the bar's bottom edge.
bool keyTermPressUnderBar(int listTop, int y, int buttonbarBottom);

} // namespace book
