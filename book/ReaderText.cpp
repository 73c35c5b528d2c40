/*
 * Cuts and normalises text for the book-file readers and turns cells into numbers, switches and
 * comparison keys. Both line functions rest on LineEndFinder, so they agree on what ends a line.
 * The others are stateless helpers over the given text.
 */
#include "book/ReaderText.h"

#include "framework/text/Strings.h"

#include <algorithm>
#include <limits>

namespace book {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    forEachLine(text, FinalLineEnd::EndsLastLine,
                [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string normaliseLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string result;
    result.reserve(text.size());
    LineEndFinder lineEnds(text);
    std::size_t from = 0;
    // In "a\r\nb" the end at 1 has length 2, so copying resumes at 3 and the pair yields one
    // `lineEnd`, not two.
    for (std::size_t at = lineEnds.next(from); at != std::string_view::npos;
         at = lineEnds.next(from)) {
        result.append(text.substr(from, at - from));
        result.append(lineEnd);
        from = at + lineEnds.lengthAt(at);
    }
    result.append(text.substr(from));
    return result;
}

std::int32_t numberInCell(std::string_view cell) {
    const int64_t value = fw::ValInt(cell);
    // Clamped before the narrowing cast: 3000000000 gives 2147483647 instead of wrapping to a
    // negative number.
    return std::int32_t(std::clamp<int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
}

bool switchOn(std::string_view cell) {
    return fw::EqualsNoCase(cell, "TRUE");
}

std::string upperKey(std::string_view key) {
    return fw::Uppercase(key);
}

std::string upperKey(std::string_view key, std::size_t longestKey) {
    // With `longestKey` 10, a key of 41 bytes holds at least 11 characters and is refused; 11 to
    // 40 bytes go on to the ASCII test.
    if (key.size() > 4 * longestKey)
        return {};
    // ASCII upper-cases byte for byte.
    if (key.size() > longestKey && std::all_of(key.begin(), key.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        }))
        return {};
    return upperKey(key);
}

bool isWebAddress(std::string_view text) {
    return fw::StartsWithNoCase(text, "http://") || fw::StartsWithNoCase(text, "https://");
}

std::string withoutCharacters(std::string_view text, std::string_view drop) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (drop.find(c) == std::string_view::npos)
            kept += c;
    }
    return kept;
}

} // namespace book
