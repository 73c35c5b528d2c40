// The header of a tracking file's plain text: "|" first "|" last "|" ID "|" section "|".

#include "app/ModGlobal.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>

FUZZ_TARGET(tracking_header) {
    fuzz::freshProgram();
    fuzz::withBoundedAllocations(input.size(), [&] { ModGlobal::applyTrackingHeader(input); });
    const std::string& fields = ModGlobal::NewTrackingFields;
    FUZZ_CHECK(std::count(fields.begin(), fields.end(), '|') == 5);
    FUZZ_CHECK(fields.size() <= input.size() + 5);
    FUZZ_CHECK(ModGlobal::curID.find('|') == std::string::npos);
    FUZZ_CHECK(ModGlobal::curSection.find('|') == std::string::npos);
}
