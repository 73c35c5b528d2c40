/*
 * Fills a small movable window with a term and its definition and closes it on a click.
 * showDefinition stores the two strings, pushes them into the labels and then shows the window;
 * activation pushes them again. The labels and the window share closeOnClick, so a click on a text
 * and a click beside it end alike.
 */
#include "tools/DefinitionPopup.h"

#include "app/ModGlobal.h"
#include "framework/controls/Label.h"
#include "framework/ui/Implicit.h"
#include "tools/Dialogs.h"
#include "tools/ToolWindows.h"

namespace tools {

Defbox::Defbox(const BookWindowView* book)
    : fw::Window("Defbox", fw::Frame::MovableModal), book_(book) {
    // The static is initialised once, so the first Defbox registers the two values and later ones
    // do not repeat it.
    static const bool registered = [] {
        registerWindowState<Defbox>("Defbox.curTerm", [](const Defbox& d) { return d.curTerm; });
        registerWindowState<Defbox>("Defbox.curDef", [](const Defbox& d) { return d.curDef; });
        return true;
    }();
    (void)registered;
}

void Defbox::Layout() {
    layOutDialog(*this, {.title = "Definition", .width = 359, .height = 157, .closeBox = true});
}

void Defbox::CreateControls() {
    auto label = [this](const char* name, int l, int t, int w, int h, const char* text) {
        fw::Label* c = &addLabel(*this, name, {l, t, w, h}, text);
        c->onMouseDown = [this](int, int) { return closeOnClick(); };
        return c;
    };
    label("Term", 5, 3, 348, 20, "")->setTextColor(fw::Color::rgb(0, 0, 255));
    label("Def", 5, 35, 348, 93, "Untitled")->setMultiline(true);
    label("StaticText1", 4, 140, 349, 17, "Click definition window to close");
}

void Defbox::OpenEvent() {
    ModGlobal::ButtonInUse.clear();
    placeOverBookWindow(*this, book_);
}

void Defbox::ActivateEvent() {
    showTexts();
}

bool Defbox::MouseDownEvent(int, int) {
    return closeOnClick();
}

void Defbox::showTexts() {
    control<fw::Label>("Def").setText(curDef);
    control<fw::Label>("Term").setText(curTerm);
}

bool Defbox::closeOnClick() {
    Close();
    return false;
}

void closeDefinitionIfOpen() {
    fw::Implicit<Defbox>::closeIfOpen();
}

void showDefinition(const BookWindowView* book, const std::string& term,
                    const std::string& definition) {
    Defbox& box = fw::Implicit<Defbox>::get(book);
    box.curTerm = term;
    box.curDef = definition;
    // Storing the strings changes no label by itself, and a box that is already active need not
    // get another activation, so the texts are pushed here.
    box.showTexts();
    box.Show();
}

} // namespace tools
