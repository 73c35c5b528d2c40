/*
 * Registers a font file with Qt for the whole process and hands back a family name to draw with.
 */
#include "framework/FontFiles.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace fw {

std::optional<std::string> loadFontFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        return std::nullopt;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return std::nullopt;
    // A file may provide several families; the caller learns only the first.
    return families.front().toStdString();
}

} // namespace fw
