/*
 * Names a page's hot-link file and takes one record line apart: recordCells cuts it at the bars,
 * and recordKind and answerGroupOf classify the type found in its first cell.
 */
#include "book/HotLinkRecords.h"

#include "framework/text/Strings.h"

namespace book {

std::string hotLinkFileName(int page) {
    return "page" + fw::Str(page) + ".dat";
}

RecordCells recordCells(std::string_view line) {
    RecordCells cells;
    std::size_t start = 0;
    for (std::string& cell : cells) {
        // A start past the end marks a line used up, so the remaining cells stay empty. A line
        // ending in a bar leaves start equal to the size instead, which still gives one empty
        // cell: "HOT|1|2|3|4|x|" fills six cells and ends there.
        if (start > line.size())
            break;
        const std::size_t bar = line.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? line.size() : bar;
        cell = std::string(line.substr(start, end - start));
        start = bar == std::string_view::npos ? line.size() + 1 : bar + 1;
    }
    return cells;
}

RecordKind recordKind(std::string_view type) {
    static constexpr std::pair<std::string_view, RecordKind> kKinds[] = {
        {"ISU", RecordKind::Survey},      {"SAV", RecordKind::Save},
        {"TXT", RecordKind::AnswerA},     {"TXTB", RecordKind::AnswerB},
        {"TXTC", RecordKind::AnswerC},    {"CHK", RecordKind::CheckA},
        {"CHKB", RecordKind::CheckB},     {"CHKC", RecordKind::CheckC},
        {"HOT", RecordKind::HotSpot},     {"KEY", RecordKind::KeyTerms},
        {"IPVB", RecordKind::InPlaceBox},
    };
    for (const auto& [code, kind] : kKinds) {
        // Whole codes are compared, so "TXTB" cannot match "TXT" and the order of the table is
        // free.
        if (fw::EqualsNoCase(type, code))
            return kind;
    }
    return RecordKind::Other;
}

std::optional<AnswerGroup> answerGroupOf(std::string_view type) {
    switch (recordKind(type)) {
    case RecordKind::AnswerA:
        return AnswerGroup::A;
    case RecordKind::AnswerB:
        return AnswerGroup::B;
    case RecordKind::AnswerC:
        return AnswerGroup::C;
    default:
        return std::nullopt;
    }
}

} // namespace book
