#include "app/ModGlobal.h"

namespace ModGlobal {

void resetToDefaults() {
#define MODGLOBAL_RESET(type, name, init) name = type{init};
    MODGLOBAL_ALL(MODGLOBAL_RESET)
#undef MODGLOBAL_RESET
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

} // namespace ModGlobal
