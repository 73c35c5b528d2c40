#pragma once

// What the fuzz targets share: the program's state made fresh for each input, the book window's
// tables for the readers, a bound on what one input may make the parser allocate, and a way to
// cut one input into several arguments.

#include "book/BookReading.h"
#include "book/TableCells.h"
#include "framework/controls/CellTable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Rounds of the password cipher while fuzzing: enough to run the key derivation, cheap enough that
// an input costs microseconds. Blocks asking for more are refused as damaged.
inline constexpr int kFuzzCipherRounds = 2;

// The password the cipher target deciphers with.
inline constexpr const char* kFuzzPassword = "QuillAndLatch";

// The global module back to its defaults, the menu bar as start-up builds it, no message shown,
// the application folder an empty folder private to the process and the book folder named
// "Book": every input starts from the same state, so a finding replays alone.
void freshProgram();

// The book window's three hidden tables and the reading state the readers work on.
struct BookTables {
    fw::CellTable titles, dat, vidInfo;
    book::TableCellsOf<fw::CellTable> titleCells{titles}, datCells{dat}, vidInfoCells{vidInfo};
    book::ReadingState state;
    book::BookReading reading{titleCells, datCells, vidInfoCells, state};
};

// Runs `parse` and checks that no allocation it made while it ran took memory beyond a bound
// set by the input's length (a size read from the input and trusted shows up here). Only the
// fuzz build, whose allocator reports every allocation, measures; elsewhere `parse` just runs.
void withBoundedAllocations(std::size_t inputLength, const std::function<void()>& parse);

// The input cut at the first `count - 1` occurrences of `separator`: always `count` parts, the
// last ones empty when the input has fewer separators.
std::vector<std::string_view> cutInput(std::string_view input, char separator, std::size_t count);

// A small number taken from the input's first byte (0 when empty), and the rest of the input.
unsigned firstByte(std::string_view input);
std::string_view afterFirstByte(std::string_view input);

} // namespace fuzz
