// The picture rule: a picture is bounded by its pixels (8192 x 8192 of them), so a tall, narrow
// page fits as a square one does, and by the side the toolkit draws to (32767).
#include "framework/graphics/PictureSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

struct PictureSizeCase {
    const char* name;
    std::int64_t width;
    std::int64_t height;
    fw::PictureFit fit;
};

void PrintTo(const PictureSizeCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureSizeRule : public ::testing::TestWithParam<PictureSizeCase> {};

TEST_P(PictureSizeRule, JudgesTheSize) {
    const PictureSizeCase& c = GetParam();
    EXPECT_EQ(fw::pictureFit(c.width, c.height), c.fit);
}

using enum fw::PictureFit;
constexpr std::int64_t kHuge = 0x7FFFFFFF; // the largest side a PNG header may give

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureSizeRule,
    ::testing::Values(PictureSizeCase{"one pixel", 1, 1, Fits},
                      PictureSizeCase{"a book page", 850, 1100, Fits},
                      // Past what the image reader takes unless told: 128 MiB at 4 bytes a pixel.
                      PictureSizeCase{"5793 square", 5793, 5793, Fits},
                      PictureSizeCase{"the largest square", 8192, 8192, Fits},
                      PictureSizeCase{"a tall page", 815, 9000, Fits},
                      PictureSizeCase{"a wide page", 9000, 815, Fits},
                      PictureSizeCase{"all the pixels, wide", 16384, 4096, Fits},
                      PictureSizeCase{"the longest side", 2048, 32767, Fits},
                      PictureSizeCase{"one row more than the pixels allow", 8192, 8193, TooLarge},
                      PictureSizeCase{"one column more, tall", 2049, 32767, TooLarge},
                      PictureSizeCase{"a side past the toolkit's drawing", 1, 32768, TooLarge},
                      PictureSizeCase{"a wide strip past it", 32768, 1, TooLarge},
                      PictureSizeCase{"20000 square", 20000, 20000, TooLarge},
                      PictureSizeCase{"the largest PNG", kHuge, kHuge, TooLarge},
                      PictureSizeCase{"sides past any product", INT64_MAX, INT64_MAX, TooLarge},
                      PictureSizeCase{"no width", 0, 100, NoPixels},
                      PictureSizeCase{"no height", 100, 0, NoPixels},
                      PictureSizeCase{"a negative side", -5, 100, NoPixels},
                      PictureSizeCase{"nothing and too much", 0, INT64_MAX, NoPixels}));

TEST(PictureSizeRule, SaysItsLimitsInWords) {
    EXPECT_EQ(fw::pictureLimitsText(),
              "more pixels than 8192 x 8192, or a side longer than 32767 pixels");
}

} // namespace
