// Building the book window's controls from the design table: each control is made and
// registered, then given its design settings (parent last), and only then bound to its
// handlers, so applying a setting never calls the window's code.
#include "bookwindow/Pages.h"

#include "bookwindow/PagesBindings.h"
#include "bookwindow/PagesControls.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextField.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

#include <array>
#include <map>
#include <string>
#include <type_traits>

using bookwindow::ControlDesign;
using bookwindow::Kind;
using bookwindow::Panel;

namespace {

using Factory = fw::Control* (*)(Pages&, const ControlDesign&);

// Each instantiation is an ordinary function with the Factory signature, so the maps below can
// hold a pointer to it while the concrete class stays fixed at compile time. The window registers
// the new control under the design's name and index, which is how later lookups reach it.
template <class T> fw::Control* make(Pages& window, const ControlDesign& d) {
    return window.add<T>(d.name, d.index);
}

// The book window's own classes, by class name.
const std::map<std::string, Factory>& classFactories() {
    // Built on the first call and kept for the rest of the program. Both calls in createControl,
    // one for find and one for end, therefore refer to the same map, which comparing their
    // iterators requires.
    static const std::map<std::string, Factory> factories{
        {"Pages.PollTimer", &make<PagesControls::PollTimer>},
        {"Pages.ClipTimer", &make<PagesControls::ClipTimer>},
        {"Pages.CheckExitTimer", &make<PagesControls::CheckExitTimer>},
        {"Pages.QueryTimer", &make<PagesControls::QueryTimer>},
        {"Pages.tmrDrawHot", &make<PagesControls::tmrDrawHot>},
        {"Pages.tmrVideoUpdate", &make<PagesControls::tmrVideoUpdate>},
        {"Pages.tmrMacRefresh", &make<PagesControls::tmrMacRefresh>},
        {"Pages.tmrRefreshPages", &make<PagesControls::tmrRefreshPages>},
        {"Pages.HTTPSocket1", &make<PagesControls::HTTPSocket1>},
        {"Pages.stMenuLink", &make<PagesControls::stMenuLink>},
        {"Pages.lstKeyTermsA", &make<PagesControls::lstKeyTermsA>},
        {"Pages.HotSpot", &make<PagesControls::HotSpot>},
        {"Pages.Issues", &make<PagesControls::Issues>},
        {"Pages.txtAnswer", &make<PagesControls::txtAnswer>},
        {"Pages.txtAnswerB", &make<PagesControls::txtAnswerB>},
        {"Pages.txtAnswerC", &make<PagesControls::txtAnswerC>},
        {"Pages.rbYes", &make<PagesControls::rbYes>},
        {"Pages.rbNo", &make<PagesControls::rbNo>},
        {"Pages.rbNotsure", &make<PagesControls::rbNotsure>},
    };
    return factories;
}

// Plain kinds.
const std::map<Kind, Factory>& kindFactories() {
    // RadioButton and EditFieldTag are not in this map, nor is a timer or the socket: such
    // controls are made only when their class name is found in classFactories. A new plain kind
    // needs an entry here, and one in showsText if it carries text.
    static const std::map<Kind, Factory> factories{
        {Kind::Canvas, &make<fw::Canvas>},           {Kind::Label, &make<fw::Label>},
        {Kind::StaticTextTag, &make<StaticTextTag>}, {Kind::TextField, &make<fw::TextField>},
        {Kind::PushButton, &make<fw::PushButton>},   {Kind::ListBox, &make<fw::ListBox>},
        {Kind::ScrollBar, &make<fw::ScrollBar>},     {Kind::Slider, &make<fw::Slider>},
        {Kind::PagePanel, &make<fw::PagePanel>},     {Kind::ImageWell, &make<fw::ImageWell>},
        {Kind::Rectangle, &make<fw::Rectangle>},     {Kind::Line, &make<fw::Line>},
        {Kind::HTMLViewer, &make<fw::HTMLViewer>},   {Kind::MoviePlayer, &make<fw::MoviePlayer>},
    };
    return factories;
}

// Decides from the design's kind, not from the object made. A kind not listed falls to false, and
// createControl then skips font, size, colour and text for it.
bool showsText(Kind kind) {
    switch (kind) {
    case Kind::Label:
    case Kind::StaticTextTag:
    case Kind::TextField:
    case Kind::EditFieldTag:
    case Kind::ListBox:
    case Kind::RadioButton:
    case Kind::PushButton:
        return true;
    default:
        return false;
    }
}

// Works by the object's real type, so the window's own classes are covered through their bases:
// PollTimer is handled as a fw::Timer and rbYes as a fw::RadioButton. The tests are separate ifs,
// not a chain, so a control matching two of them gets both sets of settings.
void applyKindSettings(const ControlDesign& d, fw::Control& c) {
    if (auto* timer = dynamic_cast<fw::Timer*>(&c)) {
        timer->setMode(d.mode);
        timer->setPeriod(d.period);
    }
    if (auto* canvas = dynamic_cast<fw::Canvas*>(&c)) {
        canvas->setAcceptFocus(d.acceptFocus);
        canvas->setEraseBackground(d.eraseBackground);
    }
    if (auto* label = dynamic_cast<fw::Label*>(&c)) {
        label->setAlignment(d.textAlign);
        label->setMultiline(d.multiline);
        label->setSelectable(d.selectable);
        label->setTransparent(d.transparent);
    }
    if (auto* field = dynamic_cast<fw::TextField*>(&c)) {
        field->setBorder(d.border);
        field->setLimitText(d.limitText);
        field->setBackColor(fw::Color::fromHex(d.backColor));
    }
    if (auto* list = dynamic_cast<fw::ListBox*>(&c)) {
        list->setColumnCount(d.columnCount);
        list->setHasHeading(d.hasHeading);
    }
    // Tests for the shared base class, so one block serves every control derived from it. The
    // limits go in before the value, so that the value is set against the design's range and not
    // the one the control was created with.
    if (auto* range = dynamic_cast<fw::RangeControl*>(&c)) {
        range->setMinimum(d.minimum);
        range->setMaximum(d.maximum);
        range->setLineStep(d.lineStep);
        range->setPageStep(d.pageStep);
        range->setLiveScroll(d.liveScroll);
        range->setValue(d.value);
    }
    // The count comes first, so the panel selected by the value already exists.
    if (auto* panel = dynamic_cast<fw::PagePanel*>(&c)) {
        panel->setPanelCount(d.panelCount);
        panel->setValue(d.panelValue);
    }
    if (auto* rect = dynamic_cast<fw::Rectangle*>(&c)) {
        rect->setFillColor(fw::Color::fromHex(d.fillColor));
        rect->setBorderColor(fw::Color::fromHex(d.topLeftColor));
        rect->setBorderWidth(d.borderWidth);
    }
    if (auto* line = dynamic_cast<fw::Line*>(&c)) {
        line->setLineColor(fw::Color::fromHex(d.lineColor));
        line->setBorderWidth(d.borderWidth);
    }
    // The design holds a number here: zero hides the controller and any other value shows it.
    if (auto* player = dynamic_cast<fw::MoviePlayer*>(&c)) {
        player->setControllerVisible(d.controller != 0);
    }
    // The group name is built from the design's parent name and index, not from the parent
    // control, which is not attached yet at this point. A parent "Box" with index 2 gives "Box$2",
    // so buttons with the same pair exclude one another and those of "Box$3" are independent.
    if (auto* radio = dynamic_cast<fw::RadioButton*>(&c)) {
        radio->setValue(d.checked);
        // The three choices of one survey box form one group, whatever their parent.
        radio->setGroup(d.parent + "$" + std::to_string(d.parentIndex));
    }
}

} // namespace

// The class name is looked up before the kind, because the window's own classes are more specific:
// "Pages.HotSpot" must give a PagesControls::HotSpot, while its base StaticTextTag is also offered
// as a plain kind. The kind is used only when the class name is not in the first map.
void Pages::createControl(const ControlDesign& d) {
    Factory factory = nullptr;
    if (auto it = classFactories().find(d.className); it != classFactories().end()) {
        factory = it->second;
    } else if (auto kt = kindFactories().find(d.kind); kt != kindFactories().end()) {
        factory = kt->second;
    }
    // Nothing has been registered at this point, so the design leaves no half-built control behind
    // and the rest of the table can still be built.
    if (!factory) {
        return; // a kind the platform layer does not offer yet
    }
    // Made and registered under its name (and index) first.
    fw::Control& c = *factory(*this, d);

    // Then its text settings and every other design value; its parent last.
    if (showsText(d.kind)) {
        // A size of zero or less leaves the control's own size in place. The cast drops a fraction
        // instead of rounding it: 11.5 becomes 11.
        if (d.textSize > 0) {
            c.setTextSize(static_cast<int>(d.textSize));
        }
        c.setTextFont(d.fontName);
        c.setBold(d.bold);
        c.setTextColor(fw::Color::fromHex(d.textColor));
        // An empty design text means no call at all, so the control keeps whatever text it was
        // created with.
        if (!d.text.empty()) {
            c.setText(d.text);
        }
    }
    // Locks, tab order and visibility are applied only together with a position. A design without
    // geometry skips them all, whereas the enabled state below is set for every control.
    if (d.hasGeometry()) {
        c.setBounds(d.left, d.top, d.width, d.height);
        c.setLocks(d.lockLeft, d.lockTop, d.lockRight, d.lockBottom);
        c.setTabStop(d.tabStop);
        // A negative index means the design gives no tab position, and the control's own is left
        // alone.
        if (d.tabIndex >= 0) {
            c.setTabIndex(d.tabIndex);
        }
        c.setVisible(d.visible);
    }
    c.setEnabled(d.enabled);
    applyKindSettings(d, c);
    // The parent is looked up among the controls registered so far, so the table must list a
    // parent before its children. If it is not found, the control stays without a parent and
    // building goes on.
    if (!d.parent.empty()) {
        if (fw::Control* parent = find(d.parent, d.parentIndex)) {
            // Only ppMenu takes a panel number: 0 for designs on the cover and 1 for all others.
            // Children of any other parent pass -1.
            int panel = -1;
            if (d.parent == "ppMenu") {
                panel = d.panel == Panel::Cover ? 0 : 1;
            }
            c.setParent(parent, panel);
        }
    }

    // Last, its events; an HTML viewer also registers the edit commands, which it leaves to the
    // menu's own handling.
    bindEvents(d, c);
    if (d.kind == Kind::HTMLViewer) {
        for (std::string_view command : bookwindow::htmlViewerEditCommands())
            c.addMenuHandler(std::string(command), [] { return false; });
    }
}

// Joins the design's events to the code by name: each event gives a handler name such as
// "HotSpot_MouseUp", which is looked up in the bindings. An event without a binding is skipped
// silently, so a misspelt handler name shows up only as a control that does not react.
void Pages::bindEvents(const ControlDesign& d, fw::Control& c) {
    for (bookwindow::Event event : d.events) {
        if (const bookwindow::Binding* binding = bookwindow::findBinding(d.handlerName(event))) {
            binding->bind(*this, c);
        }
    }
}

namespace {

// Each member of the window's control array `name`, by index.
template <class T, std::size_t N>
void gatherArray(const Pages& window, const char* name, std::array<T*, N>& members) {
    // Both the type and the number of members come from the array passed in, so the loop follows
    // its declared size. Every slot is written, and a member keeps its own index even when another
    // one is missing.
    for (std::size_t i = 0; i < N; ++i)
        members[i] = window.controlIf<T>(name, static_cast<int>(i));
}

} // namespace

// Collects pointers to the controls as they are now, so it has to run after they have been
// created. The names are plain strings that must match the design table; the compiler cannot catch
// a misspelt one.
book::PageOverlays Pages::gatherOverlays() const {
    book::PageOverlays o;
    gatherArray(*this, "HotSpot", o.HotSpot);
    gatherArray(*this, "txtAnswer", o.txtAnswer);
    gatherArray(*this, "txtAnswerB", o.txtAnswerB);
    gatherArray(*this, "txtAnswerC", o.txtAnswerC);
    o.cmdCheck = controlIf<StaticTextTag>("cmdCheck");
    o.cmdCheckB = controlIf<StaticTextTag>("cmdCheckB");
    o.cmdCheckC = controlIf<StaticTextTag>("cmdCheckC");
    o.cmdSave = controlIf<StaticTextTag>("cmdSave");
    gatherArray(*this, "Issues", o.Issues);
    gatherArray(*this, "rbYes", o.rbYes);
    gatherArray(*this, "rbNo", o.rbNo);
    gatherArray(*this, "rbNotsure", o.rbNotsure);
    gatherArray(*this, "lstKeyTermsA", o.lstKeyTermsA);
    o.lbDat = controlIf<fw::ListBox>("lbDat");
    o.Page = controlIf<fw::Canvas>("Page");
    return o;
}

// The values are matched by position, so their order must follow what DrawingControls expects. The
// timer is asked for as its base fw::Timer although it was made as PagesControls::tmrDrawHot.
hotspots::DrawingControls Pages::gatherDrawingControls() const {
    return {controlIf<fw::Rectangle>("recInPlace"), controlIf<fw::ImageWell>("iwTemp"),
            controlIf<fw::Timer>("tmrDrawHot")};
}

media::MediaControls Pages::gatherMediaControls() const {
    media::MediaControls m;
    // The member arrives as a reference to a pointer, so assigning to it fills the field of m
    // directly.
    media::forEachMediaControl(m, [this](const char* name, auto*& member) {
        using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        // The type to look up is taken from the field itself: for a field declared
        // fw::MoviePlayer*, the reference and then the pointer are stripped, leaving
        // fw::MoviePlayer. A new field needs no change here once forEachMediaControl visits it.
        member = controlIf<Kind>(name);
    });
    return m;
}
