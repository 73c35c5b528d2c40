// The scrambled-file readers and writer of the global module and the tracking-file pointer.

#include "app/ModGlobal.h"

#include "framework/files/AtomicFile.h"
#include "framework/files/FileLock.h"
#include "framework/files/FolderItem.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Base64.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/services/Services.h"
#include "framework/text/Encodings.h"
#include "framework/text/Strings.h"

namespace ModGlobal {

namespace {

constexpr const char* kSavedFolderFile = "QVR-savedfolder.dat";
constexpr const char* kSavedInstructorFile = "QVR-savedinstructor.dat";

// A scrambled text is all ASCII (Base64 and a digit), which reads and writes the same in
// MacRoman as byte for byte: its files are read and written without a conversion.

// The scrambled file at an item, unscrambled; nothing when it cannot be read.
std::optional<std::string> readScrambledFile(const std::optional<fw::FolderItem>& item) {
    std::string text;
    if (!item || !fw::readTextFile(item->absolutePath(), fw::Encoding::None, text))
        return std::nullopt;
    return unscrambleText(text);
}

// The file `name` in the per-user folder.
std::optional<fw::FolderItem> perUserFile(std::string_view name) {
    const auto folder = perUserFolder();
    return folder ? folder->child(name) : std::nullopt;
}

// The whole text of a file, bytes unchanged; nothing when it is missing or cannot be read.
std::optional<std::string> readWhole(const std::optional<fw::FolderItem>& item) {
    std::string content;
    if (!item || !fw::readTextFile(item->absolutePath(), fw::Encoding::None, content))
        return std::nullopt;
    return content;
}

// Replaces a per-user file with one line; false when it cannot be written.
bool writeOneLine(std::string_view name, const std::string& line) {
    const auto item = perUserFile(name);
    if (!item) {
        fw::setLastWriteError("There is no per-user folder to keep " + std::string(name) + " in.");
        return false;
    }
    return fw::writeTextFile(item->absolutePath(), line + fw::EndOfLine(), fw::Encoding::UTF8);
}

} // namespace

std::optional<fw::FolderItem> perUserFolder() {
    if (!WriteOKPreferences && WriteOKDocuments)
        return fw::SpecialFolder::Documents();
    return fw::SpecialFolder::Preferences();
}

std::optional<fw::FolderItem> bookFolder() {
    if (!fMaster)
        return std::nullopt;
    return fMaster->child(TitleFolder);
}

std::optional<fw::FolderItem> bookFile(std::string_view name) {
    const auto folder = bookFolder();
    return folder ? folder->childInside(name) : std::nullopt;
}

namespace {

ScrambledWrite refuseWrite(std::string why) {
    WriteFailedFlag = true;
    return {std::move(why)};
}

} // namespace

ScrambledWrite QVR_Encrypt(std::string_view text, const std::string& path) {
    const auto item = fw::FolderItem::fromAbsolutePath(path);
    if (!item)
        return refuseWrite("No tracking file is named (" + path + ").");
    // A locked or read-only file is refused: replacing it through a new file would get round
    // its protection. What is no regular file is the writer's to refuse, with its reason.
    const std::string refusal = fw::replacementRefusal(item->absolutePath());
    if (refusal.empty() && item->exists() && (item->isLocked() || !item->isWriteable()))
        return refuseWrite(item->absolutePath() + " is read-only: it was not replaced.");
    if (!fw::writeTextFile(item->absolutePath(), scrambleText(text), fw::Encoding::None))
        return refuseWrite(fw::lastWriteError());
    return {};
}

ScrambledWrite QVR_Encrypt(std::string_view text, const fw::FileLock& lock) {
    if (!lock.held())
        return refuseWrite(lock.refusal().empty() ? "No tracking file is held." : lock.refusal());
    if (lock.readOnly())
        return refuseWrite(lock.file() + " is read-only: it was not replaced.");
    fw::AtomicFile file;
    if (!file.open(lock) || !file.write(scrambleText(text)) || !file.commit())
        return refuseWrite(file.error());
    return {};
}

TrackingChoice trackingChoice() {
    if (TrackFile.empty())
        return TrackingChoice::NotChosen;
    return fw::EqualsNoCase(TrackFile, "None") ? TrackingChoice::Off : TrackingChoice::File;
}

void switchTrackingOff() {
    TrackFile = "None";
}

bool isTrackingFileName(std::string_view path) {
    return fw::EndsWithNoCase(path, "TK3");
}

bool trackingOn() {
    return isTrackingFileName(TrackFile);
}

std::optional<fw::FolderItem> ReadSavedFolderFile() {
    const auto content = readWhole(perUserFile(kSavedFolderFile));
    return fw::GetFolderItem(fw::DecodeBase64(content.value_or("")));
}

bool WriteSavedFolderFile(const std::string& path) {
    SavedFolder = fw::EncodeBase64(path);
    // A pointer that already names the file stays as it is: choosing the current file again
    // needs no room on the disk.
    if (readWhole(perUserFile(kSavedFolderFile)) == SavedFolder + fw::EndOfLine() ||
        writeOneLine(kSavedFolderFile, SavedFolder))
        return true;
    fw::Beep();
    return false;
}

void DeleteSavedFolderFile() {
    if (const auto pointer = perUserFile(kSavedFolderFile); pointer && pointer->exists())
        pointer->remove();
}

std::optional<std::string> ReadSavedInstructorID() {
    const auto file = perUserFile(kSavedInstructorFile);
    if (!file || !file->exists())
        return std::string();
    const auto content = readWhole(file);
    if (!content)
        return std::nullopt;
    return savedInstructorIDOf(*content);
}

std::string savedInstructorIDOf(std::string_view content) {
    return fw::DecodeBase64(content);
}

bool WriteSavedInstructorID(const std::string& instructorID) {
    return writeOneLine(kSavedInstructorFile, fw::EncodeBase64(instructorID));
}

std::optional<std::string> QVR_Decrypt(const std::string& path) {
    const auto target = ReadSavedFolderFile();
    if (!target || !target->exists())
        return std::nullopt;
    return readScrambledFile(fw::FolderItem::fromAbsolutePath(path));
}

std::optional<std::string> QVR_Decrypt(const fw::FileLock& lock) {
    const auto target = ReadSavedFolderFile();
    std::string text;
    if (!target || !target->exists() || !lock.readAll(text, fw::TextInputStream::kMaxTextFileBytes))
        return std::nullopt;
    return unscrambleText(text);
}

std::optional<std::string> QVR_RawDecrypt(const std::string& name) {
    return readScrambledFile(bookFile(name));
}

std::optional<std::string> QVR_RawDecryptTemp(const std::string& name) {
    const auto folder = fw::SpecialFolder::Temporary();
    return readScrambledFile(folder ? folder->child(name) : std::nullopt);
}

std::optional<std::string> QVR_ReadQZ2(const std::string& name) {
    const auto item = bookFile(name);
    std::string text;
    if (!item || !fw::readTextFile(item->absolutePath(), fw::Encoding::UTF8, text))
        return std::nullopt;
    fw::CipherResult plain = fw::DecryptEnvelope(text, QuestionBankPassword, 0);
    if (!plain.ok)
        return std::nullopt;
    return std::move(plain.data);
}

void ReadNewTrackingFields() {
    const auto target = ReadSavedFolderFile();
    if (!target || !target->exists() || target->isDirectory())
        return;
    if (const auto text = QVR_Decrypt(target->absolutePath()))
        applyTrackingHeader(*text);
}

} // namespace ModGlobal
