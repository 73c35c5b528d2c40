#pragma once

// What the test driver's dump shows of the book description beyond the global module's own
// values (which the start-up registers) and the book window's page properties.

namespace book {

// Registers "Pages.OpenToPage", the page at which the description opens the book, once; later
// calls do nothing.
void registerReaderState();

} // namespace book
