// The link editor's inputs: a click into one, or the focus arriving there, chooses its link type
// (a click into a media list empties the media lists first); Return continues (Enter too in the
// page field and the answer, title, message and in-place web fields); "|" is never typed and a
// paste loses "|", CR and LF; six inputs offer Cut, Copy and Paste.
#include "authoring/GetLinkTPF.h"

#include "app/ModGlobal.h"
#include "authoring/HotList.h"
#include "authoring/LinkInput.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

#include <memory>

namespace authoring {

namespace {

constexpr const char* kReturn = "\r";
constexpr const char* kEnter = "\x03";
// The book window's key handling ignores every key while this control is said to have focus.
constexpr int kNoBookWindowKeys = 99;

enum class Keys { Plain, Filtering, PageNumber };
enum class Menu { None, OnSelection, OnWholeText };

// An input, the link type it chooses (-1: none), how it takes keys, whether a click empties the
// media lists first, and its clipboard menu.
struct InputRole {
    const char* name;
    int linkType;
    Keys keys;
    bool mediaList;
    Menu menu;
};

constexpr InputRole kInputs[] = {
    {"efLink", -1, Keys::Plain, false, Menu::None},
    {"efLinkGotPage", 1, Keys::PageNumber, false, Menu::None},
    {"efWebLink", 3, Keys::Plain, false, Menu::OnSelection},
    {"cbxSelectWav", 21, Keys::Plain, true, Menu::None},
    {"cbxSelectFlash", 6, Keys::Plain, true, Menu::None},
    {"cbxSelectIPV", 5, Keys::Plain, true, Menu::None},
    {"cbxSelectIIPVBox", 23, Keys::Plain, true, Menu::OnWholeText},
    {"cbxSelectVideo", 4, Keys::Plain, true, Menu::None},
    {"cbxYouTube", 24, Keys::Plain, true, Menu::None},
    {"cbxSelectQuiz", 25, Keys::Plain, true, Menu::None},
    {"cbxSelectMIDI", 22, Keys::Plain, true, Menu::None},
    {"efQCAAnswer", 12, Keys::Filtering, false, Menu::None},
    {"efQCTitle", 15, Keys::Filtering, false, Menu::OnSelection},
    {"efWRF_Term", 26, Keys::Plain, false, Menu::OnSelection},
    {"efMsg", 27, Keys::Filtering, false, Menu::OnSelection},
    {"efIPW", 7, Keys::Filtering, false, Menu::OnSelection},
    {"cbxSelect", -1, Keys::Plain, false, Menu::None},
};

// The selection's text, and replacing it, for both kinds of input.
std::string selectedText(const fw::Control& input) {
    if (const auto* field = dynamic_cast<const fw::TextField*>(&input))
        return field->SelText();
    if (const auto* list = dynamic_cast<const fw::ComboBox*>(&input))
        return list->SelText();
    return "";
}

void replaceSelection(fw::Control& input, const std::string& text) {
    if (auto* field = dynamic_cast<fw::TextField*>(&input))
        field->setSelText(text);
    else if (auto* list = dynamic_cast<fw::ComboBox*>(&input))
        list->setSelText(text);
}

fw::ContextualMenuEvents* menuEventsOf(fw::Control& input) {
    return dynamic_cast<fw::ContextualMenuEvents*>(&input);
}

} // namespace

void GetLinkTPF::bindInputs() {
    for (const InputRole& role : kInputs) {
        fw::Control& input = control<fw::Control>(role.name);
        switch (role.keys) {
        case Keys::Plain:
            input.onKeyDown = [this](const std::string& key) { return plainKey(key); };
            break;
        case Keys::Filtering:
            input.onKeyDown = [this](const std::string& key) { return filteringKey(key); };
            break;
        case Keys::PageNumber:
            input.onKeyDown = [this](const std::string& key) { return efLinkGotPage_KeyDown(key); };
            break;
        }
        if (role.linkType >= 0) {
            const int type = role.linkType;
            const bool wipes = role.mediaList;
            input.onMouseDown = [this, type, wipes](int, int) {
                if (wipes)
                    WipeOtherMediaSelections();
                select(rbLinkType(type));
                return false;
            };
            input.onGotFocus = [this, type] { selectLinkTypeOf(type); };
        }
        // The manual-link field is never read as a link; it holds record texts of its own.
        if (role.linkType >= 0 || std::string_view(role.name) == "cbxSelect")
            keepLinkSafe(input);
        if (role.menu != Menu::None)
            addClipboardMenu(input, role.menu == Menu::OnWholeText);
    }
}

bool GetLinkTPF::continueFromKey() {
    pbOK()->Push();
    return isClosed() || isClosing();
}

bool GetLinkTPF::plainKey(const std::string& key) {
    if (key == kReturn && continueFromKey())
        return true;
    return refusedInLink(key);
}

bool GetLinkTPF::filteringKey(const std::string& key) {
    ModGlobal::CurFocusControl = kNoBookWindowKeys;
    const bool closed = (key == kReturn || key == kEnter) && continueFromKey();
    ModGlobal::StripInvalidKeyQC(key);
    return closed || ModGlobal::KeyIsInvalid;
}

bool GetLinkTPF::efLinkGotPage_KeyDown(const std::string& key) {
    ModGlobal::CurFocusControl = kNoBookWindowKeys;
    // "O" is not zero, and a page number has no point.
    if (key == "O" || key == "o" || key == ".")
        return true;
    const bool closed = (key == kReturn || key == kEnter) && continueFromKey();
    ModGlobal::StripInvalidKey(key);
    return closed || ModGlobal::KeyIsInvalid;
}

void GetLinkTPF::addClipboardMenu(fw::Control& input, bool wholeText) {
    fw::ContextualMenuEvents* events = menuEventsOf(input);
    if (!events)
        return;
    events->onConstructContextualMenu = [](fw::MenuItem& base, int, int) {
        for (const char* item : {"Cut", "Copy", "Paste"})
            base.Append(item, item);
        return false;
    };
    events->onContextualMenuAction = [&input, wholeText](fw::MenuItem& item) {
        fw::Clipboard& clipboard = fw::services().clipboard();
        const std::string& chosen = item.Text();
        if (fw::EqualsNoCase(chosen, "Cut") || fw::EqualsNoCase(chosen, "Copy")) {
            clipboard.setText(wholeText ? input.Text() : selectedText(input));
            if (fw::EqualsNoCase(chosen, "Cut")) {
                if (wholeText)
                    input.setText("");
                else
                    replaceSelection(input, "");
            }
        } else if (fw::EqualsNoCase(chosen, "Paste")) {
            // Always after the whole text, whatever is selected.
            const std::string pasted = clipboard.text();
            if (!pasted.empty())
                input.setText(input.Text() + pasted);
        }
        return false;
    };
}

} // namespace authoring
