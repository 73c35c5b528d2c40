// The per-user files of a book: the bookmark and the author settings.

#include "app/ModGlobal.h"
#include "book/UserFolders.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(user_settings) {
    fuzz::freshProgram();
    fuzz::withBoundedAllocations(input.size(), [&] {
        (void)book::bookMarkPageOf(input);
        book::applyAuthorSettings(std::string(input));
    });
    FUZZ_CHECK(ModGlobal::AuthOptions == input);
}
