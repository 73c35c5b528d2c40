// The optional book files read with the description: alternate text, user configuration, web
// book file list, video information and search index.

#include "BookFixture.h"

#include "book/AltMenuFile.h"
#include "book/SearchIndexFile.h"
#include "book/VideoInfo.h"
#include "book/WebFileList.h"
#include "framework/plugins/PasswordCipher.h"

#include <fstream>

namespace {

// Checks how the files that accompany a book description change the program's state: a test writes
// raw bytes to disk, runs one reader or opens a whole book, then looks at menu captions, ModGlobal
// settings, list tables or the files that remain. That state outlives a single reading, so several
// tests put it back between cases. A side file has to be on disk before the call that reads it.
// WebFileList adds a prepared book folder for the tests about deletion.
class BookFiles : public booktest::BookFixture {
public:
    std::string preferencesFile(const std::string& name) {
        return fw::SpecialFolder::Preferences()->absolutePath() + "/" + name;
    }
};

// ---- Alternate text file ----------------------------------------------------------------------

TEST_F(BookFiles, AlternateTextEntries) {
    struct Case {
        std::string file;
        std::string fileMenu;  // caption of the File menu afterwards
        std::string qcCorrect; // ModGlobal.msgQCCorrect afterwards
    };
    const std::string fileMenu = "&File";
    const std::string correct = "You answered this question correctly.";
    // Keys match in either letter case, after a byte order mark or leading blanks, but a blank
    // before the bar or a leading apostrophe makes another key. The caption is the second field
    // alone, blanks kept: "MNU_FILE|Da|tei" gives "Da", and a key without a bar gives an empty
    // caption. Of two rows with the same key the later wins.
    const std::vector<Case> cases = {
        {"MNU_FILE|Datei\r\nMESSAGE_QC_CORRECT|Richtig!\r\n", "Datei", "Richtig!"},
        {"MNU_FILE|Datei\rMESSAGE_QC_CORRECT|Richtig!\r", "Datei", "Richtig!"},
        {"MNU_FILE|Datei\nMESSAGE_QC_CORRECT|Richtig!\n", "Datei", "Richtig!"},
        {"MNU_FILE|Datei\r\nMESSAGE_QC_CORRECT|Richtig!", "Datei", "Richtig!"},
        {"mnu_file|Datei", "Datei", correct},
        {"\xEF\xBB\xBFMNU_FILE|Datei\r\n", "Datei", correct},
        {"  \tMNU_FILE|Datei\r\n", "Datei", correct},
        {"MNU_FILE |Datei\r\n", fileMenu, correct},
        {"'MNU_FILE|Datei\r\n   'MNU_FILE|Datei\r\n", fileMenu, correct},
        {"MNU_FILE|Da|tei\r\n", "Da", correct},
        {"MNU_FILE\r\n", "", correct},
        {"MNU_FILE| Datei \r\n", " Datei ", correct},
        {"MNU_FILE|One\r\nMNU_FILE|Two\r\n", "Two", correct},
        {"|MNU_FILE|x\r\n\r\n   \r\nMESSAGE_QC_CORRECT|Ja\r\n", fileMenu, "Ja"},
        {"NO_SUCH_KEY|x\r\n", fileMenu, correct},
        {"", fileMenu, correct},
    };
    for (const auto& c : cases) {
        ModGlobal::resetToDefaults();
        // Rows change only what they name, so the caption is put back first. Otherwise "MNU_FILE
        // |Datei" would seem to match through the "Datei" left by the case before.
        item("mnuFileMenu").setText(fileMenu);
        put("altmenu.txt", c.file);
        book::Read_AltMenuFile();
        EXPECT_EQ(item("mnuFileMenu").Text(), c.fileMenu) << c.file;
        EXPECT_EQ(ModGlobal::msgQCCorrect, c.qcCorrect) << c.file;
    }
}

// A trailing underscore is dropped from the Help menu's caption, and the about row lands on item 6
// of mnuHelp.
TEST_F(BookFiles, AlternateTextRenamesTheHelpMenuAndSetsQuizTexts) {
    put("altmenu.txt", "MNU_HELP_MENU|&Help_\r\nmsg_Quiz_OF|von\r\nMNU_HELP_ABOUT|Info\r\n"
                       "MSG_QUIZGUIDE_TIME|Zeit\r\n");
    book::Read_AltMenuFile();
    EXPECT_EQ(item("mnuHelpMenu").Text(), "&Help");
    EXPECT_EQ(item("mnuHelp", 6).Text(), "Info");
    EXPECT_EQ(ModGlobal::msg_Quiz_of, "von");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_Time, "Zeit");
}

TEST_F(BookFiles, AlternateCaptionsWinOverTheDescription) {
    put("altmenu.txt", "MNU_FILE_TEXT|Als Text sichern\r\n");
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nFILEMENU6|Save as text"));
    EXPECT_EQ(item("mnuFile", 6).Text(), "Als Text sichern");
}

// ---- User configuration -----------------------------------------------------------------------

TEST_F(BookFiles, UserConfigurationRows) {
    struct Case {
        std::string description, configuration;
        std::string expected; // CloseModal|ShowTrackingDialog|submit|original|RunVideo|PlayExternal
    };
    // "on|on|||off|off" is the state when no row takes effect. In the fourth case the
    // configuration's TRUE does not undo the description's FALSE. An accepted submit address
    // replaces the one in use, while the original keeps the book's. Misspelt keys such as
    // PlayVideoExternall are passed over, and fields after the value are ignored.
    const std::vector<Case> cases = {
        {"", "CloseModal|False", "off|on|||off|off"},
        {"", "closemodal|false\r\nshowtracking|FALSE", "off|off|||off|off"},
        {"", "CLOSEMODAL|maybe\nCLOSEMODAL|TRUE ", "on|on|||off|off"},
        {"SHOWTRACKINGDIALOG|FALSE", "SHOWTRACKINGDIALOG|TRUE", "on|off|||off|off"},
        {"SCORENETSUBMIT|http://a.example/", "SCORENETSUBMIT|HTTPS://b.example/",
         "on|on|HTTPS://b.example/|http://a.example/|off|off"},
        // Only an http or https address is taken: an empty or other one leaves the book's.
        {"SCORENETSUBMIT|http://a.example/", "SCORENETSUBMIT|",
         "on|on|http://a.example/|http://a.example/|off|off"},
        {"SCORENETSUBMIT|http://a.example/", "SCORENETSUBMIT|file:///etc/passwd",
         "on|on|http://a.example/|http://a.example/|off|off"},
        {"", "ScorenetSubmitURL|x\nPlayVideoExternall|TRUE", "on|on|||off|off"},
        {"", "RUNVIDEOFROMHD|true\nPLAYVIDEOEXTERNAL|True|more", "on|on|||on|on"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        resetWindowState();
        // The temporary stream closes at the end of this statement, so the configuration is
        // complete on disk before the book opens. Binary mode keeps the line ends as the case
        // spells them.
        std::ofstream(preferencesFile("Book.conf"), std::ios::binary) << c.configuration;
        ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\n" + c.description));
        const auto on = [](bool v) { return std::string(v ? "on" : "off"); };
        EXPECT_EQ(on(ModGlobal::CloseModal) + "|" + on(ModGlobal::ShowTrackingDialog) + "|" +
                      ModGlobal::ScorenetSubmitURL + "|" + ModGlobal::ScorenetSubmitURLOriginal +
                      "|" + on(ModGlobal::RunVideoFromHDFlag) + "|" +
                      on(ModGlobal::PlayVideoExternal),
                  c.expected)
            << c.configuration;
    }
}

// The two files hold opposite values, so CloseModal tells which one was read: TRUE while the
// preferences folder accepts writing, FALSE from the documents folder once it does not, even
// though the preferences file is still there.
TEST_F(BookFiles, UserConfigurationInDocumentsWhenPreferencesCannotBeWritten) {
    const std::string preferences = fw::SpecialFolder::Preferences()->absolutePath();
    const std::string documents = fw::SpecialFolder::Documents()->absolutePath();
    std::ofstream(documents + "/Book.conf") << "CLOSEMODAL|FALSE\n";
    std::ofstream(preferencesFile("Book.conf")) << "CLOSEMODAL|TRUE\n";
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400"));
    EXPECT_TRUE(ModGlobal::CloseModal);

    refuseWriting(preferences);
    ASSERT_TRUE(readAgain());
    EXPECT_FALSE(ModGlobal::CloseModal);
    std::filesystem::remove(documents + "/Book.conf");
}

// Every reading looks afresh: the file spelled in another letter case is found, a preferences
// folder removed since is made again (and then holds no file), and a file standing where the
// folder should be sends the reading to the documents folder.
TEST_F(BookFiles, UserConfigurationLookedForAfreshAtEveryReading) {
    const std::string preferences = fw::SpecialFolder::Preferences()->absolutePath();
    const std::string documents = fw::SpecialFolder::Documents()->absolutePath();
    std::ofstream(preferencesFile("bOOK.CONF"), std::ios::binary) << "CLOSEMODAL|FALSE\n";
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400"));
    EXPECT_FALSE(ModGlobal::CloseModal);

    // With the folder gone and no file in the documents folder, CloseModal must return to its
    // default of true; the FALSE of the reading before may not linger.
    std::filesystem::remove_all(preferences);
    ASSERT_TRUE(readAgain());
    EXPECT_TRUE(ModGlobal::CloseModal);
    EXPECT_TRUE(std::filesystem::is_directory(preferences));

    // The stream creates a regular file at the folder's own path. The reading must go round it
    // without replacing it, which the is_regular_file check confirms.
    std::filesystem::remove_all(preferences);
    std::ofstream(preferences) << "a file, not a folder";
    std::ofstream(documents + "/Book.conf") << "CLOSEMODAL|FALSE\n";
    ASSERT_TRUE(readAgain());
    EXPECT_FALSE(ModGlobal::CloseModal);
    EXPECT_TRUE(std::filesystem::is_regular_file(preferences));
    std::filesystem::remove(preferences);
    std::filesystem::remove(documents + "/Book.conf");
}

// ---- Web book file list -----------------------------------------------------------------------

class WebFileList : public booktest::BookFixture {
public:
    // The base set-up comes first because the files are written into its folder. The link inside
    // Book leads to outside.dat, so a deletion that followed links would show as the loss of that
    // file.
    void SetUp() override {
        BookFixture::SetUp();
        ModGlobal::TitleFolder = "Book";
        put("Book/page1.pag", "1");
        put("Book/PAGE2.PAG", "2");
        put("Book/stale.dat", "old");
        put("Book/named-later.dat", "x");
        put("Book/sub/inner.dat", "inner");
        put("outside.dat", "keep me");
        std::filesystem::create_symlink(appFolder / "outside.dat", appFolder / "Book/link.dat");
    }
};

TEST_F(WebFileList, StaleFilesGoListedFilesFoldersAndLinksStay) {
    // Only the first field of a row names a file to keep. named-later.dat stands in a second field
    // and is deleted, while page2.pag keeps PAGE2.PAG because letter case is ignored.
    put("Book.lst", ModGlobal::scrambleText("page1.pag|1\r\npage2.pag\r\nother|named-later.dat"));
    book::ReadOptionalLSTFile(pages, "Book.lst");
    EXPECT_EQ(lbDat.ListCount(), 3);
    EXPECT_EQ(lbDat.Cell(1, 0), "page2.pag");
    EXPECT_TRUE(exists("Book/page1.pag"));
    EXPECT_TRUE(exists("Book/PAGE2.PAG"));
    EXPECT_FALSE(exists("Book/stale.dat"));
    EXPECT_FALSE(exists("Book/named-later.dat"));
    EXPECT_TRUE(exists("Book/sub/inner.dat"));
    EXPECT_TRUE(exists("Book/link.dat"));
    EXPECT_TRUE(exists("outside.dat"));
}

TEST_F(WebFileList, NothingIsDeletedWithoutAUsableList) {
    // The second list unscrambles properly, but its rows have empty first fields, so it names no
    // file. Taking it as a valid list would mark the whole folder as stale.
    for (const std::string& list :
         {std::string("not scrambled at all"), ModGlobal::scrambleText("\r\n|x\r\n")}) {
        put("Book.lst", list);
        lbDat.AddRow("left over");
        book::ReadOptionalLSTFile(pages, "Book.lst");
        EXPECT_TRUE(exists("Book/stale.dat")) << list;
        EXPECT_TRUE(exists("Book/page1.pag")) << list;
    }
    std::filesystem::remove(appFolder / "Book.lst");
    // The row added here shows that a missing list still empties the table, so rows of an earlier
    // book do not survive.
    lbDat.AddRow("left over");
    book::ReadOptionalLSTFile(pages, "Book.lst");
    EXPECT_EQ(lbDat.ListCount(), 0);
    EXPECT_TRUE(exists("Book/stale.dat"));
}

TEST_F(WebFileList, ABookFolderThatIsALinkIsLeftAlone) {
    std::filesystem::rename(appFolder / "Book", appFolder / "Real");
    std::filesystem::create_directory_symlink(appFolder / "Real", appFolder / "Book");
    // The list itself is read, giving one row despite the closing line end; only the deletion is
    // held back when Book is a link.
    put("Book.lst", ModGlobal::scrambleText("page1.pag\r"));
    book::ReadOptionalLSTFile(pages, "Book.lst");
    EXPECT_EQ(lbDat.ListCount(), 1);
    EXPECT_TRUE(exists("Real/stale.dat"));
}

TEST_F(WebFileList, AWebHostedBookReadsItsListLocalBooksDoNot) {
    put("Book.lst", ModGlobal::scrambleText("page1.pag\r"));
    // The same list serves both openings. stale.dat must survive the local one, or its absence
    // after the web one would prove nothing.
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nPAGELOC|local"));
    EXPECT_TRUE(exists("Book/stale.dat"));
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nPAGELOC|http://books.example/w/"));
    EXPECT_FALSE(exists("Book/stale.dat"));
    EXPECT_TRUE(exists("Book/page1.pag"));
}

// ---- Video information and search index -------------------------------------------------------

TEST_F(BookFiles, VideoInformationRows) {
    ModGlobal::TitleFolder = "Book";
    // Rows are added below those already there: "earlier" stays as row 0 and the four lines follow
    // as rows 1 to 4. The blank line keeps a row of its own, and by the same rule an empty file
    // gives one row.
    put("Book/vidinfo.dat", "intro.mov|12.5|extra\r\nplain\n\nlast|3");
    lbVidInfo.AddRow("earlier");
    book::Read_VidInfo(pages);
    ASSERT_EQ(lbVidInfo.ListCount(), 5);
    EXPECT_EQ(lbVidInfo.Cell(1, 0), "intro.mov");
    EXPECT_EQ(lbVidInfo.Cell(1, 1), "12.5");
    EXPECT_EQ(lbVidInfo.Cell(2, 0), "plain");
    EXPECT_EQ(lbVidInfo.Cell(2, 1), "");
    EXPECT_EQ(lbVidInfo.Cell(3, 0), "");
    EXPECT_EQ(lbVidInfo.Cell(4, 1), "3");

    lbVidInfo.DeleteAllRows();
    put("Book/vidinfo.dat", "");
    book::Read_VidInfo(pages);
    EXPECT_EQ(lbVidInfo.ListCount(), 1);
}

TEST_F(BookFiles, SearchIndexText) {
    struct Case {
        std::string plain, expected;
    };
    // The first line is a header and is dropped, and each line end becomes CRLF. Text without any
    // line end has no header to drop, so "single line" comes back whole.
    const std::vector<Case> cases = {
        {"header\nline one\rline two", "line one\r\nline two"},
        {"header\r\n%----------------------- Page 1\r\nRain\n",
         "%----------------------- Page 1\r\nRain\r\n"},
        {"single line", "single line"},
    };
    for (const auto& c : cases) {
        put("search.ndx", fw::EncryptToEnvelope(c.plain, book::SearchIndexPassword).data);
        ModGlobal::TXPSearchText.clear();
        EXPECT_TRUE(book::ReadSearchFile());
        EXPECT_EQ(ModGlobal::TXPSearchText, c.expected);
    }
    // An index of another password or damaged is there but reads as nothing: it says so.
    for (const std::string& damaged :
         {fw::EncryptToEnvelope("header\nsecret", "another password").data,
          std::string("not an index"), std::string()}) {
        put("search.ndx", damaged);
        // Old text is planted so that the check sees a failed reading clear it, not merely leave
        // it empty.
        ModGlobal::TXPSearchText = "left from before";
        EXPECT_FALSE(book::ReadSearchFile()) << damaged;
        EXPECT_EQ(ModGlobal::TXPSearchText, "");
    }
    // No index at all is no fault.
    std::filesystem::remove(appFolder / "search.ndx");
    EXPECT_TRUE(book::ReadSearchFile());
    EXPECT_EQ(ModGlobal::TXPSearchText, "");
}

} // namespace
