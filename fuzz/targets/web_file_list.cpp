// A web-hosted book's file list (scrambled): as the file stores it, and the input taken as the
// list's plain text and scrambled first, so the rows' reader sees any text.

#include "app/ModGlobal.h"
#include "book/WebFileList.h"
#include "framework/text/Encodings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

namespace {

void readList(std::string_view bytes, size_t inputLength) {
    fuzz::BookTables tables;
    std::set<std::string> listed;
    fuzz::withBoundedAllocations(inputLength,
                                 [&] { listed = book::applyFileList(tables.reading, bytes); });
    FUZZ_CHECK(listed.size() <= static_cast<size_t>(tables.dat.ListCount()));
    for (const std::string& name : listed)
        FUZZ_CHECK(!name.empty());
}

} // namespace

FUZZ_TARGET(web_file_list) {
    fuzz::freshProgram();
    readList(input, input.size());
    const std::string scrambled =
        ModGlobal::scrambleText(fw::decodeText(input, fw::Encoding::MacRoman));
    readList(fw::encodeText(scrambled, fw::Encoding::MacRoman), input.size());
}
