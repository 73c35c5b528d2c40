#include "authoring/GetLinkTPF.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "framework/EventLoop.h"
#include "framework/Implicit.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"

#include <algorithm>
#include <array>

namespace authoring {

namespace {

// What Continue takes for a link type.
enum class Input {
    None,        // nothing: the link text is empty
    Target,      // the text typed for the type
    Answer,      // an answer key, refused while question A's last answer field is in use
    ResultTitle, // a result title after the book's title ID
};

struct LinkTypeInfo {
    const char* caption;
    const char* code;
    Input input;
    const char* prompt;
};

// By index. Types marked None lie outside the dialog's panel: nobody can pick them, but a link
// type kept from an earlier opening may select one.
constexpr std::array<LinkTypeInfo, GetLinkTPF::kLinkTypes> kLinkTypeTable{{
    {"Manual", "", Input::None, ""},
    {"Goto Page", ".pag", Input::Target, "Page number"},
    {"Lookup in Wikipedia", ".def", Input::None, ""},
    {"Web Link (Ctrl+V to paste)", ".web", Input::Target, "Web address"},
    {" Video (floating)", "VID", Input::Target, "Video file in the book folder"},
    {"In-place Media Trigger", "IPV", Input::Target,
     "In-place box file (.ipv, .ips or .ipw) to play when this link is clicked"},
    {"SWF Flash (floating)", "SWF", Input::Target, "Flash file in the book folder"},
    {"In-place Web Element", "IPW", Input::Target, "Web address shown in the box"},
    {"KVS Anim", "KVS", Input::None, ""},
    {"IPS Inplace Anim", "IPS", Input::None, ""},
    {"LAB Lab", "LAB", Input::None, ""},
    {"QIZ Quiz", "QIZ", Input::None, ""},
    {"VizazUdavi Answer", "TXT", Input::Answer, "Type the answer(s) separated with ~"},
    {"VizazUdaviB", "TXTB", Input::None, ""},
    {"VizazUdaviC", "TXTC", Input::None, ""},
    {"Check VizazUdavi", "CHK", Input::ResultTitle, "Type the VizazUdavi Title"},
    {"CheckQCB", "CHKB", Input::None, ""},
    {"CheckQCC", "CHKC", Input::None, ""},
    {"IssueAnswer", "ISU", Input::None, ""},
    {"IssueSave", "SAV", Input::None, ""},
    {"KeyTermsPage", "KEY", Input::None, ""},
    {"Sound", "WAV", Input::Target, "Sound file in the book folder"},
    {"MIDI Audio", "", Input::Target, "MIDI file in the book folder"},
    {"In-place Media Box", "IPVB", Input::Target,
     "Video, Flash file or web address that plays in the box"},
    {"YouTube (floating)", "HTM", Input::Target, "Video page (.htm) in the book folder"},
    {"Practice Test", "QIZ", Input::Target, "Practice test file in the book folder"},
    {"Web Reference", ".wrf", Input::Target, "Word or phrase to send to reference site"},
    {"Message Box", ".msg", Input::Target, "Type the message to appear when clicked"},
}};

// The link types the panel shows, from the top.
constexpr std::array<int, 14> kPanelOrder = {1, 3, 21, 6, 4, 24, 23, 5, 25, 26, 12, 15, 27, 7};

const LinkTypeInfo* typeInfo(int linkType) {
    if (linkType < 0 || linkType >= GetLinkTPF::kLinkTypes)
        return nullptr;
    return &kLinkTypeTable[static_cast<std::size_t>(linkType)];
}

bool isVideoFile(const std::string& name) {
    for (const char* ending : {".wmv", ".avi", ".mov", ".m4v", ".mp4"}) {
        if (fw::EndsWithNoCase(name, ending))
            return true;
    }
    return false;
}

} // namespace

std::string_view linkTypeCode(int linkType) {
    const LinkTypeInfo* info = typeInfo(linkType);
    return info ? info->code : "";
}

GetLinkTPF::GetLinkTPF() : fw::Window("GetLinkTPF", fw::Frame::MovableModal) {}

GetLinkTPF::~GetLinkTPF() = default;

void GetLinkTPF::Layout() {
    setTitle("Specify RuzOzeve");
    setBounds(0, 0, 780, 504);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setCloseBox(false);
    setMinimizeBox(false);
    setBackColor(fw::Color::rgb(255, 255, 255));
    // Shown only by showLinkEditor, modally.
    setVisible(false);
}

void GetLinkTPF::CreateControls() {
    auto* types = add<fw::Canvas>("cnLinkTypes");
    types->setBounds(0, 0, 780, 456);
    auto* heading = add<fw::Label>("StaticText1");
    heading->setParent(types);
    heading->setBounds(20, 10, 400, 20);
    heading->setBold(true);
    heading->setText("Select the action for this HotLink:");

    // The panel's types one a row; the others stand beyond the window's right edge.
    for (int k = 0; k < kLinkTypes; ++k) {
        auto* button = add<fw::RadioButton>("rbLinkType", k);
        const auto row = std::find(kPanelOrder.begin(), kPanelOrder.end(), k);
        if (row != kPanelOrder.end()) {
            button->setParent(types);
            button->setBounds(20, 40 + 28 * static_cast<int>(row - kPanelOrder.begin()), 260, 20);
        } else {
            button->setBounds(822, 40 + 28 * (k % 14), 200, 20);
            button->setVisible(k != 2);
        }
        button->setGroup("rbLinkType");
        button->setTextSize(11);
        button->setText(kLinkTypeTable[static_cast<std::size_t>(k)].caption);
        button->onAction = [this, button] { rbLinkType_Action(*button); };
    }
    auto* prompt = add<fw::Label>("stTargetPrompt");
    prompt->setParent(types);
    prompt->setBounds(300, 40, 460, 20);
    prompt->setTextSize(11);
    auto* target = add<fw::TextField>("efTarget");
    target->setParent(types);
    target->setBounds(300, 64, 460, 22);
    target->setTextSize(11);
    target->setLimitText(255);
    target->onKeyDown = [this](const std::string& key) { return keyRefused(key); };

    auto* inPlace = add<fw::Canvas>("cnInPlace");
    inPlace->setBounds(838, 124, 699, 92);
    auto* inPlacePrompt = add<fw::Label>("stPrompt12");
    inPlacePrompt->setParent(inPlace);
    inPlacePrompt->setBounds(848, 134, 680, 20);
    inPlacePrompt->setTextSize(11);
    inPlacePrompt->setText(
        "Select the in-place video file (.ipv file) to play when this link is clicked.");
    static constexpr const char* kInPlaceChoices[4] = {"InPlace Video", "Inplace KVS",
                                                       "Inplace Web", "Inplace Flash"};
    for (int i = 0; i < 4; ++i) {
        auto* choice = add<fw::RadioButton>("rbIPSel", i);
        if (i == 0)
            choice->setParent(inPlace);
        choice->setBounds(i == 0 ? 848 : 822, 160 + 24 * i, 160, 20);
        choice->setGroup("rbIPSel");
        choice->setText(kInPlaceChoices[i]);
        choice->setVisible(false);
        choice->onAction = [this, choice] { rbIPSel_Action(*choice); };
    }
    auto* media = add<fw::ComboBox>("cbxSelect");
    media->setBounds(20, 190, 480, 22);
    media->setTextSize(11);
    media->setVisible(false);
    media->onKeyDown = [this](const std::string& key) { return keyRefused(key); };

    auto* ok = add<fw::PushButton>("pbOK");
    ok->setBounds(673, 463, 87, 20);
    ok->setText("&Continue");
    ok->onAction = [this] { pbOK_Action(); };
    auto* cancel = add<fw::PushButton>("pbCancel");
    cancel->setBounds(574, 463, 87, 20);
    cancel->setText("Ca&ncel");
    cancel->onAction = [this] { pbCancel_Action(); };
}

void GetLinkTPF::OpenEvent() {
    fw::Canvas* types = cnLinkTypes();
    fw::Canvas* inPlace = cnInPlace();
    if (ModGlobal::InPlaceString.empty()) {
        inPlace->setVisible(false);
        types->setVisible(true);
        int first = ModGlobal::GetLinkType;
        if (first < 1 || first >= kLinkTypes)
            first = 1;
        fw::RadioButton* chosen = rbLinkType(first);
        chosen->setValue(true);
        rbLinkType_Action(*chosen);
        efTarget()->SetFocus();
    } else {
        types->setVisible(false);
        inPlace->setVisible(true);
        inPlace->setLeft(0);
        fw::RadioButton* video = rbIPSel(0);
        video->setValue(true);
        rbIPSel_Action(*video);
        cbxSelect()->setVisible(true);
        cbxSelect()->SetFocus();
    }
    rbLinkType(3)->setText("Web Link");
}

void GetLinkTPF::CloseEvent() {
    fw::doEvents();
    if (AuthoringPage* p = page()) {
        if (fw::Timer* refresh = p->tmrRefreshPages())
            refresh->setMode(fw::Timer::kSingle);
    }
}

fw::Canvas* GetLinkTPF::cnLinkTypes() const {
    return &control<fw::Canvas>("cnLinkTypes");
}
fw::Canvas* GetLinkTPF::cnInPlace() const {
    return &control<fw::Canvas>("cnInPlace");
}
fw::RadioButton* GetLinkTPF::rbLinkType(int index) const {
    return controlIf<fw::RadioButton>("rbLinkType", index);
}
fw::RadioButton* GetLinkTPF::rbIPSel(int index) const {
    return controlIf<fw::RadioButton>("rbIPSel", index);
}
fw::TextField* GetLinkTPF::efTarget() const {
    return &control<fw::TextField>("efTarget");
}
fw::Label* GetLinkTPF::stTargetPrompt() const {
    return &control<fw::Label>("stTargetPrompt");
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

void GetLinkTPF::rbLinkType_Action(fw::RadioButton& me) {
    fw::ComboBox* media = cbxSelect();
    media->setVisible(false);
    media->DeleteAllRows();
    LinkType = me.Index();
    const LinkTypeInfo* info = typeInfo(LinkType);
    ModGlobal::LinkFileExtension = info ? info->code : "";
    const bool typed = info && info->input != Input::None;
    stTargetPrompt()->setText(typed ? info->prompt : "");
    efTarget()->setEnabled(typed);
    ModGlobal::GetLinkType = LinkType;
}

void GetLinkTPF::rbIPSel_Action(fw::RadioButton& me) {
    fw::ComboBox* media = cbxSelect();
    media->setVisible(false);
    media->DeleteAllRows();
    ModGlobal::LinkFileExtension.clear();
    if (me.Index() != 0)
        return;
    std::vector<std::string> videos;
    if (const auto folder = ModGlobal::bookFolder()) {
        for (const fw::FolderItem& item : folder->items()) {
            if (!item.isDirectory() && isVideoFile(item.name()))
                videos.push_back(item.name());
        }
    }
    std::sort(videos.begin(), videos.end(), [](const std::string& a, const std::string& b) {
        return fw::CompareNoCase(a, b) < 0;
    });
    for (const std::string& name : videos)
        media->AddRow(name);
    media->setText("");
    media->SetFocus();
}

bool GetLinkTPF::inPlaceMode() const {
    return cnInPlace()->Visible();
}

void GetLinkTPF::pbOK_Action() {
    if (inPlaceMode()) {
        if (const fw::RadioButton* video = rbIPSel(0); video && video->Value())
            ModGlobal::LinkText = cbxSelect()->Text();
    } else {
        const LinkTypeInfo* info = typeInfo(LinkType);
        const std::string typed = efTarget()->Text();
        switch (info ? info->input : Input::None) {
        case Input::None:
            ModGlobal::LinkText.clear();
            break;
        case Input::Target:
            ModGlobal::LinkText = typed;
            break;
        case Input::Answer: {
            // Question A has no free answer field left: the answer is refused.
            AuthoringPage* p = page();
            const EditFieldTag* last = p ? p->txtAnswer(book::kAnswerFields - 1) : nullptr;
            if (last && last->Visible()) {
                efTarget()->setText("");
                p->ARefreshAllRectangles();
            }
            ModGlobal::LinkText = efTarget()->Text();
            break;
        }
        case Input::ResultTitle: {
            const AuthoringPage* p = page();
            ModGlobal::LinkText =
                ModGlobal::TitleID + " " +
                (typed.empty() ? "VizazUdavis page " + fw::Str(p ? p->currentPage() : 0) : typed);
            break;
        }
        }
    }
    ModGlobal::curPageHotSpotCount += 1;
    Close();
}

void GetLinkTPF::pbCancel_Action() {
    ModGlobal::LinkText.clear();
    Close();
}

// Return continues; "|", which separates the fields of a hot-link record, is never typed.
bool GetLinkTPF::keyRefused(const std::string& key) {
    if (key == "\r" || key == "\x03") {
        pbOK()->Push();
        return true;
    }
    return key == "|";
}

void GetLinkTPF::attachPage(AuthoringPage& page) {
    page_ = &page;
    pageWindow_ = fw::Window::handle(&page.window());
}

AuthoringPage* GetLinkTPF::page() const {
    return pageWindow_.expired() ? nullptr : page_;
}

void showLinkEditor(AuthoringPage& page) {
    GetLinkTPF& editor = fw::Implicit<GetLinkTPF>::get();
    editor.attachPage(page);
    editor.ShowModal();
}

} // namespace authoring
