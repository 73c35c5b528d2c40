// The project file as text: the loader of the project options and chapters, the bounds of the
// option fields, the rewrite that patches the lines it owns and leaves every other byte, and the
// enciphered file read and written under the password of its name.
#include "authoring/ProjectFile.h"

#include "book/BookFolders.h"
#include "book/EncipheredDescription.h"
#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Base64.h"
#include "framework/plugins/PasswordCipher.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using authoring::ChapterRow;
using authoring::ProjectEdit;

// ---- The loader -----------------------------------------------------------------------------

TEST(ProjectFileLoader, ReadsTheOptionsAsTheWindowShowsThem) {
    // An empty optional in a row means the text has no line of that key, which the loader keeps
    // apart from false, 0 or empty text. The default page appears twice: defaultPage holds the
    // words as written, openToPage the page they lead to. So "iv" gives "iv" and 4, while "xxi",
    // "0" and "soon" keep their text and open page 1. Counts take their leading digits: "6 pages"
    // reads 6 and "many" reads 0.
    const struct {
        const char* name;
        const char* text;
        std::optional<bool> bookmarks;
        std::optional<std::string> defaultPage;
        std::optional<int> openToPage;
        std::optional<int> fmPages;
        std::optional<int> lastPage;
    } cases[] = {
        {"a roman default page", "OpenToPage|iv\r\n", {}, "iv", 4, {}, {}},
        {"a roman numeral past twenty", "OPENTOPAGE|xxi", {}, "xxi", 1, {}, {}},
        {"page 0 opens page 1, shown as written", "OpenToPage|0\r\n", {}, "0", 1, {}, {}},
        {"a page number", "opentopage|12\r\n", {}, "12", 12, {}, {}},
        {"no number at all", "OpenToPage|soon\r\n", {}, "soon", 1, {}, {}},
        {"bookmarks in any case", "ALLOWBOOKMARKS|true\r\n", true, {}, {}, {}, {}},
        {"bookmarks other than true", "AllowBookMarks|yes\r\n", false, {}, {}, {}, {}},
        {"the later line holds",
         "AllowBookMarks|True\r\nFMPages|3\r\nAllowBookMarks|False\r\n"
         "FMPAGES|5\r\n",
         false,
         {},
         {},
         5,
         {}},
        {"numbers", "FMPages|6 pages\nLASTPAGE|28\rX|1", {}, {}, {}, 6, 28},
        {"no number reads 0", "FMPages|many\r\nLastPage|\r\n", {}, {}, {}, 0, 0},
        {"a tab after a line feed is one control character",
         "\r\n\tFMPages|\t7",
         {},
         {},
         {},
         7,
         {}},
        {"no option lines", "TITLE|Book\r\nREM|FMPages|9\r\n", {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text goes in as one string, so the cases also cover lines ended by CR LF, by
        // LF, by CR, and a last line without an end.
        const authoring::ProjectValues values = authoring::readProjectText(c.text);
        // Optionals are compared whole, so a loader that filled in false or 0 for a key the text
        // lacks would fail here.
        EXPECT_EQ(values.allowBookMarks, c.bookmarks);
        EXPECT_EQ(values.defaultPage, c.defaultPage);
        EXPECT_EQ(values.openToPage, c.openToPage);
        EXPECT_EQ(values.fmPages, c.fmPages);
        EXPECT_EQ(values.lastPage, c.lastPage);
    }
}

// Chapter keys match in any letter case, but the number must be 1 to 22, without padding and
// directly before the bar. CHAP1_OFFSET, CHAP23, CHAP0 and Chap03 are therefore no chapter lines.
TEST(ProjectFileLoader, ReadsChapterLinesByTheirNumberAndTheRowsAsTheReadersSplitThem) {
    const authoring::ProjectValues values = authoring::readProjectText(
        "Chap1|Cells|1|1.1 Membranes^2\r\nchap3|Genes|10\r\nCHAP1_OFFSET|1\r\nCHAP23|Far|9\r\n"
        "CHAP0|Orientation|2\r\nChap03|Padded|4\r\nChap22|Last\r\nChap3|Genes again|11\r\n");
    // Chapter n sits at index n - 1. The presence checks are ASSERTs because the lines below them
    // dereference the optional.
    ASSERT_TRUE(values.chapters[0]);
    // "Cells" also shows that the CHAP1_OFFSET line further down did not replace chapter 1 with a
    // title of "1".
    EXPECT_EQ(values.chapters[0]->title, "Cells");
    EXPECT_EQ(values.chapters[0]->firstPage, "1");
    EXPECT_FALSE(values.chapters[1]);
    ASSERT_TRUE(values.chapters[2]);
    // Chapter 3 has two lines, "Genes" on page 10 and "Genes again" on page 11: the later one
    // holds for title and first page alike.
    EXPECT_EQ(values.chapters[2]->title, "Genes again");
    EXPECT_EQ(values.chapters[2]->firstPage, "11");
    ASSERT_TRUE(values.chapters[21]);
    // Chap22 has a title but no third field. It still counts as a chapter, with an empty first
    // page rather than a made-up one.
    EXPECT_EQ(values.chapters[21]->firstPage, "");
    // Chapters 1, 3 and 22 are the three expected. The count catches a slot filled by a line that
    // merely resembles a chapter, such as CHAP0 or CHAP23, which no check by index would notice.
    int chapters = 0;
    for (const auto& chapter : values.chapters)
        chapters += chapter ? 1 : 0;
    EXPECT_EQ(chapters, 3);
    // The size is asserted first, since indexing a shorter vector would be undefined behaviour.
    ASSERT_GE(values.rows.size(), 2u);
    // Unlike the chapters, the rows keep the key in the file's own spelling ("chap3") and every
    // field after it, sections included.
    EXPECT_EQ(values.rows[0], (book::DescriptionRow{"Chap1", "Cells", "1", "1.1 Membranes^2"}));
    EXPECT_EQ(values.rows[1], (book::DescriptionRow{"chap3", "Genes", "10"}));
}

// ---- The fields' bounds -----------------------------------------------------------------------

TEST(ProjectFileFields, TheFrontMatterAndTheDefaultPageStayWithinTheLastPage) {
    // Each triple is last page, front matter, default page, all as text. Front matter is capped at
    // the last page, and a numeric default page at what is left: 300 - 10 = 290, so 295 becomes
    // 290. With 12 and 20 the front matter drops to 12 and leaves 0 for the default page. Roman
    // numerals and empty fields pass as they are, but an empty last page empties the front matter
    // too.
    const struct {
        authoring::ProjectFields given, bounded;
    } cases[] = {
        {{"300", "10", "295"}, {"300", "10", "290"}},
        {{"12", "20", "1"}, {"12", "12", "0"}},
        {{"28", "6", "i"}, {"28", "6", "i"}},
        {{"28", "6", "22"}, {"28", "6", "22"}},
        {{"28", "", ""}, {"28", "", ""}},
        {{"", "3", "iv"}, {"", "", "iv"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::boundedProjectFields(c.given), c.bounded)
            << c.given.lastPage << ", " << c.given.frontMatter << ", " << c.given.defaultPage;
}

// ---- The rewrite ------------------------------------------------------------------------------

// The chapter table of 22 rows: the first `ticked` enabled, then the given rows as they stand.
std::vector<ChapterRow> chapterTable(int ticked, std::map<int, ChapterRow> filled = {}) {
    // The row index is the chapter number less one, so key 0 in `filled` is chapter 1.
    std::vector<ChapterRow> rows(22);
    for (int row = 0; row < 22; ++row)
        rows[static_cast<std::size_t>(row)].enabled = row < ticked;
    // A filled row replaces the whole row, its tick included. That is how chapterTable(0, {{2,
    // {true, ...}}}) yields a table with chapter 3 alone enabled.
    for (const auto& [row, chapter] : filled)
        rows[static_cast<std::size_t>(row)] = chapter;
    return rows;
}

// An edit that keeps what `kProject` says.
ProjectEdit unchanged() {
    // These values must stay in step with `kProject`: the tests take any difference in the
    // rewritten text to come from their own change to the edit.
    ProjectEdit edit;
    edit.allowBookMarks = true;
    edit.frontMatter = "6";
    edit.defaultPage = "i";
    edit.chapters = chapterTable(3, {{0, {true, "1", "Chapter 1  The Atmosphere"}},
                                     {1, {true, "7", "Water"}},
                                     {2, {true, "14", "Weather Systems"}}});
    // The two counts are numbers beside the typed text of frontMatter. Together they leave a body
    // of 28 - 6 = 22 pages, the highest first page a chapter may have. When the text has no
    // FMPages line, fmPages is also the count the rewrite hands back.
    edit.lastPage = 28;
    edit.fmPages = 6;
    return edit;
}

// The text mixes CR LF, LF and CR line ends and has none after its last line, so a rewrite that
// normalised them would show. The remark repeats three option keys inside its words, and
// CHAP1_OFFSET begins like a chapter key: neither line may be patched.
constexpr const char* kProject =
    "REM|Remarks keep their words: FMPages|6 OpenToPage|i AllowBookMarks|True\r\n"
    "TITLE|Weather\r\n"
    "LASTPAGE|28\r\n"
    "FMPages|6\r\n"
    "LastKeyTermChapter|0\r\n"
    "OpenToPage|i\r\n"
    "AllowBookMarks|True\r\n"
    "Chap1|Chapter 1  The Atmosphere|1|1.1 What Is the Atmosphere?^1|Review^6\r\n"
    "Chap2|Water|7\n"
    "Chap3|Weather Systems|14|Further Reading^21\r"
    "CHAP1_OFFSET|1\r\n"
    "WEBMENU2|Observations|https://www.example.org/weather\r\n"
    "HELPMENU3|Options...|ShowOptions";

// The edit that keeps what `kProject` says, changed by `change`.
ProjectEdit editedBy(const std::function<void(ProjectEdit&)>& change) {
    // Every call starts from a fresh edit, so one case's change cannot reach the next.
    ProjectEdit edit = unchanged();
    change(edit);
    return edit;
}

// kProject with `from` replaced by `to` (each once, in order).
std::string projectWith(std::initializer_list<std::pair<std::string, std::string>> changes,
                        std::string text = kProject) {
    // The search takes the first match from the start of the text. Callers therefore put "\r\n"
    // before an option key: a bare "FMPages|6" would be found in the remark and change the wrong
    // line.
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        // A `from` that is not there fails the test instead of leaving the expected text silently
        // unchanged. The check does not stop the function, so the `if` below keeps replace() from
        // throwing on npos.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

TEST(ProjectFileRewrite, AnEditThatChangesNothingKeepsEveryByte) {
    const authoring::RewrittenProject same = authoring::rewriteProjectText(kProject, unchanged());
    EXPECT_EQ(same.text, kProject);
    EXPECT_EQ(same.fmPages, 6);
}

TEST(ProjectFileRewrite, PatchesTheLinesOfItsKeysAndNothingElse) {
    // Shared by the two cases without a usable marker. Chapter 2 is ticked but has no line, so it
    // would be added if it could be. Chapter 1 still moves from "A" on page 1 to "One" on page 2.
    const auto ticksChaptersOneAndTwo = [](ProjectEdit& e) {
        e.chapters = chapterTable(2, {{0, {true, "2", "One"}}, {1, {true, "3", "Two"}}});
    };
    const struct {
        const char* name;
        std::function<void(ProjectEdit&)> change;
        std::string expected;
        int fmPages;
        // Rows that give four values rewrite `kProject`; a fifth value replaces it.
        std::string text = kProject;
    } cases[] = {
        {"bookmarks off", [](ProjectEdit& e) { e.allowBookMarks = false; },
         projectWith({{"\r\nAllowBookMarks|True", "\r\nAllowBookMarks|False"}}), 6},
        {"bookmarks on, each line that reads otherwise", [](ProjectEdit&) {},
         "AllowBookMarks|True\r\nAllowBookMarks|True\r\n", 6,
         "AllowBookMarks|True\r\nallowbookmarks|yes\r\n"},
        {"no bookmarks line: none is added", [](ProjectEdit& e) { e.allowBookMarks = false; },
         "TITLE|x\r\n", 6, "TITLE|x\r\n"},
        {"front matter trimmed, the remark untouched",
         [](ProjectEdit& e) { e.frontMatter = " 8 "; },
         projectWith({{"\r\nFMPages|6", "\r\nFMPages|8"}}), 8},
        {"an empty front matter", [](ProjectEdit& e) { e.frontMatter = ""; },
         projectWith({{"\r\nFMPages|6", "\r\nFMPages|"}}), 0},
        {"the front matter as the last line, without a line end",
         [](ProjectEdit& e) { e.frontMatter = std::string("2"); }, "TITLE|x\r\nFMPages|2", 2,
         "TITLE|x\r\nfmpages|6|old"},
        {"every front matter line, whatever it said", [](ProjectEdit& e) { e.frontMatter = "3"; },
         "FMPages|3\r\nFMPages|3\r\nFMPages|3\r\n", 3, "FMPages|6\r\nFMPages|9\r\nfmpages|6\r\n"},
        {"no front matter line: none is added and the count stays",
         [](ProjectEdit& e) { e.frontMatter = "3"; }, "TITLE|x\r\n", 6, "TITLE|x\r\n"},
        {"the default page as typed", [](ProjectEdit& e) { e.defaultPage = "iv "; },
         projectWith({{"\r\nOpenToPage|i\r", "\r\nOpenToPage|iv \r"}}), 6},
        {"values lose field separators and line breaks",
         [](ProjectEdit& e) {
             // Left in, the bar and the line break would let a typed value start a line of its
             // own, here a TRACKING option, or shift a chapter's fields.
             e.defaultPage = "1|2\r\nTRACKING|TRUE";
             e.chapters[1].title = "Wa|ter\r\nX";
         },
         projectWith({{"\r\nOpenToPage|i\r", "\r\nOpenToPage|12TRACKINGTRUE\r"},
                      {"Chap2|Water|7", "Chap2|WaterX|7"}}),
         6},
        {"a chapter keeps its sections and its line end",
         [](ProjectEdit& e) {
             // The title loses its outer blanks, unlike the default page, which is written as
             // typed. What follows the first page stays, as does the lone CR that ends this line.
             e.chapters[2] = {true, "15", "  Storms  "};
         },
         projectWith({{"Chap3|Weather Systems|14|", "Chap3|Storms|15|"}}), 6},
        {"a chapter written in lower case comes back in the writer's spelling",
         [](ProjectEdit& e) {
             // The existing chap3 line is recognised in any letter case, so it is patched where it
             // stands, and no second line goes in below the marker.
             e.chapters = chapterTable(0, {{2, {true, "14", "Climate"}}});
         },
         "LastKeyTermChapter|0\r\nChap3|Climate|14|A^15\r\n", 6,
         "LastKeyTermChapter|0\r\nchap3|Old|14|A^15\r\n"},
        {"first pages below 1 and past the body",
         [](ProjectEdit& e) {
             // First pages are held between 1 and the body's 22 pages: "0" becomes 1 and "99"
             // becomes 22. The expected pair that replaces a text by itself says that chapter 1's
             // line stays as it was.
             e.chapters[0].firstPage = "0";
             e.chapters[1].firstPage = "99";
         },
         projectWith(
             {{"Atmosphere|1|1.1", "Atmosphere|1|1.1"}, {"Chap2|Water|7", "Chap2|Water|22"}}),
         6},
        {"chapters the file lacks follow the marker in descending order, once each",
         [](ProjectEdit& e) {
             // Chapters 1 to 3 have lines already, so just 4 and 5 are added, the higher one
             // first. The empty first page of "Index" is written as 1; 21 is within the 22 pages
             // and stays.
             e.chapters = chapterTable(5, {{0, {true, "1", "Chapter 1  The Atmosphere"}},
                                           {1, {true, "7", "Water"}},
                                           {2, {true, "14", "Weather Systems"}},
                                           {3, {true, "21", "Further Reading"}},
                                           {4, {true, "", "Index"}}});
         },
         projectWith({{"LastKeyTermChapter|0\r\n",
                       "LastKeyTermChapter|0\r\nChap5|Index|1\r\nChap4|Further Reading|21\r\n"}}),
         6},
        {"no marker: no chapter is added, the others are still rewritten", ticksChaptersOneAndTwo,
         "LastKeyTermChapter|1\r\nChap1|One|2\r\n", 6, "LastKeyTermChapter|1\r\nChap1|A|1\r\n"},
        {"a marker without a line end adds nothing", ticksChaptersOneAndTwo,
         "Chap1|One|2\r\nLastKeyTermChapter|0", 6, "Chap1|A|1\r\nLastKeyTermChapter|0"},
        {"unticked chapters lose the lines that read like them",
         [](ProjectEdit& e) {
             // An unticked chapter loses a line when number, title and first page agree, in any
             // letter case and whatever sections follow, so both chapter 2 lines go. The others
             // stay: chapter 3 names page 30, past the 22 of the body, chapter 4 has blanks after
             // its title in the file, and chapter 5 is a last line without a line end.
             e.chapters = chapterTable(1, {{0, {true, "1", "A"}},
                                           {1, {false, "2", "B"}},
                                           {2, {false, "30", "C"}},
                                           {3, {false, "4", "D"}},
                                           {4, {false, "5", "E"}}});
         },
         "Chap1|A|1\r\nChap3|C|30\r\nChap4|D  |4\r\nChap5|E|5", 6,
         "Chap1|A|1\r\nChap2|B|2|2.1 Sections^3\r\nchap2|b|2\nChap3|C|30\r\nChap4|D  |4\r\n"
         "Chap5|E|5"},
        {"chapter 1 is not chapter 10",
         [](ProjectEdit& e) {
             // If Chap10 passed for chapter 1, "First" would not be added. The Chap10 line also
             // stays although its row is unticked, as that row does not carry the title "Tenth".
             e.chapters = chapterTable(1, {{0, {true, "1", "First"}}});
         },
         "LastKeyTermChapter|0\r\nChap1|First|1\r\nChap10|Tenth|1\r\n", 6,
         "LastKeyTermChapter|0\r\nChap10|Tenth|1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const authoring::RewrittenProject result =
            authoring::rewriteProjectText(c.text, editedBy(c.change));
        EXPECT_EQ(result.text, c.expected);
        EXPECT_EQ(result.fmPages, c.fmPages);
    }
}

// The edit still carries the old count of 6, under which page 14 would stand. The new front matter
// of 20 leaves 28 - 20 = 8 pages, so chapter 3 comes down to 8, while page 7 of chapter 2 still
// fits.
TEST(ProjectFileRewrite, TheFirstPagesAreBoundedByTheFrontMatterItWrites) {
    ProjectEdit edit = unchanged();
    edit.frontMatter = "20";
    edit.chapters[2].firstPage = "14";
    const authoring::RewrittenProject result = authoring::rewriteProjectText(kProject, edit);
    EXPECT_EQ(result.fmPages, 20);
    EXPECT_NE(result.text.find("Chap3|Weather Systems|8|Further Reading^21\r"), std::string::npos)
        << result.text;
    // The line feed in the search text checks that chapter 2 kept its own line end as well as its
    // page.
    EXPECT_NE(result.text.find("Chap2|Water|7\n"), std::string::npos);
}

// A save rewrites the text it finds: a rewrite of its own result with the same edit changes
// nothing, so the file settles at the first save. The shapes below are those fuzzing found
// unsettled (a line of a key that reads like the new line only in other letters was patched at
// the next save, and the next), and their kin among the other keys; after the rewrite the readers,
// who take the last line of a key, read what the edit says.
TEST(ProjectFileRewrite, SettlesAtOnce) {
    // An empty front matter is written as "FMPages|" and counts as 0, the same count a reader
    // takes from that line.
    const auto noFrontMatter = [](ProjectEdit& e) { e.frontMatter = ""; };
    // The literal holding \x01 is split because the "f" of "fmpages" would otherwise be read as
    // one more hexadecimal digit of the escape. That control character follows a line break and is
    // gone from the expected text, along with the old spelling of its line.
    const struct {
        const char* name;
        std::function<void(ProjectEdit&)> change;
        std::string text, expected;
    } cases[] = {
        {"a front matter line without its bar, then one in other letters", noFrontMatter,
         "FMPages\nFmPages|", "FMPages|\nFMPages|"},
        {"front matter lines of other values, one in other letters", noFrontMatter,
         "LASTPAGE|+8\r\nFMPages|6\r\nEINFO|x\r\nFmPages|\r\n",
         "LASTPAGE|+8\r\nFMPages|\r\nEINFO|x\r\nFMPages|\r\n"},
        {"the first front matter line twice over, another after it", noFrontMatter,
         "FMPages|4\r\nFMPages|4\r\nChap03|Not a chapter line|1\r\nFmPages|\r\nFMPages|4",
         "FMPages|\r\nFMPages|\r\nChap03|Not a chapter line|1\r\nFMPages|\r\nFMPages|"},
        {"a later front matter line holds another count",
         [](ProjectEdit& e) { e.frontMatter = "6"; },
         "FMPages|4\r\n\x01"
         "fmpages|9\r\n",
         "FMPages|6\r\nFMPages|6\r\n"},
        {"default page lines in other letters", [](ProjectEdit& e) { e.defaultPage = "iv"; },
         "OpenToPage|x\r\nOPENTOPAGE|IV\r\n", "OpenToPage|iv\r\nOpenToPage|iv\r\n"},
        {"chapter lines in other letters, each keeps its sections",
         [](ProjectEdit& e) {
             // Both lines are chapter 1. Each gets the new title and page, but the sections after
             // them belong to the line and are not copied across.
             e.chapters = chapterTable(0, {{0, {true, "5", "Air"}}});
         },
         "Chap1|Old|3\r\nCHAP1|AIR|5|1.1 Winds^2\r\n",
         "Chap1|Air|5\r\nChap1|Air|5|1.1 Winds^2\r\n"},
        {"bookmark lines that read otherwise, one each way", [](ProjectEdit&) {},
         "AllowBookMarks|yes\r\nAllowBookMarks|True\r\nallowbookmarks|FALSE\r\n",
         "AllowBookMarks|True\r\nAllowBookMarks|True\r\nAllowBookMarks|True\r\n"},
        {"an unticked chapter's lines go, a new one follows the marker",
         [](ProjectEdit& e) {
             // Chapter 2's lines are dropped though one has other letters and a section. Chapter 3
             // has no line and goes in below the marker.
             e.chapters = chapterTable(0, {{1, {false, "7", "Water"}}, {2, {true, "9", "Ice"}}});
         },
         "LastKeyTermChapter|0\r\nChap2|Water|7\r\nchap2|WATER|7|2.1 Rain^8\r\n",
         "LastKeyTermChapter|0\r\nChap3|Ice|9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One edit serves both passes. It still says fmPages 6 the second time, so the second
        // count must again come from the front matter lines or from that same number.
        const ProjectEdit edit = editedBy(c.change);
        const authoring::RewrittenProject once = authoring::rewriteProjectText(c.text, edit);
        EXPECT_EQ(once.text, c.expected);
        const authoring::RewrittenProject again = authoring::rewriteProjectText(once.text, edit);
        EXPECT_EQ(again.text, once.text);
        EXPECT_EQ(again.fmPages, once.fmPages);
        const authoring::ProjectValues read = authoring::readProjectText(once.text);
        // Keys the text lacks are not added, so the reader may find nothing. value_or then
        // supplies the expected value, and the check bears only on lines that are present.
        EXPECT_EQ(read.fmPages.value_or(once.fmPages), once.fmPages);
        EXPECT_EQ(read.defaultPage.value_or(edit.defaultPage), edit.defaultPage);
        EXPECT_EQ(read.allowBookMarks.value_or(edit.allowBookMarks), edit.allowBookMarks);
        // The same holds for each chapter: one without a line compares its title with itself. One
        // with several lines is judged by the last, which has to carry the edit's title.
        for (std::size_t n = 0; n < read.chapters.size(); ++n) {
            const std::string title = edit.chapters[n].title;
            EXPECT_EQ(read.chapters[n].value_or(authoring::ProjectChapter{title, ""}).title, title)
                << "chapter " << n + 1;
        }
    }
}

// ---- The file -----------------------------------------------------------------------------------

TEST(ProjectFileOnDisk, IsWrittenUnderThePasswordOfItsNameAndReadBack) {
    ScratchFolder dir;
    const std::string path = dir.put("Demo.TPF", "");
    const fw::FolderItem file = *fw::FolderItem::fromAbsolutePath(path);
    // The password comes from the file's name, letter case included, so the envelope is made for
    // "Demo.TPF" exactly as the file is spelled.
    const std::string earlier =
        fw::EncryptToEnvelope("FMPages|6\r\n", book::projectPassword("Demo.TPF")).data;
    ASSERT_TRUE(fw::writeTextFile(path, earlier, fw::Encoding::UTF8));

    // Reading returns the plain text together with the envelope it came from. The caller keeps
    // that envelope and hands it to the next write.
    const authoring::ProjectFileText read = authoring::readProjectFile(file, "Demo.TPF");
    ASSERT_EQ(read.outcome, authoring::ProjectFileRead::Read);
    EXPECT_EQ(read.text.plain, "FMPages|6\r\n");
    EXPECT_EQ(read.text.envelope, earlier);

    std::string why;
    // The earlier envelope is an input to the write: its salt is taken over into the new one, as
    // the byte comparison below shows.
    ASSERT_TRUE(authoring::writeProjectFile(file, "Demo.TPF", "FMPages|7\r\n", earlier, why));
    const std::string written = readFileBytes(path);
    // The start-up's reader takes it, under the password the title list's entry gives.
    EXPECT_EQ(fw::DecryptEnvelope(written, book::projectPassword("Demo.TPF")).data,
              "FMPages|7\r\n");
    // The same name in other letters gives another password, so deciphering fails instead of
    // returning wrong text.
    EXPECT_FALSE(fw::DecryptEnvelope(written, book::projectPassword("demo.tpf")).ok);
    // The same salt, a fresh nonce: the key is used again, the block is new.
    const std::string before = fw::DecodeBase64(earlier), after = fw::DecodeBase64(written);
    // The first 28 decoded bytes carry over and the next 12 must differ. With the key used again,
    // a repeated nonce would encipher two texts under the same pair.
    EXPECT_EQ(after.substr(0, 28), before.substr(0, 28));
    EXPECT_NE(after.substr(28, 12), before.substr(28, 12));
    // The envelope is a single run of Base64, neither wrapped nor closed by a line feed.
    EXPECT_EQ(written.find('\n'), std::string::npos);

    // A name it was not enciphered under, damage, a folder in its place, nothing there.
    EXPECT_EQ(authoring::readProjectFile(file, "demo.tpf").outcome,
              authoring::ProjectFileRead::Unreadable);
    // Eight Base64 characters stand for up to six bytes off the end. A shortened envelope is
    // refused as a whole; no partial text comes back as Read.
    dir.put("Damaged.tpf", written.substr(0, written.size() - 8));
    EXPECT_EQ(authoring::readProjectFile(fw::FolderItem::fromAbsolutePath(dir.file("Damaged.tpf")),
                                         "Damaged.tpf")
                  .outcome,
              authoring::ProjectFileRead::Unreadable);
    // A folder under the project's name is reported as Unreadable, not Missing: something is
    // there, so a caller must not take the name for free.
    std::filesystem::create_directories(dir.file("Folder.tpf"));
    const auto folder = fw::FolderItem::fromAbsolutePath(dir.file("Folder.tpf"));
    EXPECT_EQ(authoring::readProjectFile(folder, "Folder.tpf").outcome,
              authoring::ProjectFileRead::Unreadable);
    // The empty string says there is no earlier envelope, as for a first save. The write is still
    // refused, with the full path in the message, and the folder is left in place.
    EXPECT_FALSE(authoring::writeProjectFile(*folder, "Folder.tpf", "X|1\r\n", "", why));
    EXPECT_EQ(why,
              dir.file("Folder.tpf") + " is a folder, not a regular file: it was not written.");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Folder.tpf")));
    EXPECT_EQ(authoring::readProjectFile(fw::FolderItem::fromAbsolutePath(dir.file("None.tpf")),
                                         "None.tpf")
                  .outcome,
              authoring::ProjectFileRead::Missing);
    // No folder item at all has the same outcome as an item whose file does not exist.
    EXPECT_EQ(authoring::readProjectFile(std::nullopt, "None.tpf").outcome,
              authoring::ProjectFileRead::Missing);
}

TEST(ProjectFileOnDisk, AFolderThatCannotBeWrittenLeavesTheFileByteForByte) {
    ScratchFolder dir;
    // The file starts with a real envelope, so the last check compares against content that a
    // failed save could have damaged.
    const std::string earlier =
        fw::EncryptToEnvelope("FMPages|6\r\n", book::projectPassword("Demo.tpf")).data;
    const std::string path = dir.put("Demo.tpf", earlier);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The probe says no to one question alone: writing in this folder. For other paths, and for
    // reading, it gives no answer of its own. The folder's name is captured by value, so the probe
    // does not depend on the local variable.
    fw::FolderItem::setAccessProbeForTests([folder](const std::string& probed, bool write) {
        return write && probed == folder ? std::optional<bool>(false) : std::nullopt;
    });
    std::string why;
    EXPECT_FALSE(authoring::writeProjectFile(*fw::FolderItem::fromAbsolutePath(path), "Demo.tpf",
                                             "FMPages|7\r\n", earlier, why));
    // The probe is set for the whole class, not for one item, so it has to be cleared or it would
    // reach later tests. The write above is checked with EXPECT, which lets the test run on to
    // this line even when that check fails.
    fw::FolderItem::setAccessProbeForTests({});
    // The message names the folder, not the file, since it is the folder that refuses the write.
    EXPECT_EQ(why, folder + " cannot be written.");
    EXPECT_EQ(readFileBytes(path), earlier);
}

} // namespace
