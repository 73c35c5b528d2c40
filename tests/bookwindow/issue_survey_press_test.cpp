// The survey's Save button in the book window, pressed through the test driver, on real files:
// a further press only repeats the notice until another page action of the window (a scroll)
// clears the mark; then a new record.
#include "QuestionPageTest.h"

#include "framework/controls/RadioButton.h"
#include "framework/controls/ScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using questiontest::kHeader;
using questiontest::QuestionPageTest;

const std::string kNotice =
    "Only the first response to each issue question will be saved or consolidated.";

class SurveySave : public QuestionPageTest {
public:
    void SetUp() override {
        QuestionPageTest::SetUp();
        pages->FMPages = 2; // the page shown is printed page 3
        layOut("ISU|40|100|174|24|Easy to follow|\r\n"
               "ISU|40|140|174|24|Figures helped|\r\n"
               "ISU|40|180|174|24|More quizzes|\r\n"
               "SAV|40|240|200|30|WXC101 Course Survey|\r\n");
        boxes->button = pages->cmdSave();
    }
    // Yes on the first box, not sure on the third: "103".
    void choose() {
        pages->rbYes(0)->setValue(true);
        pages->rbNotsure(2)->setValue(true);
    }
    std::string record(const std::string& digits = "103") const {
        return "WXC101Issue: Page 3|3/9/26|8:45 AM|||" + digits + "|";
    }
};

TEST_F(SurveySave, AFurtherPressOnlyRepeatsTheNoticeUntilAnotherPageActionClearsTheMark) {
    const std::string file = trackingFile();

    click("cmdSave"); // nothing chosen yet
    ASSERT_EQ(boxes->texts(), std::vector<std::string>{"No issue response to be saved."});

    choose();
    click("cmdSave"); // the mark still stands: the notice, with a beep, even with a choice made
    EXPECT_EQ(boxes->texts().back(), kNotice);
    EXPECT_EQ(fakes->sound->beeps, 1);
    EXPECT_EQ(plainOf(file), kHeader);

    // A scroll clears the mark; the next press saves.
    pages->VScroll()->setValue(pages->VScroll()->Value() + 25);
    click("cmdSave");
    EXPECT_EQ(plainOf(file), kHeader + record());

    click("cmdSave"); // saved once: the notice again, no second record
    EXPECT_EQ(boxes->texts().back(), kNotice);
    EXPECT_EQ(fakes->sound->beeps, 2);

    // After another scroll and a new answer, a second record with the new moment.
    clock->advance(60 * 1000);
    pages->rbNo(1)->setValue(true);
    pages->VScroll()->setValue(pages->VScroll()->Value() - 25);
    click("cmdSave");
    EXPECT_EQ(plainOf(file), kHeader + record() + "WXC101Issue: Page 3|3/9/26|8:46 AM|||123|");
}

} // namespace
