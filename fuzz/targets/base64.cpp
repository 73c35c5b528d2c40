// Base64 as the scrambler, the tracking pointer and the cipher envelopes read it.

#include "framework/plugins/Base64.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(base64) {
    std::string decoded;
    fuzz::withBoundedAllocations(input.size(), [&] { decoded = fw::DecodeBase64(input); });
    FUZZ_CHECK(decoded.size() <= input.size() / 4 * 3 + 2);
    // Whatever bytes decoding gave, and the input itself, come back from their Base64 text, in
    // one line or wrapped at 76 columns.
    for (const std::string_view bytes : {std::string_view(decoded), input}) {
        for (const int width : {0, 76}) {
            const std::string text = fw::EncodeBase64(bytes, width);
            FUZZ_CHECK(fw::DecodeBase64(text) == bytes);
        }
    }
}
