/*
 * Finds, reads, draws and writes a book's bulk page-image file. findBulkPageFile picks the file
 * and tells whether it is secured; that flag must reach loadBulkPage unchanged, because the
 * lengths are decoded by it. loadBulkPage opens the file, has readBulkPageRecord walk to the page,
 * then decodes and draws the image. bulkPageFileBytes writes the same layout in the other
 * direction.
 */
#include "book/BulkPageFile.h"

#include "framework/files/BinaryStream.h"

#include <cmath>
#include <limits>

namespace book {

namespace {

// Undoes the secured form's scaling: with factor 3, a stored 300 gives 300 / 3 = 100 bytes. A
// negative value stays negative unless it truncates to 0, and the caller rejects it.
std::int64_t trueLength(std::int32_t stored, bool secured) {
    if (!secured)
        return stored;
    // A factor of zero or less counts as 1, which also keeps the division below defined.
    const std::int32_t factor = bulkPageLengthFactor > 0 ? bulkPageLengthFactor : 1;
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(stored) / factor));
}

// Writes the high byte first, as the reader expects: 300 becomes the bytes 00 00 01 2C.
void appendInt32(std::string& out, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    out.push_back(static_cast<char>((v >> 24) & 0xFF));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

} // namespace

BulkPageResult readBulkPageRecord(fw::BinaryInputStream& stream, int page, bool secured,
                                  std::string& image) {
    image.clear();
    // Has to be set before the first length is read.
    stream.setLittleEndian(false);
    if (page < 1)
        return BulkPageResult::NoSuchPage;
    const std::int64_t size = stream.length();
    if (size == 0)
        return BulkPageResult::BadRecord; // a file without a single record is damaged
    for (int record = 1; !stream.eof(); ++record) {
        if (size - stream.position() < 4)
            return BulkPageResult::BadRecord; // a torn length field
        const std::int64_t length = trueLength(stream.readInt32(), secured);
        // Measured after the length field, so it counts only the bytes an image could fill. A
        // length of 0 passes and yields an empty image.
        const std::int64_t left = size - stream.position();
        if (length < 0 || length > left)
            return BulkPageResult::BadRecord;
        if (record == page) {
            image = stream.read(length);
            return BulkPageResult::Found;
        }
        // Lands on the next length field. With images of 10 and 20 bytes, page 2 skips from 4 to
        // 14, reads its length there and its image from 18; page 3 meets the end at 38 and is
        // NoSuchPage.
        stream.setPosition(stream.position() + length);
    }
    return BulkPageResult::NoSuchPage;
}

BulkPageResult loadBulkPage(int page, fw::Picture& target, const fw::FolderItem& file,
                            bool secured) {
    auto stream = fw::BinaryInputStream::open(file.absolutePath());
    if (!stream)
        return BulkPageResult::NoFile;
    std::string image;
    const BulkPageResult result = readBulkPageRecord(*stream, page, secured, image);
    if (result != BulkPageResult::Found)
        return result;
    const auto picture = fw::Picture::fromPngBytes(image);
    if (!picture) {
        // Looked at only once decoding has failed, to tell an oversized image from bytes that are
        // no PNG.
        const auto size = fw::Picture::pngHeaderSize(image);
        const bool tooLarge =
            size && fw::pictureFit(size->width, size->height) == fw::PictureFit::TooLarge;
        return tooLarge ? BulkPageResult::TooLarge : BulkPageResult::NotPng;
    }
    target.graphics().drawPicture(*picture, 0, 0);
    return BulkPageResult::Drawn;
}

std::string bulkPageFileBytes(const std::vector<std::string>& pngImages, bool secured) {
    std::string out;
    for (const std::string& image : pngImages) {
        const std::int64_t length = static_cast<std::int64_t>(image.size());
        appendInt32(out, secured ? length * bulkPageLengthFactor : length);
        out += image;
    }
    return out;
}

BulkPageFileChoice findBulkPageFile(const std::optional<fw::FolderItem>& bookFolder,
                                    const std::string& titleFolder) {
    BulkPageFileChoice choice;
    if (!bookFolder)
        return choice;
    if (auto plain = bookFolder->child(titleFolder + ".qva"); plain && plain->exists()) {
        choice.bulkPages = true;
        choice.file = plain;
        return choice;
    }
    if (auto secured = bookFolder->child(titleFolder + ".qvs"); secured && secured->exists()) {
        choice.bulkPages = true;
        choice.secured = true;
        choice.file = secured;
        return choice;
    }
    // With neither file present the plain path is still handed back, so callers must test
    // bulkPages, not whether file has a value.
    choice.file = bookFolder->child(titleFolder + ".qva");
    return choice;
}

} // namespace book
