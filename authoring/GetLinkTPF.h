#pragma once

// The link editor "Specify RuzOzeve": a modal dialog in which the author says what the
// rectangle just drawn on the page does. In link-type mode (ModGlobal.InPlaceString empty) the
// author picks one of the link types and types its target; in in-place mode (an in-place area
// was drawn) the author names the medium that plays in the area. Continue hands the target back
// in ModGlobal.LinkText (the type's code stays in ModGlobal.LinkFileExtension, set when the type
// was picked) and counts one more hot spot on the page; Cancel hands back an empty target.

#include "authoring/AuthoringPage.h"

#include "framework/Window.h"

#include <memory>
#include <string_view>

namespace fw {
class Canvas;
class ComboBox;
class Label;
class PushButton;
class RadioButton;
class TextField;
} // namespace fw

namespace authoring {

class GetLinkTPF : public fw::Window {
public:
    GetLinkTPF();
    ~GetLinkTPF() override;

    // Link types 0 to 27 (rbLinkType's indexes).
    static constexpr int kLinkTypes = 28;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    // The chosen link type, whose input Continue reads.
    int LinkType = 0;

    fw::Canvas* cnLinkTypes() const;
    fw::Canvas* cnInPlace() const;
    fw::RadioButton* rbLinkType(int index) const;
    fw::RadioButton* rbIPSel(int index) const;
    fw::TextField* efTarget() const;
    fw::Label* stTargetPrompt() const;
    fw::ComboBox* cbxSelect() const;
    fw::PushButton* pbOK() const;
    fw::PushButton* pbCancel() const;

    void rbLinkType_Action(fw::RadioButton& me);
    void rbIPSel_Action(fw::RadioButton& me);
    void pbOK_Action();
    void pbCancel_Action();

    // The book window the editor works for while it is shown.
    void attachPage(AuthoringPage& page);

private:
    AuthoringPage* page() const;
    bool inPlaceMode() const;
    bool keyRefused(const std::string& key);

    AuthoringPage* page_ = nullptr;
    std::weak_ptr<fw::Window> pageWindow_;
};

// The code a link type gives ModGlobal.LinkFileExtension (".pag", "TXT", "IPVB", ...); empty for
// types 0 and 22 and for indexes outside 0 to 27.
std::string_view linkTypeCode(int linkType);

// Shows the link editor modally for the book window; returns once it has closed.
void showLinkEditor(AuthoringPage& page);

} // namespace authoring
