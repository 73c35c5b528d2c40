// The saved-instructor file's text read into the instructor's ID, and any ID written by the one
// writer and read back whole.

#include "app/ModGlobal.h"
#include "framework/Base64.h"
#include "framework/TextStreams.h"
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
    if (ModGlobal::WriteSavedInstructorID(std::string(input))) {
        const auto read = ModGlobal::ReadSavedInstructorID();
        FUZZ_CHECK(read && *read == input);
    }
}
