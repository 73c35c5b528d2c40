// Pages.ReadOptionalConfigFile: the options the reader saved in the options window, applied on
// top of the book description's settings.

#include "app/ModGlobal.h"
#include "book/BookDescription.h"
#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/StandardFolders.h"

namespace book {

namespace {

// The per-user folder: Preferences, or Documents when Preferences cannot be written and
// Documents can. Both are probed here, so the choice is right before the start-up's own probe.
std::optional<fw::FolderItem> perUserFolder() {
    auto preferences = fw::SpecialFolder::Preferences();
    if (preferences && preferences->isWriteable())
        return preferences;
    auto documents = fw::SpecialFolder::Documents();
    if (documents && documents->isWriteable())
        return documents;
    return preferences;
}

// A "TRUE" or "FALSE" value (any case) sets the flag; any other value leaves it.
void applyFlag(const std::string& value, bool& flag) {
    const std::string upper = upperKey(value);
    if (upper == "TRUE")
        flag = true;
    else if (upper == "FALSE")
        flag = false;
}

void applyConfigurationRow(const std::string& key, const std::string& value) {
    if (key == "CLOSEMODAL")
        applyFlag(value, ModGlobal::CloseModal);
    else if (key == "SHOWTRACKING")
        applyFlag(value, ModGlobal::ShowTrackingDialog);
    else if (key == "SCORENETSUBMIT")
        ModGlobal::ScorenetSubmitURL = value;
    else if (key == "RUNVIDEOFROMHD")
        applyFlag(value, ModGlobal::RunVideoFromHDFlag);
    else if (key == "PLAYVIDEOEXTERNAL")
        applyFlag(value, ModGlobal::PlayVideoExternal);
}

} // namespace

void applyConfiguration(BookReading& pages, std::string_view bytes) {
    for (const auto& line : linesOf(std::string(bytes), fw::Encoding::UTF8OrMacRoman))
        appendFieldsRow(pages.lbDat, lineFields(line, "|"));
    // The description's rows are examined too; the configuration's rows come later and decide.
    for (int row = 0; row < pages.lbDat.ListCount(); ++row)
        applyConfigurationRow(upperKey(pages.lbDat.Cell(row, 0)), pages.lbDat.Cell(row, 1));
}

void ReadOptionalConfigFile(BookReading& pages) {
    const auto folder = perUserFolder();
    if (!folder)
        return;
    if (const auto bytes = fileBytes(folder->child(ModGlobal::ConfigFile)))
        applyConfiguration(pages, *bytes);
}

} // namespace book
