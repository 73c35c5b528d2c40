#pragma once

// The video information ("vidinfo.dat"): the names and lengths of the book's videos.

#include "book/BookReading.h"

#include <string_view>

namespace book {

// Pages.Read_VidInfo: video names and lengths into lbVidInfo.
void Read_VidInfo(BookReading& pages);

// The video information's bytes (MacRoman "name|length" lines) added to lbVidInfo.
void readVideoInfo(BookReading& pages, std::string_view bytes);

} // namespace book
