/*
 * Checks how applyTrackingHeader takes the student fields from the start of a tracking text: the
 * third field becomes curID, the fourth curSection, and the first four together NewTrackingFields.
 */
#include "app/ModGlobal.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
    std::string text;
    std::string curID;
    std::string curSection;
    std::string newTrackingFields;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class TrackingHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(TrackingHeader, GivesTheStudentFields) {
    // The fields are global, so without the reset a value from an earlier case could pass for a
    // result of this one.
    ModGlobal::resetToDefaults();
    ModGlobal::applyTrackingHeader(GetParam().text);
    EXPECT_EQ(ModGlobal::curID, GetParam().curID);
    EXPECT_EQ(ModGlobal::curSection, GetParam().curSection);
    EXPECT_EQ(ModGlobal::NewTrackingFields, GetParam().newTrackingFields);
}

// NewTrackingFields has five bars in each case: "|Ann|Lee|" is filled up to "|Ann|Lee|||", and an
// empty text gives five bars alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrackingHeader,
    ::testing::Values(HeaderCase{"|Ann|Lee|42|B|", "42", "B", "|Ann|Lee|42|B|"},
                      HeaderCase{"|Ann|Lee|42|B|Quiz 1|12/16/2026|10:02|8|10|80%|", "42", "B",
                                 "|Ann|Lee|42|B|"},
                      // A text that ends without "|" keeps its last character.
                      HeaderCase{"|Ann|Lee|42|B", "42", "B", "|Ann|Lee|42|B|"},
                      HeaderCase{"|Ann|Lee|", "", "", "|Ann|Lee|||"},
                      HeaderCase{"", "", "", "|||||"}));

} // namespace
