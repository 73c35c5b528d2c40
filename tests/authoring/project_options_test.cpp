// The project options and the chapter table of the hot-link list, on a book opened from its
// project file: what the window reads, the click and key rules, each edit written to the
// enciphered file at once and read again by the book window, and the files that are missing,
// damaged or cannot be written, which are left byte for byte.
#include "support/HotSpotFixture.h"

#include "app/MyMenu.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "book/EncipheredDescription.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/plugins/PasswordCipher.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kProjectName = "Book.tpf";

constexpr const char* kProject = "REM|A small project: FMPages|9 stays in this remark\r\n"
                                 "TITLE|Cells and Genes\r\n"
                                 "TITLEID|BIO101\r\n"
                                 "LASTPAGE|40\r\n"
                                 "FMPages|4\r\n"
                                 "LastKeyTermChapter|0\r\n"
                                 "OpenToPage|iv\r\n"
                                 "AllowBookMarks|True\r\n"
                                 "Chap1|Cells|1|1.1 Membranes^2\r\n"
                                 "Chap2|Genes|10\r\n"
                                 "FILEMENU3|Create or Select Tracking File...\r\n"
                                 "WEBMENU2|Lab|https://www.example.org/lab\r\n";

class ProjectOptions : public hotspottest::HotSpotFixture {
public:
    void SetUp() override {
        HotSpotFixture::SetUp();
        writeProject(kProject);
        // The start-up's reading: the title list names the project file, which is read as the
        // book description, and the book folder is its name without ".tpf".
        pages->controlIf<fw::ListBox>("lbTitles")
            ->AddRow(std::vector<std::string>{kProjectName, "Cells and Genes"});
        ModGlobal::TitleFolder = kProjectName;
        ModGlobal::UseTPFConfig = true;
        ModGlobal::mnuFileMax = 6;
        pages->LoadDAT();
        ModGlobal::TitleFolder = "Book";
        ASSERT_EQ(pages->LastPage, 40);
        ModGlobal::AuthModeFlag = true;
        list = &authoring::hotList(*pages);
    }

    std::string projectPath() const { return (appFolder / kProjectName).string(); }
    void writeProject(const std::string& plain) {
        put(kProjectName, fw::EncryptToEnvelope(plain, book::projectPassword(kProjectName)).data,
            ".");
    }
    // The project file's plain text now.
    std::string project() const {
        return fw::DecryptEnvelope(readFileBytes(projectPath()),
                                   book::projectPassword(kProjectName))
            .data;
    }
    fw::ListBox& chapters() const { return *list->lbChapters(); }
    std::vector<bool> ticks() const {
        std::vector<bool> ticked;
        for (int row = 0; row < chapters().ListCount(); ++row)
            ticked.push_back(chapters().CellCheck(row, 1));
        return ticked;
    }
    void tickFirst(int rows) {
        for (int row = 0; row < chapters().ListCount(); ++row)
            chapters().setCellCheck(row, 1, row < rows);
    }
    // The project's folder refuses writes.
    void refuseWrites() {
        const std::string folder = appFolder.string();
        fw::FolderItem::setAccessProbeForTests([folder](const std::string& path, bool write) {
            return write && path == folder ? std::optional<bool>(false) : std::nullopt;
        });
    }

    authoring::HotList* list = nullptr;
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

TEST_F(ProjectOptions, LeavingTheTableWritesTheChaptersAndTheMenusFollowAtOnce) {
    list->lbChapters_CellClick(2, 1);
    chapters().setCell(2, 2, "31");
    chapters().setCell(2, 3, "  Further Reading ");
    pages->btnNext()->setEnabled(false);
    list->lbChapters_LostFocus();
    EXPECT_EQ(project(), std::string(kProject).replace(std::string(kProject).find("OpenToPage"), 0,
                                                       "Chap3|Further Reading|31\r\n"));
    EXPECT_TRUE(messages().empty());
    // The book window read the file again: the Contents menu has the chapter.
    const fw::MenuItem* chapter = MyMenu::mnuChap(3);
    ASSERT_NE(chapter, nullptr);
    EXPECT_TRUE(chapter->Visible());
    EXPECT_EQ(chapter->Text(), "Further Reading");
    EXPECT_EQ(chapter->Tag(), "31");
    EXPECT_EQ(ModGlobal::TitleFolder, "Book");
    // The guarded update enables the navigation again, whatever it was before.
    EXPECT_TRUE(pages->btnNext()->Enabled());
    EXPECT_TRUE(list->pbRevert()->Enabled());

    // Unticking it takes its line out, and the menu hides it.
    list->lbChapters_CellClick(2, 1);
    list->lbChapters_LostFocus();
    EXPECT_EQ(project(), kProject);
    EXPECT_FALSE(MyMenu::mnuChap(3)->Visible());
}

// The count is written as typed, then bounded by the last page; a field left without a number
// is not taken for 0 but shows the count in force again. The last page shown stays the
// project's whatever the count.
TEST_F(ProjectOptions, TheFrontMatterIsWrittenAsTypedThenBounded) {
    const struct {
        const char* typed;
        const char* written; // the FMPages line
        const char* shown;
        int fmPages;
    } cases[] = {
        {"6", "FMPages|6", "6", 6}, {"", "FMPages|6", "6", 6},      {"abc", "FMPages|6", "6", 6},
        {"0", "FMPages|0", "0", 0}, {"45", "FMPages|40", "40", 40}, {" 7", "FMPages|40", "40", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        list->efFMPages()->setText(c.typed);
        list->efFMPages_LostFocus();
        EXPECT_NE(project().find(std::string("\r\n") + c.written + "\r\n"), std::string::npos)
            << project();
        EXPECT_EQ(list->efFMPages()->Text(), c.shown);
        EXPECT_EQ(list->FMPages, c.fmPages);
        EXPECT_EQ(list->efLastPage()->Text(), "40");
        EXPECT_EQ(list->efLastPageDup()->Text(), "40");
        // The book window numbers its pages by it.
        EXPECT_EQ(pages->FMPages, c.fmPages);
    }
}

TEST_F(ProjectOptions, EachOptionAndButtonWritesTheFileAtOnce) {
    list->cbAllowBookMarks()->setValue(false);
    list->cbAllowBookMarks_Action();
    EXPECT_NE(project().find("\r\nAllowBookMarks|False\r\n"), std::string::npos);

    list->efDefaultPage()->setText("12");
    list->efDefaultPage_LostFocus();
    EXPECT_NE(project().find("\r\nOpenToPage|12\r\n"), std::string::npos);
    EXPECT_EQ(ModGlobal::OpenToPage, 12);

    // A default page past the book is bounded before it is written.
    list->efDefaultPage()->setText("39");
    list->pbApply_Action();
    EXPECT_EQ(list->efDefaultPage()->Text(), "36");
    EXPECT_NE(project().find("\r\nOpenToPage|36\r\n"), std::string::npos);

    list->pbReset_Action();
    const std::string reset = project();
    EXPECT_NE(reset.find("\r\nChap1|Chapter 1|1|1.1 Membranes^2\r\nChap2|Chapter 2|10\r\n"),
              std::string::npos)
        << reset;
    EXPECT_EQ(chapters().Cell(21, 3), "Chapter 22");
    EXPECT_EQ(reset.find("Chap3"), std::string::npos);

    // Restore reads the file again into the window: what was typed and not written goes.
    chapters().setCell(0, 3, "Not written");
    list->efFMPages()->setText("9");
    list->pbRevert_Action();
    EXPECT_EQ(chapters().Cell(0, 3), "Chapter 1");
    EXPECT_EQ(list->efFMPages()->Text(), "4");
    EXPECT_EQ(project(), reset);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ProjectOptions, TheFileMenuKeepsItsItemsThroughTheReading) {
    fw::MenuItem* create = MyMenu::mnuFile(3);
    ASSERT_NE(create, nullptr);
    for (const bool shown : {true, false}) {
        create->setVisible(shown);
        MyMenu::mnuFile(1)->setVisible(!shown);
        list->pbApply_Action();
        EXPECT_EQ(create->Visible(), shown);
        EXPECT_EQ(MyMenu::mnuFile(1)->Visible(), !shown);
    }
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

TEST_F(ProjectOptions, AFileThatCannotBeWrittenIsLeftAndLeavingAsksFirst) {
    const std::string before = readFileBytes(projectPath());
    refuseWrites();
    list->efFMPages()->setText("7");
    list->lbChapters_CellClick(2, 1);
    list->lbChapters_LostFocus();
    EXPECT_EQ(readFileBytes(projectPath()), before);
    // The message says which file and why.
    const std::string failed = "Could not write file: " + projectPath() + "\n" +
                               appFolder.string() + " cannot be written.";
    EXPECT_EQ(messages(), std::vector<std::string>{failed});
    // The window keeps what the author did.
    EXPECT_EQ(list->efFMPages()->Text(), "7");
    EXPECT_TRUE(chapters().CellCheck(2, 1));
    EXPECT_FALSE(MyMenu::mnuChap(3)->Visible());

    // Leaving authoring tries again and asks; the author who stays keeps the window.
    const std::string question = "The project options could not be saved. Leave without them?";
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerCancel};
    EXPECT_FALSE(authoring::storeProjectBeforeLeaving());
    EXPECT_EQ(messages(), (std::vector<std::string>{failed, failed, question}));
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerOK};
    EXPECT_TRUE(authoring::storeProjectBeforeLeaving());
    // Closing then writes, asks and tells nothing more.
    const std::size_t told = messages().size();
    authoring::closeHotList();
    EXPECT_EQ(messages().size(), told);
    EXPECT_EQ(readFileBytes(projectPath()), before);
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
        list = &authoring::hotList(*pages);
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
