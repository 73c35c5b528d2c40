// The generator's sound and video files, checked by reading them back: the RIFF structure, the
// AVI's headers, index and palette, its run-length frames decoded to the pixels written, and the
// WAV's format.
#include "samples/generator/SampleMedia.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Goes from the highest byte down, so the byte at `at` ends up lowest: the bytes 2C 01 with size 2
// give 0x012C, which is 300. The cast to unsigned char keeps bytes from 0x80 up from turning
// negative and spoiling the bits above them.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
    if (at + static_cast<std::size_t>(size) > bytes.size())
        throw std::runtime_error("field past the end");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

struct Chunk {
    std::string id;
    std::string data;
};

// The chunks of a RIFF body, in order (lists keep their type as the first four data bytes).
std::vector<Chunk> chunksOf(const std::string& body) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 0; at < body.size();) {
        // The size field follows the four-byte id and leaves out the eight bytes of this header.
        const std::uint32_t size = le(body, at + 4, 4);
        if (at + 8 + size > body.size())
            throw std::runtime_error("chunk past the end");
        chunks.push_back({body.substr(at, 4), body.substr(at + 8, size)});
        // A chunk of odd size has a padding byte after it that its size doesn't count: size 5
        // moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + size % 2;
    }
    return chunks;
}

// The result refers into `chunks`, so that vector must outlive it. With no list type the first
// chunk with the id is taken; with one, lists of other types are passed over.
const Chunk& find(const std::vector<Chunk>& chunks, const std::string& id,
                  const std::string& listType = "") {
    for (const Chunk& c : chunks)
        if (c.id == id && (listType.empty() || c.data.substr(0, 4) == listType))
            return c;
    throw std::runtime_error("no chunk " + id + " " + listType);
}

// Decodes an RLE8 frame (rows bottom first, runs of index pairs, 0 0 row ends, 0 1 the end).
std::vector<std::uint8_t> decodeRle8(const std::string& data, int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    // Pixels are stored top row first while the data starts at the bottom, so decoding begins at
    // the last row and counts down.
    int row = height - 1, x = 0;
    for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
        const auto count = static_cast<unsigned char>(data[at]);
        const auto value = static_cast<unsigned char>(data[at + 1]);
        // A count of 0 is an escape, not a run, so the end marker and the row end have to be
        // sorted out before the run loop.
        if (count == 0 && value == 1)
            return pixels;
        if (count == 0 && value == 0) {
            EXPECT_EQ(x, width) << "a row ends short at row " << row;
            --row;
            x = 0;
            continue;
        }
        if (count == 0)
            throw std::runtime_error("an escape the writer does not use");
        // The checked access stops a run past the picture: after the top row `row` is -1, the
        // index wraps round to a huge number and at() throws.
        for (int i = 0; i < count; ++i)
            pixels.at(static_cast<std::size_t>(row) * width + x++) = value;
    }
    throw std::runtime_error("no end of bitmap");
}

TEST(SampleMedia, AviFilesHoldTheirFramesRunLengthEncodedWithAnIndex) {
    std::vector<samplebook::IndexedFrame> frames;
    for (int f = 0; f < 3; ++f) {
        samplebook::IndexedFrame frame{300, 4, {}};
        // Each row is two runs, for frame 0 100 pixels of the row number and then 200 of 9. The
        // row number shows up a flipped picture, and the moving border and second value show up
        // swapped frames.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 300; ++x)
                frame.pixels.push_back(static_cast<std::uint8_t>(x < 100 + f * 50 ? y : 9 + f));
        frames.push_back(frame);
    }
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    const std::string avi = samplebook::rle8AviFile(frames, palette, 4);
    ASSERT_EQ(avi.substr(0, 4), "RIFF");
    // The RIFF size leaves out the id and the size field itself, eight bytes together.
    EXPECT_EQ(le(avi, 4, 4), avi.size() - 8);
    ASSERT_EQ(avi.substr(8, 4), "AVI ");
    const auto top = chunksOf(avi.substr(12));
    // The first four data bytes are the list's type, and the nested chunks start after them.
    const auto header = chunksOf(find(top, "LIST", "hdrl").data.substr(4));
    const std::string avih = find(header, "avih").data;
    EXPECT_EQ(le(avih, 0, 4), 250000u); // microseconds a frame
    EXPECT_EQ(le(avih, 16, 4), 3u);     // frames
    EXPECT_EQ(le(avih, 32, 4), 300u);
    EXPECT_EQ(le(avih, 36, 4), 4u);
    const auto stream = chunksOf(find(header, "LIST", "strl").data.substr(4));
    const std::string strh = find(stream, "strh").data;
    EXPECT_EQ(strh.substr(0, 4), "vids");
    EXPECT_EQ(le(strh, 24, 4), 4u); // rate over scale 1
    EXPECT_EQ(le(strh, 32, 4), 3u); // length in frames
    const std::string strf = find(stream, "strf").data;
    EXPECT_EQ(le(strf, 14, 2), 8u); // bits a pixel
    EXPECT_EQ(le(strf, 16, 4), 1u); // RLE8
    EXPECT_EQ(le(strf, 32, 4), palette.size());
    // The palette follows the 40-byte bitmap header with four bytes an entry, so entry 4 starts at
    // 56. Its bytes 56 34 12 00 read back as the number given.
    EXPECT_EQ(le(strf, 40 + 4 * 4, 4), 0x00123456u); // blue, green, red, 0

    const std::string movi = find(top, "LIST", "movi").data;
    const auto frameChunks = chunksOf(movi.substr(4));
    ASSERT_EQ(frameChunks.size(), 3u);
    const std::string index = find(top, "idx1").data;
    // An index entry is 16 bytes: the id, the flags, the offset and the size, four bytes each.
    ASSERT_EQ(index.size(), 3u * 16);
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(frameChunks[f].id, "00dc");
        EXPECT_EQ(decodeRle8(frameChunks[f].data, 300, 4), frames[f].pixels) << f;
        // The index points at the frame's chunk, counted from the "movi" type.
        const std::uint32_t offset = le(index, f * 16 + 8, 4);
        EXPECT_EQ(index.substr(f * 16, 4), "00dc");
        // This flag marks a key frame: each frame decodes from a blank picture, without the one
        // before it.
        EXPECT_EQ(le(index, f * 16 + 4, 4), 0x10u);
        EXPECT_EQ(movi.substr(offset, 4), "00dc");
        EXPECT_EQ(le(index, f * 16 + 12, 4), frameChunks[f].data.size());
    }
    EXPECT_THROW(samplebook::rle8AviFile({}, palette, 4), std::invalid_argument);
}

TEST(SampleMedia, TheBookFolderHoldsAWindSoundAndTwoEightSecondVideos) {
    // Two media with the same file name would fall together here, and the count of three would
    // then fail.
    std::map<std::string, samplebook::SampleMedium> media;
    for (auto& medium : samplebook::bookFolderMedia())
        media[medium.fileName] = medium;
    ASSERT_EQ(media.size(), 3u);

    const std::string wav = media.at("wind.wav").bytes;
    ASSERT_EQ(wav.substr(0, 4), "RIFF");
    ASSERT_EQ(wav.substr(8, 4), "WAVE");
    const auto parts = chunksOf(wav.substr(12));
    const std::string format = find(parts, "fmt ").data;
    EXPECT_EQ(le(format, 0, 2), 1u);    // PCM
    EXPECT_EQ(le(format, 4, 4), 8000u); // a second
    // That is 32000 bytes: two seconds of 8000 sample times, with two bytes for each.
    EXPECT_EQ(find(parts, "data").data.size(), 8000u * 2 * 2);
    EXPECT_EQ(media.at("wind.wav").seconds, 2);

    for (const char* name : {"clouds-timelapse.avi", "front-passage.avi"}) {
        const samplebook::SampleMedium& video = media.at(name);
        EXPECT_EQ(video.seconds, 8) << name;
        const auto top = chunksOf(video.bytes.substr(12));
        const auto header = chunksOf(find(top, "LIST", "hdrl").data.substr(4));
        EXPECT_EQ(le(find(header, "avih").data, 16, 4), 32u) << name; // 8 s at 4 a second
        // The frames differ from each other: something moves.
        const auto frames = chunksOf(find(top, "LIST", "movi").data.substr(4));
        ASSERT_EQ(frames.size(), 32u) << name;
        // Pixels are compared instead of encoded bytes, and decoding also proves that both frames
        // reach their end marker without running outside 320 by 240.
        EXPECT_NE(decodeRle8(frames.front().data, 320, 240),
                  decodeRle8(frames.back().data, 320, 240))
            << name;
    }
    // The same bytes every time.
    EXPECT_EQ(samplebook::bookFolderMedia().at(1).bytes, media.at("clouds-timelapse.avi").bytes);
}

} // namespace
