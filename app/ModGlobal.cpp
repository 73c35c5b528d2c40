#include "app/ModGlobal.h"

#include "framework/EventLoop.h"

namespace ModGlobal {

void resetToDefaults() {
#define MODGLOBAL_RESET(type, name, init) name = type{init};
    MODGLOBAL_ALL(MODGLOBAL_RESET)
#undef MODGLOBAL_RESET
    fMaster.reset();
    TPFFilePath.reset();
    VVHotLinksFile.reset();
    btnGotoPageTextGraphic.reset();
    QuestionBankPassword = "Kept by the quiz builder";
}

namespace {

// A key is refused when its text occurs in the list; an empty key has nothing to refuse.
bool keyOccursIn(std::string_view list, std::string_view key) {
    return !key.empty() && list.find(key) != std::string_view::npos;
}

} // namespace

void StripInvalidKey(std::string_view key) {
    KeyIsInvalid = keyOccursIn(Invalidkeys, key);
}

void StripInvalidKey2(std::string_view key) {
    KeyIsInvalid = keyOccursIn(InvalidKeys2, key);
}

void StripInvalidKeyQC(std::string_view key) {
    KeyIsInvalid = keyOccursIn(invalidkeysQC, key);
}

void CheckOS() {
    OSType = "Mac";
}

void CleanPause() {
    fw::cleanPause();
}

} // namespace ModGlobal

namespace ModGlobal {

void applyTrackingHeader(std::string_view trackingText) {
    std::string_view text = trackingText;
    if (!text.empty() && text.back() == '|')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '|')
        text.remove_prefix(1);
    std::string fields[4];
    for (int i = 0; i < 4 && !text.empty(); ++i) {
        const size_t bar = text.find('|');
        fields[i] = std::string(text.substr(0, bar));
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
    }
    curSection = fields[3];
    curID = fields[2];
    NewTrackingFields = "|" + fields[0] + "|" + fields[1] + "|" + fields[2] + "|" + fields[3] + "|";
}

} // namespace ModGlobal
