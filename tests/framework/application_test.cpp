#include "framework/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(TestApplication, KeepsTestsAwayFromTheUsersFolders) {
    const std::string scratch = fw::TestApplication::scratchFolder();
    ASSERT_FALSE(scratch.empty());
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(std::string(home).rfind(scratch, 0), 0u);
}
