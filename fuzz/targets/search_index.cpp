// The search index "search.ndx": the enciphered envelope as stored, and the input taken as the
// index's deciphered text.

#include "book/SearchIndexFile.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Every line end of the search text is CR LF.
bool linesEndInCrLf(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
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
