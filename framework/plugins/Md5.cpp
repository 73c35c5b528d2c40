/*
 * Computes MD5 digests, raw or as hexadecimal text, both from one helper.
 */
#include "framework/plugins/Md5.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace fw {

namespace {
QByteArray digest(std::string_view bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Md5);
}
} // namespace

std::string MD5(std::string_view bytes) {
    return digest(bytes).toStdString();
}

std::string MD5Hex(std::string_view bytes) {
    // toHex writes lower-case digits, so toUpper is needed for the upper-case form callers
    // compare.
    return digest(bytes).toHex().toUpper().toStdString();
}

} // namespace fw
