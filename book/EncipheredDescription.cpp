#include "book/EncipheredDescription.h"

#include "framework/Strings.h"

namespace book {

std::string descriptionPassword(std::string_view titleFolder) {
    return fw::Uppercase(titleFolder) + DescriptionPasswordText;
}

std::string projectPassword(std::string_view projectFileName) {
    return std::string(projectFileName) + ProjectPasswordText;
}

std::vector<DescriptionRow> splitEncipheredRows(std::string_view plainText) {
    std::vector<DescriptionRow> rows;
    const auto cleanField = [](std::string_view field) {
        if (!field.empty() && static_cast<unsigned char>(field.front()) < 0x20)
            field.remove_prefix(1);
        return std::string(field);
    };
    size_t lineStart = 0;
    while (true) {
        const size_t lineEnd = plainText.find('\r', lineStart);
        const std::string_view line =
            plainText.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                          : lineEnd - lineStart);
        DescriptionRow row;
        size_t fieldStart = 0;
        while (true) {
            const size_t bar = line.find('|', fieldStart);
            row.push_back(cleanField(line.substr(fieldStart, bar == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : bar - fieldStart)));
            if (bar == std::string_view::npos)
                break;
            fieldStart = bar + 1;
        }
        rows.push_back(std::move(row));
        if (lineEnd == std::string_view::npos)
            break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

} // namespace book
