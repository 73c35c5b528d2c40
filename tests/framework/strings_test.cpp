/*
 * Checks the text helpers of namespace fw: numbers read and printed, fields split, case-blind
 * search and comparison, cutting, trimming, number patterns and Roman numerals. The tests share no
 * fixture or state, so they run in any order. Many hold a table of inputs with their expected
 * results and print the input on failure, which tells the failing row. Text outside ASCII is
 * mostly spelled as UTF-8 byte escapes, and the ASCII sweep takes its expected values from QString
 * instead of literals.
 */
#include "framework/text/Strings.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

// Val reads the longest number at the start, after blanks, and gives 0 where there is none. An
// exponent counts only with digits, so "12e+" is 12, and a comma ends the number, so "3,5" is 3.
TEST(Strings, Val) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12},      {"  12abc", 12}, {"\t-3.5", -3.5}, {"+7", 7},   {".5", 0.5},
        {"-.25", -0.25}, {"1.2.3", 1.2},  {"abc", 0},       {"", 0},     {"-", 0},
        {".", 0},        {"1e3", 1000},   {"2.5E-1", 0.25}, {"12e", 12}, {"12e+", 12},
        {"007", 7},      {"3,5", 3},      {" 4 5", 4},      {"x12", 0},  {"1.", 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(fw::Val(text), value) << text;
}

TEST(Strings, ValIntTruncates) {
    EXPECT_EQ(fw::ValInt("12.9"), 12);
    EXPECT_EQ(fw::ValInt("-3.7"), -3);
    EXPECT_EQ(fw::ValInt("none"), 0);
    // A value beyond int64_t is held at the limit; a plain cast of such a double would be
    // undefined.
    EXPECT_EQ(fw::ValInt("1e300"), std::numeric_limits<int64_t>::max());
}

TEST(Strings, StrIsPlainAndRoundTrips) {
    EXPECT_EQ(fw::Str(3.0), "3");
    EXPECT_EQ(fw::Str(-12.0), "-12");
    EXPECT_EQ(fw::Str(0.1), "0.1");
    EXPECT_EQ(fw::Str(2.5), "2.5");
    EXPECT_EQ(fw::Str(int64_t{1234567890123}), "1234567890123");
    // EXPECT_EQ asks for the very same double, not a near one, so Str must print enough digits for
    // 1.0 / 3 and for 5e-324, the smallest positive double.
    for (const double x : {1.0 / 3, 2.0 / 3, 1e-7, 123456.789, 1e20, -0.000123, 5e-324, 1e308})
        EXPECT_EQ(fw::Val(fw::Str(x)), x) << fw::Str(x);
}

TEST(Strings, NthFieldAndCountFields) {
    struct Case {
        const char* text;
        const char* separator;
        int count;
        int n;
        const char* field;
    };
    // Fields count from 1, and an n of 0 or past the count gives an empty text. A separator at the
    // end opens one more empty field, so "a|b|" has 3; an empty text has none, and an empty
    // separator leaves the text as one field.
    const Case cases[] = {
        {"a|b|c", "|", 3, 2, "b"}, {"a|b|c", "|", 3, 4, ""},
        {"a|b|c", "|", 3, 0, ""},  {"a|b|", "|", 3, 3, ""},
        {"|a", "|", 2, 1, ""},     {"", "|", 0, 1, ""},
        {"abc", "|", 1, 1, "abc"}, {"x|\r\n|y|\r\n|z", "|\r\n|", 3, 3, "z"},
        {"a\tb", "\t", 2, 2, "b"}, {"abc", "", 1, 1, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::CountFields(c.text, c.separator), c.count) << c.text;
        EXPECT_EQ(fw::NthField(c.text, c.separator, c.n), c.field) << c.text << " #" << c.n;
    }
}

TEST(Strings, SplitKeepsEmptyParts) {
    EXPECT_EQ(fw::Split("a||b|", "|"), (std::vector<std::string>{"a", "", "b", ""}));
    // No parts at all, rather than one empty part, which agrees with CountFields giving 0 for an
    // empty text.
    EXPECT_TRUE(fw::Split("", "|").empty());
    EXPECT_EQ(fw::Join({"a", "", "b"}, ", "), "a, , b");
}

TEST(Strings, InStrIgnoresCaseAndCountsFromOne) {
    EXPECT_EQ(fw::InStr("Hello World", "world"), 7);
    EXPECT_EQ(fw::InStr("Hello", "xyz"), 0);
    EXPECT_EQ(fw::InStr("Hello", ""), 0);
    // The search starts at character 2 and so passes the match at 1, but the result still counts
    // from the start of the text: 4, not 3.
    EXPECT_EQ(fw::InStr(2, "abcabc", "ABC"), 4);
    EXPECT_EQ(fw::InStr(9, "abcabc", "a"), 0);
    EXPECT_EQ(fw::InStr("\xc3\xa9t\xc3\xa9", "T"), 2); // counted in characters, not bytes
}

TEST(Strings, ComparisonsIgnoreCase) {
    EXPECT_TRUE(fw::EqualsNoCase("Hotlinks.dat", "HOTLINKS.DAT"));
    EXPECT_TRUE(fw::EqualsNoCase("\xc3\xa9", "\xc3\x89")); // é, É
    EXPECT_FALSE(fw::EqualsNoCase("a", "ab"));
    EXPECT_TRUE(fw::StartsWithNoCase("QVR|data", "qvr"));
    EXPECT_FALSE(fw::StartsWithNoCase("qv", "QVR"));
    // "_" (0x5F) and 0x7F differ only in bit 0x20, just as "A" and "a" do. Folding by that bit
    // without checking for a letter would make them equal.
    EXPECT_FALSE(fw::EqualsNoCase("a_", "A\x7f"));
    // An ASCII text and a text with other letters still fold as Unicode does.
    EXPECT_TRUE(fw::EqualsNoCase("\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"));
    EXPECT_TRUE(fw::StartsWithNoCase("\xc3\x89t\xc3\xa9", "\xc3\xa9T"));
    // Three bytes equal one here, so differing byte lengths alone must not decide that two texts
    // differ.
    EXPECT_TRUE(fw::EqualsNoCase("\xe2\x84\xaa", "k")); // the Kelvin sign folds to k
    EXPECT_TRUE(fw::EndsWithNoCase("file.TK3", ".tk3"));
    // By byte value "B" (0x42) comes before "a" (0x61); only folding puts apple first.
    EXPECT_LT(fw::CompareNoCase("apple", "Banana"), 0);
}

// ASCII text takes a way of its own past the toolkit's UTF-16 strings: it gives what the
// toolkit gives, for every ASCII character and count.
TEST(Strings, AsciiTextFoldsTrimsCutsAndComparesAsTheToolkitDoes) {
    // Only the signs are compared, since the size of the number QString::compare returns carries
    // no meaning.
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    // Holds all 128 ASCII characters, NUL first, so a helper that stopped at NUL would fail at
    // once.
    std::string all;
    for (int c = 0; c < 0x80; ++c)
        all += char(c);
    EXPECT_EQ(fw::Uppercase(all), QString::fromLatin1(all).toUpper().toStdString());
    EXPECT_EQ(fw::Lowercase(all), QString::fromLatin1(all).toLower().toStdString());
    EXPECT_EQ(fw::Len(all), 0x80);
    for (int count = -1; count <= 0x81; ++count) {
        const QString text = QString::fromLatin1(all);
        // QString::left and right return the whole text for a negative count, so the empty result
        // for those counts is written out here.
        EXPECT_EQ(fw::Left(all, count), count <= 0 ? "" : text.left(count).toStdString());
        EXPECT_EQ(fw::Right(all, count), count <= 0 ? "" : text.right(count).toStdString());
    }
    for (int a = 0; a < 0x80; ++a) {
        // Gives one copy of the character before "x y" and two after it, so both ends are trimmed
        // while the inner blank must stay.
        std::string around(3, char(a));
        around.insert(1, "x y");
        EXPECT_EQ(fw::Trim(around), QString::fromLatin1(around).trimmed().toStdString()) << a;
        for (int b = 0; b < 0x80; ++b) {
            // The first letters differ only in case, so the second characters decide, over all 128
            // x 128 pairs.
            const std::string left{'k', char(a)};
            const std::string right{'K', char(b)};
            EXPECT_EQ(sign(fw::CompareNoCase(left, right)),
                      sign(QString::fromLatin1(left).compare(QString::fromLatin1(right),
                                                             Qt::CaseInsensitive)))
                << a << " " << b;
        }
    }
    EXPECT_EQ(fw::CompareNoCase("abc", "ABCD"), -1);
    EXPECT_EQ(fw::CompareNoCase("ABC", "ab"), 1);
    EXPECT_EQ(fw::Trim(" \t\r\n "), "");
}

TEST(Strings, ALongOutsideNameIsShownByItsStartAndEnd) {
    const std::string eighty(80, 'n');
    EXPECT_EQ(fw::shownName(""), "");
    EXPECT_EQ(fw::shownName("clip.mov"), "clip.mov");
    EXPECT_EQ(fw::shownName(eighty), eighty);
    // One character more: its first 51 and last 26 characters, "..." between them.
    const std::string long81 = std::string(60, 'a') + std::string(21, 'z');
    // 51 + 3 + 26 makes 80 again; the last 26 characters are 5 of the "a" and all 21 "z".
    EXPECT_EQ(fw::shownName(long81),
              std::string(51, 'a') + "..." + std::string(5, 'a') + std::string(21, 'z'));
    // Characters, not bytes: "é" is two bytes and is never cut in two.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xc3\xa9";
    std::string shortened;
    for (int i = 0; i < 51; ++i)
        shortened += "\xc3\xa9";
    shortened += "...";
    for (int i = 0; i < 26; ++i)
        shortened += "\xc3\xa9";
    EXPECT_EQ(fw::shownName(accents), shortened);
    // 80 characters but 81 bytes: it must come back whole.
    EXPECT_EQ(fw::shownName(std::string(40, 'x') + "\xc3\xa9" + std::string(39, 'y')),
              std::string(40, 'x') + "\xc3\xa9" + std::string(39, 'y'));
    // A name of 20 MB takes the same 80 characters.
    const std::string huge = "start" + std::string(20'000'000, 'm') + "end.swf";
    const std::string shown = fw::shownName(huge);
    EXPECT_EQ(shown.size(), 80u);
    EXPECT_EQ(shown.substr(0, 5), "start");
    EXPECT_EQ(shown.substr(shown.size() - 7), "end.swf");
}

TEST(Strings, ReplaceAllRunsLeftToRightIgnoringCase) {
    EXPECT_EQ(fw::ReplaceAll("http://A/b/HTTP://c", "http:/", ""), "/A/b//c");
    // The first "aa" becomes "a" and the search goes on behind it, where one "a" is left. Scanning
    // the result again would give "a".
    EXPECT_EQ(fw::ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(fw::ReplaceAll("abc", "", "x"), "abc");
    // Replace changes the first match only.
    EXPECT_EQ(fw::Replace("a-b-c", "-", "+"), "a+b-c");
}

TEST(Strings, LeftMidRightCountUtf16Units) {
    const std::string text = "h\xc3\xa9llo"; // héllo
    EXPECT_EQ(fw::Len(text), 5);
    EXPECT_EQ(fw::Left(text, 2), "h\xc3\xa9");
    EXPECT_EQ(fw::Right(text, 3), "llo");
    EXPECT_EQ(fw::Mid(text, 2, 2), "\xc3\xa9l");
    EXPECT_EQ(fw::Mid(text, 4), "lo");
    EXPECT_EQ(fw::Mid(text, 9), "");
    EXPECT_EQ(fw::Left(text, -1), "");
    EXPECT_EQ(fw::Right(text, 99), text);
    // The same emoji is 1 for characterCount in the next test; Len counts its surrogate pair.
    EXPECT_EQ(fw::Len("\xf0\x9f\x98\x80"), 2); // outside the basic plane: two units
}

// What a reader counts as one character: a letter with its accents, written precomposed or not,
// and an emoji, also one made of several code points.
TEST(Strings, CharacterCountCountsWhatAReaderSees) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"a", 1},
        {"ab", 2},
        {"\xc3\xa9", 1},                         // é
        {"e\xcc\x81", 1},                        // e and a combining acute
        {"\xe6\xb0\x94", 1},                     // a CJK ideograph
        {"\xf0\x9f\x98\x80", 1},                 // an emoji outside the basic plane
        {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 1}, // an emoji with a skin tone
        {"\xc3\xa9t\xc3\xa9", 3},                // été
        {"\r\n", 1},                             // a line end
        {"a\r\n\xc3\xa9\r\n", 4},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(fw::characterCount(text), count) << text;
}

TEST(Strings, TrimCaseAscChr) {
    EXPECT_EQ(fw::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(fw::LTrim("  a "), "a ");
    EXPECT_EQ(fw::RTrim("  a "), "  a");
    EXPECT_EQ(fw::Uppercase("caf\xc3\xa9"), "CAF\xc3\x89");
    EXPECT_EQ(fw::Lowercase("ABC"), "abc");
    EXPECT_EQ(fw::Asc("A"), 65u);
    EXPECT_EQ(fw::Asc(""), 0u);
    // The argument is a code point, not a byte: 0xE9 comes back as two bytes of UTF-8.
    EXPECT_EQ(fw::Chr(0xE9), "\xc3\xa9");
    EXPECT_EQ(fw::Chr(13), "\r");
}

TEST(Strings, IntegerDivisionTruncatesTowardZero) {
    // -47 / 2 is cut to -23, giving 17; rounding down would give -24 and 16.
    EXPECT_EQ(40 + fw::IntDiv(300 - 347, 2), 17);
    EXPECT_EQ(fw::IntDiv(7, 2), 3);
    EXPECT_EQ(fw::IntDiv(1, 0), 0);
}

TEST(Strings, FormatPercent) {
    // The value is multiplied by 100 and rounded to two places, so 0.99999 becomes 100.00. "#"
    // shows no zero before the point, and NaN prints as zero does.
    const std::pair<double, const char*> cases[] = {
        {0.0, ".00%"},     {1.0 / 3, "33.33%"}, {2.0 / 3, "66.67%"},    {1.0, "100.00%"},
        {0.0333, "3.33%"}, {0.005, ".50%"},     {std::nan(""), ".00%"}, {0.99999, "100.00%"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(fw::Format(value, "#.00%"), text) << value;
}

TEST(Strings, FormatOtherPatterns) {
    EXPECT_EQ(fw::Format(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(fw::Format(0.5, "0.0"), "0.5");
    // A half rounds away from zero: 2.25 is exact in binary, so rounding to even would give -2.2.
    EXPECT_EQ(fw::Format(-2.25, "#.#"), "-2.3");
    EXPECT_EQ(fw::Format(7, "00"), "07");
    EXPECT_EQ(fw::Format(7, "$#"), "$7");
    // What rounds to zero loses its minus sign too.
    EXPECT_EQ(fw::Format(-0.001, "#.00"), ".00");
}

TEST(Strings, RomanNumerals) {
    const std::pair<int, const char*> cases[] = {{1, "i"},     {4, "iv"},      {9, "ix"},
                                                 {14, "xiv"},  {40, "xl"},     {48, "xlviii"},
                                                 {49, "xlix"}, {1990, "mcmxc"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(fw::RomanNumeral(value), text);
        EXPECT_EQ(fw::RomanValue(text), value);
    }
    EXPECT_EQ(fw::RomanValue("XLVIII"), 48);
    // Adding up letters would give "iiii" 4 and "ic" 99; RomanValue refuses such spellings with 0.
    for (const char* bad : {"", "iiii", "ic", "abc", "O", "12", "vx"})
        EXPECT_EQ(fw::RomanValue(bad), 0) << bad;
    EXPECT_EQ(fw::RomanNumeral(0), "");
}
