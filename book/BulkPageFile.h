#pragma once

// The bulk page-image file of a book: every page image in one file ("<TitleFolder>.qva", or the
// secured form "<TitleFolder>.qvs"). Records follow each other from the first byte: a big-endian
// Int32 length, then that many bytes of one PNG image; record k is page k. In the secured form
// the stored length is the true length times bulkPageLengthFactor.

#include "framework/files/BinaryStream.h"
#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace book {

// The length factor of the secured form. A setting: the reader and every tool that writes
// secured files use this same value.
inline std::int32_t bulkPageLengthFactor = 3;

enum class BulkPageResult {
    Drawn,      // the page's image was drawn into the target
    NoSuchPage, // the file ends before the page's record (or the page number is below 1)
    BadRecord,  // a record length is negative or runs past the end of the file (walk stopped),
                // or the file is empty
    NotPng,     // the page's bytes are no PNG image
    TooLarge,   // the page's image is larger than the picture rule allows (fw::pictureFit)
    NoFile,     // the file cannot be opened
    Found,      // (readBulkPageRecord) the page's record was read; loadBulkPage draws it
};

// The bytes of page `page`'s record in a bulk file read through `stream` (from its start): only
// the record lengths before it are read and the records stepped over. `image` receives the
// record's bytes when the result is Drawn (the image is not decoded here); NotPng is never
// returned.
BulkPageResult readBulkPageRecord(fw::BinaryInputStream& stream, int page, bool secured,
                                  std::string& image);

// QVA_Anims.QVA_LoadFrameBuffer: draws page `page` of the bulk file at the top-left corner of
// `target`, at its own size (clipped to the target). Only that record is decoded; the others are
// stepped over. Nothing is drawn unless the result is Drawn.
BulkPageResult loadBulkPage(int page, fw::Picture& target, const fw::FolderItem& file,
                            bool secured);

// The bytes of a bulk file made of these PNG images, plain or secured (for tools and tests).
std::string bulkPageFileBytes(const std::vector<std::string>& pngImages, bool secured);

// Which bulk file a book has: "<TitleFolder>.qva", else "<TitleFolder>.qvs" (secured), in the
// book folder. The plain file wins when both exist.
struct BulkPageFileChoice {
    bool bulkPages = false;
    bool secured = false;
    std::optional<fw::FolderItem> file;
};
BulkPageFileChoice findBulkPageFile(const std::optional<fw::FolderItem>& bookFolder,
                                    const std::string& titleFolder);

} // namespace book
