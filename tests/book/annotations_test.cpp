// The instructor's annotation file.
#include "support/PageFixture.h"

#include "app/MyMenu.h"
#include "book/Annotations.h"
#include "framework/plugins/Base64.h"
#include "framework/ui/Menu.h"

#include <fstream>

namespace {

using pagetest::PageFixture;

struct Parsed {
    bool read;
    std::vector<std::string> table;
    std::string syllabus;
    bool itemVisible;
};

Parsed parse(const std::string& text, const std::string& title = "Biology") {
    Parsed p{false, {"keep"}, "old", false};
    book::AnnotationState state{p.table, p.syllabus};
    p.read = book::applyAnnotationText(text, title, 12, 300, state);
    p.itemVisible = state.syllabusItemVisible;
    return p;
}

// A page's link: "" for a page past the table's end.
std::string linkOf(const Parsed& p, std::size_t page) {
    return page < p.table.size() ? p.table[page] : std::string();
}

TEST(AnnotationText, RefLinesOfThisBooksSection) {
    const Parsed p = parse("BOOKTITLE=biology\nREF=5 http://a/5.htm\nREF=7 http://a/7 http://b\n"
                           "ref = 5 http://a/five.htm\nREF=400 http://far\nREF=nospace\n"
                           "BOOKTITLE=Chemistry\nREF=6 http://c/6\n");
    ASSERT_TRUE(p.read);
    // The table ends at the last page with a link (page 400 + 12 lies past the book's 300).
    ASSERT_EQ(p.table.size(), 20u);
    EXPECT_EQ(p.table[17], "http://a/five.htm"); // later line wins
    EXPECT_EQ(p.table[19], "http://a/7");
    EXPECT_EQ(p.table[18], ""); // another book's section
    EXPECT_EQ(p.syllabus, "old");
    EXPECT_FALSE(p.itemVisible);
}

TEST(AnnotationText, Cases) {
    struct Case {
        const char* text;
        bool read;
        const char* syllabus;
        bool visible;
        int index;
        const char* entry;
    } cases[] = {
        {"", false, "old", false, -1, ""},
        {"   \n ", false, "old", false, -1, ""},
        {"<html>REF=1 x</html>", false, "old", false, -1, ""},
        {"SYLLABUS=http://s/x=y|", true, "http://s/x", true, -1, ""},
        {"syllabus=\n", true, "", false, -1, ""},
        {"REF=1 http://before-title", true, "old", false, 13, ""},
        {"PHOTO=me.jpg\nno equals here\nBookTitle=Biology\nRef=-12 http://zero", true, "old", false,
         0, "http://zero"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.text);
        EXPECT_EQ(p.read, c.read) << c.text;
        EXPECT_EQ(p.syllabus, c.syllabus) << c.text;
        EXPECT_EQ(p.itemVisible, c.visible) << c.text;
        if (c.index >= 0) {
            EXPECT_EQ(linkOf(p, static_cast<size_t>(c.index)), c.entry) << c.text;
        }
        if (!c.read) {
            EXPECT_EQ(p.table, std::vector<std::string>{"keep"}) << c.text;
        }
    }
    // A book without a title reads the lines before any BOOKTITLE line.
    EXPECT_EQ(linkOf(parse("REF=1 http://x", ""), 13), "http://x");
    // The book's last page still takes a link; the page after it does not.
    EXPECT_EQ(linkOf(parse("REF=288 http://last", ""), 300), "http://last");
    EXPECT_TRUE(parse("REF=289 http://past", "").table.empty());
}

class AnnotationFile : public PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        ModGlobal::TrackFile = "/home/student/tracking-1.TK3";
        ModGlobal::BookTitle = "Biology";
        prefs = fw::SpecialFolder::Preferences()->absolutePath();
    }
    void saveInstructor(const std::string& id) {
        std::ofstream(prefs + "/QVR-savedinstructor.dat") << fw::EncodeBase64(id) << "\n";
    }
    void TearDown() override {
        fw::resetMenuBar();
        PageFixture::TearDown();
    }
    std::string prefs;
    std::string syllabus = "previous";
    bool itemVisible = true;
    // Reads the file with Web Links item 1 shown as `itemVisible` says, and takes its state back.
    void readIt() {
        MyMenu::mnuWeb(1)->setVisible(itemVisible);
        book::readAnnotationFile(12, 300, syllabus);
        itemVisible = MyMenu::mnuWeb(1)->Visible();
    }
};

TEST_F(AnnotationFile, ReadsTheInstructorsFile) {
    saveInstructor("INST7");
    std::ofstream(prefs + "/INST7.ann")
        << "SYLLABUS=http://s\r\nBOOKTITLE=Biology\r\nREF=5 http://r5\r\n";
    readIt();
    EXPECT_EQ(ModGlobal::InstructorID, "INST7");
    // The table ends at the last annotated page: a book of many pages costs nothing more.
    ASSERT_EQ(ModGlobal::Annotations.size(), 18u);
    EXPECT_EQ(ModGlobal::Annotations[17], "http://r5");
    EXPECT_EQ(ModGlobal::Annotations[5], "");
    EXPECT_EQ(syllabus, "http://s");
    EXPECT_TRUE(itemVisible);
}

// Without a tracking file nothing of an instructor's stays; with one, a file that cannot be read
// changes nothing: the annotations, the syllabus link and its menu item keep what they held.
TEST_F(AnnotationFile, WithoutAValidFileOnlyNoTrackingFileClearsTheAnnotations) {
    struct Case {
        const char* trackFile;
        const char* instructor; // "" for no saved-instructor file
        const char* annText;    // nullptr for no annotation file
        bool cleared;
    } cases[] = {{"None", "INST7", "REF=5 x", true},
                 {"/t/x.tk3", "", "REF=5 x", false},
                 {"/t/x.tk3", "INST7", nullptr, false},
                 {"/t/x.tk3", "INST7", "<html>", false},
                 {"/t/x.tk3", "INST7", "  \r\n ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trackFile) + " " + c.instructor + " " +
                     (c.annText ? c.annText : "(none)"));
        std::filesystem::remove(prefs + "/QVR-savedinstructor.dat");
        std::filesystem::remove(prefs + "/INST7.ann");
        ModGlobal::TrackFile = c.trackFile;
        if (*c.instructor)
            saveInstructor(c.instructor);
        if (c.annText)
            std::ofstream(prefs + "/INST7.ann") << c.annText;
        ModGlobal::Annotations.assign(301, "stale");
        syllabus = "stale";
        itemVisible = true;
        readIt();
        if (c.cleared) {
            EXPECT_TRUE(ModGlobal::Annotations.empty());
            EXPECT_EQ(syllabus, "");
            EXPECT_FALSE(itemVisible);
        } else {
            EXPECT_EQ(ModGlobal::Annotations, std::vector<std::string>(301, "stale"));
            EXPECT_EQ(syllabus, "stale");
            EXPECT_TRUE(itemVisible);
        }
    }
}

// A valid file sets what its lines give: a syllabus link shows the menu item; a file without
// one, or with an empty one, leaves the item as it was.
TEST_F(AnnotationFile, OnlyASyllabusLinkChangesTheSyllabusItem) {
    saveInstructor("INST7");
    struct Case {
        const char* annText;
        bool visibleBefore;
        const char* syllabusAfter;
        bool visibleAfter;
    } cases[] = {
        {"BOOKTITLE=Biology\nREF=5 http://r5\n", true, "previous", true},
        {"BOOKTITLE=Biology\nREF=5 http://r5\n", false, "previous", false},
        {"SYLLABUS=\nREF=5 http://r5\n", true, "", true},
        {"SYLLABUS=\nREF=5 http://r5\n", false, "", false},
        {"SYLLABUS=http://s\n", false, "http://s", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.annText) + (c.visibleBefore ? " shown" : " hidden"));
        std::ofstream(prefs + "/INST7.ann", std::ios::trunc) << c.annText;
        syllabus = "previous";
        itemVisible = c.visibleBefore;
        readIt();
        EXPECT_EQ(syllabus, c.syllabusAfter);
        EXPECT_EQ(itemVisible, c.visibleAfter);
    }
    // Each valid file's annotations replace the earlier ones: the last one has none.
    EXPECT_TRUE(ModGlobal::Annotations.empty());
}

TEST_F(AnnotationFile, InstructorIdThatIsNoPlainNameReadsNoFile) {
    saveInstructor("../INST7");
    std::ofstream(prefs + "/../INST7.ann") << "SYLLABUS=http://evil";
    readIt();
    EXPECT_EQ(syllabus, "previous"); // not the file's: it is not read
    std::filesystem::remove(prefs + "/../INST7.ann");
}

} // namespace
