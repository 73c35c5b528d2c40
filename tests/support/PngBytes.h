#pragma once

// The bytes of PNG files made by hand, for tests of what a reader takes from a file's header:
// chunks with their length and CRC, and the start of a file (signature and header chunk).

#include <cstdint>
#include <string>
#include <string_view>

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

} // namespace pngbytes
