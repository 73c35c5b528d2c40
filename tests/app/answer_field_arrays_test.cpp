// The one lookup of an answer field by its question and index, over a window holding the three
// arrays of fields as the book window does.
#include "app/AnswerFieldArrays.h"

#include "app/TaggedControls.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Group = Keys::KeyTarget::AnswerGroup;

class AnswerWindow : public fw::Window, public AnswerFieldArrays {
public:
    AnswerWindow() : fw::Window("AnswerWindow") {}
    void CreateControls() override {
        // One field more than a question has, so that the lookup's own bound shows.
        for (const char* array : {"txtAnswer", "txtAnswerB", "txtAnswerC"}) {
            for (int i = 0; i <= Keys::KeyTarget::kAnswerFields; ++i)
                add<EditFieldTag>(array, i);
        }
    }
    EditFieldTag* txtAnswer(int index) const override { return field("txtAnswer", index); }
    EditFieldTag* txtAnswerB(int index) const override { return field("txtAnswerB", index); }
    EditFieldTag* txtAnswerC(int index) const override { return field("txtAnswerC", index); }

private:
    EditFieldTag* field(const char* array, int index) const {
        return index < 0 ? nullptr : controlIf<EditFieldTag>(array, index);
    }
};

struct GroupCase {
    Group group;
    const char* array;
};

TEST(AnswerFieldLookup, FindsEachQuestionsFieldAndNothingOutsideItsRange) {
    auto* window = fw::makeWindow<AnswerWindow>();
    const GroupCase cases[] = {
        {Group::A, "txtAnswer"}, {Group::B, "txtAnswerB"}, {Group::C, "txtAnswerC"}};
    const int last = Keys::KeyTarget::kAnswerFields - 1;
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.array);
        for (int index : {0, 7, last})
            EXPECT_EQ(answerFieldIn(*window, c.group, index), window->find(c.array, index))
                << index;
        EXPECT_EQ(answerFieldIn(*window, c.group, -1), nullptr);
        EXPECT_EQ(answerFieldIn(*window, c.group, last + 1), nullptr);
        EXPECT_NE(window->find(c.array, last + 1), nullptr);
    }
    window->Close();
}

} // namespace
