/*
 * Turns an instructor's annotation text into a table of links indexed by internal page, plus one
 * syllabus link. readAnnotationFile decides from the tracking state and the saved instructor ID
 * whether there is a file to read; applyAnnotationText walks its lines and passes each REF in the
 * open book's section to applyRef. The parse fills local copies, which replace
 * ModGlobal::Annotations and the caller's syllabus only once the text has been accepted.
 */
#include "book/Annotations.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/ReaderText.h"
#include "book/UserFolders.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"

namespace book {

namespace {

// Files one link under its internal page: with fmPages 10, the value "5 addr" goes to entry 15. A
// value without a space is dropped silently, and a later REF for the same page overwrites an
// earlier one.
void applyRef(const std::string& value, std::int32_t fmPages, std::int32_t lastPage,
              AnnotationState& state) {
    const auto blank = value.find(' ');
    if (blank == std::string::npos)
        return;
    const std::int32_t page = numberInCell(value.substr(0, blank));
    std::string rest = value.substr(blank + 1);
    if (const auto next = rest.find(' '); next != std::string::npos)
        rest = rest.substr(0, next);
    // The sum is taken in 64 bits so that a huge page number cannot overflow it. A negative
    // lastPage counts as 0, which leaves only entry 0 open.
    const std::int64_t index = static_cast<std::int64_t>(fmPages) + page;
    if (index < 0 || index > std::max<std::int64_t>(lastPage, 0))
        return;
    // The table reaches the highest page with an annotation, not the book's last page.
    if (static_cast<std::size_t>(index) >= state.annotations.size())
        state.annotations.resize(static_cast<std::size_t>(index) + 1);
    state.annotations[static_cast<size_t>(index)] = fw::Trim(rest);
}

} // namespace

bool applyAnnotationText(const std::string& text, const std::string& bookTitle,
                         std::int32_t fmPages, std::int32_t lastPage, AnnotationState& state) {
    std::string body = fw::Trim(text);
    if (body.empty() || body.front() == '<')
        return false;
    if (body.back() == '|')
        body.pop_back();
    state.annotations.clear();

    std::string section;
    for (const std::string& line : splitLines(body)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = fw::Trim(line.substr(0, eq));
        // The value is the text between the first and the second equals sign: "KEY=a=b" gives "a".
        std::string value = line.substr(eq + 1);
        if (const auto next = value.find('='); next != std::string::npos)
            value = value.substr(0, next);
        value = fw::Trim(value);
        if (fw::EqualsNoCase(key, "BOOKTITLE")) {
            section = value;
        } else if (fw::EqualsNoCase(key, "SYLLABUS")) {
            state.syllabus = value;
            // An empty SYLLABUS line empties the link but does not take back a flag set by an
            // earlier line.
            if (!value.empty())
                state.syllabusItemVisible = true;
        } else if (fw::EqualsNoCase(key, "REF")) {
            if (fw::EqualsNoCase(section, bookTitle))
                applyRef(value, fmPages, lastPage, state);
        }
    }
    return true;
}

void readAnnotationFile(std::int32_t fmPages, std::int32_t lastPage, std::string& syllabus) {
    if (!ModGlobal::trackingOn()) {
        ModGlobal::Annotations.clear();
        syllabus.clear();
        if (fw::MenuItem* item = MyMenu::mnuWeb(1))
            item->setVisible(false);
        return;
    }
    // From here on what is not read keeps what it held: the syllabus item is shown by a syllabus
    // link and hidden by nothing.
    ModGlobal::InstructorID = ModGlobal::ReadSavedInstructorID().value_or("");
    // The ID becomes part of a file name, so it must be a plain one. ModGlobal::InstructorID keeps
    // the new value even when the reading ends here.
    if (ModGlobal::InstructorID.empty() || !fw::isPlainName(ModGlobal::InstructorID + ".ann"))
        return;
    const auto folder = ModGlobal::perUserFolder();
    const auto file = folder ? folder->child(ModGlobal::InstructorID + ".ann") : std::nullopt;
    if (!file || !file->exists())
        return;
    std::vector<std::string> table;
    // Starts from the present link, so a file without a SYLLABUS line leaves it unchanged.
    std::string newSyllabus = syllabus;
    AnnotationState state{table, newSyllabus};
    if (!applyAnnotationText(readWholeText(file), ModGlobal::BookTitle, fmPages, lastPage, state))
        return;
    ModGlobal::Annotations = std::move(table);
    syllabus = newSyllabus;
    if (state.syllabusItemVisible) {
        if (fw::MenuItem* item = MyMenu::mnuWeb(1))
            item->setVisible(true);
    }
}

} // namespace book
