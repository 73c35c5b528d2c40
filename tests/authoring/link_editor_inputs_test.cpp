// The link editor's inputs: the keys each takes, refuses or continues on; a click or the focus
// choosing the input's type (and a click into a media list emptying the lists); a paste losing
// what no record holds; the Cut, Copy and Paste menus.
#include "LinkEditorTest.h"

#include "framework/controls/ContextualMenu.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Return and the Enter key send different characters, so a field can continue on one and ignore
// the other. The tests below send both to tell the two apart.
constexpr const char* kReturn = "\r";
constexpr const char* kEnter = "\x03";

// The order matters. mediaTexts reads the lists in this sequence and the expected texts below are
// matched by position, so cbxYouTube is the seventh text and cbxSelectQuiz the eighth.
const Texts kMediaLists = {"cbxSelectFlash", "cbxSelectIPV",     "cbxSelectMIDI", "cbxSelectVideo",
                           "cbxSelectWav",   "cbxSelectIIPVBox", "cbxYouTube",    "cbxSelectQuiz"};

class LinkEditorInputs : public linkeditortest::LinkEditorTest {
protected:
    // Calls the key handler directly. True means the key is dropped; on false nothing is typed
    // either, so a field's text stays as the test set it.
    static bool key(authoring::GetLinkTPF& editor, const std::string& name, const std::string& k) {
        return editor.control<fw::Control>(name).onKeyDown(k);
    }
    // Either state counts, because a key can start the closing from inside its own handler, before
    // the window is fully gone.
    static bool closed(const authoring::GetLinkTPF& editor) {
        return editor.isClosed() || editor.isClosing();
    }
    // Gives each list a text made from its own name, so an emptied list, or one holding another's
    // text, shows up in the comparison.
    static void fillMediaLists(authoring::GetLinkTPF& editor) {
        for (const std::string& name : kMediaLists)
            editor.control<fw::ComboBox>(name).setText(name + ".txt");
    }
    static Texts mediaTexts(authoring::GetLinkTPF& editor) {
        Texts texts;
        for (const std::string& name : kMediaLists)
            texts.push_back(editor.control<fw::ComboBox>(name).Text());
        return texts;
    }
    // The result is null when the control has no contextual menu events at all, so callers check
    // it before use.
    static fw::ContextualMenuEvents* menuOf(authoring::GetLinkTPF& editor,
                                            const std::string& name) {
        return dynamic_cast<fw::ContextualMenuEvents*>(&editor.control<fw::Control>(name));
    }
};

TEST_F(LinkEditorInputs, ThePageFieldTakesWhatAPageReferenceHolds) {
    const struct {
        const char* key;
        bool refused;
    } cases[] = {
        {"1", false},
        {"0", false},
        {"x", false},
        {"v", false},
        {"-", false},
        {" ", false},
        {"\x08", false},
        {"\x1c", false},
        {"\t", false},
        // The letter O is no zero; a page number has no point; the invalid keys.
        {"O", true},
        {"o", true},
        {".", true},
        {",", true},
        {"/", true},
        {"|", true},
        {"*", true},
        {"?", true},
    };
    withEditor(
        [&cases](authoring::GetLinkTPF& editor) {
            for (const auto& c : cases) {
                // Set back before each key, so that the 99 expected below comes from this key and
                // not from an earlier one. Refused keys set it as well as accepted ones.
                ModGlobal::CurFocusControl = 0;
                EXPECT_EQ(key(editor, "efLinkGotPage", c.key), c.refused) << c.key;
                EXPECT_EQ(ModGlobal::CurFocusControl, 99) << c.key;
                EXPECT_FALSE(closed(editor));
            }
        },
        false);
    // Refusing a key is silent.
    EXPECT_EQ(fakes->sound->beeps, 0);
}

// Return continues from every input, Enter from the page field and the four filtering fields
// only; "|" is refused everywhere; only the page and filtering fields turn the book window's keys
// off.
TEST_F(LinkEditorInputs, ReturnAndEnterContinueFromTheirInputs) {
    // The link column is what LinkText holds once the input has continued. For efQCTitle the typed
    // "12" comes out as "BIO101 12"; the other rows give the text unchanged.
    const struct {
        const char* input;
        int type;
        bool enterContinues;
        bool keysOff;
        const char* link;
    } cases[] = {
        {"efLinkGotPage", 1, true, true, "12"},    {"efWebLink", 3, false, false, "12"},
        {"cbxSelectWav", 21, false, false, "12"},  {"cbxSelectFlash", 6, false, false, "12"},
        {"cbxSelectIPV", 5, false, false, "12"},   {"cbxSelectIIPVBox", 23, false, false, "12"},
        {"cbxSelectVideo", 4, false, false, "12"}, {"cbxYouTube", 24, false, false, "12"},
        {"cbxSelectQuiz", 25, false, false, "12"}, {"cbxSelectMIDI", 22, false, false, "12"},
        {"efQCAAnswer", 12, true, true, "12"},     {"efQCTitle", 15, true, true, "BIO101 12"},
        {"efMsg", 27, true, true, "12"},           {"efIPW", 7, true, true, "12"},
        {"efWRF_Term", 26, false, false, "12"},
    };
    for (const auto& c : cases) {
        // Opens a fresh editor for each pair of input and key, since a key that continues closes
        // the window.
        for (const char* k : {kReturn, kEnter}) {
            // For efWebLink, Return gives true and Enter gives false. For efMsg, whose
            // enterContinues is set, both give true.
            const bool continues = std::string(k) == kReturn || c.enterContinues;
            // Both results start from known values. LinkText begins as "none", so the empty text
            // expected when the key does not continue has to be written during the run and cannot
            // be a leftover.
            ModGlobal::curPageHotSpotCount = 0;
            ModGlobal::LinkText = "none";
            withEditor(
                [&](authoring::GetLinkTPF& editor) {
                    // The type is chosen before the text is set, because choosing a type can empty
                    // its field, as efIPW does when type 7 is newly chosen.
                    editor.select(editor.rbLinkType(c.type));
                    editor.control<fw::Control>(c.input).setText("12");
                    // Cleared after the selection and the text, so a 99 below can come only from
                    // the two keys that follow.
                    ModGlobal::CurFocusControl = 0;
                    EXPECT_TRUE(key(editor, c.input, "|")) << c.input;
                    EXPECT_FALSE(key(editor, c.input, "a")) << c.input;
                    EXPECT_FALSE(closed(editor));
                    EXPECT_EQ(ModGlobal::CurFocusControl, c.keysOff ? 99 : 0) << c.input;
                    // The result is checked only when the key continues. What an ignored Enter
                    // returns is left open.
                    const bool dropped = key(editor, c.input, k);
                    // The code of the key is printed as a number, 13 for Return and 3 for Enter,
                    // since neither character is readable in a failure message.
                    EXPECT_EQ(closed(editor), continues) << c.input << " " << int(k[0]);
                    // Nothing of a key that continued reaches the closed field.
                    if (continues) {
                        EXPECT_TRUE(dropped) << c.input;
                    }
                },
                false);
            EXPECT_EQ(ModGlobal::LinkText, continues ? c.link : "") << c.input << " " << int(k[0]);
            EXPECT_EQ(ModGlobal::curPageHotSpotCount, continues ? 1 : 0) << c.input;
        }
    }
    // "|" is refused by every input the author can type into.
    withEditor(
        [](authoring::GetLinkTPF& editor) {
            // No type is selected beforehand here, so the refusal is checked without first
            // choosing the type that belongs to each input.
            for (const char* input :
                 {"efLinkGotPage", "efWebLink", "cbxSelectWav", "efQCAAnswer", "efQCTitle",
                  "efWRF_Term", "efMsg", "efIPW", "cbxYouTube", "cbxSelectQuiz"})
                EXPECT_TRUE(key(editor, input, "|")) << input;
        },
        false);
    EXPECT_EQ(fakes->sound->beeps, 0);
}

TEST_F(LinkEditorInputs, TheInPlaceListContinuesOnReturnOnly) {
    // Has to be set before the editor opens. The bars separate the record's fields, which is why a
    // typed "|" is refused.
    ModGlobal::InPlaceString = "INPLACE|1|2|30|40|";
    withEditor(
        [](authoring::GetLinkTPF& editor) {
            editor.cbxSelect()->setText("clip.avi");
            // 5 is neither 0 nor 99, so any write to the global by the two keys below would be
            // noticed.
            ModGlobal::CurFocusControl = 5;
            EXPECT_TRUE(key(editor, "cbxSelect", "|"));
            EXPECT_FALSE(key(editor, "cbxSelect", kEnter));
            EXPECT_FALSE(closed(editor));
            EXPECT_EQ(ModGlobal::CurFocusControl, 5);
            key(editor, "cbxSelect", kReturn);
            EXPECT_TRUE(closed(editor));
        },
        false);
    EXPECT_EQ(ModGlobal::LinkText, "clip.avi");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
}

TEST_F(LinkEditorInputs, AClickOrTheFocusChoosesTheInputsType) {
    withEditor(
        [](authoring::GetLinkTPF& editor) {
            // A click into a media list empties the media lists (the practice test's aside),
            // then chooses its type.
            fillMediaLists(editor);
            // False lets the click go on to the list itself. Comparing the whole vector of chosen
            // types also shows that no second type stays selected.
            EXPECT_FALSE(editor.cbxSelectWav()->onMouseDown(3, 3));
            EXPECT_EQ(chosen(editor), std::vector<int>{21});
            // The list that was clicked is emptied along with the others; only cbxSelectQuiz keeps
            // its text.
            EXPECT_EQ(mediaTexts(editor), (Texts{"", "", "", "", "", "", "", "cbxSelectQuiz.txt"}));

            // The practice test's list keeps its own text when its type is already chosen.
            editor.select(editor.rbLinkType(25));
            // Filled after type 25 was chosen, so the emptying seen below is the work of the click
            // and not of the selection.
            fillMediaLists(editor);
            EXPECT_FALSE(editor.cbxSelectQuiz()->onMouseDown(3, 3));
            EXPECT_EQ(mediaTexts(editor), (Texts{"", "", "", "", "", "", "", "cbxSelectQuiz.txt"}));

            // The focus arriving by the keyboard chooses the type and empties no other list.
            fillMediaLists(editor);
            editor.cbxSelectFlash()->onGotFocus();
            EXPECT_EQ(chosen(editor), std::vector<int>{6});
            // Two texts are empty here: that of the focused cbxSelectFlash and that of cbxYouTube.
            // The other six lists keep theirs, unlike after a click.
            EXPECT_EQ(mediaTexts(editor),
                      (Texts{"", "cbxSelectIPV.txt", "cbxSelectMIDI.txt", "cbxSelectVideo.txt",
                             "cbxSelectWav.txt", "cbxSelectIIPVBox.txt", "", "cbxSelectQuiz.txt"}));

            // Text fields: a click chooses and empties nothing; keys never choose.
            editor.efMsg()->setText("hello");
            editor.efWebLink()->onMouseDown(1, 1);
            EXPECT_EQ(chosen(editor), std::vector<int>{3});
            // Type 3 is still chosen while the key goes to efMsg, whose own type is 27, so a key
            // that chose a type would show in the next check.
            EXPECT_FALSE(editor.efMsg()->onKeyDown("a"));
            EXPECT_EQ(chosen(editor), std::vector<int>{3});
            EXPECT_FALSE(editor.efMsg()->onMouseDown(1, 1));
            EXPECT_EQ(chosen(editor), std::vector<int>{27});
            EXPECT_EQ(editor.efMsg()->Text(), "hello");
            const std::pair<const char*, int> fields[] = {
                {"efLinkGotPage", 1}, {"efQCAAnswer", 12}, {"efQCTitle", 15},
                {"efWRF_Term", 26},   {"cbxYouTube", 24},  {"cbxSelectMIDI", 22}};
            // Neighbouring entries have different types, and 27 is chosen when the loop starts, so
            // each focus has to make a real change.
            for (const auto& [name, type] : fields) {
                editor.control<fw::Control>(name).onGotFocus();
                EXPECT_EQ(chosen(editor), std::vector<int>{type}) << name;
                EXPECT_EQ(ModGlobal::GetLinkType, type);
            }

            // The in-place web field is emptied when its type is chosen, not when it is already.
            editor.efIPW()->onMouseDown(1, 1);
            // Type 7 is chosen by the click before, so the next click and focus find it already
            // chosen and leave this text alone.
            editor.efIPW()->setText("http://example.org/box");
            editor.efIPW()->onMouseDown(1, 1);
            editor.efIPW()->onGotFocus();
            EXPECT_EQ(editor.efIPW()->Text(), "http://example.org/box");
            // Moving to type 27 makes the following click on efIPW a new choice of type 7, and
            // that is what empties the field.
            editor.efMsg()->onMouseDown(1, 1);
            editor.efIPW()->onMouseDown(1, 1);
            EXPECT_EQ(editor.efIPW()->Text(), "");
            EXPECT_EQ(focused(editor), "efIPW");
        },
        false);
}

TEST_F(LinkEditorInputs, APasteLosesWhatNoRecordHolds) {
    withEditor(
        [](authoring::GetLinkTPF& editor) {
            for (const char* input : {"efMsg", "efWebLink", "cbxSelectWav", "efQCTitle",
                                      "cbxYouTube", "efLinkGotPage"}) {
                fw::Control& field = editor.control<fw::Control>(input);
                // The text is set in one piece, so the key handler's refusal of "|" plays no part.
                // Of the six characters the bar, the carriage return and the line feed go, leaving
                // "abc".
                field.setText("a|b\r\nc");
                EXPECT_EQ(field.Text(), "abc") << input;
            }
            // The hidden manual-link field keeps the record texts the selection puts there.
            editor.select(editor.rbLinkType(20));
            // All six bars survive here. Filtering this field as the others are filtered would run
            // the record's fields together.
            EXPECT_EQ(editor.efLink()->Text(), "KEY|0|0|0|0|-|");
        },
        false);
}

TEST_F(LinkEditorInputs, SixInputsOfferCutCopyAndPaste) {
    withEditor(
        [this](authoring::GetLinkTPF& editor) {
            for (const char* input :
                 {"efWebLink", "efQCTitle", "efWRF_Term", "efMsg", "efIPW", "cbxSelectIIPVBox"}) {
                fw::ContextualMenuEvents* menu = menuOf(editor, input);
                // An assertion, because the lines below would use a null pointer or call an empty
                // handler. It leaves the lambda at once.
                ASSERT_TRUE(menu && menu->onConstructContextualMenu) << input;
                fw::MenuItem base("ContextualMenu", "");
                EXPECT_FALSE(menu->onConstructContextualMenu(base, 1, 1));
                Texts items;
                for (int i = 0; i < base.Count(); ++i) {
                    items.push_back(base.Item(i)->Text());
                    EXPECT_TRUE(base.Item(i)->Enabled());
                }
                EXPECT_EQ(items, (Texts{"Cut", "Copy", "Paste"})) << input;
            }
            for (const char* input :
                 {"efQCAAnswer", "cbxSelect", "efLinkGotPage", "cbxSelectWav"}) {
                fw::ContextualMenuEvents* menu = menuOf(editor, input);
                // An input without a menu may either lack the events interface or have it with no
                // construct handler set; both are accepted.
                EXPECT_TRUE(!menu || !menu->onConstructContextualMenu) << input;
            }

            fw::MenuItem base("ContextualMenu", "");
            menuOf(editor, "efMsg")->onConstructContextualMenu(base, 0, 0);
            // These references point at items held by base, so base has to stay in scope for as
            // long as they are used.
            fw::MenuItem& cut = *base.Item(0);
            fw::MenuItem& copy = *base.Item(1);
            fw::MenuItem& paste = *base.Item(2);
            fw::MenuItem other("x", "Undo");
            fw::TextField& field = *editor.efMsg();
            auto& act = menuOf(editor, "efMsg")->onContextualMenuAction;
            // A reference to the fake's own contents, so an assignment below is what the next
            // Paste reads, and Cut and Copy show up in it.
            std::string& clipboard = fakes->clipboard->contents;

            field.setText("abcd");
            field.setSelStart(1);
            // Start 1 and length 2 select "bc" in "abcd", so Cut leaves "ad" and puts "bc" on the
            // clipboard.
            field.setSelLength(2);
            EXPECT_FALSE(act(cut));
            EXPECT_EQ(field.Text(), "ad");
            EXPECT_EQ(clipboard, "bc");

            field.setSelLength(0);
            // Copy with nothing selected still writes: the "bc" from the Cut is replaced by an
            // empty text.
            act(copy);
            EXPECT_EQ(clipboard, "");

            field.setText("abc");
            field.setSelStart(1);
            field.setSelLength(1);
            clipboard = "xy";
            // Paste adds at the end and leaves the selection alone: "abc" with "b" selected
            // becomes "abcxy", not "axyc".
            act(paste);
            EXPECT_EQ(field.Text(), "abcxy");
            clipboard = "";
            act(paste);
            EXPECT_EQ(field.Text(), "abcxy");
            // The bar and the line break are dropped on the way into the field, so "pq" is added.
            // The clipboard keeps its full text, as the last check of this group shows.
            clipboard = "p|q\r\n";
            act(paste);
            EXPECT_EQ(field.Text(), "abcxypq");
            // An item with a text other than the three offered changes neither the field nor the
            // clipboard.
            act(other);
            EXPECT_EQ(field.Text(), "abcxypq");
            EXPECT_EQ(clipboard, "p|q\r\n");

            // The in-place box list works on its whole text.
            fw::ComboBox& box = *editor.cbxSelectIIPVBox();
            auto& boxAct = menuOf(editor, "cbxSelectIIPVBox")->onContextualMenuAction;
            box.setText("clip.mov");
            boxAct(copy);
            EXPECT_EQ(clipboard, "clip.mov");
            boxAct(cut);
            EXPECT_EQ(box.Text(), "");
            clipboard = "web.ipw";
            boxAct(paste);
            // The second Paste shows that the text is added to what is there and does not replace
            // it.
            boxAct(paste);
            EXPECT_EQ(box.Text(), "web.ipwweb.ipw");
        },
        false);
}

} // namespace
