#pragma once

// A click on a hot spot (Pages.HotSpot_MouseUp): the guards, then the action of the hot-link
// target's type, then the common exit.
//
// Guards, in order: nothing at all in authoring mode; otherwise the media stop and one pass of the
// event loop; nothing more for a release on the part of the hot spot the tool bar covers (its Top
// + y above the bar's bottom edge), while a page jump loads its page (ModGlobal.BusyFlag), or when
// ModGlobal.ButtonInUse already holds the hot spot's Tag (case ignored). Then the hot spot is
// disabled, ButtonInUse takes its Tag, CurFocusControl 0, the wait cursor shows, and the action
// runs; a type without an action says "Unsupported hotspot type: " and the type as written. The
// common exit: the arrow, the hot spot enabled, ButtonInUse empty.
//
// Actions may let the event loop run (a fetch, a modal window); a click on another hot spot with
// another Tag then runs its whole action inside the first.

#include "hotspots/HotLinkTarget.h"
#include "hotspots/HotSpotHost.h"

#include <string>

class StaticTextTag;

namespace hotspots {

// The actions by type. The book window's are BookHotSpotActions; tests record what is asked.
class HotSpotActions {
public:
    virtual ~HotSpotActions() = default;
    // Runs the action for the clicked hot spot whose Tag (read when the click began) is `tag`;
    // returns when the action is done.
    virtual void perform(HotLinkAction action, StaticTextTag& spot, const std::string& tag) = 0;
};

class BookHotSpotActions : public HotSpotActions {
public:
    explicit BookHotSpotActions(HotSpotHost& page) : page_(page) {}
    void perform(HotLinkAction action, StaticTextTag& spot, const std::string& tag) override;

private:
    HotSpotHost& page_;
};

// y: where the button was released, relative to the hot spot's top.
void HotSpot_MouseUp(HotSpotHost& page, StaticTextTag& spot, int y, HotSpotActions& actions);

} // namespace hotspots
