#pragma once

// The bytes of PNG files made by hand, for tests of what a reader takes from a file's header:
// chunks with their length and CRC, and the start of a file (signature and header chunk); and
// whole white pictures of any size, made cheaply without a picture in memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pngbytes {

// The CRC a PNG chunk carries over its type and data.
inline std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string bigEndian(std::uint32_t value) {
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A chunk of `typeAndData` (its four-letter type, then its data), its CRC right unless `badCrc`.
inline std::string chunk(const std::string& typeAndData, bool badCrc = false) {
    return bigEndian(std::uint32_t(typeAndData.size() - 4)) + typeAndData +
           bigEndian(crc32(typeAndData) ^ (badCrc ? 1u : 0u));
}

// The signature and a header chunk for `width` x `height` pixels of 8-bit samples of
// `colourType` (2 RGB, 6 RGBA); no picture data follows.
inline std::string start(std::uint32_t width, std::uint32_t height, char colourType = 2,
                         bool badCrc = false) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR" + bigEndian(width) + bigEndian(height) +
                     std::string{'\x08', colourType, '\0', '\0', '\0'},
                 badCrc);
}

namespace detail {

// Bits written from the least significant end of each byte, as deflate packs them.
class DeflateBits {
public:
    void put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                bytes_.push_back('\0');
            bytes_.back() = static_cast<char>(bytes_.back() | (((value >> i) & 1u) << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    // A Huffman code, written from its most significant bit.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            put((value >> i) & 1u, 1);
    }
    // Symbols of deflate's fixed codes: a byte, and the end of the block.
    void literal(unsigned byte) {
        if (byte < 144)
            code(0x30 + byte, 8);
        else
            code(0x190 + byte - 144, 9);
    }
    void endOfBlock() { code(0, 7); }
    // A copy of `length` bytes (3 to 10, or 258) from one byte back.
    void copyPrevious(int length) {
        code(length == 258 ? 0xC5 : static_cast<std::uint32_t>(length - 2), length == 258 ? 8 : 7);
        code(0, 5); // distance 1
    }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
    int used_ = 0;
};

} // namespace detail

// A whole, sound PNG file of `width` x `height` white pixels: RGB with 8-bit samples, or 16-bit
// ones when `sixteenBits` (which a reader decodes into 8 bytes a pixel). Each row is deflated by
// hand as its filter byte, one white byte and copies of the byte before, so that even a picture
// of hundreds of megabytes takes a few megabytes and a moment to make.
inline std::string whiteRgb(std::uint32_t width, std::uint32_t height, bool sixteenBits = false) {
    const std::uint64_t rowBytes = std::uint64_t{width} * (sixteenBits ? 6 : 3);
    detail::DeflateBits bits;
    bits.put(1, 1);             // the last block
    bits.put(1, 2);             // of fixed codes
    std::uint64_t a = 1, b = 0; // Adler-32 of what the stream inflates to
    constexpr std::uint64_t kAdler = 65521;
    for (std::uint32_t row = 0; row < height; ++row) {
        bits.literal(0); // no filter
        b = (b + a) % kAdler;
        // The row's white bytes added at once: b gains n a + 255 n (n + 1) / 2 and a gains
        // 255 n, which modulo kAdler depend on n modulo 2 kAdler only.
        const std::uint64_t n = rowBytes % (kAdler * 2);
        b = (b + n * a + 255 * (n * (n + 1) / 2)) % kAdler;
        a = (a + n * 255) % kAdler;
        bits.literal(255);
        std::uint64_t left = rowBytes - 1;
        for (; left >= 258; left -= 258)
            bits.copyPrevious(258);
        while (left >= 3) {
            const std::uint64_t length = left <= 10 ? left : (left - 10 >= 3 ? 10 : left - 3);
            bits.copyPrevious(static_cast<int>(length));
            left -= length;
        }
        for (; left > 0; --left)
            bits.literal(255);
    }
    bits.endOfBlock();
    const std::string stream = std::string("\x78\x01", 2) + bits.take() +
                               bigEndian(static_cast<std::uint32_t>((b << 16) | a));
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR" + bigEndian(width) + bigEndian(height) +
                 std::string{sixteenBits ? '\x10' : '\x08', '\x02', '\0', '\0', '\0'}) +
           chunk("IDAT" + stream) + chunk("IEND");
}

} // namespace pngbytes
