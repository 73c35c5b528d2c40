/*
 * Reads bytes and integers in order from one Qt device, either a file on disk or a buffer over
 * bytes in memory, by the same code for both. The two factories fill an Impl and open its device
 * before a stream is made around it. Both integer readers go through read(), the one place that
 * checks the range and sets failed_. Nothing here clears failed_, so a caller can check it once
 * after a run of reads.
 */
#include "framework/files/BinaryStream.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace fw {

// `device` points at `file` or `buffer` in this same struct, and `buffer` at `bytes`, so an Impl
// must stay at one address; the stream passes only the pointer to it around.
struct BinaryInputStream::Impl {
    QFile file;
    QByteArray bytes;
    QBuffer buffer;
    QIODevice* device = &file;
};

BinaryInputStream::BinaryInputStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
BinaryInputStream::~BinaryInputStream() = default;

std::unique_ptr<BinaryInputStream> BinaryInputStream::open(const std::string& path) {
    const QString qpath = QString::fromStdString(path);
    // Looked at before the opening, because opening a named pipe would wait for a writer.
    if (path.empty() || !QFileInfo(qpath).isFile())
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file.setFileName(qpath);
    if (!impl->file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<BinaryInputStream>(new BinaryInputStream(std::move(impl)));
}

std::unique_ptr<BinaryInputStream> BinaryInputStream::fromBytes(std::string bytes) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    impl->buffer.setBuffer(&impl->bytes);
    impl->device = &impl->buffer;
    if (!impl->buffer.open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<BinaryInputStream>(new BinaryInputStream(std::move(impl)));
}

std::string BinaryInputStream::read(int64_t count) {
    if (!impl_->device->isOpen() || count < 0) {
        failed_ = true;
        return {};
    }
    const int64_t remaining = length() - position();
    // Cut down before the device is asked: at position 6 of 10 bytes, read(8) returns 4 bytes and
    // sets failed_.
    if (count > remaining) {
        failed_ = true;
        count = remaining > 0 ? remaining : 0;
    }
    const QByteArray data = impl_->device->read(count);
    if (data.size() != count)
        failed_ = true;
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

int32_t BinaryInputStream::readInt32() {
    const std::string bytes = read(4);
    if (bytes.size() != 4)
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The bytes 01 02 00 00 give 0x01020000 in big-endian order; little-endian takes them from
        // last to first and gives 0x00000201, which is 513.
        const auto byte = static_cast<uint8_t>(bytes[littleEndian_ ? 3 - i : i]);
        value = (value << 8) | byte;
    }
    return static_cast<int32_t>(value);
}

uint8_t BinaryInputStream::readUInt8() {
    const std::string bytes = read(1);
    return bytes.size() == 1 ? static_cast<uint8_t>(bytes[0]) : 0;
}

bool BinaryInputStream::eof() const {
    return !impl_->device->isOpen() || impl_->device->atEnd();
}

int64_t BinaryInputStream::length() const {
    return impl_->device->isOpen() ? impl_->device->size() : 0;
}

int64_t BinaryInputStream::position() const {
    return impl_->device->isOpen() ? impl_->device->pos() : 0;
}

void BinaryInputStream::setPosition(int64_t position) {
    // Clamped, so -5 goes to the start and a position past the end goes to the end; neither sets
    // failed_.
    if (impl_->device->isOpen())
        impl_->device->seek(std::clamp<int64_t>(position, 0, length()));
}

void BinaryInputStream::close() {
    impl_->device->close();
}

} // namespace fw
