// The folder-rights probe, the bookmark and the author settings.
#include "support/PageFixture.h"

#include "book/UserFolders.h"
#include "framework/core/Application.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using pagetest::PageFixture;

// Checks which per-user folders count as usable, and that the bookmark and author settings kept in
// them are read back. Refused rights are staged through an access probe that answers for chosen
// paths, so the disk itself stays unchanged. The bookmark tests steer between Preferences and
// Documents with ModGlobal::WriteOKPreferences and with file times. The settings tests compare
// ModGlobal values before and after a file is read.
struct ProbeCase {
    const char* name;
    std::set<std::string> refused; // "temp-w", "temp-r", "docs-w", "docs-r", "prefs-w"
    // Compared as a prefix, so it may run over several lines. An empty text fits every notice, and
    // then the failure count of 0 is what shows that nothing was listed.
    const char* expectedStart;     // first line of the notice ("" for none)
    int expectedFailures;          // failing checks listed
};

class FolderRightsProbe : public PageFixture, public ::testing::WithParamInterface<ProbeCase> {};

// For threeFailures, the refused set holds temp-w, temp-r and docs-r: the notice must open with
// the Temporary write failure and contain three requests to configure the computer.
TEST_P(FolderRightsProbe, ListsEveryFailingCheckInOrder) {
    const ProbeCase& c = GetParam();
    const auto temp = fw::SpecialFolder::Temporary();
    const auto docs = fw::SpecialFolder::Documents();
    const auto prefs = fw::SpecialFolder::Preferences();
    fw::FolderItem::setAccessProbeForTests(
        [&](const std::string& path, bool write) -> std::optional<bool> {
            // Whole paths are compared, so a file inside one of these folders gets an empty kind
            // and no staged answer.
            const std::string kind = path == temp->absolutePath()    ? "temp"
                                     : path == docs->absolutePath()  ? "docs"
                                     : path == prefs->absolutePath() ? "prefs"
                                                                     : "";
            if (kind.empty())
                return std::nullopt;
            // A write check on the Temporary folder looks up "temp-w" and is refused when the set
            // holds it.
            return !c.refused.count(kind + (write ? "-w" : "-r"));
        });
    // All three arguments have the same type, so a swapped order would still compile: preferences,
    // temporary, documents.
    const book::FolderRights r = book::probeFolderRights(prefs, temp, docs);
    // The flags follow the write checks alone. In documentsUnreadable, writeOKDocuments stays true
    // although the notice lists the folder.
    EXPECT_EQ(r.writeOKTemporary, !c.refused.count("temp-w"));
    EXPECT_EQ(r.writeOKDocuments, !c.refused.count("docs-w"));
    EXPECT_EQ(r.writeOKPreferences, !c.refused.count("prefs-w"));
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(r.notice.rfind(c.expectedStart, 0), 0u) << r.notice;
    int failures = 0;
    // Each failing check contributes one "Please configure", so counting the phrase counts the
    // failures.
    for (size_t at = r.notice.find("Please configure"); at != std::string::npos;
         at = r.notice.find("Please configure", at + 1))
        ++failures;
    EXPECT_EQ(failures, c.expectedFailures);
    // Each failing folder is named by its path.
    if (c.refused.count("temp-w") || c.refused.count("temp-r")) {
        EXPECT_NE(r.notice.find("Folder: " + temp->absolutePath() + "\n"), std::string::npos);
    }
}

// Unwritable Preferences alone are expected to list no failure: the bookmark then goes to
// Documents, as a test below shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderRightsProbe,
    ::testing::Values(
        ProbeCase{"allUsable", {}, "", 0}, ProbeCase{"preferencesOnly", {"prefs-w"}, "", 0},
        ProbeCase{"temporaryUnwritable",
                  {"temp-w"},
                  "Cannot write to Specialfolder.Temporary.\nPlease configure this computer to "
                  "provide Write rights to the Specialfolder.Temporary, then restart the "
                  "program.\n",
                  1},
        ProbeCase{"threeFailures",
                  {"temp-w", "temp-r", "docs-r"},
                  "Cannot write to Specialfolder.Temporary.\n",
                  3},
        ProbeCase{"documentsUnreadable",
                  {"docs-r"},
                  "Cannot read from  the Specialfolder.Documents.\nPlease configure this "
                  "computer to provide Read  rights to the Specialfolder.Documents, then restart "
                  "the program.\n",
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that could not be made is named by where it should be.
TEST_F(PageFixture, ProbeOfMissingFoldersFailsEveryCheck) {
    const book::FolderRights r = book::probeFolderRights(std::nullopt, std::nullopt, std::nullopt);
    // Joined with "or", so a single flag left true fails the check.
    EXPECT_FALSE(r.writeOKPreferences || r.writeOKTemporary || r.writeOKDocuments);
    EXPECT_EQ(r.notice.find("(none)"), std::string::npos);
    EXPECT_NE(r.notice.find("Cannot write to the Specialfolder.Documents.\nPlease configure this "
                            "computer to provide Write rights to the Specialfolder.Documents, "
                            "then restart the program.\nFolder: " +
                            fw::SpecialFolder::DocumentsPath() + "\n"),
              std::string::npos)
        << r.notice;
    EXPECT_NE(r.notice.find("Folder: " + fw::SpecialFolder::TemporaryPath() + "\n"),
              std::string::npos);
}

TEST_F(PageFixture, UnusableTemporaryFolderShowsOneMessageAndQuitsWithFailure) {
    const auto temp = fw::SpecialFolder::Temporary();
    // Only writing to Temporary is refused; nullopt gives no staged answer for the other checks.
    fw::FolderItem::setAccessProbeForTests(
        [&](const std::string& path, bool write) -> std::optional<bool> {
            if (path == temp->absolutePath() && write)
                return false;
            return std::nullopt;
        });
    EXPECT_FALSE(book::testReadWriteLocations());
    EXPECT_FALSE(ModGlobal::WriteOKTemporary);
    // Exactly one message is required before shown[0] is read, since an empty list has no first
    // element.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_NE(fakes->messageBoxes->shown[0].text.find(temp->absolutePath()), std::string::npos);
    EXPECT_TRUE(fw::app().quitRequested());
    // The application object outlives this test, so the quit request is cleared before another
    // test can see it.
    fw::app().resetQuitState();
}

TEST_F(PageFixture, UsableFoldersSetTheFlagsAndGoOn) {
    // Starts false so that the true value checked below must come from the call.
    ModGlobal::WriteOKTemporary = false;
    EXPECT_TRUE(book::testReadWriteLocations());
    EXPECT_TRUE(ModGlobal::WriteOKPreferences && ModGlobal::WriteOKTemporary &&
                ModGlobal::WriteOKDocuments);
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

TEST_F(PageFixture, BookmarkRoundTripInThePreferencesFolder) {
    ASSERT_TRUE(book::writeBookMarkPage(37));
    const auto prefs = fw::SpecialFolder::Preferences();
    // The page is stored as decimal text followed by a line feed.
    EXPECT_EQ(readFileBytes(prefs->absolutePath() + "/BIO101-bookmark.dat"), "37\n");
    EXPECT_EQ(book::readBookMarkPage(), 37);
}

TEST_F(PageFixture, BookmarkGoesToDocumentsWhenPreferencesCannotBeWritten) {
    ModGlobal::WriteOKPreferences = false;
    ASSERT_TRUE(book::writeBookMarkPage(12));
    const auto docs = fw::SpecialFolder::Documents();
    EXPECT_EQ(readFileBytes(docs->absolutePath() + "/BIO101-bookmark.dat"), "12\n");
    EXPECT_EQ(book::readBookMarkPage(), 12);
    // Preferences writeable again and without a bookmark: the one in Documents is still read.
    ModGlobal::WriteOKPreferences = true;
    EXPECT_EQ(book::readBookMarkPage(), 12);
}

namespace {

// A bookmark file with this text (nullptr: none; "/": a folder in its place), written `age` ago.
void placeBookmark(const std::string& path, const char* content, std::chrono::minutes age) {
    // An earlier case may have left a file or a folder here. remove_all takes either, and a
    // missing path is no error.
    std::filesystem::remove_all(path);
    // The null test comes first because a std::string must not be built from a null pointer.
    if (content && std::string(content) == "/")
        std::filesystem::create_directory(path);
    else if (content)
        std::ofstream(path) << content;
    // Set last, since creating the file or folder stamps it with the current time.
    if (content)
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

} // namespace

// The bookmark read is the one written last, in whichever of the two folders it is: the book
// opens where it was closed, also after the Preferences folder's rights have changed.
TEST_F(PageFixture, BookmarkReadIsTheOneWrittenLast) {
    using std::chrono::minutes;
    const std::string prefs = fw::SpecialFolder::Preferences()->absolutePath();
    const std::string docs = fw::SpecialFolder::Documents()->absolutePath();
    struct Case {
        const char* name;
        bool preferencesWriteable;
        const char* inPreferences;
        minutes preferencesAge;
        const char* inDocuments;
        minutes documentsAge;
        std::int32_t expected;
    };
    // The newer file wins whatever the flag says: with Preferences read-only, 31 written 5 minutes
    // ago beats 44 written 60 minutes ago. A folder in the bookmark's place is passed over even
    // when it is newer, and no bookmark at all gives page 0.
    const Case cases[] = {
        {"read-only Preferences keeps its bookmark", false, "31\n", minutes(5), nullptr, minutes(0),
         31},
        {"read-only Preferences: the newer one in Documents", false, "31\n", minutes(60), "44\n",
         minutes(5), 44},
        {"read-only Preferences holding the newer one", false, "31\n", minutes(5), "44\n",
         minutes(60), 31},
        {"Preferences writeable again: Documents' newer one", true, "31\n", minutes(60), "44\n",
         minutes(5), 44},
        {"Preferences written last", true, "31\n", minutes(5), "44\n", minutes(60), 31},
        {"a folder in its place is no bookmark", true, "/", minutes(0), "44\n", minutes(60), 44},
        {"none anywhere", true, nullptr, minutes(0), nullptr, minutes(0), 0},
    };
    for (const Case& c : cases) {
        // Both places are set up again for each case, so nothing carries over from the one before.
        placeBookmark(prefs + "/BIO101-bookmark.dat", c.inPreferences, c.preferencesAge);
        placeBookmark(docs + "/BIO101-bookmark.dat", c.inDocuments, c.documentsAge);
        ModGlobal::WriteOKPreferences = c.preferencesWriteable;
        EXPECT_EQ(book::readBookMarkPage(), c.expected) << c.name;
    }
    std::filesystem::remove_all(prefs + "/BIO101-bookmark.dat");
    std::filesystem::remove_all(docs + "/BIO101-bookmark.dat");
}

// Reading and writing agree: a bookmark read from one folder and written to the other is read
// back at the next start, and the older one goes where it can.
TEST_F(PageFixture, BookmarkWrittenIsTheOneReadNextTime) {
    const std::string prefs =
        fw::SpecialFolder::Preferences()->absolutePath() + "/BIO101-bookmark.dat";
    const std::string docs =
        fw::SpecialFolder::Documents()->absolutePath() + "/BIO101-bookmark.dat";
    placeBookmark(prefs, "31\n", std::chrono::minutes(60));
    ModGlobal::WriteOKPreferences = false; // the per-user folder is Documents
    EXPECT_EQ(book::readBookMarkPage(), 31);
    ASSERT_TRUE(book::writeBookMarkPage(50));
    EXPECT_EQ(readFileBytes(docs), "50\n");
    // Only the flag calls Preferences unwritable here; the folder itself still allows deletion, so
    // the older bookmark can go.
    EXPECT_FALSE(std::filesystem::exists(prefs));
    EXPECT_EQ(book::readBookMarkPage(), 50);
    ModGlobal::WriteOKPreferences = true;
    // The flag is back, but Documents holds the only copy, so 50 is still found.
    EXPECT_EQ(book::readBookMarkPage(), 50);
    ASSERT_TRUE(book::writeBookMarkPage(51));
    // With the older copy gone, reading 51 does not depend on telling apart two file times that
    // lie close together.
    EXPECT_FALSE(std::filesystem::exists(docs));
    EXPECT_EQ(book::readBookMarkPage(), 51);
    std::filesystem::remove_all(prefs);
}

TEST_F(PageFixture, BookmarkWithoutNumberReadsZero) {
    const auto prefs = fw::SpecialFolder::Preferences();
    // Digits count only at the start: "x12" reads as 0, not 12.
    for (const char* text : {"", "abc\n", "x12"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read.
        std::ofstream(prefs->absolutePath() + "/BIO101-bookmark.dat") << text;
        EXPECT_EQ(book::readBookMarkPage(), 0) << text;
    }
}

TEST_F(PageFixture, AuthorSettingsRoundTrip) {
    ModGlobal::IPSizingMode = 2;
    ModGlobal::HotSpotBorderWidth = 3;
    ASSERT_TRUE(book::writeAuthorSettings());
    const auto prefs = fw::SpecialFolder::Preferences();
    EXPECT_EQ(readFileBytes(prefs->absolutePath() + "/BIO101-options.dat"), "IPSizingMode|2|3\n");
    // Both values are changed after writing, so the 2 and 3 expected below can only come from the
    // file.
    ModGlobal::IPSizingMode = 0;
    ModGlobal::HotSpotBorderWidth = 9;
    book::readAuthorSettings();
    EXPECT_EQ(ModGlobal::IPSizingMode, 2);
    EXPECT_EQ(ModGlobal::HotSpotBorderWidth, 3);
}

TEST_F(PageFixture, AuthorSettingsTextsAreReadFieldByField) {
    const auto prefs = fw::SpecialFolder::Preferences();
    const std::string path = prefs->absolutePath() + "/BIO101-options.dat";
    struct Case {
        const char* text;
        // The first field's name is not checked: "Other|5|1|9" gives sizing 5 and border 1, and
        // the fourth field is ignored. A missing border leaves the old value, 7. Text without a
        // bar gives sizing 0, while an empty file gives 1.
        int sizing, border;
    } cases[] = {{"IPSizingMode|4", 4, 7}, {"nobar", 0, 7}, {"Other|5|1|9", 5, 1}, {"", 1, 7}};
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.text;
        // Reset for each case, because "Other|5|1|9" leaves 1 here and the next case expects an
        // untouched 7.
        ModGlobal::HotSpotBorderWidth = 7;
        book::readAuthorSettings();
        EXPECT_EQ(ModGlobal::IPSizingMode, c.sizing) << c.text;
        EXPECT_EQ(ModGlobal::HotSpotBorderWidth, c.border) << c.text;
    }
    std::filesystem::remove(path);
    book::readAuthorSettings();
    // A missing file gives the same sizing mode as an empty one.
    EXPECT_EQ(ModGlobal::IPSizingMode, 1);
}

} // namespace
