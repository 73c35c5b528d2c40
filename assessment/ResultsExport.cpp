/*
 * Turns a test result into a short plain report and a file name, and converts the report to and
 * from its enciphered form. The student's details come from the header of the tracking text, read
 * by field number. exportFileText and readExportFile are a pair and must be given the same key.
 * Both signal failure by an empty optional, and nothing here touches the disk or shows a message.
 */
#include "assessment/ResultsExport.h"

#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

namespace assessment {

namespace {

// Field n (from 1) of the tracking text split at "|"; empty past its end. Field 1 is empty and
// fields 2 to 5 are the header's first name, last name, student ID and class section.
std::string headerField(const std::string& text, int n) {
    return fw::NthField(text, "|", n);
}

} // namespace

std::string exportReport(const ExportedResult& result, const fw::Date& now) {
    const std::string eol = fw::EndOfLine();
    const std::string& t = result.trackingText;
    // For a tracking text starting "|Ann|Lee|12345|", field 2 is "Ann", field 3 "Lee" and field 4
    // "12345". Missing fields leave their label with nothing after it.
    return "Name: " + headerField(t, 2) + " " + headerField(t, 3) + eol +
           "Student ID: " + headerField(t, 4) + eol + "Section: " + headerField(t, 5) + eol +
           "Test: " + result.title + eol + "Date and time: " + now.shortDate() + " " +
           now.shortTime() + eol + "Minutes: " + std::to_string(result.minutesUsed) + eol +
           "Results: " + std::to_string(result.totalCorrect) + " of " +
           std::to_string(result.totalPossible) + " points" + eol + "Score: " + result.percentScore;
}

std::string exportFileName(const ExportedResult& result, const fw::Date& now) {
    const std::string& t = result.trackingText;
    std::string name = headerField(t, 2) + "_" + headerField(t, 3) + "_" + headerField(t, 4) + "_" +
                       result.title + "_" + now.shortDate();
    // Runs over the whole joined name, so a short date such as 3/4/09 becomes 3-4-09. The
    // underscores between the parts are kept.
    for (char& c : name)
        if (c == ' ' || c == '/')
            c = '-';
    return name + ".QVRX";
}

std::optional<std::string> exportFileText(std::string_view report, std::string_view key) {
    fw::CipherResult sealed = fw::EncryptToEnvelope(report, key, 0);
    if (!sealed.ok)
        return std::nullopt;
    return std::move(sealed.data);
}

std::optional<std::string> readExportFile(std::string_view fileText, std::string_view key) {
    // White space around the content, such as a line end added on the way, is removed before
    // decryption because exportFileText writes none.
    fw::CipherResult plain = fw::DecryptEnvelope(fw::Trim(fileText), key, 0);
    if (!plain.ok)
        return std::nullopt;
    return std::move(plain.data);
}

} // namespace assessment
