/*
 * Judges picture sizes against the header's limits and puts the same limits into words.
 */
#include "framework/graphics/PictureSize.h"

namespace fw {

PictureFit pictureFit(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1)
        return PictureFit::NoPixels;
    // The sides first: past them the product could overflow.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return PictureFit::TooLarge;
    // A 32767 x 2048 picture still gets here, with 67106816 of 67108864 pixels; 32767 x 2049 does
    // not.
    return PictureFit::Fits;
}

std::string pictureLimitsText() {
    // Taken from the constants, so the message follows a changed limit.
    const std::string square = std::to_string(kMaxPictureSquareSide);
    return "more pixels than " + square + " x " + square + ", or a side longer than " +
           std::to_string(kMaxPictureSide) + " pixels";
}

} // namespace fw
