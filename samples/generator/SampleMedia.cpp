/*
 * Makes a short wind sound and two small sky animations entirely in memory and returns them as
 * complete WAV and AVI files. Samples and palette-indexed frames are computed first, then
 * serialised by pcmWavFile and rle8AviFile, which nest RIFF chunks from the inside out because a
 * chunk's size must be known before its header is written. The frame painters and skyPalette share
 * one numbering of colours, so an index changed in one must change in the other. No clock or
 * outside random source is used, so repeated calls return the same bytes.
 */
#include "samples/generator/SampleMedia.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace samplebook {

namespace {

// Little-endian fields of the RIFF files.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first: 0x12345678 becomes the bytes 78 56 34 12.
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A chunk: its four-letter id, its size and its data, padded to an even length.
std::string chunk(const char* id, const std::string& data) {
    std::string out(id, 4);
    // The size counts the data without the padding byte: 5 bytes of data give a size of 5 but a
    // chunk of 14 bytes.
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2 != 0)
        out += '\0';
    return out;
}

std::string list(const char* type, const std::string& data) {
    return chunk("LIST", std::string(type, 4) + data);
}

// One frame in RLE8: rows bottom first, runs of at most 255 equal indices, each row ended by
// 0 0 and the frame by 0 1.
std::string rle8Frame(const IndexedFrame& frame) {
    std::string out;
    for (int row = frame.height - 1; row >= 0; --row) {
        const std::uint8_t* line =
            frame.pixels.data() + static_cast<std::size_t>(row) * frame.width;
        // Each run is a count byte and an index byte, hence the limit of 255: a plain row of 320
        // pixels becomes runs of 255 and 65, six bytes with the row's end.
        for (int x = 0; x < frame.width;) {
            int run = 1;
            while (x + run < frame.width && run < 255 && line[x + run] == line[x])
                ++run;
            out += static_cast<char>(run);
            out += static_cast<char>(line[x]);
            x += run;
        }
        // The explicit length is needed: as a plain C string the literal would end at its first
        // zero and add nothing.
        out += std::string("\0\0", 2);
    }
    out += std::string("\0\1", 2);
    return out;
}

// A small fixed pseudo-random sequence, so the book's bytes never change.
class Noise {
public:
    double next() {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform. The 16 bits taken below map to -1 up to just under 1.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }

private:
    std::uint32_t state_ = 20260317u;
};

std::vector<std::int16_t> windSamples(int rate, int seconds) {
    Noise noise;
    std::vector<std::int16_t> samples;
    double low = 0, lower = 0;
    const int count = rate * seconds;
    for (int i = 0; i < count; ++i) {
        // Two one-pole low-pass filters in a row: each moves a fraction of the way to its input,
        // which turns the hiss into a dull rumble. They also shrink the signal, hence the large
        // factor of 60000 below.
        low += 0.06 * (noise.next() - low);
        lower += 0.3 * (low - lower);
        // Gusts: a slow swell, faded in and out at the ends.
        const double t = static_cast<double>(i) / rate;
        const double gust = 0.55 + 0.45 * std::sin(2 * M_PI * 0.6 * t);
        // Rises from 0 to 1 over the first 0.2 seconds and falls likewise at the end (1600 samples
        // each at 8000 Hz), so the sound doesn't start or stop with a click.
        const double fade = std::min({1.0, t / 0.2, (seconds - t) / 0.2});
        samples.push_back(static_cast<std::int16_t>(
            std::clamp(lower * gust * fade * 60000.0, -32767.0, 32767.0)));
    }
    return samples;
}

// Both animations have kFramesPerSecond * kSeconds = 32 frames. The painters place the horizon at
// row 200 by a literal, so a new kHeight doesn't move it.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFramesPerSecond = 4;
constexpr int kSeconds = 8;

// The palette: 0-31 the sky from deep blue to pale, 32 white, 33 light grey, 34 dark grey,
// 35 ground green, 36 the cold front's blue, 37 rain.
std::vector<std::uint32_t> skyPalette() {
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < 32; ++i) {
        // Dividing by 31 makes both ends exact: entry 0 is (40, 90, 170) and entry 31 is (200,
        // 225, 250).
        const auto mix = [i](int from, int to) { return from + (to - from) * i / 31; };
        palette.push_back(
            static_cast<std::uint32_t>(mix(40, 200) << 16 | mix(90, 225) << 8 | mix(170, 250)));
    }
    for (const std::uint32_t colour :
         {0xFFFFFFu, 0xD5DADFu, 0x5D6D7Eu, 0x4E8B3Au, 0x1F5FA8u, 0x85929Eu})
        palette.push_back(colour);
    return palette;
}

IndexedFrame skyFrame() {
    IndexedFrame frame{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight)};
    for (int y = 0; y < kHeight; ++y) {
        // Rows 0 to 199 spread over shades 0 to 31: row 100 gives 3100 / 199 = 15, row 199 gives
        // 31. Rows from 200 down are ground.
        const std::uint8_t shade = y >= 200 ? 35 : static_cast<std::uint8_t>(y * 31 / 199);
        std::fill_n(frame.pixels.begin() + y * kWidth, kWidth, shade);
    }
    return frame;
}

void fillEllipse(IndexedFrame& frame, int cx, int cy, int rx, int ry, std::uint8_t index) {
    // The loops are clipped to the frame, so a centre may lie outside it; clouds drift in and out
    // this way.
    for (int y = std::max(0, cy - ry); y <= std::min(frame.height - 1, cy + ry); ++y)
        for (int x = std::max(0, cx - rx); x <= std::min(frame.width - 1, cx + rx); ++x) {
            const double dx = static_cast<double>(x - cx) / rx;
            const double dy = static_cast<double>(y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = index;
        }
}

// A cloud: a flat grey base under three white puffs.
void drawCloud(IndexedFrame& frame, int x, int y, int size) {
    // The base goes first so that the puffs cover its upper part.
    fillEllipse(frame, x, y + size / 3, size, size / 3, 33);
    fillEllipse(frame, x - size / 2, y, size / 2, size / 2, 32);
    fillEllipse(frame, x + size / 3, y - size / 4, size / 2 + 4, size / 2 + 4, 32);
    fillEllipse(frame, x + size, y + size / 6, size / 3, size / 3, 32);
}

std::vector<IndexedFrame> cloudFrames() {
    std::vector<IndexedFrame> frames;
    for (int f = 0; f < kFramesPerSecond * kSeconds; ++f) {
        IndexedFrame frame = skyFrame();
        // The centre runs from -60 to 379 and then wraps. The margin of 60 on either side hides
        // the jump: the third cloud goes from 368 to -59 between frames 26 and 27, out of sight at
        // both.
        drawCloud(frame, (f * 9) % (kWidth + 120) - 60, 60, 36);
        drawCloud(frame, (f * 5 + 200) % (kWidth + 120) - 60, 130, 24);
        drawCloud(frame, (f * 13 + 90) % (kWidth + 120) - 60, 40, 18);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<IndexedFrame> frontFrames() {
    std::vector<IndexedFrame> frames;
    const int count = kFramesPerSecond * kSeconds;
    for (int f = 0; f < count; ++f) {
        IndexedFrame frame = skyFrame();
        // Moves from -20 in the first frame to 340 in the last, so the front enters and leaves
        // fully; frame 15 gives -20 + 5400 / 31 = 154.
        const int front = -20 + f * (kWidth + 40) / (count - 1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < std::min(front, kWidth); ++x) {
                std::uint8_t& pixel = frame.pixels[static_cast<std::size_t>(y) * kWidth + x];
                // Behind the front: dark cloud above, rain streaks below.
                pixel = y < 90 ? 34 : ((x + y * 2 + f * 7) % 11 == 0 ? 37 : 33);
            }
        // The front's line with its blue triangles pointing ahead.
        for (int y = 0; y < 200; ++y) {
            // A triangle every 30 rows: depth is 0 where y % 30 is 0, 4 at 5 and 12 at the tip at
            // 15. The line itself adds 3 pixels.
            const int depth = 12 - std::abs(y % 30 - 15) * 12 / 15;
            for (int x = front; x < std::min(front + 3 + depth, kWidth); ++x)
                if (x >= 0)
                    frame.pixels[static_cast<std::size_t>(y) * kWidth + x] = 36;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace

std::string rle8AviFile(const std::vector<IndexedFrame>& frames,
                        const std::vector<std::uint32_t>& palette, int framesPerSecond) {
    // Indices are single bytes, so a palette can't exceed 256 entries; the frame rate is a divisor
    // below.
    if (frames.empty() || palette.empty() || palette.size() > 256 || framesPerSecond <= 0)
        throw std::invalid_argument("an AVI needs frames, a palette and a frame rate");
    const int width = frames.front().width;
    const int height = frames.front().height;
    std::string movi = "movi";
    std::string index;
    std::size_t largest = 0;
    for (const IndexedFrame& frame : frames) {
        if (frame.width != width || frame.height != height ||
            frame.pixels.size() != static_cast<std::size_t>(width) * height)
            throw std::invalid_argument("the frames of an AVI share one size");
        const std::string data = rle8Frame(frame);
        largest = std::max(largest, data.size());
        // The index entry must be written before the chunk is appended, since movi.size() is then
        // the chunk's own offset: 4 for the first frame, just past the "movi" id.
        index += "00dc";
        put32(index, 0x10);                                    // a key frame
        put32(index, static_cast<std::uint32_t>(movi.size())); // from the "movi" id
        put32(index, static_cast<std::uint32_t>(data.size()));
        movi += chunk("00dc", data);
    }
    const auto count = static_cast<std::uint32_t>(frames.size());
    const auto buffer = static_cast<std::uint32_t>(largest);

    std::string avih;
    // Microseconds per frame: 250000 at 4 frames a second.
    put32(avih, 1000000u / static_cast<std::uint32_t>(framesPerSecond));
    put32(avih, buffer * static_cast<std::uint32_t>(framesPerSecond));
    put32(avih, 0);
    put32(avih, 0x10); // it has an index
    put32(avih, count);
    put32(avih, 0);
    put32(avih, 1); // one stream
    put32(avih, buffer);
    put32(avih, static_cast<std::uint32_t>(width));
    put32(avih, static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    std::string strh = "vids";
    put32(strh, 0); // the handler: the format's own
    put32(strh, 0);
    put32(strh, 0);
    put32(strh, 0);
    // Scale, then rate: their quotient, rate / 1, is the stream's frames per second and must agree
    // with the frame time in avih.
    put32(strh, 1);
    put32(strh, static_cast<std::uint32_t>(framesPerSecond));
    put32(strh, 0);
    put32(strh, count);
    put32(strh, buffer);
    // All ones asks for the default quality; the zero sample size after it means that chunks vary
    // in length, as RLE frames do.
    put32(strh, 0xFFFFFFFFu);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, static_cast<std::uint32_t>(width));
    put16(strh, static_cast<std::uint32_t>(height));

    std::string strf;
    put32(strf, 40);
    put32(strf, static_cast<std::uint32_t>(width));
    // A positive height declares bottom-up rows, matching the order rle8Frame writes.
    put32(strf, static_cast<std::uint32_t>(height)); // rows bottom first
    put16(strf, 1);
    put16(strf, 8);
    put32(strf, 1); // RLE8
    put32(strf, static_cast<std::uint32_t>(width * height));
    put32(strf, 0);
    put32(strf, 0);
    put32(strf, static_cast<std::uint32_t>(palette.size()));
    put32(strf, 0);
    for (const std::uint32_t colour : palette) {
        // Palette entries are stored blue, green, red, zero: 0x1F5FA8 becomes A8 5F 1F 00.
        strf += static_cast<char>(colour & 0xFF);
        strf += static_cast<char>((colour >> 8) & 0xFF);
        strf += static_cast<char>((colour >> 16) & 0xFF);
        strf += '\0';
    }

    const std::string header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    // movi already begins with its list type, so it goes through chunk() directly; list() would
    // add a second one.
    return chunk("RIFF", "AVI " + header + chunk("LIST", movi) + chunk("idx1", index));
}

std::string pcmWavFile(const std::vector<std::int16_t>& samples, int rate) {
    std::string format;
    put16(format, 1); // PCM
    put16(format, 1); // mono
    put32(format, static_cast<std::uint32_t>(rate));
    // Bytes per second, then below bytes per sample frame and bits per sample; all three follow
    // from 16-bit mono and must change together.
    put32(format, static_cast<std::uint32_t>(rate) * 2);
    put16(format, 2);
    put16(format, 16);
    std::string data;
    for (const std::int16_t sample : samples)
        put16(data, static_cast<std::uint16_t>(sample));
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

// Each entry's last value is its length in seconds, taken from the same constant that sizes its
// data, so the two agree.
std::vector<SampleMedium> bookFolderMedia() {
    constexpr int kRate = 8000;
    constexpr int kWindSeconds = 2;
    return {
        {"wind.wav", pcmWavFile(windSamples(kRate, kWindSeconds), kRate), kWindSeconds},
        {"clouds-timelapse.avi", rle8AviFile(cloudFrames(), skyPalette(), kFramesPerSecond),
         kSeconds},
        {"front-passage.avi", rle8AviFile(frontFrames(), skyPalette(), kFramesPerSecond), kSeconds},
    };
}

} // namespace samplebook
