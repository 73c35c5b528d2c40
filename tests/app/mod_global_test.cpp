/*
 * Checks the ModGlobal variables that the whole program shares: their starting values, the reset
 * that restores them and the names under which they appear in the test driver's JSON dump. The
 * variables outlive a single test, so the tests call resetToDefaults before they rely on a value.
 */
#include "app/ModGlobal.h"

#include "framework/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(ModGlobalDefaults, MessageTextsStartWithTheirBuiltInWording) {
    ModGlobal::resetToDefaults();
    EXPECT_EQ(ModGlobal::msgQCCorrectTitle, "Correct");
    EXPECT_EQ(ModGlobal::msgQCCorrect, "You answered this question correctly.");
    EXPECT_EQ(ModGlobal::msgQCIncorrectTitle, "Incorrect");
    EXPECT_EQ(ModGlobal::msgQCIncorrect, "The correct answer was:");
    EXPECT_EQ(ModGlobal::msgQCCorrectlyAnswered, "You correctly answered");
    EXPECT_EQ(ModGlobal::msgQCOutOf, "out of");
    EXPECT_EQ(ModGlobal::msgQCQuestions, "questions.");
    EXPECT_EQ(ModGlobal::msgQCYourScoreIs, "Your score is:");
    EXPECT_EQ(ModGlobal::msgQCYourResults, "Your Results");
    EXPECT_EQ(ModGlobal::msgQCNoTracking,
              "Your results have not been saved. You have not selected a Tracking file or you "
              "have turned tracking off.");
    EXPECT_EQ(ModGlobal::msgQCYourDataSavedIn, "Your data has been saved in:");
    EXPECT_EQ(ModGlobal::msg_Quiz_Question, "");
    EXPECT_EQ(ModGlobal::msg_QuizGuide_ResultsScore, "");
}

TEST(ModGlobalDefaults, ResetRestoresEveryKindOfGlobal) {
    // One or more globals of each kind get a value other than their default: strings, integers, a
    // flag and a list. A reset that skipped one would leave the value visible below.
    ModGlobal::TitleFolder = "Biology";
    ModGlobal::HotSpotBorderWidth = 7;
    ModGlobal::CurFocusControl = 99;
    ModGlobal::AuthModeFlag = true;
    ModGlobal::DelVideoFiles.push_back("/tmp/x.mov");
    ModGlobal::msgQCCorrect = "Richtig";
    ModGlobal::Invalidkeys = "";
    ModGlobal::QuestionBankPassword = "other";

    ModGlobal::resetToDefaults();

    EXPECT_EQ(ModGlobal::TitleFolder, "");
    // The default here is 2, so the reset has to assign starting values and not merely clear
    // everything to zero.
    EXPECT_EQ(ModGlobal::HotSpotBorderWidth, 2);
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    EXPECT_FALSE(ModGlobal::AuthModeFlag);
    EXPECT_TRUE(ModGlobal::DelVideoFiles.empty());
    EXPECT_EQ(ModGlobal::msgQCCorrect, "You answered this question correctly.");
    EXPECT_EQ(ModGlobal::Invalidkeys.size(), 24u);
    EXPECT_EQ(ModGlobal::QuestionBankPassword, "Kept by the quiz builder");
}

} // namespace

namespace {

TEST(ModGlobalDumpState, NamesTheGlobalsTheDriverShows) {
    ModGlobal::resetToDefaults();
    ModGlobal::registerDumpState();
    // Set after registerDumpState, so the dump must read the globals when it is made, not when
    // they are registered.
    ModGlobal::TitleID = std::string("WXC101");
    ModGlobal::CurFocusControl = 43;
    ModGlobal::AuthModeFlag = true;
    const std::string dump = fw::TestDriver::dumpJson();
    // The name is searched with its quotes, so it cannot match as a part of a longer name.
    for (const char* name :
         {"ModGlobal.TitleID", "ModGlobal.TitleFolder", "ModGlobal.BookTitle",
          "ModGlobal.AuthModeFlag", "ModGlobal.AppIsActive", "ModGlobal.CurFocusControl",
          "ModGlobal.TrackFile", "ModGlobal.curID", "ModGlobal.curSection", "ModGlobal.fMaster"})
        EXPECT_NE(dump.find(std::string("\"") + name + "\""), std::string::npos) << name;
    EXPECT_NE(dump.find("\"ModGlobal.TitleID\": \"WXC101\""), std::string::npos) << dump;
    // Numbers and flags stand in the JSON without quotes, unlike the string value above.
    EXPECT_NE(dump.find("\"ModGlobal.CurFocusControl\": 43"), std::string::npos);
    EXPECT_NE(dump.find("\"ModGlobal.AuthModeFlag\": true"), std::string::npos);
    // Puts the defaults back so the values set here do not reach later tests.
    ModGlobal::resetToDefaults();
}

} // namespace
