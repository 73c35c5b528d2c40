// The link editor's window and its 73 controls: the link-type panel with its fourteen rows, the
// in-place panel (parked beyond the right edge until in-place mode brings it in), Continue and
// Cancel below, and the controls the dialog keeps parked outside its client area, which code may
// select, fill and read but the author never sees.
#include "authoring/GetLinkTPF.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/ui/Timer.h"

namespace authoring {

namespace {

// The text size that the label, field, list, button, linkType and inPlaceChoice helpers below each
// set; the panels and the timer take none.
constexpr int kTextSize = 11;

} // namespace

// The client area is 780 wide and 504 high, and that decides what the author can see. A control
// whose left edge is at 780 or beyond, or whose bottom edge is above 0, is out of sight even when
// its visible flag is true.
void GetLinkTPF::Layout() {
    layOutLinkEditor(*this, "Specify RuzOzeve", 780, 504);
}

// Controls are made in three runs: the two panels with their children, the controls that stand on
// the window itself, then the closing calls. A panel has to be made before its children, because
// each helper takes the parent as a pointer and a null parent means the window.
void GetLinkTPF::CreateControls() {
    fw::Canvas* types = nullptr;
    fw::Canvas* inPlace = nullptr;

    // The panel only groups its controls, so it refuses the focus, which is left to the inputs on
    // it.
    const auto panel = [this](const char* name, fw::Rect place, int tab) {
        auto* canvas = placedOnEditor(add<fw::Canvas>(name), nullptr, place, tab);
        canvas->setAcceptFocus(false);
        return canvas;
    };
    // Visible and multiline have no defaults here, so each call states both, in that order. The
    // label is returned so that a caller can go on to make it bold.
    const auto label = [this](const char* name, fw::Control* parent, fw::Rect place, int tab,
                              const char* text, bool visible, bool multiline) {
        auto* l = placedOnEditor(add<fw::Label>(name), parent, place, tab, visible);
        l->setTextSize(kTextSize);
        l->setText(text);
        l->setMultiline(multiline);
        l->setTextColor(fw::Color::rgb(0, 0, 0));
        return l;
    };
    const auto field = [this](const char* name, fw::Control* parent, fw::Rect place, int tab,
                              int limit, bool visible = true) {
        auto* f = placedOnEditor(add<fw::TextField>(name), parent, place, tab, visible);
        f->setTextSize(kTextSize);
        f->setLimitText(limit);
        return f;
    };
    const auto list = [this](const char* name, fw::Control* parent, fw::Rect place, int tab,
                             bool visible = true) {
        auto* c = placedOnEditor(add<fw::ComboBox>(name), parent, place, tab, visible);
        c->setTextSize(kTextSize);
        return c;
    };
    // A button that stands alone passes index -1; the Browse buttons share one name and are told
    // apart by their index. No action is attached here, so each caller sets onAction on the
    // returned button.
    const auto button = [this](const char* name, int index, fw::Control* parent, fw::Rect place,
                               int tab, const char* caption) {
        auto* b = placedOnEditor(add<fw::PushButton>(name, index), parent, place, tab);
        b->setTextSize(kTextSize);
        b->setText(caption);
        return b;
    };
    // The index is what pbBrowse_Action goes by, so it has to agree with kMediaRows: index 1, for
    // example, chooses link type 4 and fills cbxSelectVideo. Index 7 is not in that table, because
    // it starts the video-site capture instead.
    const auto browse = [&](int index, fw::Control* parent, fw::Rect place, int tab,
                            const char* caption) {
        fw::PushButton* b = button("pbBrowse", index, parent, place, tab, caption);
        // The handler runs long after this function has returned, so it keeps its own copy of the
        // pointer b. The helper itself may capture by reference, since it is called only while
        // CreateControls runs.
        b->onAction = [this, b] { pbBrowse_Action(*b); };
    };
    const auto linkType = [&](int index, fw::Control* parent, fw::Rect place, int tab,
                              bool visible = true) {
        auto* b =
            placedOnEditor(add<fw::RadioButton>("rbLinkType", index), parent, place, tab, visible);
        // All link-type buttons carry one group name, whether they stand on the panel or are
        // parked on the window, so the group does not depend on the parent.
        b->setGroup("rbLinkType");
        b->setTextSize(kTextSize);
        // The caption is looked up under the same index as the button, so button and table cannot
        // drift apart when a caption changes.
        b->setText(std::string(linkTypeInfo(index).caption));
        b->onAction = [this, b] { rbLinkType_Action(*b); };
        b->onMouseExit = [this] { rbLinkType_MouseExit(); };
    };
    // In-place choices are created hidden. Choice 0 stands on the in-place panel and choices 1 to
    // 3 on the window, and the group name joins them across the two parents.
    const auto inPlaceChoice = [&](int index, fw::Control* parent, fw::Rect place, int tab,
                                   const char* caption) {
        auto* b = placedOnEditor(add<fw::RadioButton>("rbIPSel", index), parent, place, tab, false);
        b->setGroup("rbIPSel");
        b->setTextSize(kTextSize);
        b->setText(caption);
        b->onAction = [this, b] { rbIPSel_Action(*b); };
    };

    // The in-place panel and the link-type panel with its rows.
    inPlace = panel("cnInPlace", {838, 124, 699, 92}, 0);
    // A child's place is given in the window's coordinates, not relative to its panel: top 179 on
    // a panel that starts at 124 puts this field 55 below the panel's edge. Moving a panel's place
    // here therefore means moving its children's places too.
    field("efLink", inPlace, {838, 179, 477, 21}, 0, 0, false);
    inPlaceChoice(0, inPlace, {1268, 178, 160, 25}, 1, "InPlace Video");
    label("stPrompt12", inPlace, {857, 155, 463, 18}, 2,
          "Select the in-place video file (.ipv file) to play when this link is clicked.", true,
          true);
    // The panel ends at 456 of the window's 504, which leaves a strip 48 high for the note, Cancel
    // and Continue.
    types = panel("cnLinkTypes", {0, 0, 780, 456}, 1);
    types->setLocks(true, true, true, true);
    label("StaticText1", types, {14, 16, 516, 18}, 0, "Select the action for this HotLink:", true,
          false)
        ->setBold(true);
    field("efLinkGotPage", types, {187, 42, 58, 21}, 1, 4);
    field("efWebLink", types, {187, 72, 456, 21}, 2, 255);
    // The list names are also keys: pbBrowse_Action finds the list to fill by the name in its
    // media row, so a renamed list must be renamed there as well.
    list("cbxSelectWav", types, {187, 101, 456, 18}, 3);
    list("cbxSelectFlash", types, {187, 131, 456, 18}, 4);
    list("cbxSelectIPV", types, {187, 249, 456, 18}, 5);
    list("cbxSelectIIPVBox", types, {187, 219, 456, 18}, 6);
    browse(0, types, {655, 100, 110, 22}, 7, "&Browse");
    browse(1, types, {655, 161, 110, 22}, 8, "B&rowse");
    browse(3, types, {655, 130, 110, 22}, 10, "Bro&wse");
    browse(4, types, {655, 248, 110, 22}, 11, "Brow&se");
    browse(5, types, {655, 218, 110, 22}, 12, "Brows&e");
    // The index is the link type's number and not its position, so rows may be moved but not
    // renumbered. With the parked buttons below, each index from 0 to 27 is made once.
    linkType(1, types, {14, 44, 139, 16}, 13);
    linkType(3, types, {12, 74, 169, 16}, 14);
    linkType(21, types, {12, 104, 141, 16}, 15);
    linkType(4, types, {14, 161, 141, 16}, 16);
    linkType(6, types, {14, 131, 141, 16}, 18);
    linkType(5, types, {16, 251, 141, 16}, 19);
    linkType(23, types, {14, 221, 141, 16}, 20);
    button("pbBrowser", -1, types, {655, 72, 110, 20}, 21, "&Launch Browser")->onAction = [this] {
        pbBrowser_Action();
    };
    list("cbxYouTube", types, {187, 190, 456, 18}, 22);
    browse(7, types, {655, 189, 110, 22}, 23, "Bro&wse");
    linkType(24, types, {14, 191, 141, 16}, 24);
    // The timer has no place or parent, so it is added directly. It starts off:
    // captureVideoSiteClip turns it on, and ClipTimer_Action or StopClipWatching turns it off
    // again.
    auto* clip = add<fw::Timer>("ClipTimer");
    clip->setMode(fw::Timer::kOff);
    clip->setPeriod(1000);
    clip->onAction = [this] { ClipTimer_Action(); };
    linkType(25, types, {14, 281, 141, 16}, 25);

    browse(8, types, {655, 275, 110, 22}, 26, "Bro&wse");
    list("cbxSelectVideo", types, {187, 159, 456, 18}, 29);
    list("cbxSelectQuiz", types, {187, 279, 456, 18}, 30);
    linkType(12, types, {14, 341, 161, 16}, 31);
    linkType(15, types, {14, 371, 139, 16}, 32);
    field("efQCAAnswer", types, {187, 336, 325, 21}, 33, 50);
    field("efQCTitle", types, {187, 366, 325, 21}, 34, 50);
    label("stPrompt13", types, {524, 338, 241, 16}, 35, "Type the answer(s) separated with ~",
          false, true);
    label("stPrompt131", types, {524, 368, 223, 16}, 36, "Type the VizazUdavi Title", false, true);
    linkType(26, types, {14, 311, 169, 16}, 38);
    field("efWRF_Term", types, {187, 309, 325, 21}, 39, 255);
    label("stPrompt1321", types, {524, 311, 241, 16}, 41,
          "Word or phrase to send to reference site", false, true);
    field("efMsg", types, {187, 398, 325, 21}, 42, 255);
    linkType(27, types, {14, 401, 139, 16}, 43);
    label("stPrompt1311", types, {524, 398, 247, 16}, 44, "Type the message to appear when clicked",
          false, true);
    // This row is the last that fits: the field ends at 429 + 21 = 450, and the panel ends at 456.
    field("efIPW", types, {187, 429, 325, 21}, 46, 255);
    linkType(7, types, {14, 431, 169, 16}, 47);

    // Parked on the window, beyond its edges.
    linkType(0, nullptr, {853, -34, 98, 16}, 2);
    linkType(2, nullptr, {822, -12, 118, 16}, 3, false);
    linkType(8, nullptr, {838, 56, 102, 16}, 5);
    linkType(9, nullptr, {840, 84, 102, 16}, 6);
    linkType(10, nullptr, {881, 62, 102, 16}, 7);
    linkType(11, nullptr, {1101, 24, 102, 16}, 8);
    label("StaticText3", nullptr, {840, 24, 124, 18}, 9, "Textbook Links", true, false)
        ->setBold(true);
    label("stPrompt", nullptr, {838, -6, 137, 17}, 10, "Prompt", false, false);
    // Unlike its neighbours, this label lies within the client area, left of Cancel, and is kept
    // from view by its visible flag alone.
    label("stPrompt1", nullptr, {14, 464, 343, 19}, 11, "NOTE:", false, true);
    // Above the in-place panel, which is made before it.
    list("cbxSelect", nullptr, {838, 218, 288, 18}, 13, false);
    linkType(13, nullptr, {860, 90, 89, 16}, 15);
    linkType(14, nullptr, {860, 118, 89, 16}, 16);
    linkType(16, nullptr, {961, 90, 84, 16}, 18);

    linkType(17, nullptr, {961, 118, 84, 16}, 19);
    linkType(18, nullptr, {1057, 62, 84, 16}, 20);
    linkType(19, nullptr, {1057, 90, 84, 16}, 21);
    linkType(20, nullptr, {1057, 118, 98, 16}, 22);
    inPlaceChoice(1, nullptr, {846, 307, 160, 25}, 23, "Inplace KVS");
    inPlaceChoice(2, nullptr, {852, 232, 160, 25}, 24, "Inplace Web");
    inPlaceChoice(3, nullptr, {852, 269, 160, 25}, 25, "Inplace Flash");
    button("pbOK", -1, nullptr, {673, 463, 87, 20}, 28, "&Continue")->onAction = [this] {
        pbOK_Action();
    };
    browse(6, nullptr, {533, -141, 87, 22}, 29, "Browse");
    button("pbCancel", -1, nullptr, {574, 463, 87, 20}, 30, "Ca&ncel")->onAction = [this] {
        pbCancel_Action();
    };
    browse(2, nullptr, {1238, 374, 87, 22}, 31, "Br&owse");
    // Although it is parked, this list has to exist: pbBrowse_Action and WipeOtherMediaSelections
    // clear it through its pointer without a null check.
    list("cbxSelectMIDI", nullptr, {938, 376, 288, 18}, 32);
    linkType(22, nullptr, {857, 371, 141, 16}, 33);

    // Both calls stay last, so that every control exists when they run. Tab numbers count
    // separately within each parent and may have gaps: on the window 4 and 12 are unused.
    bindInputs();
    applyTabOrder();
}

} // namespace authoring
