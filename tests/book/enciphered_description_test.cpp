/*
 * Checks how a description's text is cut into rows of cells, and how the passwords are joined from
 * a file name and a fixed text; it works on strings alone and opens no file.
 */
#include "book/EncipheredDescription.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<book::DescriptionRow>;

TEST(EncipheredDescriptionRows, CutAtEveryLineEndAndCleanFieldHeads) {
    EXPECT_EQ(book::rowsAtEveryLineEnd("TITLEID|ABC|\r\nLASTPAGE|\t250"),
              (Rows{{"TITLEID", "ABC", ""}, {"LASTPAGE", "250"}}));
    // A line feed alone ends a row as a carriage return does.
    EXPECT_EQ(book::rowsAtEveryLineEnd("A|1\nB|2"), (Rows{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(book::rowsAtEveryLineEnd("A|1\rB|2\nC|3\r\nD"),
              (Rows{{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D"}}));
    EXPECT_EQ(book::rowsAtEveryLineEnd(""), (Rows{{""}}));
    // CR LF counts as one line end, a lone CR as another, and what follows the last end is still a
    // row: hence two empty rows.
    EXPECT_EQ(book::rowsAtEveryLineEnd("A\r\r\n"), (Rows{{"A"}, {""}, {""}}));
}

TEST(EncipheredDescriptionPasswords, JoinTheFileNameAndTheFixedText) {
    // The description's name is upper-cased first; the project's file name keeps its case.
    EXPECT_EQ(book::descriptionPassword("Biology"), "BIOLOGY" + book::DescriptionPasswordText);
    EXPECT_EQ(book::projectPassword("Demo.TPF"), "Demo.TPF" + book::ProjectPasswordText);
    EXPECT_EQ(book::DescriptionPasswordText.size(), 13u);
    EXPECT_EQ(book::ProjectPasswordText.size(), 35u);
    EXPECT_EQ(book::ProjectPasswordText.front(), '-');
}

} // namespace
