// The project options and the chapter table of the hot-link list, on a book opened from its
// project file: what the window reads, the click and key rules, each edit written to the
// enciphered file at once with the book window asked to read it again, and the files that are
// missing, damaged or cannot be written, which are left byte for byte.
#include "AuthoringHostTest.h"

#include "support/ProjectOptionsFixture.h"

#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

namespace {

using projecttest::kProject;
using projecttest::kProjectName;

class ProjectOptions : public projecttest::ProjectOptionsFixture<authoringtest::AuthoringHostTest> {
public:
    void SetUp() override {
        ProjectOptionsFixture::SetUp();
        writeProject(kProject);
        // The book as its opening from the project file leaves it: the description read from the
        // project file, the book folder its name without ".tpf".
        ModGlobal::TPFFilePath = fw::FolderItem::fromAbsolutePath(projectPath());
        ModGlobal::TPFFIle = kProjectName;
        ModGlobal::UseTPFConfig = true;
        ModGlobal::mnuFileMax = 6;
        ModGlobal::AuthModeFlag = true;
        list = &authoring::hotList(*host);
        // Opening the list asked for the page's records; the tests read what follows.
        EXPECT_EQ(host->asked, std::vector<std::string>{"reload records"});
        host->clear();
    }
};

TEST_F(ProjectOptions, TheWindowShowsTheProjectFileItOpensWith) {
    EXPECT_EQ(list->Height(), 600);
    EXPECT_EQ(chapters().ColumnWidths(), "20%,18%,24%");
    EXPECT_EQ(list->efFMPages()->Text(), "4");
    EXPECT_EQ(list->FMPages, 4);
    EXPECT_EQ(list->efDefaultPage()->Text(), "iv");
    EXPECT_EQ(ModGlobal::OpenToPage, 4);
    EXPECT_EQ(list->efLastPage()->Text(), "40");
    EXPECT_EQ(list->LastPage, 40);
    EXPECT_EQ(list->efLastPageDup()->Text(), "40");
    EXPECT_TRUE(list->cbAllowBookMarks()->Value());
    EXPECT_FALSE(list->BailOutFlag);
    ASSERT_EQ(chapters().ListCount(), 22);
    EXPECT_EQ(ticks(), std::vector<bool>({true,  true,  false, false, false, false, false, false,
                                          false, false, false, false, false, false, false, false,
                                          false, false, false, false, false, false}));
    EXPECT_EQ(chapters().Cell(0, 2), "1");
    EXPECT_EQ(chapters().Cell(0, 3), "Cells");
    EXPECT_EQ(chapters().Cell(1, 3), "Genes");
    EXPECT_EQ(chapters().Cell(21, 0), "22");
    EXPECT_EQ(list->lbDat()->Cell(8, 3), "1.1 Membranes^2");
    // Opening wrote nothing.
    EXPECT_EQ(project(), kProject);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ProjectOptions, TheEnabledColumnKeepsAnUnbrokenRunOfTickedRows) {
    const struct {
        int tickedBefore, clickedRow, tickedAfter;
    } cases[] = {{8, 4, 4}, {3, 6, 7}, {0, 0, 1}, {1, 0, 0}, {22, 21, 21}, {5, 5, 6}};
    for (const auto& c : cases) {
        tickFirst(c.tickedBefore);
        EXPECT_TRUE(list->lbChapters_CellClick(c.clickedRow, 1));
        std::vector<bool> expected(22, false);
        for (int row = 0; row < c.tickedAfter; ++row)
            expected[static_cast<std::size_t>(row)] = true;
        EXPECT_EQ(ticks(), expected) << c.tickedBefore << " ticked, row " << c.clickedRow;
    }
    // The other columns: a first page or title cell becomes editable; the number stays put.
    EXPECT_FALSE(list->lbChapters_CellClick(5, 2));
    EXPECT_EQ(chapters().actingCellType(5, 2), fw::ListBox::CellType::Editable);
    EXPECT_FALSE(list->lbChapters_CellClick(6, 3));
    EXPECT_EQ(chapters().actingCellType(6, 3), fw::ListBox::CellType::Editable);
    EXPECT_FALSE(list->lbChapters_CellClick(7, 0));
    EXPECT_NE(chapters().actingCellType(7, 0), fw::ListBox::CellType::Editable);
    // A heading click never sorts the table.
    ASSERT_TRUE(chapters().onSortColumn);
    EXPECT_TRUE(chapters().onSortColumn(3));
}

TEST_F(ProjectOptions, ChapterCellsTakeTheirKeys) {
    const struct {
        const char* key;
        bool refusedInFirstPage, refusedInTitle;
    } cases[] = {
        {"7", false, false},   {"a", true, false},     {"\x1c", true, false}, {"\x1f", true, false},
        {"\x7f", true, false}, {"\x08", false, false}, {"\t", false, false},  {"|", true, true},
        {"^", true, true},     {" ", true, false},     {"\r", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list->lbChapters_CellKeyDown(3, 2, c.key), c.refusedInFirstPage) << c.key;
        EXPECT_EQ(list->lbChapters_CellKeyDown(3, 3, c.key), c.refusedInTitle) << c.key;
    }
    // Return opens the same column of the next row, and nothing past the last row.
    EXPECT_EQ(chapters().actingCellType(4, 3), fw::ListBox::CellType::Editable);
    EXPECT_NE(chapters().actingCellType(5, 3), fw::ListBox::CellType::Editable);
    EXPECT_FALSE(list->lbChapters_CellKeyDown(21, 2, "\r"));
}

TEST_F(ProjectOptions, TheOptionFieldsTakeTheirKeys) {
    const struct {
        const char* key;
        bool taken;
    } cases[] = {{"5", false}, {"v", false}, {"|", true}, {"^", true}, {"\t", true}, {"\r", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(list->efFMPages_KeyDown(c.key), c.taken) << c.key;
        EXPECT_EQ(list->efDefaultPage_KeyDown(c.key), c.taken) << c.key;
        EXPECT_EQ(list->efLastPage_KeyDown(c.key), c.taken) << c.key;
    }
    // A pasted value loses them.
    list->efDefaultPage()->setText("i|v^");
    EXPECT_EQ(list->efDefaultPage()->Text(), "iv");
    chapters().setCell(2, 3, "A|B^C");
    chapters().onCellAction(2, 3);
    EXPECT_EQ(chapters().Cell(2, 3), "ABC");
}

// Each write is guarded: the book window's navigation is off while it runs, and the window reads
// the project file again before it is switched back on. A write that is skipped or fails asks
// for no reading.
TEST_F(ProjectOptions, AWriteAsksTheBookWindowToReadTheProjectAgain) {
    list->efFMPages()->setText("6");
    list->efFMPages_LostFocus();
    EXPECT_EQ(host->asked,
              (std::vector<std::string>{"navigation off", "read description", "navigation on"}));
    // While the book window reads, the book folder is the project file's name.
    host->onReadDescription = [] { EXPECT_EQ(ModGlobal::TitleFolder, kProjectName); };
    host->clear();
    EXPECT_EQ(list->UpdateTPFFile(), authoring::HotList::ProjectUpdate::Written);
    EXPECT_EQ(host->asked, std::vector<std::string>{"read description"});
    EXPECT_EQ(ModGlobal::TitleFolder, "Book");

    host->clear();
    refuseWrites();
    chapters().setCell(1, 3, "Heredity");
    list->lbChapters_LostFocus();
    EXPECT_EQ(host->asked, (std::vector<std::string>{"navigation off", "navigation on"}));
    fw::FolderItem::setAccessProbeForTests({});
    host->clear();
    ModGlobal::UseTPFConfig = false;
    EXPECT_EQ(list->UpdateTPFFile(), authoring::HotList::ProjectUpdate::Skipped);
    EXPECT_TRUE(host->asked.empty());
}

// A save finds the file's text already holding what the window shows: the file keeps its bytes
// (enciphered again, they would change at every save), and the book window still reads it.
TEST_F(ProjectOptions, ASaveThatChangesNothingLeavesTheFileByteForByte) {
    const std::string opened = readFileBytes(projectPath());
    EXPECT_EQ(list->UpdateTPFFile(), authoring::HotList::ProjectUpdate::Written);
    EXPECT_EQ(readFileBytes(projectPath()), opened);
    EXPECT_EQ(host->asked, std::vector<std::string>{"read description"});

    // A change is written; saving it again writes nothing more.
    list->efFMPages()->setText("6");
    list->efFMPages_LostFocus();
    const std::string changed = readFileBytes(projectPath());
    EXPECT_NE(changed, opened);
    list->efFMPages_LostFocus();
    list->lbChapters_LostFocus();
    list->pbApply_Action();
    EXPECT_EQ(readFileBytes(projectPath()), changed);

    // A file whose lines say it twice over, or in other spellings, is settled by one save, and
    // stays so: the readers take the last line of a key, which now holds what the window shows.
    authoring::closeHotList();
    writeProject(std::string(kProject) + "fmpages|9\r\nOPENTOPAGE|IV\r\nCHAP2|GENES|10\r\n");
    list = &authoring::hotList(*host);
    EXPECT_EQ(list->efFMPages()->Text(), "9");
    list->efFMPages()->setText("5");
    list->efFMPages_LostFocus();
    // The window showed what the last lines say; the save puts it into every line of its key.
    const std::pair<std::string, std::string> changes[] = {{"FMPages|4", "FMPages|5"},
                                                           {"OpenToPage|iv", "OpenToPage|IV"},
                                                           {"Chap2|Genes|10", "Chap2|GENES|10"}};
    std::string settled = kProject;
    for (const auto& [from, to] : changes)
        settled.replace(settled.find(from), from.size(), to);
    EXPECT_EQ(project(), settled + "FMPages|5\r\nOpenToPage|IV\r\nChap2|GENES|10\r\n");
    const std::string written = readFileBytes(projectPath());
    list->pbApply_Action();
    list->efDefaultPage_LostFocus();
    EXPECT_EQ(readFileBytes(projectPath()), written);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ProjectOptions, NothingIsWrittenWhileTheWindowOpensOrForAnotherBook) {
    list->HotListLoadedFlag = false;
    list->efFMPages()->setText("7");
    EXPECT_EQ(list->UpdateTPFFile(), authoring::HotList::ProjectUpdate::Skipped);
    list->HotListLoadedFlag = true;
    ModGlobal::UseTPFConfig = false;
    EXPECT_EQ(list->UpdateTPFFile(), authoring::HotList::ProjectUpdate::Skipped);
    EXPECT_EQ(project(), kProject);
}

// A message box that takes the keyboard focus from the window's fields and table as it shows,
// as a real one does; the answers and the texts go to the recording boxes.
class FocusTakingBoxes : public fw::MessageBoxes {
public:
    FocusTakingBoxes(std::shared_ptr<fw::FakeMessageBoxes> recorded, authoring::HotList& list)
        : recorded_(std::move(recorded)), list_(list) {}
    int show(const std::string& text, int code, const std::string& title) override {
        list_.efFMPages_LostFocus();
        list_.efDefaultPage_LostFocus();
        list_.lbChapters_LostFocus();
        return recorded_->show(text, code, title);
    }

private:
    std::shared_ptr<fw::FakeMessageBoxes> recorded_;
    authoring::HotList& list_;
};

TEST_F(ProjectOptions, TheQuestionOnLeavingTakesTheFocusWithoutWritingAgain) {
    const std::string before = readFileBytes(projectPath());
    refuseWrites();
    fw::services().setMessageBoxes(std::make_shared<FocusTakingBoxes>(fakes->messageBoxes, *list));
    list->efFMPages()->setText("7");
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerCancel};
    const bool left = authoring::storeProjectBeforeLeaving();
    fw::services().setMessageBoxes(fakes->messageBoxes);
    EXPECT_FALSE(left);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Could not write file: " + projectPath() + "\n" + appFolder.string() +
                                  " cannot be written.",
                              "The project options could not be saved. Leave without them?"}));
    EXPECT_EQ(readFileBytes(projectPath()), before);
}

TEST_F(ProjectOptions, AMissingOrDamagedFileIsNeverRewrittenAndToldOnce) {
    const struct {
        const char* name;
        std::function<void(ProjectOptions&)> spoil;
        std::string told;
        authoring::HotList::ProjectUpdate outcome;
    } cases[] = {
        {"missing", [](ProjectOptions& t) { std::filesystem::remove(t.projectPath()); },
         "The project file is missing: ", authoring::HotList::ProjectUpdate::Missing},
        {"damaged",
         [](ProjectOptions& t) {
             t.put(kProjectName, readFileBytes(t.projectPath()).substr(0, 60), ".");
         },
         "The project file could not be read: ", authoring::HotList::ProjectUpdate::Unreadable},
        {"another password",
         [](ProjectOptions& t) {
             t.put(kProjectName, fw::EncryptToEnvelope(kProject, "another password").data, ".");
         },
         "The project file could not be read: ", authoring::HotList::ProjectUpdate::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        authoring::closeHotList();
        writeProject(kProject);
        list = &authoring::hotList(*host);
        fakes->messageBoxes->shown.clear();
        c.spoil(*this);
        const bool exists = std::filesystem::exists(projectPath());
        const std::string before = readFileBytes(projectPath());
        list->efFMPages()->setText("7");
        EXPECT_EQ(list->UpdateTPFFile(), c.outcome);
        EXPECT_EQ(list->UpdateTPFFile(), c.outcome);
        list->pbApply_Action();
        EXPECT_EQ(messages(), std::vector<std::string>{c.told + projectPath()});
        EXPECT_EQ(std::filesystem::exists(projectPath()), exists);
        EXPECT_EQ(readFileBytes(projectPath()), before);
        // Leaving does not ask: nothing was lost by a write.
        EXPECT_TRUE(authoring::storeProjectBeforeLeaving());
    }
}

TEST_F(ProjectOptions, RestoringFromAMissingOrDamagedFileChangesNothing) {
    list->efFMPages()->setText("9");
    chapters().setCell(0, 3, "Typed");
    std::filesystem::remove(projectPath());
    list->pbRevert_Action();
    EXPECT_TRUE(list->BailOutFlag);
    EXPECT_EQ(messages(), std::vector<std::string>{"Bailed out of LoadDat"});
    EXPECT_EQ(list->efFMPages()->Text(), "9");
    EXPECT_EQ(chapters().Cell(0, 3), "Typed");

    put(kProjectName, "not an enciphered file", ".");
    list->pbRevert_Action();
    list->pbRevert_Action();
    EXPECT_FALSE(list->BailOutFlag);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Bailed out of LoadDat",
                                        "The project file could not be read: " + projectPath()}));
    EXPECT_EQ(list->efFMPages()->Text(), "9");
    EXPECT_TRUE(chapters().CellCheck(1, 1));
    EXPECT_EQ(readFileBytes(projectPath()), "not an enciphered file");
}

} // namespace
