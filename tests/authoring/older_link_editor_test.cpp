// The older link editor: what choosing each of its link types and in-place kinds offers and
// leaves, the type and mode it opens with, the input OK reads, Return, the pointer leaving a type
// button, and the input rule that keeps "|" out of a link.
#include "LinkEditorTest.h"

#include "authoring/GetLink.h"
#include "authoring/LinkTypes.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Fixture for the older editor. Its withEditor hides the base class's helper of the same name,
// which opens the newer editor, so a work passed here receives a GetLink.
class OlderLinkEditor : public linkeditortest::LinkEditorTest {
protected:
    // Opens the editor for the book window; `work` runs on it once it shows, then OK unless the
    // work closed it. Returns the link handed back.
    std::string withEditor(std::function<void(authoring::GetLink&)> work) {
        // Set up before the call that shows the dialog, as that call returns only once the dialog
        // is closed and the link can be read.
        answerOlderEditor(std::move(work));
        authoring::showLegacyLinkEditor(*host);
        EXPECT_TRUE(editorOpened());
        return ModGlobal::LinkText;
    }
    // Includes names the lists must refuse: the resource fork "._clip.avi", "odd|name.avi" with a
    // record separator, "trailermov" without a dot, and "notes.avi.txt", whose extension is not
    // its last one.
    void putBookFiles() {
        for (const char* name :
             {"b.mov", "a.avi", "c.wmv", "CLIP.AVI", "._clip.avi", "odd|name.avi", "clip.ipv",
              "box.ips", "web.ipw", "SHOW.KVS", "cloud.lab", "chap1.qz2", "pre.qiz", "wind.wav",
              "tune.mid", "fronts.swf", "trailermov", "notes.avi.txt"})
            put(name, "x");
    }
};

// A suite name of its own, because gtest does not allow TEST and TEST_F in one suite. The rule
// needs neither files nor a dialog: it gets the folder's names as a vector.
TEST(OlderLinkEditorListing, NamesFollowTheExtensionsInOrderWithTheDotAndAnyCase) {
    const Texts folder = {"b.mov",     "a.avi",        "c.wmv",   "CLIP.AVI", "trailermov",
                          "x.avi.bak", "odd|name.avi", "._a.avi", "two.wmv"};
    // One pass per extension, keeping the folder's order within a pass, so both AVI files come
    // first although b.mov leads the folder. Unlike the newer editor's lists, this rule needs the
    // dot, so "trailermov" is not taken as a MOV.
    EXPECT_EQ(authoring::namesWithExtensions(folder, "avi;wmv;mov"),
              (Texts{"a.avi", "CLIP.AVI", "c.wmv", "two.wmv", "b.mov"}));
    EXPECT_EQ(authoring::namesWithExtensions(folder, "kvs"), Texts{});
    EXPECT_EQ(authoring::namesWithExtensions({}, "avi"), Texts{});
}

// Every link type chosen in turn in one dialog: its code, its prompt, the input the author fills
// in, the text field's text and the list's rows.
TEST_F(OlderLinkEditor, EachLinkTypeOffersItsInputPromptAndRows) {
    putBookFiles();
    glossaryTerms({"Humidity", "Air mass"});
    // Which input the author sees after the choice: the text field, the list in its place, or
    // neither of them. Types 18 to 20 show neither, and the hidden field then holds "-".
    enum Shown { Field, List, Neither };
    const std::string answers =
        "Enter the correct answer(s), using ^ between possible correct answers.";
    // The rows run in one dialog, so each starts from what the row before left behind. Type 5
    // shows the order of passes: clip.ipv comes before box.ips, and web.ipw is left to type 7.
    const struct {
        int type;
        const char* code;
        std::string prompt;
        Shown shown;
        const char* text;
        Texts listed;
    } cases[] = {
        {0, "", "Enter the manual link below.", Field, "", {}},
        {1, ".pag", "Enter the page number to jump to below.", Field, "", {}},
        {2, ".def", "Type the term to link to below.", List, "", {"Humidity", "Air mass"}},
        {3, ".web", "Enter the URL below.", Field, "", {}},
        {4,
         "VID",
         "Enter the video filename below.",
         List,
         "",
         {"a.avi", "CLIP.AVI", "c.wmv", "b.mov"}},
        {5, "IPV", "Enter the name of the IPV file below.", List, "", {"clip.ipv", "box.ips"}},
        {6, "SWF", "Enter the name of the SWF file below.", List, "", {"fronts.swf"}},
        {7, "IPW", "Enter the name of the IPW file below.", List, "", {"web.ipw"}},
        {8, "KVS", "Enter the name of the KVS file below.", List, "", {"SHOW.KVS"}},
        {9, "IPS", "Enter the name of the IPS file below.", List, "", {"box.ips"}},
        {10, "LAB", "Enter the LAB file below.", List, "", {"cloud.lab"}},
        {11,
         "QIZ",
         "Enter the name of hte QIZ or QZ2 file below.",
         List,
         "",
         {"pre.qiz", "chap1.qz2"}},
        {12, "TXT", answers, Field, "", {}},
        {13, "TXTB", answers, Field, "", {}},
        {14, "TXTC", answers, Field, "", {}},
        {15,
         "CHK",
         "Enter the result title for VizazUdavi A questions.",
         Field,
         "VizazUdavi A",
         {}},
        {16,
         "CHKB",
         "Enter the result title for VizazUdavi B questions.",
         Field,
         "VizazUdavi B",
         {}},
        {17,
         "CHKC",
         "Enter the result title for VizazUdavi C questions.",
         Field,
         "VizazUdavi C",
         {}},
        {18,
         "ISU",
         "An set of Issue response buttons will be placed in the specified location.",
         Neither,
         "-",
         {}},
        {19, "SAV", "This hotspot  will save Issue responses.", Neither, "-", {}},
        {20, "KEY", "This page will be formatted as a key terms page.", Neither, "-", {}},
        {21, "WAV", "Enter the name of the WAV file below.", List, "", {"wind.wav"}},
        {22, "MID", "Enter the name of the MID file below.", List, "", {"tune.mid"}},
    };
    withEditor([&](authoring::GetLink& editor) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            // Old text that no row expects to find again, which proves that each choice replaces
            // the field's text, be it with an empty string, a title such as "VizazUdavi A", or
            // "-".
            editor.efLink()->setText("typed before");
            // Calls the handler directly with the button, without choosing the button first, so
            // what follows depends on the button passed in.
            editor.rbLinkType_Action(*editor.rbLinkType(c.type));
            EXPECT_EQ(ModGlobal::LinkFileExtension, c.code);
            EXPECT_EQ(ModGlobal::GetLinkType, c.type);
            EXPECT_EQ(editor.stPrompt()->Text(), c.prompt);
            EXPECT_TRUE(editor.stPrompt()->Visible());
            EXPECT_EQ(editor.efLink()->Visible(), c.shown == Field);
            EXPECT_EQ(editor.cbxSelect()->Visible(), c.shown == List);
            // Types without a list expect no rows, which proves that the rows of the type before
            // are cleared and not just hidden.
            EXPECT_EQ(rows(*editor.cbxSelect()), c.listed);
            if (c.shown == List) {
                // The list takes over the text field's exact place, so the two must never show
                // together.
                EXPECT_EQ(editor.cbxSelect()->bounds(), editor.efLink()->bounds());
                EXPECT_EQ(focused(editor), "cbxSelect");
                EXPECT_EQ(editor.cbxSelect()->Text(), "");
            }
            EXPECT_EQ(editor.efLink()->Text(), c.text);
        }
        // The loop ends on type 22, whose list is shown with empty text. Going back to type 20
        // leaves both inputs hidden for the check after OK.
        editor.rbLinkType_Action(*editor.rbLinkType(20));
    });
    // OK with neither input shown hands over the hidden field's text: the key-terms page's "-".
    EXPECT_EQ(ModGlobal::LinkText, "-");
}

TEST_F(OlderLinkEditor, AListChosenAgainReadsTheFolderAgainAndListsEachNameOnce) {
    putBookFiles();
    withEditor([&](authoring::GetLink& editor) {
        // Fills the list a first time. Choosing type 1 next must both hide the list and empty it.
        editor.select(editor.rbLinkType(4));
        editor.select(editor.rbLinkType(1));
        EXPECT_FALSE(editor.cbxSelect()->Visible());
        EXPECT_EQ(editor.cbxSelect()->ListCount(), 0);
        EXPECT_TRUE(editor.efLink()->Visible());
        // Added while the dialog is open, so it can appear only if the second choice reads the
        // folder again.
        put("d.avi", "x");
        editor.select(editor.rbLinkType(4));
        // d.avi stands with the other AVI files, ahead of c.wmv, because the passes run afresh.
        // Rows added to the old ones would show the first four names twice.
        EXPECT_EQ(rows(*editor.cbxSelect()),
                  (Texts{"a.avi", "CLIP.AVI", "d.avi", "c.wmv", "b.mov"}));
    });
}

// The type the dialog opens with, from the last one chosen in either editor, and what the author
// then sees: the list always, at the text field's place for a list type, else left of OK.
TEST_F(OlderLinkEditor, OpensWithTheLastTypeAndTheListFocused) {
    const struct {
        // The value GetLinkType holds before opening. 0, -1 and 25 lead to type 2 here, whereas
        // the newer editor falls back to type 1. A parked type of that editor such as 13 exists
        // here too and is kept.
        int last;
        int chosen;
        // Whether the list stands on the text field's place. When it does not, it keeps its
        // designed place beside OK, as the rows for types 1 and 13 expect.
        bool listOnField;
        const char* prompt;
    } cases[] = {
        {0, 2, true, "Type the term to link to below."},
        {-1, 2, true, "Type the term to link to below."},
        {1, 1, false, "Enter the page number to jump to below."},
        {13, 13, false, "Enter the correct answer(s), using ^ between possible correct answers."},
        {25, 2, true, "Type the term to link to below."}, // a type of the link editor alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        ModGlobal::GetLinkType = c.last;
        // A link left from before, to show that the opening starts with an empty field.
        ModGlobal::LinkText = "previous.pag";
        withEditor([&](authoring::GetLink& editor) {
            EXPECT_TRUE(editor.cnLinkTypes()->Visible());
            EXPECT_FALSE(editor.cnInPlace()->Visible());
            EXPECT_TRUE(editor.rbLinkType(c.chosen)->Value());
            EXPECT_EQ(editor.stPrompt()->Text(), c.prompt);
            // Hidden on opening even for type 1, which shows the field when it is chosen by hand.
            // A type picked by the opening and the same type picked by the author therefore leave
            // different inputs visible.
            EXPECT_FALSE(editor.efLink()->Visible());
            EXPECT_TRUE(editor.cbxSelect()->Visible());
            EXPECT_EQ(focused(editor), "cbxSelect");
            const fw::Rect place = editor.cbxSelect()->bounds();
            EXPECT_EQ(place,
                      (c.listOnField ? fw::Rect{15, 236, 459, 33} : fw::Rect{55, 340, 288, 18}));
            EXPECT_EQ(editor.efLink()->Text(), ""); // the previous link does not survive
        });
        // The fallback is stored as well: after opening with 25 the global holds 2.
        EXPECT_EQ(ModGlobal::GetLinkType, c.chosen);
    }
}

// OK takes the list's text while the list shows, else the text field's, shown or not; Return in
// either input is OK.
TEST_F(OlderLinkEditor, OkReadsTheVisibleListElseTheTextField) {
    const struct {
        const char* what;
        // Runs while the dialog shows. Two of the works close it themselves, by Return or by
        // pushing OK; for the others withEditor presses OK afterwards.
        std::function<void(authoring::GetLink&)> work;
        const char* link;
    } cases[] = {
        {"list shown over a filled field",
         [](authoring::GetLink& e) {
             e.efLink()->setText("field");
             e.cbxSelect()->setText("list");
         },
         "list"},
        {"field shown",
         [](authoring::GetLink& e) {
             e.select(e.rbLinkType(3));
             e.efLink()->setText("https://example.org");
             e.efLink_KeyDown("\r");
         },
         "https://example.org"},
        {"neither shown",
         [](authoring::GetLink& e) {
             e.select(e.rbLinkType(19));
             e.pbOK()->Push();
         },
         "-"},
        {"an empty list", [](authoring::GetLink&) {}, ""},
    };
    for (const auto& c : cases) {
        // The cases leave types 3 and 19 behind. Type 2 makes each opening show the list again,
        // which the first and last cases rely on: one fills the field as well and still gets
        // "list", the other types nothing and gets an empty link.
        ModGlobal::GetLinkType = 2;
        EXPECT_EQ(withEditor(c.work), c.link) << c.what;
    }
}

TEST_F(OlderLinkEditor, ThePointerLeavingATypeButtonGivesTheVisibleInputTheKeys) {
    withEditor([&](authoring::GetLink& editor) {
        editor.select(editor.rbLinkType(0));
        // The button under the pointer is not the chosen one: type 0 is chosen while the pointer
        // leaves 5. Focus must go to whichever input is visible, not to one that suits the button
        // being left. The second half turns this round with the list of type 6.
        editor.rbLinkType(5)->SetFocus();
        editor.rbLinkType(5)->onMouseExit();
        EXPECT_EQ(focused(editor), "efLink");
        editor.select(editor.rbLinkType(6));
        editor.rbLinkType(0)->SetFocus();
        editor.rbLinkType(0)->onMouseExit();
        EXPECT_EQ(focused(editor), "cbxSelect");
    });
}

TEST_F(OlderLinkEditor, NoInputTakesTheRecordSeparator) {
    const std::string link = withEditor([](authoring::GetLink& editor) {
        editor.select(editor.rbLinkType(0));
        // True means that the handler has taken the key and the character goes no further; false
        // lets it through to the input.
        EXPECT_TRUE(editor.efLink_KeyDown("|"));
        EXPECT_FALSE(editor.efLink_KeyDown("a"));
        EXPECT_TRUE(editor.cbxSelect_KeyDown("|"));
        // setText does not pass through the key handler, so the field has to filter the text
        // itself. "|", CR and LF are dropped and the rest closes up to "abc", which is also what
        // OK hands over.
        editor.efLink()->setText("a|b\r\nc"); // as a paste leaves it
        EXPECT_EQ(editor.efLink()->Text(), "abc");
    });
    EXPECT_EQ(link, "abc");
}

// In-place mode: the kinds offered, what each lists, and the type code left empty.
TEST_F(OlderLinkEditor, AnInPlaceAreaOffersThreeKindsAndHandsOverTheNameAlone) {
    putBookFiles();
    put("movie.SWF", "x");
    // A filled InPlaceString switches this editor to its in-place panel too. The type 16 set next
    // must still be there after closing, while the code "CHKB" must be gone as soon as the dialog
    // is open.
    ModGlobal::InPlaceString = "INPLACE|20|30|100|60|";
    ModGlobal::GetLinkType = 16;
    ModGlobal::LinkFileExtension = "CHKB";
    // The order of the rows matters. Kind 2 sets no prompt, so it expects the one kind 1 has just
    // left. Kind 0 comes last, since it is already chosen on opening, and it leaves the video list
    // visible for the name set after the loop.
    const struct {
        int kind;
        const char* prompt;
        bool list;
        Texts listed;
    } cases[] = {
        {1, "Enter the name of the KVS file below.", true, {"SHOW.KVS"}},
        {2, "Enter the name of the KVS file below.", false, {}}, // the prompt stays
        {3, "Enter the name of the SWF file below.", true, {"fronts.swf", "movie.SWF"}},
        {0, "Enter the video filename below.", true, {"a.avi", "CLIP.AVI", "c.wmv", "b.mov"}},
    };
    const std::string link = withEditor([&](authoring::GetLink& editor) {
        EXPECT_FALSE(editor.cnLinkTypes()->Visible());
        EXPECT_TRUE(editor.cnInPlace()->Visible());
        EXPECT_TRUE(editor.rbIPSel(0)->Value());
        EXPECT_EQ(editor.stPrompt()->Text(), "Enter the video filename below.");
        EXPECT_FALSE(editor.efLink()->Visible());
        EXPECT_TRUE(editor.cbxSelect()->Visible());
        EXPECT_EQ(focused(editor), "cbxSelect");
        EXPECT_EQ(ModGlobal::LinkFileExtension, "");
        // Three kinds show, whole inside the window; the panel itself runs past its edge.
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_LE(editor.rbIPSel(kind)->bounds().right(), editor.Width());
        // The fourth kind is hidden, yet the loop below still calls its action and expects the SWF
        // files to be listed.
        EXPECT_FALSE(editor.rbIPSel(3)->Visible());
        EXPECT_GT(editor.cnInPlace()->bounds().right(), editor.Width());
        // Typed while the field is hidden. Unlike the link types, the in-place kinds do not clear
        // it, so kind 2 must show this text when it brings the field into view.
        editor.efLink()->setText("https://example.org/radar");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            // Set anew for each kind, so an empty code afterwards proves that this very action
            // cleared it.
            ModGlobal::LinkFileExtension = "X";
            editor.rbIPSel_Action(*editor.rbIPSel(c.kind));
            EXPECT_EQ(editor.stPrompt()->Text(), c.prompt);
            EXPECT_EQ(editor.cbxSelect()->Visible(), c.list);
            EXPECT_EQ(editor.efLink()->Visible(), !c.list);
            EXPECT_EQ(rows(*editor.cbxSelect()), c.listed);
            EXPECT_EQ(ModGlobal::LinkFileExtension, "");
            if (!c.list) {
                EXPECT_EQ(editor.efLink()->Text(), "https://example.org/radar");
            }
        }
        // The list is visible at this point, so OK takes its text and not the address still
        // standing in the field.
        editor.cbxSelect()->setText("CLIP.AVI");
    });
    EXPECT_EQ(link, "CLIP.AVI");
    EXPECT_EQ(ModGlobal::GetLinkType, 16);
}

// The list moved onto the text field's place in one opening stands at its own place in the next.
TEST_F(OlderLinkEditor, EveryOpeningStartsFromTheDesign) {
    // Type 4 is a list type, so this opening moves the list onto the text field's place and leaves
    // a name in it. Both must be gone in the next opening.
    ModGlobal::GetLinkType = 4;
    withEditor([](authoring::GetLink& editor) {
        EXPECT_EQ(editor.cbxSelect()->bounds(), (fw::Rect{15, 236, 459, 33}));
        editor.cbxSelect()->setText("a.avi");
    });
    // Type 3 does not move the list, so the bounds seen next are the designed ones. With a list
    // type here, a list still lying where the first opening put it would go unnoticed.
    ModGlobal::GetLinkType = 3;
    withEditor([](authoring::GetLink& editor) {
        EXPECT_EQ(editor.cbxSelect()->bounds(), (fw::Rect{55, 340, 288, 18}));
        EXPECT_EQ(editor.cbxSelect()->Text(), "");
        EXPECT_EQ(editor.Title(), "GetLink");
        EXPECT_EQ(editor.Width(), 726);
        EXPECT_EQ(editor.Height(), 381);
    });
}

} // namespace
