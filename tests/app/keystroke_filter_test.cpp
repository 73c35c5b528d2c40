/*
 * Checks the three keystroke filters against one table of keys, then the character lists
 * themselves and the system name that CheckOS records. The filters return their verdict through
 * the shared flag ModGlobal::KeyIsInvalid, so it has to be read after each call, before the next
 * filter overwrites it.
 */
#include "app/ModGlobal.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    std::string key;
    bool refusedByNameFilter;    // StripInvalidKey
    bool refusedByMessageFilter; // StripInvalidKey2
    bool refusedByAnswerFilter;  // StripInvalidKeyQC
};

// GoogleTest calls this to name the case in its messages; the quotes keep a blank or empty key
// visible.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << "key \"" << c.key << "\"";
}

class KeystrokeFilters : public ::testing::TestWithParam<FilterCase> {
protected:
    void SetUp() override { ModGlobal::resetToDefaults(); }
};

// The order also shows that a filter clears an earlier refusal: "'" is refused by the first and
// must be accepted by the second.
TEST_P(KeystrokeFilters, RefuseTheKeysOfTheirLists) {
    const FilterCase& c = GetParam();
    ModGlobal::StripInvalidKey(c.key);
    EXPECT_EQ(ModGlobal::KeyIsInvalid, c.refusedByNameFilter);
    ModGlobal::StripInvalidKey2(c.key);
    EXPECT_EQ(ModGlobal::KeyIsInvalid, c.refusedByMessageFilter);
    ModGlobal::StripInvalidKeyQC(c.key);
    EXPECT_EQ(ModGlobal::KeyIsInvalid, c.refusedByAnswerFilter);
}

// "#" and "'" tell the first two lists apart. The empty key must pass all three filters, although
// an empty text occurs in any string.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeystrokeFilters,
    ::testing::Values(FilterCase{"|", true, true, true}, FilterCase{"#", false, true, false},
                      FilterCase{"%", false, true, false}, FilterCase{"&", false, true, false},
                      FilterCase{"'", true, false, false}, FilterCase{"+", true, true, false},
                      FilterCase{"*", true, true, false}, FilterCase{"`", true, true, false},
                      FilterCase{"\\", true, true, false}, FilterCase{"\"", true, true, false},
                      FilterCase{"a", false, false, false}, FilterCase{"Z", false, false, false},
                      FilterCase{"7", false, false, false}, FilterCase{" ", false, false, false},
                      FilterCase{"-", false, false, false}, FilterCase{"_", false, false, false},
                      FilterCase{"@", false, false, false}, FilterCase{".", false, false, false},
                      // A longer key text is refused only when it occurs whole in the list.
                      FilterCase{"()", true, true, false}, FilterCase{"(a", false, false, false},
                      FilterCase{"", false, false, false}));

// Order matters because longer keys are matched as a run: "+*" occurs in Invalidkeys, where both
// characters appear a second time near the end, but not in InvalidKeys2.
TEST(KeystrokeFilterLists, HoldTheirCharactersInOrder) {
    ModGlobal::resetToDefaults();
    EXPECT_EQ(ModGlobal::Invalidkeys, "`^*()+=,<>?;:\\|/[]{}\"+*'");
    EXPECT_EQ(ModGlobal::InvalidKeys2, "`^*()+=,<>?;:\\|/[]{}\"#%&");
    EXPECT_EQ(ModGlobal::invalidkeysQC, "|");
    EXPECT_EQ(ModGlobal::Invalidkeys.size(), 24u);
    EXPECT_EQ(ModGlobal::InvalidKeys2.size(), 24u);
}

TEST(CheckOS, RecordsMacEachTime) {
    ModGlobal::resetToDefaults();
    // Empty after the reset, so "Mac" must come from CheckOS; calling it twice shows that the
    // value is replaced, not appended.
    EXPECT_EQ(ModGlobal::OSType, "");
    ModGlobal::CheckOS();
    ModGlobal::CheckOS();
    EXPECT_EQ(ModGlobal::OSType, "Mac");
}

} // namespace
