// The title list and the three forms of the book description, found in their order.

#include "BookFixture.h"

#include "book/EncipheredDescription.h"
#include "book/ServiceAddresses.h"
#include "framework/plugins/PasswordCipher.h"

namespace {

class DescriptionForms : public booktest::BookFixture {
public:
    // A failed assertion here leaves only this helper, so the test goes on without the file and is
    // still marked as failed.
    void putEnciphered(const std::string& name, const std::string& text,
                       const std::string& password) {
        const fw::CipherResult envelope = fw::EncryptToEnvelope(text, password);
        ASSERT_TRUE(envelope.ok);
        put(name, envelope.data);
    }
    // This message has no title, so its recorded form begins with the bare separator, unlike
    // "Title List: No titles found".
    std::string configurationMessage() { return std::string(": ") + book::kConfigurationMessage; }
};

TEST_F(DescriptionForms, TitleListRows) {
    put("titles.dat", "Biology\tBiology Online Edition\r\n");
    book::LoadTitles(pages);
    ASSERT_EQ(lbTitles.ListCount(), 1);
    EXPECT_EQ(lbTitles.ColumnCount(), 2);
    EXPECT_EQ(lbTitles.Cell(0, 0), "Biology");
    EXPECT_EQ(lbTitles.Cell(0, 1), "Biology Online Edition");
    EXPECT_EQ(state.curPagename, "titles.dat");
}

// The two forms carry different identifiers, so TitleID shows which was read. Blank lines in the
// title list do not count as further titles.
TEST_F(DescriptionForms, PlainDescriptionWinsOverTheEncipheredOne) {
    put("titles.dat", "Book\n\n  \n");
    put("Book.dat", "TITLEID|PLAIN|\nLASTPAGE|10");
    putEnciphered("Book.inx", "TITLEID|ENC", book::descriptionPassword("Book"));
    ASSERT_TRUE(startUp());
    EXPECT_EQ(ModGlobal::TitleID, "PLAIN");
    EXPECT_EQ(lbDat.Cell(0, 2), "");
    EXPECT_FALSE(ModGlobal::TPFFilePath.has_value());
    EXPECT_TRUE(ModGlobal::AuthoOKFlag);
    EXPECT_TRUE(messages().empty());
}

TEST_F(DescriptionForms, EncipheredDescriptionWithCrLfLines) {
    put("titles.dat", "Book");
    // Mixed line ends, the tab before 250 and the lower-case key must all be accepted.
    putEnciphered("Book.inx", "TITLEID|ENC\r\nLASTPAGE|\t250\r\ntitle|Enciphered\nTRACKING|TRUE",
                  book::descriptionPassword("Book"));
    ASSERT_TRUE(startUp());
    EXPECT_EQ(ModGlobal::TitleID, "ENC");
    EXPECT_EQ(state.LastPage, 250);
    EXPECT_EQ(ModGlobal::BookTitle, "Enciphered");
    EXPECT_TRUE(ModGlobal::UseTracking);
    EXPECT_EQ(ModGlobal::TPFFIle, "Book.inx");
    ASSERT_TRUE(ModGlobal::TPFFilePath.has_value());
    EXPECT_EQ(state.curPagename, "Book.inx");
}

// The folder is the title without its extension. The row's own submit address does not stay in
// force: a project file gets the built-in addresses.
TEST_F(DescriptionForms, ProjectFileWithItsOwnPassword) {
    put("titles.dat", "Demo.TPF\n");
    putEnciphered("Demo.TPF",
                  "TITLEID|PRJ\r\nLASTPAGE|10\r\nSCORENETSUBMIT|http://own.example/\r\n",
                  book::projectPassword("Demo.TPF"));
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(ModGlobal::UseTPFConfig);
    EXPECT_EQ(ModGlobal::TitleID, "PRJ");
    EXPECT_EQ(ModGlobal::TitleFolder, "Demo");
    EXPECT_EQ(ModGlobal::TPFFIle, "Demo.TPF");
    EXPECT_EQ(ModGlobal::ScorenetSubmitURL, book::resultsAddressCheckScript());
    EXPECT_EQ(ModGlobal::ScorenetSubmitURLOriginal, book::resultsAddressCheckScript());
    EXPECT_EQ(ModGlobal::ScorenetQueryURL2, book::backupQueryScript());
    EXPECT_EQ(state.ScorenetDataFolder, book::resultsDataFolder());
}

// The .dat ending is added to the whole title, giving Demo.tpf.dat, not Demo.dat.
TEST_F(DescriptionForms, ProjectFileNamedWithDatBesideItIsReadPlainly) {
    put("titles.dat", "Demo.tpf");
    put("Demo.tpf.dat", "TITLEID|PLAINPRJ\nLASTPAGE|10");
    ASSERT_TRUE(startUp());
    EXPECT_EQ(ModGlobal::TitleID, "PLAINPRJ");
}

TEST_F(DescriptionForms, WrongPasswordIsTheConfigurationMessage) {
    put("titles.dat", "Book");
    putEnciphered("Book.inx", "TITLEID|ENC", "not the password");
    EXPECT_FALSE(startUp());
    EXPECT_EQ(ModGlobal::TitleID, "");
    EXPECT_EQ(lbDat.ListCount(), 0);
    EXPECT_FALSE(ModGlobal::AuthoOKFlag);
    EXPECT_EQ(messages(), (std::vector<std::string>{configurationMessage()}));
}

TEST_F(DescriptionForms, FailuresEndInTheConfigurationMessage) {
    struct Case {
        const char* titles; // nullptr: no title list
        const char* description;
        std::vector<std::string> expected;
    };
    const std::string config = configurationMessage();
    // Trouble with the title list gives its own message first and then the configuration message.
    // A title that leads out of the folder, a missing description and one without TITLEID give the
    // latter alone.
    const std::vector<Case> cases = {
        {nullptr, "TITLEID|X", {"Title List: No titles found", config}},
        {"", "TITLEID|X", {"Title List: No titles found", config}},
        {"\n\n", "TITLEID|X", {"Title List: No titles found", config}},
        {"Book\nOther\n", "TITLEID|X", {"Title List: Multiple titles found", config}},
        {"../Book", "TITLEID|X", {config}},
        {"Book", nullptr, {config}},
        {"Book", "TITLE|No identifier", {config}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        resetWindowState();
        if (c.titles)
            put("titles.dat", c.titles);
        if (c.description)
            put("Book.dat", c.description);
        EXPECT_FALSE(startUp()) << (c.titles ? c.titles : "(none)");
        EXPECT_EQ(messages(), c.expected) << (c.titles ? c.titles : "(none)");
    }
}

TEST_F(DescriptionForms, FieldsAndWidthOfTheWorkingTable) {
    ASSERT_TRUE(openPlainBook("TITLEID|ABC|\r\nA|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"
                              "\r\nB|x|y\r\nLASTPAGE|10\r\n"));
    EXPECT_EQ(lbDat.Cell(0, 1), "ABC");
    // The row A has 20 fields and sets the width for the whole table; cells that shorter rows lack
    // read as empty.
    EXPECT_EQ(lbDat.ColumnCount(), 20);
    EXPECT_EQ(lbDat.Cell(2, 2), "y");
    EXPECT_EQ(lbDat.Cell(2, 19), "");
}

} // namespace
