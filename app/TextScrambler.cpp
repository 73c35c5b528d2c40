// The text scrambler of tracking files and question banks (ModGlobal's scrambleText and
// unscrambleText).

#include "app/ModGlobal.h"

#include <array>
#include <cstdint>

namespace ModGlobal {

namespace {

// --- Stand-ins for the framework's MacRoman and Base64, until those land. ---------------------

constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

char32_t nextCodePoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::string toMacRoman(std::string_view text) {
    std::string bytes;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = nextCodePoint(text, pos);
        if (cp < 0x80) {
            bytes += static_cast<char>(cp);
            continue;
        }
        char out = '?';
        for (size_t i = 0; i < kMacRomanHigh.size(); ++i) {
            if (kMacRomanHigh[i] == cp) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes += out;
    }
    return bytes;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string fromMacRoman(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        appendUtf8(text, b < 0x80 ? char32_t{b} : char32_t{kMacRomanHigh[b - 0x80]});
    }
    return text;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(std::string_view data, size_t lineWidth) {
    std::string out;
    size_t column = 0;
    const auto put = [&](char c) {
        if (column == lineWidth) {
            out += "\r\n";
            column = 0;
        }
        out += c;
        ++column;
    };
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t group = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size())
            group |= static_cast<unsigned char>(data[i + 1]) << 8;
        if (i + 2 < data.size())
            group |= static_cast<unsigned char>(data[i + 2]);
        put(kBase64Alphabet[(group >> 18) & 63]);
        put(kBase64Alphabet[(group >> 12) & 63]);
        put(i + 1 < data.size() ? kBase64Alphabet[(group >> 6) & 63] : '=');
        put(i + 2 < data.size() ? kBase64Alphabet[group & 63] : '=');
    }
    return out;
}

// Decodes Base64 text, skipping line breaks and blanks; nothing when other characters occur.
std::optional<std::string> base64Decode(std::string_view text) {
    std::string out;
    uint32_t group = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const size_t value = kBase64Alphabet.find(c);
        if (value == std::string_view::npos || padding)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return out;
}

// -----------------------------------------------------------------------------------------------

constexpr size_t kLineWidth = 76;

} // namespace

std::string scrambleText(std::string_view plainText) {
    std::string bytes = toMacRoman(plainText);
    const int shift = static_cast<int>(bytes.size() % 10);
    for (char& c : bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xFF);
    return base64Encode(base64Encode(bytes, kLineWidth), kLineWidth) +
           static_cast<char>('0' + shift);
}

std::optional<std::string> unscrambleText(std::string_view scrambledText) {
    if (scrambledText.empty())
        return std::nullopt;
    const char digit = scrambledText.back();
    if (digit < '0' || digit > '9')
        return std::nullopt;
    const int shift = digit - '0';
    const auto inner = base64Decode(scrambledText.substr(0, scrambledText.size() - 1));
    if (!inner)
        return std::nullopt;
    auto bytes = base64Decode(*inner);
    if (!bytes)
        return std::nullopt;
    for (char& c : *bytes)
        c = static_cast<char>((static_cast<unsigned char>(c) - shift) & 0xFF);
    return fromMacRoman(*bytes);
}

} // namespace ModGlobal
