/*
 * Checks which of the user's folders can be used and keeps one book's bookmark and author settings
 * as one-line files named after ModGlobal::TitleID. testReadWriteLocations stores the write flags
 * in ModGlobal; the folder of the two files moves with those flags, so it has to run before they
 * are read or written. Both files are located through perUserFile, written by writeOneLine and
 * read by readWholeText, while the parsing takes plain text and touches no file. Since the folder
 * can move, a bookmark may exist in Preferences and Documents at once, and only the bookmark code
 * looks in both.
 */
#include "book/UserFolders.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/core/Application.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <filesystem>

namespace book {

namespace {

// The folder's path; for a folder that could not be made, where it should be.
std::string folderLine(const std::optional<fw::FolderItem>& folder, const std::string& expected) {
    const std::string path = folder ? folder->absolutePath() : expected;
    return "Folder: " + (path.empty() ? std::string("(unknown)") : path) + fw::EndOfLine();
}

bool writeable(const std::optional<fw::FolderItem>& folder) {
    return folder && folder->isWriteable();
}

bool readable(const std::optional<fw::FolderItem>& folder) {
    return folder && folder->isReadable();
}

// The title in the name keeps the files of different books apart in one folder. Without a title or
// a per-user folder there is no file: the writers return false and the readers act as if nothing
// was saved.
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
    // One failing check: what failed, what to do, and which folder it is (where it should be,
    // when it could not be made).
    const std::string temporaryPath = fw::SpecialFolder::TemporaryPath();
    const std::string documentsPath = fw::SpecialFolder::DocumentsPath();
    auto fail = [&](const std::optional<fw::FolderItem>& folder, const std::string& expected,
                    const std::string& what, const std::string& rights, const std::string& name) {
        r.notice += what + eol + "Please configure this computer to provide " + rights +
                    " rights to the " + name + ", then restart the program." + eol +
                    folderLine(folder, expected);
    };
    // Preferences that cannot be written adds nothing to the notice, so it does not stop the
    // program: the per-user files can go to Documents instead.
    r.writeOKPreferences = writeable(preferences);
    r.writeOKTemporary = writeable(temporary);
    if (!r.writeOKTemporary)
        fail(temporary, temporaryPath, "Cannot write to Specialfolder.Temporary.", "Write",
             "Specialfolder.Temporary");
    // Tested apart from writing, so a missing Temporary folder fails both checks and adds two
    // entries.
    if (!readable(temporary))
        fail(temporary, temporaryPath, "Cannot read from Specialfolder.Temporary.", "Read",
             "Specialfolder.Temporary");
    r.writeOKDocuments = writeable(documents);
    if (!r.writeOKDocuments)
        fail(documents, documentsPath, "Cannot write to the Specialfolder.Documents.", "Write",
             "Specialfolder.Documents");
    if (!readable(documents))
        fail(documents, documentsPath, "Cannot read from  the Specialfolder.Documents.", "Read ",
             "Specialfolder.Documents");
    return r;
}

bool testReadWriteLocations() {
    const FolderRights r =
        probeFolderRights(fw::SpecialFolder::Preferences(), fw::SpecialFolder::Temporary(),
                          fw::SpecialFolder::Documents());
    // The flags are stored before the notice is looked at, so they are set even when the program
    // is about to quit.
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

std::optional<fw::FolderItem> bookMarkFile() {
    return perUserFile("-bookmark.dat");
}

namespace {

// The bookmark of the same name in the folder that is not the per-user folder now (Documents for
// Preferences and the other way round): where it was written while the flags said otherwise.
std::optional<fw::FolderItem> otherBookMarkFile(const fw::FolderItem& file) {
    const auto preferences = fw::SpecialFolder::Preferences();
    const bool inPreferences = preferences && file.parent() == *preferences;
    const auto other =
        inPreferences ? fw::SpecialFolder::Documents() : fw::SpecialFolder::Preferences();
    // When both names lead to one folder there is no other bookmark; without this test
    // writeBookMarkPage would delete the file it has just written.
    if (!other || file.parent() == *other)
        return std::nullopt;
    return other->child(file.name());
}

std::optional<std::filesystem::file_time_type>
writtenAt(const std::optional<fw::FolderItem>& file) {
    std::error_code error;
    if (!isFile(file))
        return std::nullopt;
    // The error_code overload does not throw if the file vanishes after the isFile test; such a
    // file counts as absent.
    const auto time = std::filesystem::last_write_time(file->absolutePath(), error);
    return error ? std::nullopt : std::optional(time);
}

} // namespace

bool writeBookMarkPage(std::int32_t curPage) {
    const auto file = bookMarkFile();
    if (!file) {
        fw::setLastWriteError("There is no per-user folder to keep the bookmark in.");
        return false;
    }
    // The write comes before the removal, so a failed write leaves the other folder's bookmark in
    // place.
    if (!writeOneLine(file, std::to_string(curPage)))
        return false;
    // One bookmark: an older one the other folder holds goes, where it can.
    if (const auto other = otherBookMarkFile(*file); isFile(other))
        other->remove();
    // True even if the other bookmark could not be removed: readBookMarkPage passes it over by its
    // older time.
    return true;
}

std::int32_t bookMarkPageOf(std::string_view text) {
    return numberInCell(text);
}

std::int32_t readBookMarkPage() {
    // The bookmark written last: the per-user folder's, or the other folder's when that one is
    // newer (written while the per-user folder was the other one, and left there because that
    // folder cannot be written now).
    std::optional<fw::FolderItem> file = bookMarkFile();
    if (file) {
        const auto other = otherBookMarkFile(*file);
        const auto mine = writtenAt(file);
        const auto theirs = writtenAt(other);
        // With page 12 saved here at 10:00 and page 40 in the other folder at 11:00, the other
        // file is read. Equal times keep this folder's file.
        if (theirs && (!mine || *theirs > *mine))
            file = other;
    }
    return isFile(file) ? bookMarkPageOf(readWholeText(file)) : 0;
}

bool writeAuthorSettings() {
    // Mode 2 and border width 5 give IPSizingMode|2|5. AuthOptions keeps the new text even when
    // the write fails.
    ModGlobal::AuthOptions = "IPSizingMode|" + std::to_string(ModGlobal::IPSizingMode) + "|" +
                             std::to_string(ModGlobal::HotSpotBorderWidth);
    return writeOneLine(perUserFile("-options.dat"), ModGlobal::AuthOptions);
}

void readAuthorSettings() {
    applyAuthorSettings(readWholeText(perUserFile("-options.dat")));
}

void applyAuthorSettings(std::string settings) {
    // Reset first, so that a mode from an earlier call does not outlive text without fields; the
    // border width has no such reset.
    ModGlobal::IPSizingMode = 1;
    ModGlobal::AuthOptions = std::move(settings);
    const std::string& text = ModGlobal::AuthOptions;
    const int fields = fw::CountFields(text, "|");
    // Fields are taken by position and the name in the first is not compared. IPSizingMode|2|5
    // sets mode 2 and width 5; IPSizingMode|2 has two fields and leaves the width alone.
    if (fields >= 1)
        ModGlobal::IPSizingMode = numberInCell(fw::NthField(text, "|", 2));
    if (fields > 2)
        ModGlobal::HotSpotBorderWidth = numberInCell(fw::NthField(text, "|", 3));
}

} // namespace book
