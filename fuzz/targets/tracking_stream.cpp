// The tracking file's plain text read as header and records, and what is made from it: the report
// page and the CSV export.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "tracking/TrackingCsv.h"
#include "tracking/TrackingReport.h"
#include "tracking/TrackingText.h"

#include <algorithm>
#include <cctype>

namespace {

size_t countOf(const std::vector<std::string>& lines, char c) {
    size_t count = 0;
    for (const std::string& line : lines)
        count += size_t(std::count(line.begin(), line.end(), c));
    return count;
}

// The same record with every field that holds text made one plain letter: the report's markup
// without any of the data.
tracking::TrackingRecord markupOnly(const tracking::TrackingRecord& r) {
    const auto plain = [](const std::string& field) {
        return std::string(field.empty() ? 0 : 1, 'x');
    };
    return {plain(r.title),   plain(r.date),     plain(r.time),
            plain(r.correct), plain(r.possible), plain(r.score)};
}

bool isDigest(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
           });
}

} // namespace

FUZZ_TARGET(tracking_stream) {
    tracking::TrackingStream stream;
    fuzz::withBoundedAllocations(input.size(),
                                 [&] { stream = tracking::readTrackingStream(input); });
    // Six fields a group, each but the first after a "|" of the input; a text of fewer fields
    // than a header has no group.
    const size_t bars = size_t(std::count(input.begin(), input.end(), '|'));
    FUZZ_CHECK(stream.groups.size() <= bars / 6 + 1);
    for (const auto& g : stream.groups)
        for (const std::string* field :
             {&g.title, &g.date, &g.time, &g.correct, &g.possible, &g.score})
            FUZZ_CHECK(field->find('|') == std::string::npos);

    // The report: one row per listed result with a title, every value escaped, so the page holds
    // exactly the markup of the same page made of plain letters.
    tracking::ReportPage page;
    page.header = stream.header;
    page.results = tracking::reportResults(stream);
    page.bookTitle = std::string(input.substr(0, 40));
    page.trackingPath = "/home/ada/QVR-W1.tk3";
    page.longDate = "Thursday, 17 December 2026";
    page.longTime = "5:04 AM";
    fuzz::freshProgram();
    page.labels = tracking::reportLabels();
    const auto lines = tracking::reportPageLines(page);
    tracking::ReportPage markup = page;
    markup.header = {"x", "x", "x", "x"};
    markup.bookTitle.assign(page.bookTitle.empty() ? 0 : 1, 'x');
    for (auto& result : markup.results)
        result.record = markupOnly(result.record);
    const auto markupLines = tracking::reportPageLines(markup);
    const auto titled = std::count_if(page.results.begin(), page.results.end(),
                                      [](const auto& r) { return !r.record.title.empty(); });
    FUZZ_CHECK(lines.size() == size_t(titled) + 21 && lines.size() == markupLines.size());
    for (const char special : {'<', '>', '"'})
        FUZZ_CHECK(countOf(lines, special) == countOf(markupLines, special));

    // The export: its first line names the columns and ends with the rows' digest.
    const auto records = tracking::exportRecords(stream);
    FUZZ_CHECK(records.size() <= page.results.size());
    if (records.empty())
        return;
    const std::string csv = tracking::trackingCsvText(stream.header, records);
    const std::string heading =
        "Section,Student ID,Lastname,Firstname,Title,Date,Time,Possible,Correct,Score,MD5:";
    FUZZ_CHECK(csv.starts_with(heading));
    FUZZ_CHECK(isDigest(std::string_view(csv).substr(heading.size(), 32)));
}
