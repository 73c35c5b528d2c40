#include "book/ReaderText.h"

#include "framework/Strings.h"

#include <algorithm>
#include <limits>

namespace book {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

std::string normaliseLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            result += lineEnd;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

std::int32_t numberInCell(std::string_view cell) {
    const int64_t value = fw::ValInt(cell);
    return std::int32_t(std::clamp<int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
}

bool switchOn(std::string_view cell) {
    return fw::EqualsNoCase(cell, "TRUE");
}

std::string upperKey(std::string_view key) {
    return fw::Uppercase(key);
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
