#pragma once

// Percent-encoding of URL components and application/x-www-form-urlencoded bodies, and the host
// of a web address. Wraps QByteArray's percent-encoding for components and QUrl for hosts; the
// form encoding is our own (QUrlQuery keeps "+" raw and writes spaces as "%20").

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// The UTF-8 bytes of the text, every byte except A-Z a-z 0-9 "-" "." "_" "~" written as "%XX"
// (upper-case hex); a space is "%20". The same set is used by every writer and reader.
std::string EncodeURLComponent(std::string_view text);
// The same for one segment of an address's path: "@" also stays as it is (a name such as an
// e-mail address keeps its form); "/" and every other byte outside that set are "%XX", so the
// text can never reach another segment or the query.
std::string EncodeURLPathSegment(std::string_view text);
// "%XX" sequences back to bytes; "+" stays "+"; a malformed "%" sequence is kept as it stands.
// The result may hold any byte: validate it before use as a name (isPlainName).
std::string DecodeURLComponent(std::string_view text);

// The host of an http or https address, lower-cased ("Http://Results.Example.org:8080/a" gives
// "results.example.org"); "" for any other text (another scheme, no host, not an address).
std::string WebAddressHost(std::string_view url);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// A form body: "name=value" pairs joined by "&" in the given order; in names and values every
// UTF-8 byte except A-Z a-z 0-9 "*" "-" "." "_" is written as "%XX" and a space as "+". An empty
// form gives "".
std::string EncodeFormBody(const FormFields& fields);
// One encoded form name or value back to text ("+" is a space).
std::string DecodeFormValue(std::string_view text);
// A whole form body back to its fields, in order (a field without "=" has an empty value).
FormFields DecodeFormBody(std::string_view body);

} // namespace fw
