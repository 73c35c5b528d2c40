// The test driver's dump: every window, control, menu, recorded service and published state as
// JSON, and a window's picture as PNG.

#include "framework/driver/TestDriver.h"

#include "framework/controls/ListBox.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/StateRegistry.h"
#include "framework/private/TestDriverDump.h"
#include "framework/private/WindowImpl.h"
#include "framework/services/FakeServices.h"
#include "framework/text/Dates.h"
#include "framework/ui/Control.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"

#include <QBuffer>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

namespace fw {

namespace {

// Builds one JSON document from the live objects of the running program, and encodes a window's
// widget as an image in memory. dumpJson walks the open windows and hands each control to
// controlJson, follows the menu bar through the recursive menuItems, then adds what the fake
// services recorded and the published state. Values of state and controls pass through toJson,
// which stateText also uses to give a single value as plain text. Nothing is cached here, so a
// dump shows the objects as they stand during the call. writeDump and screenshot both finish in
// writeWhole, which replaces the target file only once the bytes are complete.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Tries the alternatives one by one; a value that holds none of them becomes null. A double that
// is infinite or not a number also reads as null, since Qt's JSON writer has no other form for it.
QJsonValue toJson(const Value& v) {
    if (const bool* b = std::get_if<bool>(&v))
        return *b;
    // The cast picks QJsonValue's 64-bit constructor: where std::int64_t is long, qint64 is still
    // long long, and the call would be ambiguous without it.
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return qint64(*i);
    if (const double* d = std::get_if<double>(&v))
        return *d;
    if (const auto* s = std::get_if<std::string>(&v))
        return q(*s);
    return QJsonValue::Null;
}

// The window's mouse cursor as the dump names it.
QString cursorName(Cursor cursor) {
    switch (cursor) {
    case Cursor::Arrow:
        return "arrow";
    case Cursor::Wait:
        return "wait";
    case Cursor::IBeam:
        return "ibeam";
    case Cursor::Finger:
        return "finger";
    case Cursor::Crosshair:
        return "crosshair";
    case Cursor::TxpArrow:
        return "txparrow";
    case Cursor::None:
        return "none";
    }
    // Reached only by a value outside the cases above. The switch has no default, so compilers can
    // warn when a new cursor is left out.
    return "arrow";
}

QJsonArray strings(const std::vector<std::string>& list) {
    QJsonArray a;
    for (const auto& s : list)
        a.append(q(s));
    return a;
}

// Calls itself for each item's own items; an item with none gives an empty array, which ends the
// recursion.
QJsonArray menuItems(const MenuItem& parent) {
    QJsonArray items;
    for (int i = 0; i < parent.Count(); ++i) {
        const MenuItem* m = parent.Item(i);
        items.append(QJsonObject{{"name", q(m->Name())},
                                 {"index", m->Index()},
                                 {"caption", q(m->Text())},
                                 {"tag", q(m->Tag())},
                                 {"visible", m->Visible()},
                                 {"enabled", m->Enabled()},
                                 {"items", menuItems(*m)}});
    }
    return items;
}

// Per row, per cell: a check-box cell's mark, null for other cells.
QJsonArray checkMarks(const ListBox& list) {
    QJsonArray rows;
    const auto cells = list.dumpRows();
    // Rows may differ in length, so each row's own size bounds the inner loop. A row of three
    // cells with a check box in the middle gives null, its mark, null, which keeps the column
    // positions.
    for (int r = 0; r < int(cells.size()); ++r) {
        QJsonArray row;
        for (int c = 0; c < int(cells[r].size()); ++c)
            row.append(list.actingCellType(r, c) == ListBox::CellType::CheckBox
                           ? QJsonValue(list.CellCheck(r, c))
                           : QJsonValue());
        rows.append(row);
    }
    return rows;
}

// How the control's text fits its box, as keys of the control's own (readers of the dump find
// a control's keys between its braces): "text_fits" is null for kinds without a text of their
// own.
void insertTextFit(QJsonObject& json, const Control& c) {
    const std::optional<Control::TextFit> fit = c.textFit();
    // This key is written for every control, null included; the keys below exist only when there
    // is a measurement.
    json.insert("text_fits", fit ? QJsonValue(fit->fits()) : QJsonValue());
    if (!fit)
        return;
    json.insert("text_measured", q(fit->text));
    json.insert("text_width", fit->textWidth);
    json.insert("text_height", fit->textHeight);
    json.insert("text_room_width", fit->roomWidth);
    json.insert("text_room_height", fit->roomHeight);
    json.insert("text_size", fit->size);
    json.insert("text_given_size", fit->givenSize);
    json.insert("text_scrolls", fit->scrolls);
}

// Whether some of the control lies inside its window's content (not parked outside it).
bool insideWindow(const Control& c, const Window& w) {
    const Rect r = c.bounds();
    // Touching an edge is not enough. In a window 300 wide, a control at left 300 is outside (300
    // < 300 fails), and so is one at left -50 with width 50 (0 > 0 fails), while width 51 brings
    // it in.
    return r.left < w.Width() && r.top < w.Height() && r.left + r.width > 0 && r.top + r.height > 0;
}

QJsonObject controlJson(const Control& c) {
    QJsonArray rows;
    for (const auto& row : c.dumpRows())
        rows.append(strings(row));
    const Rect r = c.bounds();
    // QJsonObject keeps its keys sorted, so the order here and of the later inserts does not show
    // in the output.
    QJsonObject json{{"name", q(c.Name())},
                     {"index", c.Index()},
                     {"kind", q(c.kind())},
                     {"left", r.left},
                     {"top", r.top},
                     {"width", r.width},
                     {"height", r.height},
                     {"visible", c.Visible()},
                     {"shown", c.visibleOnScreen()},
                     {"enabled", c.Enabled()},
                     {"text", q(c.Text())},
                     {"tag", q(c.Tag())},
                     {"value", toJson(c.dumpValue())},
                     {"rows", rows}};
    insertTextFit(json, c);
    // The casts are separate tests, so a class derived from one of these kinds gets that kind's
    // keys as well.
    if (const auto* list = dynamic_cast<const ListBox*>(&c)) {
        json.insert("columns", list->ColumnCount());
        // Built from the same control's dumpRows() as "rows", so a mark and its cell share row and
        // column numbers.
        json.insert("checks", checkMarks(*list));
    }
    if (const auto* viewer = dynamic_cast<const HTMLViewer*>(&c)) {
        json.insert("url", q(viewer->url()));
        json.insert("title", q(viewer->title()));
        // Replaces the "text" set above from Text(): insert overwrites a key that is already
        // there.
        json.insert("text", q(viewer->pageText()));
    }
    if (const auto* player = dynamic_cast<const MoviePlayer*>(&c)) {
        json.insert("movie", q(player->moviePath()));
        json.insert("position", player->position());
        json.insert("playing", player->isPlaying());
    }
    return json;
}

bool writeWhole(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result of write can go unread: QSaveFile remembers a failed write, and commit then
    // returns false and leaves the old file as it was.
    f.write(data);
    return f.commit();
}

} // namespace

namespace detail {

// A null window or one without a widget counts as not showing. A widget covered by other windows
// still counts as visible to Qt.
bool isShowing(const Window* w) {
    return w && w->impl()->widget && w->impl()->widget->isVisible();
}

// A string comes back bare, without quotes or escapes, so the string "true" and the boolean true
// give the same text.
std::string stateText(const Value& v) {
    const QJsonValue json = toJson(v);
    if (json.isString())
        return json.toString().toStdString();
    // A QJsonDocument holds only an array or an object, so the value is wrapped in an array and
    // the brackets are cut off: 5 becomes "[5]", and mid(1, 1) leaves "5".
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

} // namespace detail

using detail::isShowing;

std::string TestDriver::dumpJson() {
    QJsonArray windows, cutTexts;
    for (Window* w : Window::openWindows()) {
        QJsonArray controls;
        for (Control* c : w->controls()) {
            controls.append(controlJson(*c));
            const std::optional<Control::TextFit> fit = c->textFit();
            // Text that does not fit is listed only where it could be seen: hidden windows, hidden
            // controls and controls parked outside the content are left out, though their own
            // entries still carry "text_fits".
            if (fit && !fit->fits() && isShowing(w) && c->visibleOnScreen() && insideWindow(*c, *w))
                cutTexts.append(QJsonObject{{"window", q(w->className())},
                                            {"control", q(c->Name())},
                                            {"index", c->Index()},
                                            {"text", q(fit->text)},
                                            {"text_width", fit->textWidth},
                                            {"text_height", fit->textHeight},
                                            {"room_width", fit->roomWidth},
                                            {"room_height", fit->roomHeight}});
        }
        // The controls array is copied into this object, so it has to be filled first.
        windows.append(QJsonObject{{"class", q(w->className())},
                                   {"title", q(w->Title())},
                                   {"left", w->Left()},
                                   {"top", w->Top()},
                                   {"width", w->Width()},
                                   {"height", w->Height()},
                                   {"visible", isShowing(w)},
                                   {"modal", w->isModal()},
                                   {"mouse_cursor", cursorName(w->MouseCursor())},
                                   {"controls", controls}});
    }
    QJsonArray menus;
    const MenuItem& bar = menuBar();
    // The top level is written here and not by menuItems, because these entries carry fewer keys;
    // everything below goes through menuItems.
    for (int i = 0; i < bar.Count(); ++i) {
        const MenuItem* m = bar.Item(i);
        menus.append(QJsonObject{{"name", q(m->Name())},
                                 {"caption", q(m->Text())},
                                 {"visible", m->Visible()},
                                 {"items", menuItems(*m)}});
    }
    QJsonArray messages, urls, launched, spoken;
    int beeps = 0;
    // Without fake services the lists stay empty and beeps stays 0, but their keys are still
    // written, so readers can count on them.
    if (auto f = fakeServices()) {
        beeps = f->sound->beeps;
        for (const auto& m : f->messageBoxes->shown)
            messages.append(QJsonObject{{"text", q(m.text)},
                                        {"title", q(m.title)},
                                        {"code", m.code},
                                        {"answer", m.answer}});
        urls = strings(f->urlOpener->shown);
        for (const auto& l : f->launcher->launched)
            launched.append(QJsonObject{{"program", q(l.program)},
                                        {"arguments", strings(l.arguments)},
                                        {"folder", q(l.workingFolder)}});
        spoken = strings(f->speech->spoken);
    }
    QJsonObject state;
    // A name reported twice would keep its last value, as insert overwrites.
    forEachState(
        [&](const std::string& name, const Value& value) { state.insert(q(name), toJson(value)); });
    const QJsonObject root{{"windows", windows},
                           {"cut_texts", cutTexts},
                           {"menus", menus},
                           {"messages", messages},
                           {"shown_urls", urls},
                           {"launched", launched},
                           {"spoken", spoken},
                           {"beeps", beeps},
                           {"clipboard", q(services().clipboard().text())},
                           {"clock", QJsonObject{{"time", q(Date::now().sqlDateTime())},
                                                 {"milliseconds", qint64(milliseconds())}}},
                           {"state", state}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// False means the file could not be opened, written or put in place.
bool TestDriver::writeDump(const std::string& path) {
    return writeWhole(q(path), QByteArray::fromStdString(dumpJson()));
}

// Renders the widget itself instead of copying the screen, so windows lying over it do not appear
// in the picture.
bool TestDriver::screenshot(Window& window, const std::string& path) {
    QWidget* w = window.impl()->widget;
    if (!w)
        return false;
    QByteArray png;
    {
        // The buffer writes straight into png; the inner scope ends it before those bytes are
        // used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Encoding happens in memory first, so a failure here returns before the file at path is
        // touched.
        if (!w->grab().save(&buffer, "PNG"))
            return false;
    }
    return writeWhole(q(path), png);
}

} // namespace fw
