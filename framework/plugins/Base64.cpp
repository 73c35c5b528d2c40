/*
 * Turns bytes into Base64 text and back through QByteArray, and adds the line breaks itself.
 */
#include "framework/plugins/Base64.h"

#include <QByteArray>

#include <algorithm>

namespace fw {

std::string EncodeBase64(std::string_view bytes, int lineLength) {
    const QByteArray encoded =
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    if (lineLength <= 0 || encoded.size() <= lineLength)
        return encoded.toStdString();
    std::string out;
    // Each break costs two characters: 100 encoded characters at a line length of 76 need 100 + 1
    // * 2 = 102. An exact multiple reserves two too many, since no break follows the last line.
    out.reserve(static_cast<size_t>(encoded.size() + encoded.size() / lineLength * 2));
    for (qsizetype at = 0; at < encoded.size(); at += lineLength) {
        if (at > 0)
            out += "\r\n";
        out.append(encoded.constData() + at,
                   static_cast<size_t>(std::min<qsizetype>(lineLength, encoded.size() - at)));
    }
    return out;
}

std::string DecodeBase64(std::string_view text) {
    // Qt's lenient mode skips characters outside the alphabet, line breaks included.
    return QByteArray::fromBase64(QByteArray(text.data(), static_cast<qsizetype>(text.size())))
        .toStdString();
}

} // namespace fw
