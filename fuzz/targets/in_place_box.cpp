// An in-place box file's bytes as the hot-spot actions read them: its first line as one box, and
// every line as a row of the working table. A box read back is written again by the one writer's
// line and must read back the same.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "media/InPlaceBoxFile.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<media::InPlaceKind> kindOf(const std::string& kind) {
    if (kind == "IPV")
        return media::InPlaceKind::Video;
    if (kind == "IPS")
        return media::InPlaceKind::Show;
    if (kind == "IPW")
        return media::InPlaceKind::Web;
    return std::nullopt;
}

} // namespace

FUZZ_TARGET(in_place_box) {
    fuzz::freshProgram();
    std::optional<media::InPlaceBox> box;
    std::optional<std::vector<media::InPlaceBoxRow>> rows;
    fuzz::withBoundedAllocations(input.size(), [&] {
        box = media::inPlaceBoxOfText(input);
        rows = media::inPlaceBoxRowsOfText(input);
    });
    FUZZ_CHECK(rows && !rows->empty());
    const std::size_t lineEnds = static_cast<std::size_t>(
        std::count_if(input.begin(), input.end(), [](char c) { return c == '\r' || c == '\n'; }));
    FUZZ_CHECK(rows->size() <= lineEnds + 1);
    for (const auto& row : *rows) {
        FUZZ_CHECK(row.size() == 6);
        for (const std::string& field : row)
            FUZZ_CHECK(field.find_first_of("|\r\n") == std::string::npos);
    }
    if (!box)
        return;
    // The box and the first row are one reading of the first line.
    FUZZ_CHECK(box->kind == rows->front()[0] && box->target == rows->front()[5]);
    FUZZ_CHECK(box->box == media::inPlaceBoxOf(rows->front()));
    const auto kind = kindOf(box->kind);
    if (!kind)
        return;
    const auto reread =
        media::inPlaceBoxOfText(media::inPlaceBoxLine(*kind, box->box, box->target));
    FUZZ_CHECK(reread && reread->kind == box->kind && reread->box == box->box &&
               reread->target == box->target);
}
