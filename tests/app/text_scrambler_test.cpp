/*
 * Checks the text scrambler in ModGlobal: known pairs in both directions, the shift digit at the
 * end, the line wrapping, random round trips and the refusal of malformed input. A scrambled text
 * ends with one digit, the last digit of the plain text's length, which unscrambleText needs to
 * undo the shift.
 */
#include "app/ModGlobal.h"

#include "framework/text/Encodings.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

struct ScrambleVector {
    std::string plain;
    std::string scrambled;
};

// GoogleTest calls this to show the parameter in its messages.
void PrintTo(const ScrambleVector& c, std::ostream* os) {
    *os << "\"" << c.plain << "\"";
}

class ScrambleVectors : public ::testing::TestWithParam<ScrambleVector> {};

TEST_P(ScrambleVectors, ScramblesAndUnscramblesExactly) {
    EXPECT_EQ(ModGlobal::scrambleText(GetParam().plain), GetParam().scrambled);
    EXPECT_EQ(ModGlobal::unscrambleText(GetParam().scrambled), GetParam().plain);
}

// The last character follows the length: "abc" has 3 characters, the record has 14 and so ends in
// 4, and an empty text becomes the digit 0 alone.
INSTANTIATE_TEST_SUITE_P(
    Known, ScrambleVectors,
    ::testing::Values(ScrambleVector{"", "0"}, ScrambleVector{"abc", "WkdWbQ==3"},
                      ScrambleVector{"|Ann|Lee|42|B|", "Z0VWeWNvQlFhV21BT0RhQVJvQT0=4"}));

TEST(TextScrambler, ShiftDigitIsTheLastDigitOfTheLength) {
    for (const auto& [length, digit] :
         std::vector<std::pair<size_t, char>>{{0, '0'}, {7, '7'}, {10, '0'}, {1237, '7'}}) {
        const std::string scrambled = ModGlobal::scrambleText(std::string(length, 'q'));
        EXPECT_EQ(scrambled.back(), digit) << "length " << length;
        EXPECT_EQ(ModGlobal::unscrambleText(scrambled), std::string(length, 'q'));
    }
}

TEST(TextScrambler, TextOfTenCharactersIsNotShifted) {
    // d = 0: only Base64 twice ("abcdefghij" -> "YWJjZGVmZ2hpag==" -> Base64 again).
    EXPECT_EQ(ModGlobal::scrambleText("abcdefghij"), "WVdKalpHVm1aMmhwYWc9PQ==0");
}

TEST(TextScrambler, WrapsBase64LinesAt76WithCrLf) {
    const std::string scrambled = ModGlobal::scrambleText(std::string(500, 'x'));
    // The shift digit is cut off first, so it does not count towards the last line's length.
    std::istringstream lines(scrambled.substr(0, scrambled.size() - 1));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Only the last line reaches the end of the stream. The others end in CR LF, of which
        // getline removes just the LF, so the CR is checked and dropped before measuring.
        if (!lines.eof()) {
            ASSERT_EQ(line.back(), '\r');
            line.pop_back();
            EXPECT_EQ(line.size(), 76u);
        } else {
            EXPECT_LE(line.size(), 76u);
        }
    }
    EXPECT_GT(count, 1);
}

TEST(TextScrambler, RoundTripsRandomTexts) {
    // Every byte of the single-byte set the scrambler works in, any length up to 2000.
    std::mt19937 random(20261216);
    for (int round = 0; round < 60; ++round) {
        // The first two rounds pin the extremes, 0 and 2000; the rest take a length from 0 to
        // 2000. The fixed seed gives the same texts on each run.
        const size_t length = round == 0 ? 0 : round == 1 ? 2000 : random() % 2001;
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(random() % 256);
        const std::string plain = fw::decodeText(bytes, fw::Encoding::MacRoman);
        EXPECT_EQ(ModGlobal::unscrambleText(ModGlobal::scrambleText(plain)), plain);
    }
}

TEST(TextScrambler, RefusesTextsThatAreNotScrambled) {
    // In turn: nothing at all, no digit at the end, a character outside the Base64 alphabet, and a
    // letter where the digit belongs.
    for (const std::string bad : {"", "WkdWbQ==", "Wk*dWbQ==3", "WkdWbQ==x"})
        EXPECT_FALSE(ModGlobal::unscrambleText(bad).has_value()) << bad;
}

} // namespace
