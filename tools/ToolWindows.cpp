#include "tools/ToolWindows.h"

#include "app/ModGlobal.h"
#include "framework/ui/Implicit.h"
#include "tools/AboutWindow.h"
#include "tools/GlossaryWindow.h"
#include "tools/OptionsWindow.h"
#include "tools/SearchWindow.h"

namespace tools {

void showGlossary() {
    fw::Implicit<Glossary>::get().ShowModal();
}

void showSearch() {
    Search& search = fw::Implicit<Search>::get();
    // Nothing to list: the window closes before it shows.
    if (search.empty()) {
        search.Close();
        ModGlobal::CleanPause();
        return;
    }
    search.ShowModal();
}

void showOptions() {
    fw::Implicit<wOptions>::get().ShowModal();
}

void showAbout() {
    fw::Implicit<About>::get().ShowModal();
}

} // namespace tools
