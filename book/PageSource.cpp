#include "book/PageSource.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace book {

namespace {

std::shared_ptr<fw::Picture> shared(std::optional<fw::Picture> picture) {
    return picture ? std::make_shared<fw::Picture>(std::move(*picture)) : nullptr;
}

std::string missingFile(const std::string& name) {
    return "Could not locate file " + name + " in folder " + ModGlobal::TitleFolder + ".";
}

// The page file of a page in the book folder (a web-hosted book's cached copy); none when it is
// a link out of the book folder.
std::optional<fw::FolderItem> bookFolderPage(int page) {
    return ModGlobal::bookFile(pageFileName(page));
}

// The end of the message for a page picture the picture rule refuses.
std::string tooLargeToShow() {
    return " is too large to show (" + fw::pictureLimitsText() + ").";
}

// The picture of a page file, or what is wrong with the file.
PagePicture pagePictureOf(const std::optional<fw::FolderItem>& file, const std::string& name) {
    if (!file)
        return {nullptr, missingFile(name)};
    if (auto picture = shared(file->openAsPicture()))
        return {picture, {}};
    const std::string which = "The page file " + name + " in folder " + ModGlobal::TitleFolder;
    switch (fw::Picture::pngFileProblem(file->absolutePath())) {
    case fw::Picture::FileProblem::Missing:
        return {nullptr, missingFile(name)};
    case fw::Picture::FileProblem::NotAFile:
        return {nullptr, which + " is not a file."};
    case fw::Picture::FileProblem::TooLarge:
        return {nullptr, which + tooLargeToShow()};
    default:
        return {nullptr, which + " is damaged: it is not a readable PNG picture."};
    }
}

// Reading a page file ahead: only one that holds something. A read that fails keeps nothing;
// the reader's own turn reads the file again and says what is wrong with it.
std::optional<PageReadAhead> readPageFileAhead(const PageFileStamp& file, std::size_t maxBytes) {
    if (file.size <= 0)
        return std::nullopt;
    return PageReadAhead{file, [path = file.path, maxBytes] {
                             return shared(fw::Picture::fromPngFile(path, maxBytes));
                         }};
}

class PageFileSource : public PageSource {
public:
    PagePicture picture(int page) override {
        return pagePictureOf(bookFolderPage(page), pageFileName(page));
    }
    PageFileStamp fileOf(int page) const override { return stampOf(bookFolderPage(page)); }
    std::optional<PageReadAhead> readAhead(int page, std::size_t maxBytes) const override {
        return readPageFileAhead(fileOf(page), maxBytes);
    }
    // The size from the file's header; a file that no longer matches it reads as nothing.
    std::optional<PageReadNow> readNow(int page) const override {
        PageFileStamp file = fileOf(page);
        if (file.size <= 0)
            return std::nullopt;
        const std::optional<fw::Size> size = fw::Picture::pngSize(file.path);
        if (!size)
            return std::nullopt;
        auto read = readPageFileAhead(file, fw::Picture::bytesFor(size->width, size->height));
        if (!read)
            return std::nullopt;
        return PageReadNow{std::move(*read), *size};
    }
};

// Page `page` of a bulk file drawn into a fresh frame of the cover's size.
struct BulkFrame {
    std::optional<fw::Picture> frame;
    BulkPageResult result = BulkPageResult::NoFile;
};
BulkFrame bulkFrame(int page, const fw::FolderItem& file, bool secured, int width, int height) {
    BulkFrame out{fw::Picture::create(width, height)};
    if (out.frame)
        out.result = loadBulkPage(page, *out.frame, file, secured);
    return out;
}

class BulkFileSource : public PageSource {
public:
    BulkFileSource(fw::FolderItem file, bool secured, int width, int height)
        : file_(std::move(file)), secured_(secured), width_(width), height_(height) {}

    PagePicture picture(int page) override {
        BulkFrame read = bulkFrame(page, file_, secured_, width_, height_);
        if (!read.frame)
            return {nullptr, "The page " + std::to_string(page) + " cannot be shown at " +
                                 std::to_string(width_) + " by " + std::to_string(height_) +
                                 " pixels."};
        switch (read.result) {
        case BulkPageResult::NoFile:
            return {nullptr, missingFile(file_.name())};
        case BulkPageResult::TooLarge:
            return {nullptr, "Page " + std::to_string(page) + " of the page file " + file_.name() +
                                 " in folder " + ModGlobal::TitleFolder + tooLargeToShow()};
        case BulkPageResult::BadRecord:
        case BulkPageResult::NotPng:
            return {nullptr, "The page file " + file_.name() + " in folder " +
                                 ModGlobal::TitleFolder + " is damaged: page " +
                                 std::to_string(page) + " cannot be shown."};
        default:
            return {shared(std::move(read.frame)), {}};
        }
    }
    PageFileStamp fileOf(int) const override { return stampOf(file_); }
    std::optional<PageReadAhead> readAhead(int page, std::size_t maxBytes) const override {
        PageFileStamp file = fileOf(page);
        if (file.size < 0 ||
            fw::Picture::bytesFor(std::max(width_, 1), std::max(height_, 1)) > maxBytes)
            return std::nullopt;
        return PageReadAhead{std::move(file),
                             [page, bulk = file_, secured = secured_, w = width_, h = height_]() {
                                 BulkFrame read = bulkFrame(page, bulk, secured, w, h);
                                 const bool drawn = read.result == BulkPageResult::Drawn ||
                                                    read.result == BulkPageResult::NoSuchPage;
                                 return drawn ? shared(std::move(read.frame)) : nullptr;
                             }};
    }

    // Every frame has the cover's size.
    std::optional<PageReadNow> readNow(int page) const override {
        if (fw::pictureFit(std::max(width_, 1), std::max(height_, 1)) != fw::PictureFit::Fits)
            return std::nullopt;
        auto read = readAhead(page, std::numeric_limits<std::size_t>::max());
        if (!read)
            return std::nullopt;
        return PageReadNow{std::move(*read), {std::max(width_, 1), std::max(height_, 1)}};
    }

private:
    fw::FolderItem file_;
    bool secured_;
    int width_;
    int height_;
};

class WebCacheSource : public PageSource {
public:
    explicit WebCacheSource(const WebFetchState& fetch) : fetch_(fetch) {}

    PagePicture picture(int page) override {
        const std::string name = pageFileName(page);
        const auto copy = bookFolderPage(page);
        // No copy in the book folder but a link out of it, or to nothing, where the copy
        // should be: it is never read, and the fetch refuses to write through it and says why.
        const bool linkOut = !copy && ModGlobal::bookFolder();
        if (!copy && !linkOut)
            return {nullptr, missingFile(name)};
        // A copy an earlier fetch left empty or unreadable is fetched again.
        if (copy && copy->exists() && !copy->isDirectory()) {
            if (auto picture = shared(copy->openAsPicture()))
                return {picture, {}};
            removeWebBookCopy(*copy);
        }
        if ((linkOut || !copy->exists()) && ModGlobal::WriteOKTemporary) {
            switch (downloadWebFile(fetch_, ModGlobal::PageLoc, name)) {
            case WebFetchResult::Failed:  // the fetch has told the reader why
            case WebFetchResult::Stopped: // the reader went on, or the book window closed
                return {};
            case WebFetchResult::Refused:
                return {nullptr, missingFile(name) + " Another transfer is still under way."};
            case WebFetchResult::Fetched:
            case WebFetchResult::NotAllowed:
                break;
            }
        }
        return pagePictureOf(copy, name);
    }
    PageFileStamp fileOf(int page) const override { return stampOf(bookFolderPage(page)); }
    // Only a copy already in the book folder: reading ahead never fetches, and never removes a
    // copy it cannot read (the reader's turn does, and fetches it again).
    std::optional<PageReadAhead> readAhead(int page, std::size_t maxBytes) const override {
        return readPageFileAhead(fileOf(page), maxBytes);
    }
    std::optional<fw::FolderItem> cachedCopy(int page) const override {
        return bookFolderPage(page);
    }

private:
    WebFetchState fetch_;
};

} // namespace

std::string pageFileName(int page) {
    return "page" + fw::Str(page) + "." + ModGlobal::PageFileExtension;
}

PageFileStamp stampOf(const std::optional<fw::FolderItem>& file) {
    PageFileStamp stamp;
    if (!file)
        return stamp;
    stamp.path = file->absolutePath();
    std::error_code error;
    const std::filesystem::path path(stamp.path);
    if (!std::filesystem::is_regular_file(path, error))
        return stamp;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return stamp;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    stamp.size = static_cast<std::int64_t>(size);
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return stamp;
}

std::unique_ptr<PageSource> choosePageSource(const BulkPageFileChoice& bulk, int coverWidth,
                                             int coverHeight, const WebFetchState& fetch) {
    if (!isLocalBook())
        return std::make_unique<WebCacheSource>(fetch);
    if (bulk.bulkPages && bulk.file)
        return std::make_unique<BulkFileSource>(*bulk.file, bulk.secured, coverWidth, coverHeight);
    return std::make_unique<PageFileSource>();
}

} // namespace book
