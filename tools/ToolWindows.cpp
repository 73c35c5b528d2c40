#include "tools/ToolWindows.h"

#include "framework/Services.h"

namespace tools {

// Not built yet: the glossary, search, options and About windows open nothing, so each "closes"
// at once.
void showGlossary() {}
void showSearch() {}
void showOptions() {}
void showAbout() {}

// Until the pop-up window is built, a message box with the term as its title.
void showDefinition(const std::string& term, const std::string& definition) {
    fw::MsgBox(definition, 0, term);
}

} // namespace tools
