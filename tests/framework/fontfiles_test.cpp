#include "framework/FontFiles.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(FontFiles, LoadGivesTheFamilyOfTheFile) {
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    EXPECT_EQ(fw::loadFontFile(file), "DejaVu Serif");
    EXPECT_EQ(fw::loadFontFile(file), "DejaVu Serif");
}

TEST(FontFiles, MissingAndDamagedFilesGiveNoFamily) {
    EXPECT_EQ(fw::loadFontFile("/nonexistent/font.ttf"), std::nullopt);
    EXPECT_EQ(fw::loadFontFile("/usr/share/fonts/truetype/dejavu"), std::nullopt);
    ScratchFolder scratch;
    EXPECT_EQ(fw::loadFontFile(scratch.put("damaged.ttf", "not a font")), std::nullopt);
}
