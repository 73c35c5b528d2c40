#include "framework/files/TextStreams.h"

#include "framework/files/AtomicFile.h"
#include "framework/private/RegularFile.h"

#include <cerrno>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// The bytes of a regular file, or false when it cannot be read or is too large. Anything that
// is not a regular file (a folder, a named pipe, a device) reads as missing, and the file is
// opened without waiting: opening a pipe would wait for a writer for ever.
bool readBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    struct stat info {};
    const int fd = detail::openRegularFile(path, info);
    if (fd < 0)
        return false;
    bool ok = info.st_size <= TextInputStream::kMaxTextFileBytes;
    if (ok) {
        // Read in pieces up to the limit: asking for the limit at once would reserve all of it.
        bytes.reserve(static_cast<size_t>(info.st_size));
        char piece[65536];
        for (;;) {
            const ssize_t read = ::read(fd, piece, sizeof piece);
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0) {
                ok = read == 0;
                break;
            }
            if (static_cast<int64_t>(bytes.size()) + read > TextInputStream::kMaxTextFileBytes) {
                ok = false;
                break;
            }
            bytes.append(piece, static_cast<size_t>(read));
        }
    }
    ::close(fd);
    return ok;
}

} // namespace

TextInputStream::TextInputStream(std::string bytes) : bytes_(std::move(bytes)) {}
TextInputStream::~TextInputStream() = default;

std::unique_ptr<TextInputStream> TextInputStream::open(const std::string& path) {
    std::string bytes;
    if (!readBytes(path, bytes))
        return nullptr;
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(bytes)));
}

std::unique_ptr<TextInputStream> TextInputStream::fromBytes(std::string bytes) {
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(bytes)));
}

void TextInputStream::setEncoding(Encoding encoding) {
    // The mixed reader decides once for the whole file: a MacRoman file may hold a line that
    // happens to be valid UTF-8.
    if (encoding == Encoding::UTF8OrMacRoman)
        encoding = isValidUtf8(bytes_) ? Encoding::UTF8 : Encoding::MacRoman;
    encoding_ = encoding;
}

std::string TextInputStream::decode(std::string_view bytes) const {
    return decodeText(bytes, encoding_);
}

std::string TextInputStream::readLine() {
    if (eof())
        return {};
    const size_t start = position_;
    const size_t end = bytes_.find_first_of("\r\n", start);
    if (end == std::string::npos) {
        position_ = bytes_.size();
        return decode(std::string_view(bytes_).substr(start));
    }
    position_ = end + 1;
    if (bytes_[end] == '\r' && position_ < bytes_.size() && bytes_[position_] == '\n')
        ++position_;
    return decode(std::string_view(bytes_).substr(start, end - start));
}

std::string TextInputStream::readAll() {
    if (eof())
        return {};
    const std::string_view rest = std::string_view(bytes_).substr(position_);
    position_ = bytes_.size();
    return decode(rest);
}

void TextInputStream::close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    position_ = 0;
}

// Bytes go either to a file replaced in one step on commit or to a buffer handed to a sink.
struct TextOutputStream::Impl {
    std::unique_ptr<AtomicFile> file;
    std::string buffer;
    std::function<bool(std::string)> sink;
    bool failed = false;
    bool closed = false;
    bool result = false;
    int exceptionsAtStart = std::uncaught_exceptions();

    bool write(const char* data, size_t size) {
        if (!file) {
            buffer.append(data, size);
            return true;
        }
        return file->write(std::string_view(data, size));
    }
    void discard() {
        if (file)
            file->discard();
        buffer.clear();
    }
    bool commit() { return file ? file->commit() : sink(std::move(buffer)); }
};

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TextOutputStream::~TextOutputStream() {
    if (impl_->closed)
        return;
    if (std::uncaught_exceptions() > impl_->exceptionsAtStart)
        impl_->failed = true; // discard what an unwinding writer left half done
    close();
}

std::unique_ptr<TextOutputStream> TextOutputStream::create(const std::string& path) {
    if (path.empty()) {
        setLastWriteError("No file was named to write to.");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->file = std::make_unique<AtomicFile>();
    if (!impl->file->open(path))
        return nullptr;
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

std::unique_ptr<TextOutputStream>
TextOutputStream::toSink(std::function<bool(std::string bytes)> commit) {
    auto impl = std::make_unique<Impl>();
    impl->sink = std::move(commit);
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(impl)));
}

std::unique_ptr<TextOutputStream> TextOutputStream::append(const std::string& path) {
    auto stream = create(path);
    if (!stream)
        return nullptr;
    std::string existing;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !readBytes(path, existing)) {
        // Never rewrite a file that could not be read whole.
        stream->impl_->failed = true; // its closing discards the new file
        setLastWriteError(path + " could not be read whole: it was not rewritten.");
        return nullptr;
    }
    if (!existing.empty()) {
        if (!stream->impl_->write(existing.data(), existing.size()))
            stream->impl_->failed = true;
    }
    return stream;
}

void TextOutputStream::write(std::string_view text) {
    if (impl_->closed || impl_->failed)
        return;
    const std::string bytes = encodeText(text, encoding_);
    if (!impl_->write(bytes.data(), bytes.size()))
        impl_->failed = true;
}

void TextOutputStream::writeLine(std::string_view text) {
    write(text);
    write(lineEnding_);
}

bool TextOutputStream::close() {
    if (impl_->closed)
        return impl_->result;
    impl_->closed = true;
    if (impl_->failed) {
        impl_->discard();
        impl_->result = false;
        return false;
    }
    impl_->result = impl_->commit();
    impl_->failed = !impl_->result;
    return impl_->result;
}

bool TextOutputStream::writeFailed() const {
    return impl_->failed;
}

bool readTextFile(const std::string& path, Encoding encoding, std::string& text) {
    text.clear();
    auto stream = TextInputStream::open(path);
    if (!stream)
        return false;
    stream->setEncoding(encoding);
    text = stream->readAll();
    return true;
}

bool writeTextFile(const std::string& path, std::string_view text, Encoding encoding) {
    auto stream = TextOutputStream::create(path);
    if (!stream)
        return false;
    stream->setEncoding(encoding);
    stream->write(text);
    return stream->close();
}

} // namespace fw
