/*
 * Converts between UTF-8 strings and Qt's application-wide clipboard, asking it afresh on each
 * call, so the QGuiApplication must exist first.
 */
#include "framework/desktop/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace fw {

std::string SystemClipboard::text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

bool SystemClipboard::hasText() const {
    return !QGuiApplication::clipboard()->text().isEmpty();
}

void SystemClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SystemClipboard::clear() {
    // Afterwards text() gives "" and hasText() false.
    QGuiApplication::clipboard()->setText(QString());
}

} // namespace fw
