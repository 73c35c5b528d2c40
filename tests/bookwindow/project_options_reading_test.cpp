// The project options as the book window follows them: each edit of the hot-link list's options
// and chapter table written to the project file and read again by the book window at once (its
// menus, its page numbering and its navigation follow, the File menu keeps its items), and a file
// that cannot be written, which the window does not read again.
#include "HotSpotFixture.h"
#include "support/ProjectOptionsFixture.h"

#include "app/MyMenu.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"

#include <gtest/gtest.h>

namespace {

using projecttest::kProject;
using projecttest::kProjectName;

class ProjectOptions : public projecttest::ProjectOptionsFixture<hotspottest::HotSpotFixture> {
public:
    void SetUp() override {
        ProjectOptionsFixture::SetUp();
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
};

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

} // namespace
