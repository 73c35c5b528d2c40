/*
 * Turns text into the forms that URLs and form bodies carry, and back, and picks the host out of a
 * web address. Component encoding goes through Qt, while form encoding is written out here in
 * encodeFormPart. Both kinds of decoding share percentDecoded and differ only in whether "+" means
 * a space. Nothing is kept between calls.
 */
#include "framework/plugins/UrlEncoding.h"

#include "framework/text/Strings.h"

#include <QByteArray>
#include <QUrl>

namespace fw {

namespace {

QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool isFormSafe(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

std::string encodeFormPart(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // The cast matters where char is signed: byte 0xE9 would be negative there, and so would
        // the index into kHex. As unsigned it gives the digits 14 and 9, so "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (isFormSafe(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" with two hex digits becomes its byte; anything else stays as it stands.
std::string percentDecoded(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%" or "%4" at the end is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Passes the two digits; the loop's own step passes the "%". The byte written is not
            // looked at again, so "%2541" gives "%41", not "A".
            i += 2;
        } else if (plusIsSpace && text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::string EncodeURLComponent(std::string_view text) {
    return bytesOf(text).toPercentEncoding().toStdString();
}

std::string EncodeURLPathSegment(std::string_view text) {
    return bytesOf(text).toPercentEncoding("@").toStdString();
}

std::string DecodeURLComponent(std::string_view text) {
    return percentDecoded(text, false);
}

std::string WebAddressHost(std::string_view url) {
    const QUrl address(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                       QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != "http" && scheme != "https"))
        return {};
    return address.host().toLower().toStdString();
}

std::string EncodeFormBody(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least its "=", so the body is empty only before the first pair, even
        // when a name is empty.
        if (!body.empty())
            body += '&';
        body += encodeFormPart(name);
        body += '=';
        body += encodeFormPart(value);
    }
    return body;
}

std::string DecodeFormValue(std::string_view text) {
    return percentDecoded(text, true);
}

FormFields DecodeFormBody(std::string_view body) {
    FormFields fields;
    for (const std::string& pair : Split(body, "&")) {
        if (pair.empty())
            continue;
        // Cut at the first "=" and before decoding: "a=b%3D=c" gives the name "a" and the value
        // "b==c", and a "%3D" inside a name does not end it.
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            fields.emplace_back(DecodeFormValue(pair), std::string());
        else
            fields.emplace_back(DecodeFormValue(std::string_view(pair).substr(0, equals)),
                                DecodeFormValue(std::string_view(pair).substr(equals + 1)));
    }
    return fields;
}

} // namespace fw
