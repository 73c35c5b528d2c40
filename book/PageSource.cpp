#include "book/PageSource.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "framework/Strings.h"

#include <filesystem>
#include <system_error>

namespace book {

namespace {

std::shared_ptr<fw::Picture> shared(std::optional<fw::Picture> picture) {
    return picture ? std::make_shared<fw::Picture>(std::move(*picture)) : nullptr;
}

// The page file of a page in the book folder (a web-hosted book's cached copy).
std::optional<fw::FolderItem> bookFolderPage(int page) {
    const auto folder = ModGlobal::bookFolder();
    return folder ? folder->child(pageFileName(page)) : std::nullopt;
}

// Reading a page file ahead: only one that holds something.
std::optional<PageReadAhead> readPageFileAhead(const PageFileStamp& file) {
    if (file.size <= 0)
        return std::nullopt;
    return PageReadAhead{file,
                         [path = file.path] { return shared(fw::Picture::fromPngFile(path)); }};
}

class PageFileSource : public PageSource {
public:
    std::shared_ptr<fw::Picture> picture(int page) override {
        const auto file = bookFolderPage(page);
        return file ? shared(file->openAsPicture()) : nullptr;
    }
    PageFileStamp fileOf(int page) const override { return stampOf(bookFolderPage(page)); }
    std::optional<PageReadAhead> readAhead(int page) const override {
        return readPageFileAhead(fileOf(page));
    }
};

// Page `page` of a bulk file drawn into a fresh frame; null when the file cannot be opened.
std::shared_ptr<fw::Picture> bulkPicture(int page, const fw::FolderItem& file, bool secured,
                                         int width, int height) {
    auto frame = fw::Picture::create(width, height);
    if (!frame)
        return nullptr;
    if (loadBulkPage(page, *frame, file, secured) == BulkPageResult::NoFile)
        return nullptr;
    return shared(std::move(frame));
}

class BulkFileSource : public PageSource {
public:
    BulkFileSource(fw::FolderItem file, bool secured, int width, int height)
        : file_(std::move(file)), secured_(secured), width_(width), height_(height) {}

    std::shared_ptr<fw::Picture> picture(int page) override {
        return bulkPicture(page, file_, secured_, width_, height_);
    }
    PageFileStamp fileOf(int) const override { return stampOf(file_); }
    std::optional<PageReadAhead> readAhead(int page) const override {
        PageFileStamp file = fileOf(page);
        if (file.size < 0)
            return std::nullopt;
        return PageReadAhead{std::move(file),
                             [page, bulk = file_, secured = secured_, w = width_, h = height_] {
                                 return bulkPicture(page, bulk, secured, w, h);
                             }};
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

    std::shared_ptr<fw::Picture> picture(int page) override {
        const auto copy = bookFolderPage(page);
        if (!copy)
            return nullptr;
        if (copy->exists() && copy->length() == 0)
            copy->remove(); // an earlier fetch that failed: fetch it again
        if (!copy->exists()) {
            if (!ModGlobal::WriteOKTemporary)
                return nullptr;
            downloadWebFile(fetch_, ModGlobal::PageLoc, pageFileName(page));
        }
        return shared(copy->openAsPicture());
    }
    PageFileStamp fileOf(int page) const override { return stampOf(bookFolderPage(page)); }
    // Only a copy already in the book folder: reading ahead never fetches.
    std::optional<PageReadAhead> readAhead(int page) const override {
        return readPageFileAhead(fileOf(page));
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
