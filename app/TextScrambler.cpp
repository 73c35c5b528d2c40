// The text scrambler of tracking files and question banks (ModGlobal's scrambleText and
// unscrambleText).

#include "app/ModGlobal.h"

#include "framework/plugins/Base64.h"
#include "framework/text/Encodings.h"

#include <array>

namespace ModGlobal {

namespace {

constexpr int kLineWidth = 76;

// Whether the text holds only Base64 characters and line breaks, so that decoding it loses
// nothing (the decoder itself skips anything it does not know).
bool isBase64Text(std::string_view text) {
    static const std::array<bool, 256> allowed = [] {
        std::array<bool, 256> table{};
        for (const char c : std::string_view(
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    for (const char c : text) {
        if (!allowed[static_cast<unsigned char>(c)])
            return false;
    }
    return true;
}

} // namespace

std::string scrambleText(std::string_view plainText) {
    std::string bytes = fw::encodeText(plainText, fw::Encoding::MacRoman);
    const int shift = static_cast<int>(bytes.size() % 10);
    for (char& c : bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xFF);
    return fw::EncodeBase64(fw::EncodeBase64(bytes, kLineWidth), kLineWidth) +
           static_cast<char>('0' + shift);
}

std::optional<std::string> unscrambleText(std::string_view scrambledText) {
    if (scrambledText.empty())
        return std::nullopt;
    const char digit = scrambledText.back();
    const std::string_view body = scrambledText.substr(0, scrambledText.size() - 1);
    if (digit < '0' || digit > '9' || !isBase64Text(body))
        return std::nullopt;
    const std::string inner = fw::DecodeBase64(body);
    if (!isBase64Text(inner))
        return std::nullopt;
    std::string bytes = fw::DecodeBase64(inner);
    const int shift = digit - '0';
    for (char& c : bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) - shift) & 0xFF);
    return fw::decodeText(bytes, fw::Encoding::MacRoman);
}

} // namespace ModGlobal
