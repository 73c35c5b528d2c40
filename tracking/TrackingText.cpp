/*
 * Builds, checks and splits the "|"-separated text of a tracking file, then picks the results to
 * list. recordText and newTrackingHeader replace "|" inside fields, and the checks and
 * readTrackingStream rely on that, as they only count bars or split at them. reportResults and
 * exportRecords take the split stream and share isListedResult as their filter.
 */
#include "tracking/TrackingText.h"

#include "framework/text/Strings.h"

#include <algorithm>

namespace tracking {

namespace {

constexpr int kHeaderFields = 4;
constexpr int kRecordFields = 6;
constexpr int kHeaderFieldLimit = 20;

// A field as the stream can hold it.
std::string storable(std::string_view field) {
    std::string out(field);
    // Going byte by byte leaves UTF-8 text intact, as these ASCII values never occur inside a
    // multi-byte character.
    for (char& c : out) {
        if (c == '|')
            c = '-';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

// The first `count` characters (not bytes) of a UTF-8 text.
std::string firstCharacters(std::string_view text, int count) {
    return fw::Len(text) > count ? fw::Left(text, count) : std::string(text);
}

} // namespace

std::string recordText(const TrackingRecord& record) {
    std::string text;
    for (const std::string* field : {&record.title, &record.date, &record.time, &record.correct,
                                     &record.possible, &record.score})
        text += storable(*field) + "|";
    return text;
}

std::string newTrackingHeader(std::string_view firstName, std::string_view lastName,
                              std::string_view studentID, std::string_view classSection) {
    std::string header = "|";
    for (std::string_view field : {firstName, lastName, studentID, classSection})
        header += firstCharacters(fw::ReplaceAll(field, "|", "-"), kHeaderFieldLimit) + "|";
    return header;
}

bool hasTrackingHeader(std::string_view text) {
    if (text.empty() || text.front() != '|')
        return false;
    int bars = 0;
    for (const char c : text) {
        if (c == '|' && ++bars == kHeaderFields + 1)
            return true;
    }
    return false;
}

bool readsWhole(std::string_view text) {
    if (text.empty() || text.front() != '|' || text.back() != '|')
        return false;
    const auto bars = std::count(text.begin(), text.end(), '|');
    // Two whole records give 17 bars, and (17 - 4 - 1) % 6 is 0. A lone "|" gets past the test
    // above but fails here with 1 bar.
    return bars > kHeaderFields && (bars - kHeaderFields - 1) % kRecordFields == 0;
}

TrackingStream readTrackingStream(std::string_view text) {
    // Only one bar goes from each end, so empty outer fields still count. A lone "|" is used up
    // here, hence the second empty test below.
    if (!text.empty() && text.back() == '|')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '|')
        text.remove_prefix(1);
    const std::vector<std::string> fields = fw::Split(text, "|");
    const auto field = [&fields](size_t n) -> std::string {
        return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
    };
    TrackingStream stream;
    stream.header = {field(1), field(2), field(3), field(4)};
    // k is the number of the field before the group: with 10 fields, k = 4 reads fields 5 to 10
    // and k = 10 an all-empty group.
    for (size_t k = kHeaderFields; k <= fields.size(); k += kRecordFields)
        stream.groups.push_back(
            {field(k + 1), field(k + 2), field(k + 3), field(k + 4), field(k + 5), field(k + 6)});
    return stream;
}

bool isSurveyRecord(const TrackingRecord& record) {
    return fw::InStr(record.title, "ISSUE") > 0;
}

bool isListedResult(const TrackingRecord& group, const TrackingHeader& header) {
    if (isSurveyRecord(group))
        return false;
    return !fw::EqualsNoCase(fw::Trim(group.date), fw::Trim(header.classSection));
}

std::vector<NumberedResult> reportResults(const TrackingStream& stream) {
    std::vector<NumberedResult> results;
    for (const TrackingRecord& group : stream.groups) {
        // The number comes from the list's size, so groups left out leave no gap.
        if (isListedResult(group, stream.header))
            results.push_back({static_cast<int>(results.size()) + 1, group});
    }
    return results;
}

std::vector<TrackingRecord> exportRecords(const TrackingStream& stream) {
    std::vector<TrackingRecord> records;
    // Written as i + 1 because size() - 1 would wrap around for a stream without groups.
    for (size_t i = 0; i + 1 < stream.groups.size(); ++i) {
        if (isListedResult(stream.groups[i], stream.header))
            records.push_back(stream.groups[i]);
    }
    return records;
}

} // namespace tracking
