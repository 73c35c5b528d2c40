#include "book/EncipheredDescription.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<book::DescriptionRow>;

TEST(EncipheredDescriptionRows, CutAtCarriageReturnsAndCleanFieldHeads) {
    EXPECT_EQ(book::splitEncipheredRows("TITLEID|ABC|\r\nLASTPAGE|\t250"),
              (Rows{{"TITLEID", "ABC", ""}, {"LASTPAGE", "250"}}));
    // Line feeds alone are no line ends here: the whole text is one row.
    EXPECT_EQ(book::splitEncipheredRows("A|1\nB|2"), (Rows{{"A", "1\nB", "2"}}));
    EXPECT_EQ(book::splitEncipheredRows(""), (Rows{{""}}));
    EXPECT_EQ(book::splitEncipheredRows("A\r\r\n"), (Rows{{"A"}, {""}, {""}}));
}

TEST(EncipheredDescriptionPasswords, JoinTheFileNameAndTheFixedText) {
    EXPECT_EQ(book::descriptionPassword("Biology"), "BIOLOGY" + book::DescriptionPasswordText);
    EXPECT_EQ(book::projectPassword("Demo.TPF"), "Demo.TPF" + book::ProjectPasswordText);
    EXPECT_EQ(book::DescriptionPasswordText.size(), 13u);
    EXPECT_EQ(book::ProjectPasswordText.size(), 35u);
    EXPECT_EQ(book::ProjectPasswordText.front(), '-');
}

} // namespace
