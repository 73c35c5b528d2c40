// The link editor: its two panels and parked controls, what choosing each link type does and the
// link Continue then hands back, the type it opens with, Cancel, the refused answer of a full
// page, and the in-place mode's video list.
#include "LinkEditorTest.h"

#include "app/TaggedControls.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Texts = std::vector<std::string>;

// A type stands on the panel when its table row number is above 0. The tests use this to tell such
// a type from a parked one, which can still be chosen but shows no button the author can see.
bool linkTypeInfoOnPanel(int type) {
    return authoring::linkTypeInfo(type).panelRow > 0;
}

// Fixture for the newer editor. The base class supplies the host, the book folder, the glossary
// and the withEditor and answerEditor helpers. This class adds a one-call way to get a link and a
// folder of sample media.
class LinkEditor : public linkeditortest::LinkEditorTest {
protected:
    // Opens the editor, chooses the type, types the target and continues; the link text.
    std::string linkFor(int type, const std::string& typed) {
        // The answer is set up before the editor is shown, because showLinkEditor returns after
        // the dialog has closed, and by then LinkText holds the result.
        answerLinkType(type, typed);
        authoring::showLinkEditor(*host);
        // EXPECT rather than ASSERT, since gtest's fatal assertions return without a value and
        // cannot stand in a function that returns a string.
        EXPECT_TRUE(editorOpened());
        return ModGlobal::LinkText;
    }
    // The names are picked to test the lists: mixed case, a "._" resource fork, the stop-flash
    // movie, and "trailermov" without a dot. The lists show the names in alphabetical order
    // whatever the case, not in the order put here: box.ips is listed before clip.ipv although it
    // is put after it. clips.avi is in the folder, yet the expected video rows leave it out, so a
    // change to the endings shows up there.
    void putMediaFiles() {
        for (const char* name :
             {"wind.wav", "b.wma", "Intro.MOV", "._intro.mov", "fronts.swf", "qvr-stopflash.swf",
              "clip.ipv", "box.ips", "web.ipw", "show.kvs", "cloud.LAB", "chap1.qz2",
              "PRE-chap2.qiz", "yt1.htm", "help.htm", "clips.avi", "trailermov"})
            put(name, "x");
    }
};

// Goes through the whole path once per row: open, choose, type, Continue, then read the globals.
// The check-button row with an empty title shows the text made up for it, the book's code and the
// page number, "BIO101 VizazUdavis page 45". The last row types into a type that has no input, so
// its link is empty, yet it counts as one more hotspot like the others.
TEST_F(LinkEditor, ContinueHandsBackTheChosenTypesTargetAndCountsOneMore) {
    const struct {
        int type;
        const char* typed;
        const char* link;
        const char* code;
    } cases[] = {
        {1, "12", "12", ".pag"},
        {3, "https://example.org/", "https://example.org/", ".web"},
        {23, "clip.mov", "clip.mov", "IPVB"},
        {27, "Look up!", "Look up!", ".msg"},
        {15, "Quiz 1", "BIO101 Quiz 1", "CHK"},
        {15, "", "BIO101 VizazUdavis page 45", "CHK"},
        {12, "Paris~paris", "Paris~paris", "TXT"},
        {13, "typed", "", "TXTB"}, // a type without an input of its own
    };
    // Runs on through the rows because nothing resets the page's hotspot count between openings.
    // The first row expects 1 and the eighth expects 8.
    int count = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(linkFor(c.type, c.typed), c.link) << c.type;
        EXPECT_EQ(ModGlobal::LinkFileExtension, c.code) << c.type;
        // The increment inside the macro is sound, as gtest evaluates each argument of EXPECT_EQ
        // exactly once.
        EXPECT_EQ(ModGlobal::curPageHotSpotCount, ++count) << c.type;
        EXPECT_EQ(ModGlobal::GetLinkType, c.type);
    }
    // Each closing asks for the outlines half a second later.
    EXPECT_EQ(host->asked, Texts(std::size(cases), "outlines soon"));
}

// Every link type, chosen after the opening's Goto Page: its codes, the list it fills from the
// book folder or the glossary, its prompt, where the focus goes, the manual-link text it leaves,
// and the link Continue makes of "7" typed into its input.
TEST_F(LinkEditor, EachLinkTypeSetsUpItsInputAndItsLink) {
    putMediaFiles();
    glossaryTerms({"Front", "Air mass"});
    const std::string answers = "Enter the correct answer(s), using ^ between possible correct "
                                "answers.";
    const struct {
        int type;
        // Expected ModGlobal::LinkFileExtension, the code the caller reads after closing. It can
        // differ from the editor's own extension in the next field: type 4 has the code "VID" and
        // the extension ".avi".
        const char* code;
        const char* extension;
        // Name of the combo box the type fills, or empty when the type fills none. Types 2 and 8
        // to 11 share cbxSelect, while the other list types have a box of their own.
        const char* list;
        Texts rows;
        std::string prompt;
        const char* focus;
        // Text expected in efLink after the choice. "kept" means the type left the field alone,
        // since that is the text put in beforehand; an empty string means the type cleared it.
        const char* manualLink;
        // Expected link after "7" is typed. It is empty for a type without an input of its own,
        // even one that fills the general list, and "BIO101 7" for type 15, which puts the book's
        // code in front.
        const char* link;
    } cases[] = {
        {0, "", "", "", {}, "Enter the manual link below.", "pbOK", "", ""},
        {1, ".pag", ".pag", "", {}, "", "pbOK", "kept", "7"},
        {2, ".def", ".def", "cbxSelect", {"Front", "Air mass"}, "", "cbxSelect", "", ""},
        {3, ".web", ".web", "", {}, "", "pbOK", "", "7"},
        {4,
         "VID",
         ".avi",
         "cbxSelectVideo",
         {"fronts.swf", "Intro.MOV", "trailermov"},
         "Enter the video filename below.",
         "cbxSelectVideo",
         "",
         "7"},
        {5,
         "IPV",
         ".ipv",
         "cbxSelectIPV",
         {"box.ips", "clip.ipv", "web.ipw"},
         "",
         "cbxSelectIPV",
         "kept",
         "7"},
        {6,
         "SWF",
         ".swf",
         "cbxSelectFlash",
         {"fronts.swf"},
         "Enter the name of the SWF file below.",
         "cbxSelectFlash",
         "HOT",
         "7"},
        {7, "IPW", ".ipw", "", {}, "", "efIPW", "", "7"},
        {8,
         "KVS",
         ".kvs",
         "cbxSelect",
         {"show.kvs"},
         "Enter the name of the KVS file below.",
         "cbxSelect",
         "HOT",
         ""},
        {9,
         "IPS",
         ".ips",
         "cbxSelect",
         {"box.ips"},
         "Enter the name of the IPS file below.",
         "cbxSelect",
         "HOT",
         ""},
        {10,
         "LAB",
         ".lab",
         "cbxSelect",
         {"cloud.LAB"},
         "Enter the LAB file below.",
         "cbxSelect",
         "HOT",
         ""},
        {11,
         "QIZ",
         ".qiz",
         "cbxSelect",
         {"chap1.qz2", "PRE-chap2.qiz"},
         "Enter the name of the QIZ or QZ2 file below.",
         "cbxSelect",
         "HOT",
         ""},
        {12, "TXT", "TXT", "", {}, answers, "pbOK", "", "7"},
        {13, "TXTB", "TXTB", "", {}, answers, "pbOK", "", ""},
        {14, "TXTC", "TXTC", "", {}, answers, "pbOK", "", ""},
        {15,
         "CHK",
         "CHK",
         "",
         {},
         "Enter the result title for VizazUdavi A questions.",
         "pbOK",
         "VizazUdavi A",
         "BIO101 7"},
        {16,
         "CHKB",
         "CHKB",
         "",
         {},
         "Enter the result title for VizazUdavi B questions.",
         "pbOK",
         "VizazUdavi B",
         ""},
        {17,
         "CHKC",
         "CHKC",
         "",
         {},
         "Enter the result title for VizazUdavi C questions.",
         "pbOK",
         "VizazUdavi C",
         ""},
        {18,
         "ISU",
         "ISU",
         "",
         {},
         "An set of Issue response buttons will be placed in the specified location.",
         "pbOK",
         "",
         ""},
        {19, "SAV", "SAV", "", {}, "This hotspot  will save Issue responses.", "pbOK", "", ""},
        {20,
         "KEY",
         "KEY",
         "",
         {},
         "This page will be formatted as a key terms page.",
         "pbOK",
         "KEY|0|0|0|0|-|",
         ""},
        {21,
         "WAV",
         ".wav",
         "cbxSelectWav",
         {"wind.wav", "b.wma"},
         "Enter the name of the WAV file below.",
         "cbxSelectWav",
         "kept",
         "7"},
        // No step of its own: no code, the extension left as Goto Page set it.
        {22, "", ".pag", "", {}, "", "pbOK", "kept", "7"},
        {23,
         "IPVB",
         ".avi",
         "cbxSelectIIPVBox",
         {"fronts.swf", "Intro.MOV", "trailermov", "web.ipw"},
         "Enter the video filename below.",
         "cbxSelectIIPVBox",
         "kept",
         "7"},
        {24,
         "HTM",
         ".htm",
         "cbxYouTube",
         {"help.htm", "yt1.htm"},
         "Enter the name of the HTM file below.",
         "cbxYouTube",
         "HOT",
         "7"},
        {25,
         "QIZ",
         ".qiz",
         "cbxSelectQuiz",
         {"chap1.qz2", "PRE-chap2.qiz"},
         "Enter the name of the QIZ or QZ2 file below.",
         "cbxSelectQuiz",
         "HOT",
         "7"},
        {26, ".wrf", ".wrf", "", {}, "", "pbOK", "", "7"},
        {27, ".msg", ".msg", "", {}, "", "pbOK", "", "7"},
    };
    // Hotspots counted so far on this page; the openings below add to it one by one.
    int count = 0;
    for (const auto& c : cases) {
        // The previous row left its own type here, and the editor would open with it. Zero makes
        // each opening start at Goto Page, type 1, and the row for type 22 depends on that: its
        // ".pag" extension is what Goto Page left behind.
        ModGlobal::GetLinkType = 0;
        // The opening copies this text into the manual-link field, which is how "kept" gets there
        // for the types that do not touch it.
        ModGlobal::LinkText = "kept";
        withEditor([&c](authoring::GetLinkTPF& editor) {
            // Comparing the whole vector also proves that no second button is chosen. A failure
            // here returns from the lambda alone, so the test body goes on with its checks after
            // closing.
            ASSERT_EQ(chosen(editor), std::vector<int>{1});
            // Goto Page is already chosen by the opening, so the row for type 1 first goes to
            // another type to make the choice a real change. Type 3 clears the manual-link field,
            // so the text has to be put back before type 1 is chosen.
            if (c.type == 1) {
                editor.select(editor.rbLinkType(3));
                editor.efLink()->setText("kept");
            }
            // Parks the focus on a known control. A row that expects "pbOK" therefore proves that
            // its type leaves the focus where it was, and a row that names an input proves that
            // the type moved it.
            editor.pbOK()->SetFocus();
            editor.select(editor.rbLinkType(c.type));
            EXPECT_EQ(chosen(editor), std::vector<int>{c.type});
            EXPECT_EQ(editor.LinkType, c.type);
            EXPECT_EQ(ModGlobal::LinkFileExtension, c.code) << c.type;
            EXPECT_EQ(editor.LinkExtension, c.extension) << c.type;
            if (*c.list) {
                EXPECT_EQ(rows(editor.control<fw::ComboBox>(c.list)), c.rows) << c.type;
                // The rows are filled in but none is chosen for the author, so the box starts with
                // empty text.
                EXPECT_EQ(editor.control<fw::ComboBox>(c.list).Text(), "") << c.type;
            }
            // The general list stands where the manual-link field lies, parked.
            EXPECT_EQ(editor.cbxSelect()->Visible(), std::string(c.list) == "cbxSelect") << c.type;
            if (std::string(c.list) == "cbxSelect") {
                // The left edge of 838 lies beyond the window's width of 780, so the list is
                // visible by its flag yet out of the author's sight. In-place mode has the same
                // box at left 0 with the same top, width and height.
                EXPECT_EQ(editor.cbxSelect()->bounds(), (fw::Rect{838, 179, 477, 21}));
                EXPECT_FALSE(editor.efLink()->Visible());
            }
            // A row with an empty prompt expects the label to be hidden, not shown without text.
            EXPECT_EQ(editor.stPrompt()->Visible(), !c.prompt.empty()) << c.type;
            if (!c.prompt.empty()) {
                EXPECT_EQ(editor.stPrompt()->Text(), c.prompt);
            }
            EXPECT_EQ(focused(editor), c.focus) << c.type;
            EXPECT_EQ(editor.efLink()->Text(), c.manualLink) << c.type;
            // linkInput gives null for a type without an input of its own. Nothing is typed then,
            // and the expected link is empty.
            if (fw::Control* input = editor.linkInput(c.type))
                input->setText("7");
        });
        // From here on the dialog has closed through Continue. The code checked inside must still
        // be in place afterwards, because the caller reads it together with the link.
        EXPECT_EQ(ModGlobal::LinkText, c.link) << c.type;
        EXPECT_EQ(ModGlobal::LinkFileExtension, c.code) << c.type;
        EXPECT_EQ(ModGlobal::GetLinkType, c.type);
        EXPECT_EQ(ModGlobal::curPageHotSpotCount, ++count);
    }
}

TEST_F(LinkEditor, ItOpensWithTheTypeChosenLast) {
    glossaryTerms({"Front"});
    const struct {
        // The value GetLinkType holds before opening. 0, -4 and 99 are not taken as they stand:
        // the editor opens with type 1 instead, so zero, negative and too large values all have
        // the same fallback.
        int kept;
        int chosen;
        // Control expected to have the focus once the editor is open. An empty name skips the
        // check, as in the row for type 13.
        const char* focus;
    } cases[] = {
        {0, 1, "efLinkGotPage"},
        {-4, 1, "efLinkGotPage"},
        {3, 3, "efWebLink"},
        {12, 12, "efQCAAnswer"},
        {15, 15, "efQCTitle"},
        {26, 26, "efWRF_Term"},
        {21, 21, "cbxSelectWav"},
        // The book's cover leaves 2 and the older editor 13: parked types, chosen all the same.
        {2, 2, "cbxSelect"},
        {13, 13, ""},
        {99, 1, "efLinkGotPage"},
    };
    for (const auto& c : cases) {
        ModGlobal::GetLinkType = c.kept;
        // Reset per row, so that the count after closing must be exactly 1 whatever the rows
        // before did.
        ModGlobal::curPageHotSpotCount = 0;
        withEditor([&c](authoring::GetLinkTPF& editor) {
            EXPECT_EQ(chosen(editor), std::vector<int>{c.chosen}) << c.kept;
            EXPECT_EQ(editor.LinkType, c.chosen);
            EXPECT_EQ(editor.ClipResults, "Done");
            EXPECT_TRUE(editor.gotYouTubeFlag);
            // Nothing shows as chosen on the panel when the type is a parked one.
            bool panelChoice = false;
            // A parked type's button does hold the chosen value, but it is out of view, so both
            // conditions are needed. For type 13, chosen() gives {13} while panelChoice stays
            // false; for type 12 both agree.
            for (int k = 0; k < authoring::GetLinkTPF::kLinkTypes; ++k)
                panelChoice |=
                    editor.rbLinkType(k)->Value() && inView(editor, *editor.rbLinkType(k));
            EXPECT_EQ(panelChoice, linkTypeInfoOnPanel(c.chosen)) << c.kept;
            const std::string focus = focused(editor);
            if (*c.focus) {
                EXPECT_EQ(focus, c.focus) << c.kept;
            }
        });
        // The type in effect is written back, so a kept 99 has become 1 after the opening and the
        // next one starts from a valid type.
        EXPECT_EQ(ModGlobal::GetLinkType, c.chosen);
        EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1) << c.kept;
        // The parked rows, 2 and 13, hand back an empty link but still add a hotspot.
        if (!linkTypeInfoOnPanel(c.chosen)) {
            EXPECT_EQ(ModGlobal::LinkText, "") << c.kept;
        }
    }
}

// Checks the design as the editor first shows it, before any choice. A button counts as on the
// panel when inView says so, because a parked control may be hidden or just placed outside the
// window.
TEST_F(LinkEditor, FourteenTypesStandOnThePanelAndTheRestAreParked) {
    withEditor([](authoring::GetLinkTPF& editor) {
        EXPECT_EQ(editor.Title(), "Specify RuzOzeve");
        EXPECT_EQ(editor.Width(), 780);
        EXPECT_EQ(editor.Height(), 504);
        EXPECT_EQ(editor.controls().size(), 73u);
        std::vector<std::pair<int, int>> onPanel; // top, type
        for (int k = 0; k < authoring::GetLinkTPF::kLinkTypes; ++k) {
            const fw::RadioButton* button = editor.rbLinkType(k);
            ASSERT_NE(button, nullptr) << k;
            if (inView(editor, *button))
                onPanel.emplace_back(button->Top(), k);
        }
        // Sorting the pairs by top edge turns the button positions into reading order. Buttons
        // with the same top would fall back to the order of their type numbers.
        std::sort(onPanel.begin(), onPanel.end());
        std::vector<int> order;
        for (const auto& [top, type] : onPanel)
            order.push_back(type);
        // Panel order from top to bottom, which is not numeric order. These are 14 of the 28
        // types; a type moved on the panel or parked changes this list.
        EXPECT_EQ(order, (std::vector<int>{1, 3, 21, 6, 4, 24, 23, 5, 25, 26, 12, 15, 27, 7}));
        EXPECT_EQ(editor.rbLinkType(3)->Text(), "Web Link");
        EXPECT_EQ(editor.rbLinkType(4)->Text(), " Video (floating)");
        EXPECT_FALSE(editor.rbLinkType(2)->Visible());
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(inView(editor, *editor.rbIPSel(i))) << i;
        }
        // These two browse buttons are parked either past the right edge or above the top, so one
        // of the two conditions is enough.
        for (int b : {2, 6})
            EXPECT_TRUE(editor.pbBrowse(b)->Left() >= editor.Width() ||
                        editor.pbBrowse(b)->Top() < 0);
        EXPECT_FALSE(editor.cnInPlace()->Visible());
        EXPECT_FALSE(editor.efLink()->Visible());
        EXPECT_EQ(editor.cnLinkTypes()->Height(), 456);
        // Every control that shows text is at size 11; the field limits.
        for (fw::Control* c : editor.controls())
            if (c->kind() != "Canvas" && c->kind() != "Timer") {
                EXPECT_EQ(c->TextSize(), 11) << c->Name();
            }
        const std::pair<const char*, int> limits[] = {
            {"efLinkGotPage", 4}, {"efQCAAnswer", 50}, {"efQCTitle", 50}, {"efWebLink", 255},
            {"efWRF_Term", 255},  {"efMsg", 255},      {"efIPW", 255},    {"efLink", 0}};
        for (const auto& [name, limit] : limits) {
            EXPECT_EQ(editor.control<fw::TextField>(name).LimitText(), limit) << name;
        }
        EXPECT_EQ(editor.ClipTimer()->Mode(), fw::Timer::kOff);
        EXPECT_EQ(editor.ClipTimer()->Period(), 1000);
    });
}

TEST_F(LinkEditor, AnAnswerIsRefusedWhileQuestionAHasNoFreeField) {
    // The fields of a group count from 0, so 19 is the twentieth and last. Showing it is enough
    // for the editor to treat question A as full.
    answerField(book::AnswerGroup::A, 19)->setVisible(true);
    // The refusal happens on Continue: the link comes back empty, but the opening is still counted
    // as a hotspot in the next check.
    EXPECT_EQ(linkFor(12, "Paris"), "");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
    EXPECT_EQ(messages(), Texts{"This page already has 20 answer fields."});
    // The outlines are drawn again before the refusal shows.
    EXPECT_EQ(host->asked, (Texts{"outlines", "outlines soon"}));
    // Other types still take their links.
    EXPECT_EQ(linkFor(27, "Still here"), "Still here");
}

TEST_F(LinkEditor, CancelHandsBackNothingAndKeepsTheChosenType) {
    // An old link, so that the empty text after Cancel shows that the editor cleared it and did
    // not merely leave it unset.
    ModGlobal::LinkText = "old";
    // The false at the end of the call closes the dialog by Cancel instead of Continue. The work
    // before it chooses a type by setting the button's value and then calling the action by hand,
    // as a click would do both.
    answerEditor(
        [](authoring::GetLinkTPF& editor) {
            fw::RadioButton* web = editor.rbLinkType(3);
            web->setValue(true);
            editor.rbLinkType_Action(*web);
        },
        false);
    authoring::showLinkEditor(*host);
    EXPECT_EQ(ModGlobal::LinkText, "");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0);
    // Cancel undoes neither the type nor its code. It drops the link and adds no hotspot.
    EXPECT_EQ(ModGlobal::LinkFileExtension, ".web");

    // The next opening starts at that type, afresh.
    int chosenType = -1;
    answerEditor([&chosenType](authoring::GetLinkTPF& editor) {
        // Starts from -1, so the check after closing also fails if the editor never opened or had
        // no button chosen.
        for (int k = 0; k < authoring::GetLinkTPF::kLinkTypes; ++k)
            if (editor.rbLinkType(k)->Value())
                chosenType = k;
        EXPECT_EQ(editor.LinkType, 3);
        EXPECT_EQ(editor.rbLinkType(3)->Text(), "Web Link");
        EXPECT_EQ(editor.efWebLink()->Text(), "");
    });
    authoring::showLinkEditor(*host);
    EXPECT_EQ(chosenType, 3);
}

// A filled InPlaceString puts the editor in this mode. The type and code set beforehand are there
// to be told apart afterwards: the type 3 must survive, while the code "VID" must be emptied.
TEST_F(LinkEditor, InPlaceModeOffersTheBooksVideosAndHandsBackTheChosenOne) {
    for (const char* name :
         {"b.mov", "Intro.WMV", "clip.avi", "._clip.avi", "notes.txt", "alpha.mp4", "radar.m4v"})
        put(name, "x");
    ModGlobal::InPlaceString = "INPLACE|1|2|30|40|";
    ModGlobal::GetLinkType = 3;
    ModGlobal::LinkFileExtension = "VID";
    Texts offered;
    answerEditor([&offered](authoring::GetLinkTPF& editor) {
        EXPECT_FALSE(editor.cnLinkTypes()->Visible());
        EXPECT_TRUE(editor.cnInPlace()->Visible());
        EXPECT_EQ(editor.cnInPlace()->Left(), 0);
        EXPECT_TRUE(editor.stPrompt12()->visibleOnScreen());
        EXPECT_FALSE(editor.efLink()->Visible());
        // The list stands where the manual-link field is, in view; nothing of the link types is.
        EXPECT_EQ(editor.cbxSelect()->bounds(), (fw::Rect{0, 179, 477, 21}));
        EXPECT_TRUE(editor.cbxSelect()->visibleOnScreen());
        // The radio buttons share one name and differ by index, so the search goes over the
        // controls by name and the failure message adds the index.
        for (fw::Control* c : editor.controls()) {
            if (c->Name() == "rbLinkType" || c->Name() == "efWebLink" || c->Name() == "rbIPSel") {
                EXPECT_FALSE(inView(editor, *c)) << c->Name() << c->Index();
            }
        }
        EXPECT_EQ(focused(editor), "cbxSelect");
        EXPECT_EQ(ModGlobal::LinkFileExtension, "");
        // Copied out because the dialog's controls are read inside the work, while the comparison
        // comes after closing.
        offered = rows(*editor.cbxSelect());
        EXPECT_EQ(editor.cbxSelect()->Text(), "");
        // radar.m4v is in the folder but not among the rows offered, since the list takes AVI, WMV
        // and MOV. Continue hands back the typed name all the same.
        editor.cbxSelect()->setText("radar.m4v");
    });
    authoring::showLinkEditor(*host);
    EXPECT_EQ(offered, (Texts{"clip.avi", "Intro.WMV", "b.mov"}));
    EXPECT_EQ(ModGlobal::LinkText, "radar.m4v");
    EXPECT_EQ(ModGlobal::LinkFileExtension, "");
    EXPECT_EQ(ModGlobal::GetLinkType, 3);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);

    // A book folder that is not there lists nothing; Continue then hands back the empty text.
    ModGlobal::TitleFolder = "Missing";
    // offered still holds the three names from before, so it can be empty afterwards only if this
    // work ran and read an empty list. The empty link counts as one more hotspot, which makes 2.
    withEditor([&offered](authoring::GetLinkTPF& editor) { offered = rows(*editor.cbxSelect()); });
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(ModGlobal::LinkText, "");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 2);
}

} // namespace
