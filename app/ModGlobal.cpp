/*
 * Resets, dumps and updates the shared globals. Reset and dump registration each expand the list
 * MODGLOBAL_ALL with a macro of their own, while globals declared outside that list are handled by
 * hand. The keystroke filters leave their answer in KeyIsInvalid, so a caller must read it before
 * another filter call overwrites it.
 */
#include "app/ModGlobal.h"

#include "framework/core/EventLoop.h"
#include "framework/driver/StateRegistry.h"
#include "framework/text/Strings.h"

#include <type_traits>

namespace ModGlobal {

void resetToDefaults() {
// An empty init, as the string arrays have, becomes type{} and so an empty list.
#define MODGLOBAL_RESET(type, name, init) name = type{init};
    MODGLOBAL_ALL(MODGLOBAL_RESET)
#undef MODGLOBAL_RESET
    fMaster.reset();
    TPFFilePath.reset();
    VVHotLinksFile.reset();
    btnGotoPageTextGraphic.reset();
    // These two repeat the initial values in ModGlobal.h; a change to one place must be made in
    // the other.
    QuestionBankPassword = "Kept by the quiz builder";
    ResultsExportKey = "Precipitation Isobaric";
}

namespace {

// The getter captures a reference and reads the global when it is called, so the dump shows
// current values. A type that fits neither branch, such as StringArray, registers nothing, which
// is why DelVideoFiles has its own entry below.
template <class T> void registerGlobal(const char* name, const T& global) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>)
        fw::registerState(std::string("ModGlobal.") + name,
                          [&global] { return fw::Value(global); });
    else if constexpr (std::is_same_v<T, std::int32_t>)
        fw::registerState(std::string("ModGlobal.") + name,
                          [&global] { return fw::Value(std::int64_t{global}); });
}

} // namespace

void registerDumpState() {
#define MODGLOBAL_REGISTER(type, name, init) registerGlobal(#name, name);
    MODGLOBAL_ALL(MODGLOBAL_REGISTER)
#undef MODGLOBAL_REGISTER
    fw::registerState("ModGlobal.fMaster",
                      [] { return fw::Value(fMaster ? fMaster->absolutePath() : std::string()); });
    // A list shows as its entries, one a line.
    fw::registerState("ModGlobal.DelVideoFiles",
                      [] { return fw::Value(fw::Join(DelVideoFiles, "\n")); });
    fw::registerState("Pages.OpenToPage", [] { return fw::Value(std::int64_t{OpenToPage}); });
}

namespace {

// A key is refused when its text occurs in the list; an empty key has nothing to refuse.
bool keyOccursIn(std::string_view list, std::string_view key) {
    // The key is sought as one piece of text: "(" is refused by the first list and "a" passes.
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

// "|A|B|42|7|" gives curID "42", curSection "7" and the same text again as NewTrackingFields.
// Absent fields become empty: "|A|" yields "|A||||" and clears both others.
void applyTrackingHeader(std::string_view trackingText) {
    std::string_view text = trackingText;
    if (!text.empty() && text.back() == '|')
        text.remove_suffix(1);
    // Emptiness is tested again because a lone "|" is already used up by the step above.
    if (!text.empty() && text.front() == '|')
        text.remove_prefix(1);
    std::string fields[4];
    for (int i = 0; i < 4 && !text.empty(); ++i) {
        const size_t bar = text.find('|');
        // When no bar is left, npos makes substr take the whole rest, and the next line empties
        // the text to end the loop. Anything after the fourth field is ignored.
        fields[i] = std::string(text.substr(0, bar));
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
    }
    curSection = fields[3];
    curID = fields[2];
    NewTrackingFields = "|" + fields[0] + "|" + fields[1] + "|" + fields[2] + "|" + fields[3] + "|";
}

} // namespace ModGlobal
