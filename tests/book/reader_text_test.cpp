// The line rules every book-file reader shares: where lines end, what a line end at the very end
// makes, and the rows and search text cut from them.

#include "book/EncipheredDescription.h"
#include "book/ReaderText.h"
#include "book/SearchIndexFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(std::string_view text, book::FinalLineEnd finalLineEnd) {
    Lines lines;
    book::forEachLine(text, finalLineEnd, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

struct LineCase {
    std::string text;
    Lines read;     // a file read line by line: a final line end adds nothing
    Lines cut;      // a text cut at every line end: a final line end starts an empty line
    std::string lf; // every line end written as LF
};

const LineCase kLineCases[] = {
    {"", {""}, {""}, ""},
    {"a", {"a"}, {"a"}, "a"},
    {"a\r\n", {"a"}, {"a", ""}, "a\n"},
    {"\n", {""}, {"", ""}, "\n"},
    {"a\rb\nc\r\nd", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, "a\nb\nc\nd"},
    {"A\r\r\n", {"A", ""}, {"A", "", ""}, "A\n\n"},
    {"\n\r", {"", ""}, {"", "", ""}, "\n\n"},
    {"x\n\ny\r\r", {"x", "", "y", ""}, {"x", "", "y", "", ""}, "x\n\ny\n\n"},
    {"only|fields|here", {"only|fields|here"}, {"only|fields|here"}, "only|fields|here"},
};

TEST(ReaderText, LinesEndAtEveryLineEndForm) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(linesOf(c.text, book::FinalLineEnd::EndsLastLine), c.read);
        EXPECT_EQ(book::splitLines(c.text), c.read);
        EXPECT_EQ(linesOf(c.text, book::FinalLineEnd::StartsEmptyLine), c.cut);
        EXPECT_EQ(book::normaliseLineEnds(c.text, "\n"), c.lf);
        // The rows of a deciphered description are its lines as cut at every line end.
        std::vector<book::DescriptionRow> rows;
        for (const std::string& line : c.cut)
            rows.push_back(book::descriptionRowOf(line));
        EXPECT_EQ(book::rowsAtEveryLineEnd(c.text), rows);
    }
}

TEST(ReaderText, SearchTextDropsTheFirstLineAndEndsLinesInCrLf) {
    EXPECT_EQ(book::searchTextOf("header\nword 1\rword 2\r\n"), "word 1\r\nword 2\r\n");
    EXPECT_EQ(book::searchTextOf("header\r\n\nword"), "\r\nword");
    EXPECT_EQ(book::searchTextOf("no line end"), "no line end");
    EXPECT_EQ(book::searchTextOf(""), "");
}

TEST(ReaderText, BoundedKeysUpperCaseAsTheFullRule) {
    // A dotless i takes two bytes and upper-cases to one: still a key of seven.
    EXPECT_EQ(book::upperKey("t\xC4\xB1tleid", 7), "TITLEID");
    EXPECT_EQ(book::upperKey("LastPage", 8), "LASTPAGE");
    EXPECT_EQ(book::upperKey(std::string(29, 'a'), 7), "");
    // Other letters may upper-case to fewer bytes: up to four times the longest key is read.
    std::string dotlessIs;
    for (int i = 0; i < 14; ++i)
        dotlessIs += "\xC4\xB1";
    EXPECT_EQ(book::upperKey(dotlessIs, 7), std::string(14, 'I'));
    // ASCII letters upper-case byte for byte: one byte past the longest key is none.
    EXPECT_EQ(book::upperKey(std::string(7, 'a'), 7), std::string(7, 'A'));
    EXPECT_EQ(book::upperKey(std::string(8, 'a'), 7), "");
}

} // namespace
