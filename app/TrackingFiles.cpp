// The scrambled-file readers and writer of the global module and the tracking-file pointer.

#include "app/ModGlobal.h"

#include "framework/Base64.h"
#include "framework/Encodings.h"
#include "framework/FolderItem.h"
#include "framework/PasswordCipher.h"
#include "framework/StandardFolders.h"
#include "framework/TextStreams.h"

namespace ModGlobal {

namespace {

constexpr const char* kSavedFolderFile = "QVR-savedfolder.dat";

// The scrambled file at an item, unscrambled; nothing when it cannot be read.
std::optional<std::string> readScrambledFile(const std::optional<fw::FolderItem>& item) {
    std::string text;
    if (!item || !fw::readTextFile(item->absolutePath(), fw::Encoding::MacRoman, text))
        return std::nullopt;
    return unscrambleText(text);
}

// The item that the saved-folder pointer names: the Base64 of an absolute path; an empty
// pointer (or none) stands for the application folder. Nothing when it does not resolve.
std::optional<fw::FolderItem> trackingPointerTarget() {
    std::string content;
    if (const auto folder = perUserFolder()) {
        if (const auto pointer = folder->child(kSavedFolderFile))
            fw::readTextFile(pointer->absolutePath(), fw::Encoding::None, content);
    }
    return fw::GetFolderItem(fw::DecodeBase64(content));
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

void QVR_Encrypt(std::string_view text, const std::string& path) {
    const auto item = fw::FolderItem::fromAbsolutePath(path);
    if (!item || item->isDirectory() ||
        !fw::writeTextFile(item->absolutePath(), scrambleText(text), fw::Encoding::MacRoman))
        WriteFailedFlag = true;
}

std::optional<std::string> QVR_Decrypt(const std::string& path) {
    const auto target = trackingPointerTarget();
    if (!target || !target->exists())
        return std::nullopt;
    return readScrambledFile(fw::FolderItem::fromAbsolutePath(path));
}

std::optional<std::string> QVR_RawDecrypt(const std::string& name) {
    const auto folder = bookFolder();
    return readScrambledFile(folder ? folder->child(name) : std::nullopt);
}

std::optional<std::string> QVR_RawDecryptTemp(const std::string& name) {
    const auto folder = fw::SpecialFolder::Temporary();
    return readScrambledFile(folder ? folder->child(name) : std::nullopt);
}

std::optional<std::string> QVR_ReadQZ2(const std::string& name) {
    const auto folder = bookFolder();
    const auto item = folder ? folder->child(name) : std::nullopt;
    std::string text;
    if (!item || !fw::readTextFile(item->absolutePath(), fw::Encoding::UTF8, text))
        return std::nullopt;
    fw::CipherResult plain = fw::DecryptEnvelope(text, QuestionBankPassword, 0);
    if (!plain.ok)
        return std::nullopt;
    return std::move(plain.data);
}

void ReadNewTrackingFields() {
    const auto target = trackingPointerTarget();
    if (!target || !target->exists() || target->isDirectory())
        return;
    if (const auto text = QVR_Decrypt(target->absolutePath()))
        applyTrackingHeader(*text);
}

} // namespace ModGlobal
