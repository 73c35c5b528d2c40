// The user configuration file (Pages.ReadOptionalConfigFile and the options window): the options
// the reader saved, applied on top of the book description's settings.

#include "book/UserConfiguration.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"

namespace book {

namespace {

// A "TRUE" or "FALSE" value (any case) sets the flag; any other value leaves it.
void applyFlag(const std::string& value, bool& flag) {
    const std::string upper = upperKey(value);
    if (upper == "TRUE")
        flag = true;
    else if (upper == "FALSE")
        flag = false;
}

// Expects the key already upper-cased, as applyUserConfiguration passes it. A key not listed here
// is ignored, so the book description's rows can run through as well.
void applyConfigurationRow(const std::string& key, const std::string& value) {
    if (key == "CLOSEMODAL")
        applyFlag(value, ModGlobal::CloseModal);
    else if (key == "SHOWTRACKING")
        applyFlag(value, ModGlobal::ShowTrackingDialog);
    else if (key == "SCORENETSUBMIT") {
        // A value that is not an http or https address leaves the present one in force.
        if (isWebAddress(value))
            ModGlobal::ScorenetSubmitURL = value;
    } else if (key == "RUNVIDEOFROMHD")
        applyFlag(value, ModGlobal::RunVideoFromHDFlag);
    else if (key == "PLAYVIDEOEXTERNAL")
        applyFlag(value, ModGlobal::PlayVideoExternal);
}

std::string trueOrFalse(bool on) {
    return on ? "True" : "False";
}

} // namespace

std::optional<fw::FolderItem> userConfigurationFile() {
    auto folder = fw::SpecialFolder::Preferences();
    // An unwriteable Preferences folder gives way to Documents only when that one is writeable;
    // otherwise Preferences stays the answer, so a file already there can still be found.
    if (!folder || !folder->isWriteable()) {
        if (auto documents = fw::SpecialFolder::Documents(); documents && documents->isWriteable())
            folder = documents;
    }
    if (!folder)
        return std::nullopt;
    return folder->child(ModGlobal::ConfigFile);
}

namespace {

void appendConfigurationRows(std::string_view bytes, TableCells& table) {
    std::vector<std::string_view> fields;
    // The fields are views into `line`, so they are stored as a row before the next line is taken.
    for (const auto& line : linesOf(std::string(bytes), fw::Encoding::UTF8OrMacRoman)) {
        cutLineFields(line, "|", fields);
        appendFieldTextsRow(table, fields);
    }
}

} // namespace

bool readUserConfiguration(const std::optional<fw::FolderItem>& file, TableCells& table) {
    const auto bytes = fileBytes(file);
    if (!bytes)
        return false;
    appendConfigurationRows(*bytes, table);
    return true;
}

void applyUserConfiguration(const TableCells& table) {
    // Rows apply from the top, so the last valid one for a key wins: "CloseModal|True" followed by
    // "CloseModal|False" leaves the flag off. A row without a second field reads as an empty value
    // and changes nothing.
    for (int row = 0; row < table.ListCount(); ++row)
        applyConfigurationRow(upperKey(table.Cell(row, 0)), table.Cell(row, 1));
}

// The two video options are written in either state, the others only when they depart from a fixed
// value or the original address. Leaving a row out means that reading the file back does not touch
// that setting.
std::string userConfigurationText() {
    const std::string eol = fw::EndOfLine();
    std::string text = "RunVideoFromHD|" + trueOrFalse(ModGlobal::RunVideoFromHDFlag) + eol;
    text += "PlayVideoExternal|" + trueOrFalse(ModGlobal::PlayVideoExternal) + eol;
    if (!ModGlobal::CloseModal)
        text += "CloseModal|False" + eol;
    if (!ModGlobal::ShowTrackingDialog)
        text += "ShowTracking|False" + eol;
    if (!fw::EqualsNoCase(ModGlobal::ScorenetSubmitURL, ModGlobal::ScorenetSubmitURLOriginal))
        text += "SCORENETSUBMIT|" + ModGlobal::ScorenetSubmitURL + eol;
    return text + eol;
}

bool writeUserConfiguration(const fw::FolderItem& file) {
    return fw::writeTextFile(file.absolutePath(), userConfigurationText(), fw::Encoding::UTF8);
}

bool deleteUserConfiguration(const fw::FolderItem& file) {
    if (!file.exists())
        return true;
    // Looks again after removing, so true means that the file is really gone.
    return file.remove() && !file.exists();
}

void applyConfiguration(BookReading& pages, std::string_view bytes) {
    // The new rows go in behind those already in lbDat and remain there afterwards.
    appendConfigurationRows(bytes, pages.lbDat);
    // The description's rows are examined too; the configuration's rows come later and decide.
    applyUserConfiguration(pages.lbDat);
}

void ReadOptionalConfigFile(BookReading& pages) {
    // When no bytes can be had, nothing is applied, not even the rows already in lbDat.
    if (const auto bytes = fileBytes(userConfigurationFile()))
        applyConfiguration(pages, *bytes);
}

} // namespace book
