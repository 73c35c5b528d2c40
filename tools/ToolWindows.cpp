/*
 * Gets each window from fw::Implicit for the given book window and runs it modally; the search
 * window is first asked whether it found anything.
 */
#include "tools/ToolWindows.h"

#include "app/ModGlobal.h"
#include "framework/ui/Implicit.h"
#include "tools/AboutWindow.h"
#include "tools/GlossaryWindow.h"
#include "tools/OptionsWindow.h"
#include "tools/SearchWindow.h"

namespace tools {

void showGlossary(BookWindowView* book) {
    fw::Implicit<Glossary>::get(book).ShowModal();
}

void showSearch(const BookWindowView* book) {
    // The test below depends on the window's OpenEvent having run by now, since that is what fills
    // the list.
    Search& search = fw::Implicit<Search>::get(book);
    // Nothing to list: the window closes before it shows.
    if (search.empty()) {
        search.Close();
        ModGlobal::CleanPause();
        return;
    }
    search.ShowModal();
}

void showOptions(const BookWindowView* book) {
    fw::Implicit<wOptions>::get(book).ShowModal();
}

void showAbout(const BookWindowView* book) {
    fw::Implicit<About>::get(book).ShowModal();
}

} // namespace tools
