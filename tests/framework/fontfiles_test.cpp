/*
 * Checks that a font file gives its family name, and that outlines follow the characters and size
 * asked for. The cases read DejaVu fonts from the system's truetype folder, so they need those
 * fonts installed there. Failure is told by nullopt, whether the file, the size or a glyph is at
 * fault.
 */
#include "framework/plugins/FontFiles.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(FontFiles, LoadGivesTheFamilyOfTheFile) {
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    EXPECT_EQ(fw::loadFontFile(file), "DejaVu Serif");
    // Asked twice on purpose: a file that has been loaded before must still give its family.
    EXPECT_EQ(fw::loadFontFile(file), "DejaVu Serif");
}

TEST(FontFiles, MissingAndDamagedFilesGiveNoFamily) {
    EXPECT_EQ(fw::loadFontFile("/nonexistent/font.ttf"), std::nullopt);
    // This path is a folder, so it exists but can't be read as a font.
    EXPECT_EQ(fw::loadFontFile("/usr/share/fonts/truetype/dejavu"), std::nullopt);
    ScratchFolder scratch;
    EXPECT_EQ(fw::loadFontFile(scratch.put("damaged.ttf", "not a font")), std::nullopt);
}

TEST(FontFiles, OutlinesAreTheGlyphsOfTheCharactersAtTheSizeAsked) {
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const auto small = fw::fontOutlines(file, U"o o", 100);
    const auto large = fw::fontOutlines(file, U"o ", 200);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->family, "DejaVu Sans");
    EXPECT_TRUE(small->bold);
    ASSERT_EQ(small->glyphs.size(), 2u) << "each character once";
    EXPECT_EQ(small->glyphs[0].character, U'o');
    EXPECT_EQ(small->glyphs[1].character, U' ');
    EXPECT_GT(small->ascent, 50);
    EXPECT_GT(small->descent, 10);
    // Twice the size must give twice the measures; 0.05 leaves room for rounding.
    EXPECT_NEAR(large->ascent, 2 * small->ascent, 0.05);
    EXPECT_NEAR(large->glyphs[0].advance, 2 * small->glyphs[0].advance, 0.05);

    // An "o" is two closed contours above the baseline (y grows downwards; its round foot just
    // overshoots it), drawn in curves.
    const auto& steps = small->glyphs[0].steps;
    int moves = 0, curves = 0;
    for (const fw::OutlineStep& step : steps) {
        moves += step.kind == fw::OutlineStep::Kind::Move;
        curves += step.kind == fw::OutlineStep::Kind::Cubic;
        EXPECT_LE(step.y, 3);
        // Negative y lies above the baseline, so with an ascent of 75 each point must stay below
        // the line y = -75.
        EXPECT_GT(step.y, -small->ascent);
    }
    EXPECT_EQ(moves, 2);
    EXPECT_GT(curves, 4);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().kind, fw::OutlineStep::Kind::Move);
    EXPECT_TRUE(small->glyphs[1].steps.empty()) << "a space draws nothing";
    EXPECT_GT(small->glyphs[1].advance, 0);
}

TEST(FontFiles, NoOutlinesWithoutAFontOrAGlyph) {
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // One character without a glyph voids the whole result, although "a" has one.
    EXPECT_EQ(fw::fontOutlines(file, U"a\uE000", 100), std::nullopt) << "no glyph for U+E000";
    EXPECT_EQ(fw::fontOutlines(file, U"a", 0), std::nullopt);
    EXPECT_EQ(fw::fontOutlines("/nonexistent/font.ttf", U"a", 100), std::nullopt);
    ScratchFolder scratch;
    EXPECT_EQ(fw::fontOutlines(scratch.put("damaged.ttf", "not a font"), U"a", 100), std::nullopt);
}
