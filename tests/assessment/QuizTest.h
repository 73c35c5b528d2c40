#pragma once

// Fixture of the quiz window's tests: the reference windows' stand-in book window and recording
// services, a book folder on disk (the button pictures are looked for there), and the quiz
// opened on a bank as its openers open it, but shown without a nested loop so the test can work
// it.

#include "QuizBanks.h"
#include "tools/ToolWindowTest.h"

#include "assessment/Quiz.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Implicit.h"

#include "support/TestFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quiztest {

class QuizWindowTest : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        std::filesystem::create_directories(scratch.file("Book"));
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(scratch.path());
        ModGlobal::TitleFolder = "Book";
        ModGlobal::PageLoc = "Local";
        ModGlobal::WriteOKPreferences = true;
        ModGlobal::WriteOKDocuments = true;
        ModGlobal::WriteOKTemporary = true;
    }
    void TearDown() override {
        ToolWindowTest::TearDown();
        ModGlobal::fMaster.reset();
    }

    // The quiz on this bank text, as the quiz button or a hot spot opens it.
    assessment::Quiz& open(const std::string& text, bool preTest = false) {
        ModGlobal::QuizText = text;
        ModGlobal::IsPreTest = preTest;
        return showWindow<assessment::Quiz>();
    }
    static assessment::Quiz* quiz() { return fw::Implicit<assessment::Quiz>::ifOpen(); }
    static void click(fw::Control& control) {
        fw::TestDriver::click(control);
        fw::doEvents();
    }
    std::vector<fw::FakeMessageBoxes::Shown>& boxes() { return fakes->messageBoxes->shown; }
    // Answers for the next message boxes (1 OK, 2 Cancel).
    void answerBoxes(std::initializer_list<int> answers) {
        fakes->messageBoxes->answers.insert(fakes->messageBoxes->answers.end(), answers);
    }

    ScratchFolder scratch{"quiz"};
};

} // namespace quiztest
