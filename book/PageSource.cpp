#include "book/PageSource.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "framework/Strings.h"

namespace book {

namespace {

std::shared_ptr<fw::Picture> shared(std::optional<fw::Picture> picture) {
    return picture ? std::make_shared<fw::Picture>(std::move(*picture)) : nullptr;
}

std::string missingFile(const std::string& name) {
    return "Could not locate file " + name + " in folder " + ModGlobal::TitleFolder + ".";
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
        return {nullptr, which + " is too large to show (more than " +
                             std::to_string(fw::Picture::kMaxSide) + " pixels a side)."};
    default:
        return {nullptr, which + " is damaged: it is not a readable PNG picture."};
    }
}

class PageFileSource : public PageSource {
public:
    PagePicture picture(int page) override {
        const std::string name = pageFileName(page);
        const auto folder = ModGlobal::bookFolder();
        return pagePictureOf(folder ? folder->child(name) : std::nullopt, name);
    }
};

class BulkFileSource : public PageSource {
public:
    BulkFileSource(fw::FolderItem file, bool secured, int width, int height)
        : file_(std::move(file)), secured_(secured), width_(width), height_(height) {}

    PagePicture picture(int page) override {
        auto frame = fw::Picture::create(width_, height_);
        if (!frame)
            return {nullptr, "The page " + std::to_string(page) + " cannot be shown at " +
                                 std::to_string(width_) + " by " + std::to_string(height_) +
                                 " pixels."};
        switch (loadBulkPage(page, *frame, file_, secured_)) {
        case BulkPageResult::NoFile:
            return {nullptr, missingFile(file_.name())};
        case BulkPageResult::BadRecord:
        case BulkPageResult::NotPng:
            return {nullptr, "The page file " + file_.name() + " in folder " +
                                 ModGlobal::TitleFolder + " is damaged: page " +
                                 std::to_string(page) + " cannot be shown."};
        default:
            return {shared(std::move(frame)), {}};
        }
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
        const auto folder = ModGlobal::bookFolder();
        copy_ = folder ? folder->child(name) : std::nullopt;
        if (!copy_)
            return {nullptr, missingFile(name)};
        // A copy an earlier fetch left empty or unreadable is fetched again.
        if (copy_->exists() && !copy_->isDirectory()) {
            if (auto picture = shared(copy_->openAsPicture()))
                return {picture, {}};
            copy_->remove();
        }
        if (!copy_->exists() && ModGlobal::WriteOKTemporary)
            downloadWebFile(fetch_, ModGlobal::PageLoc, name);
        return pagePictureOf(copy_, name);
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
