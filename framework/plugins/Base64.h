#pragma once

// Base64 (the standard alphabet with "=" padding). Wraps QByteArray's Base64 functions.

#include <string>
#include <string_view>

namespace fw {

// The Base64 text of the bytes. With a line length (76 for the scrambler and the clicker
// records) the text is broken into lines of that many characters joined by CR LF, with no line
// end after the last line; 0 writes one line.
std::string EncodeBase64(std::string_view bytes, int lineLength = 0);

// The bytes of a Base64 text. Line breaks and any other character outside the alphabet are
// skipped; reading stops at the padding. Bad input gives whatever whole bytes it holds (often
// ""), never an error.
std::string DecodeBase64(std::string_view text);

} // namespace fw
