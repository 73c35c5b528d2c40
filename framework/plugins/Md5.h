#pragma once

// MD5 digests. Wraps QCryptographicHash.

#include <string>
#include <string_view>

namespace fw {

// The 16 bytes of the MD5 digest of the bytes (text is digested as its UTF-8 bytes).
std::string MD5(std::string_view bytes);
// The digest as 32 upper-case hexadecimal digits ("D41D8CD98F00B204E9800998ECF8427E" for "").
std::string MD5Hex(std::string_view bytes);

} // namespace fw
