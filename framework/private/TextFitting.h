#pragma once

// How a widget's own text fits the room its box gives it, at a given font: the measure behind
// Control::textFit and the size a control's text is drawn at. Private to the layer.

#include <QFont>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace fw::detail {

struct TextMeasure {
    QString text;         // the text measured (for a list, its most cut heading)
    QSize need;           // the text's own extent at the font
    QSize room;           // the room the box gives it
    bool scrolls = false; // an edit field: its text scrolls sideways, only a line's height counts
    bool shrinks = true;  // a smaller font may be drawn to fit (not a list's rows and headings)
    bool fits() const {
        return (scrolls || need.width() <= room.width()) && need.height() <= room.height();
    }
};

// The measure of the widget's text at `font`; nullopt for widgets that show no text of their own.
std::optional<TextMeasure> measureText(const QWidget& widget, const QFont& font);

// The font's size in pixels.
int pixelSizeOf(const QFont& font);

// The largest size from `given`'s down to `smallest` at which the widget's text fits (the
// smallest when none does); `given` itself when the text fits or the widget cannot shrink it.
QFont fittingFont(const QWidget& widget, const QFont& given, int smallest);

} // namespace fw::detail
