/*
 * Reads font files through Qt in two independent ways. One registers the file with the
 * application's font database and hands back a family name; the other opens it as a raw font,
 * registers nothing, and copies glyph shapes into plain structs. Both answer nullopt instead of a
 * partial result.
 */
#include "framework/plugins/FontFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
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
    // A file can provide several families; the first one stands for it.
    if (families.isEmpty())
        return std::nullopt;
    return families.front().toStdString();
}

std::optional<FontOutlines> fontOutlines(const std::string& path, const std::u32string& characters,
                                         double pixelSize) {
    const QString file = QString::fromStdString(path);
    // The fonts' engine comes with the application object: without one there are no outlines.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        !QFileInfo(file).isFile() || !(pixelSize > 0))
        return std::nullopt;
    // Hinting would shift points to fit the pixel grid; without it the outlines keep the designed
    // shape at this size.
    const QRawFont font(file, pixelSize, QFont::PreferNoHinting);
    if (!font.isValid())
        return std::nullopt;
    FontOutlines outlines;
    outlines.family = font.familyName().toStdString();
    outlines.bold = font.weight() >= QFont::Bold;
    outlines.ascent = font.ascent();
    outlines.descent = font.descent();
    outlines.leading = font.leading();
    std::u32string seen;
    for (const char32_t character : characters) {
        // A repeated character is skipped, so "ABA" gives two glyphs, A then B.
        if (seen.find(character) != std::u32string::npos)
            continue;
        seen.push_back(character);
        const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&character, 1));
        // Glyph index 0 is the font's "missing glyph" box, so one unsupported character fails the
        // whole request.
        if (indexes.size() != 1 || indexes.front() == 0)
            return std::nullopt;
        GlyphOutline glyph;
        glyph.character = character;
        glyph.advance = font.advancesForGlyphIndexes(indexes).value(0).x();
        const QPainterPath path = font.pathForGlyph(indexes.front());
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                glyph.steps.push_back({OutlineStep::Kind::Move, e.x, e.y});
                break;
            case QPainterPath::LineToElement:
                glyph.steps.push_back({OutlineStep::Kind::Line, e.x, e.y});
                break;
            case QPainterPath::CurveToElement: {
                // A cubic curve takes three path elements: first control point, second control
                // point, end point.
                if (i + 2 >= path.elementCount())
                    return std::nullopt;
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                // OutlineStep wants the end point first, while the path gives it last, hence the
                // reordering.
                glyph.steps.push_back(
                    {OutlineStep::Kind::Cubic, end.x, end.y, e.x, e.y, c2.x, c2.y});
                // With the loop's own increment this passes the whole curve: one starting at
                // element 5 uses 6 and 7, and the loop goes on at 8.
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                return std::nullopt; // only ever follows a curve's first control point
            }
        }
        outlines.glyphs.push_back(std::move(glyph));
    }
    return outlines;
}

} // namespace fw
