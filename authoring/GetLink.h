#pragma once

// The older link editor "GetLink": the modal dialog in which the author says what the rectangle
// just drawn on the page does, chosen in the hot-link list's Authoring Options ("Older link
// editor") in place of the link editor.
//
// In link-type mode (ModGlobal.InPlaceString empty) 23 link types stand under "Basic Links",
// "Media Links" and "Textbook Links"; choosing one sets its code and prompt and offers the text
// field efLink, or the list cbxSelect laid over it with the book folder's files of the type or
// the glossary's terms. In in-place mode (an in-place area was drawn) the author chooses a video,
// an animation or a web address for the area. OK, or Return in either input, hands back the list's
// text while the list shows, else the text field's (ModGlobal.LinkText); the type's code stays in
// ModGlobal.LinkFileExtension and the type in ModGlobal.GetLinkType. There is no Cancel: an empty
// input adds nothing. A link never holds "|", CR or LF.

#include "authoring/LinkEditorPage.h"

#include "framework/ui/Window.h"

#include <memory>
#include <string>

namespace fw {
class Canvas;
class ComboBox;
class Label;
class PushButton;
class RadioButton;
class TextField;
} // namespace fw

namespace authoring {

class GetLink : public fw::Window, public LinkEditorPage {
public:
    GetLink();
    ~GetLink() override;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;

    // ---- Controls --------------------------------------------------------------------------
    fw::Canvas* cnLinkTypes() const;
    fw::RadioButton* rbLinkType(int index) const;
    fw::Label* StaticText1() const;
    fw::Label* StaticText2() const;
    fw::Label* StaticText3() const;
    fw::TextField* efLink() const;
    fw::PushButton* pbOK() const;
    fw::Label* stPrompt() const;
    fw::Label* stPrompt1() const;
    fw::Label* stPrompt11() const;
    fw::ComboBox* cbxSelect() const;
    fw::Canvas* cnInPlace() const;
    fw::RadioButton* rbIPSel(int index) const;

    // ---- Handlers --------------------------------------------------------------------------
    // A link type chosen: its code, prompt, input and list rows; the type is remembered.
    void rbLinkType_Action(fw::RadioButton& me);
    // The pointer left a link-type button: the visible input takes the keys.
    void rbLinkType_MouseExit();
    // An in-place kind chosen: its prompt and list, or the text field for a web address.
    void rbIPSel_Action(fw::RadioButton& me);
    // Return pushes OK; "|" is refused.
    bool efLink_KeyDown(const std::string& key);
    bool cbxSelect_KeyDown(const std::string& key);
    void pbOK_Action();

    // Chooses a link type or in-place kind from code, as a click does: the button's handler runs
    // when the button was off; a button already on changes nothing.
    void select(fw::RadioButton* button);

private:
    bool inputKey(const std::string& key);
    void fillList(std::string_view extensions, bool glossary);
    void placeListOnTextField();
};

// Shows the older link editor modally for the book window; returns once it has closed.
void showLegacyLinkEditor(AuthoringHost& page);

} // namespace authoring
