/*
 * Translates Qt keys into one-character strings, and turns wheel deltas into whole lines, carrying
 * what is left over to the next turn.
 */
#include "framework/private/KeyMap.h"

namespace fw::detail {

std::string keyString(int qtKey, const QString& text) {
    switch (qtKey) {
    case Qt::Key_Return:
        return "\r";
    case Qt::Key_Enter:
        return "\x03";
    case Qt::Key_Backspace:
        return "\x08";
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return "\t";
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Left:
        return "\x1c";
    case Qt::Key_Right:
        return "\x1d";
    case Qt::Key_Up:
        return "\x1e";
    case Qt::Key_Down:
        return "\x1f";
    case Qt::Key_Delete:
        return "\x7f";
    case Qt::Key_Home:
        return "\x01";
    case Qt::Key_End:
        return "\x04";
    case Qt::Key_Help:
        return "\x05";
    case Qt::Key_PageUp:
        return "\x0b";
    case Qt::Key_PageDown:
        return "\x0c";
    default:
        break;
    }
    return text.toStdString();
}

int WheelAccumulator::add(int angleDelta) {
    // Up is positive in Qt; the book-reader counts down as positive.
    remainder_ -= angleDelta;
    // Division truncates toward zero and the rest keeps its sign: two deltas of -60 give 0 and
    // then 120 / 120 = 1, and a following 180 gives -1 with -60 carried over.
    const int lines = remainder_ / 120;
    remainder_ -= lines * 120;
    return lines;
}

} // namespace fw::detail
