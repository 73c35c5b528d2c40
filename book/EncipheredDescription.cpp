/*
 * Derives the passwords of the two enciphered forms, deciphers a file and cuts its plain text into
 * rows of fields. The plain text from readEncipheredFile is what rowsAtEveryLineEnd splits, and
 * each line goes through cutDescriptionFields, which both row forms share.
 */
#include "book/EncipheredDescription.h"

#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "book/TableCells.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

namespace book {

std::string descriptionPassword(std::string_view titleFolder) {
    return fw::Uppercase(titleFolder) + DescriptionPasswordText;
}

std::string projectPassword(std::string_view projectFileName) {
    return std::string(projectFileName) + ProjectPasswordText;
}

void cutDescriptionFields(std::string_view line, std::vector<std::string_view>& fields) {
    cutLineFields(line, "|", fields);
    for (std::string_view& field : fields) {
        // The cast matters where char is signed: a UTF-8 byte of 0x80 or more would be negative,
        // count as below 0x20 and be cut off. One character at most goes.
        if (!field.empty() && static_cast<unsigned char>(field.front()) < 0x20)
            field.remove_prefix(1);
    }
}

DescriptionRow descriptionRowOf(std::string_view line) {
    std::vector<std::string_view> fields;
    cutDescriptionFields(line, fields);
    return DescriptionRow(fields.begin(), fields.end());
}

std::vector<DescriptionRow> rowsAtEveryLineEnd(std::string_view plainText) {
    std::vector<DescriptionRow> rows;
    // "A|B" with a line end after it gives two rows, the second from an empty line.
    forEachLine(plainText, FinalLineEnd::StartsEmptyLine,
                [&](std::string_view line) { rows.push_back(descriptionRowOf(line)); });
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
