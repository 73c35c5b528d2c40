// The bulk page-image file, plain and secured: the record walk to a page and the page's image.
// The first byte picks the page.

#include "book/BulkPageFile.h"
#include "framework/files/BinaryStream.h"
#include "framework/graphics/Picture.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(bulk_pages) {
    const int page = static_cast<int>(fuzz::firstByte(input) % 8);
    const std::string_view bytes = fuzz::afterFirstByte(input);
    for (const bool secured : {false, true}) {
        auto stream = fw::BinaryInputStream::fromBytes(std::string(bytes));
        FUZZ_CHECK(stream != nullptr);
        std::string image;
        book::BulkPageResult result = book::BulkPageResult::NoFile;
        fuzz::withBoundedAllocations(input.size(), [&] {
            result = book::readBulkPageRecord(*stream, page, secured, image);
        });
        FUZZ_CHECK(result == book::BulkPageResult::Found || image.empty());
        FUZZ_CHECK(image.size() <= bytes.size());
        // Decoding is the picture layer's, bounded by the picture rule.
        if (result == book::BulkPageResult::Found) {
            if (const auto picture = fw::Picture::fromPngBytes(image))
                FUZZ_CHECK(fw::pictureFit(picture->width(), picture->height()) ==
                           fw::PictureFit::Fits);
        }
    }
}
