// The text scrambler of tracking files, question banks and file lists.

#include "app/ModGlobal.h"
#include "framework/text/Encodings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(scrambler) {
    std::optional<std::string> plain;
    fuzz::withBoundedAllocations(input.size(), [&] {
        plain = ModGlobal::unscrambleText(fw::decodeText(input, fw::Encoding::MacRoman));
    });
    // Whatever unscrambles scrambles back to a text that unscrambles to it again.
    if (plain)
        FUZZ_CHECK(ModGlobal::unscrambleText(ModGlobal::scrambleText(*plain)) == plain);
    // Any bytes, read as the MacRoman text a tracking file holds, survive the round trip.
    const std::string text = fw::decodeText(input, fw::Encoding::MacRoman);
    FUZZ_CHECK(ModGlobal::unscrambleText(ModGlobal::scrambleText(text)) == text);
}
