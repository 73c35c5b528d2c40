#pragma once

// The state the book description leaves, registered by name for the test driver's dump, so that
// a reader of the dump sees that the description was read. The book window registers its own
// page properties.

namespace book {

// Registers the values once; later calls do nothing.
void registerReaderState();

} // namespace book
