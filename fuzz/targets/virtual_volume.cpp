// The virtual volume (the hot-link volume "Hotlinks.dat"): every entry readable, and a volume's
// bytes are exactly what it was read from.

#include "framework/files/VirtualVolume.h"
#include "framework/text/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(virtual_volume) {
    std::optional<fw::VirtualVolume> volume;
    fuzz::withBoundedAllocations(input.size(),
                                 [&] { volume = fw::VirtualVolume::fromBytes(input); });
    if (!volume)
        return;
    FUZZ_CHECK(volume->bytes() == input);
    uint64_t total = 0;
    for (const std::string& name : volume->names()) {
        FUZZ_CHECK(fw::isPlainName(name));
        const auto item = volume->child(name);
        FUZZ_CHECK(item && item->exists());
        auto stream = item->openAsTextFile();
        FUZZ_CHECK(stream != nullptr);
        total += item->length();
        FUZZ_CHECK(stream->readAll().size() == item->length());
    }
    FUZZ_CHECK(total <= input.size());
    // A volume read from bytes belongs to no file: it refuses every change.
    if (const auto item = volume->child("page1.dat")) {
        auto out = item->createTextFile();
        out->write("HOT|1|2|3|4|x|");
        FUZZ_CHECK(!out->close());
    }
}
