/*
 * Turns text or a packed number into a Color. parseColor tries the hex, RGB and decimal patterns
 * in turn, then Qt's colour names, and hands packed values to fromHex.
 */
#include "framework/graphics/Geometry.h"

#include <QColor>
#include <QRegularExpression>
#include <QString>

namespace fw {

Color Color::fromHex(std::uint32_t rrggbb) {
    return {std::uint8_t((rrggbb >> 16) & 0xff), std::uint8_t((rrggbb >> 8) & 0xff),
            std::uint8_t(rrggbb & 0xff)};
}

std::optional<Color> parseColor(const std::string& text) {
    const QString s = QString::fromStdString(text).trimmed();
    // Fewer than six digits count from the low end: "#FF" is 0x0000FF, blue.
    static const QRegularExpression hex(R"(^(?:&[hHcC]|#|0[xX])([0-9A-Fa-f]{1,6})$)");
    static const QRegularExpression rgb(
        R"(^[rR][gG][bB]\s*\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*\)$)");
    static const QRegularExpression decimal(R"(^\d{1,8}$)");
    if (auto m = hex.match(s); m.hasMatch())
        return Color::fromHex(m.captured(1).toUInt(nullptr, 16));
    if (auto m = rgb.match(s); m.hasMatch()) {
        const int r = m.captured(1).toInt(), g = m.captured(2).toInt(), b = m.captured(3).toInt();
        if (r > 255 || g > 255 || b > 255)
            return std::nullopt;
        return Color::rgb(r, g, b);
    }
    // Eight digits cannot overflow the unsigned value; 16777215 is the largest accepted.
    if (decimal.match(s).hasMatch()) {
        const unsigned v = s.toUInt();
        if (v > 0xffffff)
            return std::nullopt;
        return Color::fromHex(v);
    }
    // The letter test keeps out Qt's own # notations, such as eight digits with alpha, which the
    // hex pattern refused.
    if (!s.isEmpty() && s.front().isLetter() && QColor::isValidColorName(s)) {
        const QColor c = QColor::fromString(s);
        return Color::rgb(c.red(), c.green(), c.blue());
    }
    return std::nullopt;
}

} // namespace fw
