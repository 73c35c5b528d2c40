#pragma once

// Reading binary files: big-endian (default) or little-endian integers and runs of bytes.
// Reads from the file as it goes, so large files (the bulk page images) are never held whole.
// Wraps QFile (or QBuffer over bytes already in memory).

#include <cstdint>
#include <memory>
#include <string>

namespace fw {

class BinaryInputStream {
public:
    // The stream of a regular file opened read-only, or nullptr.
    static std::unique_ptr<BinaryInputStream> open(const std::string& path);
    // A stream over bytes already in memory, read by the same rules as a file.
    static std::unique_ptr<BinaryInputStream> fromBytes(std::string bytes);
    ~BinaryInputStream();
    BinaryInputStream(const BinaryInputStream&) = delete;
    BinaryInputStream& operator=(const BinaryInputStream&) = delete;

    void setLittleEndian(bool littleEndian) { littleEndian_ = littleEndian; }
    bool littleEndian() const { return littleEndian_; }

    // The next four bytes as a signed 32-bit integer; 0 (and failed()) when fewer remain.
    int32_t readInt32();
    // The next byte; 0 (and failed()) at the end.
    uint8_t readUInt8();
    // The next `count` bytes. A count past the end gives only the bytes that remain, a
    // negative count gives none; both set failed(). Never allocates more than the file holds.
    std::string read(int64_t count);

    bool eof() const;
    int64_t length() const;
    int64_t position() const;
    void setPosition(int64_t position);
    // True once a read asked for more than the file held (or the file could not be read).
    bool failed() const { return failed_; }
    void close();

private:
    struct Impl;
    explicit BinaryInputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool littleEndian_ = false;
    bool failed_ = false;
};

} // namespace fw
