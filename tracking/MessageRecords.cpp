/*
 * Turns plain values into the texts of the two notices and judges the service's reply; nothing
 * here sends anything. A question's stamp and page come from sendStamp and messagePage and go into
 * messageRecord, while an answer's student ID must pass through encipheredStudentID before
 * answerRecord takes it.
 */
#include "tracking/MessageRecords.h"

#include "framework/plugins/Base64.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

namespace tracking {

namespace {

constexpr int kBase64Columns = 76;

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

} // namespace

std::string sendStamp(const fw::Date& moment) {
    return twoDigits(moment.month()) + "/" + twoDigits(moment.day()) + "/" +
           std::to_string(moment.year()) + ", " + twoDigits(moment.hour()) + ":" +
           twoDigits(moment.minute());
}

std::string messagePage(int curPage, int fmPages) {
    // With 12 front pages, page 14 prints as "2", while page 12 gives 0 and so "FM".
    const int printed = curPage - fmPages;
    return printed > 0 ? std::to_string(printed) : "FM";
}

std::string messageRecord(std::string_view titleID, std::string_view page, std::string_view section,
                          std::string_view stamp, std::string_view text) {
    std::string record;
    for (const std::string_view part : {titleID, page, section, stamp})
        record += std::string(part) + ", ";
    for (const char c : text)
        record += c == '|' ? ']' : c;
    return record;
}

std::optional<std::string> encipheredStudentID(std::string_view studentID,
                                               std::string_view instructorID) {
    const fw::CipherResult block = fw::Encrypt(studentID, instructorID, 0);
    // A failed cipher gives no value rather than an empty text, so the caller can tell it apart
    // from a result.
    if (!block.ok)
        return std::nullopt;
    return fw::EncodeBase64(block.data, kBase64Columns);
}

std::string answerRecord(std::string_view section, std::string_view questionNumber,
                         std::string_view titleID, std::string_view encipheredID,
                         std::string_view answer) {
    std::string record = "|";
    // An empty field still leaves its closing bar, so the fields after it keep their places.
    for (const std::string_view field : {section, questionNumber, titleID, encipheredID, answer})
        record += std::string(field) + "|";
    return record;
}

bool messageDelivered(std::string_view reply) {
    return fw::InStr(reply, "Message: Sent") > 0;
}

} // namespace tracking
