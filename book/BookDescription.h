#pragma once

// The book description readers: the title list ("titles.dat") and the book description in its
// three forms (plain ".dat", enciphered ".inx", the author's project file ".tpf"), with the
// keyword passes and the completing steps, and the optional book files read with them. The book
// window's methods of the same names forward here.

#include "book/BookReading.h"

#include <string>
#include <string_view>

namespace book {

inline constexpr const char* kConfigurationMessage =
    "Missing or invalid configuration file--cannot continue.";

// Pages.LoadTitles: the title list into lbTitles, one row per line, Tab-separated fields in
// cells 0, 1, ...; blank lines at the end are not titles. A missing or unreadable list leaves
// the table empty.
void LoadTitles(BookReading& pages);

// Pages.LoadDAT: one whole reading of the book description. True when a description was found
// and read; false when the title list does not name exactly one book by a plain name, no form
// of the description exists or an enciphered form does not decipher (no pass runs then).
bool LoadDAT(BookReading& pages);

// The start-up's reading of the book: the title list, the book folder name and whether it is a
// project, the description, then the project file's ".tpf" cut from the folder name. False,
// after the configuration message, when the book cannot be opened: no description was read, it
// gives no title identifier, or no usable page count (book/DescriptionNumbers.h); the caller
// then ends the program with a non-zero status. `problem`, when given, receives what was wrong,
// in words for the person who started the program.
bool ReadBookAtStartUp(BookReading& pages, std::string* problem = nullptr);

// What the program tells on standard error when no book opened: the folder it looked in, what
// was wrong there (ReadBookAtStartUp's problem) and how to name another folder.
std::string bookNotOpenedNotice(const std::string& folder, const std::string& problem);

// ---- The readers' text entries ----------------------------------------------------------------
// Each reader above finds its file and hands the file's bytes, as they are, to its entry here;
// the entries read no file of their own (the description's completing steps excepted, which
// read the optional book files as the description asks).

// The title list's bytes (UTF-8 when valid, else MacRoman) into lbTitles, as LoadTitles.
void readTitleList(BookReading& pages, std::string_view bytes);

// How a description reached the reader: the plain file's bytes (MacRoman lines), or the
// deciphered text of the enciphered description or the project file (UTF-8, rows cut at CR).
enum class DescriptionForm { Plain, Enciphered };

// LoadDAT once the description is found: its rows into lbDat, the first pass (TitleID,
// LastPage), the keyword pass over every row and the completing steps. Gives what the reader is
// to be told of the pixel rows it ignored as past what a window can show ("These rows of the
// book description are ignored: their pixels lie past what a window can show (at most 8192
// either way):", then a line for each, "MINSCREENWIDTH 100000"); "" when there were none. The
// readers above show it in a plain message box.
std::string applyDescription(BookReading& pages, std::string_view text, DescriptionForm form);

} // namespace book
