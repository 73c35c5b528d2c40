#include "book/UserFolders.h"

#include "app/ModGlobal.h"
#include "book/ReaderText.h"
#include "framework/Application.h"
#include "framework/Services.h"
#include "framework/StandardFolders.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"

namespace book {

namespace {

std::string folderLine(const std::optional<fw::FolderItem>& folder) {
    return "Folder: " + (folder ? folder->absolutePath() : std::string("(none)")) + fw::EndOfLine();
}

bool writeable(const std::optional<fw::FolderItem>& folder) {
    return folder && folder->isWriteable();
}

bool readable(const std::optional<fw::FolderItem>& folder) {
    return folder && folder->isReadable();
}

std::optional<fw::FolderItem> perUserFile(const std::string& suffix) {
    if (ModGlobal::TitleID.empty())
        return std::nullopt;
    const auto folder = ModGlobal::perUserFolder();
    if (!folder)
        return std::nullopt;
    return folder->child(ModGlobal::TitleID + suffix);
}

bool writeOneLine(const std::optional<fw::FolderItem>& file, const std::string& line) {
    if (!file)
        return false;
    auto out = file->createTextFile();
    if (!out)
        return false;
    out->writeLine(line);
    return out->close();
}

} // namespace

FolderRights probeFolderRights(const std::optional<fw::FolderItem>& preferences,
                               const std::optional<fw::FolderItem>& temporary,
                               const std::optional<fw::FolderItem>& documents) {
    const std::string eol = fw::EndOfLine();
    FolderRights r;
    // One failing check: what failed, what to do, and which folder it is.
    auto fail = [&](const std::optional<fw::FolderItem>& folder, const std::string& what,
                    const std::string& rights, const std::string& name) {
        r.notice += what + eol + "Please configure this computer to provide " + rights +
                    " rights to the " + name + ", then restart the program." + eol +
                    folderLine(folder);
    };
    r.writeOKPreferences = writeable(preferences);
    r.writeOKTemporary = writeable(temporary);
    if (!r.writeOKTemporary)
        fail(temporary, "Cannot write to Specialfolder.Temporary.", "Write",
             "Specialfolder.Temporary");
    if (!readable(temporary))
        fail(temporary, "Cannot read from Specialfolder.Temporary.", "Read",
             "Specialfolder.Temporary");
    r.writeOKDocuments = writeable(documents);
    if (!r.writeOKDocuments)
        fail(documents, "Cannot write to the Specialfolder.Documents.", "Write",
             "Specialfolder.Documents");
    if (!readable(documents))
        fail(documents, "Cannot read from  the Specialfolder.Documents.", "Read ",
             "Specialfolder.Documents");
    return r;
}

bool testReadWriteLocations() {
    const FolderRights r =
        probeFolderRights(fw::SpecialFolder::Preferences(), fw::SpecialFolder::Temporary(),
                          fw::SpecialFolder::Documents());
    ModGlobal::WriteOKPreferences = r.writeOKPreferences;
    ModGlobal::WriteOKTemporary = r.writeOKTemporary;
    ModGlobal::WriteOKDocuments = r.writeOKDocuments;
    if (r.notice.empty())
        return true;
    fw::MsgBox(r.notice);
    if (auto* app = fw::Application::instance())
        app->requestQuit(1);
    return false;
}

std::string readWholeText(const std::optional<fw::FolderItem>& file) {
    if (!file)
        return {};
    auto in = file->openAsTextFile();
    if (!in)
        return {};
    std::string text = in->readAll();
    in->close();
    return text;
}

bool writeBookMarkPage(std::int32_t curPage) {
    return writeOneLine(perUserFile("-bookmark.dat"), std::to_string(curPage));
}

std::int32_t bookMarkPageOf(std::string_view text) {
    return numberInCell(text);
}

std::int32_t readBookMarkPage() {
    return bookMarkPageOf(readWholeText(perUserFile("-bookmark.dat")));
}

bool writeAuthorSettings() {
    ModGlobal::AuthOptions = "IPSizingMode|" + std::to_string(ModGlobal::IPSizingMode) + "|" +
                             std::to_string(ModGlobal::HotSpotBorderWidth);
    return writeOneLine(perUserFile("-options.dat"), ModGlobal::AuthOptions);
}

void readAuthorSettings() {
    applyAuthorSettings(readWholeText(perUserFile("-options.dat")));
}

void applyAuthorSettings(std::string settings) {
    ModGlobal::IPSizingMode = 1;
    ModGlobal::AuthOptions = std::move(settings);
    const std::string& text = ModGlobal::AuthOptions;
    const int fields = fw::CountFields(text, "|");
    if (fields >= 1)
        ModGlobal::IPSizingMode = numberInCell(fw::NthField(text, "|", 2));
    if (fields > 2)
        ModGlobal::HotSpotBorderWidth = numberInCell(fw::NthField(text, "|", 3));
}

} // namespace book
