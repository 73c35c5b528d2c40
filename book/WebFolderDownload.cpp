/*
 * Runs a download as a chain of event-driven steps: start asks for the listing, listingReceived
 * turns it into the queue, next begins one transfer, and fileEnded leads back to next through the
 * event loop until the queue is used up. A run ends in finish, whether it succeeds, fails or is
 * cancelled, and only the first call for a run counts. running_ and current_ make late or doubled
 * events harmless, while generation_ and token_ void steps deferred by an ended run.
 */
#include "book/WebFolderDownload.h"

#include "book/WebBookFetch.h"

#include "framework/core/EventLoop.h"
#include "framework/files/AtomicFile.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <set>

namespace book {

namespace {

// "http://host:port" of an absolute address; "" when it has none.
std::string origin(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos)
        return {};
    const auto slash = address.find('/', scheme + 3);
    return slash == std::string::npos ? address : address.substr(0, slash);
}

std::string resolve(const std::string& href, const std::string& folderAddr) {
    if (href.find("://") != std::string::npos)
        return href;
    if (!href.empty() && href.front() == '/')
        return origin(folderAddr) + href;
    // A relative link is appended as it stands, without folding "./" or "../"; listedFiles drops
    // such results by its tests for "/" and "..".
    return folderAddr + href;
}

// The text with its ASCII letters in lower case and every other byte as it was, so that a
// position in the one is the same position in the other (whatever bytes a page holds).
std::string asciiLowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string lastPart(const std::string& address) {
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

} // namespace

WebDownloadHandOver& webDownloadHandOver() {
    static WebDownloadHandOver handOver;
    return handOver;
}

std::string folderAddress(const std::string& address) {
    return !address.empty() && address.back() == '/' ? address : address + "/";
}

std::vector<std::string> listedFiles(const std::string& page, const std::string& folderAddr,
                                     const std::string& kinds) {
    std::vector<std::string> wanted;
    for (const std::string& kind : fw::Split(kinds, ";"))
        if (!fw::Trim(kind).empty())
            wanted.push_back(fw::Trim(kind));
    std::vector<std::string> files;
    std::set<std::string> seen;
    // Tags are searched for in the lowered copy, but links are cut from the page itself, because
    // the letter case of an address can matter.
    const std::string lowerPage = asciiLowercase(page);
    for (size_t at = lowerPage.find("<a href="); at != std::string::npos;
         at = lowerPage.find("<a href=", at + 1)) {
        // 8 is the length of "<a href=".
        size_t start = at + 8;
        std::string href;
        if (start < page.size() && (page[start] == '"' || page[start] == '\'')) {
            const char quote = page[start];
            const auto end = page.find(quote, start + 1);
            // A quote that is never closed ends the scan; the files found before it are kept.
            if (end == std::string::npos)
                break;
            href = page.substr(start + 1, end - start - 1);
        } else {
            const auto end = page.find_first_of("> \t\r\n", start);
            href = page.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        href = fw::Trim(href);
        if (href.empty() || href.find_first_of("?#") != std::string::npos)
            continue;
        const std::string address = resolve(href, folderAddr);
        if (address.size() <= folderAddr.size() ||
            address.compare(0, folderAddr.size(), folderAddr))
            continue;
        const std::string rest = address.substr(folderAddr.size());
        if (rest.find('/') != std::string::npos || rest.find("..") != std::string::npos)
            continue;
        // A name without an extension is of no kind.
        const auto dot = rest.rfind('.');
        if (dot == std::string::npos)
            continue;
        const std::string kind = rest.substr(dot + 1);
        const bool match = std::any_of(wanted.begin(), wanted.end(), [&](const std::string& k) {
            return fw::EqualsNoCase(k, kind);
        });
        // The kind is tested first, so only wanted addresses enter the set, and a repeated link is
        // queued once, at its first place.
        if (match && seen.insert(address).second)
            files.push_back(address);
    }
    return files;
}

WebFolderDownload::WebFolderDownload() = default;

WebFolderDownload::~WebFolderDownload() {
    // Cleared first, so that nothing the socket does while it is destroyed can report to the
    // owner. Steps still deferred find their token expired and do nothing.
    onFinished = nullptr;
    socket_.reset();
}

void WebFolderDownload::later(std::function<void()> step) {
    std::weak_ptr<int> token = token_;
    const int generation = generation_;
    // The step usually holds a bare "this", so it may run only after both tests: the lock fails
    // once the object is gone, and the number differs once the run has ended or another has begun.
    fw::defer([token, generation, step = std::move(step)] {
        const auto alive = token.lock();
        if (alive && *alive == generation)
            step();
    });
}

void WebFolderDownload::start(const std::string& address, const std::string& kinds,
                              const std::optional<fw::FolderItem>& outputFolder,
                              const std::optional<fw::FolderItem>& within) {
    // Must come before the fields are set: it reports the old run as failed while they still
    // describe that run.
    cancel();
    running_ = true;
    allOk_ = true;
    *token_ = ++generation_;
    folder_ = outputFolder;
    within_ = within ? within : outputFolder;
    address_ = folderAddress(address);
    kinds_ = kinds;
    queue_.clear();
    nextIndex_ = 0;
    bytes_ = 0;
    if (!folder_ || !folder_->isDirectory()) {
        // Deferred, so that onFinished is not called while the caller is still inside start.
        later([this] { finish(false); });
        return;
    }
    socket_ = std::make_unique<fw::HTTPSocket>();
    socket_->setMaxBytes(webFolderListingMaxBytes);
    socket_->PageReceived = [this](const std::string&, int status, const fw::HTTPHeaders&,
                                   const std::string& content) {
        listingReceived(status, content);
    };
    socket_->Error = [this](int) { finish(false); };
    socket_->Get(address_);
}

void WebFolderDownload::cancel() {
    if (running_)
        finish(false);
}

void WebFolderDownload::listingReceived(int status, const std::string& content) {
    if (status != 200) {
        finish(false);
        return;
    }
    queue_ = listedFiles(content, address_, kinds_);
    // An overlong listing is still fetched up to the limit, but the run then reports failure: with
    // 2500 names and a limit of 2000, the first 2000 are queued.
    if (static_cast<int>(queue_.size()) > webFolderMaxFiles) {
        queue_.resize(static_cast<size_t>(webFolderMaxFiles));
        allOk_ = false;
    }
    later([this] { next(); });
}

void WebFolderDownload::next() {
    // The loop only passes over files that need no transfer; once one has begun the method
    // returns, and fileEnded schedules the next call.
    while (running_ && nextIndex_ < queue_.size()) {
        const std::string address = queue_[nextIndex_++];
        if (onRunProgress)
            onRunProgress(static_cast<int>(nextIndex_), static_cast<int>(queue_.size()));
        // Decoded before the name is tested, so that "%2F" is judged as the "/" it becomes.
        const std::string name = fw::DecodeURLComponent(lastPart(address));
        const auto target = fw::isPlainName(name) ? folder_->child(name) : std::nullopt;
        if (!target) {
            allOk_ = false;
            continue;
        }
        if (target->exists())
            continue; // fetched by an earlier run
        current_ = target;
        currentBytes_ = 0;
        if (onFileProgress)
            onFileProgress(0, -1);
        // This destroys the previous socket, which is why next is reached through later and not
        // straight from that socket's event.
        socket_ = std::make_unique<fw::HTTPSocket>();
        socket_->setMaxBytes(webFetchMaxBytes);
        // The reply takes the file's place only when it is whole and what the name says.
        socket_->CheckReceivedFile = [name](const std::string& received) {
            return receivedFileProblem(name, received);
        };
        socket_->DownloadComplete = [this](const std::string&, int status, const fw::HTTPHeaders&,
                                           const std::string&) { fileEnded(status == 200); };
        socket_->Error = [this](int) { fileEnded(false); };
        socket_->ReceiveProgress = [this](std::int64_t bytes, std::int64_t total,
                                          const std::string&) {
            currentBytes_ = bytes;
            if (onFileProgress)
                onFileProgress(bytes, total);
            // bytes_ holds the ended transfers and bytes the current one: 2,000,000,000 and
            // 150,000,000 together pass the limit of 2,147,483,648. fileEnded goes first, to
            // remove the partial file while current_ is set; finish then voids the step that
            // fileEnded has just deferred.
            if (bytes_ + bytes > webFolderMaxBytes) {
                socket_->Disconnect();
                fileEnded(false);
                finish(false);
            }
        };
        socket_->Get(address, target->absolutePath(), within_->absolutePath());
        return;
    }
    if (running_)
        finish(allOk_);
}

void WebFolderDownload::fileEnded(bool ok) {
    // An empty current_ means this transfer has already been dealt with, so a second end event is
    // ignored.
    if (!current_)
        return;
    // Bytes of failed transfers count towards the run's limit as well.
    bytes_ += currentBytes_;
    if (!ok) {
        allOk_ = false;
        // Only where the download would have written it: never through a link out, even one
        // swapped in meanwhile.
        fw::removeConfinedFile(current_->absolutePath(), within_->absolutePath());
    }
    current_.reset();
    later([this] { next(); });
}

void WebFolderDownload::finish(bool ok) {
    if (!running_)
        return;
    // Cleared before the socket and the callback are touched, so a nested finish returns at once
    // and onFinished may start a new run.
    running_ = false;
    *token_ = ++generation_;
    if (current_) {
        if (socket_)
            socket_->Disconnect();
        current_.reset();
    }
    // Destroying the socket from inside its own event is left to the event loop.
    if (socket_) {
        auto* doomed = socket_.release();
        fw::defer([doomed] { delete doomed; });
    }
    if (onFinished)
        onFinished(ok);
}

} // namespace book
