/*
 * Translates the book-reader's font names and cursor values into Qt's and keeps the application's
 * override cursor in step with the value last set. setAppCursor gets its Qt cursor from qtCursor,
 * which reads the path and hot spot stored by setTxpArrowPicture at each call, so a new picture
 * affects only cursors made afterwards.
 */
#include "framework/graphics/Font.h"

#include "framework/private/CursorShape.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>

namespace fw {

std::string fontFamily(const std::string& name) {
    if (name.empty() || name == "System")
        return {};
    if (name == "Arial")
        return "Liberation Sans";
    return name;
}

namespace {
Cursor g_appCursor = Cursor::Arrow;
QString g_txpPath;
int g_txpHotX = 0;
int g_txpHotY = 0;
} // namespace

void setTxpArrowPicture(const std::string& pngPath, int hotX, int hotY) {
    g_txpPath = QString::fromStdString(pngPath);
    g_txpHotX = hotX;
    g_txpHotY = hotY;
}

QCursor qtCursor(Cursor c) {
    switch (c) {
    case Cursor::Wait:
        return Qt::WaitCursor;
    case Cursor::IBeam:
        return Qt::IBeamCursor;
    case Cursor::Finger:
        return Qt::PointingHandCursor;
    case Cursor::Crosshair:
        return Qt::CrossCursor;
    case Cursor::None:
        return Qt::BlankCursor;
    case Cursor::TxpArrow: {
        // The file is loaded anew on each call; an unset or unreadable path gives a null pixmap
        // and so the plain arrow.
        const QPixmap pm(g_txpPath);
        if (!pm.isNull())
            return QCursor(pm, g_txpHotX, g_txpHotY);
        return Qt::ArrowCursor;
    }
    case Cursor::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

void setAppCursor(Cursor cursor) {
    const bool overriding = g_appCursor == Cursor::Wait || g_appCursor == Cursor::None;
    const bool wanted = cursor == Cursor::Wait || cursor == Cursor::None;
    // Changing replaces the top of Qt's override stack, where setting would push a second entry.
    // The last branch empties the whole stack, entries pushed elsewhere included.
    if (overriding && wanted)
        QApplication::changeOverrideCursor(qtCursor(cursor));
    else if (wanted)
        QApplication::setOverrideCursor(qtCursor(cursor));
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    g_appCursor = wanted ? cursor : Cursor::Arrow;
}

Cursor appCursor() {
    return g_appCursor;
}

} // namespace fw
