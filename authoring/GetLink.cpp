/*
 * Runs a modal dialog in which the author picks a kind of link and then types or chooses its
 * target. Input and result travel through ModGlobal: OpenEvent reads InPlaceString, LinkText and
 * GetLinkType to decide which panel and button to start with, and OK writes the target back to
 * LinkText. Choosing a button resets the input and then shows either the text field or the list in
 * its place. Which of the two is visible is shared state, since the focus handling and OK both go
 * by it.
 */
#include "authoring/GetLink.h"

#include "app/ModGlobal.h"
#include "authoring/GetLinkTypes.h"
#include "authoring/HotList.h"
#include "authoring/LinkInput.h"
#include "authoring/LinkTypes.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/ui/Implicit.h"

namespace authoring {

namespace {

constexpr int kTextSize = 11;
constexpr const char* kReturn = "\r";

constexpr const char* kFirstNote =
    "NOTE: PAG jumps must end with .pag, DEFinitions must end with .def, and WEB links must end "
    "with .web. The appropriate extension will be appended to the link as neeed for those link "
    "types.";
constexpr const char* kSecondNote =
    "The other types of links utilize the file extension of the filename.";

} // namespace

GetLink::GetLink() : fw::Window("GetLink", fw::Frame::MovableModal) {}

GetLink::~GetLink() = default;

// ---- Window and controls -------------------------------------------------------------------

void GetLink::Layout() {
    layOutLinkEditor(*this, "GetLink", 726, 381);
}

void GetLink::CreateControls() {
    // Panels refuse the focus, so clicking their background does not take the keyboard away from
    // the input.
    const auto panel = [this](const char* name, fw::Rect where, int tab) {
        auto* canvas = placedOnEditor(add<fw::Canvas>(name), nullptr, where, tab);
        canvas->setAcceptFocus(false);
        return canvas;
    };
    const auto label = [this](const char* name, fw::Control* parent, fw::Rect where, int tab,
                              const char* text, bool visible = true) {
        auto* l = add<fw::Label>(name);
        l->setTextSize(kTextSize);
        placedOnEditor(l, parent, where, tab, visible);
        l->setText(text);
        l->setTextColor(fw::Color::rgb(0, 0, 0));
        return l;
    };
    // Builds one button of the link type set from its table row. The index ties the two together:
    // the click handler uses it to find the same row again, so the order of the table matters.
    const auto linkTypeButton = [this](int index, fw::Control* parent) {
        const legacy::LinkType& type = legacy::linkType(index);
        auto* b = add<fw::RadioButton>("rbLinkType", index);
        b->setTextSize(kTextSize);
        placedOnEditor(b, parent, type.place, type.tab);
        b->setGroup("rbLinkType");
        b->setText(std::string(type.caption));
        b->onAction = [this, b] { rbLinkType_Action(*b); };
        b->onMouseExit = [this] { rbLinkType_MouseExit(); };
    };

    fw::Canvas* types = panel("cnLinkTypes", {0, 0, 726, 209}, 0);
    // The creation order is buttons 0 to 11, the three headings, then the remaining buttons.
    for (int index = 0; index < 12; ++index)
        linkTypeButton(index, types);
    label("StaticText1", types, {10, 15, 124, 18}, 12, "Basic Links")->setBold(true);
    label("StaticText2", types, {122, 15, 102, 18}, 13, "Media Links")->setBold(true);
    label("StaticText3", types, {243, 15, 124, 18}, 14, "Textbook Links")->setBold(true);
    for (int index = 12; index < legacy::kLinkTypeCount; ++index)
        linkTypeButton(index, types);

    auto* field = add<fw::TextField>("efLink");
    field->setTextSize(kTextSize);
    placedOnEditor(field, nullptr, {15, 236, 459, 33}, 1);
    field->onKeyDown = [this](const std::string& key) { return efLink_KeyDown(key); };
    keepLinkSafe(*field);
    auto* ok = add<fw::PushButton>("pbOK");
    ok->setTextSize(kTextSize);
    placedOnEditor(ok, nullptr, {387, 339, 87, 22}, 2);
    ok->setText("&OK");
    ok->onAction = [this] { pbOK_Action(); };
    // Starts hidden with a filler text; the button handlers put in the real prompt and show it.
    label("stPrompt", nullptr, {15, 216, 463, 17}, 3, "Prompt", false);
    label("stPrompt1", nullptr, {15, 275, 463, 32}, 4, kFirstNote)->setMultiline(true);
    label("stPrompt11", nullptr, {15, 311, 463, 17}, 5, kSecondNote)->setMultiline(true);
    auto* list = add<fw::ComboBox>("cbxSelect");
    list->setTextSize(kTextSize);
    placedOnEditor(list, nullptr, {55, 340, 288, 18}, 6);
    list->onKeyDown = [this](const std::string& key) { return cbxSelect_KeyDown(key); };
    keepLinkSafe(*list);

    // Reaches past the window's right edge, where the window cuts it off.
    fw::Canvas* inPlace = panel("cnInPlace", {540, 172, 745, 209}, 7);
    for (int index = 0; index < legacy::kInPlaceKindCount; ++index) {
        const legacy::InPlaceKind& kind = legacy::inPlaceKind(index);
        auto* b = add<fw::RadioButton>("rbIPSel", index);
        b->setTextSize(kTextSize);
        // Positions are in window coordinates, not relative to the panel: 564 lies 24 to the right
        // of the panel's left edge at 540.
        placedOnEditor(b, inPlace, {564, kind.top, 160, 25}, index, kind.visible);
        b->setGroup("rbIPSel");
        b->setText(std::string(kind.caption));
        b->onAction = [this, b] { rbIPSel_Action(*b); };
    }
    // Comes last, when all the controls exist and have been given their tab numbers.
    applyTabOrder();
}

fw::Canvas* GetLink::cnLinkTypes() const {
    return &control<fw::Canvas>("cnLinkTypes");
}
fw::RadioButton* GetLink::rbLinkType(int index) const {
    // Looks up by index and may give null, unlike the accessors that take the address of a
    // reference; select() accepts a null.
    return controlIf<fw::RadioButton>("rbLinkType", index);
}
fw::Label* GetLink::StaticText1() const {
    return &control<fw::Label>("StaticText1");
}
fw::Label* GetLink::StaticText2() const {
    return &control<fw::Label>("StaticText2");
}
fw::Label* GetLink::StaticText3() const {
    return &control<fw::Label>("StaticText3");
}
fw::TextField* GetLink::efLink() const {
    return &control<fw::TextField>("efLink");
}
fw::PushButton* GetLink::pbOK() const {
    return &control<fw::PushButton>("pbOK");
}
fw::Label* GetLink::stPrompt() const {
    return &control<fw::Label>("stPrompt");
}
fw::Label* GetLink::stPrompt1() const {
    return &control<fw::Label>("stPrompt1");
}
fw::Label* GetLink::stPrompt11() const {
    return &control<fw::Label>("stPrompt11");
}
fw::ComboBox* GetLink::cbxSelect() const {
    return &control<fw::ComboBox>("cbxSelect");
}
fw::Canvas* GetLink::cnInPlace() const {
    return &control<fw::Canvas>("cnInPlace");
}
fw::RadioButton* GetLink::rbIPSel(int index) const {
    return controlIf<fw::RadioButton>("rbIPSel", index);
}

// ---- Opening -------------------------------------------------------------------------------

void GetLink::OpenEvent() {
    // A non-empty InPlaceString turns the dialog into the in-place chooser. The early return keeps
    // the link type setup below from running, so neither LinkText nor GetLinkType is read in this
    // mode.
    if (!ModGlobal::InPlaceString.empty()) {
        cnLinkTypes()->setVisible(false);
        cbxSelect()->setVisible(false);
        cnInPlace()->setVisible(true);
        // Goes through select() so that the first kind's handler also prepares the input.
        select(rbIPSel(0));
        return;
    }
    cnInPlace()->setVisible(false);
    cnLinkTypes()->setVisible(true);
    efLink()->setText(ModGlobal::LinkText);
    // Runs the type's handler, which may show the text field and hide the list, so the visibility
    // settings below have to come after it.
    select(rbLinkType(legacy::openingLinkType(ModGlobal::GetLinkType)));
    // Whatever the type, the list is the input OK reads from here on.
    efLink()->setVisible(false);
    cbxSelect()->setVisible(true);
    cbxSelect()->SetFocus();
}

// Turns a button on from code and runs its handler, so the dialog ends up as after a click. A
// button that is already on is left alone and its handler does not run.
void GetLink::select(fw::RadioButton* button) {
    if (!button || button->Value())
        return;
    button->setValue(true);
    // The name has to decide, because both sets count their indexes from 0.
    if (button->Name() == "rbIPSel")
        rbIPSel_Action(*button);
    else
        rbLinkType_Action(*button);
}

// ---- Link types and in-place kinds ---------------------------------------------------------

void GetLink::rbLinkType_Action(fw::RadioButton& me) {
    // Starts from a known state, with the text field shown and the list hidden and emptied, then
    // adjusts it to the type's kind of input. Without the reset, rows and visibility from the
    // previously chosen type would carry over.
    const int index = me.Index();
    const legacy::LinkType& type = legacy::linkType(index);
    efLink()->setVisible(true);
    cbxSelect()->setVisible(false);
    cbxSelect()->DeleteAllRows();
    ModGlobal::LinkFileExtension.clear();
    if (type.input == legacy::Input::None)
        efLink()->setVisible(false);
    // Every type sets the text field anew (a list type empties it), so the previous link put there
    // at the opening never stays.
    efLink()->setText(std::string(type.text));
    ModGlobal::LinkFileExtension = std::string(type.code);
    stPrompt()->setText(std::string(type.prompt));
    stPrompt()->setVisible(true);
    // Only list types swap the text field for the list. The rows go in first, so the list is
    // complete when it appears and takes the focus.
    if (type.input == legacy::Input::List) {
        fillList(type.extensions, type.glossary);
        placeListOnTextField();
    }
    // Keeps the choice in the global that OpenEvent reads, so the next opening can start from it.
    ModGlobal::GetLinkType = index;
}

// Resets the input as the link type handler does, but stores no type and leaves the file extension
// empty. A kind without a list stops at the plain text field, whose text is not changed.
void GetLink::rbIPSel_Action(fw::RadioButton& me) {
    const legacy::InPlaceKind& kind = legacy::inPlaceKind(me.Index());
    efLink()->setVisible(true);
    cbxSelect()->setVisible(false);
    cbxSelect()->DeleteAllRows();
    ModGlobal::LinkFileExtension.clear();
    if (kind.input != legacy::Input::List)
        return;
    // The prompt is optional: a kind without one leaves the label as the previous choice set it.
    if (kind.prompt) {
        stPrompt()->setText(std::string(*kind.prompt));
        stPrompt()->setVisible(true);
    }
    fillList(kind.extensions, false);
    placeListOnTextField();
}

// Adds rows without clearing, so callers empty the list first. With glossary set, the rows are the
// glossary terms and the extensions are ignored; otherwise they are the book folder's names that
// match the extensions.
void GetLink::fillList(std::string_view extensions, bool glossary) {
    fw::ComboBox* list = cbxSelect();
    if (glossary) {
        for (const std::string& term : pageGlossaryTerms())
            list->AddRow(term);
        return;
    }
    for (const std::string& name : namesWithExtensions(bookFolderNames(), extensions))
        list->AddRow(name);
}

void GetLink::placeListOnTextField() {
    fw::ComboBox* list = cbxSelect();
    const fw::TextField* field = efLink();
    // The list takes over the field's exact place, so the prompt above it fits either input.
    list->setBounds(field->Left(), field->Top(), field->Width(), field->Height());
    efLink()->setVisible(false);
    list->setVisible(true);
    // Clears what was typed or chosen for an earlier type, which OK would otherwise read as the
    // new target.
    list->setText("");
    list->SetFocus();
}

// Once the pointer leaves a type button, the focus goes to whichever input is showing, so the
// author can type straight away.
void GetLink::rbLinkType_MouseExit() {
    if (efLink()->Visible())
        efLink()->SetFocus();
    else
        cbxSelect()->SetFocus();
}

// ---- OK and Return -------------------------------------------------------------------------

void GetLink::pbOK_Action() {
    // Reads the visible input only; the hidden one may hold text from another type. LinkText is
    // set before closing so that the result is ready when the modal call returns, and closing the
    // dialog any other way leaves it as it was.
    const fw::ComboBox* list = cbxSelect();
    ModGlobal::LinkText = linkCellText(list->Visible() ? list->Text() : efLink()->Text());
    Close();
}

// Shared by both inputs. True means the key is used up. Return presses OK; if the dialog is still
// open after that, Return is put to the same test as any other key.
bool GetLink::inputKey(const std::string& key) {
    if (key == kReturn) {
        pbOK()->Push();
        // The dialog has gone: the key goes no further.
        if (isClosed() || isClosing())
            return true;
    }
    return refusedInLink(key);
}

bool GetLink::efLink_KeyDown(const std::string& key) {
    return inputKey(key);
}

bool GetLink::cbxSelect_KeyDown(const std::string& key) {
    return inputKey(key);
}

void showLegacyLinkEditor(AuthoringHost& page) {
    showModalFor<GetLink>(page);
}

} // namespace authoring
