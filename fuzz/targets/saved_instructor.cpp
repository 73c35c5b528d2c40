// The saved-instructor file's text read into the instructor's ID, and any ID stored as the writer
// stores it (Base64 and a line end) read back whole. (The file itself is not written: a write per
// input would cost more than the reading.)

#include "app/ModGlobal.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Base64.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(saved_instructor) {
    fuzz::freshProgram();
    std::string id;
    fuzz::withBoundedAllocations(input.size(), [&] { id = ModGlobal::savedInstructorIDOf(input); });
    FUZZ_CHECK(id.size() <= input.size());
    // The file holds one line with its line end, as the writer leaves it.
    const std::string stored = fw::EncodeBase64(input);
    FUZZ_CHECK(ModGlobal::savedInstructorIDOf(stored + fw::EndOfLine()) == input);
}
