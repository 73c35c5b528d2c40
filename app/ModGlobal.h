#pragma once

// The program's global module: the state that every window, reader and dialog shares for the
// whole run, the configurable message texts, the text scrambler of tracking files and question
// banks, and the keystroke filters. Everything runs on the user-interface thread; no locks.

#include "app/ModGlobalVariables.h"

#include <optional>
#include <string>
#include <string_view>

namespace ModGlobal {

#define MODGLOBAL_DECLARE(type, name, init) inline type name{init};
MODGLOBAL_ALL(MODGLOBAL_DECLARE)
#undef MODGLOBAL_DECLARE

// Program settings: built-in values that a deployment may change. resetToDefaults() restores them.

// Password of the enciphered question banks (midterm and final).
inline std::string QuestionBankPassword = "Kept by the quiz builder";

// Puts every global back to the value it holds when the program starts (for tests).
void resetToDefaults();

// --- Keystroke filters: set KeyIsInvalid to whether the typed key is refused. ---------------

void StripInvalidKey(std::string_view key);   // name, ID and page-number fields
void StripInvalidKey2(std::string_view key);  // the message window's fields
void StripInvalidKeyQC(std::string_view key); // the link editor's answer and text fields

// Records the platform name the rest of the program compares with ("Mac").
void CheckOS();

// --- Text scrambler ---------------------------------------------------------------------------
//
// A scrambled text is Base64(Base64(shifted)) followed by the shift digit d, the last decimal
// digit of the plain text's length. Each plain character is one MacRoman byte, shifted by d
// modulo 256; both Base64 steps wrap their lines at 76 columns with CR LF.

// The scrambled form of a plain text.
std::string scrambleText(std::string_view plainText);

// The plain text of a scrambled text, or nothing when the text is not a scrambled text (empty,
// no shift digit at its end, or characters that are not Base64).
std::optional<std::string> unscrambleText(std::string_view scrambledText);

// --- Tracking file header -----------------------------------------------------------------------

// Takes curID, curSection and NewTrackingFields from the header of a tracking file's plain text:
// "|" first name "|" last name "|" student ID "|" class section "|", records following.
void applyTrackingHeader(std::string_view trackingText);

} // namespace ModGlobal
