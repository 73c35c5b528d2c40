// The book-reader's string rules on text from book files: numbers, fields and number formats.
// The input is "text NUL separator NUL pattern".

#include "framework/text/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>

// Cuts the input into three pieces and runs the number, field and format helpers over them, with
// two round trips checked: a finite number through Str and Val, and the text through Split and
// Join.
FUZZ_TARGET(strings) {
    const auto parts = fuzz::cutInput(input, '\0', 3);
    const std::string_view text = parts[0];
    const std::string_view separator = parts[1];
    const std::string_view pattern = parts[2];
    fuzz::withBoundedAllocations(input.size(), [&] {
        const double value = fw::Val(text);
        (void)fw::ValInt(text);
        // NaN is unequal even to itself, so the comparison below would fail on it without this
        // guard.
        if (std::isfinite(value))
            FUZZ_CHECK(fw::Val(fw::Str(value)) == value);
        (void)fw::Format(value, pattern);

        const int count = fw::CountFields(text, separator);
        FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) <= text.size() + 1);
        const std::vector<std::string> fields = fw::Split(text, separator);
        if (!separator.empty())
            FUZZ_CHECK(fw::Join(fields, separator) == text);
        // Runs one past count to ask for a missing field, and stops at 64 calls however many
        // fields the text has.
        for (int n = 0; n <= count + 1 && n <= 64; ++n)
            (void)fw::NthField(text, separator, n);
        (void)fw::InStr(text, separator);
        (void)fw::RomanValue(text);
        (void)fw::Trim(text);
    });
}
