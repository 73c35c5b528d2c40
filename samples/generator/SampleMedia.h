#pragma once

// The sample book's sound and videos, written by the generator itself (no encoder is needed):
//
//   wind.wav              2 seconds of wind: filtered noise, 8 kHz mono 16-bit PCM
//   clouds-timelapse.avi  8 seconds at 4 frames a second, 320 x 240: clouds drifting by
//   front-passage.avi     8 seconds at 4 frames a second, 320 x 240: a cold front passing, rain
//                         behind it
//
// The videos are AVI files of 8-bit palette frames, each a key frame run-length encoded in the
// Windows RLE8 form, which the media engines play. The same input always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace samplebook {

struct SampleMedium {
    std::string fileName;
    std::string bytes;
    int seconds = 0; // the length the video information file gives it
};

// The book folder's sound and videos, by file name.
std::vector<SampleMedium> bookFolderMedia();

// One frame of 8-bit palette indices, top row first.
struct IndexedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// An AVI file of the frames (all of one size) with that palette (0xRRGGBB, at most 256),
// `framesPerSecond` of them a second.
std::string rle8AviFile(const std::vector<IndexedFrame>& frames,
                        const std::vector<std::uint32_t>& palette, int framesPerSecond);

// A mono 16-bit PCM WAV file of the samples.
std::string pcmWavFile(const std::vector<std::int16_t>& samples, int rate);

} // namespace samplebook
