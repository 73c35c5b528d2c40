// The search index "search.ndx": the enciphered envelope as stored, and the input taken as the
// index's deciphered text.

#include "book/SearchIndexFile.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Every line end of the search text is CR LF.
bool linesEndInCrLf(const std::string& text) {
    for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
        if (at + 1 >= text.size() || text[at + 1] != '\n')
            return false;
    }
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        if (at == 0 || text[at - 1] != '\r')
            return false;
    }
    return true;
}

} // namespace

FUZZ_TARGET(search_index) {
    std::string stored;
    std::string plain;
    fuzz::withBoundedAllocations(input.size(), [&] {
        stored = book::searchIndexText(input).value_or("");
        plain = book::searchTextOf(input);
    });
    FUZZ_CHECK(stored.size() <= input.size() * 2);
    FUZZ_CHECK(linesEndInCrLf(stored) && linesEndInCrLf(plain));
    FUZZ_CHECK(plain.size() <= input.size() * 2);
}
