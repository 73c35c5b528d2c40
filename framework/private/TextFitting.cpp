/*
 * Measures the text a widget shows against the room its style leaves for it, and looks for a
 * smaller font when the text does not fit. measureText chooses the measuring function by the
 * widget's class, and the result holds the text, the size it needs and the room it has.
 * fittingFont repeats that measurement with one font size after another. The widget itself is not
 * changed: fonts to try are passed in and the chosen one is returned.
 */
#include "framework/private/TextFitting.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace fw::detail {

namespace {

// The text as it shows: blanks at its end take no room anyone sees.
QString shownText(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// A text on one line or on the lines it holds, as the styles draw captions.
QSize captionSize(const QFontMetrics& fm, const QString& text, int flags) {
    const QString shown = shownText(text);
    // An empty or all-blank text needs no room; measureLabel takes this empty size as nothing to
    // wrap.
    return shown.isEmpty() ? QSize(0, 0) : fm.size(flags, shown);
}

std::optional<TextMeasure> measureLabel(const QLabel& label, const QFontMetrics& fm) {
    const int margin = label.margin();
    // A label's margin comes on top of its contents margins, so it is taken off each side:
    // contents 100 wide with a margin of 4 leave 92.
    const QSize room = label.contentsRect().adjusted(margin, margin, -margin, -margin).size();
    const QString text = label.text();
    QSize need = captionSize(fm, text, 0);
    // The rectangle is 1 << 20 high so that height does not limit the wrapped lines, and at least
    // 1 wide because margins can use up the whole width.
    if (label.wordWrap() && !need.isEmpty())
        // Drawn as the label draws it: wrapped at word boundaries within its width; a word wider
        // than the width makes the text wider than the room.
        need =
            fm.boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20),
                            int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), shownText(text))
                .size();
    return TextMeasure{text, need, room};
}

std::optional<TextMeasure> measureButton(const QAbstractButton& button, const QFontMetrics& fm) {
    const QStyle* style = button.style();
    // initStyleOption is protected in Qt's buttons, so the option is filled by hand with what the
    // style needs to place the contents.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QRect room;
    if (qobject_cast<const QCheckBox*>(&button)) {
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    } else if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        // A style may set room aside for the mark of a default button, which makes the contents
        // smaller.
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    } else {
        // Other kinds, such as a tool button, count as their whole rectangle inside a default
        // frame.
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
        room = button.rect().adjusted(frame, frame, -frame, -frame);
    }
    // With TextShowMnemonic "&Play" is measured as "Play", since the mark itself is not drawn.
    return TextMeasure{option.text, captionSize(fm, option.text, Qt::TextShowMnemonic),
                       room.size()};
}

std::optional<TextMeasure> measureGroupBox(const QGroupBox& box, const QFontMetrics& fm) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box.alignment();
    // The title starts inside the frame and ends at least as far from its right edge.
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // A title that starts at 9 in a box 200 wide has 200 - 18 = 182. A negative start counts as 0,
    // or it would make the room wider than the box.
    const QSize room(box.width() - 2 * std::max(label.left(), 0), box.height());
    return TextMeasure{option.text, captionSize(fm, option.text, Qt::TextShowMnemonic), room};
}

// A field's text scrolls sideways: a line's height must fit the room between its frame and
// margins.
std::optional<TextMeasure> measureField(const QLineEdit& edit, const QFontMetrics& fm) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    // Without a frame the line width is 0, so the style takes nothing off the contents for it.
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // Text margins belong to the field and are not part of the option, so the style's rectangle
    // still includes them.
    const QMargins margins = edit.textMargins();
    const QSize room(contents.width() - margins.left() - margins.right(),
                     contents.height() - margins.top() - margins.bottom());
    const QString text = edit.text();
    return TextMeasure{text, {fm.horizontalAdvance(text), fm.height()}, room, true};
}

std::optional<TextMeasure> measureComboBox(const QComboBox& box, const QFontMetrics& fm) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = box.currentText();
    option.subControls = QStyle::SC_All;
    const QSize room =
        box.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
            .size();
    const QString text = option.currentText;
    // An editable box scrolls its text as a field does and is measured like one; otherwise the
    // current text is a caption. The other items of the list are not measured.
    if (box.isEditable())
        return TextMeasure{text, {fm.horizontalAdvance(text), fm.height()}, room, true};
    return TextMeasure{text, captionSize(fm, text, 0), room};
}

std::optional<TextMeasure> measureTextArea(const QPlainTextEdit& edit, const QFontMetrics& fm) {
    const int margin = int(edit.document()->documentMargin());
    // Frame and document margin count on both sides: a height of 100 with a frame of 1 and a
    // margin of 4 leaves 90.
    const int inside = edit.height() - 2 * edit.frameWidth() - 2 * margin;
    const QString text = edit.toPlainText();
    // The area scrolls, so the height needed is that of one line, and the width is that of the
    // text before the first line break.
    return TextMeasure{text,
                       {fm.horizontalAdvance(text.section('\n', 0, 0)), fm.lineSpacing()},
                       {edit.width() - 2 * edit.frameWidth() - 2 * margin, inside},
                       true};
}

// A list's headings, each within its column and the list's own width; the most cut one is told.
std::optional<TextMeasure> measureHeadings(const QTableView& view, const QFontMetrics& fm) {
    const QHeaderView* header = view.horizontalHeader();
    const QAbstractItemModel* model = view.model();
    if (!header || header->isHidden() || !model)
        return std::nullopt;
    QStyleOptionHeader option;
    option.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    const int shown = view.viewport()->width();
    std::optional<TextMeasure> worst;
    int worstShort = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        const int left = header->sectionPosition(column);
        // A column may run past the visible width: at 150 in a viewport of 200, with a size of 80
        // and a margin of 4, it has 50 - 8 = 42. One that starts beyond the edge gets -8, so its
        // heading counts as cut.
        const int room = std::clamp(shown - left, 0, header->sectionSize(column)) - 2 * margin;
        const QSize need = fm.size(0, text);
        const int shortBy = need.width() - room;
        // The first heading is taken even when it fits, with a negative shortage; later ones
        // replace it only when they are shorter of room, so a tie keeps the leftmost. With no
        // visible heading text the result stays empty.
        if (!worst || shortBy > worstShort) {
            worst = TextMeasure{text, need, {room, header->height()}, false, false};
            worstShort = shortBy;
        }
    }
    return worst;
}

} // namespace

// The metrics come from the font passed in, not from the widget's own, so a size can be tried
// without setting it. Widgets of other classes give nullopt.
std::optional<TextMeasure> measureText(const QWidget& widget, const QFont& font) {
    const QFontMetrics fm(font);
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return measureLabel(*label, fm);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return measureButton(*button, fm);
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return measureGroupBox(*box, fm);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return measureField(*edit, fm);
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return measureComboBox(*combo, fm);
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&widget))
        return measureTextArea(*area, fm);
    if (const auto* table = qobject_cast<const QTableView*>(&widget))
        return measureHeadings(*table, fm);
    return std::nullopt;
}

int pixelSizeOf(const QFont& font) {
    // pixelSize() is -1 for a font set in points; QFontInfo then tells the size really used.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QFont fittingFont(const QWidget& widget, const QFont& given, int smallest) {
    std::optional<TextMeasure> measure = measureText(widget, given);
    if (!measure || !measure->shrinks || measure->fits())
        return given;
    QFont font = given;
    for (int size = pixelSizeOf(given) - 1; size >= smallest; --size) {
        font.setPixelSize(size);
        // Whether there is a measure depends on the widget and not on the font, so the check made
        // above for the given font covers this one too.
        if (measureText(widget, font)->fits())
            return font;
    }
    // From 14 with a smallest of 10, the sizes 13, 12, 11 and 10 are tried, and 10 is returned
    // even if the text is still cut. A font already at or below the smallest skips the loop and
    // comes back unchanged.
    return pixelSizeOf(given) > smallest ? font : given;
}

} // namespace fw::detail
