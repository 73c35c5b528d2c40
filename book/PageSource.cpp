#include "book/PageSource.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "framework/Strings.h"

namespace book {

namespace {

std::shared_ptr<fw::Picture> shared(std::optional<fw::Picture> picture) {
    return picture ? std::make_shared<fw::Picture>(std::move(*picture)) : nullptr;
}

class PageFileSource : public PageSource {
public:
    std::shared_ptr<fw::Picture> picture(int page) override {
        const auto folder = ModGlobal::bookFolder();
        const auto file = folder ? folder->child(pageFileName(page)) : std::nullopt;
        return file ? shared(file->openAsPicture()) : nullptr;
    }
};

class BulkFileSource : public PageSource {
public:
    BulkFileSource(fw::FolderItem file, bool secured, int width, int height)
        : file_(std::move(file)), secured_(secured), width_(width), height_(height) {}

    std::shared_ptr<fw::Picture> picture(int page) override {
        auto frame = fw::Picture::create(width_, height_);
        if (!frame)
            return nullptr;
        if (loadBulkPage(page, *frame, file_, secured_) == BulkPageResult::NoFile)
            return nullptr;
        return shared(std::move(frame));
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
        const std::string name = pageFileName(page);
        const auto folder = ModGlobal::bookFolder();
        copy_ = folder ? folder->child(name) : std::nullopt;
        if (!copy_)
            return nullptr;
        if (copy_->exists() && copy_->length() == 0)
            copy_->remove(); // an earlier fetch that failed: fetch it again
        if (!copy_->exists()) {
            if (!ModGlobal::WriteOKTemporary)
                return nullptr;
            downloadWebFile(fetch_, ModGlobal::PageLoc, name);
        }
        return shared(copy_->openAsPicture());
    }

    std::optional<fw::FolderItem> cachedCopy() const override { return copy_; }

private:
    WebFetchState fetch_;
    std::optional<fw::FolderItem> copy_;
};

} // namespace

std::string pageFileName(int page) {
    return "page" + fw::Str(page) + "." + ModGlobal::PageFileExtension;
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
