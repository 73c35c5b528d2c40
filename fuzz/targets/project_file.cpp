// The author's project file in plain text: its options and chapters read, the hot-link list's
// rewrite applied to it, and the number fields bounded. The first byte picks the edit (the check
// box, the front-matter count in force, which chapters are enabled); the rest is the text, then,
// after bytes 0x00, the last page, the front-matter count and the default page as typed.

#include "authoring/ProjectFile.h"
#include "framework/text/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cmath>

namespace {

authoring::ProjectEdit editOf(unsigned flags, const authoring::ProjectFields& fields) {
    authoring::ProjectEdit edit;
    edit.allowBookMarks = (flags & 1u) != 0;
    edit.frontMatter = fields.frontMatter;
    edit.defaultPage = fields.defaultPage;
    const double lastPage = fw::Val(fields.lastPage);
    edit.lastPage =
        std::isfinite(lastPage) ? static_cast<std::int32_t>(std::clamp(lastPage, -1e6, 1e6)) : 0;
    edit.fmPages = static_cast<std::int32_t>((flags >> 1) & 7u);
    for (int r = 0; r < authoring::kProjectChapters; ++r) {
        authoring::ChapterRow row;
        row.enabled = ((flags >> (r % 5 + 2)) & 1u) != 0;
        row.firstPage = std::to_string(r * 7 - 3);
        // A title with separators and line ends, which must not add fields or lines.
        row.title = r == 0 ? " Winds|and\r\nfronts " : "Chapter " + std::to_string(r + 1);
        edit.chapters.push_back(row);
    }
    return edit;
}

bool holds(const authoring::ProjectFields& fields) {
    const double lastPage = fw::Val(fields.lastPage);
    const double frontMatter = fw::Val(fields.frontMatter);
    const double slack = 1e-6 * (1 + std::fabs(lastPage) + std::fabs(frontMatter));
    return frontMatter <= lastPage + slack &&
           fw::Val(fields.defaultPage) + frontMatter <= lastPage + slack;
}

} // namespace

FUZZ_TARGET(project_file) {
    const unsigned flags = fuzz::firstByte(input);
    const auto parts = fuzz::cutInput(fuzz::afterFirstByte(input), '\0', 4);
    const std::string_view text = parts[0];
    // The fields are typed into short boxes.
    const auto typed = [](std::string_view part) { return std::string(part.substr(0, 16)); };
    const authoring::ProjectFields fields{typed(parts[1]), typed(parts[2]), typed(parts[3])};
    const authoring::ProjectEdit edit = editOf(flags, fields);

    authoring::ProjectValues values;
    authoring::RewrittenProject rewritten;
    fuzz::withBoundedAllocations(input.size() * 4 + 4096, [&] {
        values = authoring::readProjectText(text);
        rewritten = authoring::rewriteProjectText(text, edit);
    });
    if (values.openToPage)
        FUZZ_CHECK(*values.openToPage >= 1);
    FUZZ_CHECK(values.rows.size() <= text.size() + 1);
    // Each line grows by the values written into it at most; new chapter lines are few.
    FUZZ_CHECK(rewritten.text.size() <= text.size() * 8 + 4096);
    // The rewrite reaches its result at once: applied again, it changes nothing.
    const authoring::RewrittenProject again = authoring::rewriteProjectText(rewritten.text, edit);
    FUZZ_CHECK(again.text == rewritten.text);
    FUZZ_CHECK(again.fmPages == rewritten.fmPages);
    // The rewritten text still reads as a project.
    const authoring::ProjectValues reread = authoring::readProjectText(rewritten.text);
    FUZZ_CHECK(reread.rows.size() <= rewritten.text.size() + 1);

    const authoring::ProjectFields bounded = authoring::boundedProjectFields(fields);
    if (std::isfinite(fw::Val(fields.lastPage)) && std::isfinite(fw::Val(fields.frontMatter)))
        FUZZ_CHECK(holds(bounded));
}
