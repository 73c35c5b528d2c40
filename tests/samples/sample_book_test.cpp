// The generated sample book (the build tree's copy) and the generator that makes it.
#include "samples/generator/BookPasswords.h"
#include "samples/generator/PageRenderer.h"
#include "samples/generator/SampleBookGenerator.h"
#include "samples/generator/SampleMovies.h"

#include "app/ModGlobal.h"
#include "book/HotLinkStore.h"
#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/graphics/Picture.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"
#include "support/TestFiles.h"
#include "tracking/TrackingText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Both paths are fixed at compile time: the generated book under test, and the sources its
// contents are compared with.
const std::string kBookDir = SAMPLEBOOK_BOOK_DIR;
const std::string kSourceDir = SAMPLEBOOK_SOURCE_DIR;

// A folder of that name does not count, so a directory standing where a file belongs fails the
// check.
bool exists(const std::string& path) {
    const auto item = fw::FolderItem::fromAbsolutePath(path);
    return item && item->exists() && !item->isDirectory();
}

// The file's bytes; a missing file fails the test.
std::string bytesOf(const std::string& path) {
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the read still goes ahead.
    EXPECT_TRUE(exists(path)) << path;
    return readFileBytes(path);
}

// Every file below a folder, by its path relative to it.
void collectFiles(const fw::FolderItem& folder, const std::string& prefix,
                  std::map<std::string, std::string>& files) {
    // Folders add to the prefix but get no entry of their own: page7.pag inside Weather is stored
    // as "Weather/page7.pag", and an empty folder leaves no trace in the map.
    for (const fw::FolderItem& item : folder.items()) {
        if (item.isDirectory())
            collectFiles(item, prefix + item.name() + "/", files);
        else
            files[prefix + item.name()] = bytesOf(item.absolutePath());
    }
}

// Keys are relative to `path`, so two trees in different places can be compared name by name.
std::map<std::string, std::string> filesBelow(const std::string& path) {
    std::map<std::string, std::string> files;
    collectFiles(*fw::FolderItem::fromAbsolutePath(path), "", files);
    return files;
}

// Copies a folder's files and sub-folders into `target` (which exists).
void copyFolder(const fw::FolderItem& from, const fw::FolderItem& target) {
    // A failed ASSERT returns from the current call only. The callers above it go on with their
    // remaining items, though the test is already marked as failed.
    for (const fw::FolderItem& item : from.items()) {
        const auto copy = target.child(item.name());
        if (item.isDirectory()) {
            // The sub-folder has to exist before the recursion, which copies files straight into
            // it.
            ASSERT_TRUE(copy->createAsFolder());
            copyFolder(item, *copy);
        } else {
            ASSERT_TRUE(item.copyFileTo(*copy));
        }
    }
}

// Reads the book's name and description afresh for each test, so the tests take page counts,
// extensions and switches from the book itself. The helpers rely on SetUp having filled `folder`,
// `bookDir` and `description`.
class GeneratedBook : public testing::Test {
protected:
    void SetUp() override {
        // The folder name is the first tab-separated field of the first line of titles.dat. It
        // comes first because the two paths below are built from it; at() throws on an empty list,
        // which fails the test at once.
        folder =
            fw::NthField(samplebook::splitLines(bytesOf(kBookDir + "/titles.dat")).at(0), "\t", 1);
        bookDir = kBookDir + "/" + folder;
        description = samplebook::parseDescription(bytesOf(kBookDir + "/" + folder + ".dat"));
    }
    std::string value(std::string_view key) const {
        return samplebook::descriptionValue(description, key);
    }
    int number(std::string_view key) const { return static_cast<int>(fw::ValInt(value(key))); }
    // The page's hot-link records as the reader reads them: its section of the bulk hot-link
    // file.
    std::vector<std::string> recordsOf(int page) const {
        // The stream is opened anew on each call, so one page's lookup does not depend on where an
        // earlier one stopped. A file that does not open records a failure and gives no records.
        auto stream = fw::TextInputStream::open(bookDir + "/" + folder + ".dtx");
        EXPECT_TRUE(stream) << folder << ".dtx";
        if (!stream)
            return {};
        // Sections are named like single files: page 7 is looked up as "page7.dat" inside
        // Weather/Weather.dtx.
        return book::bulkSection(*stream, "page" + std::to_string(page) + ".dat");
    }

    std::string folder;
    std::string bookDir;
    std::vector<samplebook::DescriptionRow> description;
};

// Works from the description outward: fixed files first, then those a switch or chapter row calls
// for, then those the pages' hot links point to.
TEST_F(GeneratedBook, HoldsEveryFileTheDescriptionNames) {
    EXPECT_EQ(folder, "Weather");
    for (const std::string& name :
         {folder + ".inx", std::string("search.ndx"), std::string("altmenu.txt")})
        EXPECT_TRUE(exists(kBookDir + "/" + name)) << name;
    for (const char* name : {"cover.png", "buttonbar.png", "btnNext.png", "btnPrev.png",
                             "btnGoToPage.png", "btnGoToPageText.png", "btnGoBack.png"})
        EXPECT_TRUE(exists(bookDir + "/" + name)) << name;
    // The glossary and the video information are required only when the description switches them
    // on; with the switch off, their absence or presence is not checked.
    if (fw::EqualsNoCase(value("GLOSSARY"), "TRUE")) {
        EXPECT_TRUE(exists(bookDir + "/defs.dat"));
    }
    if (fw::EqualsNoCase(value("SHOWVIDEOCONTROLLER"), "TRUE")) {
        EXPECT_TRUE(exists(bookDir + "/vidinfo.dat"));
    }
    for (int chapter = 1; chapter <= number("LASTKEYTERMCHAPTER"); ++chapter) {
        // Chapter numbers are padded to two digits: 3 gives ch03terms.dat and 10 would give
        // ch10terms.dat.
        const std::string name =
            (chapter < 10 ? "ch0" : "ch") + std::to_string(chapter) + "terms.dat";
        EXPECT_TRUE(exists(bookDir + "/" + name)) << name;
    }
    int chapters = 0;
    for (const auto& row : description) {
        const std::string key = fw::Uppercase(row[0]);
        // Takes CHAP followed by a single digit from 1 to 9, so CHAP2 leads to chap2.qz2 while a
        // longer key starting with CHAP is passed over. The length is tested before key[4] is
        // read.
        if (key.starts_with("CHAP") && key.size() == 5 && key[4] >= '1' && key[4] <= '9') {
            ++chapters;
            EXPECT_TRUE(exists(bookDir + "/chap" + key.substr(4) + ".qz2")) << key;
        }
        // The size test guards row[2], and menu rows whose third field is not an .htm name have no
        // file to look for.
        if (key.starts_with("HELPMENU") && row.size() > 2 && fw::EndsWithNoCase(row[2], ".htm")) {
            EXPECT_TRUE(exists(bookDir + "/" + row[2])) << row[2];
        }
    }
    // Without this count the loop would also pass if no chapter row matched.
    EXPECT_EQ(chapters, 3);
    // Question banks (QIZ hot links) and Flash activities (SWF: the link with "swf" for its
    // last three letters) linked from the pages are in the book folder; the stop movie lies in
    // the book folder and the application folder.
    int bankLinks = 0, activityLinks = 0;
    // The loop stops before LASTPAGE because the cover counts as a page but has no numbered file:
    // with LASTPAGE 28 the page files run from 1 to 27.
    for (int page = 1; page < number("LASTPAGE"); ++page) {
        for (const std::string& line : recordsOf(page)) {
            const std::string link = fw::NthField(line, "|", 6);
            if (fw::EndsWithNoCase(link, ".qiz")) {
                ++bankLinks;
                EXPECT_TRUE(exists(bookDir + "/" + link)) << link;
            }
            if (fw::EndsWithNoCase(link, ".swf")) {
                ++activityLinks;
                // The last three letters are replaced by lower-case "swf", because the match above
                // ignores case: a link ending in ".SWF" must still find its file where file names
                // are case-sensitive.
                EXPECT_TRUE(exists(bookDir + "/" + link.substr(0, link.size() - 3) + "swf"))
                    << link;
            }
        }
    }
    // At least one link of each kind must turn up, otherwise the checks inside the loop would
    // never have run.
    EXPECT_GE(bankLinks, 1);
    EXPECT_GE(activityLinks, 1);
    // These movies are compared byte for byte with what the generator's own functions return, not
    // merely looked for by name.
    for (const samplebook::SampleMovie& movie : samplebook::bookFolderMovies())
        EXPECT_EQ(bytesOf(bookDir + "/" + movie.fileName), movie.bytes) << movie.fileName;
    EXPECT_EQ(bytesOf(kBookDir + "/qvr-stopflash.swf"), samplebook::stopFlashMovie());
}

TEST_F(GeneratedBook, PageCountMatchesTheLastPage) {
    const int lastPage = number("LASTPAGE");
    // When the first page is the cover, one page fewer has a numbered file: LASTPAGE 28 gives 27.
    const int files = lastPage - (fw::EqualsNoCase(value("FIRSTPAGEISCOVER"), "TRUE") ? 1 : 0);
    const std::string extension = value("PAGEFILEEXTENSION");
    for (int page = 1; page <= files; ++page)
        EXPECT_TRUE(exists(bookDir + "/page" + std::to_string(page) + "." + extension)) << page;
    // The numbering must have no file on either side of its range: with 27 pages, neither page28
    // nor page0 may exist.
    EXPECT_FALSE(exists(bookDir + "/page" + std::to_string(files + 1) + "." + extension));
    EXPECT_FALSE(exists(bookDir + "/page0." + extension));
}

// Gathers the name and expected size of the cover, the pages and the tool-bar pictures in one
// list, then decodes each PNG and compares. Pages are PNG data too, despite their .pag extension.
TEST_F(GeneratedBook, PicturesDecodeWithTheirSizes) {
    std::vector<std::tuple<std::string, int, int>> expected = {
        {"cover.png", samplebook::PageRenderer::kPageWidth, samplebook::PageRenderer::kPageHeight}};
    for (int page = 1; page < number("LASTPAGE"); ++page)
        expected.emplace_back("page" + std::to_string(page) + ".pag", 800, 1040);
    // Tool-bar sizes come from the same source list the generator works from, so a resized button
    // needs no change here unless it is the bar itself, whose width of 1200 is checked below.
    const auto toolbar = samplebook::parseToolbarList(bytesOf(kSourceDir + "/toolbar.txt"), "");
    // The bar, thirteen buttons, the quiz strip's five, the movie strip's three.
    ASSERT_EQ(toolbar.size(), 22u);
    for (const auto& picture : toolbar)
        expected.emplace_back(picture.fileName, picture.width, picture.height);
    EXPECT_EQ(toolbar.front().fileName, "buttonbar.png");
    EXPECT_EQ(toolbar.front().width, 1200);
    for (const auto& [name, width, height] : expected) {
        const auto picture = fw::Picture::fromPngFile(bookDir + "/" + name);
        // The picture is dereferenced right after this, so a decode failure has to end the test
        // here.
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width(), width) << name;
        EXPECT_EQ(picture->height(), height) << name;
    }
    // A page is white paper with a folio at its head; the cover is not.
    const auto page = fw::Picture::fromPngFile(bookDir + "/page7.pag");
    EXPECT_EQ(page->pixel(5, 5), fw::Color::rgb(255, 255, 255));
    EXPECT_NE(fw::Picture::fromPngFile(bookDir + "/cover.png")->pixel(5, 5),
              fw::Color::rgb(255, 255, 255));
}

// Ties two outputs together: the coordinates in the hot-link file and the pixels of the page
// picture. If either moves alone, a click area no longer covers the box the reader sees.
TEST_F(GeneratedBook, HotLinkBoxesAreDrawnWhereTheirRecordsPlaceThem) {
    // This blue has to match the colour the renderer draws link borders with; the PageRenderer
    // test of link boxes uses the same value.
    const fw::Color border = fw::Color::rgb(0x1F, 0x5F, 0xA8);
    int boxes = 0;
    for (int page = 1; page < number("LASTPAGE"); ++page) {
        const std::vector<std::string> records = recordsOf(page);
        if (records.empty())
            continue;
        const auto picture = fw::Picture::fromPngFile(bookDir + "/page" + std::to_string(page) +
                                                      "." + value("PAGEFILEEXTENSION"));
        ASSERT_TRUE(picture);
        for (const std::string& line : records) {
            // Only HOT records are checked for a drawn box; records of other kinds are passed
            // over.
            if (fw::NthField(line, "|", 1) != "HOT")
                continue;
            const int left = static_cast<int>(fw::ValInt(fw::NthField(line, "|", 2)));
            const int top = static_cast<int>(fw::ValInt(fw::NthField(line, "|", 3)));
            // Fields 4 and 5 are width and height, so the last pixel inside is one less than the
            // sum: left 300 and width 200 give right 499.
            const int right = left + static_cast<int>(fw::ValInt(fw::NthField(line, "|", 4))) - 1;
            const int bottom = top + static_cast<int>(fw::ValInt(fw::NthField(line, "|", 5))) - 1;
            ++boxes;
            SCOPED_TRACE("page" + std::to_string(page) + ": " + line);
            EXPECT_EQ(picture->pixel(left, top), border);
            EXPECT_EQ(picture->pixel(right, bottom), border);
            // The pixels diagonally outside both corners must not have the border colour, which
            // catches a box drawn larger than its record says.
            EXPECT_NE(picture->pixel(left - 1, top - 1), border);
            EXPECT_NE(picture->pixel(right + 1, bottom + 1), border);
        }
    }
    // Guards against a pass in which few or no HOT records were found to compare.
    EXPECT_GE(boxes, 10);
}

// Opens the generated files with the passwords and functions the program itself uses and compares
// the result with the plain sources, so a generator that drifts from the reader is caught.
TEST_F(GeneratedBook, EncipheredFilesOpenWithTheReadersPasswords) {
    const std::string appSource = kSourceDir + "/app/";
    const std::string inx = bytesOf(kBookDir + "/" + folder + ".inx");
    EXPECT_EQ(fw::DecryptEnvelope(inx, book::descriptionPassword(folder)).data,
              bytesOf(appSource + folder + ".dat"));
    // The password is derived from the folder name, so the one for another title must be refused.
    EXPECT_FALSE(fw::DecryptEnvelope(inx, book::descriptionPassword("Climate")).ok);

    // The midterm is an enveloped file with the question-bank password; the chapter banks further
    // down are scrambled instead, although they share the .qz2 extension.
    const std::string midterm = bytesOf(bookDir + "/midterm.qz2");
    EXPECT_EQ(fw::DecryptEnvelope(midterm, ModGlobal::QuestionBankPassword).data,
              bytesOf(appSource + folder + "/midterm.qz2.plain"));

    // The search index holds the same text as the reference builder's (tools/) output.
    const auto index =
        fw::DecryptEnvelope(bytesOf(kBookDir + "/search.ndx"), samplebook::kSearchIndexPassword);
    // The envelope's own error text is printed on failure, which says more than a mismatch of the
    // data would.
    ASSERT_TRUE(index.ok) << index.error;
    EXPECT_EQ(index.data, bytesOf(appSource + "search.ndx.plain"));

    for (const char* bank : {"chap1.qz2", "chap2.qz2", "chap3.qz2", "chapt1.qz2", "chapt2.qz2",
                             "chapt3.qz2", "PRE-chap2.qiz"}) {
        // unscrambleText gives an empty result when it cannot read its input, so the ASSERT below
        // comes before the dereference.
        const auto plain = ModGlobal::unscrambleText(bytesOf(bookDir + "/" + bank));
        ASSERT_TRUE(plain) << bank;
        EXPECT_EQ(*plain, bytesOf(appSource + folder + "/" + bank + ".plain")) << bank;
    }
}

TEST_F(GeneratedBook, TheSampleTrackingFileReadsAsItsSource) {
    std::string plain = bytesOf(kSourceDir + "/app/tracking-sample.tk3.plain");
    // The source file ends with a line break that the unscrambled tracking text does not have. It
    // is checked for here and cut off on the next step; the size test keeps substr within range.
    ASSERT_TRUE(plain.size() > 2 && plain.substr(plain.size() - 2) == "\r\n");
    plain.resize(plain.size() - 2);
    // An empty result from unscrambleText compares unequal to the text, so a file that cannot be
    // read fails here too.
    EXPECT_EQ(ModGlobal::unscrambleText(bytesOf(kBookDir + "/tracking-sample.tk3")), plain);
    ASSERT_TRUE(tracking::hasTrackingHeader(plain));
    const tracking::TrackingStream stream = tracking::readTrackingStream(plain);
    EXPECT_EQ(stream.header.studentID, "S1001");
    // A check, a survey, a quiz, an activity, the "Tissue" lab and a titled check with a comma:
    // the survey and the lab are never listed.
    EXPECT_EQ(stream.groups.size(), 7u);
    // Reading keeps all seven groups, while the export gives four records from the same stream.
    EXPECT_EQ(tracking::exportRecords(stream).size(), 4u);
}

// Compares the project tree with the book tree in both directions: each book file is either absent
// by rule, equal in bytes or equal in questions, and the total at the end leaves no room for
// unexplained extra files.
TEST_F(GeneratedBook, TheProjectFormIsTheSameBookOpenedFromItsProjectFile) {
    const std::string projectDir = SAMPLEBOOK_PROJECT_DIR;
    const auto project = filesBelow(projectDir);
    const auto book = filesBelow(kBookDir);
    EXPECT_EQ(project.at("titles.dat"), bytesOf(kSourceDir + "/project/titles.dat"));
    const std::string tpf = folder + ".tpf";
    // Where the book's titles.dat names the folder, the project's names the .tpf file. The project
    // password is derived from that whole file name, extension included.
    EXPECT_EQ(fw::NthField(samplebook::splitLines(project.at("titles.dat")).at(0), "\t", 1), tpf);
    EXPECT_EQ(fw::DecryptEnvelope(project.at(tpf), book::projectPassword(tpf)).data,
              bytesOf(kSourceDir + "/project/" + tpf + ".plain"));
    // Every other file is the book's, but its description and its bulk hot-link file; the
    // quiz banks hold the same questions in the project layout.
    const std::string bulk = folder + "/" + folder + ".dtx";
    // The banks whose bytes are expected to differ; they are compared after unscrambling.
    const std::set<std::string> quizBanks = {folder + "/chap1.qz2", folder + "/chap2.qz2",
                                             folder + "/chap3.qz2", folder + "/PRE-chap2.qiz"};
    for (const auto& [name, bytes] : book) {
        if (name == "titles.dat")
            continue;
        // The project file takes the place of the two description files, and one file per page
        // replaces the bulk hot-link file, so none of the three may be present.
        if (name == folder + ".dat" || name == folder + ".inx" || name == bulk) {
            EXPECT_FALSE(project.count(name)) << name;
            continue;
        }
        ASSERT_TRUE(project.count(name)) << name;
        if (!quizBanks.contains(name)) {
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
            EXPECT_TRUE(project.at(name) == bytes) << name << " differs";
            continue;
        }
        // The title line, then the first question at once: the book's header line goes.
        const auto inBook = ModGlobal::unscrambleText(bytes);
        const auto inProject = ModGlobal::unscrambleText(project.at(name));
        ASSERT_TRUE(inBook && inProject) << name;
        const std::vector<std::string> bookLines = samplebook::splitLines(*inBook);
        std::vector<std::string> projectLines = samplebook::splitLines(*inProject);
        // Title, header line and at least one question: this also makes bookLines[1] valid below.
        ASSERT_GE(bookLines.size(), 3u) << name;
        // Putting the book's header back after the title should make the lists equal: the book has
        // title, header, question and so on, the project has title, question and so on.
        projectLines.insert(projectLines.begin() + 1, bookLines[1]);
        EXPECT_EQ(projectLines, bookLines) << name;
        // Confirms that the line borrowed from the book really has a header's shape, ending with a
        // bar but not starting with one, so that a missing question cannot pass as a missing
        // header.
        EXPECT_TRUE(bookLines[1].ends_with("|") && !bookLines[1].starts_with("|")) << name;
    }
    // The pages' own hot-link files, each the book's section of its bulk file.
    int hotLinkFiles = 0;
    for (int page = 1; page < number("LASTPAGE"); ++page) {
        const std::string name = folder + "/page" + std::to_string(page) + ".dat";
        const std::vector<std::string> records = recordsOf(page);
        // A page without hot links must have no file at all, not an empty one.
        EXPECT_EQ(project.count(name), records.empty() ? 0u : 1u) << name;
        if (!project.count(name))
            continue;
        ++hotLinkFiles;
        EXPECT_EQ(samplebook::splitLines(project.at(name)), records) << name;
    }
    EXPECT_EQ(hotLinkFiles, 9);
    // Less the two description files and the bulk file, with the project file, the two pictures
    // and the pages' hot-link files.
    EXPECT_EQ(project.size(), book.size() - 3 + 1 + 2 + hotLinkFiles);
    const auto authoring = fw::Picture::fromPngFile(projectDir + "/" + folder + "/btnProcess.png");
    const auto reading = fw::Picture::fromPngFile(projectDir + "/" + folder + "/btnProcess2.png");
    ASSERT_TRUE(authoring && reading);
    EXPECT_EQ(authoring->width(), 96);
    EXPECT_EQ(reading->width(), 64);
    EXPECT_EQ(reading->height(), 22);
}

// Runs the generator a second time into an empty scratch folder. Anything that varies between
// runs, such as a time stamp or a random value in a file, would show up as a difference.
TEST_F(GeneratedBook, GeneratingAgainGivesTheSameBytes) {
    const ScratchFolder again("book-again");
    const auto written =
        samplebook::generateSampleBook({kSourceDir, again.path(), SAMPLEBOOK_FONT_DIR});
    const auto expected = filesBelow(kBookDir);
    const auto actual = filesBelow(again.path());
    // The generator's returned list must have as many entries as there are files on disk.
    EXPECT_EQ(written.size(), actual.size());
    // With equal counts, finding each expected name in the new tree also proves that it holds no
    // extra file.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_TRUE(actual.count(name)) << name;
        EXPECT_TRUE(actual.at(name) == bytes) << name << " differs";
    }
}

// Each case spoils one file in a fresh copy of the sources and expects a SourceError that names
// the fault, with no output folder left behind.
TEST(SampleBookGenerator, FaultsInTheSourcesStopItBeforeWriting) {
    const struct {
        const char* fault;
        std::string file;     // relative to the source copy
        std::string contents; // empty: the file is removed
        std::string message;  // part of the error
    } cases[] = {
        {"a missing page", "pages/page05.txt", "", "page 5 has no source"},
        {"an extra page", "pages/page28.txt", "@folio: 22\n# More\n", "LASTPAGE 28 calls for 27"},
        {"a bad figure", "pages/page27.txt", "@folio: 21\n[figure: no size]\n",
         "page27.txt:2: a figure"},
        {"an unknown directive", "pages/page27.txt", "@folio: 21\n[table: 1]\n",
         "unknown directive"},
        {"a bad face", "pages/page27.txt", "@folio: 21\n[survey: 1,2 | x]\n",
         "page27.txt:2: a survey needs four whole numbers"},
        {"a bad tool-bar row", "toolbar.txt", "btnNext.png|wide|22|Next\n", "toolbar.txt:1"},
        {"a file with no rule", "app/Weather/notes.txt.plain", "x", "no rule makes notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const ScratchFolder sourceFolder("src");
        const auto source = *fw::FolderItem::fromAbsolutePath(sourceFolder.path());
        copyFolder(*fw::FolderItem::fromAbsolutePath(kSourceDir), source);
        const std::string path = source.absolutePath() + "/" + c.file;
        // Empty contents mean removal, so a case cannot ask for an empty file.
        if (c.contents.empty())
            ASSERT_TRUE(fw::FolderItem::fromAbsolutePath(path)->remove());
        else
            ASSERT_TRUE(fw::writeTextFile(path, c.contents, fw::Encoding::None));
        const ScratchFolder outputFolder("out");
        // Only the scratch folder exists at this point, not "book" inside it, so the check after
        // the run can tell whether the generator created anything.
        const std::string output = outputFolder.file("book");
        try {
            samplebook::generateSampleBook({source.absolutePath(), output, SAMPLEBOOK_FONT_DIR});
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const samplebook::SourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fw::FolderItem::fromAbsolutePath(output)->exists());
    }
}

samplebook::PageRenderer renderer() {
    // Loads the fonts from the directory the book generation is given, so that text measures the
    // same in these tests.
    return samplebook::PageRenderer(samplebook::loadBookFonts(SAMPLEBOOK_FONT_DIR));
}

TEST(PageRenderer, TextThatDoesNotFitFailsInsteadOfBeingCut) {
    const std::string paragraph(60, 'x');
    // Grows to forty copies of a 68-character sentence, 2,720 characters. The first case uses it
    // twice and the key-term case takes its first 900 characters.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "A line of text that fills a paragraph of the page, again and again. ";
    // The limits in the messages come from the layout: flowing text ends at y 890, above the boxes
    // at y 904, and the column is 680 wide. The box at x 700 with width 200 would end at 900 on a
    // page 800 wide.
    const struct {
        const char* fault;
        std::string source;
        std::string message;
    } cases[] = {
        {"flowing text past the link band", "# Title\n" + longText + "\n\n" + longText,
         "past its limit y 890"},
        {"text reaching the key-term lists", "[keyterms]\n# Review\n" + longText.substr(0, 900),
         "past its limit y 287"},
        {"a word wider than the column", "# Title\n" + std::string(120, 'w'),
         "wider than its column"},
        {"a figure wider than the column", "[figure: wide | 700 x 100]", "wider than 680"},
        {"a link box over the text", "# Title\n[link: 60,70,200,36 | Here]",
         "outside the free part"},
        {"a link box off the page", "[link: 700,904,200,36 | Here]", "outside the free part"},
        {"a label wider than its box", "[link: 60,904,60,36 | A long label]", "wider than its box"},
        {"a face over the text", "# Title\n[button: 60,70,200,36 | Check]",
         "outside the free part"},
        {"a prompt that does not fit the margin", "[field: 150,904,200,26 | A prompt too long]",
         "does not fit left of its box"},
    };
    // One renderer serves all the cases, so a page that throws must not disturb the rendering of
    // the next.
    const auto pages = renderer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            pages.renderPage(samplebook::parsePageSource(c.source, "pageX.txt"));
            ADD_FAILURE() << "no error";
        } catch (const samplebook::LayoutError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // rfind with position 0 tests for a prefix: the name given to parsePageSource must
            // lead the layout error, so an author knows which page to shorten.
            EXPECT_EQ(std::string(error.what()).rfind("pageX.txt: ", 0), 0u);
        }
    }
}

TEST(PageRenderer, LinkBoxesAndTheFolioAreWhereTheSourceSays) {
    const auto page = renderer().renderPage(samplebook::parsePageSource(
        "@folio: 12\n@running: Chapter 2 | Water\n# Dew\n[link: 300,948,200,36 | Dew point]\n",
        "page18.txt"));
    const fw::Color border = fw::Color::rgb(0x1F, 0x5F, 0xA8);
    EXPECT_EQ(page.pixel(300, 948), border);
    // The far corner of the box 300,948,200,36 is 300 + 200 - 1 = 499 across and 948 + 36 - 1 =
    // 983 down.
    EXPECT_EQ(page.pixel(499, 983), border);
    EXPECT_EQ(page.pixel(301, 950), fw::Color::rgb(0xF0, 0xF6, 0xFC));
    EXPECT_EQ(page.pixel(299, 947), fw::Color::rgb(255, 255, 255));
    EXPECT_EQ(page.pixel(60, 44), fw::Color::rgb(0xBB, 0xBB, 0xBB)); // the running head's rule
    // The folio heads the page, centred on the running head's line: the first screen shows it.
    const auto inkIn = [&page](int top, int bottom) {
        // Searches 40 columns around x 400, the middle of the 800-pixel page, for a pixel that is
        // not white; `bottom` itself is left out.
        for (int x = 380; x < 420; ++x) {
            for (int y = top; y < bottom; ++y) {
                if (page.pixel(x, y) != fw::Color::rgb(255, 255, 255))
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkIn(20, 40));
    // A folio drawn at the foot of the page would leave ink here.
    EXPECT_FALSE(inkIn(990, 1040));
}

TEST(PageRenderer, FacesOfQuestionsAndInPlaceBoxesAreWhereTheSourceSays) {
    const auto page = renderer().renderPage(samplebook::parsePageSource(
        "# Questions\n[field: 400,300,200,26 | Prompt:]\n[survey: 400,400,174,24 | Agreed.]\n"
        "[area: 60,600,300,100 | Plays here]\n[button: 400,500,200,30 | Check]\n",
        "page27.txt"));
    const fw::Color grey = fw::Color::rgb(0x7F, 0x8C, 0x8D);
    EXPECT_EQ(page.pixel(400, 300), grey);
    // The field 400,300,200,26 ends at x 599 and y 325, so both of its opposite corners carry the
    // grey border, while the middle tested next stays white for typing.
    EXPECT_EQ(page.pixel(599, 325), grey);
    EXPECT_EQ(page.pixel(500, 312), fw::Color::rgb(255, 255, 255));
    EXPECT_EQ(page.pixel(410, 410), fw::Color::rgb(0xF0, 0xF6, 0xFC));
    // The survey's corner shows its border and the pixel ten further in both ways shows its fill,
    // which tells it apart from the white field.
    EXPECT_EQ(page.pixel(400, 400), fw::Color::rgb(0xBB, 0xBB, 0xBB));
    EXPECT_EQ(page.pixel(61, 601), fw::Color::rgb(0xEA, 0xF2, 0xF8));
    EXPECT_EQ(page.pixel(400, 500), fw::Color::rgb(0x1F, 0x5F, 0xA8));
    // The prompt stands left of its field.
    bool promptInk = false;
    // Row 313 runs through the middle of the field, which spans y 300 to 325. The scan ends at x
    // 387, short of the field's left edge at 400, so the border cannot be mistaken for the prompt.
    for (int x = 300; x < 388; ++x)
        promptInk = promptInk || page.pixel(x, 313) != fw::Color::rgb(255, 255, 255);
    EXPECT_TRUE(promptInk);
}

TEST(PageSource, ReadsFacesApartFromLinks) {
    const auto page = samplebook::parsePageSource(
        "[field: 1,2,3,4 | Prompt:]\n[link: 5,6,7,8 | Go]\n[survey: 9,10,11,12 | Yes?]\n", "p.txt");
    // The link stands between the two faces in the source, yet it goes to its own list and the
    // faces keep their order.
    ASSERT_EQ(page.links.size(), 1u);
    ASSERT_EQ(page.faces.size(), 2u);
    EXPECT_EQ(page.faces[0].kind, samplebook::LinkBox::Kind::Field);
    EXPECT_EQ(page.faces[0].label, "Prompt:");
    EXPECT_EQ(page.faces[1].kind, samplebook::LinkBox::Kind::Survey);
    EXPECT_EQ(page.faces[1].left, 9);
}

TEST(PageSource, ReadsBlocksLinksAndLeaders) {
    const auto page = samplebook::parsePageSource(
        "@folio: iii\r\n@running: Front Matter\r\n# Contents\r\n> Preface ... iv\r\nOne\r\n"
        "two.\r\n\r\n- item\r\n[figure: A cloud | 300 x 200]\r\n[link: 1,2,3,4 | Go]\r\n"
        "[keyterms]\r\n",
        "p.txt");
    EXPECT_EQ(page.folio, "iii");
    EXPECT_EQ(page.running, "Front Matter");
    // Heading, contents entry, paragraph, bullet and figure make five. The @ lines, the link and
    // [keyterms] set other members and add no block.
    ASSERT_EQ(page.blocks.size(), 5u);
    EXPECT_EQ(page.blocks[1].text, "Preface ... iv");
    // The dots of a leader are layout only: the plain text drops them, and splitLeader returns the
    // page number after them.
    EXPECT_EQ(samplebook::plainText(page.blocks[1].text), "Preface iv");
    EXPECT_EQ(samplebook::splitLeader(page.blocks[1].text).folio, "iv");
    // Neighbouring source lines join into one paragraph with a space between them, and the blank
    // line ends it. The CRLF endings must leave no trace in the text.
    EXPECT_EQ(page.blocks[2].text, "One two.");
    EXPECT_EQ(page.blocks[3].kind, samplebook::PageBlock::Kind::Bullet);
    EXPECT_EQ(page.blocks[4].figureWidth, 300);
    EXPECT_EQ(page.blocks[4].figureHeight, 200);
    ASSERT_EQ(page.links.size(), 1u);
    EXPECT_EQ(page.links[0].label, "Go");
    EXPECT_EQ(page.links[0].height, 4);
    EXPECT_TRUE(page.keyTerms);
    // Each entry breaks one rule: three numbers instead of four, no label, a zero width, a
    // character outside ASCII, an unknown @ directive, a zero width on a button, and a directive
    // name that merely begins like a known one.
    for (const char* bad : {"[link: 1,2,3 | Go]", "[link: 1,2,3,4]", "[figure: x | 0 x 10]",
                            "caf\xc3\xa9", "@title: x", "[button: 1,2,0,4 | Go]", "[fields: 1]"})
        EXPECT_THROW(samplebook::parsePageSource(bad, "p.txt"), samplebook::SourceError) << bad;
}

} // namespace
