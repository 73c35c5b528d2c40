// The alternate text file "altmenu.txt": menu captions and message texts by key.

#include "app/ModGlobal.h"
#include "book/AltMenuFile.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(alt_menu) {
    fuzz::freshProgram();
    fuzz::withBoundedAllocations(input.size(), [&] { book::applyAltMenuText(input); });
    // A text is one field of one line (each byte outside UTF-8 read as a 3-byte U+FFFD) or the
    // built-in text.
    FUZZ_CHECK(ModGlobal::msgQCCorrect.size() <= 3 * input.size() + 64);
}
