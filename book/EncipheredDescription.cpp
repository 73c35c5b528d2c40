#include "book/EncipheredDescription.h"

#include "book/BookFolders.h"
#include "book/TableCells.h"
#include "framework/PasswordCipher.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"

namespace book {

std::string descriptionPassword(std::string_view titleFolder) {
    return fw::Uppercase(titleFolder) + DescriptionPasswordText;
}

std::string projectPassword(std::string_view projectFileName) {
    return std::string(projectFileName) + ProjectPasswordText;
}

std::vector<DescriptionRow> splitEncipheredRows(std::string_view plainText) {
    std::vector<std::string> lines = fw::Split(plainText, "\r");
    if (lines.empty())
        lines.emplace_back();
    std::vector<DescriptionRow> rows;
    for (const std::string& line : lines) {
        DescriptionRow row = lineFields(line, "|");
        for (std::string& field : row) {
            if (!field.empty() && static_cast<unsigned char>(field.front()) < 0x20)
                field.erase(0, 1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<EncipheredText> readEncipheredFile(const fw::FolderItem& file,
                                                 std::string_view password) {
    EncipheredText text;
    if (!isFile(file) || !fw::readTextFile(file.absolutePath(), fw::Encoding::UTF8, text.envelope))
        return std::nullopt;
    fw::CipherResult plain = fw::DecryptEnvelope(text.envelope, password);
    if (!plain.ok)
        return std::nullopt;
    text.plain = std::move(plain.data);
    return text;
}

} // namespace book
