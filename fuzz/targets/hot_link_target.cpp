// A hot spot's link as the author wrote it: its type, its argument, the action the type names,
// the page a page jump goes to and the question bank a quiz names. The first three bytes give
// the book's numbering (front-matter pages, orientation start, last page); the rest is the Tag.

#include "framework/text/Encodings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "hotspots/HotLinkTarget.h"

FUZZ_TARGET(hot_link_target) {
    book::PageNumbering numbering;
    std::string_view tag = input;
    numbering.FMPages = int(fuzz::firstByte(tag));
    tag = fuzz::afterFirstByte(tag);
    numbering.OrientationPageStart = int(fuzz::firstByte(tag));
    tag = fuzz::afterFirstByte(tag);
    numbering.LastPage = int(fuzz::firstByte(tag)) * 4;
    // A Tag is text as the page's hot-link file was read: "UTF-8 when valid, else MacRoman".
    const std::string text =
        fw::decodeText(fuzz::afterFirstByte(tag), fw::Encoding::UTF8OrMacRoman);
    tag = text;

    std::string type, argument, bank;
    int target = 0;
    int shown = 0;
    fuzz::withBoundedAllocations(input.size(), [&] {
        type = hotspots::hotLinkType(tag);
        argument = hotspots::hotLinkArgument(tag);
        (void)hotspots::hotLinkAction(type);
        target = hotspots::pageJumpTarget(tag, numbering);
        shown = hotspots::pageToShow(target, numbering);
        bank = hotspots::quizBankName(tag);
    });
    // Upper case may take more bytes than the letters as written (a ligature becomes two).
    FUZZ_CHECK(hotspots::hotLinkTypeAsWritten(tag).size() <= tag.size());
    FUZZ_CHECK(argument.size() <= tag.size());
    FUZZ_CHECK(bank.size() <= tag.size());
    // A jump shows a page of the book or none.
    FUZZ_CHECK(shown >= 0 && shown <= std::max(numbering.LastPage, 0));
    FUZZ_CHECK(shown == 0 || shown == std::min(target, numbering.LastPage));
}
