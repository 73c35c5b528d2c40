/*
 * Drives the link dialog from opening to its answer. OpenEvent settles the mode and turns on a
 * first button through select(), which runs that button's handler. The handler clears what the
 * previous choice left, then lets the type's linkTypeInfo entry decide the code, the prompt, the
 * list rows and the focus. pbOK_Action later reads the input belonging to LinkType and leaves the
 * result in ModGlobal, where it outlasts the window. Filling and focusing controls raises further
 * focus events, so selecting_ and answered_ keep those from choosing another type.
 */
#include "authoring/GetLinkTPF.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "book/HotLinkRecords.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/StateRegistry.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

namespace authoring {

namespace {

constexpr int kPanelHeight = 456;
// The last of question A's answer fields.
constexpr int kLastAnswerField = book::kAnswerFields - 1;
// The number in this text is written out, while the check for a full group uses
// book::kAnswerFields, so the two have to be changed together.
constexpr const char* kAnswersFullMessage = "This page already has 20 answer fields.";

// The fields the opening gives the focus, by the type chosen first.
const char* openingFocus(int linkType) {
    // OpenEvent passes the name straight to find() and uses the result unchecked, so each name
    // here must match an existing control. A null result leaves the choice of focus to the type's
    // step.
    switch (linkType) {
    case 1:
        return "efLinkGotPage";
    case 3:
        return "efWebLink";
    case 12:
        return "efQCAAnswer";
    case 15:
        return "efQCTitle";
    case 26:
        return "efWRF_Term";
    default:
        return nullptr;
    }
}

void registerEditorState() {
    // The constructor runs at every opening, but the state names are registered once per process.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    using Editor = fw::Implicit<GetLinkTPF>;
    // The readers capture no editor. They look for an open one each time they are asked, so they
    // stay valid after the dialog has gone and give an empty Value while none is open.
    fw::registerState("GetLinkTPF.LinkType", [] {
        const GetLinkTPF* e = Editor::ifOpen();
        return e ? fw::Value(std::int64_t{e->LinkType}) : fw::Value();
    });
    fw::registerState("GetLinkTPF.LinkExtension", [] {
        const GetLinkTPF* e = Editor::ifOpen();
        return e ? fw::Value(e->LinkExtension) : fw::Value();
    });
    fw::registerState("GetLinkTPF.ClipResults", [] {
        const GetLinkTPF* e = Editor::ifOpen();
        return e ? fw::Value(e->ClipResults) : fw::Value();
    });
    fw::registerState("GetLinkTPF.gotYouTubeFlag", [] {
        const GetLinkTPF* e = Editor::ifOpen();
        return e ? fw::Value(e->gotYouTubeFlag) : fw::Value();
    });
}

} // namespace

GetLinkTPF::GetLinkTPF() : fw::Window("GetLinkTPF", fw::Frame::MovableModal) {
    registerEditorState();
}

GetLinkTPF::~GetLinkTPF() = default;

// ---- Controls ------------------------------------------------------------------------------

fw::Canvas* GetLinkTPF::cnInPlace() const {
    return &control<fw::Canvas>("cnInPlace");
}
fw::TextField* GetLinkTPF::efLink() const {
    return &control<fw::TextField>("efLink");
}
fw::RadioButton* GetLinkTPF::rbIPSel(int index) const {
    // The result can be null, which is why select() and pbOK_Action test it before use.
    return controlIf<fw::RadioButton>("rbIPSel", index);
}
fw::Label* GetLinkTPF::stPrompt12() const {
    return &control<fw::Label>("stPrompt12");
}
fw::Canvas* GetLinkTPF::cnLinkTypes() const {
    return &control<fw::Canvas>("cnLinkTypes");
}
fw::Label* GetLinkTPF::StaticText1() const {
    return &control<fw::Label>("StaticText1");
}
fw::TextField* GetLinkTPF::efLinkGotPage() const {
    return &control<fw::TextField>("efLinkGotPage");
}
fw::TextField* GetLinkTPF::efWebLink() const {
    return &control<fw::TextField>("efWebLink");
}
fw::ComboBox* GetLinkTPF::cbxSelectWav() const {
    return &control<fw::ComboBox>("cbxSelectWav");
}
fw::ComboBox* GetLinkTPF::cbxSelectFlash() const {
    return &control<fw::ComboBox>("cbxSelectFlash");
}
fw::ComboBox* GetLinkTPF::cbxSelectIPV() const {
    return &control<fw::ComboBox>("cbxSelectIPV");
}
fw::ComboBox* GetLinkTPF::cbxSelectIIPVBox() const {
    return &control<fw::ComboBox>("cbxSelectIIPVBox");
}
fw::PushButton* GetLinkTPF::pbBrowse(int index) const {
    return controlIf<fw::PushButton>("pbBrowse", index);
}
fw::RadioButton* GetLinkTPF::rbLinkType(int index) const {
    return controlIf<fw::RadioButton>("rbLinkType", index);
}
fw::PushButton* GetLinkTPF::pbBrowser() const {
    return &control<fw::PushButton>("pbBrowser");
}
fw::ComboBox* GetLinkTPF::cbxYouTube() const {
    return &control<fw::ComboBox>("cbxYouTube");
}
fw::Timer* GetLinkTPF::ClipTimer() const {
    return &control<fw::Timer>("ClipTimer");
}
fw::ComboBox* GetLinkTPF::cbxSelectVideo() const {
    return &control<fw::ComboBox>("cbxSelectVideo");
}
fw::ComboBox* GetLinkTPF::cbxSelectQuiz() const {
    return &control<fw::ComboBox>("cbxSelectQuiz");
}
fw::TextField* GetLinkTPF::efQCAAnswer() const {
    return &control<fw::TextField>("efQCAAnswer");
}
fw::TextField* GetLinkTPF::efQCTitle() const {
    return &control<fw::TextField>("efQCTitle");
}
fw::TextField* GetLinkTPF::efWRF_Term() const {
    return &control<fw::TextField>("efWRF_Term");
}
fw::TextField* GetLinkTPF::efMsg() const {
    return &control<fw::TextField>("efMsg");
}
fw::TextField* GetLinkTPF::efIPW() const {
    return &control<fw::TextField>("efIPW");
}
fw::Label* GetLinkTPF::stPrompt() const {
    return &control<fw::Label>("stPrompt");
}
fw::ComboBox* GetLinkTPF::cbxSelect() const {
    return &control<fw::ComboBox>("cbxSelect");
}
fw::PushButton* GetLinkTPF::pbOK() const {
    return &control<fw::PushButton>("pbOK");
}
fw::PushButton* GetLinkTPF::pbCancel() const {
    return &control<fw::PushButton>("pbCancel");
}
fw::ComboBox* GetLinkTPF::cbxSelectMIDI() const {
    return &control<fw::ComboBox>("cbxSelectMIDI");
}

fw::Control* GetLinkTPF::linkInput(int linkType) const {
    // The input is named in the type table. For a type with no name there, OpenEvent focuses the
    // radio button instead and pbOK_Action works with an empty text.
    const std::string_view input = linkTypeInfo(linkType).input;
    return input.empty() ? nullptr : find(std::string(input));
}

// ---- Opening and closing -------------------------------------------------------------------

void GetLinkTPF::OpenEvent() {
    if (ModGlobal::InPlaceString.empty()) {
        cnInPlace()->setVisible(false);
        cnLinkTypes()->setVisible(true);
        // Filled before the selection, because the chosen type's manualLink rule may keep, replace
        // or clear this text.
        efLink()->setText(ModGlobal::LinkText);
        const int first = ModGlobal::GetLinkType;
        // Remembered types outside 1 to 27 fall back to 1: both 0 and 28 open on type 1, while 27
        // is kept.
        select(rbLinkType(first < 1 || first >= kLinkTypes ? 1 : first));
        efLink()->setVisible(false);
    } else {
        cnLinkTypes()->setVisible(false);
        efLink()->setVisible(false);
        cnInPlace()->setVisible(true);
        cnInPlace()->setLeft(cnLinkTypes()->Left());
        select(rbIPSel(0));
        // Covers the case where choice 0 was already on: select() then returns early, without the
        // handler that shows the list.
        cbxSelect()->setVisible(true);
    }
    cnLinkTypes()->setHeight(kPanelHeight);
    for (fw::Control* shown :
         std::initializer_list<fw::Control*>{rbLinkType(25), cbxSelectQuiz(), pbBrowse(8),
                                             rbLinkType(12), rbLinkType(15), rbLinkType(26)})
        shown->setVisible(true);
    rbLinkType(3)->setText("Web Link");
    // In in-place mode the link-type panel is hidden and its fields take no focus.
    if (inPlaceMode())
        return;
    // Read again because the selection above stores the type it chose. A remembered 40 has become
    // 1 by now, so the focus goes to efLinkGotPage.
    const int type = ModGlobal::GetLinkType;
    // OwnList, GeneralList and InPlaceWeb have already focused their input inside
    // rbLinkType_Action, so the test below leaves them alone.
    const TypeStep step = linkTypeInfo(type).step;
    if (const char* name = openingFocus(type)) {
        find(name)->SetFocus();
    } else if (step != TypeStep::OwnList && step != TypeStep::GeneralList &&
               step != TypeStep::InPlaceWeb) {
        // A type whose choosing focuses nothing: the focus goes to its input, or its button, so
        // that the window's first field, taking the focus by itself, does not choose its type.
        fw::Control* input = linkInput(type);
        (input ? input : rbLinkType(type))->SetFocus();
    }
}

void GetLinkTPF::CloseEvent() {
    // The capture is ended before pending events run, so a clipboard poll handled by doEvents
    // finds the wait already over.
    StopClipWatching();
    fw::doEvents();
    ClipTimer()->setMode(fw::Timer::kOff);
    if (AuthoringHost* p = page())
        p->redrawOutlinesSoon();
}

bool GetLinkTPF::inPlaceMode() const {
    // The panel's visibility, set in OpenEvent, is the only record of the mode here. Hiding or
    // showing cnInPlace later would also change which input Continue reads.
    return cnInPlace()->Visible();
}

// ---- Choosing a link type ------------------------------------------------------------------

void GetLinkTPF::select(fw::RadioButton* button) {
    // Once Continue or Cancel has been pressed, the focus moves of the closing choose nothing.
    if (!button || button->Value() || answered_)
        return;
    // Reached only when the button was off. Focus returning to cbxSelectWav while type 21 is on
    // therefore does not rerun the handler, which would empty the list's text.
    button->setValue(true);
    if (button->Name() == "rbIPSel")
        rbIPSel_Action(*button);
    else
        rbLinkType_Action(*button);
}

// Used by the inputs' focus events. A mouse click on an input calls select() directly and is not
// held back by selecting_.
void GetLinkTPF::selectLinkTypeOf(int linkType) {
    // The focus moves a selection makes (a list hidden, a field focused) choose nothing else.
    if (!selecting_)
        select(rbLinkType(linkType));
}

void GetLinkTPF::rbLinkType_Action(fw::RadioButton& me) {
    // The earlier value is put back at the end instead of false, so a selection made inside
    // another does not lift the outer one's guard.
    const bool nested = selecting_;
    selecting_ = true;
    const int type = me.Index();
    const LinkTypeInfo& info = linkTypeInfo(type);
    fw::ComboBox* general = cbxSelect();
    // The general list, the code and the prompt are reset for every type first, so a type whose
    // step is Nothing ends with an empty code and no prompt.
    general->setVisible(false);
    general->DeleteAllRows();
    ModGlobal::LinkFileExtension.clear();
    stPrompt()->setVisible(false);
    LinkType = type;
    // Choosing any type but 24 ends a running clip capture and drops its text. Type 24 keeps the
    // text, here and when its own list is refilled below.
    if (type != 24) {
        StopClipWatching();
        cbxYouTube()->setText("");
    }
    // A type with step Nothing leaves LinkExtension and efLink as the previous choice set them.
    // LinkExtension also stays when the table gives none.
    if (info.step != TypeStep::Nothing) {
        ModGlobal::LinkFileExtension = std::string(info.code);
        if (info.linkExtension)
            LinkExtension = std::string(*info.linkExtension);
        fw::TextField* manual = efLink();
        // Clear and Set share one path, as do the two Hide cases: the text comes from
        // manualLinkText either way, and the case decides only whether the field is also hidden.
        switch (info.manualLink) {
        case ManualLink::Keep:
            break;
        case ManualLink::Clear:
        case ManualLink::Set:
            manual->setText(std::string(info.manualLinkText));
            break;
        case ManualLink::HideAndClear:
        case ManualLink::HideAndSet:
            manual->setVisible(false);
            manual->setText(std::string(info.manualLinkText));
            break;
        }
        if (!info.prompt.empty()) {
            stPrompt()->setText(std::string(info.prompt));
            stPrompt()->setVisible(true);
        }
    }
    switch (info.step) {
    case TypeStep::OwnList: {
        auto& list = control<fw::ComboBox>(std::string(info.list));
        // The list may still hold rows from an earlier choice of this type, and filling only
        // appends, so without this each name would appear twice.
        list.DeleteAllRows();
        fillFromBookFolder(list, info.endings, info.withoutStopFlash);
        if (type != 24)
            list.setText("");
        list.SetFocus();
        break;
    }
    case TypeStep::GeneralList:
        // For this step, an empty endings entry means the rows are the page's glossary terms
        // instead of file names.
        if (info.endings.empty()) {
            for (const std::string& term : pageGlossaryTerms())
                general->AddRow(term);
        } else {
            fillFromBookFolder(*general, info.endings, false);
        }
        placeGeneralListOnManualLink();
        break;
    case TypeStep::InPlaceWeb:
        efIPW()->setText("");
        efIPW()->SetFocus();
        break;
    case TypeStep::CodeOnly:
    case TypeStep::Nothing:
        break;
    }
    // Stored at the moment of choice, not at Continue, so a cancelled dialog also reopens on the
    // last type chosen.
    ModGlobal::GetLinkType = type;
    selecting_ = nested;
}

void GetLinkTPF::rbIPSel_Action(fw::RadioButton& me) {
    fw::ComboBox* general = cbxSelect();
    general->setVisible(false);
    general->DeleteAllRows();
    ModGlobal::LinkFileExtension.clear();
    // Other in-place choices stop here, with the general list hidden and empty and the code
    // cleared.
    if (me.Index() != 0)
        return;
    fillFromBookFolder(*general, kInPlaceVideoEndings, false);
    placeGeneralListOnManualLink();
}

void GetLinkTPF::placeGeneralListOnManualLink() {
    fw::ComboBox* general = cbxSelect();
    const fw::TextField* manual = efLink();
    // The list takes over the text field's exact place, so moving or resizing efLink in the layout
    // moves the list too. It is shown before it is focused, and its focus chooses no type because
    // cbxSelect is bound to none.
    general->setBounds(manual->Left(), manual->Top(), manual->Width(), manual->Height());
    efLink()->setVisible(false);
    general->setVisible(true);
    general->bringToFront();
    general->setText("");
    general->SetFocus();
}

void GetLinkTPF::fillFromBookFolder(fw::ComboBox& list, std::string_view endings,
                                    bool withoutStopFlash) {
    // Rows are added to whatever the list holds, so callers empty it first.
    const std::vector<std::string> names = bookFolderNames();
    for (const std::string& name : listedNames(names, endings, withoutStopFlash))
        list.AddRow(name);
}

// ---- Continue and Cancel -------------------------------------------------------------------

void GetLinkTPF::pbOK_Action() {
    // Set before anything else: a selection triggered by a focus move during closing would change
    // LinkType and clear LinkFileExtension, which belong to the answer.
    answered_ = true;
    if (inPlaceMode()) {
        if (const fw::RadioButton* video = rbIPSel(0); video && video->Value())
            ModGlobal::LinkText = linkCellText(cbxSelect()->Text());
    } else {
        AuthoringHost* p = page();
        const fw::Control* input = linkInput(LinkType);
        // The text is copied here, so emptying efQCAAnswer below does not alter it; a refusal
        // reaches continueLinkText only through answersFull. Without a page the page number is 0.
        ContinueInputs inputs{input ? input->Text() : std::string(), ModGlobal::TitleID,
                              p ? p->reading().CurPage : 0, false};
        if (LinkType == kAnswerLinkType) {
            // Question A has no free answer field left: the answer is refused.
            const EditFieldTag* last =
                p ? p->overlays().answerField(book::AnswerGroup::A, kLastAnswerField) : nullptr;
            // The group counts as full once its last field, at index kAnswerFields - 1, is
            // visible; the earlier fields are not examined.
            inputs.answersFull = last && last->Visible();
            if (inputs.answersFull) {
                efQCAAnswer()->setText("");
                p->redrawOutlines();
                fw::MsgBox(kAnswersFullMessage);
            }
        }
        ModGlobal::LinkText = continueLinkText(LinkType, inputs);
    }
    // Counted at each Continue in either mode, whatever text was produced; Cancel leaves the count
    // alone.
    ModGlobal::curPageHotSpotCount += 1;
    Close();
}

void GetLinkTPF::pbCancel_Action() {
    answered_ = true;
    // Only the text is emptied. The code and the remembered type keep the values of the last
    // choice, so an empty LinkText is what marks the cancel.
    ModGlobal::LinkText.clear();
    Close();
}

void showLinkEditor(AuthoringHost& page) {
    showModalFor<GetLinkTPF>(page);
}

} // namespace authoring
